// The dynamic single-field editor: every control kind of UjEditor and of the
// numeric codes, the closing rules and button tags, the single close button,
// the digits-only field, the shared instance's release and recreation, and
// the input dialogs built on it (text, date, colour, picture, printer), the
// colour and the two-field form against a server table.
#include "testdatabase.h"

#include "generic/bekerodialogusok.h"
#include "generic/nyomtatovalaszto.h"
#include "generic/tformaltalanosegymezotszerkeszt.h"

#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dbcolorcombo.h"
#include "widgets/dbimage.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <functional>

using Form = TFormAltalanosEgyMezotSzerkeszt;

namespace {

// Answers the next modal single-field editor; a dialog the answer left open is cancelled.
void Valaszol(std::function<void(Form *)> teendo)
{
    // The answer has to run from inside the event loop of the modal call made right after Valaszol
    // returns, so a parentless timer polls every 5 ms until a visible single-field editor is the
    // active modal widget.
    auto *t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, teendo] {
        // Ticks that come before the dialog is up, or while some other kind of modal window is
        // active, return without acting, so the timer keeps polling.
        auto *f = qobject_cast<Form *>(QApplication::activeModalWidget());
        if (!f || !f->isVisible())
            return;
        // The timer stops before the answer runs, so events processed inside teendo (clicks, key
        // presses) cannot start a second answer on the same dialog; deleteLater frees the timer
        // once control is back in the event loop.
        t->stop();
        t->deleteLater();
        teendo(f);
        // If teendo returned early or its action left the dialog open, cancelling it lets the
        // blocking call return instead of hanging the test.
        if (f->isVisible())
            f->ErvenytelenitGombClick();
    });
    t->start();
}

// Gives the meta-object class name, or an empty string for a null widget, so a row that expects no
// control can compare against "".
QString Osztaly(const QWidget *w) { return w ? QString::fromLatin1(w->metaObject()->className()) : QString(); }

} // namespace

// Qt Test driver: each private slot is one test and each _data slot supplies the rows of the test
// with the same name; init runs before every test and clears the message log and the shared
// instance.
class TstEditorEgyMezot : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;

    // The database is opened lazily, so only the tests that need a server connect; callers hand
    // the result to REQUIRE_TEST_DB before they use m_db.
    TestDatabase &Db()
    {
        if (!m_db) {
            m_db = new TestDatabase(QStringLiteral("editor_egymezot"), {false, false});
            // The test table is created only on a valid connection; on an invalid one the same
            // object is still returned.
            if (m_db->isValid())
                m_db->exec(QStringLiteral("create table editor_proba (id int primary key, nev varchar(40), "
                                          "varos varchar(40), szin int)"));
        }
        return *m_db;
    }

