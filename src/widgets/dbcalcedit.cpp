/*
 * Number editor whose text is parsed and written through the field link on every edit; the link's
 * reload puts the stored value back through load. The calculator pop-up's accepted result is
 * written the same way. The static parse removes blanks and turns a comma into a point, and
 * unfinished text gives an invalid QVariant.
 */
#include "dbcalcedit.h"

#include "gridcalculator.h"

#include <QAction>
#include <QRegularExpressionValidator>

namespace ui {

DbCalcEdit::DbCalcEdit(QWidget *parent) : QLineEdit(parent)
{
    m_link.watchTyping(this);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Allows an optional minus, digits and blanks, then one decimal point or comma with more
    // digits.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^-?[0-9 ]*([.,][0-9]*)?$")), this));
    connect(&m_link, &DbFieldLink::reload, this, &DbCalcEdit::load);
    connect(&m_link, &DbFieldLink::modifiableChanged, this, [this](bool on) { setReadOnly(!on); });
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString t = text.trimmed();
        // "-" or "12," are on the way to a number: keep the last whole value
        QVariant v = t.isEmpty() ? QVariant() : parse(t);
        if (!t.isEmpty() && !v.isValid())
            return;
        // Empty text writes a null QVariant; a refused write shows the stored value again.
        if (!m_link.write(v))
            load();
    });
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // On leaving the field, unfinished text such as "12," is replaced by the stored value.
        if (!text().trimmed().isEmpty() && !parse(text()).isValid())
            load();
    });
    // The calculator pop-up: its button and F4.
    m_calcButton = CalculatorPopup::addButtonTo(this);
    // Drops any connection from the button to this editor, so only showCalculator answers it.
    disconnect(m_calcButton, &QAction::triggered, this, nullptr);
    connect(m_calcButton, &QAction::triggered, this, &DbCalcEdit::showCalculator);
    connect(&m_link, &DbFieldLink::modifiableChanged, this, [this](bool on) { m_calcButton->setEnabled(on); });
    setReadOnly(!m_link.canModify());
    m_calcButton->setEnabled(m_link.canModify());
}

CalculatorPopup *DbCalcEdit::showCalculator()
{
    // The button follows the current read-only state, and openFor may still return nullptr.
    m_calcButton->setEnabled(!isReadOnly());
    CalculatorPopup *pop = CalculatorPopup::openFor(this);
    if (!pop)
        return nullptr;
    connect(pop, &CalculatorPopup::resultAccepted, this, [this] {
        if (!m_link.write(parse(text())))
            load();
    });
    return pop;
}

DbCalcEdit::DbCalcEdit(db::DataSource *source, const QString &field, QWidget *parent) : DbCalcEdit(parent)
{
    m_link.setField(field);
    m_link.setDataSource(source);
}

void DbCalcEdit::setDecimals(int decimals)
{
    m_decimals = decimals;
    load();
}

QVariant DbCalcEdit::parse(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // "", "12." and "-" are unfinished, while "1 200,25" becomes "1200.25" and so 1200.25.
    if (t.isEmpty() || t.endsWith(QLatin1Char('.')) || t == QLatin1String("-"))
        return {};
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

QString DbCalcEdit::format(const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return {};
    // With 2 decimals, 12.5 shows as "12.50".
    if (m_decimals >= 0)
        return QString::number(value.toDouble(), 'f', m_decimals);
    return value.toString();
}

void DbCalcEdit::load()
{
    const QVariant v = m_link.value();
    // keep "12,50" while it is the same number as the buffer's 12.5
    const QVariant typed = parse(text());
    if (typed.isValid() && !v.isNull() && typed.toDouble() == v.toDouble())
        return;
    const QString shown = format(v);
    // Setting only changed text keeps the caret where it is.
    if (shown != text())
        setText(shown);
}

} // namespace ui
