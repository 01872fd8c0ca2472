// An office's day in the worksheet window and the main window, driven by
// keys and clicks against a private database: a new worksheet started from
// any list, dates typed into it, the program closed with edits open.

#include "ablakteszt.h"
#include "adatteszt.h"

#include "app/tmainform.h"

#include "db/dataset.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dbdatetimeedit.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbtextedit.h"
#include "widgets/gridtableview.h"
#include "widgets/dialogs.h"
#include "widgets/statuspanel.h"
#include "widgets/texts.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"
#include "generic/taltalanosbongeszesform.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ui::Dialogs;

namespace {

// Joins the text of each message recorded by Dialogs since the last clear() in init, whatever its
// kind. The checks print the result when they fail, so an unexpected error or question shows up in
// the test log.
QStringList Uzenetek()
{
    QStringList out;
    for (const Dialogs::Message &m : Dialogs::messages())
        out << m.text;
    return out;
}

// Keeps only the Question messages, in the order they were recorded. kilepesSzerkesztessel depends
// on that order, since it reads the second question with at(1).
QStringList Kerdesek()
{
    QStringList out;
    for (const Dialogs::Message &m : Dialogs::messages())
        if (m.kind == Dialogs::Kind::Question)
            out << m.text;
    return out;
}

// Returns the first date-time editor under w whose bound field name equals mezo, or nullptr when
// there is none. The callers QVERIFY the result before typing into it.
ui::DbDateTimeEdit *DatumMezo(QWidget *w, const QString &mezo)
{
    for (ui::DbDateTimeEdit *e : w->findChildren<ui::DbDateTimeEdit *>())
        if (e->field() == mezo)
            return e;
    return nullptr;
}

// Returns the first visible push button whose trimmed caption is in the list, or nullptr. Hidden
// buttons are skipped, so a button on a page that is not shown is never clicked.
QPushButton *Gomb(QWidget *ablak, const QStringList &feliratok)
{
    for (QPushButton *b : ablak->findChildren<QPushButton *>())
        if (b->isVisible() && feliratok.contains(b->text().trimmed()))
            return b;
    return nullptr;
}

} // namespace

// Each slot runs against one TestDatabase built in initTestCase. Each test starts from the
// worksheets A001 to A003 that init inserts.
class TstNapiMunka : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // The temporary directory lives as long as the test object and is handed to the window
    // environment in initTestCase.
    QTemporaryDir programDir;
    // The lambda passed in initTestCase returns this value for each message it is given, so false
    // means answering "Nem". init sets it back to true, so one test's answer does not carry over
    // into the next.
    bool valasz = true;

    // Inserts a worksheet with only its id, phase and company name. Every other column takes the
    // table default.
    void Munkalap(const QString &azon, const QString &fazis, const QString &cegnev)
    {
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev) values (?, ?, ?)"),
                  {azon, fazis, cegnev});
    }

    // Creates and shows the worksheet window. qWait(0) processes the events queued by show()
    // before the test touches the widgets. The caller owns the window through the returned
    // pointer.
    std::unique_ptr<TMunkalapForm> Ablak()
    {
        auto w = std::make_unique<TMunkalapForm>();
        w->show();
        QTest::qWait(0);
        return w;
    }

