// The users window and the rights editors driven as a user would, against a
// private database: what the window writes is read back from the server.

#include "bongeszoteszt.h"
#include "ablakteszt.h"
#include "adatteszt.h"

#include "admin/jogosultsagszerkesztok.h"
#include "admin/tfelhasznalokform.h"
#include "generic/jogosultsagok.h"
#include "generic/taltalanosbongeszesform.h"
#include "generic/tegymezoszerkesztform.h"
#include "login/rendszergazda.h"

#include "data/aktfelhasznalo.h"
#include "data/jelszotitkositas.h"
#include "data/komponensszovegek.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/griddelegate.h"
#include "widgets/dbnavigator.h"
#include "widgets/gridtableview.h"
#include "widgets/ribbon.h"
#include "widgets/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using ui::Dialogs;

namespace {

// Sets a field of every row of the window's list, as ticking each would.
void MindenSor(TAltalanosBongeszesForm *w, const QString &mezo, const QVariant &ertek)
{
    // Moves the current record to each row by index and edits and posts it separately, so the data
    // set's per-row hooks run. The cursor ends on the last row, and an empty list changes nothing.
    db::DataSet *d = w->AltalanosBongeszesDataSource->dataSet();
    for (int i = 0; i < d->recordCount(); ++i) {
        d->moveTo(i);
        d->edit();
        d->setValue(mezo, ertek);
        d->post();
    }
}

// Searches every message Dialogs has recorded since the last Dialogs::clear() for an exact text
// match; init() clears the record before each test, so only that test's messages count.
bool VoltUzenet(const QString &szoveg)
{
    for (const Dialogs::Message &m : Dialogs::messages())
        if (m.text == szoveg)
            return true;
    return false;
}

} // namespace

// Drives TFelhasznalokForm and the rights editor functions. Each check reads the result back with
// its own queries on tdb instead of trusting the window's data sets.
class TstFelhasznalok : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // The temporary program directory passed to AblakTesztKornyezet; it lives as long as the test
    // object.
    QTemporaryDir programDir;
    // The answer the dialog callback gives to every question during a test; init() resets it to
    // true.
    bool valasz = true;

    // Creates a user directly in the table, bypassing the window, with the password "titok123"
    // encoded by JelszoTitkosit, then reads the id back by login name. Each test therefore uses a
    // login name that no other row holds.
    int UjFelhasznalo(const QString &login)
    {
        tdb->exec(QStringLiteral("insert into felhasznalok (felhasznalo_loginnev, felhasznalo_nev, felhasznalo_jelszo) "
                                 "values (?, ?, ?)"),
                  {login, login, JelszoTitkosit(QStringLiteral("titok123"))});
        return tdb->scalar(QStringLiteral("select felhasznalo_azon from felhasznalok where felhasznalo_loginnev = ?"),
                           {login})
            .toInt();
    }

    // The raw stored password bytes, which the tests check with JelszoEllenoriz.
    QByteArray TaroltJelszo(int azon)
    {
        return tdb->scalar(QStringLiteral("select felhasznalo_jelszo from felhasznalok where felhasznalo_azon = ?"), {azon})
            .toByteArray();
    }

    // Logs the exception text before rethrowing, so a constructor failure shows its reason in the
    // test output. After show(), qWait(0) lets queued events run before the test touches the
    // window.
    std::unique_ptr<TFelhasznalokForm> Ablak()
    {
        std::unique_ptr<TFelhasznalokForm> w;
        try {
            w = std::make_unique<TFelhasznalokForm>();
        } catch (const std::exception &e) {
            qWarning("%s", e.what());
            throw;
        }
        w->show();
        QTest::qWait(0);
        return w;
    }

