#pragma once

#include <QDate>
#include <QList>
#include <QtGlobal>

namespace ui {

// Where appointments go inside a day column and inside a week row of the
// month view. Plain arithmetic, no painting: the views turn columns and lanes
// into rectangles.
class SchedulerLayout
{
public:
    struct TimedItem {
        qint64 start = 0;  // seconds (any common origin)
        qint64 finish = 0;
        int column = 0;    // first column it takes
        int span = 1;      // columns it takes
        int columns = 1;   // columns of its group of overlapping items
    };

    // Columns within a day. Two items overlap when each starts before the
    // other ends (an item shorter than minimumLength counts as that long, so
    // that what is drawn on top of each other is never put in one column).
    // The items are taken by start, longer first at equal starts, then in
    // the given order; each takes the least column not taken by an item it
    // overlaps. Items that overlap directly or through others form a group;
    // the group divides the width into as many columns as it uses, and each
    // item widens to the right over the columns that no item it overlaps
    // takes, so the widths fill the day.
    static void layoutDay(QList<TimedItem> &items, qint64 minimumLength = 1);

    struct SpanItem {
        QDate first;       // first day shown (clipped to the row by the caller)
        QDate last;        // last day shown, not before first
        int order = 0;     // tie-break at equal first day and length (e.g. start time)
        int lane = 0;
    };

    // Lanes within a week row of the month view: the items are taken by first
    // day, longer first, then by order; each takes the least lane that no
    // item sharing a day with it takes.
    static void layoutLanes(QList<SpanItem> &items);
    // Lanes in use on a day (the highest lane + 1 of the items on it).
    static int lanesOn(const QList<SpanItem> &items, const QDate &day);
};

} // namespace ui
