/*
 * Calculator keeps the left-to-right arithmetic: digits build m_entry, an operation moves the
 * current value into m_left, and apply combines m_left with the entry (or with m_acc when none was
 * typed) into m_acc. CalculatorPopup shows that state in a label and routes button names and key
 * presses into it. On "=" it checks the result with m_check and emits resultAccepted before
 * closing. openFor and addButtonTo attach the pop-up to a QLineEdit, reading the start value from
 * its text and writing the result back through editText.
 */
#include "gridcalculator.h"
#include "popupplacement.h"

#include "texts.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QValidator>

#include <cmath>

namespace ui {

// ----------------------------------------------------------------------------- Calculator

void Calculator::setValue(double value)
{
    clear();
    // NaN or infinity starts from 0 instead, so neither ever reaches the display.
    m_acc = std::isfinite(value) ? value : 0.0;
}

void Calculator::clear()
{
    m_entry.clear();
    m_acc = 0;
    m_left = 0;
    m_op = Op::None;
    m_error = false;
}

void Calculator::digit(QChar c)
{
    if (m_error)
        clear();
    if (c == u'.' || c == u',') {
        if (m_entry.contains(u'.'))
            return;
        m_entry += m_entry.isEmpty() ? QStringLiteral("0.") : QStringLiteral(".");
        return;
    }
    if (!c.isDigit())
        return;
    // Fifteen digits are what a double keeps exactly.
    int digits = 0;
    for (QChar d : m_entry)
        digits += d.isDigit() ? 1 : 0;
    // Only digits count toward the limit, not the mark: "123.45" counts as 5.
    if (digits >= 15)
        return;
    // A lone leading zero is replaced: "0" then "7" gives "7", while "0." keeps its zero.
    if (m_entry == QLatin1String("0"))
        m_entry.clear();
    m_entry += c;
}

void Calculator::backspace()
{
    if (m_error) {
        clear();
        return;
    }
    if (!m_entry.isEmpty())
        m_entry.chop(1);
}

void Calculator::operation(Op op)
{
    if (m_error)
        return;
    // A new number after a pending operation is worked out first, which gives the chaining: "2 + 3
    // *" makes 5 the left operand of the multiplication.
    if (m_op != Op::None && !m_entry.isEmpty()) {
        if (!apply())
            return;
    } else if (m_op == Op::None) {
        // With no pending operation, the typed number, or the result shown, becomes the left
        // operand.
        m_acc = value();
    }
    // With no new number after an operation, another one replaces it.
    m_left = m_acc;
    m_op = op;
    m_entry.clear();
}

bool Calculator::equals()
{
    if (m_error)
        return false;
    // With nothing pending, "=" only commits the typed number into the result.
    if (m_op == Op::None) {
        m_acc = value();
        m_entry.clear();
        return true;
    }
    const bool ok = apply();
    // The operation is cleared even on success, so a second "=" keeps the result instead of
    // repeating the last step.
    m_op = Op::None;
    return ok;
}

bool Calculator::apply()
{
    // With no new number the result so far is the right operand: "5 + =" gives 10.
    const double right = m_entry.isEmpty() ? m_acc : m_entry.toDouble();
    double r = m_left;
    switch (m_op) {
    case Op::Add: r = m_left + right; break;
    case Op::Subtract: r = m_left - right; break;
    case Op::Multiply: r = m_left * right; break;
    case Op::Divide:
        // Division by zero resets the operation, the entry and the result, so the next value after
        // C starts from 0.
        if (right == 0) {
            m_error = true;
            m_errorId = QStringLiteral("calc.divideByZero");
            m_op = Op::None;
            m_entry.clear();
            m_acc = 0;
            return false;
        }
        r = m_left / right;
        break;
    case Op::None: r = right; break;
    }
    m_entry.clear();
    // An overflow, such as 1e308 * 10 giving infinity, is reported as an error instead of being
    // kept.
    if (!std::isfinite(r)) {
        m_error = true;
        m_errorId = QStringLiteral("calc.overflow");
        m_op = Op::None;
        m_acc = 0;
        return false;
    }
    m_acc = r;
    return true;
}

bool Calculator::key(QChar c)
{
    // A comma is taken as the decimal mark as well as a point.
    if (c.isDigit() || c == u'.' || c == u',') {
        digit(c);
        return true;
    }
    switch (c.unicode()) {
    case '+': operation(Op::Add); return true;
    case '-': operation(Op::Subtract); return true;
    case '*': operation(Op::Multiply); return true;
    case '/': operation(Op::Divide); return true;
    case '=': equals(); return true;
    case 'c':
    case 'C': clear(); return true;
    default: return false;
    }
}

double Calculator::value() const
{
    if (m_error)
        return 0;
    return m_entry.isEmpty() ? m_acc : m_entry.toDouble();
}

QString Calculator::display() const
{
    if (m_error)
        return Texts::get(m_errorId);
    if (!m_entry.isEmpty())
        return QString(m_entry).replace(u'.', QLocale().decimalPoint());
    return format(m_acc);
}

QString Calculator::format(double value)
{
    if (value == 0)
        value = 0; // no "-0"
    // Fifteen significant digits in 'g' form, so very large or very small values show with an
    // exponent, for example 1e20 as "1e+20".
    return QString::number(value, 'g', 15).replace(u'.', QLocale().decimalPoint());
}

// ----------------------------------------------------------------------------- pop-up

namespace {

struct KeyDef {
    const char *name;
    const char *text;
    int row, column, rowSpan, columnSpan;
};

// Each key has a name, which press() dispatches on, a label, and a grid cell with its span. In the
// layout every row sits one lower, because row 0 holds the display; "eq" spans two rows and "0"
// spans two columns.
constexpr KeyDef kKeys[] = {
    {"clear", "C", 0, 0, 1, 1}, {"back", "\xe2\x86\x90", 0, 1, 1, 1}, {"div", "/", 0, 2, 1, 1}, {"mul", "*", 0, 3, 1, 1},
    {"7", "7", 1, 0, 1, 1},     {"8", "8", 1, 1, 1, 1},               {"9", "9", 1, 2, 1, 1},   {"sub", "-", 1, 3, 1, 1},
    {"4", "4", 2, 0, 1, 1},     {"5", "5", 2, 1, 1, 1},               {"6", "6", 2, 2, 1, 1},   {"add", "+", 2, 3, 1, 1},
    {"1", "1", 3, 0, 1, 1},     {"2", "2", 3, 1, 1, 1},               {"3", "3", 3, 2, 1, 1},   {"eq", "=", 3, 3, 2, 1},
    {"0", "0", 4, 0, 1, 2},     {"dot", ",", 4, 2, 1, 1},
};

} // namespace

CalculatorPopup::CalculatorPopup(QWidget *editor) : QFrame(editor, Qt::Popup), m_display(new QLabel(this))
{
    setObjectName(QStringLiteral("calculatorPopup"));
    // The pop-up deletes itself on closing, so a pointer returned by openFor must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    m_display->setObjectName(QStringLiteral("calcDisplay"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameShape(QFrame::Panel);
    m_display->setFrameShadow(QFrame::Sunken);
    m_display->setBackgroundRole(QPalette::Base);
    m_display->setAutoFillBackground(true);
    m_display->setMinimumHeight(fontMetrics().height() + 10);
    m_display->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('8')) * 18);
    grid->addWidget(m_display, 0, 0, 1, 4);
    for (const KeyDef &k : kKeys) {
        auto *b = new QToolButton(this);
        const QString name = QString::fromLatin1(k.name);
        b->setObjectName(QStringLiteral("calc_") + name);
        // The decimal key shows the locale's mark but still sends "dot", which the calculator
        // stores as '.'.
        b->setText(name == QLatin1String("dot") ? QString(QLocale().decimalPoint()) : QString::fromUtf8(k.text));
        // Buttons take no focus, so key presses keep going to the pop-up's keyPressEvent.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setMinimumSize(30, 26);
        if (name == QLatin1String("back"))
            b->setToolTip(tr_("calc.backspace"));
        connect(b, &QToolButton::clicked, this, [this, name] { press(name); });
        grid->addWidget(b, k.row + 1, k.column, k.rowSpan, k.columnSpan);
    }
    refresh();
}

