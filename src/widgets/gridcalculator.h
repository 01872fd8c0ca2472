#pragma once

#include <QFrame>
#include <QIcon>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;

namespace ui {

// The arithmetic behind a calculator editor's pop-up: a pocket calculator
// that works left to right ("2 + 3 * 4 =" gives 20). Dividing by zero puts it
// in an error state (display() is the error text) until C or a new digit.
class Calculator
{
public:
    enum class Op { None, Add, Subtract, Multiply, Divide };

    // Starts over from a value (the editor's current number).
    void setValue(double value);
    void clear();
    // '0'..'9', or a decimal mark ('.' or ',').
    void digit(QChar c);
    void backspace();
    void operation(Op op);
    // Works out the pending operation; false on an error (division by zero).
    bool equals();
    // Takes a key's character: digits, marks, + - * / = (and Enter by the
    // caller), 'c'/'C'; false when the character is not the calculator's.
    bool key(QChar c);

    double value() const;
    bool hasError() const { return m_error; }
    // What the display shows: the number being typed, the result, or the
    // error text.
    QString display() const;
    Op pendingOp() const { return m_op; }

    static QString format(double value);

private:
    bool apply();

    QString m_entry;       // digits being typed ('.' as the mark), empty when showing m_acc
    double m_acc = 0;      // result so far
    double m_left = 0;     // left operand of the pending operation
    Op m_op = Op::None;
    bool m_error = false;
    QString m_errorId;     // text of the error shown
};

// The pop-up of a calculator editor: the display, digits, + - * /, =, C and
// backspace. "=" (or Enter) works the sum out, hands the result to the
// editor and closes; Esc closes without a change. The editor's own value is
// where it starts.
class CalculatorPopup : public QFrame
{
    Q_OBJECT

public:
    explicit CalculatorPopup(QWidget *editor);

    Calculator &calculator() { return m_calc; }
    // Places the pop-up under the editor, starting from its value.
    void popup(double start);
    QString displayText() const;

    // Opens a pop-up under a line editor and writes the result into it (the
    // text in the editor's format, then textEdited so a data-aware editor
    // stores it). Returns the pop-up (it deletes itself on closing).
    static CalculatorPopup *openFor(QLineEdit *edit);
    // The editor's button (and F4) that opens the pop-up.
    static QAction *addButtonTo(QLineEdit *edit);
    static QIcon icon();
    // The number as an editor takes it: no exponent, no trailing zeros.
    static QString editText(double value);

signals:
    void resultAccepted(double value);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void press(const QString &key);
    void refresh();

    Calculator m_calc;
    QLabel *m_display;
    std::function<QString(double)> m_check; // why the editor would refuse a result
};

} // namespace ui
