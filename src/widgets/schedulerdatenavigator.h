#pragma once

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace ui {

class Scheduler;

// Months to pick dates from, beside a scheduler: rows x columns of months
// (two rows by default, as many columns as the width takes). A click shows
// the day in the scheduler (a day view stays a day view, a week or month view
// moves to the week or month of that day); dragging over days shows them side
// by side. The arrows in the first and last month's title page by a month.
// Holidays (the owner's predicate), the weekend captions and each month's
// background colour are the owner's to set.
class SchedulerDateNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit SchedulerDateNavigator(Scheduler *scheduler, QWidget *parent = nullptr);

    void setRows(int rows);
    int rows() const { return m_rows; }
    int columns() const;
    void setFirstMonth(const QDate &date);
    QDate firstMonth() const { return m_firstMonth; }
    QDate lastMonth() const { return m_firstMonth.addMonths(m_rows * columns() - 1); }

    void setHolidays(std::function<bool(const QDate &)> isHoliday);
    bool isHoliday(const QDate &date) const { return m_isHoliday && m_isHoliday(date); }
    void setMonthColor(std::function<QColor(int month)> color);
    QColor monthColor(int month) const;
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setHolidayColor(const QColor &color);
    // Captions of Saturday and Sunday: colour and weight.
    void setWeekendCaption(const QColor &color, bool bold);

    QDate dateAt(const QPoint &pos) const;
    QRect dayRect(const QDate &date) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QSize monthSize() const;
    QRect monthRect(int index) const;
    int titleHeight() const;
    int cellHeight() const;
    int cellWidth() const;
    void follow();
    void showRange(QDate first, QDate last);

    QPointer<Scheduler> m_scheduler;
    int m_rows = 2;
    QDate m_firstMonth;
    std::function<bool(const QDate &)> m_isHoliday;
    std::function<QColor(int)> m_monthColor;
    QColor m_background{Qt::white};
    QColor m_holiday{0xFF, 0xC8, 0xC8};
    QColor m_weekendCaption{Qt::black};
    bool m_weekendBold = false;
    QDate m_pressDate;
    QDate m_dragDate;
};

} // namespace ui
