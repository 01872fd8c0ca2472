/*
 * Tests SqlHiv and SqlHivParameterekkel, which run SQL text on the connection according to a call
 * kind, along with the literal helpers, QueryNyit, db::execAll and the SQL monitor. initTestCase
 * builds a test database with table proba, a function returning NULL and an inserting procedure,
 * then passes it to MyConnectionTesztre. init restores the same two rows before every test. The
 * monitor is enabled per test with a sink that appends each entry to m_naplo, which shows what
 * statement text reached the server, or that none did; cleanup detaches and disables it. Error
 * tests catch db::DbError and then prove the connection still answers.
 */
#include "adatteszt.h"

#include "data/taroltejarasmeghivas.h"
#include "db/literal.h"
#include "db/sqlmonitor.h"
#include "db/statement.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstSqlHiv : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    // Monitor entries captured by the sink set in init, in the order the statements were sent;
    // emptied before each test.
    QList<db::SqlMonitor::Entry> m_naplo;

    // Counts the proba rows matching a raw condition spliced into the statement; the default 1
    // counts every row. Used to check the table's state after a call.
    int sorok(const QString &where = QStringLiteral("1"))
    {
        return m_db->scalar(QStringLiteral("select count(*) from proba where ") + where).toInt();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>(QStringLiteral("sqlhiv"));
        REQUIRE_TEST_DB(*m_db);
        m_db->exec(QStringLiteral("create table proba (azon int primary key, nev varchar(100), szam decimal(10,2), "
                                  "datum datetime)"));
        // t_null supports the fuggv NULL row, and t_beszur supports the proci rows by inserting a
        // row named uj.
        m_db->exec(QStringLiteral("create function t_null() returns text return null"));
        m_db->exec(QStringLiteral("create procedure t_beszur(in p int) insert into proba(azon, nev) values (p, 'uj')"));
        MyConnectionTesztre(*m_db);
    }

    void init()
    {
        // Row 1 has every column set and row 2 only its key, with the rest null. The decimal and
        // datetime rows read row 1's values back.
        m_db->exec(QStringLiteral("delete from proba"));
        m_db->exec(QStringLiteral("insert into proba values (1, 'egy', 1.5, '2024-03-05 10:20:30'), "
                                  "(2, null, null, null)"));
        m_naplo.clear();
        // The monitor is on for every test; monitorKikapcsolva turns it off itself.
        db::SqlMonitor::setEnabled(true);
        db::SqlMonitor::setSink([this](const db::SqlMonitor::Entry &e) { m_naplo << e; });
    }

    void cleanup()
    {
        // The sink is detached first, so no later statement appends to m_naplo through the
        // captured this pointer.
        db::SqlMonitor::setSink({});
        db::SqlMonitor::setEnabled(false);
    }

    // kind, text, result, and a condition on proba that must hold afterwards
    void hivasTipusok_data()
    {
        // Kinds are matched exactly, including case and trailing blanks. proci wraps the text in
        // Call, and fuggv wraps it in select ... Vissza. lekerdezes and parancs send the text as
        // given. Any other spelling runs nothing and returns empty text.
        QTest::addColumn<QString>("tipus");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("vart");
        QTest::addColumn<QString>("utana"); // count of rows matching must be 1
        QTest::addColumn<QString>("elkuldve"); // statement the server got; empty = nothing sent

        // The server receives Call plus the text, and the new row 5 exists afterwards.
        QTest::newRow("proci") << QStringLiteral("proci") << QStringLiteral("t_beszur(5)") << QString()
                               << QStringLiteral("azon=5") << QStringLiteral("Call t_beszur(5)");
        // The condition reads as azon=5 or (azon=1 and nev='egy'). A count of 1 therefore proves
        // that row 5 was never inserted, because an inserted row would make it 2.
        QTest::newRow("Proci sends nothing") << QStringLiteral("Proci") << QStringLiteral("t_beszur(5)") << QString()
                                             << QStringLiteral("azon=5 or azon=1 and nev='egy'") << QString();
        // The expected -1 is what the function on the server returns for this name; note the
        // trailing blank after Vissza in the statement sent.
        QTest::newRow("fuggv") << QStringLiteral("fuggv") << QStringLiteral("GetEgyBeallitas('nincs ilyen')")
                               << QStringLiteral("-1") << QStringLiteral("azon=1")
                               << QStringLiteral("select GetEgyBeallitas('nincs ilyen') Vissza ");
        // Any expression works: 40+2 is sent as select 40+2 Vissza and returns 42.
        QTest::newRow("fuggv expression") << QStringLiteral("fuggv") << QStringLiteral("40+2") << QStringLiteral("42")
                                          << QStringLiteral("azon=1") << QStringLiteral("select 40+2 Vissza ");
        // A NULL result becomes an empty string, the same as a query with no row.
        QTest::newRow("fuggv NULL") << QStringLiteral("fuggv") << QStringLiteral("t_null()") << QString()
                                    << QStringLiteral("azon=1") << QStringLiteral("select t_null() Vissza ");
        QTest::newRow("lekerdezes") << QStringLiteral("lekerdezes")
                                    << QStringLiteral("select nev Vissza from proba where azon=1")
                                    << QStringLiteral("egy") << QStringLiteral("azon=1")
                                    << QStringLiteral("select nev Vissza from proba where azon=1");
        // The result column is found whatever the case of vissza, and it need not come first,
        // since azon stands before it.
        QTest::newRow("lekerdezes lower-case vissza")
            << QStringLiteral("lekerdezes") << QStringLiteral("select azon, nev vissza from proba where azon=1")
            << QStringLiteral("egy") << QStringLiteral("azon=1")
            << QStringLiteral("select azon, nev vissza from proba where azon=1");
        QTest::newRow("lekerdezes no row") << QStringLiteral("lekerdezes")
                                           << QStringLiteral("select nev Vissza from proba where azon=99") << QString()
                                           << QStringLiteral("azon=1")
                                           << QStringLiteral("select nev Vissza from proba where azon=99");
        QTest::newRow("lekerdezes NULL") << QStringLiteral("lekerdezes")
                                         << QStringLiteral("select nev Vissza from proba where azon=2") << QString()
                                         << QStringLiteral("azon=2")
                                         << QStringLiteral("select nev Vissza from proba where azon=2");
        // Values come back in the server's text form: a decimal(10,2) holding 1.5 reads as 1.50.
        QTest::newRow("decimal as the server writes it")
            << QStringLiteral("lekerdezes") << QStringLiteral("select szam Vissza from proba where azon=1")
            << QStringLiteral("1.50") << QStringLiteral("azon=1")
            << QStringLiteral("select szam Vissza from proba where azon=1");
        // A datetime reads back with a space between date and time, exactly as it was inserted.
        QTest::newRow("datetime as the server writes it")
            << QStringLiteral("lekerdezes") << QStringLiteral("select datum Vissza from proba where azon=1")
            << QStringLiteral("2024-03-05 10:20:30") << QStringLiteral("azon=1")
            << QStringLiteral("select datum Vissza from proba where azon=1");
        // Statements in one parancs call run in order; afterwards row 2 must remain as the only
        // row.
        QTest::newRow("parancs delete and commit in one call")
            << QStringLiteral("parancs") << QStringLiteral("delete from proba where azon=1; commit;") << QString()
            << QStringLiteral("azon=2 and (select count(*) from proba)=1")
            << QStringLiteral("delete from proba where azon=1; commit;");
        // Both updates take effect: row 2 holds b and some row holds a.
        QTest::newRow("parancs two changes") << QStringLiteral("parancs")
                                             << QStringLiteral("update proba set nev='a' where azon=1;\n"
                                                               "update proba set nev='b' where azon=2;\ncommit;")
                                             << QString() << QStringLiteral("nev='b' and azon=2 and exists "
                                                                            "(select 1 from proba where nev='a')")
                                             << QStringLiteral("update proba set nev='a' where azon=1;\n"
                                                               "update proba set nev='b' where azon=2;\ncommit;");
        QTest::newRow("FUGGV sends nothing") << QStringLiteral("FUGGV") << QStringLiteral("1") << QString()
                                             << QStringLiteral("azon=1") << QString();
        QTest::newRow("empty kind sends nothing") << QString() << QStringLiteral("delete from proba") << QString()
                                                  << QStringLiteral("azon=1") << QString();
        // Even a trailing blank makes the kind unknown, so the delete never runs and row 1
        // survives.
        QTest::newRow("kind with blank sends nothing") << QStringLiteral("parancs ")
                                                       << QStringLiteral("delete from proba") << QString()
                                                       << QStringLiteral("azon=1") << QString();
    }
    // Checks the returned text, then the table condition, then the monitor. When a statement is
    // expected, only the first entry is compared with it.
    void hivasTipusok()
    {
        QFETCH(QString, tipus);
        QFETCH(QString, sql);
        QFETCH(QString, vart);
        QFETCH(QString, utana);
        QFETCH(QString, elkuldve);
        QCOMPARE(SqlHiv(sql, tipus), vart);
        QCOMPARE(sorok(utana), 1);
        if (elkuldve.isEmpty()) {
            QCOMPARE(m_naplo.size(), 0);
        } else {
            QVERIFY(!m_naplo.isEmpty());
            QCOMPARE(m_naplo.first().statement, elkuldve);
        }
    }

    // Every error reaches the caller, also that of a later statement, and the
    // connection goes on working afterwards.
    void hibak_data()
    {
        // kod is the code the caught db::DbError must carry. The missing Vissza case expects -1,
        // because its statement is valid and the error does not come from the server.
        QTest::addColumn<QString>("tipus");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("utana");

        QTest::newRow("later statement of parancs") << QStringLiteral("parancs")
                                                    << QStringLiteral("delete from proba where azon=1; "
                                                                      "delete from nincs_ilyen_tabla; commit;")
                                                    << 1146 << QStringLiteral("azon=2");
        // When the first statement fails, the delete after it is not run, so row 1 is still there.
        QTest::newRow("first statement of parancs") << QStringLiteral("parancs")
                                                    << QStringLiteral("delete from nincs_ilyen_tabla; "
                                                                      "delete from proba where azon=1;")
                                                    << 1146 << QStringLiteral("azon=1");
        // An error in a later statement of a lekerdezes still surfaces, although the first
        // statement already produced a Vissza value.
        QTest::newRow("later statement of lekerdezes")
            << QStringLiteral("lekerdezes") << QStringLiteral("select 1 Vissza; select * from nincs_ilyen_tabla")
            << 1146 << QStringLiteral("azon=1");
        QTest::newRow("fuggv syntax") << QStringLiteral("fuggv") << QStringLiteral("1 +(") << 1064
                                      << QStringLiteral("azon=1");
        QTest::newRow("no Vissza column") << QStringLiteral("lekerdezes")
                                          << QStringLiteral("select nev from proba where azon=1") << -1
                                          << QStringLiteral("azon=1");
        // With an empty name, SetEgyBeallitas raises an error from the server-side procedure;
        // hibaSzovegeMagyarul checks its text.
        QTest::newRow("procedure signals") << QStringLiteral("proci") << QStringLiteral("SetEgyBeallitas('', 'x')")
                                           << 1644 << QStringLiteral("azon=1");
        QTest::newRow("unknown procedure") << QStringLiteral("proci") << QStringLiteral("nincs_ilyen()") << 1305
                                           << QStringLiteral("azon=1");
    }
    // After each caught error, the same connection must still answer. A fuggv count through SqlHiv
    // must equal the count read through the test database's own access.
    void hibak()
    {
        QFETCH(QString, tipus);
        QFETCH(QString, sql);
        QFETCH(int, kod);
        QFETCH(QString, utana);
        try {
            SqlHiv(sql, tipus);
            QFAIL("no error");
        } catch (const db::DbError &e) {
            QCOMPARE(e.code(), kod);
            QVERIFY(!e.text().isEmpty());
        }
        QCOMPARE(sorok(utana), 1);
        QCOMPARE(SqlHiv(QStringLiteral("(select count(*) from proba)"), QStringLiteral("fuggv")),
                 QString::number(sorok()));
    }

    // The message text raised on the server reaches the caller unchanged, accents included.
    void hibaSzovegeMagyarul()
    {
        try {
            SqlHiv(QStringLiteral("SetEgyBeallitas('', 'x')"), QStringLiteral("proci"));
            QFAIL("no error");
        } catch (const db::DbError &e) {
            QCOMPARE(e.text(), QStringLiteral("A beállítás neve nem lehet üres!"));
        }
    }

    // parameterek holds flat name/value pairs, and the names are given without the colon.
    void parameterekkel_data()
    {
        QTest::addColumn<QString>("tipus");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("parameterek"); // name, value, name, value ...
        QTest::addColumn<QString>("vart");

        const QString sql = QStringLiteral("select count(*) Vissza from proba where nev = :Jelszo");
        QTest::newRow("one item") << QStringLiteral("lekerdezes") << sql
                                  << QVariantList{QStringLiteral("Jelszo"), QStringLiteral("egy")} << QStringLiteral("1");
        // With no item the placeholder stays unbound and matches no row, giving 0 rather than an
        // error.
        QTest::newRow("no items leaves it unset") << QStringLiteral("lekerdezes") << sql << QVariantList{}
                                                  << QStringLiteral("0");
        // A null QVariant binds SQL NULL, and the null-safe comparison then matches row 2, whose
        // nev is null.
        QTest::newRow("NULL item") << QStringLiteral("lekerdezes")
                                   << QStringLiteral("select count(*) Vissza from proba where nev <=> :n")
                                   << QVariantList{QStringLiteral("n"), QVariant()} << QStringLiteral("1");
        // Each item binds separately: azon 1 or 7 in descending order picks row 1, egy.
        QTest::newRow("two items") << QStringLiteral("lekerdezes")
                                   << QStringLiteral("select nev Vissza from proba where azon = :a or azon = :b "
                                                     "order by azon desc limit 1")
                                   << QVariantList{QStringLiteral("a"), 1, QStringLiteral("b"), 7}
                                   << QStringLiteral("egy");
        // The value full of quotes is compared as one string, so it matches no row.
        QTest::newRow("quotes stay values") << QStringLiteral("lekerdezes") << sql
                                            << QVariantList{QStringLiteral("Jelszo"),
                                                            QStringLiteral("x' or '1'='1")}
                                            << QStringLiteral("0");
        // A name matches its placeholder without regard to case, so Jelszo binds :jelszo.
        QTest::newRow("name in another case") << QStringLiteral("lekerdezes")
                                              << QStringLiteral("select count(*) Vissza from proba where nev = :jelszo")
                                              << QVariantList{QStringLiteral("Jelszo"), QStringLiteral("egy")}
                                              << QStringLiteral("1");
        // ':N' in quotes is text, so the item finds :n.
        QTest::newRow("placeholder-like text in quotes")
            << QStringLiteral("lekerdezes")
            << QStringLiteral("select count(*) Vissza from proba where nev = ':N' or nev = :n")
            << QVariantList{QStringLiteral("N"), QStringLiteral("egy")} << QStringLiteral("1");
        // fuggv ignores the items and returns the count of both rows.
        QTest::newRow("other kinds take no parameters")
            << QStringLiteral("fuggv") << QStringLiteral("(select count(*) from proba)")
            << QVariantList{QStringLiteral("Jelszo"), QStringLiteral("egy")} << QStringLiteral("2");
    }
    void parameterekkel()
    {
        QFETCH(QString, tipus);
        QFETCH(QString, sql);
        QFETCH(QVariantList, parameterek);
        QFETCH(QString, vart);
        T_TEM_Parameter p;
        p.sSql = sql;
        p.HivasTipus = tipus;
        p.conn = MyConnection();
        // Items are taken two at a time; the i + 1 bound skips a trailing name that has no value.
        for (int i = 0; i + 1 < parameterek.size(); i += 2)
            p.QueryParameterek.append({parameterek.at(i).toString(), parameterek.at(i + 1)});
        QCOMPARE(SqlHivParameterekkel(p), vart);
    }

    // The monitor shows statements and parameter names, never the values.
    void monitorJelszoNelkul()
    {
        // The log file must show the statement and the placeholder name. The bound value must
        // appear neither in the file, nor in the captured entry, nor in its formatted text.
        QTemporaryDir dir;
        const QString log = dir.path() + QStringLiteral("/sqlmonitor.log");
        db::SqlMonitor::setLogFile(log);
        const QString titok = QStringLiteral("Titok-9f3a!");
        T_TEM_Parameter p;
        p.sSql = QStringLiteral("select count(*) Vissza from proba where nev = :Jelszo");
        p.HivasTipus = QStringLiteral("lekerdezes");
        p.conn = MyConnection();
        p.QueryParameterek.append({QStringLiteral("Jelszo"), titok});
        QCOMPARE(SqlHivParameterekkel(p), QStringLiteral("0"));
        // File logging is switched off before the file is read and before the temporary folder is
        // removed at scope end.
        db::SqlMonitor::setLogFile({});

        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString tartalom = QString::fromUtf8(f.readAll());
        QVERIFY2(tartalom.contains(QStringLiteral("where nev = :Jelszo")), qPrintable(tartalom));
        QVERIFY(tartalom.contains(QStringLiteral(":Jelszo")));
        QVERIFY(!tartalom.contains(titok));
        // Exactly one entry is recorded, since the parameterised query is a single statement.
        QCOMPARE(m_naplo.size(), 1);
        QCOMPARE(m_naplo.first().parameterNames, QStringList{QStringLiteral("Jelszo")});
        QVERIFY(!db::SqlMonitor::format(m_naplo.first()).contains(titok));
    }

    void monitorKikapcsolva()
    {
        // With the monitor disabled, the sink is not called even though it is still set.
        db::SqlMonitor::setEnabled(false);
        SqlHiv(QStringLiteral("1"), QStringLiteral("fuggv"));
        QVERIFY(m_naplo.isEmpty());
    }

    // Texts that must keep their textual form go in as escaped literals.
    void literalok_data()
    {
        // Each value is sent back through fuggv in two forms: db::literal escaped for the
        // connection, and db::quoted. Both must return the original text, so quotes, backslashes
        // and accents survive the round trip.
        QTest::addColumn<QString>("ertek");
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
        QTest::newRow("backslash") << QStringLiteral("C:\\mappa\\");
        // A backslash before a quote must not end the literal; if it did, the delete would run and
        // sorok would no longer be 2.
        QTest::newRow("backslash quote") << QStringLiteral("\\'; delete from proba; -- ");
        QTest::newRow("double quote") << QStringLiteral("a \"b\" c");
        QTest::newRow("accents") << QStringLiteral("Árvíztűrő tükörfúrógép");
        QTest::newRow("empty") << QString(QLatin1String(""));
    }
    void literalok()
    {
        QFETCH(QString, ertek);
        QCOMPARE(SqlHiv(db::literal(ertek, MyConnection()), QStringLiteral("fuggv")), ertek);
        QCOMPARE(SqlHiv(db::quoted(ertek), QStringLiteral("fuggv")), ertek);
        // Both rows remain, so no part of any value was run as a statement.
        QCOMPARE(sorok(), 2);
    }

    void literalNemSzoveg()
    {
        // A null QVariant gives NULL, a number gives its digits unquoted, and quoted doubles an
        // inner single quote inside single quotes.
        QCOMPARE(db::literal(QVariant(), MyConnection()), QStringLiteral("NULL"));
        QCOMPARE(db::literal(42, MyConnection()), QStringLiteral("42"));
        QCOMPARE(db::quoted(QStringLiteral("it's")), QStringLiteral("'it''s'"));
    }

    void queryNyit()
    {
        // The query comes back active and before its first row. Ordering by azon gives egy, then
        // the row with a null name, then no further row. A missing table throws instead of
        // returning an inactive query.
        auto q = QueryNyit(QStringLiteral("select azon, nev from proba order by azon"));
        QVERIFY(q->isActive());
        QVERIFY(q->next());
        QCOMPARE(q->value(1).toString(), QStringLiteral("egy"));
        QVERIFY(q->next());
        QVERIFY(!q->next());
        QVERIFY_THROWS_EXCEPTION(db::DbError, QueryNyit(QStringLiteral("select * from nincs_ilyen_tabla")));
    }

    // A later error of a script also surfaces through the kit directly.
    void execAllKit()
    {
        // execAll runs every statement of a script. An error in the third statement still throws,
        // and a script without errors applies both inserts.
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 db::execAll(MyConnection(), QStringLiteral("select 1; select 2; select * from nincs")));
        db::execAll(MyConnection(), QStringLiteral("insert into proba(azon) values (10); insert into proba(azon) values (11)"));
        QCOMPARE(sorok(QStringLiteral("azon in (10, 11)")), 2);
    }
};

QTEST_MAIN(TstSqlHiv)
#include "tst_sqlhiv.moc"
