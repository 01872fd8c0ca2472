// The crew list's grid typed into as a user types: Enter in a cell, saving
// with a cell editor still open, an empty new row; then the database is read.

#include "adatteszt.h"

#include "app/legenyseglista.h"
#include "generic/taltalanosbongeszesform.h"

#include "data/komponensszovegek.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/gridtableview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using ui::Dialogs;

namespace {

// Types text as key presses to the focused widget (QTest's key clicks take ASCII only).
void Gepel(QWidget *w, const QString &szoveg)
{
    for (const QChar c : szoveg) {
        QWidget *cel = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        QKeyEvent le(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(cel, &le);
        QKeyEvent fel(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(cel, &fel);
    }
}

} // namespace

class TstCrewGrid : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir programDir;

    std::unique_ptr<TAltalanosBongeszesForm> Lista()
    {
        tdb->exec(QStringLiteral("delete from legenyseg"));
        tdb->exec(QStringLiteral("insert into legenyseg (Legenyseg_VezetekNev, Legenyseg_KeresztNev) values ('Tóth', 'Ádám')"));
        std::unique_ptr<TAltalanosBongeszesForm> w(LegenysegListaKeszit());
        w->MyCloseAction = 1;
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        return w;
    }

    // Opens the editor of a cell of the current row by typing into it.
    static void CellabaIr(TAltalanosBongeszesForm *w, const QString &mezo, const QString &szoveg)
    {
        ui::GridTableView *view = w->AltalanosGrid->tableView();
        db::SqlDataSet *q = w->AltalanosBongeszesQuery;
        const int sor = w->AltalanosGrid->rowModel()->rowOfSource(q->recNo());
        view->setFocus();
        view->setCurrentIndex(w->AltalanosGrid->rowModel()->index(sor, q->fieldIndex(mezo)));
        Gepel(view, szoveg);
    }

private slots:
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("crewgrid"), programDir);
        REQUIRE_TEST_DB(*tdb);
    }

    void cleanup() { AblakTesztUtan(); }

    // The first Enter stores the cell and the list stays open; the next one,
    // with no editor open, closes the list, which saves the row.
    void enterStoresTheCellBeforeClosing()
    {
        auto w = Lista();
        QVERIFY(w);
        db::SqlDataSet *q = w->AltalanosBongeszesQuery;
        CellabaIr(w.get(), QStringLiteral("Legenyseg_Telefonszam"), QStringLiteral("+36 1 555 1234"));
        QVERIFY(w->AltalanosGrid->hasOpenEditor());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(w->isVisible());
        QVERIFY(!w->AltalanosGrid->hasOpenEditor());
        QCOMPARE(q->value(QStringLiteral("Legenyseg_Telefonszam")).toString(), QStringLiteral("+36 1 555 1234"));

        QTest::keyClick(w->AltalanosGrid->tableView(), Qt::Key_Return);
        QVERIFY(!w->isVisible());
        QCOMPARE(tdb->scalar(QStringLiteral("select Legenyseg_Telefonszam from legenyseg where Legenyseg_VezetekNev = 'Tóth'")).toString(),
                 QStringLiteral("+36 1 555 1234"));
        QVERIFY(Dialogs::messages().isEmpty());
    }

    // The navigator's save on a new row takes the value of the editor that is
    // still open, whatever kind it is.
    void saveTakesTheOpenEditor_data()
    {
        QTest::addColumn<QString>("mezo");
        QTest::addColumn<QString>("gepelt");
        QTest::addColumn<QString>("tarolt");
        QTest::newRow("text") << "Legenyseg_VezetekNev" << "Új Ember" << "Új Ember";
        QTest::newRow("calculator") << "Legenyseg_HaviKoltsegNetto" << "250000,5" << "250000.5";
        QTest::newRow("spin") << "Legenyseg_OraberNetto" << "3500" << "3500";
    }
    void saveTakesTheOpenEditor()
    {
        QFETCH(QString, mezo);
        QFETCH(QString, gepelt);
        QFETCH(QString, tarolt);
        auto w = Lista();
        QVERIFY(w);
        db::SqlDataSet *q = w->AltalanosBongeszesQuery;
        QTest::keyClick(w->GyorsKeresesEdit, Qt::Key_Insert);
        QCOMPARE(q->state(), db::DataSet::State::Insert);
        CellabaIr(w.get(), mezo, gepelt);
        QVERIFY(w->AltalanosGrid->hasOpenEditor());
        w->AltalanosNavigator->button(ui::DbNavigator::Post)->click();
        QCOMPARE(q->state(), db::DataSet::State::Browse);
        QVERIFY(Dialogs::messages().isEmpty());
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from legenyseg")).toInt(), 2);
        QCOMPARE(tdb->scalar(QStringLiteral("select %1 from legenyseg where Legenyseg_VezetekNev is null or Legenyseg_VezetekNev <> 'Tóth'")
                                 .arg(mezo)).toString(),
                 tarolt);
    }

    // Typing into a stored row puts it into editing at once: the navigator's
    // save stores what is typed in the open editor, its cancel drops it.
    void typingEnablesSaveAndCancel_data()
    {
        QTest::addColumn<bool>("mentes");
        QTest::newRow("save") << true;
        QTest::newRow("cancel") << false;
    }
    void typingEnablesSaveAndCancel()
    {
        QFETCH(bool, mentes);
        auto w = Lista();
        QVERIFY(w);
        db::SqlDataSet *q = w->AltalanosBongeszesQuery;
        CellabaIr(w.get(), QStringLiteral("Legenyseg_Telefonszam"), QStringLiteral("+36 1 999 8888"));
        QVERIFY(w->AltalanosGrid->hasOpenEditor());
        QCOMPARE(q->state(), db::DataSet::State::Edit);
        QAbstractButton *gomb = w->AltalanosNavigator->button(mentes ? ui::DbNavigator::Post : ui::DbNavigator::Cancel);
        QVERIFY(gomb->isEnabled());
        gomb->click();
        QCOMPARE(q->state(), db::DataSet::State::Browse);
        QVERIFY(!w->AltalanosGrid->hasOpenEditor());
        QCOMPARE(tdb->scalar(QStringLiteral("select ifnull(Legenyseg_Telefonszam, '') from legenyseg")).toString(),
                 mentes ? QStringLiteral("+36 1 999 8888") : QString());
        QCOMPARE(q->value(QStringLiteral("Legenyseg_Telefonszam")).toString(),
                 mentes ? QStringLiteral("+36 1 999 8888") : QString());
    }

    // A new row nobody typed into is not stored, and nothing is said about it.
    void emptyNewRowIsNotStored()
    {
        auto w = Lista();
        QVERIFY(w);
        db::SqlDataSet *q = w->AltalanosBongeszesQuery;
        QTest::keyClick(w->GyorsKeresesEdit, Qt::Key_Insert);
        QCOMPARE(q->state(), db::DataSet::State::Insert);
        w->AltalanosNavigator->button(ui::DbNavigator::Post)->click();
        QCOMPARE(q->state(), db::DataSet::State::Browse);
        QCOMPARE(q->recordCount(), 1);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from legenyseg")).toInt(), 1);
        QVERIFY(Dialogs::messages().isEmpty());
    }
};

QTEST_MAIN(TstCrewGrid)
#include "tst_crewgrid.moc"
