/*
 * Builds a small table for the export tests: an in-memory data set with six typed fields and three
 * rows, a DataSource over it and a DataSetModel over that source. The constructor defines the
 * fields, appends the rows and opens the set, then creates the model and sets the captions and the
 * check-box field. columns() maps model columns 0 to 5 onto the field names and gives only the
 * amount a grouping mask. table() reads the model through ExportTable::fromModel and copies its
 * rows under one group row, then adds a title and a footer.
 */
#pragma once

// A small list as a window would hand it over: a data set behind a model,
// with accented text, markup characters, numbers, dates, a NULL and a flag.
#include "db/datasetmodel.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "widgets/exporttable.h"

#include <QDate>
#include <QDateTime>
#include <memory>

struct ExportFixture {
    db::MemDataSet data;
    // Declared after data and before model, so it is built over an already constructed data set
    // and the model is destroyed before either.
    db::DataSource source{&data};
    std::unique_ptr<db::DataSetModel> model;

    // Mixes <, &, > and double quotes, so each exporter's escaping of text shows in its output.
    static QString markup() { return QStringLiteral("<&>\"kettős\""); }

    ExportFixture()
    {
        data.addField(QStringLiteral("nev"), QMetaType(QMetaType::QString), 60);
        data.addField(QStringLiteral("osszeg"), QMetaType(QMetaType::Double));
        data.addField(QStringLiteral("darab"), QMetaType(QMetaType::Int));
        data.addField(QStringLiteral("datum"), QMetaType(QMetaType::QDate));
        data.addField(QStringLiteral("idopont"), QMetaType(QMetaType::QDateTime));
        data.addField(QStringLiteral("aktiv"), QMetaType(QMetaType::Int));
        // Row one has a large amount with a half, a date and a date-time on the same day, and the
        // flag 1.
        data.appendRow({QStringLiteral("Lőrincz Űrsula"), 1234567.5, 3, QDate(2026, 12, 15),
                        QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5)), 1});
        data.appendRow({markup(), 0.25, 12, QDate(1999, 1, 2), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), 0});
        // Row three has default QVariants, that is NULLs, for the amount, the date and the time;
        // the count and flag still have values.
        data.appendRow({QStringLiteral("Üres összeg"), QVariant(), 7, QVariant(), QVariant(), 1});
        data.open();
        model = std::make_unique<db::DataSetModel>(&source);
        data.setFieldLabel(QStringLiteral("nev"), QStringLiteral("Név"));
        data.setFieldLabel(QStringLiteral("osszeg"), QStringLiteral("Összeg"));
        data.setFieldLabel(QStringLiteral("darab"), QStringLiteral("Darab"));
        data.setFieldLabel(QStringLiteral("datum"), QStringLiteral("Dátum"));
        data.setFieldLabel(QStringLiteral("idopont"), QStringLiteral("Időpont"));
        data.setFieldLabel(QStringLiteral("aktiv"), QStringLiteral("Aktív"));
        data.setCheckBoxField(QStringLiteral("aktiv"));
    }

    static QList<ui::ExportColumn> columns()
    {
        using K = ui::ExportColumn::Kind;
        return {
            {0, QStringLiteral("nev"), {}, {}, K::Auto},
            {1, QStringLiteral("osszeg"), {}, QStringLiteral("### ### ###"), K::Auto},
            {2, QStringLiteral("darab"), {}, {}, K::Auto},
            {3, QStringLiteral("datum"), {}, {}, K::Auto},
            {4, QStringLiteral("idopont"), {}, {}, K::Auto},
            {5, QStringLiteral("aktiv"), {}, {}, K::Auto},
        };
    }

    // Under one group row "Győr", with a footer summing the amounts.
    ui::ExportTable table()
    {
        ui::ExportTable t = ui::ExportTable::fromModel(model.get(), columns());
        ui::ExportTable grouped;
        grouped.setTitle(QStringLiteral("Ügyfelek listája"));
        grouped.setColumns(t.columns());
        // The group row is added before any data row, so in the sheet it lands right under the
        // header.
        grouped.addGroupRow(0, QStringLiteral("Győr"));
        for (const ui::ExportRow &r : t.rows())
            grouped.addDataRow(r.cells);
        // The footer's first cell has only a caption. The second shows "1 234 568" but holds
        // 1234567.75, which is the sum 1234567.5 + 0.25 of the two amounts, with the NULL left
        // out.
        grouped.setFooter({{QStringLiteral("Összesen"), {}}, {QStringLiteral("1 234 568"), 1234567.75}});
        return grouped;
    }
};
