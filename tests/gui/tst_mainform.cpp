/*
 * Checks the main window: its named actions and their tags, the ribbon page with its bars and
 * sub-menus, and lookup through MainWindowAccess. It also covers the SQL monitor window, the exit
 * question, how exceptions thrown from an action are reported, the status-bar panel,
 * single-instance MDI windows through WindowRef, and the worksheet action run on resize. init
 * builds and shows a fresh TMainForm for every case and cleanup destroys it, so no ribbon or
 * window state carries over. Dialogs run in test mode: each message is recorded, and every
 * question gets the value of answerYes, which a case sets before clicking.
 */
#include "data/komponensszovegek.h"
#include "widgets/texts.h"
#include "app/tmainform.h"
#include "generic/statusbaruzenet.h"

#include "db/dberror.h"
#include "widgets/crashlog.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"
#include "widgets/mainwindowaccess.h"
#include "widgets/ribbon.h"
#include "widgets/ribbonbar.h"
#include "widgets/ribbonpage.h"
#include "widgets/sqlmonitorwindow.h"
#include "widgets/windowref.h"
#include "db/sqlmonitor.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <stdexcept>

using ui::Dialogs;

class TstMainForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TMainForm> form;
    // Read by the dialog handler at the moment a question is asked; init sets it back to no.
    bool answerYes = false;

    // Finds a ribbon button by bar caption and action object name. Returns null when no bar has
    // that caption, so callers check the result before clicking.
    QToolButton *button(const QString &bar, const QString &item) const
    {
        ui::RibbonBar *b = form->Ribbon()->bar(bar);
        return b ? b->buttonFor(b->item(item)) : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Standard paths point to test locations, so the crash log that the tests remove and read
        // is not the user's own file.
        QStandardPaths::setTestModeEnabled(true);
        // the kit speaks Hungarian once the program has installed its texts
        ui::Texts::install(KomponensSzovegekTabla());
        // Captures this, so every question is answered with the current answerYes of this test
        // object.
        Dialogs::setTestMode([this](const Dialogs::Message &) { return answerYes; });
    }

    void init()
    {
        Dialogs::clear();
        answerYes = false;
        form = std::make_unique<TMainForm>();
        form->resize(1000, 700);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    // The tags are right numbers stored in the database.
    void actions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("caption");
        // Name, tag and caption of each action; the tags run from 1 to 20 with 6 left out.
        const struct {
            const char *name;
            int tag;
            const char *caption;
        } rows[] = {
            {"ActionMunkalap", 1, "Munkalap"},
            {"ActionVarosok", 2, "Városok"},
            {"ActionTorzs", 3, "Törzs adatok"},
            {"ActionCegadat", 4, "Cégek"},
            {"ActionTermek", 5, "Termékek"},
            {"ActionBeallitas", 7, "Beállítások"},
            {"ActionFelhasznalok", 8, "Felhasználók/Jogosultságok"},
            {"ActionLegenyseg", 9, "Legénység"},
            {"ActionStilusLapSzerkeszt", 10, "Stílus lapok"},
            {"ActionVisszaVetelezesKivalasztassal", 11, "Visszavételezés"},
            {"ActionKoltsegElemzes", 12, "Költség elemzés"},
            {"ActionTeljesNaploMegtekintes", 13, "Teljes napló megtekintése"},
            {"ActionNaploKijeloltMunkalapOsszesEsemeny", 14, "A kijelölt munkalap összes naplójának megtekintése"},
            {"ActionNaploKijeloltMunkalapKemenyEsemeny", 15, "A kijelölt munkalap kémény naplójának megtekintése"},
            {"ActionMunkalapKivitEsemeny", 16, "Munkalap kivitelezési eseményei (F3)"},
            {"ActionMunkalapFelmerEsemeny", 17, "Munkalap felmérési eseményei (F4)"},
            {"ActionOsszesKivitelezesiEsemeny", 18, "Összes kivitelezési esemény"},
            {"ActionOsszesFelmeresiEsemeny", 19, "Összes felmérési esemény"},
            {"ActionOsszesEsemeny", 20, "Összes esemény"},
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << QString::fromLatin1(r.name) << r.tag << QString::fromUtf8(r.caption);
    }

    void actions()
    {
        QFETCH(QString, name);
        QFETCH(int, tag);
        QFETCH(QString, caption);
        QAction *a = form->Action(name);
        QVERIFY(a);
        QCOMPARE(TMainForm::Tag(a), tag);
        QCOMPARE(a->text(), caption);
        // On a fresh window every action is already enabled, before any log-in.
        QVERIFY(a->isEnabled());
        // Windows that come later: executing must be harmless. Those that
        // exist already are driven by their own tests.
        static const QStringList megvan{QStringLiteral("ActionLegenyseg"), QStringLiteral("ActionFelhasznalok"),
                                        QStringLiteral("ActionVarosok"), QStringLiteral("ActionTorzs"),
                                        QStringLiteral("ActionCegadat"), QStringLiteral("ActionTermek"),
                                        QStringLiteral("ActionTeljesNaploMegtekintes"), QStringLiteral("ActionStilusLapSzerkeszt"),
                                        QStringLiteral("ActionMunkalap"), QStringLiteral("ActionNaploKijeloltMunkalapOsszesEsemeny"),
                                        QStringLiteral("ActionNaploKijeloltMunkalapKemenyEsemeny"),
                                        QStringLiteral("ActionBeallitas"), QStringLiteral("ActionVisszaVetelezesKivalasztassal"),
                                        QStringLiteral("ActionMunkalapKivitEsemeny"), QStringLiteral("ActionMunkalapFelmerEsemeny"),
                                        QStringLiteral("ActionOsszesKivitelezesiEsemeny"), QStringLiteral("ActionOsszesFelmeresiEsemeny"),
                                        QStringLiteral("ActionOsszesEsemeny")};
        // With this list, ActionKoltsegElemzes (tag 12) is the only action the test actually
        // triggers.
        if (megvan.contains(name))
            return;
        a->trigger();
        // Triggering it must not put up any message.
        QVERIFY(Dialogs::messages().isEmpty());
    }

    void actionListIsComplete()
    {
        const QList<QAction *> all = form->ActionManager();
        // 19 actions with 19 distinct tags and none of them 6, which matches the 1 to 20 range of
        // the data table.
        QCOMPARE(all.size(), 19);
        QSet<int> tags;
        for (QAction *a : all)
            tags.insert(TMainForm::Tag(a));
        QCOMPARE(tags.size(), all.size());
        QVERIFY(!tags.contains(6));
        // The named member and the lookup by name must give the same action object.
        QCOMPARE(form->ActionMunkalap, form->Action(QStringLiteral("ActionMunkalap")));
        QCOMPARE(form->ActionOsszesEsemeny, form->Action(QStringLiteral("ActionOsszesEsemeny")));
    }

    // Layers below the application find the same actions by name.
    void accessFromLowerLayers()
    {
        QCOMPARE(ui::MainWindowAccess::window(), form.get());
        QCOMPARE(ui::MainWindowAccess::ribbon(), form->Ribbon());
        QCOMPARE(ui::MainWindowAccess::actions(), form->ActionManager());
        QAction *a = ui::MainWindowAccess::action(QStringLiteral("ActionKoltsegElemzes"));
        QCOMPARE(a, form->ActionKoltsegElemzes);
        QCOMPARE(ui::MainWindowAccess::tag(a), 12);
        // Once the window is destroyed, the access layer returns null and an empty list instead of
        // pointing at the freed window.
        form.reset();
        QVERIFY(!ui::MainWindowAccess::window());
        QVERIFY(ui::MainWindowAccess::actions().isEmpty());
        QVERIFY(!ui::MainWindowAccess::action(QStringLiteral("ActionMunkalap")));
    }

    void ribbonStructure()
    {
        ui::Ribbon *r = form->Ribbon();
        // One page holding two bars, Funkciók and Kilépés, in that order.
        QCOMPARE(r->pages().size(), 1);
        QCOMPARE(r->pages().first()->caption(), QStringLiteral("Fumaro"));
        QStringList bars;
        for (ui::RibbonBar *b : r->pages().first()->bars())
            bars << b->caption();
        QCOMPARE(bars, QStringList({QStringLiteral("Funkciók"), QStringLiteral("Kilépés")}));

        const QList<QAction *> items = r->bar(QStringLiteral("Funkciók"))->items();
        // First comes the worksheet action as a large button with its text under the icon, then
        // two items that carry sub-menus.
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0], form->ActionMunkalap);
        QCOMPARE(r->bar(QStringLiteral("Funkciók"))->buttonFor(items[0])->toolButtonStyle(),
                 Qt::ToolButtonTextUnderIcon);
        QCOMPARE(items[1]->text(), QStringLiteral("Kiegészíto adatok"));
        QCOMPARE(items[2]->text(), QStringLiteral("Beállítások"));

        auto names = [](QMenu *m) {
            QStringList out;
            for (QAction *a : m->actions())
                out << a->objectName();
            return out;
        };
        QVERIFY(items[1]->menu());
        // Sub-menu order is compared exactly, by action object name.
        QCOMPARE(names(items[1]->menu()),
                 QStringList({"ActionCegadat", "ActionTermek", "ActionTorzs", "ActionLegenyseg",
                              "ActionStilusLapSzerkeszt", "ActionVarosok", "ActionVisszaVetelezesKivalasztassal",
                              "ActionTeljesNaploMegtekintes"}));
        QCOMPARE(names(items[2]->menu()), QStringList({"ActionBeallitas", "ActionFelhasznalok"}));

        const QList<QAction *> exitItems = r->bar(QStringLiteral("Kilépés"))->items();
        QCOMPARE(exitItems.size(), 1);
        QCOMPARE(exitItems[0]->text(), QStringLiteral("Kilépés"));
        QCOMPARE(exitItems[0]->toolTip(), QStringLiteral("Kilépés"));
        // The exit item carries its own icon and tooltip.
        QVERIFY(!exitItems[0]->icon().isNull());

        // Found by name across bars and sub-menus.
        QCOMPARE(r->findItem(QStringLiteral("ActionFelhasznalok")), form->ActionFelhasznalok);
        // 12 and 14..20 belong to the worksheet window's menus only.
        for (QAction *a : {form->ActionKoltsegElemzes, form->ActionNaploKijeloltMunkalapOsszesEsemeny,
                           form->ActionOsszesEsemeny, form->ActionMunkalapKivitEsemeny})
            QVERIFY2(!r->findItem(a->objectName()), qPrintable(a->objectName()));
    }

    void ribbonShownAfterLogIn()
    {
        // Before log-in the ribbon is hidden.
        QVERIFY(form->Ribbon()->isHidden());
        // Groups and tab headers are hidden first, so the check shows BejelentkezesUtan turning
        // the tab headers back on.
        form->Ribbon()->setGroupsVisible(false);
        form->Ribbon()->setTabHeadersVisible(false);
        form->BejelentkezesUtan();
        QVERIFY(form->Ribbon()->isVisible());
        QVERIFY(form->Ribbon()->tabHeadersVisible());
    }

    // Rights hide or grey out actions; the ribbon and its menus follow.
    void ribbonFollowsActionState()
    {
        form->BejelentkezesUtan();
        // The button follows its action: enabled state and visibility set on the action show on
        // the button at once.
        QToolButton *b = button(QStringLiteral("Funkciók"), QStringLiteral("ActionMunkalap"));
        QVERIFY(b->isVisible());
        form->ActionMunkalap->setEnabled(false);
        QVERIFY(!b->isEnabled());
        form->ActionMunkalap->setEnabled(true);
        QVERIFY(b->isEnabled());
        form->ActionMunkalap->setVisible(false);
        QVERIFY(!b->isVisible());
        form->ActionMunkalap->setVisible(true);
        QVERIFY(b->isVisible());

        // The sub-menu item is found by its own object name, then its menu is opened.
        QMenu *menu = form->Ribbon()->findItem(QStringLiteral("MenuKiegeszitoAdatok"))->menu();
        form->ActionCegadat->setVisible(false);
        // The menu is popped up because action geometry is laid out only while it is shown; the
        // hidden action then gets an empty rectangle.
        menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(menu->actionGeometry(form->ActionCegadat).isEmpty());
        QVERIFY(!menu->actionGeometry(form->ActionTermek).isEmpty());
        menu->hide();
    }

    void sqlMonitorWindow()
    {
        // Entries are recorded only while the monitor is enabled, so it is switched on here and
        // off at the end of the case.
        db::SqlMonitor::setEnabled(true);
        auto w = std::make_unique<ui::SqlMonitorWindow>();
        db::SqlMonitor::Entry e;
        e.connection = QStringLiteral("MyConnection");
        e.statement = QStringLiteral("select GetEgyBeallitas('SkinAllomanyHelye') Vissza ");
        db::SqlMonitor::record(e);
        // Recording an entry puts its statement into the open window's contents.
        QVERIFY(w->contents().contains(e.statement));
        // closed window: the monitor must not write into it any more
        w.reset();
        // Recording after the window is destroyed must not reach it.
        db::SqlMonitor::record(e);
        db::SqlMonitor::setEnabled(false);
    }

    void runtimeItems()
    {
        ui::RibbonBar *bar = form->Ribbon()->page(QStringLiteral("Fumaro"))->addBar(QStringLiteral("Extra"));
        auto *a = new QAction(QStringLiteral("Új elem"), form.get());
        a->setObjectName(QStringLiteral("UjElem"));
        // A small button puts its text beside the icon, unlike the large worksheet button.
        bar->addButton(a, ui::RibbonBar::Size::Small);
        QCOMPARE(form->Ribbon()->bar(QStringLiteral("Extra")), bar);
        QCOMPARE(form->Ribbon()->findItem(QStringLiteral("UjElem")), a);
        QCOMPARE(bar->buttonFor(a)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }

    void exitQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Nem") << false;
        QTest::newRow("Igen") << true;
    }

    void exitQuestion()
    {
        QFETCH(bool, yes);
        form->BejelentkezesUtan();
        // Set before the click, since the handler reads it when the question comes up.
        answerYes = yes;
        QToolButton *b = button(QStringLiteral("Kilépés"), QStringLiteral("KilepesGomb"));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        // Exactly one question, with this title and text, whatever the answer.
        QCOMPARE(Dialogs::messages().size(), 1);
        const Dialogs::Message m = Dialogs::messages().first();
        QCOMPARE(m.kind, Dialogs::Kind::Question);
        QCOMPARE(m.title, QStringLiteral("Kérdés"));
        QCOMPARE(m.text, QStringLiteral("Valóban ki szeretne lépni a programból?"));
        // Yes closes the window. No leaves it visible, with the designed title and the ribbon
        // still shown.
        QCOMPARE(form->isVisible(), !yes);
        if (!yes) {
            QCOMPARE(form->windowTitle(), TMainForm::TervezettCim);
            QVERIFY(form->Ribbon()->isVisible());
        }
    }

    // A failing action is reported and the program goes on.
    void errorInActionIsReported()
    {
        form->BejelentkezesUtan();
        int runs = 0;
        // the worksheet window needs a database: this test's handler stands in for it
        disconnect(form->ActionMunkalap, &QAction::triggered, form.get(), nullptr);
        connect(form->ActionMunkalap, &QAction::triggered, form.get(), [&runs] {
            ++runs;
            throw db::DbError(1146, QStringLiteral("Table 'kemeny.munkalap' doesn't exist"), QStringLiteral("select 1"));
        });
        // Removed first, so the check below proves this click wrote no crash log.
        QFile::remove(ui::CrashLog::path());
        QToolButton *b = button(QStringLiteral("Funkciók"), QStringLiteral("ActionMunkalap"));
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(runs, 1);
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().kind, Dialogs::Kind::Error);
        // Reported as an error whose text is the prefix Hiba: followed by the server's message.
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("Hiba: Table 'kemeny.munkalap' doesn't exist"));
        // a server error is expected trouble, not a crash
        QVERIFY(!QFile::exists(ui::CrashLog::path()));

        // still usable: the same button and the exit button answer again
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(runs, 2);
        QTest::mouseClick(button(QStringLiteral("Kilépés"), QStringLiteral("KilepesGomb")), Qt::LeftButton);
        // Three messages: two errors and one exit question. answerYes is still false from init, so
        // the window stays open.
        QCOMPARE(Dialogs::messages().size(), 3);
        QCOMPARE(Dialogs::messages().last().kind, Dialogs::Kind::Question);
        QVERIFY(form->isVisible());
    }

    void unexpectedErrorWritesCrashLog()
    {
        form->BejelentkezesUtan();
        disconnect(form->ActionMunkalap, &QAction::triggered, form.get(), nullptr);
        // An ordinary C++ exception, not a database error.
        connect(form->ActionMunkalap, &QAction::triggered, form.get(),
                [] { throw std::runtime_error("váratlan hiba"); });
        QFile::remove(ui::CrashLog::path());
        QTest::mouseClick(button(QStringLiteral("Funkciók"), QStringLiteral("ActionMunkalap")), Qt::LeftButton);
        QCOMPARE(Dialogs::messages().size(), 1);
        // Same prefix as for a database error, followed by the exception's what() text.
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("Hiba: váratlan hiba"));
        QFile f(ui::CrashLog::path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(f.readAll());
        // Unlike the database error, this one writes the crash log: a header starting with === and
        // the message, with more than three newlines in all.
        QVERIFY(log.startsWith(QStringLiteral("=== ")));
        QVERIFY(log.contains(QStringLiteral("váratlan hiba")));
        QVERIFY(log.count(QLatin1Char('\n')) > 3); // backtrace lines follow
    }

    void abortIsSilent()
    {
        form->BejelentkezesUtan();
        disconnect(form->ActionMunkalap, &QAction::triggered, form.get(), nullptr);
        // db::Abort is caught too, but produces no message at all.
        connect(form->ActionMunkalap, &QAction::triggered, form.get(), [] { throw db::Abort(); });
        QTest::mouseClick(button(QStringLiteral("Funkciók"), QStringLiteral("ActionMunkalap")), Qt::LeftButton);
        QVERIFY(Dialogs::messages().isEmpty());
    }

    void statusBarMessage()
    {
        QLabel *panel = form->StatusPanel();
        // The arguments are text, text colour, font style name, background colour and point size;
        // fsBold gives a bold panel font at 10 points.
        StatusBarUzenet(QStringLiteral("Beállítások mentése folyamatban..."), Qt::blue, QStringLiteral("fsBold"),
                        QColor(), 10);
        QCOMPARE(panel->text(), QStringLiteral("Beállítások mentése folyamatban..."));
        QVERIFY(panel->font().bold());
        QCOMPARE(panel->font().pointSize(), 10);
        QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(Qt::blue));

        StatusBarUzenet(QStringLiteral("rendszergazda jogainak betöltése..."), Qt::black, QStringLiteral("FSNORMAL"),
                        QColor(Qt::yellow), 8);
        QVERIFY(!panel->font().bold());
        // A valid background colour turns on autoFillBackground, so the yellow is painted.
        QVERIFY(panel->autoFillBackground());
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(Qt::yellow));

        // An empty message clears the text and turns the background fill off again.
        StatusBarUzenet(QString());
        QVERIFY(panel->text().isEmpty());
        QVERIFY(!panel->autoFillBackground());

        // Before (and after) the main window nothing is written and nothing breaks.
        form.reset();
        // Called with no main window, it must simply do nothing.
        StatusBarUzenet(QStringLiteral("x"));
    }

    // One global reference per window class: made on first use, brought
    // forward later, cleared when the window is freed.
    void windowReference()
    {
        // Static, so the reference outlives the form that cleanup destroys; it is cleared at the
        // end of the case.
        static ui::WindowRef<QWidget> ref;
        int made = 0;
        auto factory = [&made] {
            ++made;
            auto *w = new QWidget;
            w->setWindowTitle(QStringLiteral("Teszt ablak"));
            return w;
        };
        // The first call runs the factory and shows the widget as an MDI sub-window.
        QWidget *w = form->AblakMutat(ref, factory);
        QCOMPARE(made, 1);
        QCOMPARE(form->MdiArea()->subWindowList().size(), 1);
        // The second call returns the same widget without calling the factory.
        QCOMPARE(form->AblakMutat(ref, factory), w);
        QCOMPARE(made, 1);
        QCOMPARE(form->MdiArea()->subWindowList().size(), 1);

        form->MdiArea()->subWindowList().first()->close();
        // QTRY, because the reference empties only once the closed window is actually freed, which
        // may happen after close() returns.
        QTRY_VERIFY(!ref);
        QTRY_VERIFY(form->MdiArea()->subWindowList().isEmpty());
        // An empty reference makes the next call build a new window, so made reaches 2.
        form->AblakMutat(ref, factory);
        QCOMPARE(made, 2);
        // Cleared so the static does not keep pointing into this form's MDI area after cleanup.
        ref.clear();
    }

    // Resizing the frame (re)opens the worksheet window, but only after the
    // log-in.
    void resizeRunsWorksheetAction()
    {
        QSignalSpy spy(form->ActionMunkalap, &QAction::triggered);
        form->resize(900, 600);
        QCoreApplication::processEvents();
        // Before log-in, a resize does not trigger the worksheet action.
        QCOMPARE(spy.count(), 0);

        form->BejelentkezesUtan();
        form->resize(1100, 750);
        // After log-in the action fires, possibly later and more than once, hence QTRY and >= 1.
        QTRY_VERIFY(spy.count() >= 1);
        const int after = spy.count();
        // Minimising and restoring counts as a resize too and triggers the action again.
        form->showMinimized();
        form->showNormal();
        QTRY_VERIFY(spy.count() > after);
    }
};

int main(int argc, char **argv)
{
    // The application object must be a GuardedApplication, so main is written by hand.
    ui::GuardedApplication app(argc, argv);
    TstMainForm t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_mainform.moc"
