#pragma once

#include "dbfieldlink.h"

#include <QSpinBox>

namespace ui {

// Whole-number spin editor bound to a field. NULL shows empty; stepping down
// from the minimum empties it again.
class DbSpinEdit : public QSpinBox
{
    Q_OBJECT

public:
    explicit DbSpinEdit(QWidget *parent = nullptr);
    DbSpinEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    void setDataSource(db::DataSource *source) { m_link.setDataSource(source); }
    void setField(const QString &field) { m_link.setField(field); }
    QString field() const { return m_link.field(); }
    void setReadOnlyField(bool on) { m_link.setReadOnly(on); }
    DbFieldLink &link() { return m_link; }

    void setValueRange(int minimum, int maximum);
    bool isNull() const { return value() == minimum(); }

private:
    void load();

    DbFieldLink m_link;
    bool m_loading = false;
};

} // namespace ui
