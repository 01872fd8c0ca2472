#pragma once

#include "dbfieldlink.h"

#include <QDateTimeEdit>

namespace ui {

// Date and time editor bound to a field, shown as "yyyy.MM.dd. HH:mm". A NULL
// value shows an empty editor; Delete or Backspace over the whole text (or
// clearValue()) writes NULL, and typing into an empty editor starts from today.
class DbDateTimeEdit : public QDateTimeEdit, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbDateTimeEdit(QWidget *parent = nullptr);
    DbDateTimeEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    bool isNull() const;
    // Empties the editor and writes NULL (as the user would).
    void clearValue();

protected:
    DbDateTimeEdit(bool dateOnly, QWidget *parent);
    void keyPressEvent(QKeyEvent *event) override;
    void stepBy(int steps) override;

private:
    void load();
    void showNull();
    void startFromToday();
    void userChanged(const QDateTime &value);

    bool m_dateOnly = false;
    bool m_loading = false;
};

} // namespace ui
