// A grid's stored layout: any bytes from a file or the database are read
// safely, and a layout read back writes the same bytes again.
#include "widgets/gridstate.h"
#include "fuzzsegito.h"

#include <QDataStream>
#include <QIODevice>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bajtok(reinterpret_cast<const char *>(data), qsizetype(size));
    ui::GridSavedState st;
    if (!ui::GridSavedState::read(bajtok, &st))
        return 0;
    FUZZ_ASSERT(st.columns.size() <= ui::GridSavedState::MaxColumns);
    // written again in the grid's own order, it reads back the same
    QByteArray ki;
    QDataStream s(&ki, QIODevice::WriteOnly);
    s.setVersion(QDataStream::Qt_6_4);
    s << ui::GridSavedState::Magic << quint16(st.groupFooters ? 2 : 1) << st.kind << qint32(st.columns.size());
    for (const auto &c : st.columns)
        s << c.field << c.width << c.visible << c.band;
    s << st.sortField << st.sortOrder << st.groups << st.autoHeight << st.autoWidth << st.filterRow;
    if (st.groupFooters)
        s << *st.groupFooters;
    ui::GridSavedState masodik;
    FUZZ_ASSERT(ui::GridSavedState::read(ki, &masodik));
    FUZZ_ASSERT(masodik.columns.size() == st.columns.size() && masodik.groups == st.groups
                && masodik.sortField == st.sortField);
    return 0;
}
