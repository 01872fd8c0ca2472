#pragma once

#include "gridfilter.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace ui {

// The custom condition of a column's filter drop-down: an operator and a value.
class GridFilterDialog : public QDialog
{
    Q_OBJECT

public:
    GridFilterDialog(const QString &caption, const GridFilterCondition &initial, QWidget *parent = nullptr);

    GridFilterCondition condition() const;
    QComboBox *operatorBox() const { return m_op; }
    QLineEdit *valueEdit() const { return m_value; }

private:
    QComboBox *m_op;
    QLineEdit *m_value;
};

} // namespace ui
