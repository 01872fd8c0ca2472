#pragma once

#include "dbfieldlink.h"

#include <QLineEdit>

class QAction;

namespace ui {

class CalculatorPopup;

// Number editor bound to a numeric field. Accepts a decimal comma or point;
// an empty editor stores NULL. Only number text can be typed in. The button
// at the right (or F4) opens the calculator pop-up, whose result is stored.
class DbCalcEdit : public QLineEdit, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbCalcEdit(QWidget *parent = nullptr);
    DbCalcEdit(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    // Decimals shown; -1 (default) shows the value as stored.
    void setDecimals(int decimals);

    // Opens the calculator under the editor (nullptr when it may not change).
    CalculatorPopup *showCalculator();
    QAction *calculatorButton() const { return m_calcButton; }

    // Number of a text typed by a user ("12,5", "-3", "1 200.25"); invalid when not a number.
    static QVariant parse(const QString &text);

private:
    void load();
    QString format(const QVariant &value) const;

    int m_decimals = -1;
    QAction *m_calcButton = nullptr;
};

} // namespace ui