QString CalculatorPopup::displayText() const
{
    return m_display->text();
}

void CalculatorPopup::popup(double start)
{
    m_calc.setValue(start);
    refresh();
    // The size must be settled before the position is worked out from it.
    adjustSize();
    QWidget *editor = parentWidget();
    move(popupPosition(editor, size(), true));
    show();
    setFocus(Qt::PopupFocusReason);
}

void CalculatorPopup::press(const QString &key)
{
    using Op = Calculator::Op;
    // Digit buttons are named by their single digit, so a one-character digit name goes straight
    // to digit().
    if (key.size() == 1 && key.at(0).isDigit())
        m_calc.digit(key.at(0));
    else if (key == QLatin1String("dot"))
        m_calc.digit(u'.');
    else if (key == QLatin1String("add"))
        m_calc.operation(Op::Add);
    else if (key == QLatin1String("sub"))
        m_calc.operation(Op::Subtract);
    else if (key == QLatin1String("mul"))
        m_calc.operation(Op::Multiply);
    else if (key == QLatin1String("div"))
        m_calc.operation(Op::Divide);
    else if (key == QLatin1String("clear"))
        m_calc.clear();
    else if (key == QLatin1String("back"))
        m_calc.backspace();
    else if (key == QLatin1String("eq")) {
        // An error stays on the display until C: nothing goes to the editor.
        if (m_calc.equals()) {
            const double v = m_calc.value();
            if (m_check) {
                const QString problem = m_check(v);
                // A refused result is shown on the display while the calculator keeps its state;
                // the next key's refresh replaces the message.
                if (!problem.isEmpty()) {
                    m_display->setText(problem);
                    return;
                }
            }
            emit resultAccepted(v);
            close();
            return;
        }
    }
    // Every key except an accepted or refused "=" refreshes the display from the calculator.
    refresh();
}

