#include "schedulerlayout.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace ui {

namespace {

bool overlap(qint64 aStart, qint64 aEnd, qint64 bStart, qint64 bEnd)
{
    return aStart < bEnd && bStart < aEnd;
}

} // namespace

void SchedulerLayout::layoutDay(QList<TimedItem> &items, qint64 minimumLength)
{
    const int n = int(items.size());
    if (n == 0)
        return;
    std::vector<qint64> end(n);
    for (int i = 0; i < n; ++i)
        end[i] = std::max(items[i].finish, items[i].start + std::max<qint64>(minimumLength, 1));

    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (items[a].start != items[b].start)
            return items[a].start < items[b].start;
        return end[a] > end[b];
    });

    // Sweep in start order. A group ends where no earlier item reaches past
    // the next start; within a group, the items still running decide which
    // columns are taken.
    int groupBegin = 0;
    qint64 groupEnd = 0;
    std::vector<int> running; // indexes of items of the group, in placement order
    auto closeGroup = [&](int from, int to) {
        int columns = 0;
        for (int k = from; k < to; ++k)
            columns = std::max(columns, items[order[k]].column + 1);
        for (int k = from; k < to; ++k) {
            TimedItem &it = items[order[k]];
            it.columns = columns;
            // widen over the free columns to the right
            int span = 1;
            for (int c = it.column + 1; c < columns; ++c) {
                bool taken = false;
                for (int j = from; j < to && !taken; ++j) {
                    const int o = order[j];
                    taken = items[o].column == c && overlap(it.start, end[order[k]], items[o].start, end[o]);
                }
                if (taken)
                    break;
                ++span;
            }
            it.span = span;
        }
    };
    for (int k = 0; k < n; ++k) {
        const int i = order[k];
        if (k > groupBegin && items[i].start >= groupEnd) {
            closeGroup(groupBegin, k);
            groupBegin = k;
            running.clear();
        }
        if (k == groupBegin)
            groupEnd = end[i];
        // columns of the items that still run at this start
        std::vector<bool> taken;
        for (int j : running)
            if (end[j] > items[i].start) {
                const int c = items[j].column;
                if (c >= int(taken.size()))
                    taken.resize(c + 1, false);
                taken[c] = true;
            }
        int column = 0;
        while (column < int(taken.size()) && taken[column])
            ++column;
        items[i].column = column;
        running.push_back(i);
        groupEnd = std::max(groupEnd, end[i]);
    }
    closeGroup(groupBegin, n);
}

void SchedulerLayout::layoutLanes(QList<SpanItem> &items)
{
    const int n = int(items.size());
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const SpanItem &x = items[a];
        const SpanItem &y = items[b];
        if (x.first != y.first)
            return x.first < y.first;
        const qint64 lx = x.first.daysTo(x.last), ly = y.first.daysTo(y.last);
        if (lx != ly)
            return lx > ly;
        return x.order < y.order;
    });
    // last day taken in each lane; items come by first day, so a lane is free
    // for an item when its last taken day is before the item's first day
    std::vector<QDate> laneEnd;
    for (int i : order) {
        SpanItem &it = items[i];
        int lane = 0;
        while (lane < int(laneEnd.size()) && laneEnd[lane] >= it.first)
            ++lane;
        if (lane == int(laneEnd.size()))
            laneEnd.push_back(it.last);
        else
            laneEnd[lane] = it.last;
        it.lane = lane;
    }
}

int SchedulerLayout::lanesOn(const QList<SpanItem> &items, const QDate &day)
{
    int lanes = 0;
    for (const SpanItem &it : items)
        if (it.first <= day && day <= it.last)
            lanes = std::max(lanes, it.lane + 1);
    return lanes;
}

} // namespace ui
