// The Hungarian control texts: the telling rows, navigator hints, Qt's own
// catalog, and the appointment labels renamed from the database.
#include "testdatabase.h"

#include "data/komponensszovegek.h"
#include "widgets/dbnavigator.h"
#include "widgets/texts.h"

#include <QApplication>
#include <QToolButton>
#include <QtTest>

using ui::Texts;

// Test class that reads texts through Texts::get before and after KomponensSzovegekTelepit swaps
// in the Hungarian set, and after SchedulerCimkekBetolt overrides the scheduler labels from the
// database.
class TstNavSzovegek : public QObject
{
    Q_OBJECT

private slots:
    // Resets the texts before every test function, so an installation done by one test does not
    // carry over; tellingRows relies on this, because its first comparison expects the English
    // text.
    void init() { Texts::reset(); }

    // Each row gives an identifier, the text Texts::get must return before installation, and the
    // text after it; the %s and %d placeholders must survive in the Hungarian form.
    void tellingRows_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("hungarian");
        QTest::newRow("group-by box") << "grid.groupByPrompt" << "Drag a column header here to group by that column"
                                      << "Húzzon ide egy oszlopnevet, hogy aszerint csoportosítsa az adatokat! Kattintson az oszlopok melletti nyílra a szűréshez!";
        QTest::newRow("show rows") << "grid.filterShowRows" << "Show rows where:"
                                   << "A következő sorokat mutatja meg: (dzsóker karaktereket lehet használni)";
        QTest::newRow("customize") << "grid.customizePrompt" << "Click here to show/hide/move columns"
                                   << "Klikk ide ha az oszlopokat meg akarod mutatni/el akarod rejteni/átmozgatni";
        QTest::newRow("like") << "grid.opLike" << "like" << "olyan (hasonló)";
        QTest::newRow("not like") << "grid.opNotLike" << "not like" << "nem olyan (nem hasonló)";
        QTest::newRow("delete record") << "grid.deleteRecord" << "Delete record?" << "Törli a sort?";
        QTest::newRow("delete selected") << "grid.deleteSelected" << "Delete all selected records?"
                                         << "Törli az összes kijelölt sort?";
        QTest::newRow("memo") << "grid.memo" << "(MEMO)" << "(SZÖVEG)";
        QTest::newRow("picture") << "grid.picture" << "(PICTURE)" << "(KÉP)";
        QTest::newRow("no data") << "grid.noData" << "<No data to display>" << "<Nincs adat>";
        QTest::newRow("grand total") << "grid.grandTotal" << "Grand Total" << "Végösszeg";
        QTest::newRow("total") << "grid.sumTotal" << "%s Total" << "%s összesen";
        QTest::newRow("count") << "grid.countTotal" << "%s Count" << "%s darab";
        QTest::newRow("sum") << "grid.sumSum" << "%s Sum" << "%s összeadva";
        QTest::newRow("save changes") << "grid.saveChanges" << "Do you want to save changes?"
                                      << "El szeretné menteni a változtatásokat?";
        QTest::newRow("end before start") << "scheduler.endBeforeStart"
                                          << "The end date you entered occurs before the start date."
                                          << "A befejező dátum korábbi, mint a kezdő dátum";
        QTest::newRow("reminders") << "scheduler.reminders" << "%d Reminders" << "%d Emlékeztetők";
        QTest::newRow("delete series") << "scheduler.deleteSeries" << "Delete the series" << "Sorozat törlése";
        QTest::newRow("label none") << "scheduler.labelNone" << "None" << "Semmilyen";
        QTest::newRow("label 6") << "scheduler.label6" << "Needs Preparation" << "Előkészület szükséges";
        QTest::newRow("label 9") << "scheduler.label9" << "Phone Call" << "Telefonálás";
    }
    // The order matters: English is checked first on the texts init has just reset, then the
    // installation is run, then the same identifier must yield the Hungarian row value.
    void tellingRows()
    {
        QFETCH(QString, id);
        QFETCH(QString, english);
        QFETCH(QString, hungarian);
        QCOMPARE(Texts::get(id), english);
        KomponensSzovegekTelepit();
        QCOMPARE(Texts::get(id), hungarian);
    }

    // Every built-in identifier has a Hungarian text.
    void everyIdentifierIsTranslated()
    {
        // Every key in the built-in English map must appear in the Hungarian table; the missing
        // keys are gathered and sorted so that one failure lists all of them in a stable order.
        const auto table = KomponensSzovegekTabla();
        QStringList missing;
        for (auto it = Texts::english().cbegin(); it != Texts::english().cend(); ++it)
            if (!table.contains(it.key()))
                missing << it.key();
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // The navigator is constructed only after the Hungarian texts are installed, and the tooltips
    // of its First and BookmarkGoto buttons must then already be Hungarian.
    void navigatorMadeAfterwardsShowsHungarianHints()
    {
        KomponensSzovegekTelepit();
        ui::DbNavigator nav;
        QCOMPARE(nav.button(ui::DbNavigator::First)->toolTip(), QStringLiteral("Első"));
        QCOMPARE(nav.button(ui::DbNavigator::BookmarkGoto)->toolTip(), QStringLiteral("Könyvjelzőhöz megy"));
    }

    // The installation must return true here, and afterwards Qt's own translation lookup in the
    // QPlatformTheme context must give the Hungarian word for Cancel.
    void qtCatalogIsLoaded()
    {
        QVERIFY(KomponensSzovegekTelepit());
        // Qt's own buttons now speak Hungarian
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Mégse"));
    }

    // The two rows run the same check against a test database with and without the translation
    // table.
    void labelsFromTheDatabase_data()
    {
        QTest::addColumn<bool>("withTable");
        QTest::newRow("no table") << false;
        QTest::newRow("one stored name") << true;
    }
    void labelsFromTheDatabase()
    {
        QFETCH(bool, withTable);
        // The first option of the test database follows the row's withTable flag.
        TestDatabase db(QStringLiteral("nav_szovegek"), {withTable, false});
        REQUIRE_TEST_DB(db);
        if (withTable) {
            // The table is emptied first so that the only stored label is the one inserted next;
            // its changed name holds quotes, which must come back unchanged.
            db.exec(QStringLiteral("delete from y_scheduler_forditas"));
            db.exec(QStringLiteral("insert into y_scheduler_forditas (ycf_BelsoAzonosito, ycf_KiirandoNev,"
                                   " ycf_MegvaltoztatottNev) values ('scxEventLabel0', 'Fontos', 'Sürgős \"kémény\"')"));
        }
        // The Hungarian texts are installed before the labels are loaded, so the database values
        // must take effect on top of them.
        KomponensSzovegekTelepit();
        // The load result must equal withTable: true when the table exists, false when it does
        // not.
        QCOMPARE(SchedulerCimkekBetolt(db.admin()), withTable);
        if (withTable) {
            // With the table, label0 takes the changed name (ycf_MegvaltoztatottNev), not the
            // display name 'Fontos', and labels absent from the table, such as labelNone and
            // label9, come back empty.
            QCOMPARE(Texts::get(QStringLiteral("scheduler.label0")), QStringLiteral("Sürgős \"kémény\""));
            QCOMPARE(Texts::get(QStringLiteral("scheduler.labelNone")), QString());
            QCOMPARE(Texts::get(QStringLiteral("scheduler.label9")), QString());
        } else {
            // Without the table, the installed Hungarian labels stay, for example 'Fontos' for
            // label0 and 'Utazás szükséges' for label5.
            QCOMPARE(Texts::get(QStringLiteral("scheduler.label0")), QStringLiteral("Fontos"));
            QCOMPARE(Texts::get(QStringLiteral("scheduler.label5")), QStringLiteral("Utazás szükséges"));
        }
    }
};

QTEST_MAIN(TstNavSzovegek)
#include "tst_nav_szovegek.moc"
