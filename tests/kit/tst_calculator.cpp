// The calculator of a calculator editor: its arithmetic as a table of key
// presses, errors said on its display, and the pop-up driven by clicks and
// keys on a data-aware calculator editor, with what the data set then holds.
#include "widgets/dbcalcedit.h"
#include "widgets/gridcalculator.h"
#include "widgets/texts.h"

#include "data/komponensszovegek.h"

#include "db/datasource.h"
#include "db/memdataset.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

using ui::Calculator;
using ui::CalculatorPopup;

namespace {

// Presses the keys of a text one by one: digits, marks, + - * / = C, 'b' for backspace.
void press(Calculator &c, const QString &keys)
{
    // Each character counts as one key press. Spaces are skipped so a row's keys can be grouped
    // for reading. 'b' is tested first because backspace has no character of its own.
    for (const QChar k : keys) {
        if (k == u'b')
            c.backspace();
        else if (k != u' ')
            c.key(k);
    }
}

// Members are built in declaration order, so ds exists before source points at it, and source
// exists before edit binds to its "osszeg" field.
struct Editor {
    db::MemDataSet ds;
    db::DataSource source{&ds};
    ui::DbCalcEdit edit{&source, QStringLiteral("osszeg")};

    Editor()
    {
        // Fields come before rows because appended rows give their values by position, so {1,
        // 12.5} fills azon and osszeg. The second row has a null amount.
        ds.addField(QStringLiteral("azon"), QMetaType(QMetaType::Int));
        ds.addField(QStringLiteral("osszeg"), QMetaType(QMetaType::Double));
        ds.appendRow({1, 12.5});
        ds.appendRow({2, QVariant()});
        // The set is opened only after its fields and rows are in place. From then on it is in
        // Browse until edit() or automatic editing changes that.
        ds.open();
        edit.resize(160, 24);
    }

    QToolButton *key(CalculatorPopup *pop, const char *name)
    {
        // Popup keys are found by object name, "calc_" plus the key, so "mul" finds "calc_mul".
        // findChild gives null if no such button exists.
        return pop->findChild<QToolButton *>(QStringLiteral("calc_") + QLatin1String(name));
    }
};

} // namespace

