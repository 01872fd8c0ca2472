// Two workstations on one row: a save never overwrites unseen what the other
// one stored meanwhile, whatever columns the window's own statement writes
// and whichever way the value is written (the settings window's values,
// pictures and passwords).
#include "ablakteszt.h"
#include "adatteszt.h"
#include "kepteszt.h"

#include "app/tbeallitasform.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "generic/tformaltalanosegymezotszerkeszt.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

class TstKetMunkaallomas : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    QTemporaryDir programDir;

    // Reads one value through the test database's own connection, so it shows what is stored, not
    // what a data set holds in its buffer.
    QString Ertek(const QString &sql) { return tdb->scalar(sql).toString(); }

    // Builds the settings window, shows it and waits zero milliseconds so queued events run, then
    // opens the "Általános" category and moves BeallitasQuery onto the row named nev; a failure
    // only warns, so the test fails later on its own checks.
    std::unique_ptr<TBeallitasForm> Ablak(const QString &nev)
    {
        auto w = std::make_unique<TBeallitasForm>();
        w->show();
        QTest::qWait(0);
        if (!w->CsoportMegnyit(QStringLiteral("Általános")))
            qWarning("no category");
        if (!w->BeallitasQuery->locate(QStringLiteral("beallitasok_megnevezes"), nev))
            qWarning("no row %s", qPrintable(nev));
        return w;
    }