private slots:
    void initTestCase()
    {
        // Every message the code under test raises is recorded and answered with true instead of
        // being shown, so no message box blocks a test and ui::Dialogs::messages() can count them.
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
    }
    void cleanupTestCase() { delete m_db; }
    void init()
    {
        // Each test starts with an empty message log and no shared instance; delete on a null
        // pointer does nothing, and a test that left the global set has its instance freed here.
        ui::Dialogs::clear();
        delete FormAltalanosEgyMezotSzerkeszt;
    }

    // The kind is carried as int and cast back to TLayoutElemek, so the row data needs no enum
    // metatype.
    void ujEditorFajtak_data()
    {
        QTest::addColumn<int>("fajta");
        QTest::addColumn<QString>("osztaly");
        QTest::addColumn<bool>("meretes"); // the given size applied
        QTest::newRow("iLe_EditBox") << int(iLe_EditBox) << "QLineEdit" << true;
        QTest::newRow("iLe_Memo") << int(iLe_Memo) << "QPlainTextEdit" << true;
        QTest::newRow("iLe_CheckBox") << int(iLe_CheckBox) << "QCheckBox" << true;
        QTest::newRow("iLe_ListBox") << int(iLe_ListBox) << "QListWidget" << true;
        QTest::newRow("iLe_DateEdit") << int(iLe_DateEdit) << "QDateEdit" << true;
        QTest::newRow("iLe_DbDateEdit") << int(iLe_DbDateEdit) << "ui::DbDateEdit" << true;
        QTest::newRow("iLe_Label") << int(iLe_Label) << "QLabel" << true;
        QTest::newRow("iLe_SpinEdit") << int(iLe_SpinEdit) << "QSpinBox" << true;
        QTest::newRow("iLe_CalcEdit") << int(iLe_CalcEdit) << "QLineEdit" << true;
        // The radio group is the one kind whose given size is expected not to hold.
        QTest::newRow("iLe_RadioGroup") << int(iLe_RadioGroup) << "TRadioGroup" << false;
        QTest::newRow("iLe_CheckListBox") << int(iLe_CheckListBox) << "TCheckListBox" << true;
        QTest::newRow("iLe_RichEdit") << int(iLe_RichEdit) << "QTextEdit" << true;
        QTest::newRow("iLe_Button") << int(iLe_Button) << "QPushButton" << true;
        QTest::newRow("iLe_ButtonEdit") << int(iLe_ButtonEdit) << "TButtonEdit" << true;
        QTest::newRow("iLe_DbLabel") << int(iLe_DbLabel) << "ui::DbLabel" << true;
        QTest::newRow("iLe_DBNavigator") << int(iLe_DBNavigator) << "ui::DbNavigator" << true;
        QTest::newRow("iLe_DbTextEdit") << int(iLe_DbTextEdit) << "ui::DbTextEdit" << true;
        QTest::newRow("iLe_DbCalcEdit") << int(iLe_DbCalcEdit) << "ui::DbCalcEdit" << true;
        QTest::newRow("iLe_DbMemo") << int(iLe_DbMemo) << "ui::DbMemoEdit" << true;
        QTest::newRow("iLe_DbCheckBox") << int(iLe_DbCheckBox) << "ui::DbCheckBox" << true;
        QTest::newRow("iLe_DbImage") << int(iLe_DbImage) << "ui::DbImage" << true;
        QTest::newRow("iLe_DBButtonEdit") << int(iLe_DBButtonEdit) << "ui::DbButtonEdit" << true;
        QTest::newRow("iLe_DbColorComboBox") << int(iLe_DbColorComboBox) << "ui::DbColorCombo" << true;
    }
    // Checks, for one kind per row, the created class, that the control is found by name, that it
    // sits in a layout item named LayoutItem_Mezo inside group g1, and that the requested size
    // holds once the form is shown.
    void ujEditorFajtak()
    {
        QFETCH(int, fajta);
        QFETCH(QString, osztaly);
        QFETCH(bool, meretes);
        Form f;
        // Pointing the external form at itself makes UjEditor place the controls into f itself.
        f.FormAltalanosEgyMezotSzerkesztKULSO_FORM = &f;
        f.CreateCsoport(QStringLiteral("g1"), QStringLiteral("Csoport"));
        QWidget *w = f.UjEditor(QStringLiteral("Mezo"), 180, 60, TLayoutElemek(fajta), QStringLiteral("g1"));
        QVERIFY(w);
        QCOMPARE(Osztaly(w), osztaly);
        QCOMPARE(f.Elem(QStringLiteral("Mezo")), w);
        QCOMPARE(w->objectName(), QStringLiteral("Mezo"));
        QWidget *item = f.LayoutControl()->item(QStringLiteral("Mezo"));
        QVERIFY(item);
        QCOMPARE(item->objectName(), QStringLiteral("LayoutItem_Mezo"));
        QCOMPARE(item->parentWidget(), f.LayoutControl()->group(QStringLiteral("g1")));
        QVERIFY(!f.LayoutControl()->itemCaption(QStringLiteral("Mezo"))); // caption stays empty
        // The size is checked only after show, because the layout places and sizes the widgets
        // then.
        f.show();
        if (meretes)
            QCOMPARE(w->size(), QSize(180, 60));
        else
            QVERIFY(w->size() != QSize(180, 60));
        // A check box made by UjEditor carries no text of its own.
        if (auto *cb = qobject_cast<QCheckBox *>(w))
            QVERIFY(cb->text().isEmpty());
    }

    // The empty kind must return null and leave no trace: neither the control names nor the number
    // of child widgets under the layout control change.
    void uresNemAdSemmit()
    {
        Form f;
        const QStringList elotte = f.LayoutControl()->controlNames();
        const int gyerekek = f.LayoutControl()->findChildren<QWidget *>().size();
        QVERIFY(!f.UjEditor(QStringLiteral("Semmi"), 100, 20, iLe_Ures, Form::RugalmasTerulet));
        QCOMPARE(f.LayoutControl()->controlNames(), elotte);
        QVERIFY(!f.LayoutControl()->item(QStringLiteral("Semmi")));
        QCOMPARE(f.LayoutControl()->findChildren<QWidget *>().size(), gyerekek);
    }

    // With width and height both 0 the date edit keeps the default size limits; the test compares
    // them with a plain QDateEdit that has its calendar popup on.
    void datumNullaMeretAlapMeret()
    {
        Form f;
        auto *d = qobject_cast<QDateEdit *>(f.UjEditor(QStringLiteral("D"), 0, 0, iLe_DateEdit, Form::RugalmasTerulet));
        QVERIFY(d);
        QDateEdit minta;
        minta.setCalendarPopup(true);
        f.show();
        QVERIFY(d->width() > 0 && d->height() > 0);
        QCOMPARE(d->minimumSize(), minta.minimumSize());
        QCOMPARE(d->maximumSize(), minta.maximumSize());
    }

    // The flexible area is a QGroupBox whose title SetRugalmasTeruletCaption sets, and a group
    // with no parent name is created inside it.
    void csoportok()
    {
        Form f;
        f.SetRugalmasTeruletCaption(QStringLiteral("Dátum"));
        QCOMPARE(qobject_cast<QGroupBox *>(f.LayoutControl()->group(Form::RugalmasTerulet))->title(),
                 QStringLiteral("Dátum"));
        QWidget *g = f.CreateCsoport(QStringLiteral("g1"), QStringLiteral("Név"), QString(), true, true,
                                     TLayoutIrany::Vizszintes);
        QCOMPARE(g->parentWidget(), f.LayoutControl()->group(Form::RugalmasTerulet));
        // TLayoutIrany::Vizszintes is expected to become a horizontal group direction.
        QCOMPARE(f.LayoutControl()->groupDirection(QStringLiteral("g1")), ui::LayoutForm::Direction::Horizontal);
        QWidget *g2 = f.CreateCsoport(QStringLiteral("g2"), QStringLiteral("rejtett"), QStringLiteral("g1"), false,
                                      false);
        // Naming "g1" as the parent nests g2 inside g1, and with both flags false g2 has no
        // border.
        QCOMPARE(g2->parentWidget(), g);
        QVERIFY(!f.LayoutControl()->groupHasBorder(QStringLiteral("g2")));
        // the group form of UjEditor needs no look-up
        QWidget *e = f.UjEditor(QStringLiteral("E"), 50, 20, iLe_EditBox, g2);
        QCOMPARE(f.LayoutControl()->item(QStringLiteral("E"))->parentWidget(), g2);
        QVERIFY(e);
        // An unknown group name and a control name that is already taken both throw
        // std::invalid_argument.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 f.UjEditor(QStringLiteral("X"), 50, 20, iLe_EditBox, QStringLiteral("nincs")));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 f.UjEditor(QStringLiteral("E"), 50, 20, iLe_EditBox, QStringLiteral("g1")));
    }

    // Controls go into the target window; a private dialog without one fills itself.
    void celAblak()
    {
        // Only the first Form built becomes the shared instance; cel and hivo are built later and
        // leave the global pointing at kozos.
        Form kozos; // the first one made becomes the shared one
        QCOMPARE(FormAltalanosEgyMezotSzerkeszt, &kozos);
        Form cel;
        Form hivo;
        QCOMPARE(FormAltalanosEgyMezotSzerkeszt, &kozos);
        // With the external form set, hivo's UjEditor puts the control into cel, not into hivo.
        hivo.FormAltalanosEgyMezotSzerkesztKULSO_FORM = &cel;
        hivo.CreateCsoport(QStringLiteral("g"), QString());
        hivo.UjEditor(QStringLiteral("A"), 50, 20, iLe_EditBox, QStringLiteral("g"));
        QVERIFY(cel.Elem(QStringLiteral("A")));
        QVERIFY(!hivo.Elem(QStringLiteral("A")));

        // sajat has no external form and fills itself; its control does not land in the shared
        // instance.
        Form sajat;
        sajat.UjEditor(QStringLiteral("B"), 50, 20, iLe_EditBox, Form::RugalmasTerulet);
        QVERIFY(sajat.Elem(QStringLiteral("B")));
        QVERIFY(!kozos.Elem(QStringLiteral("B")));
    }

    // Maps each numeric layout code to the class it should create; code 36 is left out and tested
    // on its own, and 0 and 99 expect no control at all.
    void layoutElemKodok_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("osztaly");
        QTest::addColumn<bool>("vezerloFelirat"); // the control shows the caption
        QTest::addColumn<bool>("elemFelirat");    // the item shows the caption
        const QList<std::tuple<int, const char *, bool>> kodok = {
            {1, "QKeySequenceEdit", false}, {2, "QLineEdit", false}, {3, "QPlainTextEdit", false},
            {4, "QCheckBox", true}, {5, "QLabel", false}, {6, "QListWidget", false}, {7, "QComboBox", false},
            {8, "QDateEdit", false}, {9, "QRadioButton", false}, {10, "QLabel", true}, {11, "QSpinBox", false},
            {12, "QLineEdit", false}, {13, "TRadioGroup", true}, {14, "QTimeEdit", false},
            {15, "QPushButton", true}, {16, "TButtonEdit", false}, {17, "QPlainTextEdit", false},
            {18, "ui::DbLabel", false}, {19, "ui::DbButtonEdit", false}, {20, "ui::DbImage", false},
            {21, "TDbFontComboBox", false}, {22, "ui::DbColorCombo", false}, {23, "ui::DbLookupCombo", false},
            {24, "ui::DbNavigator", false}, {25, "ui::DbMemoEdit", false}, {26, "ui::DbCalcEdit", false},
            {27, "ui::DbButtonEdit", false}, {28, "ui::DbMemoEdit", false}, {29, "ui::DbRadioGroup", true},
            {30, "ui::DbCheckBox", true}, {31, "TDbComboBox", false}, {32, "ui::DbTextEdit", false},
            {33, "ui::DbSpinEdit", false}, {34, "ui::DbDateEdit", false}, {35, "ui::DataGrid", false},
            {37, "QLineEdit", false}, {0, "", false}, {99, "", false},
        };
        // The item caption column is computed: every code except 13 and 30 should also show the
        // caption on its layout item. Code 4, for example, puts the caption both on the check box
        // and on the item, while code 13 shows it only on the radio group itself.
        for (const auto &[kod, osztaly, felirat] : kodok)
            QTest::addRow("%d", kod) << kod << QString::fromLatin1(osztaly) << felirat << (kod != 13 && kod != 30);
    }
    void layoutElemKodok()
    {
        QFETCH(int, kod);
        QFETCH(QString, osztaly);
        QFETCH(bool, vezerloFelirat);
        QFETCH(bool, elemFelirat);
        Form f;
        const QString felirat = QStringLiteral("Felirat");
        // The arguments are the form, its layout control, the name, the group, the code, the
        // width, the height and the caption.
        QWidget *w = LayoutElemLetrehoz(&f, f.LayoutControl(), QStringLiteral("Mezo"), Form::RugalmasTerulet, kod, 120,
                                        40, felirat);
        QCOMPARE(Osztaly(w), osztaly);
        QWidget *item = f.LayoutControl()->item(QStringLiteral("Mezo"));
        // Even for codes 0 and 99, where no control is made, a layout item is still expected.
        QVERIFY(item);
        QCOMPARE(item->objectName(), QStringLiteral("LayoutItem_Mezo"));
        QLabel *elemCaption = f.LayoutControl()->itemCaption(QStringLiteral("Mezo"));
        QCOMPARE(elemCaption != nullptr, elemFelirat);
        if (elemCaption)
            QCOMPARE(elemCaption->text(), felirat);
        if (vezerloFelirat) {
            // The caption is read from the button text, the label text or the group box title,
            // depending on the control's class.
            QString t;
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                t = b->text();
            else if (auto *l = qobject_cast<QLabel *>(w))
                t = l->text();
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                t = g->title();
            QCOMPARE(t, felirat);
        }
        f.show();
        // The grid follows the window rather than keeping 120x40; after the resize to 700x500,
        // qWait(1) lets the layout run before the size is checked.
        if (kod == 35) {
            auto *grid = qobject_cast<ui::DataGrid *>(w);
            f.resize(700, 500);
            QTest::qWait(1);
            QVERIFY2(grid->width() > 500 && grid->height() > 250,
                     qPrintable(QStringLiteral("%1x%2").arg(grid->width()).arg(grid->height())));
        } else if (w && kod != 8 && kod != 9 && kod != 14) {
            QCOMPARE(w->size(), QSize(120, 40));
        }
    }

    void layoutElemNullaMeret_data()
    {
        QTest::addColumn<int>("kod");
        QTest::newRow("date edit") << 8;
        QTest::newRow("radio button") << 9;
        QTest::newRow("time edit") << 14;
    }
    // With a null layout control, no group and a 0x0 size, these three codes are expected to keep
    // a natural, non-zero size with no maximum-size cap.
    void layoutElemNullaMeret()
    {
        QFETCH(int, kod);
        Form f;
        QWidget *w = LayoutElemLetrehoz(&f, nullptr, QStringLiteral("M"), QString(), kod, 0, 0);
        f.show();
        QVERIFY(w->width() > 0 && w->height() > 0);
        QCOMPARE(w->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    void ureshelyKod36()
    {
        Form f;
        // Code 36 returns no control, but it still adds a layout item of exactly the given size,
        // and nothing is registered under the name.
        QVERIFY(!LayoutElemLetrehoz(&f, f.LayoutControl(), QStringLiteral("Hely"), QString(), 36, 77, 33));
        QWidget *item = f.LayoutControl()->item(QStringLiteral("Hely"));
        QVERIFY(item);
        QCOMPARE(item->size(), QSize(77, 33));
        QVERIFY(!f.Elem(QStringLiteral("Hely")));
    }

    // Tracing the digits-only field: "1a2B3 -,.4" leaves "1234", and the accented key event adds
    // nothing; Backspace gives "123", Left puts the cursor before the 3, and 9 gives "1293".
    void csakSzamjegyKod37()
    {
        Form f;
        auto *e = qobject_cast<QLineEdit *>(
            LayoutElemLetrehoz(&f, f.LayoutControl(), QStringLiteral("Szam"), QString(), 37, 100, 20));
        f.show();
        QTest::keyClicks(e, QStringLiteral("1a2B3 -,.4"));
        QKeyEvent ekezetes(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
        QApplication::sendEvent(e, &ekezetes);
        QCOMPARE(e->text(), QStringLiteral("1234"));
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("123"));
        QTest::keyClick(e, Qt::Key_Left);
        QTest::keyClick(e, Qt::Key_9);
        QCOMPARE(e->text(), QStringLiteral("1293"));
        // pasted letters do not get in either
        e->insert(QStringLiteral("x"));
        QCOMPARE(e->text(), QStringLiteral("1293"));
        // Enter still reaches the dialog
        QTest::keyClick(e, Qt::Key_Return);
        // Return closes the form as accepted.
        QVERIFY(!f.isVisible());
        QVERIFY(f.Elfogadva());
    }

    // Each row gives how the dialog is closed, the two flags and the expected open state and
    // button tags. With inner state 1, OK leaves the dialog open and sets neither tag, while
    // Cancel still closes it; with EnterreNeLepjenKi set, Enter closes nothing and sets neither
    // tag.
    void bezaras_data()
    {
        QTest::addColumn<QString>("mivel");
        QTest::addColumn<bool>("enterreNe");
        QTest::addColumn<int>("belsoStatusz");
        QTest::addColumn<bool>("nyitva");
        QTest::addColumn<int>("rendbenTag");
        QTest::addColumn<int>("megsemTag");
        QTest::newRow("Rendben") << "ok" << false << 0 << false << 1 << 0;
        QTest::newRow("Rendben, inner state 1") << "ok" << false << 1 << true << 0 << 0;
        QTest::newRow("Megsem") << "cancel" << false << 0 << false << 0 << 1;
        QTest::newRow("Megsem, inner state 1") << "cancel" << false << 1 << false << 0 << 1;
        QTest::newRow("Escape") << "escape" << false << 0 << false << 0 << 1;
        QTest::newRow("Enter") << "enter" << false << 0 << false << 1 << 0;
        QTest::newRow("Enter, EnterreNeLepjenKi") << "enter" << true << 0 << true << 0 << 0;
    }
    void bezaras()
    {
        QFETCH(QString, mivel);
        QFETCH(bool, enterreNe);
        QFETCH(int, belsoStatusz);
        QFETCH(bool, nyitva);
        QFETCH(int, rendbenTag);
        QFETCH(int, megsemTag);
        Form f;
        f.EnterreNeLepjenKi = enterreNe;
        // The row value is cast to the field's quint8 type.
        f.BelsoStatusz = quint8(belsoStatusz);
        auto *e = qobject_cast<QLineEdit *>(f.UjEditor(QStringLiteral("E"), 150, 20, iLe_EditBox, Form::RugalmasTerulet));
        f.show();
        // The focus goes to the line edit so that Escape and Return are typed into it and must
        // reach the dialog from there.
        e->setFocus();
        if (mivel == QLatin1String("ok"))
            QTest::mouseClick(f.KivalasztGomb(), Qt::LeftButton);
        else if (mivel == QLatin1String("cancel"))
            QTest::mouseClick(f.ErvenytelenitGomb(), Qt::LeftButton);
        else if (mivel == QLatin1String("escape"))
            QTest::keyClick(e, Qt::Key_Escape);
        else
            QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(f.isVisible(), nyitva);
        QCOMPARE(f.KivalasztGombTag, rendbenTag);
        QCOMPARE(f.ErvenytelenitGombTag, megsemTag);
    }

    // An empty text gives the default close label, which starts with five spaces; the cancel
    // button is hidden and the single button is expected within 6 pixels of the centre of a
    // 500-pixel-wide form.
    void csakKilepesGomb()
    {
        Form f;
        f.UjEditor(QStringLiteral("E"), 150, 20, iLe_EditBox, Form::RugalmasTerulet);
        f.CsakKilepesGombLatszik(QString());
        f.resize(500, 300);
        f.show();
        QVERIFY(!f.ErvenytelenitGomb()->isVisible());
        QCOMPARE(f.KivalasztGomb()->text(), QStringLiteral("     Bezár"));
        const int kozep = f.KivalasztGomb()->mapTo(&f, f.KivalasztGomb()->rect().center()).x();
        QVERIFY2(qAbs(kozep - f.width() / 2) <= 6, qPrintable(QString::number(kozep)));
        // Clicking the single button sets the OK tag to 1 and closes the form.
        QTest::mouseClick(f.KivalasztGomb(), Qt::LeftButton);
        QCOMPARE(f.KivalasztGombTag, 1);
        QVERIFY(!f.isVisible());

        Form g;
        // A text that is not empty becomes the button label unchanged.
        g.CsakKilepesGombLatszik(QStringLiteral("Kész"));
        QCOMPARE(g.KivalasztGomb()->text(), QStringLiteral("Kész"));
    }

    // A released shared instance is freed and the next use starts empty; the
    // start-up's own instance is only forgotten, never freed.
    void kozosPeldanyUjraLetrejon()
    {
        // The global starts empty because init deleted any earlier instance; Globalis creates the
        // instance on its first call and returns the same pointer on the next.
        QVERIFY(!FormAltalanosEgyMezotSzerkeszt);
        Form *elso = Form::Globalis();
        QCOMPARE(FormAltalanosEgyMezotSzerkeszt, elso);
        QCOMPARE(Form::Globalis(), elso);
        elso->UjEditor(QStringLiteral("E"), 100, 20, iLe_EditBox, Form::RugalmasTerulet);
        // The QPointer shows whether releasing really deleted the object and did not just clear
        // the global pointer.
        QPointer<Form> figyelo(elso);
        FormAltalanosEgyMezotSzerkesztElenged(elso);
        QVERIFY(!FormAltalanosEgyMezotSzerkeszt);
        QVERIFY(figyelo.isNull());
        // After a release Globalis makes a fresh instance, so the control "E" added to the first
        // one is gone.
        Form *masodik = Form::Globalis();
        QVERIFY(!masodik->Elem(QStringLiteral("E")));
        FormAltalanosEgyMezotSzerkesztElenged(masodik);

        {
            // The stack instance registers itself as the shared one; releasing it clears the
            // global but must not delete it, since the stack owns it. It also carries the shared
            // name as its objectName.
            Form inditaskori; // as the start-up makes it
            QCOMPARE(FormAltalanosEgyMezotSzerkeszt, &inditaskori);
            FormAltalanosEgyMezotSzerkesztElenged(&inditaskori);
            QVERIFY(!FormAltalanosEgyMezotSzerkeszt);
            QCOMPARE(inditaskori.objectName(), QStringLiteral("FormAltalanosEgyMezotSzerkeszt"));
            // a private dialog is not touched
            Form sajat;
            QCOMPARE(FormAltalanosEgyMezotSzerkeszt, &sajat);
            // Releasing a Form that is not the shared instance leaves the global pointing at
            // sajat.
            Form masik;
            FormAltalanosEgyMezotSzerkesztElenged(&masik);
            QCOMPARE(FormAltalanosEgyMezotSzerkeszt, &sajat);
        }
        // Leaving the block destroys sajat, and the global is expected to be empty afterwards.
        QVERIFY(!FormAltalanosEgyMezotSzerkeszt);
    }

    // The starting text "kezdő" is kept and the typed text is appended to it. Cancel and Escape
    // return NemIrtamBele. With a limit of 8, the 5 characters of "kezdő" leave room for 3, so
    // "almafa" is cut to "alm".
    void szovegBekeres_data()
    {
        QTest::addColumn<QString>("gepel");
        QTest::addColumn<QString>("mivel");
        QTest::addColumn<bool>("jelszo");
        QTest::addColumn<int>("maxHossz");
        QTest::addColumn<QString>("vart");
        QTest::newRow("typed, OK") << "alma" << "ok" << false << 0 << "kezdőalma";
        QTest::newRow("typed, Enter") << "alma" << "enter" << false << 0 << "kezdőalma";
        QTest::newRow("cancelled") << "alma" << "cancel" << false << 0 << NemIrtamBele;
        QTest::newRow("escape") << "alma" << "escape" << false << 0 << NemIrtamBele;
        QTest::newRow("password") << "Titok" << "ok" << true << 0 << "kezdőTitok";
        QTest::newRow("maximum length") << "almafa" << "ok" << false << 8 << "kezdőalm";
    }
    void szovegBekeres()
    {
        QFETCH(QString, gepel);
        QFETCH(QString, mivel);
        QFETCH(bool, jelszo);
        QFETCH(int, maxHossz);
        QFETCH(QString, vart);
        bool rendben = false;
        Form *hasznalt = nullptr;
        // The handler first checks how the dialog is set up: the title, a 14-point font, a width
        // of 200, a password echo mode only when asked for, and a maxLength equal to the given
        // limit, or to SzovegBekeresHatar when the limit is 0.
        Valaszol([&](Form *f) {
            hasznalt = f;
            auto *e = f->Elem<QLineEdit>(QStringLiteral("EditSzoveg"));
            if (!e)
                return;
            rendben = f->windowTitle() == QStringLiteral("Kérdés címe") && e->font().pointSize() == 14
                && e->width() == 200 && (e->echoMode() == QLineEdit::Password) == jelszo
                && e->maxLength() == (maxHossz > 0 ? maxHossz : SzovegBekeresHatar);
            // The cursor moves to the end without selecting, so the typed text is appended and
            // does not replace the starting text.
            e->end(false);
            QTest::keyClicks(e, gepel);
            if (mivel == QLatin1String("ok"))
                QTest::mouseClick(f->KivalasztGomb(), Qt::LeftButton);
            else if (mivel == QLatin1String("enter"))
                QTest::keyClick(e, Qt::Key_Return);
            else if (mivel == QLatin1String("escape"))
                QTest::keyClick(e, Qt::Key_Escape);
        });
        const QString eredmeny = SzovegBekeres(QStringLiteral("Kérdés címe"), QStringLiteral("kezdő"), jelszo, maxHossz);
        QCOMPARE(eredmeny, vart);
        QVERIFY(rendben);
        // A limit that cuts what was typed says so.
        QCOMPARE(ui::Dialogs::messages().size(), maxHossz > 0 ? 1 : 0);
        // it ran on the shared instance, which is gone now
        QVERIFY(hasznalt);
        QVERIFY(!FormAltalanosEgyMezotSzerkeszt);
    }

    // A long paste is kept whole, beyond where a line edit would cut it.
    void szovegBekeresHosszuBeillesztes()
    {
        // 40000 characters is more than the default maxLength of a QLineEdit, which is 32767; the
        // whole text must come back and no message may be raised.
        const QString hosszu(40000, u'x');
        Valaszol([&](Form *f) {
            auto *e = f->Elem<QLineEdit>(QStringLiteral("EditSzoveg"));
            if (!e)
                return;
            e->selectAll();
            e->insert(hosszu); // what a paste does
            QTest::mouseClick(f->KivalasztGomb(), Qt::LeftButton);
        });
        QCOMPARE(SzovegBekeres(QStringLiteral("Hosszú"), QStringLiteral("kezdő")), hosszu);
        QVERIFY(ui::Dialogs::messages().isEmpty());
    }

    // Two questions one after the other: the second gets an empty dialog.
    void szovegBekeresKetszer()
    {
        // The stack instance is the shared one during the first question; the second question must
        // get a different Form, whose control count shows nothing left over from the first.
        Form inditaskori; // the instance made at start-up
        int mezok = -1;
        Valaszol([](Form *f) { QTest::mouseClick(f->KivalasztGomb(), Qt::LeftButton); });
        QCOMPARE(SzovegBekeres(QStringLiteral("1"), QStringLiteral("egy")), QStringLiteral("egy"));
        QVERIFY(!FormAltalanosEgyMezotSzerkeszt);
        Valaszol([&](Form *f) {
            mezok = int(f->LayoutControl()->controlNames().size());
            QVERIFY(f != &inditaskori);
            QTest::mouseClick(f->KivalasztGomb(), Qt::LeftButton);
        });
        QCOMPARE(SzovegBekeres(QStringLiteral("2"), QStringLiteral("ketto"), false, 0, 300), QStringLiteral("ketto"));
        QCOMPARE(mezok, 3); // the two buttons and the one text field
    }

    void datumBekeres_data()
    {
        QTest::addColumn<QString>("mivel");
        QTest::addColumn<QDate>("vart");
        // The date starts at 15 March 2024, and the Up key on the day section gives the 16th,
        // which OK and Enter return; Cancel returns a null QDate.
        QTest::newRow("OK") << "ok" << QDate(2024, 3, 16);
        QTest::newRow("Enter") << "enter" << QDate(2024, 3, 16);
        QTest::newRow("cancel") << "cancel" << QDate();
    }
    void datumBekeres()
    {
        QFETCH(QString, mivel);
        QFETCH(QDate, vart);
        QString csoport;
        Valaszol([&](Form *f) {
            // The prompt passed to DatumBekeres is expected as the title of the flexible-area
            // group.
            csoport = qobject_cast<QGroupBox *>(f->LayoutControl()->group(Form::RugalmasTerulet))->title();
            auto *d = f->findChild<QDateEdit *>();
            d->setFocus();
            d->setCurrentSection(QDateTimeEdit::DaySection);
            QTest::keyClick(d, Qt::Key_Up); // one day on from the 15th
            if (mivel == QLatin1String("ok"))
                QTest::mouseClick(f->KivalasztGomb(), Qt::LeftButton);
            else if (mivel == QLatin1String("enter"))
                QTest::keyClick(d, Qt::Key_Enter);
            else
                QTest::mouseClick(f->ErvenytelenitGomb(), Qt::LeftButton);
        });
        QCOMPARE(DatumBekeres(QStringLiteral("Dátum"), QDate(2024, 3, 15)), vart);
        QCOMPARE(csoport, QStringLiteral("Dátum"));
    }

    void kepDialogus()
    {
        // A one-row in-memory data set with a null byte-array field is enough to bind the picture
        // control.
        db::MemDataSet ds;
        ds.addField(QStringLiteral("kep"), QMetaType(QMetaType::QByteArray));
        ds.appendRow({QVariant()});
        ds.open();
        db::DataSource src(&ds);
        bool rendben = false;
        Valaszol([&](Form *f) {
            auto *kep = f->findChild<ui::DbImage *>();
            // The picture dialog is expected to show a DbImage bound to the given field, only the
            // close button with its default label, and an image larger than 600x350.
            rendben = kep && kep->field() == QStringLiteral("kep") && !f->ErvenytelenitGomb()->isVisible()
                && f->KivalasztGomb()->text() == QStringLiteral("     Bezár") && kep->width() > 600
                && kep->height() > 350;
            // Return is sent to the form itself, with no control focused, to close it.
            QTest::keyClick(f, Qt::Key_Return);
        });
        KepDialogus(QStringLiteral("Fénykép"), &src, QStringLiteral("kep"));
        QVERIFY(rendben);
    }

    void nyomtatoValasztas_data()
    {
        QTest::addColumn<QStringList>("nyomtatok");
        QTest::addColumn<QString>("teendo");
        QTest::addColumn<QString>("vart");
        const QStringList ketto{QStringLiteral("Irodai"), QStringLiteral("Raktári")};
        QTest::newRow("first, OK") << ketto << "ok" << "Irodai";
        QTest::newRow("second, Enter") << ketto << "down-enter" << "Raktári";
        QTest::newRow("cancel") << ketto << "cancel" << "";
        // With no printers the result is empty even when OK is clicked.
        QTest::newRow("no printer") << QStringList() << "ok" << "";
    }
    void nyomtatoValasztas()
    {
        QFETCH(QStringList, nyomtatok);
        QFETCH(QString, teendo);
        QFETCH(QString, vart);
        QString cim;
        Valaszol([&](Form *f) {
            cim = f->windowTitle();
            // The list is named MyLBEdit; OK alone returns the first entry, so the first entry
            // starts selected.
            auto *lista = f->Elem<QListWidget>(QStringLiteral("MyLBEdit"));
            if (teendo == QLatin1String("ok")) {
                QTest::mouseClick(f->KivalasztGomb(), Qt::LeftButton);
            } else if (teendo == QLatin1String("down-enter")) {
                QTest::keyClick(lista, Qt::Key_Down);
                QTest::keyClick(lista, Qt::Key_Return);
            } else {
                QTest::mouseClick(f->ErvenytelenitGomb(), Qt::LeftButton);
            }
        });
        QCOMPARE(NyomtatasKivalaszt(nyomtatok), vart);
        QCOMPARE(cim, QStringLiteral("Válassza ki a nyomtatót"));
    }

    void szinBekeres_data()
    {
        QTest::addColumn<bool>("rendben");
        QTest::newRow("OK") << true;
        QTest::newRow("cancel") << false;
    }
    // The row starts with szin 255 and the data set is put into edit mode before the dialog opens.
    void szinBekeres()
    {
        QFETCH(bool, rendben);
        REQUIRE_TEST_DB(Db());
        m_db->exec(QStringLiteral("delete from editor_proba"));
        m_db->exec(QStringLiteral("insert into editor_proba values (1, 'a', 'b', 255)"));
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from editor_proba"));
        ds.setUpdateTable(QStringLiteral("editor_proba"));
        ds.setKeyFields({QStringLiteral("id")});
        ds.open();
        ds.edit();
        const QColor kek(0, 0, 255);
        bool enterNyitvaHagyja = false;
        // Return in the colour combo must not close the dialog; afterwards blue is chosen and the
        // OK or Cancel button is clicked.
        Valaszol([&](Form *f) {
            auto *combo = f->findChild<ui::DbColorCombo *>();
            combo->setFocus();
            QTest::keyClick(combo, Qt::Key_Return);
            enterNyitvaHagyja = f->isVisible();
            combo->chooseColor(kek);
            QTest::mouseClick(rendben ? f->KivalasztGomb() : f->ErvenytelenitGomb(), Qt::LeftButton);
        });
        const int szin = SzinBekeres(QStringLiteral("Szín"), QStringLiteral("Háttérszín"), &ds, 200, 300,
                                     QStringLiteral("szin"));
        QVERIFY(enterNyitvaHagyja);
        // In both cases the data set has left edit mode: OK posted the row and Cancel discarded
        // the change.
        QVERIFY(!ds.isEditing());
        const int tarolt = m_db->scalar(QStringLiteral("select szin from editor_proba where id=1")).toInt();
        if (rendben) {
            // OK returns DbColorCombo::toValue of blue, and the same value is stored in the table;
            // Cancel returns -1 and the table keeps 255.
            QCOMPARE(szin, ui::DbColorCombo::toValue(kek));
            QCOMPARE(tarolt, szin);
        } else {
            QCOMPARE(szin, -1);
            QCOMPARE(tarolt, 255);
        }
    }

    // Two columns of a server row edited through a form of groups with a
    // navigator that only edits, posts and cancels.
    void adatFormKetMezo()
    {
        // Each of the two text fields sits in its own horizontal, titled group; the navigator sits
        // in a group with no title.
        REQUIRE_TEST_DB(Db());
        m_db->exec(QStringLiteral("delete from editor_proba"));
        m_db->exec(QStringLiteral("insert into editor_proba values (1, 'Kovács', 'Eger', 0)"));
        db::SqlDataSet ds(m_db->admin(), QStringLiteral("select * from editor_proba where id=1"));
        ds.setUpdateTable(QStringLiteral("editor_proba"));
        ds.setKeyFields({QStringLiteral("id")});
        ds.open();
        db::DataSource src(&ds);

        Form f;
        f.FormAltalanosEgyMezotSzerkesztKULSO_FORM = &f;
        f.EnterreNeLepjenKi = true;
        f.CreateCsoport(QStringLiteral("g1"), QStringLiteral("Név"), QString(), true, true, TLayoutIrany::Vizszintes);
        f.UjEditor(QStringLiteral("nev"), 250, 20, iLe_DbTextEdit, QStringLiteral("g1"));
        f.CreateCsoport(QStringLiteral("g2"), QStringLiteral("Város"), QString(), true, true, TLayoutIrany::Vizszintes);
        f.UjEditor(QStringLiteral("varos"), 250, 20, iLe_DbTextEdit, QStringLiteral("g2"));
        f.CreateCsoport(QStringLiteral("gNavigator"), QString(), QString(), true, false);
        f.UjEditor(QStringLiteral("DBNavigator"), 800, 40, iLe_DBNavigator, QStringLiteral("gNavigator"));
        // Each text field is bound to the column with the same name as its control, through one
        // DataSource, so both edit the same row.
        for (const QString &n : {QStringLiteral("nev"), QStringLiteral("varos")}) {
            auto *e = f.Elem<ui::DbTextEdit>(n);
            e->setField(n);
            e->setDataSource(&src);
        }
        auto *nav = f.Elem<ui::DbNavigator>(QStringLiteral("DBNavigator"));
        nav->setDataSource(&src);
        nav->setVisibleButtons({ui::DbNavigator::Edit, ui::DbNavigator::Post, ui::DbNavigator::Cancel});
        // After ElemKitolt the navigator's layout item still carries the name
        // LayoutItem_DBNavigator.
        f.ElemKitolt(QStringLiteral("DBNavigator"));
        QCOMPARE(f.LayoutControl()->item(QStringLiteral("DBNavigator"))->objectName(),
                 QStringLiteral("LayoutItem_DBNavigator"));
        f.CsakKilepesGombLatszik(QString());
        f.setWindowTitle(QStringLiteral("Adatok"));
        f.resize(600, 320);
        f.show();

        auto *nev = f.Elem<ui::DbTextEdit>(QStringLiteral("nev"));
        QCOMPARE(nev->text(), QStringLiteral("Kovács"));
        // Edit, typing and then Return: with EnterreNeLepjenKi set, Return leaves the form open;
        // Post writes the row, and the single close button then accepts the form.
        nav->click(ui::DbNavigator::Edit);
        nev->selectAll();
        QTest::keyClicks(nev, QStringLiteral("Szabo Kft"));
        QTest::keyClick(nev, Qt::Key_Return); // stays open
        QVERIFY(f.isVisible());
        nav->click(ui::DbNavigator::Post);
        QTest::mouseClick(f.KivalasztGomb(), Qt::LeftButton);
        QVERIFY(f.Elfogadva());
        QCOMPARE(m_db->scalar(QStringLiteral("select nev from editor_proba where id=1")).toString(),
                 QStringLiteral("Szabo Kft"));
        // The city field was not touched and keeps its value.
        QCOMPARE(ds.value(QStringLiteral("varos")).toString(), QStringLiteral("Eger"));
    }

    // Only the screenshots for looking at the editor; FUMARO_EDITOR_KEPEK names the folder.
    void kepernyokep()
    {
        // This test checks only that the files are saved; with FUMARO_EDITOR_KEPEK unset it is
        // skipped.
        const QString mappa = qEnvironmentVariable("FUMARO_EDITOR_KEPEK");
        if (mappa.isEmpty())
            QSKIP("FUMARO_EDITOR_KEPEK is not set");
        Form f;
        f.setWindowTitle(QStringLiteral("Többféle mező"));
        f.SetRugalmasTeruletCaption(QStringLiteral("Adatok"));
        f.CreateCsoport(QStringLiteral("g1"), QStringLiteral("Szöveg és szám"), QString(), true, true,
                        TLayoutIrany::Vizszintes);
        // Codes 2 and 37 (a line edit and a digits-only field) share the horizontal group g1; the
        // date edit with a 0x0 size keeps its natural size.
        LayoutElemLetrehoz(&f, nullptr, QStringLiteral("E1"), QStringLiteral("g1"), 2, 150, 22, QStringLiteral("Név"));
        LayoutElemLetrehoz(&f, nullptr, QStringLiteral("E2"), QStringLiteral("g1"), 37, 80, 22, QStringLiteral("Db"));
        f.CreateCsoport(QStringLiteral("g2"), QStringLiteral("Egyéb"));
        LayoutElemLetrehoz(&f, nullptr, QStringLiteral("D"), QStringLiteral("g2"), 8, 0, 0, QStringLiteral("Dátum"));
        LayoutElemLetrehoz(&f, nullptr, QStringLiteral("C"), QStringLiteral("g2"), 4, 150, 22, QStringLiteral("Kész"));
        auto *rg = qobject_cast<TRadioGroup *>(
            LayoutElemLetrehoz(&f, nullptr, QStringLiteral("R"), QStringLiteral("g2"), 13, 200, 80, QStringLiteral("Mód")));
        rg->addItem(QStringLiteral("Egy"));
        rg->addItem(QStringLiteral("Kettő"));
        f.UjEditor(QStringLiteral("L"), 200, 60, iLe_CheckListBox, QStringLiteral("g2"));
        f.Elem<QListWidget>(QStringLiteral("L"))->addItems({QStringLiteral("Első"), QStringLiteral("Második")});
        f.show();
        QVERIFY(f.grab().save(mappa + QStringLiteral("/tobbfele.png")));

        Form b;
        b.UjEditor(QStringLiteral("E"), 150, 20, iLe_EditBox, Form::RugalmasTerulet);
        b.CsakKilepesGombLatszik(QString());
        b.SetRugalmasTeruletCaption(QStringLiteral("Szöveg"));
        b.show();
        // The short wait lets the shown form be laid out and painted before it is grabbed.
        QTest::qWait(20);
        QVERIFY(b.grab().save(mappa + QStringLiteral("/bezar.png")));

        // Each handler only grabs the dialog, so Valaszol cancels it afterwards and the blocking
        // call returns.
        Valaszol([&](Form *d) { d->grab().save(mappa + QStringLiteral("/szoveg.png")); });
        SzovegBekeres(QStringLiteral("Rendszergazda jelszava"), QString(), true);
        Valaszol([&](Form *d) { d->grab().save(mappa + QStringLiteral("/datum.png")); });
        DatumBekeres(QStringLiteral("Dátum"), QDate(2024, 3, 15));
        Valaszol([&](Form *d) { d->grab().save(mappa + QStringLiteral("/nyomtato.png")); });
        NyomtatasKivalaszt({QStringLiteral("Irodai"), QStringLiteral("Raktári")});
    }
};

// QTEST_MAIN supplies main with a QApplication, which the widgets need; the moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstEditorEgyMezot)
#include "tst_editor_egymezot.moc"