private slots:
    // Builds the environment with a dialog callback that answers every question with valasz. It
    // then sets the current user id to 1; tests that act as another user change
    // AktFelhasznalo.Azon and restore it with a scope guard.
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("admin"), programDir,
                                  [this](const Dialogs::Message &) { return valasz; });
        REQUIRE_TEST_DB(*tdb);
        RendszergazdaUjraGeneral();
        felhasznalo_azon = 1;
        AktFelhasznalo.Azon = 1;
    }

    void init()
    {
        valasz = true;
        Dialogs::clear();
    }

    // Runs AblakTesztUtan after every test function, whether it passed or failed.
    void cleanup() { AblakTesztUtan(); }

    // A new user's first password is its log-in name, and the name is stored
    // as typed, whatever characters it holds.
    void ujFelhasznaloElsoJelszava_data()
    {
        // The rows cover quote, backslash, accented and SQL-like names; each must come back from
        // the server exactly as typed.
        QTest::addColumn<QString>("login");
        QTest::newRow("plain") << QStringLiteral("kovacsj");
        QTest::newRow("apostrophe") << QStringLiteral("o'brien");
        QTest::newRow("double quote") << QStringLiteral("a\"b");
        QTest::newRow("backslash") << QStringLiteral("c\\d\\");
        QTest::newRow("accents") << QStringLiteral("Árvíztűrő");
        QTest::newRow("looks like SQL") << QStringLiteral("x\"); drop table felhasznalok; --");
    }

    void ujFelhasznaloElsoJelszava()
    {
        QFETCH(QString, login);
        auto w = Ablak();
        db::SqlDataSet *q = w->FelhasznalokQuery;
        // The window's data set does not carry the password column, so the stored password can
        // only come from the server's side of the insert.
        QVERIFY(!q->hasField(QStringLiteral("felhasznalo_jelszo")));
        q->append();
        q->setValue(QStringLiteral("felhasznalo_loginnev"), login);
        q->setValue(QStringLiteral("felhasznalo_nev"), QStringLiteral("Teszt Elek"));
        try {
            // A refused post becomes a test failure carrying the error text instead of an uncaught
            // exception.
            q->post();
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QCOMPARE(q->asString(QStringLiteral("felhasznalo_loginnev")), login);
        const int azon = q->asInt(QStringLiteral("felhasznalo_azon"));
        QVERIFY(azon > 0);
        QCOMPARE(tdb->scalar(QStringLiteral("select felhasznalo_loginnev from felhasznalok where felhasznalo_azon = ?"),
                             {azon})
                     .toString(),
                 login);
        const QByteArray tarolt = TaroltJelszo(azon);
        QVERIFY(JelszoEllenoriz(login, tarolt));
        // The stored bytes must accept the login name itself and reject it with one extra
        // character.
        QVERIFY(!JelszoEllenoriz(login + QLatin1Char('x'), tarolt));
        // The server's own form is the same, so older clients log in too.
        const QString kulcs = TestDatabase::configValue(QStringLiteral("secrets"), QStringLiteral("password_key"));
        // Both sides are compared as uppercase hex, because the server's hex() yields uppercase
        // and toHex() lowercase.
        QCOMPARE(tdb->scalar(QStringLiteral("select hex(aes_encrypt(?, ?))"), {login, kulcs}).toString(),
                 QString::fromLatin1(tarolt.toHex().toUpper()));
    }

    void uresBejelentkezesiNevElutasitva()
    {
        auto w = Ablak();
        db::SqlDataSet *q = w->FelhasznalokQuery;
        const int elotte = tdb->scalar(QStringLiteral("select count(*) from felhasznalok")).toInt();
        q->append();
        q->setValue(QStringLiteral("felhasznalo_nev"), QStringLiteral("Névtelen"));
        q->post();
        // The empty name is refused without an exception: the row stays in Insert, a message is
        // recorded, and the table count is unchanged.
        QCOMPARE(q->state(), db::DataSet::State::Insert); // the typed row stays
        QVERIFY(VoltUzenet(QStringLiteral("A bejelentkezési név nem lehet üres!")));
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalok")).toInt(), elotte);
        // Leaves the data set in browse before the window is destroyed at the end of the test.
        q->cancel();
    }

    // Reset asks first, naming whose password goes; confirmed, the log-in
    // name logs in again.
    void jelszoAlapertelmezett_data()
    {
        QTest::addColumn<bool>("igen");
        QTest::newRow("confirmed") << true;
        QTest::newRow("refused") << false;
    }

    void jelszoAlapertelmezett()
    {
        QFETCH(bool, igen);
        // Each data row gets its own user: QString::number(true) gives "1", so the names are
        // "visszaall_1" and "visszaall_0".
        const QString login = QStringLiteral("visszaall_") + QString::number(igen);
        const int azon = UjFelhasznalo(login);
        auto w = Ablak();
        QVERIFY(w->FelhasznalokQuery->locate(QStringLiteral("felhasznalo_azon"), azon));
        // Sets the answer to the confirmation question that JelszoAlapertelmezett asks.
        valasz = igen;
        w->JelszoAlapertelmezett();
        // The question quotes the login name twice, both through %1, because the user was created
        // with the same login and display name.
        QVERIFY(VoltUzenet(QStringLiteral("Valóban alapértelmezetté szeretné állítani %1 (%1) felhasználó jelszavát?\n"
                                          "Ilyenkor a jelszó a bejelentkezési név lesz.")
                               .arg(login)));
        // Confirmed: the login name is now the password and "titok123" no longer is. Refused: the
        // reverse.
        QCOMPARE(JelszoEllenoriz(login, TaroltJelszo(azon)), igen);
        QCOMPARE(JelszoEllenoriz(QStringLiteral("titok123"), TaroltJelszo(azon)), !igen);
    }

    // The password dialog checks the old password against the stored bytes.
    void jelszoValtoztatas_data()
    {
        QTest::addColumn<QString>("regi");
        QTest::addColumn<bool>("valtozik");
        QTest::newRow("right old password") << QStringLiteral("titok123") << true;
        QTest::newRow("wrong old password") << QStringLiteral("rossz") << false;
    }

    void jelszoValtoztatas()
    {
        QFETCH(QString, regi);
        QFETCH(bool, valtozik);
        const QString login = QStringLiteral("valtoztat_") + QString::number(valtozik);
        const int azon = UjFelhasznalo(login);
        auto w = Ablak();
        QVERIFY(w->FelhasznalokQuery->locate(QStringLiteral("felhasznalo_azon"), azon));
        // JelszoValtoztatas blocks in the modal dialog's own loop, so the dialog is filled from a
        // timer 50 ms later. TextEdit3 gets the old password and TextEdit1 and TextEdit2 the new
        // one twice. If the dialog is still open after the select button, for example because the
        // old password was wrong, it is cancelled so the call returns.
        QTimer::singleShot(50, [regi] {
            auto *f = qobject_cast<TEgyMezoSzerkesztForm *>(QApplication::activeModalWidget());
            if (!f)
                return;
            f->TextEdit3->setText(regi);
            f->TextEdit1->setText(QStringLiteral("ujjelszo9"));
            f->TextEdit2->setText(QStringLiteral("ujjelszo9"));
            f->KivalasztGombClick();
            if (f->isVisible())
                f->ErvenytelenitGombClick();
        });
        w->JelszoValtoztatas();
        // The new password is stored only when the old one was right; otherwise "titok123" still
        // works.
        QCOMPARE(JelszoEllenoriz(QStringLiteral("ujjelszo9"), TaroltJelszo(azon)), valtozik);
        QCOMPARE(JelszoEllenoriz(QStringLiteral("titok123"), TaroltJelszo(azon)), !valtozik);
    }

    // The "Jelszó" button of a row changes that user's password; the button
    // columns are no fields of the users' data set and never start an edit.
    void jelszoGombOszlop()
    {
        const QString login = QStringLiteral("gombos");
        const int azon = UjFelhasznalo(login);
        auto w = Ablak();
        ui::DataGrid *g = w->ViewFelhasznalok;
        // Both button columns must exist in the grid as unbound columns and must not be fields of
        // the data set.
        for (const char *oszlop : {"ColJelszo", "ColJogok"}) {
            QVERIFY(!w->FelhasznalokQuery->hasField(QLatin1String(oszlop)));
            QVERIFY(g->column(QLatin1String(oszlop)) && g->column(QLatin1String(oszlop))->isUnbound());
        }
        const int sor = w->FelhasznalokQuery->find(QStringLiteral("felhasznalo_azon"), azon);
        QVERIFY(sor >= 0);
        ui::GridRowModel *m = g->rowModel();
        int oszlop = -1;
        // Finds the view column by its header caption "Jelszó"; if several match, the last one
        // wins.
        for (int s = 0; s < m->columnCount(); ++s)
            if (m->headerData(s, Qt::Horizontal).toString() == QStringLiteral("Jelszó"))
                oszlop = s;
        QVERIFY(oszlop >= 0);
        AblakKep(w.get(), QStringLiteral("felhasznalok_gombok"));
        // The data set row is mapped to its view row through rowOfSource, because the view's row
        // order need not match the data set's.
        const QModelIndex cella = m->index(m->rowOfSource(sor), oszlop);
        // The cell is scrolled into view first so visualRect returns a valid rectangle to click.
        g->tableView()->scrollTo(cella);
        const QRect r = g->tableView()->visualRect(cella);
        QVERIFY(r.isValid());
        bool kerdezte = false;
        // The click opens the password dialog modally, so this timer fills it and records that it
        // appeared.
        QTimer::singleShot(50, [&kerdezte] {
            auto *f = qobject_cast<TEgyMezoSzerkesztForm *>(QApplication::activeModalWidget());
            if (!f)
                return;
            kerdezte = true;
            f->TextEdit3->setText(QStringLiteral("titok123"));
            f->TextEdit1->setText(QStringLiteral("gombbal9"));
            f->TextEdit2->setText(QStringLiteral("gombbal9"));
            f->KivalasztGombClick();
            if (f->isVisible())
                f->ErvenytelenitGombClick();
        });
        QTest::mouseClick(g->tableView()->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(kerdezte);
        // The click makes the clicked user the current row before the dialog opens.
        QCOMPARE(w->FelhasznalokQuery->asInt(QStringLiteral("felhasznalo_azon")), azon);
        QVERIFY(JelszoEllenoriz(QStringLiteral("gombbal9"), TaroltJelszo(azon)));
        // The button click must not leave the users' data set in Edit.
        QCOMPARE(w->FelhasznalokQuery->state(), db::DataSet::State::Browse);
    }

    // The administrator's row can be neither edited nor deleted.
    void rendszergazdaSorVedett()
    {
        auto w = Ablak();
        db::SqlDataSet *q = w->FelhasznalokQuery;
        QVERIFY(q->locate(QStringLiteral("felhasznalo_loginnev"), RendszergazdaLoginNev));
        // On the administrator row the navigator disallows Edit and Delete.
        QVERIFY(!w->Navigator->isButtonAllowed(ui::DbNavigator::Edit));
        QVERIFY(!w->Navigator->isButtonAllowed(ui::DbNavigator::Delete));
        w->AutoCheckBox->setChecked(true);
        // Ticking the check box on the administrator row is undone straight away.
        QVERIFY(!w->AutoCheckBox->isChecked());
        // Refused silently (the controls swallow the refusal).
        try {
            // A direct edit or remove may stop with db::Abort; either way the row must stay in
            // browse and stay in the table.
            q->edit();
        } catch (const db::Abort &) {
        }
        QCOMPARE(q->state(), db::DataSet::State::Browse);
        try {
            q->remove();
        } catch (const db::Abort &) {
        }
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalok where felhasznalo_loginnev = ?"),
                             {RendszergazdaLoginNev})
                     .toInt(),
                 1);
        // Another row is editable again.
        UjFelhasznalo(QStringLiteral("masik"));
        // The user inserted directly into the table appears in the list only after a refresh.
        q->refresh();
        QVERIFY(q->locate(QStringLiteral("felhasznalo_loginnev"), QStringLiteral("masik")));
        QVERIFY(w->Navigator->isButtonAllowed(ui::DbNavigator::Edit));
        QVERIFY(w->Navigator->isButtonAllowed(ui::DbNavigator::Delete));
    }

    // No rights editor opens for the administrator.
    void rendszergazdaJogszerkesztok_data()
    {
        // Selects which of the four editors is called with the administrator's login name.
        QTest::addColumn<int>("szerkeszto");
        QTest::newRow("general rights") << 0;
        QTest::newRow("data prohibition") << 1;
        QTest::newRow("object visibility") << 2;
        QTest::newRow("edit rights") << 3;
    }

    void rendszergazdaJogszerkesztok()
    {
        QFETCH(int, szerkeszto);
        bool megnyilt = false;
        // Polls every 10 ms. If any browse form becomes modal, it is recorded and closed, so a
        // wrongly opened editor fails the test instead of hanging it.
        QTimer figyelo;
        QObject::connect(&figyelo, &QTimer::timeout, [&] {
            if (auto *m = qobject_cast<TAltalanosBongeszesForm *>(QApplication::activeModalWidget())) {
                megnyilt = true;
                m->Bezar(0);
            }
        });
        figyelo.start(10);
        const QString r = RendszergazdaLoginNev;
        switch (szerkeszto) {
        case 0: AltalanosJogokSzerkeszt(1, JogFelhasznalo, r, r); break;
        case 1: AdatTiltasSzerkeszt(1, r, r); break;
        case 2: ObjektumLathatosagSzerkeszt(1, r, r); break;
        default: SzerkesztesiJogokSzerkeszt(1, r, r); break;
        }
        QVERIFY(!megnyilt);
        // The refusal must be reported with RendszergazdaUzenet.
        QVERIFY(VoltUzenet(RendszergazdaUzenet));
    }

    // Memberships: cancel keeps them, unticking all and closing removes them all.
    void csoportTagsag_data()
    {
        QTest::addColumn<QString>("muvelet");
        QTest::addColumn<int>("maradt");
        // "megse" unticks everything but closes with Bezar(0), keeping both memberships; "mindki"
        // unticks and confirms, leaving 0; "mindbe" ticks all three groups.
        QTest::newRow("cancel") << "megse" << 2;
        QTest::newRow("untick all, close") << "mindki" << 0;
        QTest::newRow("tick all, close") << "mindbe" << 3;
    }

    void csoportTagsag()
    {
        QFETCH(QString, muvelet);
        QFETCH(int, maradt);
        const int azon = UjFelhasznalo(QStringLiteral("tag_") + muvelet);
        // Removes earlier groups so exactly three exist; their ids are read with last_insert_id()
        // after each insert.
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes = 'FelhasznaloiCsoportok'"));
        QList<int> csoportok;
        for (const QString &nev : {QStringLiteral("Irodai"), QStringLiteral("Kéményseprők"), QStringLiteral("Vezetők")}) {
            tdb->exec(QStringLiteral("insert into beallitasok (beallitasok_megnevezes, beallitasok_caption) "
                                     "values ('FelhasznaloiCsoportok', ?)"),
                      {nev});
            csoportok << tdb->scalar(QStringLiteral("select last_insert_id()")).toInt();
        }
        // The user starts in the first and third groups, set directly in the link table, so the
        // starting count is 2.
        for (int cs : {csoportok.at(0), csoportok.at(2)})
            tdb->exec(QStringLiteral("insert into _autoinc_osszekotes (ao_tablanev1, ao_autoinc1, ao_tablanev2, "
                                     "ao_autoinc2, ao_plusz_info) values ('beallitasok', ?, 'felhasznalok', ?, "
                                     "'FelhasznaloCsoportok')"),
                      {cs, azon});
        // The callback runs when the browse form opens, while CsoportHozzarendeles blocks until
        // that form closes.
        AmikorMegnyilik([&](TAltalanosBongeszesForm *w) {
            AblakKep(w, QStringLiteral("csoporttagsag"));
            // The caption is compared with its leading spaces, exactly as the editor sets it.
            QCOMPARE(w->KivalasztGomb->text(), QStringLiteral("     Bezár"));
            if (muvelet == QLatin1String("megse")) {
                MindenSor(w, QStringLiteral("Kijelolve"), 0);
                w->Bezar(0);
                return;
            }
            MindenSor(w, QStringLiteral("Kijelolve"), muvelet == QLatin1String("mindbe") ? 1 : 0);
            w->KivalasztGomb->click();
        });
        CsoportHozzarendeles(azon, QStringLiteral("Tag"));
        QCOMPARE(FelhasznaloCsoportjai(azon).size(), maradt);
    }

    // Saving a group's rights leaves the user rows of the same number alone.
    void csoportJogokMentese_data()
    {
        QTest::addColumn<QString>("gomb");
        QTest::addColumn<bool>("mind");
        QTest::newRow("all on") << "Minden jog be" << true;
        QTest::newRow("all off") << "Minden jog ki" << false;
    }

    void csoportJogokMentese()
    {
        QFETCH(QString, gomb);
        QFETCH(bool, mind);
        // No user row is needed: 777 only keys rows of type 0 and type 1 in felhasznalo_jogok.
        const int azon = 777;
        tdb->exec(QStringLiteral("delete from felhasznalo_jogok where fj_felhasznalo_azon = ?"), {azon});
        // Two type 0 rows (rights 4 and 5) and one type 1 row (right 2) under the same number.
        tdb->exec(QStringLiteral("insert into felhasznalo_jogok (fj_felhasznalo_azon, fj_jogosultsag_azon, tipus) "
                                 "values (?, 4, 0), (?, 5, 0), (?, 2, 1)"),
                  {azon, azon, azon});
        AmikorMegnyilik([&](TAltalanosBongeszesForm *w) {
            AblakKep(w, QStringLiteral("csoportjogok"));
            QCOMPARE(w->windowTitle(), QStringLiteral(" Jogosultságok - Irodai"));
            QCOMPARE(w->KivalasztGomb->text(), QStringLiteral("   Mentés"));
            // The toolbar action is found by the name BarKomponensNev builds from its caption.
            auto *b = qobject_cast<QAction *>(w->BarKomponens(TAltalanosBongeszesForm::BarKomponensNev(gomb, true)));
            QVERIFY(b);
            b->trigger();
            w->KivalasztGomb->click();
        });
        AltalanosJogokSzerkeszt(azon, JogCsoport, QStringLiteral("Irodai"));
        QVERIFY(VoltUzenet(JogokKeszUzenet));
        // The type 0 rows must stay "4,5" whichever bulk button was used.
        QCOMPARE(tdb->scalar(QStringLiteral("select group_concat(fj_jogosultsag_azon order by fj_jogosultsag_azon) "
                                            "from felhasznalo_jogok where fj_felhasznalo_azon = ? and tipus = 0"),
                             {azon})
                     .toString(),
                 QStringLiteral("4,5"));
        const int csoportJogok = tdb->scalar(QStringLiteral("select count(*) from felhasznalo_jogok "
                                                            "where fj_felhasznalo_azon = ? and tipus = 1"),
                                             {azon})
                                     .toInt();
        // The type 1 rows are replaced: one per right in JogosultsagLista when all were switched
        // on, none when all were switched off.
        QCOMPARE(csoportJogok, mind ? int(JogosultsagLista().size()) : 0);
    }

    // Closing a rights editor with its cancel button writes nothing.
    void jogokMegseNemIr()
    {
        // The user starts with one right, 3, so a write caused by ticking every row would change
        // the count of 1.
        const int azon = UjFelhasznalo(QStringLiteral("megse_jog"));
        tdb->exec(QStringLiteral("insert into felhasznalo_jogok (fj_felhasznalo_azon, fj_jogosultsag_azon, tipus) "
                                 "values (?, 3, 0)"),
                  {azon});
        AmikorMegnyilik([](TAltalanosBongeszesForm *w) {
            MindenSor(w, QStringLiteral("IsJogosult"), 1);
            w->MegseGomb->click();
        });
        // "Mégse" is passed as the name argument, with the login name after it.
        AltalanosJogokSzerkeszt(azon, JogFelhasznalo, QStringLiteral("Mégse"), QStringLiteral("megse_jog"));
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalo_jogok where fj_felhasznalo_azon = ?"),
                             {azon})
                     .toInt(),
                 1);
    }

    // "Látható?" is chosen with the radio buttons in the row: a click on a
    // choice stores its value for that row only.
    void objektumLathatosagRadioval()
    {
        // Two described objects on form 'R'; the list sorts them by name, so "Masodik" comes
        // second.
        const int azon = UjFelhasznalo(QStringLiteral("obj_radio"));
        tdb->exec(QStringLiteral("insert into _ablak_objektumok_leiras (aol_form_name, aol_objektum_name, "
                                 "aol_form_user_name, aol_objektum_user_name) values ('R', 'O1', 'Radio', 'Elso'), "
                                 "('R', 'O2', 'Radio', 'Masodik')"));
        AmikorMegnyilik([](TAltalanosBongeszesForm *w) {
            ui::DataGrid *g = w->AltalanosGrid;
            auto *v = g->tableView();
            int oszlop = -1;
            // Finds the view column bound to aouj_is_visible, which must use the radio editor.
            for (int s = 0; s < v->model()->columnCount(); ++s)
                if (g->columnForSection(s) && g->columnForSection(s)->field() == QLatin1String("aouj_is_visible"))
                    oszlop = s;
            QVERIFY(oszlop >= 0);
            QCOMPARE(g->columnForSection(oszlop)->editorKind(), ui::GridEditorKind::Radio);
            // the second row is "Masodik" (sorted by names); its "Nem látható"
            int sor = -1;
            // Looks for the view row whose source row's field at index 2 is "Masodik"; rows
            // without a valid SourceRowRole are skipped.
            for (int r = 0; r < v->model()->rowCount(); ++r)
                if (v->model()->index(r, 0).data(ui::GridRowModel::SourceRowRole).isValid()
                    && w->AltalanosBongeszesDataSource->dataSet()->rowValue(
                           v->model()->index(r, 0).data(ui::GridRowModel::SourceRowRole).toInt(), 2)
                           == QStringLiteral("Masodik"))
                    sor = r;
            QVERIFY(sor >= 0);
            const QRect cella = v->visualRect(v->model()->index(sor, oszlop));
            // radioRects splits the cell into three choice rectangles, and index 1 is the second
            // choice. The expected "1,0" means O1, left alone, stores 1, and O2, clicked, stores
            // 0.
            const QList<QRect> valasztok = ui::GridDelegate::radioRects(cella, 3);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, valasztok.at(1).center());
            w->KivalasztGomb->click();
        });
        ObjektumLathatosagSzerkeszt(azon, QStringLiteral("Obj"), QStringLiteral("obj_radio"));
        QCOMPARE(tdb->scalar(QStringLiteral("select group_concat(j.aouj_is_visible order by l.aol_objektum_name) "
                                            "from _ablak_objektumok_user_jogok j join _ablak_objektumok_leiras l "
                                            "on l.aol_autoinc = j.aouj_objektumleiras_autoinc "
                                            "where j.aouj_felhasznalo_autoinc = ? and l.aol_form_name = 'R'"),
                             {azon})
                     .toString(),
                 QStringLiteral("1,0"));
        // the other editors' tests list every described object
        tdb->exec(QStringLiteral("delete j from _ablak_objektumok_user_jogok j join _ablak_objektumok_leiras l "
                                 "on l.aol_autoinc = j.aouj_objektumleiras_autoinc where l.aol_form_name = 'R'"));
        // The descriptions go after the rights rows that join to them.
        tdb->exec(QStringLiteral("delete from _ablak_objektumok_leiras where aol_form_name = 'R'"));
    }

    // Object visibility and edit rights: every listed row is stored.
    void objektumEsSzerkesztesiJogok()
    {
        const int azon = UjFelhasznalo(QStringLiteral("obj_jog"));
        tdb->exec(QStringLiteral("insert into _ablak_objektumok_leiras (aol_form_name, aol_objektum_name, "
                                 "aol_form_user_name, aol_objektum_user_name) values ('F', 'O1', 'Ablak', 'Gomb'), "
                                 "('F', 'O2', 'Ablak', 'Lista')"));
        tdb->exec(QStringLiteral("insert into _grid_view_szerkesztes_jog_leiras (gwsjl_form_name, gwsjl_view_name, "
                                 "gwsjl_form_user_name, gwsjl_view_user_name) values ('F', 'V1', 'Ablak', 'Tábla')"));
        AmikorMegnyilik([](TAltalanosBongeszesForm *w) {
            AblakKep(w, QStringLiteral("objektumok"));
            // The three bulk buttons show their whole captions.
            int gombok = 0;
            // Counts the toolbar buttons whose action caption starts with "Minden objektum"; each
            // must be at least as wide as its size hint.
            for (QToolButton *t : w->BarManager->findChildren<QToolButton *>())
                if (t->defaultAction() && t->defaultAction()->text().startsWith(QStringLiteral("Minden objektum"))) {
                    ++gombok;
                    QVERIFY2(t->width() >= t->sizeHint().width(), qPrintable(t->defaultAction()->text()));
                }
            QCOMPARE(gombok, 3);
            // This bulk button stores 2 for every listed object, hence "2,2" for both objects of
            // form F.
            auto *b = qobject_cast<QAction *>(w->BarKomponens(
                TAltalanosBongeszesForm::BarKomponensNev(QStringLiteral("Minden objektum csak olvasható"), true)));
            QVERIFY(b);
            b->trigger();
            w->KivalasztGomb->click();
        });
        ObjektumLathatosagSzerkeszt(azon, QStringLiteral("Obj"), QStringLiteral("obj_jog"));
        QCOMPARE(tdb->scalar(QStringLiteral("select group_concat(aouj_is_visible) from _ablak_objektumok_user_jogok "
                                            "where aouj_felhasznalo_autoinc = ?"),
                             {azon})
                     .toString(),
                 QStringLiteral("2,2"));

        AmikorMegnyilik([](TAltalanosBongeszesForm *w) {
            AblakKep(w, QStringLiteral("szerkesztesijogok"));
            db::DataSet *d = w->AltalanosBongeszesDataSource->dataSet();
            // Only the first row's edit flag is cleared. The stored concat of delete, edit and
            // insert flags "101" shows the other two were stored as 1.
            d->first();
            d->edit();
            d->setValue(QStringLiteral("gwsj_is_edit"), 0);
            d->post();
            w->KivalasztGomb->click();
        });
        SzerkesztesiJogokSzerkeszt(azon, QStringLiteral("Obj"), QStringLiteral("obj_jog"));
        QCOMPARE(tdb->scalar(QStringLiteral("select concat(gwsj_is_delete, gwsj_is_edit, gwsj_is_insert) "
                                            "from _grid_view_szerkesztes_jogok where gwsj_felhasznalo_autoinc = ?"),
                             {azon})
                     .toString(),
                 QStringLiteral("101"));
    }

    // Copying settings: refused onto the same user; otherwise replaces them.
    void beallitasokMasolasa_data()
    {
        QTest::addColumn<bool>("onmaga");
        QTest::newRow("onto itself") << true;
        QTest::newRow("onto another") << false;
    }

    void beallitasokMasolasa()
    {
        QFETCH(bool, onmaga);
        const int forras = UjFelhasznalo(QStringLiteral("forras_") + QString::number(onmaga));
        // With onmaga the target is the source itself, so the copy must be refused.
        const int cel = onmaga ? forras : UjFelhasznalo(QStringLiteral("cel_") + QString::number(onmaga));
        tdb->exec(QStringLiteral("insert into felhasznalok_beallitasok (beallitasok_felhasznalo_azon, "
                                 "beallitasok_csoport_megnevezes, beallitasok_megnevezes, beallitasok_ertek) "
                                 "values (?, 'ViewBeallitas', 'A', 'x'), (?, 'ViewBeallitas', 'B', 'y')"),
                  {forras, forras});
        // Only a separate target gets the extra setting "Régi"; after the copy its list must be
        // exactly "A,B", so the old setting is replaced, not kept.
        if (!onmaga)
            tdb->exec(QStringLiteral("insert into felhasznalok_beallitasok (beallitasok_felhasznalo_azon, "
                                     "beallitasok_megnevezes, beallitasok_ertek) values (?, 'Régi', 'z')"),
                      {cel});
        // BeallitasokMasolasa returns true only when it copied; the refusal message appears only
        // for the same user.
        QCOMPARE(TFelhasznalokForm::BeallitasokMasolasa(forras, cel), !onmaga);
        QCOMPARE(VoltUzenet(QStringLiteral("A forrás és cél felhasználó nem lehet ugyanaz!")), onmaga);
        QCOMPARE(tdb->scalar(QStringLiteral("select group_concat(beallitasok_megnevezes order by beallitasok_megnevezes) "
                                            "from felhasznalok_beallitasok where beallitasok_felhasznalo_azon = ?"),
                             {cel})
                     .toString(),
                 QStringLiteral("A,B"));
    }

    // The user picker: the administrator only when asked for, the chosen row's
    // field as the answer, nothing on cancel.
    void felhasznaloValaszto_data()
    {
        QTest::addColumn<bool>("rendszergazdaIs");
        QTest::addColumn<bool>("valaszt");
        QTest::newRow("without the administrator, chosen") << false << true;
        QTest::newRow("with the administrator, chosen") << true << true;
        QTest::newRow("cancelled") << false << false;
    }

    void felhasznaloValaszto()
    {
        QFETCH(bool, rendszergazdaIs);
        QFETCH(bool, valaszt);
        const int azon = UjFelhasznalo(QStringLiteral("valaszthato"));
        bool rendszergazdaLatszik = false;
        AmikorMegnyilik([&](TAltalanosBongeszesForm *w) {
            db::DataSet *q = w->AltalanosBongeszesQuery;
            // Records whether the administrator's row is in the picker's list at all.
            rendszergazdaLatszik = q->locate(QStringLiteral("felhasznalo_loginnev"), RendszergazdaLoginNev);
            QVERIFY(q->locate(QStringLiteral("felhasznalo_loginnev"), QStringLiteral("valaszthato")));
            if (valaszt)
                w->KivalasztGomb->click();
            else
                QTest::keyClick(w->GyorsKeresesEdit, Qt::Key_Escape, Qt::ShiftModifier);
        });
        const QString valasz = TFelhasznalokForm::GetFelhasznalo(QStringLiteral("felhasznalo_azon"),
                                                                 QStringLiteral("Válasszon"), rendszergazdaIs);
        // The answer is the chosen row's felhasznalo_azon as text, and an empty string after
        // cancelling.
        QCOMPARE(valasz, valaszt ? QString::number(azon) : QString());
        QCOMPARE(rendszergazdaLatszik, rendszergazdaIs);
        // Removes the user so the next data row can create "valaszthato" again.
        tdb->exec(QStringLiteral("delete from felhasznalok where felhasznalo_azon = ?"), {azon});
    }

    // Only the administrator may reset or change the administrator's password.
    void rendszergazdaJelszavaVedett_data()
    {
        QTest::addColumn<bool>("rendszergazdaVagyok");
        QTest::addColumn<bool>("visszaallitas");
        QTest::newRow("another user resets") << false << true;
        QTest::newRow("another user changes") << false << false;
        QTest::newRow("the administrator resets") << true << true;
    }

    void rendszergazdaJelszavaVedett()
    {
        QFETCH(bool, rendszergazdaVagyok);
        QFETCH(bool, visszaallitas);
        const int adminAzon = tdb->scalar(QStringLiteral("select felhasznalo_azon from felhasznalok "
                                                         "where felhasznalo_loginnev = ?"),
                                          {RendszergazdaLoginNev})
                                  .toInt();
        const QByteArray eredeti = TaroltJelszo(adminAzon);
        const int masik = UjFelhasznalo(QStringLiteral("nem_admin_%1%2").arg(rendszergazdaVagyok).arg(visszaallitas));
        // Restores AktFelhasznalo.Azon on every exit, including a failed check that returns early.
        struct Vissza {
            int azon = AktFelhasznalo.Azon;
            ~Vissza() { AktFelhasznalo.Azon = azon; }
        } vissza;
        // Acts either as the administrator or as a freshly made ordinary user.
        AktFelhasznalo.Azon = rendszergazdaVagyok ? adminAzon : masik;
        auto w = Ablak();
        QVERIFY(w->FelhasznalokQuery->locate(QStringLiteral("felhasznalo_loginnev"), RendszergazdaLoginNev));
        bool parbeszed = false;
        // the timer goes with this function: where no dialog comes, it must not
        // fire in the next test and write into this frame
        QObject idozitoGazda;
        QTimer::singleShot(50, &idozitoGazda, [&] {
            if (auto *f = qobject_cast<TEgyMezoSzerkesztForm *>(QApplication::activeModalWidget())) {
                parbeszed = true;
                f->ErvenytelenitGombClick();
            }
        });
        if (visszaallitas)
            w->JelszoAlapertelmezett();
        else
            w->JelszoValtoztatas();
        // A change is detected as any difference in the stored password bytes.
        const bool megtortent = TaroltJelszo(adminAzon) != eredeti;
        QCOMPARE(megtortent, rendszergazdaVagyok);
        QCOMPARE(VoltUzenet(QStringLiteral("A rendszergazda jelszavát csak a rendszergazda módosíthatja!")),
                 !rendszergazdaVagyok);
        QVERIFY(!parbeszed);
        // Writes the administrator's original bytes back so later tests still find the same
        // password.
        if (megtortent)
            tdb->exec(QStringLiteral("update felhasznalok set felhasznalo_jelszo = ? where felhasznalo_azon = ?"),
                      {eredeti, adminAzon});
    }

    // The administrator row's signature and colour: another user is refused
    // before any dialog opens; nothing is written.
    void rendszergazdaAdataVedett_data()
    {
        QTest::addColumn<bool>("alairas");
        QTest::newRow("signature") << true;
        QTest::newRow("colour") << false;
    }

    void rendszergazdaAdataVedett()
    {
        QFETCH(bool, alairas);
        const int adminAzon = tdb->scalar(QStringLiteral("select felhasznalo_azon from felhasznalok "
                                                         "where felhasznalo_loginnev = ?"),
                                          {RendszergazdaLoginNev})
                                  .toInt();
        // A fingerprint of the row: the md5 of the signature and the colour, with '-' for nulls,
        // compared before and after the attempt.
        const QVariant eredeti = tdb->scalar(QStringLiteral("select concat(ifnull(md5(felhasznalo_alairas),'-'), '/', "
                                                            "ifnull(felhasznalo_szin,'-')) from felhasznalok "
                                                            "where felhasznalo_azon = ?"),
                                             {adminAzon});
        const int masik = UjFelhasznalo(QStringLiteral("nem_admin_adat%1").arg(alairas));
        struct Vissza {
            int azon = AktFelhasznalo.Azon;
            ~Vissza() { AktFelhasznalo.Azon = azon; }
        } vissza;
        AktFelhasznalo.Azon = masik;
        auto w = Ablak();
        QVERIFY(w->FelhasznalokQuery->locate(QStringLiteral("felhasznalo_loginnev"), RendszergazdaLoginNev));
        bool parbeszed = false;
        QObject idozitoGazda;
        // Closes any modal widget and records it; none may open, because the refusal must come
        // before any dialog.
        QTimer::singleShot(50, &idozitoGazda, [&] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                parbeszed = true;
                m->close();
            }
        });
        if (alairas)
            w->Alairas();
        else
            w->SzinAzonosito();
        QVERIFY(!parbeszed);
        QVERIFY(VoltUzenet(QStringLiteral("A rendszergazda adatait csak a rendszergazda módosíthatja!")));
        QCOMPARE(tdb->scalar(QStringLiteral("select concat(ifnull(md5(felhasznalo_alairas),'-'), '/', "
                                            "ifnull(felhasznalo_szin,'-')) from felhasznalok "
                                            "where felhasznalo_azon = ?"),
                             {adminAzon}),
                 eredeti);
    }

    // The password dialog says the longest password the store takes instead
    // of sending one the server refuses.
    void jelszoHossza_data()
    {
        QTest::addColumn<QString>("uj");
        QTest::addColumn<bool>("valtozik");
        // 271 plain letters are accepted and 272 refused. 136 accented letters count 272, one over
        // the limit, so they are refused, and so is a 64 KB paste.
        QTest::newRow("at the limit") << QString(271, u'a') << true;
        QTest::newRow("one over") << QString(272, u'a') << false;
        QTest::newRow("accents count twice") << QString(136, u'é') << false;
        QTest::newRow("64 KB pasted") << QString(65536, u'x') << false;
    }

    void jelszoHossza()
    {
        QFETCH(QString, uj);
        QFETCH(bool, valtozik);
        // The login name is unique per data row, for example "hossz_271a".
        const int azon = UjFelhasznalo(QStringLiteral("hossz_") + QString::number(uj.size()) + uj.left(1));
        auto w = Ablak();
        QVERIFY(w->FelhasznalokQuery->locate(QStringLiteral("felhasznalo_azon"), azon));
        QTimer::singleShot(50, [uj] {
            auto *f = qobject_cast<TEgyMezoSzerkesztForm *>(QApplication::activeModalWidget());
            if (!f)
                return;
            f->TextEdit3->setText(QStringLiteral("titok123"));
            // Lifts the line edits' own length limit so the long text reaches the dialog's check
            // instead of being cut by the editor.
            f->TextEdit1->setMaxLength(100000);
            f->TextEdit2->setMaxLength(100000);
            f->TextEdit1->setText(uj);
            f->TextEdit2->setText(uj);
            f->KivalasztGombClick();
            if (f->isVisible())
                f->ErvenytelenitGombClick();
        });
        w->JelszoValtoztatas();
        QCOMPARE(JelszoEllenoriz(uj, TaroltJelszo(azon)), valtozik);
        // The refusal names the 271 limit and the double count of accents, and appears exactly
        // when nothing was stored.
        QCOMPARE(VoltUzenet(QStringLiteral("A jelszó legfeljebb 271 karakter hosszú lehet (az ékezetes betű kettőnek "
                                           "számít)!")),
                 !valtozik);
    }

    // A log-in name is stored trimmed, as the log-in trims it, so its first
    // password works.
    void bejelentkezesiNevVagva()
    {
        auto w = Ablak();
        db::SqlDataSet *q = w->FelhasznalokQuery;
        q->append();
        // Leading spaces and a trailing tab; the stored name and the first password must both be
        // "szokozos".
        q->setValue(QStringLiteral("felhasznalo_loginnev"), QStringLiteral("  szokozos \t"));
        q->post();
        const int azon = q->asInt(QStringLiteral("felhasznalo_azon"));
        QCOMPARE(tdb->scalar(QStringLiteral("select felhasznalo_loginnev from felhasznalok where felhasznalo_azon = ?"),
                             {azon})
                     .toString(),
                 QStringLiteral("szokozos"));
        QVERIFY(JelszoEllenoriz(QStringLiteral("szokozos"), TaroltJelszo(azon)));
    }

    // Closing with a row the server refuses (a log-in name taken): the
    // window stays open, says why and keeps what was typed, also what was
    // still in the cell editor.
    void bezarasElutasitottSorral()
    {
        UjFelhasznalo(QStringLiteral("foglalt"));
        const int elotte = tdb->scalar(QStringLiteral("select count(*) from felhasznalok")).toInt();
        auto w = Ablak();
        db::SqlDataSet *q = w->FelhasznalokQuery;
        ui::DataGrid *g = w->ViewFelhasznalok;
        // Waits until the window is exposed, so the cell editor can open and take focus.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Navigator->click(ui::DbNavigator::Insert);
        QCOMPARE(q->state(), db::DataSet::State::Insert);
        auto *v = g->tableView();
        int oszlop = -1;
        for (int s = 0; s < v->model()->columnCount(); ++s)
            if (g->columnForSection(s) && g->columnForSection(s)->field() == QLatin1String("felhasznalo_loginnev"))
                oszlop = s;
        QVERIFY(oszlop >= 0);
        // After Insert the view's current row is the new row; only the column is changed.
        const QModelIndex cella = v->model()->index(v->currentIndex().row(), oszlop);
        v->setCurrentIndex(cella);
        v->setFocus();
        v->edit(cella);
        // Waits until the cell editor widget exists before typing into it.
        QTRY_VERIFY(v->indexWidget(cella));
        // The text is still only in the open cell editor, so closing must carry it into the row
        // before posting.
        QTest::keyClicks(v->indexWidget(cella), QStringLiteral("foglalt"));

        // The exit button posts the row; the server refuses the taken name, so the window stays
        // open and the row keeps its text.
        w->KilepesGomb->click();
        QVERIFY(w->isVisible());
        QCOMPARE(q->state(), db::DataSet::State::Insert);
        QCOMPARE(q->asString(QStringLiteral("felhasznalo_loginnev")), QStringLiteral("foglalt"));
        // Exactly one message, of kind Error, is recorded for the refusal, and nothing is
        // inserted.
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().at(0).kind, Dialogs::Kind::Error);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalok")).toInt(), elotte);

        // Put right, the row is saved and the window closes.
        q->setValue(QStringLiteral("felhasznalo_loginnev"), QStringLiteral("szabad"));
        // With a free name the post succeeds and the window closes.
        w->KilepesGomb->click();
        QVERIFY(!w->isVisible());
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalok where felhasznalo_loginnev = 'szabad'"))
                     .toInt(),
                 1);
    }

    // The general-rights editor saves only through "Mentés": Enter and a
    // double-click on a row neither save nor close it.
    void altalanosJogokCsakMentesGombbal()
    {
        const int azon = UjFelhasznalo(QStringLiteral("enter_jog"));
        bool nyitvaMaradt = false;
        AmikorMegnyilik([&](TAltalanosBongeszesForm *w) {
            MindenSor(w, QStringLiteral("IsJogosult"), 1);
            // Return on the grid, Return in the quick-search field and a double-click on row 0,
            // column 1. qWait(20) lets queued events run before the window's visibility is
            // checked.
            QTest::keyClick(w->AltalanosGrid->tableView(), Qt::Key_Return);
            QTest::keyClick(w->GyorsKeresesEdit, Qt::Key_Return);
            auto *v = w->AltalanosGrid->tableView();
            const QModelIndex i = v->model()->index(0, 1);
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
            QTest::qWait(20);
            nyitvaMaradt = w->isVisible();
            w->MegseGomb->click();
        });
        AltalanosJogokSzerkeszt(azon, JogFelhasznalo, QStringLiteral("Enter"), QStringLiteral("enter_jog"));
        QVERIFY(nyitvaMaradt);
        // Nothing was stored for the user, even though every row had been ticked.
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalo_jogok where fj_felhasznalo_azon = ?"),
                             {azon})
                     .toInt(),
                 0);
    }

    // Back from the colour dialog the users window is in front again.
    void szinParbeszedUtanElol()
    {
        const int azon = UjFelhasznalo(QStringLiteral("szines"));
        // A separate top-level window that takes activation as the dialog closes.
        QWidget foablak;
        foablak.resize(300, 200);
        foablak.show();
        auto w = Ablak();
        w->activateWindow();
        // Waits until the users window is really active before the dialog opens.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w.get()));
        QVERIFY(w->FelhasznalokQuery->locate(QStringLiteral("felhasznalo_azon"), azon));
        QTimer::singleShot(50, [&foablak] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                foablak.activateWindow(); // as the main window takes over when a dialog closes
                m->close();
            }
        });
        w->SzinAzonosito();
        // After SzinAzonosito returns, the users window must become active again, even though
        // another window took activation.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w.get()));
    }

    // Another administrator changed the same user meanwhile: a change of
    // another column stays, the same column is a conflict naming them, and in
    // no case is the other change reverted.
    void masikAdminisztratorValtoztatott_data()
    {
        QTest::addColumn<QString>("masikMezo");
        QTest::addColumn<bool>("utkozes");
        QTest::newRow("e-mail, én a nevet") << "felhasznalo_email" << false;
        QTest::newRow("név, én is a nevet") << "felhasznalo_nev" << true;
    }
    void masikAdminisztratorValtoztatott()
    {
        QFETCH(QString, masikMezo);
        QFETCH(bool, utkozes);
        const int azon = UjFelhasznalo(QStringLiteral("ketadmin"));
        auto w = Ablak();
        db::SqlDataSet *q = w->FelhasznalokQuery;
        QVERIFY(q->locate(QStringLiteral("felhasznalo_azon"), azon));
        q->edit();
        q->setValue(QStringLiteral("felhasznalo_nev"), QStringLiteral("Saját Név"));
        // The other change is made on the test's own connection while the session variable names
        // "masik_admin", the name the conflict message must quote. The variable is reset to null
        // after the update.
        tdb->exec(QStringLiteral("set @modosito_felhasznalo = 'masik_admin'"));
        tdb->exec(QStringLiteral("update felhasznalok set %1 = 'masik@pelda.hu' where felhasznalo_azon = ?").arg(masikMezo),
                  {azon});
        tdb->exec(QStringLiteral("set @modosito_felhasznalo = null"));
        QString hiba;
        try {
            // Only RowChangedError is caught; any other exception fails the test.
            q->post();
        } catch (const db::RowChangedError &e) {
            hiba = e.text();
        }
        // In both cases the other administrator's value remains in the table.
        QCOMPARE(tdb->scalar(QStringLiteral("select %1 from felhasznalok where felhasznalo_azon = ?").arg(masikMezo), {azon})
                     .toString(),
                 QStringLiteral("masik@pelda.hu"));
        if (utkozes) {
            QVERIFY2(hiba.startsWith(QStringLiteral("A sort időközben módosította: masik_admin, ")), qPrintable(hiba));
            // On a conflict the row stays in Edit and keeps the name typed in the window.
            QCOMPARE(q->state(), db::DataSet::State::Edit);
            QCOMPARE(q->asString(QStringLiteral("felhasznalo_nev")), QStringLiteral("Saját Név"));
        } else {
            QVERIFY2(hiba.isEmpty(), qPrintable(hiba));
            QCOMPARE(tdb->scalar(QStringLiteral("select felhasznalo_nev from felhasznalok where felhasznalo_azon = ?"), {azon})
                         .toString(),
                     QStringLiteral("Saját Név"));
            // Without a conflict the own name is stored, and after the post the data set shows the
            // other administrator's value of the other column.
            QCOMPARE(q->asString(QStringLiteral("felhasznalo_email")), QStringLiteral("masik@pelda.hu"));
        }
        w.reset();
        tdb->exec(QStringLiteral("delete from felhasznalok where felhasznalo_azon = ?"), {azon});
    }

    // User fields go into the select and the insert, in front of their markers.
    void egyebMezok()
    {
        TFelhasznalokForm::TFelhasznaloSql s = TFelhasznalokForm::FelhasznaloSqlAlap();
        const TFelhasznalokForm::TFelhasznaloSql alap = s;
        // An empty field list leaves the select text unchanged.
        TFelhasznalokForm::EgyebMezokBeszur(s, {});
        QCOMPARE(s.Select, alap.Select);
        TFelhasznalokForm::EgyebMezokBeszur(s, {QStringLiteral("uf_a"), QStringLiteral("uf_b")});
        QVERIFY(s.Select.contains(QStringLiteral(", uf_a, uf_b /* egyebmezok */")));
        // Field names go in front of the insert's field marker, and the same names with a colon in
        // front of its parameter marker.
        QVERIFY(s.Insert.contains(QStringLiteral(", uf_a, uf_b /* egyebmezok */")));
        QVERIFY(s.Insert.contains(QStringLiteral(", :uf_a, :uf_b /* egyebmezok_parameter */")));
        QVERIFY(s.Update.isEmpty()); // updates write only the changed columns

        // Two user fields are read and saved on insert and update.
        tdb->exec(QStringLiteral("alter table felhasznalok add column uf_szint int null comment 'user field', "
                                 "add column uf_jel varchar(20) null comment 'a user field too'"));
        auto w = Ablak();
        db::SqlDataSet *q = w->FelhasznalokQuery;
        QVERIFY(q->hasField(QStringLiteral("uf_szint")));
        QVERIFY(q->hasField(QStringLiteral("uf_jel")));
        q->append();
        q->setValue(QStringLiteral("felhasznalo_loginnev"), QStringLiteral("ufteszt"));
        q->setValue(QStringLiteral("uf_szint"), 3);
        q->post();
        q->edit();
        q->setValue(QStringLiteral("uf_jel"), QStringLiteral("jó"));
        q->post();
        QCOMPARE(tdb->scalar(QStringLiteral("select concat(uf_szint, uf_jel) from felhasznalok "
                                            "where felhasznalo_loginnev = 'ufteszt'"))
                     .toString(),
                 QStringLiteral("3jó"));
        AblakKep(w.get(), QStringLiteral("felhasznalok"));
        // Headers are as wide as their captions and the filter arrow.
        const QFontMetrics betu(w->ViewFelhasznalok->font());
        // Each visible column wider than zero must fit its caption plus 30 pixels.
        for (const ui::GridColumn *c : w->ViewFelhasznalok->columns())
            if (c->isVisible() && c->width() > 0)
                QVERIFY2(c->width() >= betu.horizontalAdvance(c->caption()) + 30, qPrintable(c->caption()));
        // The window is destroyed before the columns are dropped, so later tests see the table as
        // it was.
        w.reset();
        tdb->exec(QStringLiteral("alter table felhasznalok drop column uf_szint, drop column uf_jel"));
    }
};

// QTEST_MAIN provides main(), which creates the application object and runs every private slot as
// a test.
QTEST_MAIN(TstFelhasznalok)
#include "tst_felhasznalok.moc"
