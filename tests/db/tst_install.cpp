// The installer: repeatable, complete, and the client's user has what it needs.
#include "testdatabase.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// These tables are present in a full install and absent from one made with {false, false}.
// withoutOptionalTablesThenUpgrade expects none of them before the rerun and all of them after it.
const QStringList kOptionalTables{
    QStringLiteral("y_scheduler_forditas"), QStringLiteral("_gridek"),
    QStringLiteral("_ablak_objektumok_leiras"), QStringLiteral("_ablak_objektumok_user_jogok"),
    QStringLiteral("_grid_view_szerkesztes_jog_leiras"), QStringLiteral("_grid_view_szerkesztes_jogok"),
    QStringLiteral("adat_lathatosag"), QStringLiteral("_user_mezok_sorok"), QStringLiteral("_user_mezok_view_layout")};

// Returns the first column of every result row as text, in the order the query gives; the list is
// empty when there are no rows.
QStringList column(const TestDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q = db.exec(sql, binds);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Structure, data and routines of both databases, as text.
QStringList snapshot(const TestDatabase &db)
{
    QStringList out;
    // Matches the AUTO_INCREMENT=<n> clause of a create statement, which reflects the table's next
    // row id rather than its structure; data is compared through the checksum instead.
    static const QRegularExpression autoInc(QStringLiteral(" AUTO_INCREMENT=\\d+"));
    // Schemas, tables and routines are walked in a fixed order, with tables and routines sorted by
    // name, so two snapshots can be compared entry by entry.
    for (const QString &schema : {db.kemenyName(), db.uzletName()}) {
        const QStringList tables = column(db, QStringLiteral(
            "select table_name from information_schema.tables where table_schema = ? order by table_name"), {schema});
        for (const QString &t : tables) {
            // Column 1 of show create table is the statement itself, and column 1 of checksum
            // table is the checksum; the checksum is prefixed with the table name so a mismatch
            // shows which table changed.
            QSqlQuery q = db.exec(QStringLiteral("show create table `%1`.`%2`").arg(schema, t));
            q.next();
            out << q.value(1).toString().remove(autoInc);
            QSqlQuery c = db.exec(QStringLiteral("checksum table `%1`.`%2`").arg(schema, t));
            c.next();
            out << t + QLatin1Char('=') + c.value(1).toString();
        }
        QSqlQuery r = db.exec(QStringLiteral(
            "select routine_name, routine_type, dtd_identifier, routine_definition from information_schema.routines"
            " where routine_schema = ? order by routine_name"), {schema});
        // Name, type, return type and body are joined into one entry, so a changed signature or
        // body of any routine changes the snapshot.
        while (r.next())
            out << r.value(0).toString() + r.value(1).toString() + r.value(2).toString() + r.value(3).toString();
    }
    QSqlQuery g = db.exec(QStringLiteral("show grants for 'qrv_user'@'127.0.0.1'"));
    QStringList grants;
    while (g.next()) {
        // the user is shared by every test database: only the grants on ours
        const QString grant = g.value(0).toString();
        if (grant.contains(db.kemenyName()))
            grants << grant;
    }
    // table-level grants come in the server's cache order, which other
    // databases' installs running meanwhile change
    grants.sort();
    // Structure, checksums and routines come first and the sorted grants last; both snapshots are
    // built the same way, so equal lists mean an unchanged install.
    return out + grants;
}

} // namespace