class TstCalculator : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Every test starts from the default text table and the C locale, so expected displays
        // such as "3.5" use a point, whatever an earlier test installed.
        ui::Texts::reset();
        QLocale::setDefault(QLocale::c());
    }

    // Each row gives a starting value set on the calculator, the keys pressed, then the value and
    // display text expected afterwards.
    void arithmetic_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("display");

        QTest::newRow("sum") << 0.0 << "12+30=" << 42.0 << "42";
        // Pressing * first settles 2+3 to 5, then 5*4 gives 20 rather than 14.
        QTest::newRow("left to right, no precedence") << 0.0 << "2+3*4=" << 20.0 << "20";
        // The start value 12.5 is the first operand, so *2= gives 25.
        QTest::newRow("starts from the editor's value") << 12.5 << "*2=" << 25.0 << "25";
        QTest::newRow("subtraction below zero") << 0.0 << "5-8=" << -3.0 << "-3";
        QTest::newRow("division with a fraction") << 0.0 << "7/2=" << 3.5 << "3.5";
        QTest::newRow("decimal mark comma or point") << 0.0 << "1,5+2.25=" << 3.75 << "3.75";
        // After "1.2" the second point is ignored and 3 continues the fraction, giving 1.23.
        QTest::newRow("second mark ignored") << 0.0 << "1.2.3" << 1.23 << "1.23";
        QTest::newRow("mark first means 0.") << 0.0 << ".5" << 0.5 << "0.5";
        // In doubles 0.1+0.2 is 0.30000000000000004, yet the display must read "0.3".
        QTest::newRow("no float noise") << 0.0 << "0.1+0.2=" << 0.3 << "0.3";
        // The * pressed after + replaces it, so the sum is 9*3 = 27.
        QTest::newRow("another operator replaces the last") << 0.0 << "9+*3=" << 27.0 << "27";
        QTest::newRow("running result shown after an operator") << 0.0 << "2+3*" << 5.0 << "5";
        // With no second number, = reuses the result 4, so 4*= gives 16.
        QTest::newRow("equals without a second number uses the result") << 0.0 << "4*=" << 16.0 << "16";
        QTest::newRow("backspace removes the last digit") << 0.0 << "123b" << 12.0 << "12";
        // The first b removes the 5; the second finds nothing left, so the display falls back to
        // the running result 7.
        QTest::newRow("backspace to nothing shows the result") << 0.0 << "7+5bb" << 7.0 << "7";
        QTest::newRow("C clears everything") << 99.0 << "5+5C" << 0.0 << "0";
        QTest::newRow("leading zeros dropped") << 0.0 << "007" << 7.0 << "7";
        // Seventeen digits are typed, but only the first fifteen are kept.
        QTest::newRow("fifteen digits at most") << 0.0 << "12345678901234567" << 123456789012345.0 << "123456789012345";
        QTest::newRow("minus zero shows as zero") << 0.0 << "0-0*5=" << 0.0 << "0";
    }

    void arithmetic()
    {
        QFETCH(double, start);
        QFETCH(QString, keys);
        QFETCH(double, value);
        QFETCH(QString, display);
        Calculator c;
        c.setValue(start);
        press(c, keys);
        QVERIFY(!c.hasError());
        // Adding 1.0 to both sides lets qFuzzyCompare handle an expected 0, which it cannot
        // compare relatively. On failure, the actual value is printed to 17 significant digits.
        QVERIFY2(qFuzzyCompare(c.value() + 1.0, value + 1.0), qPrintable(QString::number(c.value(), 'g', 17)));
        QCOMPARE(c.display(), display);
    }

    void errorsShowOnTheDisplay_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("textId");
        QTest::newRow("division by zero") << 5.0 << "/0=" << "calc.divideByZero";
        // The error already appears when + settles 8/0, before any = is pressed.
        QTest::newRow("division by zero in a chain") << 8.0 << "/0+" << "calc.divideByZero";
        // Here = takes the result 0 as the divisor, so 0/0 also reports division by zero.
        QTest::newRow("zero by zero") << 0.0 << "/=" << "calc.divideByZero";
        // 1e300 times 1e9 is 1e309, beyond the largest double, so the result is reported as
        // overflow.
        QTest::newRow("overflow") << 1e300 << "*1000000000=" << "calc.overflow";
    }

    void errorsShowOnTheDisplay()
    {
        QFETCH(double, start);
        QFETCH(QString, keys);
        QFETCH(QString, textId);
        Calculator c;
        c.setValue(start);
        press(c, keys);
        QVERIFY(c.hasError());
        QCOMPARE(c.display(), ui::Texts::get(textId));
        QVERIFY(!c.equals()); // stays in error until cleared
        QCOMPARE(c.value(), 0.0);
        c.key(u'3'); // a new digit starts over
        QVERIFY(!c.hasError());
        QCOMPARE(c.value(), 3.0);
    }

    void hungarianDivisionByZeroText()
    {
        // Installing this table replaces the text of calc.divideByZero. The reset at the end, and
        // init before the next test, bring the defaults back.
        ui::Texts::install(KomponensSzovegekTabla());
        Calculator c;
        press(c, QStringLiteral("1/0="));
        QCOMPARE(c.display(), QStringLiteral("Nullával nem lehet osztani"));
        ui::Texts::reset();
    }

    void popupResultGoesIntoTheDataSet()
    {
        Editor e;
        // With automatic editing on, writing the popup's result puts the data set into Edit by
        // itself.
        e.source.setAutoEdit(true);
        e.edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.edit));
        QVERIFY(e.edit.calculatorButton()->isEnabled());
        CalculatorPopup *pop = e.edit.showCalculator();
        QVERIFY(pop);
        QVERIFY(pop->isVisible());
        QCOMPARE(pop->displayText(), QStringLiteral("12.5")); // starts from the field's value
        QTest::mouseClick(e.key(pop, "mul"), Qt::LeftButton);
        QTest::mouseClick(e.key(pop, "4"), Qt::LeftButton);
        QCOMPARE(pop->displayText(), QStringLiteral("4"));
        // The QPointer turns null once the popup is deleted, so the wait below never touches a
        // freed popup.
        QPointer<CalculatorPopup> guard(pop);
        QTest::mouseClick(e.key(pop, "eq"), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull()); // closed and gone
        // 12.5*4 = 50 is written to the current row's field. The set stays in Edit until post().
        QCOMPARE(e.edit.text(), QStringLiteral("50"));
        QCOMPARE(e.ds.state(), db::DataSet::State::Edit);
        QCOMPARE(e.ds.value(QStringLiteral("osszeg")).toDouble(), 50.0);
        e.ds.post();
        // Row 0 was current, so column 1 of that row, osszeg, now holds 50.
        QCOMPARE(e.ds.rowValue(0, 1).toDouble(), 50.0);
    }

    void popupByKeysAndDivisionByZeroKeepsTheValue()
    {
        Editor e;
        e.source.setAutoEdit(true);
        e.edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.edit));
        e.edit.setFocus();
        QTest::keyClick(&e.edit, Qt::Key_F4); // the editor's shortcut
        // F4 returns no pointer, so the popup is looked up among the editor's children.
        auto *pop = e.edit.findChild<CalculatorPopup *>();
        QVERIFY(pop);
        QTRY_VERIFY(pop->isVisible());
        QTest::keyClicks(pop, "/0");
        QTest::keyClick(pop, Qt::Key_Return);
        QVERIFY(pop->isVisible()); // the error stays on the display, nothing taken
        QCOMPARE(pop->displayText(), ui::Texts::get(QStringLiteral("calc.divideByZero")));
        // The failed division leaves the field at 12.5 and starts no edit, even with automatic
        // editing on.
        QCOMPARE(e.ds.value(QStringLiteral("osszeg")).toDouble(), 12.5);
        QCOMPARE(e.ds.state(), db::DataSet::State::Browse);
        QTest::keyClick(pop, Qt::Key_Escape);
        // Escape may either hide the popup or delete it, and the test accepts both.
        QTRY_VERIFY(!pop->isVisible() || e.edit.findChild<CalculatorPopup *>() == nullptr);
        QCOMPARE(e.edit.text(), QStringLiteral("12.5"));
        QCOMPARE(e.ds.state(), db::DataSet::State::Browse);
    }

    void noPopupWhereTheFieldMayNotChange()
    {
        Editor e; // automatic editing off, browsing: the editor is read-only
        e.edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.edit));
        // With automatic editing off and the set browsing, the button is disabled and
        // showCalculator() returns null.
        QVERIFY(!e.edit.calculatorButton()->isEnabled());
        QVERIFY(!e.edit.showCalculator());
        // Putting the set into Edit makes the field changeable, which enables the button.
        e.ds.edit();
        QVERIFY(e.edit.calculatorButton()->isEnabled());
        CalculatorPopup *pop = e.edit.showCalculator();
        QVERIFY(pop);
        pop->close();
    }
};

// QTEST_MAIN supplies main() and runs each private slot, with init() before each one. The moc
// include is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TstCalculator)
#include "tst_calculator.moc"