private slots:
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("napimunka"), programDir,
                                  [this](const Dialogs::Message &) { return valasz; });
        REQUIRE_TEST_DB(*tdb);
        TesztFelhasznaloBejelentkezve();
    }

    // Clears the recorded messages and empties the four tables. The counts and lookups in the
    // tests then start from the same three seed rows each time.
    void init()
    {
        valasz = true;
        Dialogs::clear();
        // The naplozas table is emptied too, so rows left by an earlier test are gone before the
        // next one starts.
        for (const char *t : {"munkalap", "kemeny", "munkalap_tetelek", "naplozas"})
            tdb->exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // Every seed id matches 'A00%'. The new-worksheet test finds its own row as the only id
        // that does not match.
        Munkalap(QStringLiteral("A001"), QStringLiteral("FelmeresreVar"), QStringLiteral("Kovács Béla"));
        Munkalap(QStringLiteral("A002"), QStringLiteral("Lezart"), QStringLiteral("Nagy Anna"));
        Munkalap(QStringLiteral("A003"), QStringLiteral("Ajanlat"), QStringLiteral("Szabó Éva"));
    }

    void cleanup() { AblakTesztUtan(); }

    // A new worksheet is stored once, with its chimney and the dates typed
    // into it, whichever list it was started from; nobody is said to have
    // changed it in between.
    void ujMunkalapBarmelyListabol_data()
    {
        // tab is the index of the worksheet list selected before "new" is pressed. osszes ticks
        // the all-records box first.
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("osszes");
        QTest::newRow("Felmérésre vár") << 1 << false;
        QTest::newRow("Ajánlatok") << 3 << false;
        QTest::newRow("Lezárt munkák") << 8 << false;
        QTest::newRow("Összes Munkalap from Lezárt munkák") << 8 << true;
        QTest::newRow("Összes Munkalap from Ajánlatra vár") << 2 << true;
    }
    void ujMunkalapBarmelyListabol()
    {
        QFETCH(int, tab);
        QFETCH(bool, osszes);
        // Counted before the window opens, so the later check can demand exactly one more row.
        const int elotte = tdb->scalar(QStringLiteral("select count(*) from munkalap")).toInt();
        auto w = Ablak();
        w->MunkalapTabControl->setCurrentIndex(tab);
        if (osszes)
            w->CheckBoxOsszesRekord->click();
        w->UjMunkalapGomb->click();
        // Clicking the new button is expected to put the window into new-worksheet mode.
        QVERIFY(w->UjMunkalapUzemmod());
        w->MunkalapCimEdit->setFocus();
        // Real key clicks are sent, so the editor's own key handling runs as it does for a user.
        QTest::keyClicks(w->MunkalapCimEdit, QStringLiteral("Kemeny bontas"));
        ui::DbDateTimeEdit *felmeres = DatumMezo(w.get(), QStringLiteral("munkalap_datum_felmeres"));
        QVERIFY(felmeres);
        // The editor is focused with the Tab reason, as a user tabbing into it would focus it,
        // before the date is typed as text.
        felmeres->setFocus(Qt::TabFocusReason);
        // The text is typed as year.month.day. hour:minute. The query below formats the stored
        // value back with '%Y.%m.%d. %H:%i' to compare it.
        QTest::keyClicks(felmeres, QStringLiteral("2026.12.22. 10:00"));
        ui::DbDateTimeEdit *kivitelezes = DatumMezo(w.get(), QStringLiteral("munkalap_datum_kivitelezes"));
        QVERIFY(kivitelezes);
        kivitelezes->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(kivitelezes, QStringLiteral("2027.01.11."));
        // Inserts a chimney row through the navigator and gives it a note, so the save has a
        // detail row to store under the new worksheet.
        w->KemenyNavigator->click(ui::DbNavigator::Insert);
        w->KemenyGrid->dataSet()->setValue(QStringLiteral("kemeny_megjegyzes"), QStringLiteral("utcai"));
        w->UjMunkalapMentesGomb->click();

        // A save with no message at all: no error and no question.
        QVERIFY2(Uzenetek().isEmpty(), qPrintable(Uzenetek().join(QLatin1Char('\n'))));
        QVERIFY(!w->UjMunkalapUzemmod());
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from munkalap")).toInt(), elotte + 1);
        // The new row is the only id not matching 'A00%'. The value is trimmed so that padding in
        // the column does not break the comparison.
        const QString azon = tdb->scalar(QStringLiteral("select munkalap_azon from munkalap where munkalap_azon not like 'A00%'"))
                                 .toString()
                                 .trimmed();
        QVERIFY(!azon.isEmpty());
        // The phase, title and both dates are joined with '|' so that one QCOMPARE checks all
        // four. The phase is FelmeresreVar for every row of the data table, whichever tab was
        // current.
        QCOMPARE(tdb->scalar(QStringLiteral("select concat(munkalap_fazis, '|', munkalap_munkalapcim, '|', "
                                            "date_format(munkalap_datum_felmeres, '%Y.%m.%d. %H:%i'), '|', "
                                            "date_format(munkalap_datum_kivitelezes, '%Y.%m.%d.')) "
                                            "from munkalap where munkalap_azon = ?"),
                             {azon})
                     .toString(),
                 QStringLiteral("FelmeresreVar|Kemeny bontas|2026.12.22. 10:00|2027.01.11."));
        // Exactly one chimney row is stored under the new id.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from kemeny where kemeny_munkalap_azon = ?"), {azon}).toInt(), 1);
        // For every data row the window ends on tab 1 with the new worksheet current, including
        // the rows that started on tab 2 or tab 8.
        QCOMPARE(w->MunkalapTabControl->currentIndex(), 1);
        QCOMPARE(w->AktualisMunkalapAzon(), azon);
    }

    // The close buttons inside the master-data and settings windows close
    // their frame, as the title bar's X does: the next opening makes one
    // window again.
    void torzsAblakBezarasaBelulrol_data()
    {
        // akcio is the object name of the main window's action that opens the window.
        QTest::addColumn<QString>("akcio");
        QTest::newRow("Cégek") << "ActionCegadat";
        QTest::newRow("Termékek") << "ActionTermek";
        QTest::newRow("Törzs adatok") << "ActionTorzs";
        QTest::newRow("Városok") << "ActionVarosok";
        QTest::newRow("Beállítások") << "ActionBeallitas";
    }
    void torzsAblakBezarasaBelulrol()
    {
        QFETCH(QString, akcio);
        TMainForm fo;
        fo.show();
        QAction *a = fo.Action(akcio);
        QVERIFY(a);
        a->trigger();
        // After one trigger, exactly one MDI frame exists.
        QCOMPARE(fo.MdiArea()->subWindowList().size(), 1);
        // A QPointer becomes null once the frame is deleted, which is how the test sees the close.
        QPointer<QMdiSubWindow> keret = fo.MdiArea()->subWindowList().first();
        // The close button is looked up by either caption, "Bezár" or "Kilépés".
        QPushButton *bezar = Gomb(keret->widget(), {QStringLiteral("Bezár"), QStringLiteral("Kilépés")});
        QVERIFY(bezar);
        QTest::mouseClick(bezar, Qt::LeftButton);
        // Delivers the pending deleteLater calls. Without this the frame would still exist at the
        // next check, even though it was closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!keret);
        QVERIFY(fo.MdiArea()->subWindowList().isEmpty());
        // Triggering the action again must give one visible window, not zero and not two.
        a->trigger();
        QCOMPARE(fo.MdiArea()->subWindowList().size(), 1);
        QVERIFY(fo.MdiArea()->subWindowList().first()->widget()->isVisible());
    }

    // A flue pipe added under a device not yet saved: the device is saved
    // first, the pipe is stored under it.
    void fustcsoMentetlenKeszulekAlatt()
    {
        // A chimney row for A001 exists before the window opens, so the device and flue datasets
        // have a parent.
        tdb->exec(QStringLiteral("insert into kemeny (kemeny_munkalap_azon, kemeny_megjegyzes) values ('A001', 'utcai')"));
        auto w = Ablak();
        // F2 is pressed on the worksheet list. The next check expects both the device and the flue
        // datasets to be open afterwards.
        QTest::keyClick(w->MunkalapBandedTableView->tableView(), Qt::Key_F2);
        db::DataSet *keszulek = w->Adatok->KemenyKeszulekekQuery;
        db::DataSet *fustcso = w->Adatok->KemenyKeszulekFustcsoQuery;
        QVERIFY(keszulek->isActive() && fustcso->isActive());
        // The device row is appended and filled in, but it is not posted.
        keszulek->append();
        keszulek->setValue(QStringLiteral("keszulek_megjegyzes"), QStringLiteral("gázkazán"));
        // Appending a flue pipe while the device is still being inserted must post the device
        // first. The device is then back in Browse.
        fustcso->append();
        QCOMPARE(keszulek->state(), db::DataSet::State::Browse);
        fustcso->setValue(QStringLiteral("kf_dn"), 130);
        fustcso->post();
        QVERIFY2(Uzenetek().isEmpty(), qPrintable(Uzenetek().join(QLatin1Char('\n'))));
        // The join on the device key proves that the pipe was stored with the key of the device
        // saved a moment earlier.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from keszulek_fustcso f join keszulek k on k.keszulek_azon = f.kf_keszulek_azon "
                                            "where k.keszulek_megjegyzes = ? and f.kf_dn = 130"),
                             {QStringLiteral("gázkazán")})
                     .toInt(),
                 1);
    }

    // The item-group window: "+" puts the keys into the new row's first
    // cell, not the search box; Enter stores the row and leaves the window
    // open; closing with a new row pending asks.
    void tetelCsoportUjSor()
    {
        auto w = Ablak();
        // Tab 3 makes A003, the worksheet in the "Ajanlat" phase, the current one.
        w->MunkalapTabControl->setCurrentIndex(3); // A003, "Ajánlat"
        QCOMPARE(w->AktualisMunkalapAzon(), QStringLiteral("A003"));
        // The flag is set inside the modal callback and checked after TetelCsoportok returns. A
        // failed QVERIFY inside the lambda returns only from the lambda.
        bool nyitvaMaradt = false;
        // The handler is set up before TetelCsoportok is called, and it is given the dialog as a
        // QDialog that must cast to TAltalanosBongeszesForm.
        AmikorModal<QDialog>([&](QDialog *d) {
            auto *f = qobject_cast<TAltalanosBongeszesForm *>(d);
            QVERIFY(f);
            // After Insert, an editor must be open in the grid and focus must be inside the grid.
            // The failure text shows the dataset state and the current row.
            f->AltalanosNavigator->click(ui::DbNavigator::Insert);
            QVERIFY2(f->AltalanosGrid->hasOpenEditor(),
                     qPrintable(QStringLiteral("state %1 row %2").arg(int(f->AltalanosGrid->dataSet()->state()))
                                    .arg(f->AltalanosGrid->tableView()->currentIndex().row())));
            QWidget *fokusz = f->focusWidget();
            QVERIFY2(fokusz && f->AltalanosGrid->isAncestorOf(fokusz),
                     qPrintable(fokusz ? fokusz->metaObject()->className() : "none"));
            // The keys go to whatever widget has focus. The later empty-search-box check proves
            // they did not land in GyorsKeresesEdit.
            QTest::keyClicks(fokusz, QStringLiteral("Kemenyek"));
            QTest::keyClick(fokusz, Qt::Key_Return); // the cell
            QTest::keyClick(f->focusWidget(), Qt::Key_Return); // the row
            // Read right after the second Return: storing the row must not close the window.
            nyitvaMaradt = f->isVisible();
            QCOMPARE(f->AltalanosGrid->dataSet()->state(), db::DataSet::State::Browse);
            QVERIFY(f->GyorsKeresesEdit->text().isEmpty());
            // a second row still typed when the window is closed: asked about
            f->AltalanosNavigator->click(ui::DbNavigator::Insert);
            // A second row is typed but not stored. Closing with "Bezár" then asks about it, and
            // because valasz is true the answer stores "Tetok".
            QTest::keyClicks(f->focusWidget(), QStringLiteral("Tetok"));
            Gomb(f, {QStringLiteral("Bezár")})->click();
        });
        w->TetelCsoportok();
        QVERIFY(nyitvaMaradt);
        // Exactly one question is asked, and its text contains CR LF between the two sentences.
        QCOMPARE(Kerdesek(), QStringList{QStringLiteral("Az új sor nincs elmentve.\r\nMentsem?")});
        // The sorted group_concat gives "Kemenyek,Tetok", which proves both rows were stored under
        // A003.
        QCOMPARE(tdb->scalar(QStringLiteral("select group_concat(mtcs_megnevezes order by mtcs_megnevezes) from munkalap_tetel_csoport "
                                            "where mtcs_munkalap_azon = 'A003'"))
                     .toString(),
                 QStringLiteral("Kemenyek,Tetok"));
    }

    // Typing where the row is not being edited (automatic editing off) is
    // not ignored without a word: a beep and the status bar name the way.
    void gepelesSzerkesztesNelkul()
    {
        // The chimney row gives KemenyGrid a row 0 for the second half of the test.
        tdb->exec(QStringLiteral("insert into kemeny (kemeny_munkalap_azon, kemeny_megjegyzes) values ('A001', 'utcai')"));
        auto w = Ablak();
        QTest::keyClick(w->MunkalapBandedTableView->tableView(), Qt::Key_F2);
        // The worksheet dataset is in Browse, so typing into the title field is typing without
        // editing.
        QCOMPARE(w->Adatok->MunkalapQuery->state(), db::DataSet::State::Browse);
        // A local label serves as the status panel. The helper struct is declared after the label,
        // so its destructor runs first and resets the panel to nullptr before the label is
        // destroyed.
        QLabel panel;
        ui::StatusPanel::setPanel(&panel);
        struct PanelVissza {
            ~PanelVissza() { ui::StatusPanel::setPanel(nullptr); }
        } panelVissza;
        // Counts the field link's typingNeedsEdit signal. One key click is expected to raise it
        // exactly once.
        QSignalSpy mezo(&w->MunkalapCimEdit->link(), &ui::DbFieldLink::typingNeedsEdit);
        w->MunkalapCimEdit->setFocus();
        QTest::keyClicks(w->MunkalapCimEdit, QStringLiteral("x"));
        QCOMPARE(mezo.count(), 1);
        QCOMPARE(panel.text(), ui::Texts::get(QStringLiteral("edit.needsEdit")));
        // Still Browse: the key must not start an edit.
        QCOMPARE(w->Adatok->MunkalapQuery->state(), db::DataSet::State::Browse);

        // The panel text is emptied, so the next check can only pass on text written by the grid.
        ui::StatusPanel::show(QString());
        QAbstractItemView *v = w->KemenyGrid->tableView();
        v->setFocus();
        // Makes row 0, column 1 of the chimney grid current, so the key lands on a cell.
        v->setCurrentIndex(v->model()->index(0, 1));
        QTest::keyClicks(v, QStringLiteral("a"));
        QCOMPARE(ui::StatusPanel::text(), ui::Texts::get(QStringLiteral("edit.needsEdit")));
        // The hint must name the "Automata szerkesztés" setting.
        QVERIFY(ui::StatusPanel::text().contains(QStringLiteral("Automata szerkesztés")));
    }

    // "Kilépés" → Igen runs every open window's closing guard: the changed
    // title is offered for saving (Igen stores it) before the program ends;
    // "Nem" to the exit question changes nothing.
    void kilepesSzerkesztessel()
    {
        TMainForm fo;
        fo.show();
        fo.ActionMunkalap->trigger();
        // Takes the worksheet window opened by the action. The QPointer shows whether the window
        // was deleted by the exit.
        QPointer<TMunkalapForm> w = MunkalapForm();
        QVERIFY(w);
        QTest::keyClick(w->MunkalapBandedTableView->tableView(), Qt::Key_F2);
        // Puts the worksheet row into Edit before typing, so there is a pending edit when the
        // program exits.
        w->Adatok->MunkalapQuery->edit();
        w->MunkalapCimEdit->setFocus();
        // Selecting all makes the typed text replace the existing title.
        w->MunkalapCimEdit->selectAll();
        QTest::keyClicks(w->MunkalapCimEdit, QStringLiteral("Uj cim"));
        QAction *kilepes = fo.findChild<QAction *>(QStringLiteral("KilepesGomb"));
        QVERIFY(kilepes);

        // With false, the exit question gets "Nem". Only that one question may be asked, and both
        // windows must stay.
        valasz = false;
        kilepes->trigger();
        QCOMPARE(Kerdesek(), QStringList{QStringLiteral("Valóban ki szeretne lépni a programból?")});
        QVERIFY(fo.isVisible());
        QVERIFY(w);

        Dialogs::clear();
        // With true, the exit question is asked first and the worksheet's save question second.
        // Both get "Igen".
        valasz = true;
        kilepes->trigger();
        QCOMPARE(Kerdesek().size(), 2);
        QCOMPARE(Kerdesek().at(1), QStringLiteral("A munkalap szerkesztési üzemmódban maradt.\r\nMentsem a változtatásokat?"));
        // The main window is hidden after the save, and the new title is in the database.
        QVERIFY(!fo.isVisible());
        QCOMPARE(tdb->scalar(QStringLiteral("select munkalap_munkalapcim from munkalap where munkalap_azon = 'A001'")).toString(),
                 QStringLiteral("Uj cim"));
    }

    // A pending edit that cannot be saved (changed meanwhile on another
    // workstation) keeps its window and the program open, the edit kept.
    void kilepesMentesHibaval()
    {
        TMainForm fo;
        fo.show();
        fo.ActionMunkalap->trigger();
        QPointer<TMunkalapForm> w = MunkalapForm();
        QVERIFY(w);
        // The title is changed in the dataset and left unposted.
        w->Adatok->MunkalapQuery->edit();
        w->Adatok->MunkalapQuery->setValue(QStringLiteral("munkalap_munkalapcim"), QStringLiteral("Enyem"));
        // The same row is changed directly in the database, which stands for the other workstation
        // the test comment describes.
        tdb->exec(QStringLiteral("update munkalap set munkalap_munkalapcim = 'Masik gep' where munkalap_azon = 'A001'"));
        // Every question is answered "Igen", so the save is attempted.
        valasz = true;
        fo.findChild<QAction *>(QStringLiteral("KilepesGomb"))->trigger();
        // The failed save keeps the main window and the worksheet window, the dataset stays in
        // Edit with "Enyem", and the database keeps the other value.
        QVERIFY(fo.isVisible());
        QVERIFY(w);
        QCOMPARE(w->Adatok->MunkalapQuery->state(), db::DataSet::State::Edit);
        QCOMPARE(w->Adatok->MunkalapQuery->asString(QStringLiteral("munkalap_munkalapcim")), QStringLiteral("Enyem"));
        QCOMPARE(fo.MdiArea()->subWindowList().size(), 1);
        QCOMPARE(tdb->scalar(QStringLiteral("select munkalap_munkalapcim from munkalap where munkalap_azon = 'A001'")).toString(),
                 QStringLiteral("Masik gep"));
        // Cancels the pending edit, so it is no longer in Edit when the windows are destroyed at
        // the end of the test.
        w->Adatok->MunkalapQuery->cancel();
    }
};

// Creates the application object and runs every private slot of TstNapiMunka as a test.
QTEST_MAIN(TstNapiMunka)
#include "tst_napimunka.moc"