private slots:
    // Sets up two tables: ketiro has a primary key and kulcsnelkul has none, so rows of
    // kulcsnelkul cannot be identified for ellenorizhetetlenUtasitas. The grants give the
    // configured database user read and write rights on both tables.
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("ketallomas"), programDir, MindigIgen, TestDatabase::Options{false, false});
        REQUIRE_TEST_DB(*tdb);
        TesztFelhasznaloBejelentkezve();
        tdb->exec(QStringLiteral("create table ketiro (id int primary key, a varchar(20), b varchar(20))"));
        tdb->exec(QStringLiteral("create table kulcsnelkul (a varchar(20), b varchar(20))"));
        tdb->exec(QStringLiteral("grant select, insert, update, delete on `%1`.ketiro to '%2'@'127.0.0.1'")
                      .arg(tdb->kemenyName(), TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("user"))));
        tdb->exec(QStringLiteral("grant select, insert, update, delete on `%1`.kulcsnelkul to '%2'@'127.0.0.1'")
                      .arg(tdb->kemenyName(), TestDatabase::configValue(QStringLiteral("database"), QStringLiteral("user"))));
    }
    // Each test starts from the same rows: ketiro row 1 as a1/b1, and three settings in group 1.
    // Szoveg is a plain value, Jelszo uses the 'PW' editor, and Logo uses the 'IMAGE' editor with
    // a null value.
    void init()
    {
        ui::Dialogs::clear();
        tdb->exec(QStringLiteral("delete from ketiro"));
        tdb->exec(QStringLiteral("insert into ketiro values (1, 'a1', 'b1')"));
        tdb->exec(QStringLiteral("delete from beallitasok"));
        tdb->exec(QStringLiteral("delete from beallitascsoport"));
        tdb->exec(QStringLiteral("insert into beallitascsoport (bcs_azon, bcs_megnevezes, bcs_sorrend, bcs_IsBovitheto) "
                                 "values (1, 'Általános', 1, '0')"));
        tdb->exec(QStringLiteral(
            "insert into beallitasok (beallitasok_csoport_azon, beallitasok_megnevezes, beallitasok_caption, beallitasok_ertek,"
            " beallitasok_IsEditable, beallitasok_sorrend, beallitasok_editor) values "
            "(1, 'Szoveg', 'Szöveg', 'eredeti', '1', 1, ''),"
            "(1, 'Jelszo', 'Jelszó', 'titok', '1', 2, 'PW'),"
            "(1, 'Logo', 'Logó', null, '1', 3, 'IMAGE')"));
    }
    // Runs the shared after-window cleanup after every test function.
    void cleanup() { AblakTesztUtan(); }

    // An own update statement is checked on every field it names, not only
    // on those this workstation changed.
    void sajatUtasitasMindenMezo()
    {
        db::SqlDataSet d(MyConnection(), QStringLiteral("select id, a, b from ketiro"));
        d.setUpdateTable(QStringLiteral("ketiro"));
        // The statement names both a and b. This workstation changes only a, and the other one
        // changes only b, yet the post must still be refused.
        d.setUpdateSql(QStringLiteral("update ketiro set a = :a, b = :b where id = :OLD_id"));
        d.open();
        d.edit();
        d.setValue(QStringLiteral("a"), QStringLiteral("itt"));
        // A write through tdb stands for the other workstation changing the row after this data
        // set read it.
        tdb->exec(QStringLiteral("update ketiro set b = 'máshol' where id = 1"));
        QVERIFY_THROWS_EXCEPTION(db::RowChangedError, d.post());
        // A refused post leaves the data set in Edit with the typed value kept, and the stored row
        // keeps a1 with the other workstation's b.
        QCOMPARE(d.state(), db::DataSet::State::Edit);
        QCOMPARE(Ertek(QStringLiteral("select concat(a, '/', b) from ketiro")), QStringLiteral("a1/máshol"));
        // what the user chooses then: the row read again, the edit made anew
        d.reloadRow();
        // After the reload, b = 'máshol' becomes the starting point, so the same edit now posts as
        // itt/máshol.
        d.edit();
        d.setValue(QStringLiteral("a"), QStringLiteral("itt"));
        d.post();
        QCOMPARE(Ertek(QStringLiteral("select concat(a, '/', b) from ketiro")), QStringLiteral("itt/máshol"));
    }

    // Another workstation holds the row: the user hears so in plain words at
    // the first lock wait timeout; neither the post nor the transaction
    // around it is tried again, and the edit stays to be saved later.
    void zaroltSor()
    {
        // A one-second lock wait keeps the blocked post short. The scope guard restores the
        // default even when a failing QCOMPARE returns early from the function.
        db::exec(MyConnection(), QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        const auto vissza = qScopeGuard([] {
            db::exec(MyConnection(), QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
        });
        db::SqlDataSet d(MyConnection(), QStringLiteral("select id, a, b from ketiro"));
        d.setUpdateTable(QStringLiteral("ketiro"));
        d.open();
        d.edit();
        d.setValue(QStringLiteral("a"), QStringLiteral("itt"));
        // tdb opens a transaction and locks row 1 with select ... for update, so this session's
        // update has to wait until the timeout.
        tdb->exec(QStringLiteral("start transaction"));
        tdb->exec(QStringLiteral("select * from ketiro where id = 1 for update"));
        // Counts how many times Transaction::run calls its body; a count of 1 shows the
        // transaction was not retried.
        int probak = 0;
        try {
            db::Transaction::run(MyConnection(), [&] {
                ++probak;
                d.post();
            });
            QFAIL("the post went through a locked row");
        } catch (const db::DbError &e) {
            // 1205 is MySQL's lock wait timeout error; its text must mention the other
            // workstation.
            QCOMPARE(e.code(), 1205);
            QVERIFY2(e.text().contains(QStringLiteral("másik munkaállomás")), qPrintable(e.text()));
        }
        // Rolling back releases the lock, and the edit that stayed in Edit state then posts
        // normally.
        tdb->exec(QStringLiteral("rollback"));
        QCOMPARE(probak, 1);
        QCOMPARE(d.state(), db::DataSet::State::Edit);
        d.post();
        QCOMPARE(Ertek(QStringLiteral("select a from ketiro")), QStringLiteral("itt"));
    }

    // An own statement whose row cannot be identified is refused when the
    // data set opens, not when a user saves.
    void ellenorizhetetlenUtasitas()
    {
        db::SqlDataSet d(MyConnection(), QStringLiteral("select a, b from kulcsnelkul"));
        d.setUpdateSql(QStringLiteral("update kulcsnelkul set a = :a where a = :OLD_a"));
        // The row is identified only by a, a column with no key, so open throws before any save is
        // tried.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, d.open());
        db::SqlDataSet t(MyConnection(), QStringLiteral("select a, b from kulcsnelkul"));
        t.setUpdateTable(QStringLiteral("kulcsnelkul"));
        t.setDeleteSql(QStringLiteral("delete from kulcsnelkul where a = :OLD_a"));
        // An update table is set, but the own delete statement still identifies the row by a
        // alone, and it is refused in the same way.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, t.open());
    }

    // The settings window: its value column is worked out by its select.
    // Another workstation's new value is reported, not overwritten; its new
    // caption stays when this one saves a value.
    void beallitasErtekMashol()
    {
        auto w = Ablak(QStringLiteral("Szoveg"));
        db::SqlDataSet *d = w->BeallitasQuery;
        d->edit();
        // The field edited is beallitasok_szoveg, while the other workstation writes
        // beallitasok_ertek, and that write still blocks the post.
        d->setValue(QStringLiteral("beallitasok_szoveg"), QStringLiteral("innen"));
        tdb->exec(QStringLiteral("update beallitasok set beallitasok_ertek = 'onnan' where beallitasok_megnevezes = 'Szoveg'"));
        QVERIFY_THROWS_EXCEPTION(db::RowChangedError, d->post());
        QCOMPARE(d->state(), db::DataSet::State::Edit);
        QCOMPARE(d->asString(QStringLiteral("beallitasok_szoveg")), QStringLiteral("innen"));
        QCOMPARE(Ertek(QStringLiteral("select beallitasok_ertek from beallitasok where beallitasok_megnevezes = 'Szoveg'")),
                 QStringLiteral("onnan"));
    }
    void beallitasFeliratMashol()
    {
        auto w = Ablak(QStringLiteral("Szoveg"));
        db::SqlDataSet *d = w->BeallitasQuery;
        d->edit();
        d->setValue(QStringLiteral("beallitasok_szoveg"), QStringLiteral("innen"));
        // Only the caption and editor change elsewhere, so the post succeeds. The concat then
        // shows that the save wrote the value without putting back the old caption or editor.
        tdb->exec(QStringLiteral("update beallitasok set beallitasok_caption = 'Új felirat', beallitasok_editor = 'M' "
                                 "where beallitasok_megnevezes = 'Szoveg'"));
        d->post();
        QCOMPARE(Ertek(QStringLiteral("select concat_ws('|', beallitasok_ertek, beallitasok_caption, beallitasok_editor) "
                                      "from beallitasok where beallitasok_megnevezes = 'Szoveg'")),
                 QStringLiteral("innen|Új felirat|M"));
    }

    // Pictures and passwords are written on their own: the same rule.
    void kepMashol()
    {
        // A 20 by 10 blue image is saved as JPEG bytes in programDir. The final check compares the
        // stored value with JpgBajtok(img) again.
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::blue);
        const QString fajl = programDir.filePath(QStringLiteral("kek.jpg"));
        QFile f(fajl);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(JpgBajtok(img));
        f.close();
        auto w = Ablak(QStringLiteral("Logo"));
        QTest::qWait(1100); // the time stamp counts whole seconds
        tdb->exec(QStringLiteral("update beallitasok set beallitasok_ertek = 'masik kep' where beallitasok_megnevezes = 'Logo'"));
        // Loading the picture saves it straight away, and it is refused like a normal post because
        // the other workstation's value was stored after the row was read.
        QVERIFY_THROWS_EXCEPTION(db::RowChangedError, w->KepBetolt(fajl));
        QCOMPARE(Ertek(QStringLiteral("select beallitasok_ertek from beallitasok where beallitasok_megnevezes = 'Logo'")),
                 QStringLiteral("masik kep"));
        // read again, it is written
        w->BeallitasQuery->reloadRow();
        QVERIFY(w->KepBetolt(fajl));
        QCOMPARE(tdb->scalar(QStringLiteral("select beallitasok_ertek from beallitasok where beallitasok_megnevezes = 'Logo'"))
                     .toByteArray(),
                 JpgBajtok(img));
    }
    void jelszoMashol()
    {
        auto w = Ablak(QStringLiteral("Jelszo"));
        // As with the picture, the wait lets the other workstation's change carry a later time
        // stamp than the window's read.
        QTest::qWait(1100);
        tdb->exec(QStringLiteral("update beallitasok set beallitasok_ertek = 'masik' where beallitasok_megnevezes = 'Jelszo'"));
        // The handler must be registered before ExtraGombClick opens the editor: it types the new
        // password and clicks the select button.
        AmikorModal<TFormAltalanosEgyMezotSzerkeszt>([](TFormAltalanosEgyMezotSzerkeszt *f) {
            if (auto *e = qobject_cast<QLineEdit *>(f->Elem(QStringLiteral("EditSzoveg"))))
                e->setText(QStringLiteral("uj-jelszo"));
            QTest::mouseClick(f->KivalasztGomb(), Qt::LeftButton);
        });
        // Button 0 opens the password editor, and saving the typed password is refused because the
        // stored value changed.
        QVERIFY_THROWS_EXCEPTION(db::RowChangedError, w->ExtraGombClick(0));
        QCOMPARE(Ertek(QStringLiteral("select beallitasok_ertek from beallitasok where beallitasok_megnevezes = 'Jelszo'")),
                 QStringLiteral("masik"));
    }
};

QTEST_MAIN(TstKetMunkaallomas)
#include "tst_ketmunkaallomas.moc"