class TstInstall : public QObject
{
    Q_OBJECT

private slots:
    void secondRunChangesNothing_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("schema only") << false;
        QTest::newRow("with demo data") << true;
    }
    void secondRunChangesNothing()
    {
        QFETCH(bool, demo);
        // Each data row uses its own database name, inst or inst_demo, so the demo data of one row
        // does not appear in the other row's snapshot.
        TestDatabase db(demo ? QStringLiteral("inst_demo") : QStringLiteral("inst"), {true, demo});
        REQUIRE_TEST_DB(db);
        const QStringList before = snapshot(db);
        QString out;
        // The installer's output becomes the failure message, so a failed rerun shows why it
        // stopped.
        QVERIFY2(db.runInstaller(demo ? QStringList{QStringLiteral("--demo")} : QStringList{}, &out), qPrintable(out));
        const QStringList after = snapshot(db);
        // Sizes are compared first, then each entry, so a failure names the first differing table
        // statement, checksum, routine or grant.
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(after.at(i), before.at(i));
    }

    void everyTableHasPrimaryKeyAndIsInnoDb()
    {
        TestDatabase db(QStringLiteral("inst_pk"));
        REQUIRE_TEST_DB(db);
        for (const QString &schema : {db.kemenyName(), db.uzletName()}) {
            // Lists the schema's tables that have no PRIMARY KEY constraint in information_schema;
            // a pass needs an empty list, and any names found are printed.
            const QStringList noKey = column(db, QStringLiteral(
                "select t.table_name from information_schema.tables t where t.table_schema = ?"
                " and not exists (select 1 from information_schema.table_constraints c where c.table_schema = t.table_schema"
                " and c.table_name = t.table_name and c.constraint_type = 'PRIMARY KEY')"), {schema});
            QVERIFY2(noKey.isEmpty(), qPrintable(noKey.join(QLatin1Char(','))));
            // Also fails for a table whose collation does not start with utf8mb4, not only for an
            // engine other than InnoDB.
            const QStringList notInno = column(db, QStringLiteral(
                "select table_name from information_schema.tables where table_schema = ?"
                " and (engine <> 'InnoDB' or table_collation not like 'utf8mb4%')"), {schema});
            QVERIFY2(notInno.isEmpty(), qPrintable(notInno.join(QLatin1Char(','))));
        }
        // the optional columns of the view styles are there in a full install
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from information_schema.columns where table_schema = database()"
                                          " and table_name = '_gridek' and column_name in ('g_ribbon_sema','g_layout_hatter_color')")).toInt(), 2);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from information_schema.columns where table_schema = database()"
                                          " and table_name = 'felhasznalok' and column_name = 'felhasznalo_alairas'")).toInt(), 1);
    }

    void withoutOptionalTablesThenUpgrade()
    {
        TestDatabase db(QStringLiteral("inst_noopt"), {false, false});
        REQUIRE_TEST_DB(db);
        // Builds the quoted IN list, e.g. 'y_scheduler_forditas','_gridek',…, with one quote added
        // at each end around the joined names.
        const QString in = QStringLiteral("'") + kOptionalTables.join(QStringLiteral("','")) + QStringLiteral("'");
        const QString count = QStringLiteral("select count(*) from information_schema.tables where table_schema = database()"
                                             " and table_name in (%1)").arg(in);
        QCOMPARE(db.scalar(count).toInt(), 0);
        // felhasznalok_beallitasok is expected even in the install without optional tables.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from information_schema.tables where table_schema = database()"
                                          " and table_name = 'felhasznalok_beallitasok'")).toInt(), 1);
        // A row written before the rerun must survive it, checked by the count of 1 after the
        // installer runs.
        db.exec(QStringLiteral("insert into munkalap (munkalap_azon) values ('2026-000001')"));
        QString out;
        QVERIFY2(db.runInstaller({}, &out), qPrintable(out));
        QCOMPARE(db.scalar(count).toInt(), int(kOptionalTables.size()));
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from munkalap")).toInt(), 1); // data kept
    }

    void clientUserCanWorkButNotAdminister()
    {
        TestDatabase db(QStringLiteral("inst_user"));
        REQUIRE_TEST_DB(db);
        {
            // Opens a connection as the client's user under the name kliens; the braces end it
            // before removeDatabase.
            QSqlDatabase c = db.openClient(QStringLiteral("kliens"));
            QVERIFY2(c.isOpen(), qPrintable(c.lastError().text()));
            QSqlQuery q(c);
            QVERIFY2(q.exec(QStringLiteral("select GetEgyBeallitas('valami') Vissza")), qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            // A missing setting reads as -1 for the client user, the same value TstRoutines
            // expects on the admin connection.
            QCOMPARE(q.value(0).toString(), QStringLiteral("-1"));
            // These statements cover what the client needs: the setting routines, temporary
            // tables, the identifier generator and reading the other schema. The last two
            // statements must be refused.
            QVERIFY(q.exec(QStringLiteral("call SetEgyBeallitas('Kliens', '1')")));
            QVERIFY(q.exec(QStringLiteral("create temporary table Y_TT_Proba (a int)")));
            QVERIFY(q.exec(QStringLiteral("select generate_munkalap_azon()")));
            QVERIFY(q.exec(QStringLiteral("select count(*) from `%1`.foglalas").arg(db.uzletName())));
            QVERIFY(!q.exec(QStringLiteral("select count(*) from mysql.user")));
            QVERIFY(!q.exec(QStringLiteral("create database fumaro_idegen")));
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kliens"));
    }

    void badDatabaseNameRefused()
    {
        QProcess p;
        // Merged channels put standard error into readAll as well, where the refusal message may
        // be written.
        p.setProcessChannelMode(QProcess::MergedChannels);
        // The name holds a backtick, a semicolon and a comment marker. The script must reject it
        // with a non-zero exit and the message checked below.
        p.start(TestDatabase::sourceDir() + QStringLiteral("/scripts/db-install"),
                {QStringLiteral("--kemeny-db"), QStringLiteral("x`; drop database mysql; --")});
        // Allows up to 60 seconds for the script to finish before the test fails.
        QVERIFY(p.waitForFinished(60000));
        QVERIFY(p.exitCode() != 0);
        QVERIFY(QString::fromUtf8(p.readAll()).contains(QStringLiteral("Érvénytelen adatbázisnév")));
    }
};

QTEST_GUILESS_MAIN(TstInstall)
#include "tst_install.moc"