void CalculatorPopup::refresh()
{
    m_display->setText(m_calc.display());
}

void CalculatorPopup::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: press(QStringLiteral("eq")); return;
    case Qt::Key_Backspace: press(QStringLiteral("back")); return;
    case Qt::Key_Delete: press(QStringLiteral("clear")); return;
    default: break;
    }
    const QString t = e->text();
    if (t.size() == 1) {
        const QChar c = t.at(0);
        // '=' goes through press so that the check, the signal and the closing happen;
        // Calculator::key would only work the sum out.
        if (c == u'=') {
            press(QStringLiteral("eq"));
            return;
        }
        if (m_calc.key(c)) {
            refresh();
            return;
        }
    }
    // Keys the calculator does not take go on to QFrame.
    QFrame::keyPressEvent(e);
}

QIcon CalculatorPopup::icon()
{
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(QColor(0xf4, 0xf4, 0xf4));
    p.drawRect(1, 0, 11, 13);
    p.fillRect(3, 2, 8, 3, QColor(0x70, 0x90, 0xb0));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            p.fillRect(3 + c * 3, 6 + r * 2 + (r > 0 ? r - 1 : 0), 2, 1, QColor(0x40, 0x40, 0x40));
    return QIcon(pm);
}

namespace {

double numberOf(const QString &text)
{
    QString t = text;
    // Spaces (digit grouping) are removed and a comma becomes a point: "1 234,5" gives 1234.5.
    // Text that still does not parse starts the calculator at 0.
    t.remove(u' ');
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : 0.0;
}

} // namespace

CalculatorPopup *CalculatorPopup::openFor(QLineEdit *edit)
{
    // Read-only or disabled editors get no pop-up, and nullptr is returned.
    if (!edit || edit->isReadOnly() || !edit->isEnabled())
        return nullptr;
    auto *pop = new CalculatorPopup(edit);
    // A result the editor would not take is said on the display, not dropped.
    pop->m_check = [edit](double v) -> QString {
        if (const QValidator *val = edit->validator()) {
            // The result is validated in the same text form that would be written into the editor.
            QString t = editText(v);
            int pos = 0;
            if (val->validate(t, pos) != QValidator::Acceptable)
                return tr_("calc.outOfRange");
        }
        return {};
    };
    connect(pop, &CalculatorPopup::resultAccepted, edit, [edit](double v) {
        edit->setText(editText(v)); // the focus goes back to it as the pop-up closes
    });
    pop->popup(numberOf(edit->text()));
    return pop;
}

QString CalculatorPopup::editText(double value)
{
    // Ten fixed decimals, then trailing zeros and a bare point are trimmed: 2.5 gives
    // "2.5000000000" and then "2.5"; 3 gives "3"; a tiny negative value trims to "-0" and is
    // returned as "0".
    QString s = QString::number(value, 'f', 10);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QAction *CalculatorPopup::addButtonTo(QLineEdit *edit)
{
    QAction *a = edit->addAction(icon(), QLineEdit::TrailingPosition);
    a->setObjectName(QStringLiteral("calculatorButton"));
    a->setToolTip(tr_("calc.open"));
    // F4 works only while the editor itself has the focus.
    a->setShortcut(QKeySequence(Qt::Key_F4));
    a->setShortcutContext(Qt::WidgetShortcut);
    connect(a, &QAction::triggered, edit, [edit] { openFor(edit); });
    return a;
}

} // namespace ui
