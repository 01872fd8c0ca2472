// RRULE texts typed into the appointment editor or stored in RecurrenceInfo:
// checked, and expanded over a year within the step limit.
#include "widgets/schedulerrecurrence.h"
#include "fuzzsegito.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QString szabaly = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString hiba = ui::SchedulerRecurrence::check(szabaly);
    if (!hiba.isEmpty())
        return 0;
    ui::SchedulerEvent e;
    e.start = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
    e.finish = e.start.addSecs(3600);
    e.type = ui::SchedulerEvent::Pattern;
    e.recurrenceInfo = szabaly;
    try {
        const QList<ui::SchedulerEvent> lista =
            ui::SchedulerRecurrence::expand(e, {}, QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                            QDateTime(QDate(2027, 1, 1), QTime(0, 0)));
        for (const auto &o : lista)
            FUZZ_ASSERT(o.start.isValid());
        QString h;
        (void)ui::SchedulerRecurrence::lastStart(e, &h);
        (void)ui::SchedulerRecurrence::occurrence(e, 1000, &h);
    } catch (const std::exception &) {
        // a rule the library cannot expand is reported, not a crash
    }
    return 0;
}
