#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui {

// A grid's stored layout (DataGrid::saveState()) read back without a grid:
// what restoreState() applies. Stored layouts come from files and the
// database, so any bytes must be read safely.
struct GridSavedState {
    struct Column {
        QString field;
        qint32 width = 0;
        bool visible = true;
        qint32 band = -1;
    };
    qint32 kind = 0;
    QList<Column> columns;
    QString sortField;
    qint32 sortOrder = 0;
    QStringList groups;
    bool autoHeight = false;
    bool autoWidth = false;
    bool filterRow = false;
    std::optional<bool> groupFooters; // layouts of the first version lack it

    static constexpr quint32 Magic = 0x46475244; // "FGRD"
    // 2: the group footers switch at the end; version 1 layouts are still read.
    static constexpr quint16 Version = 2;
    static constexpr int MaxColumns = 10000;

    // False (and *out untouched) for bytes that are not a whole layout.
    static bool read(const QByteArray &bytes, GridSavedState *out);
};

} // namespace ui
