// SQL data sets against the real server: states, hooks, derived fields,
// master-detail, writing, portions and the model over them.
#include "testdatabase.h"

#include "db/datasetmodel.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "db/statement.h"

#include <QAbstractItemModelTester>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using db::DataSet;
using db::SqlDataSet;

// Every slot starts from the same seeded rows because init runs resetTables before it, so rows a
// slot adds or removes are gone for the next one.
class TstDataSet : public QObject
{
    Q_OBJECT

    TestDatabase *m_db = nullptr;

    // Seeds proba with ids 1 to 3, ertek 10, 20, 30, groups 1, 2, 1 and only id 1 flagged in
    // jelzo. Id 1 gets two detail rows, id 2 one and id 3 none, which masterDetail counts on.
    void resetTables()
    {
        m_db->exec(QStringLiteral("delete from proba"));
        m_db->exec(QStringLiteral("delete from proba_tetel"));
        m_db->exec(QStringLiteral("delete from csoport"));
        m_db->exec(QStringLiteral("insert into proba (id, nev, ertek, csoport_id, jelzo) values"
                                  " (1, 'Első', 10, 1, 1), (2, 'Második', 20, 2, 0), (3, 'Harmadik', 30, 1, 0)"));
        m_db->exec(QStringLiteral("insert into proba_tetel (proba_id, szoveg) values (1, 'a'), (1, 'b'), (2, 'c')"));
        m_db->exec(QStringLiteral("insert into csoport (csoport_id, csoport_nev) values (1, 'Kémény'), (2, 'Készülék')"));
    }
    // Builds an unopened set on the admin connection whose posts go to proba; with the default
    // query ordered by id, row r holds id r + 1 for the seeded rows.
    std::unique_ptr<SqlDataSet> proba(const QString &sql = QStringLiteral("select * from proba order by id"))
    {
        auto ds = std::make_unique<SqlDataSet>(m_db->admin(), sql);
        ds->setUpdateTable(QStringLiteral("proba"));
        return ds;
    }
    // Reads straight from the server, bypassing any data set, to check what a post actually
    // stored.
    QVariant dbValue(const QString &sql) { return m_db->scalar(sql); }

private slots:
    void initTestCase()
    {
        m_db = new TestDatabase(QStringLiteral("dataset"), {false, false});
        REQUIRE_TEST_DB(*m_db);
        m_db->exec(QStringLiteral(
            "create table proba (id int not null auto_increment primary key, nev varchar(20) not null default '',"
            " ertek double null, csoport_id int null, jelzo tinyint null, megj text null, kep longblob null,"
            " ido timestamp not null default current_timestamp)"));
        m_db->exec(QStringLiteral("create table proba_tetel (tid int not null auto_increment primary key,"
                                  " proba_id int not null, szoveg varchar(50) null)"));
        m_db->exec(QStringLiteral("create table csoport (csoport_id int primary key, csoport_nev varchar(50))"));
    }
    void cleanupTestCase() { delete m_db; }
    void init() { resetTables(); }

    // Each row: operations separated by ';', then the expected state, row count,
    // name of the current row and number of rows in the table.
    void stateMachine_data()
    {
        QTest::addColumn<QString>("ops");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("stored");
        QTest::newRow("open") << "" << "Browse" << 3 << "Első" << 3;
        QTest::newRow("edit") << "edit" << "Edit" << 3 << "Első" << 3;
        QTest::newRow("edit, set, post") << "edit;set nev=Új név;post" << "Browse" << 3 << "Új név" << 3;
        QTest::newRow("edit, set, cancel") << "edit;set nev=Eldobott;cancel" << "Browse" << 3 << "Első" << 3;
        // Insert places an unsaved blank row at the current position: the set counts 4 and shows
        // an empty name while the table still holds 3.
        QTest::newRow("insert") << "move 1;insert" << "Insert" << 4 << "" << 3;
        QTest::newRow("insert then cancel") << "move 1;insert;set nev=X;cancel" << "Browse" << 3 << "Második" << 3;
        QTest::newRow("insert then post") << "move 1;insert;set nev=Beszúrt;post" << "Browse" << 4 << "Beszúrt" << 4;
        QTest::newRow("append then post") << "append;set nev=Végére;post" << "Browse" << 4 << "Végére" << 4;
        // Moving off the edited row posts it, so coming back shows the new name as stored.
        QTest::newRow("scrolling posts") << "edit;set nev=Görgetve;next;prior" << "Browse" << 3 << "Görgetve" << 3;
        QTest::newRow("delete middle") << "move 1;remove" << "Browse" << 2 << "Harmadik" << 2;
        // Removing the last row leaves the cursor on the new last row, Második.
        QTest::newRow("delete the last row") << "last;remove" << "Browse" << 2 << "Második" << 2;
        QTest::newRow("delete every row") << "remove;remove;remove" << "Browse" << 0 << "" << 0;
        // With no rows left, edit behaves as an append, and its post stores the only row.
        QTest::newRow("edit on empty appends") << "remove;remove;remove;edit;set nev=Egyetlen;post" << "Browse" << 1 << "Egyetlen" << 1;
        // Removing the unsaved inserted row just cancels the insert; nothing is deleted on the
        // server.
        QTest::newRow("delete while inserting cancels") << "insert;remove" << "Browse" << 3 << "Első" << 3;
    }
    void stateMachine()
    {
        QFETCH(QString, ops);
        QFETCH(QString, state);
        QFETCH(int, count);
        QFETCH(QString, current);
        QFETCH(int, stored);
        auto ds = proba();
        ds->open();
        // SkipEmptyParts lets an empty ops string mean just opening.
        for (const QString &op : ops.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (op == QLatin1String("edit")) ds->edit();
            else if (op == QLatin1String("insert")) ds->insert();
            else if (op == QLatin1String("append")) ds->append();
            else if (op == QLatin1String("post")) ds->post();
            else if (op == QLatin1String("cancel")) ds->cancel();
            else if (op == QLatin1String("remove")) ds->remove();
            else if (op == QLatin1String("next")) ds->next();
            else if (op == QLatin1String("prior")) ds->prior();
            else if (op == QLatin1String("last")) ds->last();
            else if (op.startsWith(QLatin1String("move "))) QVERIFY(ds->moveTo(op.mid(5).toInt()));
            else if (op.startsWith(QLatin1String("set "))) {
                // Splits at the first '=' only, so 'set nev=Új név' sets nev to the string 'Új
                // név'.
                const QString assignment = op.mid(4);
                const int eq = assignment.indexOf(QLatin1Char('='));
                ds->setValue(assignment.left(eq), assignment.mid(eq + 1));
            } else QFAIL(qPrintable(op));
        }
        // Compares the state by its enum key text, such as Browse, through QMetaEnum, which needs
        // DataSet::State registered with the meta-object system.
        QCOMPARE(QString::fromLatin1(QMetaEnum::fromType<DataSet::State>().valueToKey(int(ds->state()))), state);
        QCOMPARE(ds->recordCount(), count);
        // An empty set has no current row to read, so it counts as an empty name.
        QCOMPARE(ds->isEmpty() ? QString() : ds->asString(QStringLiteral("nev")), current);
        QCOMPARE(dbValue(QStringLiteral("select count(*) from proba")).toInt(), stored);
    }

    void failedPostKeepsTheEdit()
    {
        auto ds = proba();
        ds->open();
        ds->edit();
        // The name is longer than nev's varchar(20); the test expects the server to reject the
        // update with DbError.
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Ez a név jóval hosszabb húsz karakternél"));
        ds->setValue(QStringLiteral("ertek"), 99);
        QVERIFY_THROWS_EXCEPTION(db::DbError, ds->post());
        // The failed post leaves the row in Edit with both typed values, and the server's ertek
        // stays 10, so the rejected statement changed nothing, not even the valid column.
        QCOMPARE(ds->state(), DataSet::State::Edit);
        QCOMPARE(ds->asString(QStringLiteral("nev")), QStringLiteral("Ez a név jóval hosszabb húsz karakternél"));
        QCOMPARE(ds->asInt(QStringLiteral("ertek")), 99);
        QCOMPARE(dbValue(QStringLiteral("select ertek from proba where id = 1")).toInt(), 10);
        // corrected, it goes through
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Rövid"));
        // Once the name fits, the same edit posts without entering Edit again.
        ds->post();
        QCOMPARE(dbValue(QStringLiteral("select nev from proba where id = 1")).toString(), QStringLiteral("Rövid"));

        // a failed insert stays an insert
        ds->insert();
        // Id 2 already exists; the failed insert keeps its unsaved row, counted among the 4, until
        // cancel removes it.
        ds->setValue(QStringLiteral("id"), 2); // duplicate key
        QVERIFY_THROWS_EXCEPTION(db::DbError, ds->post());
        QCOMPARE(ds->state(), DataSet::State::Insert);
        QCOMPARE(ds->recordCount(), 4);
        ds->cancel();
        QCOMPARE(ds->recordCount(), 3);
    }

    void hooks()
    {
        auto ds = proba();
        int afterPosts = 0;
        bool refuse = true;
        // Throwing db::Abort from BeforePost stops the post quietly: post returns without an
        // exception and the row stays in Insert. refuse stays true throughout, so only a non-empty
        // name lets a post through.
        ds->addHook(DataSet::Event::BeforePost, [&](DataSet &d) {
            if (refuse && d.asString(QStringLiteral("nev")).isEmpty())
                throw db::Abort();
        });
        // Counts only completed posts, so it stays 0 after the refused one.
        ds->addHook(DataSet::Event::AfterPost, [&](DataSet &) { ++afterPosts; });
        // NewRecord runs as append creates the row, so the new row carries jelzo 0 before any
        // typing.
        ds->addHook(DataSet::Event::NewRecord, [](DataSet &d) { d.setValue(QStringLiteral("jelzo"), 0); });
        ds->open();
        ds->append();
        QCOMPARE(ds->value(QStringLiteral("jelzo")).toInt(), 0); // default from the hook
        ds->post(); // empty name: silently refused
        QCOMPARE(ds->state(), DataSet::State::Insert);
        QCOMPARE(afterPosts, 0);
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Kész"));
        ds->post();
        QCOMPARE(afterPosts, 1);

        // another exception propagates and leaves the edit in place
        ds->addHook(DataSet::Event::BeforeDelete, [](DataSet &) { throw std::runtime_error("tilos"); });
        // An exception other than Abort leaves remove, and the table still has the three seeded
        // rows plus Kész.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ds->remove());
        QCOMPARE(dbValue(QStringLiteral("select count(*) from proba")).toInt(), 4);
    }

    void calculatedFieldsAfterPostOnly()
    {
        auto ds = proba();
        int evaluations = 0;
        // The calculator reads the record it is handed; the counter shows when it runs.
        ds->addCalculatedField(QStringLiteral("dupla"), QMetaType(QMetaType::Double), [&](const db::Record &r) {
            ++evaluations;
            return r.asDouble(QStringLiteral("ertek")) * 2;
        });
        ds->open();
        QCOMPARE(ds->value(QStringLiteral("dupla")).toDouble(), 20.0);
        ds->edit();
        // Setting ertek five times, 101 to 105, must not re-evaluate: dupla keeps the posted 10 *
        // 2 = 20 until the post.
        const int before = evaluations;
        for (int i = 1; i <= 5; ++i) {
            ds->setValue(QStringLiteral("ertek"), 100 + i);
            QCOMPARE(ds->value(QStringLiteral("dupla")).toDouble(), 20.0); // not while typing
        }
        QCOMPARE(evaluations, before);
        // After the post dupla is 105 * 2 = 210, and row 2, id 3 with ertek 30, gives 60 without
        // being current.
        ds->post();
        QCOMPARE(ds->value(QStringLiteral("dupla")).toDouble(), 210.0);
        QCOMPARE(ds->rowValue(2, ds->fieldIndex(QStringLiteral("dupla"))).toDouble(), 60.0);
    }

    void lookupFollowsRefresh()
    {
        SqlDataSet groups(m_db->admin(), QStringLiteral("select * from csoport"));
        groups.open();
        auto ds = proba();
        // csoport takes the current row's csoport_id, finds the groups row with the same
        // csoport_id and shows its csoport_nev.
        ds->addLookupField(QStringLiteral("csoport"), QStringLiteral("csoport_id"), &groups,
                           QStringLiteral("csoport_id"), QStringLiteral("csoport_nev"));
        ds->open();
        QCOMPARE(ds->asString(QStringLiteral("csoport")), QStringLiteral("Kémény"));
        QSignalSpy spy(ds.get(), &DataSet::derivedValuesChanged);
        m_db->exec(QStringLiteral("update csoport set csoport_nev = 'Kéményfej' where csoport_id = 1"));
        // Refreshing the looked-up set must make this set resolve its lookups again and announce
        // it with derivedValuesChanged.
        groups.refresh();
        QVERIFY(spy.count() > 0);
        QCOMPARE(ds->asString(QStringLiteral("csoport")), QStringLiteral("Kéményfej"));
        // the key changes while editing: the looked-up name follows
        ds->edit();
        // Unlike the calculated field, the lookup follows the unposted value: id 2 resolves to
        // Készülék at once.
        ds->setValue(QStringLiteral("csoport_id"), 2);
        QCOMPARE(ds->asString(QStringLiteral("csoport")), QStringLiteral("Készülék"));
        ds->cancel();
        // After cancel, row 1 (id 2, group 2) shows Készülék from its stored key.
        ds->moveTo(1);
        QCOMPARE(ds->asString(QStringLiteral("csoport")), QStringLiteral("Készülék"));
    }

    void masterDetail()
    {
        auto master = proba();
        SqlDataSet detail(m_db->admin(), QStringLiteral("select * from proba_tetel order by tid"));
        // Links detail proba_id to master id, so the detail shows only the items of the master's
        // current row.
        detail.setMaster(master.get(), {{QStringLiteral("proba_id"), QStringLiteral("id")}});
        master->open();
        detail.open();
        // Id 1 has items a and b, id 2 only c, id 3 none.
        QCOMPARE(detail.recordCount(), 2);
        master->next();
        QCOMPARE(detail.recordCount(), 1);
        QCOMPARE(detail.asString(QStringLiteral("szoveg")), QStringLiteral("c"));
        master->next();
        QCOMPARE(detail.recordCount(), 0);

        // a detail insert takes its link value from the master
        detail.append();
        // The detail's append fills proba_id from the master's current id, 3.
        QCOMPARE(detail.asInt(QStringLiteral("proba_id")), 3);
        detail.setValue(QStringLiteral("szoveg"), QStringLiteral("új"));
        detail.post();
        QCOMPARE(dbValue(QStringLiteral("select proba_id from proba_tetel where szoveg = 'új'")).toInt(), 3);
        QVERIFY(!detail.value(QStringLiteral("tid")).isNull()); // server key read back

        // a master being inserted has no detail rows; after its post the detail follows its key
        master->append();
        // An unposted master row has no id yet, so the detail holds no rows.
        QCOMPARE(detail.recordCount(), 0);
        master->setValue(QStringLiteral("nev"), QStringLiteral("Negyedik"));
        master->post();
        QCOMPARE(detail.recordCount(), 0);
        // Inserted outside the data sets; the detail sees it only when the master's refresh
        // re-opens it.
        m_db->exec(QStringLiteral("insert into proba_tetel (proba_id, szoveg) values (?, 'd')"),
                   {master->value(QStringLiteral("id"))});
        master->refresh();
        QCOMPARE(detail.recordCount(), 1);

        // a refresh of the master re-opens the detail
        m_db->exec(QStringLiteral("insert into proba_tetel (proba_id, szoveg) values (?, 'e')"),
                   {master->value(QStringLiteral("id"))});
        // A second refresh reads the detail again, now with d and e.
        master->refresh();
        QCOMPARE(detail.recordCount(), 2);
    }

    void refreshKeepsCurrentRow()
    {
        auto ds = proba(QStringLiteral("select * from proba order by nev"));
        ds->open();
        // Ordered by name the seeded rows are Első, Harmadik, Második, so the case-insensitive
        // locate lands on row 2.
        QVERIFY(ds->locate(QStringLiteral("nev"), QStringLiteral("második"), DataSet::CaseInsensitive));
        const int id = ds->asInt(QStringLiteral("id"));
        // Aaa and Ab sort ahead of everything, pushing Második from row 2 to row 4.
        m_db->exec(QStringLiteral("insert into proba (nev) values ('Aaa'), ('Ab')"));
        ds->refresh();
        // Refresh finds the former current row again by its id, not by its old position.
        QCOMPARE(ds->asInt(QStringLiteral("id")), id);
        QCOMPARE(ds->recNo(), 4);
        // the current row deleted elsewhere: the position stays, within range
        m_db->exec(QStringLiteral("delete from proba where id = ?"), {id});
        ds->refresh();
        // With that row gone only four rows remain, so the kept position 4 is clamped to the last
        // row, 3.
        QCOMPARE(ds->recNo(), 3);
    }

    void locate_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("row");
        QTest::newRow("exact") << "Második" << 0 << 1;
        // Without CaseInsensitive the match is case-sensitive, so the lower-case name is not
        // found.
        QTest::newRow("exact, wrong case") << "második" << 0 << -1;
        QTest::newRow("case-insensitive") << "MÁSODIK" << int(DataSet::CaseInsensitive) << 1;
        // PartialKey matches names that begin with the value.
        QTest::newRow("begins with") << "Har" << int(DataSet::PartialKey) << 2;
        QTest::newRow("begins with, any case") << "har" << int(DataSet::PartialKey | DataSet::CaseInsensitive) << 2;
        QTest::newRow("missing") << "Negyedik" << 0 << -1;
    }
    void locate()
    {
        QFETCH(QString, value);
        QFETCH(int, options);
        QFETCH(int, row);
        auto ds = proba();
        ds->open();
        const bool found = ds->locate(QStringLiteral("nev"), value, DataSet::LocateOptions(options));
        QCOMPARE(found, row >= 0);
        // A failed locate does not move the cursor, which stays on row 0 where open left it.
        QCOMPARE(ds->recNo(), row >= 0 ? row : 0);
    }

    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        // Each text carries characters the SQL layer must pass through unchanged: quotes,
        // backslashes, accented letters, statement-like text, and colon-prefixed words that look
        // like named placeholders.
        QTest::newRow("quotes") << "O'Brien \"idéz\"";
        QTest::newRow("backslashes") << "C:\\Munka\\új\\";
        QTest::newRow("accents") << "árvíztűrő tükörfúrógép ŐŰ";
        QTest::newRow("sql-looking") << "x'); drop table proba; --";
        QTest::newRow("colon names") << ":nev :OLD_nev";
    }
    void valuesRoundTrip()
    {
        QFETCH(QString, text);
        // Every byte value from 0 to 255 twice, 512 bytes in all, zero bytes included.
        QByteArray blob;
        for (int i = 0; i < 256; ++i)
            blob.append(char(i));
        blob.append(blob);
        auto ds = proba();
        ds->open();
        ds->append();
        ds->setValue(QStringLiteral("nev"), QStringLiteral("rt"));
        ds->setValue(QStringLiteral("megj"), text);
        ds->setValue(QStringLiteral("kep"), blob);
        ds->post();
        const int id = ds->asInt(QStringLiteral("id"));
        // Reads the stored values with a plain positional query, so this check does not rely on
        // the data set's read path, which is checked after the refresh.
        QSqlQuery q = m_db->exec(QStringLiteral("select megj, kep from proba where id = ?"), {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), text);
        QCOMPARE(q.value(1).toByteArray(), blob);
        ds->refresh();
        QVERIFY(ds->locate(QStringLiteral("id"), id));
        QCOMPARE(ds->asString(QStringLiteral("megj")), text);
        QCOMPARE(ds->value(QStringLiteral("kep")).toByteArray(), blob);
        // and as parameters of the select itself
        auto byParam = proba(QStringLiteral("select * from proba where megj = :m and nev <> 'a:b'"));
        byParam->setParam(QStringLiteral("m"), text);
        byParam->open();
        QCOMPARE(byParam->recordCount(), 1);
    }

    void updateTouchesOnlyTheEditedRowAndColumns()
    {
        auto ds = proba();
        ds->open();
        // another workstation changes row 2 and another column of row 1 meanwhile
        m_db->exec(QStringLiteral("update proba set megj = 'másik gép' where id = 2"));
        m_db->exec(QStringLiteral("update proba set ertek = 777 where id = 1"));
        ds->edit();
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Csak a név"));
        // The post must write only the changed nev of row 1: megj on row 2 and ertek on row 1 keep
        // the other writer's values.
        ds->post();
        QCOMPARE(dbValue(QStringLiteral("select megj from proba where id = 2")).toString(), QStringLiteral("másik gép"));
        QCOMPARE(dbValue(QStringLiteral("select ertek from proba where id = 1")).toInt(), 777);
        QCOMPARE(dbValue(QStringLiteral("select nev from proba where id = 1")).toString(), QStringLiteral("Csak a név"));
        // the row read back shows the other workstation's value too
        QCOMPARE(ds->asInt(QStringLiteral("ertek")), 777);
    }

    void insertReadsBackServerValues()
    {
        auto ds = proba();
        ds->open();
        ds->append();
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Kulcs"));
        // The key is blank until the post, since the server assigns it.
        QVERIFY(ds->isNull(QStringLiteral("id")));
        ds->post();
        // Post reads the new row back, bringing the assigned id and the ido default into the set.
        const QVariant id = ds->value(QStringLiteral("id"));
        QVERIFY(!id.isNull());
        QCOMPARE(dbValue(QStringLiteral("select id from proba where nev = 'Kulcs'")).toInt(), id.toInt());
        QVERIFY(ds->value(QStringLiteral("ido")).toDateTime().isValid()); // server default
    }

    void customStatements()
    {
        // The select adds a computed column, so the statements below are given explicitly with
        // named placeholders, and the key field tells the set which field identifies a row.
        auto ds = proba(QStringLiteral("select id, nev, ertek, 'x' as kiegeszito from proba order by id"));
        ds->setInsertSql(QStringLiteral("insert into proba (nev, ertek) values (:nev, :ertek * 10)"));
        ds->setUpdateSql(QStringLiteral("update proba set nev = concat(:nev, '!') where id = :OLD_id"));
        ds->setDeleteSql(QStringLiteral("delete from proba where id = :OLD_id"));
        ds->setKeyFields({QStringLiteral("id")});
        ds->open();
        ds->edit();
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Egyedi"));
        ds->post();
        // The row is read back after the update, so the server-side '!' shows up in the set.
        QCOMPARE(ds->asString(QStringLiteral("nev")), QStringLiteral("Egyedi!"));
        ds->append();
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Uj"));
        ds->setValue(QStringLiteral("ertek"), 5);
        ds->post();
        // The insert statement stores ertek * 10: 5 becomes 50.
        QCOMPARE(dbValue(QStringLiteral("select ertek from proba where nev = 'Uj'")).toInt(), 50);
        ds->first();
        // Removes id 1 through the delete statement.
        ds->remove();
        QCOMPARE(dbValue(QStringLiteral("select count(*) from proba where id = 1")).toInt(), 0);
    }

    void compressedBlob()
    {
        QByteArray picture("\xFF\xD8\xFF\xE0 JFIF tömöríthető tartalom ");
        // Repeating the same bytes 200 times makes the content compress well.
        picture = picture.repeated(200);
        auto ds = proba();
        // Values of kep are compressed on the way to the server and uncompressed on reading.
        ds->setCompressedBlobField(QStringLiteral("kep"));
        ds->open();
        ds->append();
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Kép"));
        ds->setValue(QStringLiteral("kep"), picture);
        ds->post();
        const QByteArray stored = dbValue(QStringLiteral("select kep from proba where nev = 'Kép'")).toByteArray();
        // The stored value is smaller and in the format qUncompress reads, while the set still
        // shows the original bytes.
        QVERIFY(stored.size() < picture.size());
        QCOMPARE(qUncompress(stored), picture);
        QCOMPARE(ds->value(QStringLiteral("kep")).toByteArray(), picture);
        ds->refresh();
        QVERIFY(ds->locate(QStringLiteral("nev"), QStringLiteral("Kép")));
        QCOMPARE(ds->value(QStringLiteral("kep")).toByteArray(), picture);
        // pictures stored without compression by older clients still read
        m_db->exec(QStringLiteral("update proba set kep = ? where nev = 'Kép'"), {QByteArray("\xFF\xD8raw")});
        ds->refresh();
        // Bytes that are not in compressed form come back as they were stored.
        QCOMPARE(ds->value(QStringLiteral("kep")).toByteArray(), QByteArray("\xFF\xD8raw"));
    }

    void multiStatementErrorsAreReported()
    {
        // Only the second statement is in error; the test expects open to report it as DbError and
        // leave the set inactive rather than open on the first result.
        SqlDataSet ds(m_db->admin(), QStringLiteral("select * from proba; select * from nincs_ilyen_tabla"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, ds.open());
        QVERIFY(!ds.isActive());
    }

    void removableWhere()
    {
        auto ds = proba(QStringLiteral("select * from proba where ertek >= :min order by id"));
        ds->setParam(QStringLiteral("min"), 15);
        ds->open();
        // min = 15 keeps ertek 20 and 30, ids 2 and 3.
        QCOMPARE(ds->recordCount(), 2);
        // The extra condition takes effect on refresh and is ANDed with the query's own where:
        // only id 3, ertek 30 in group 1, remains.
        ds->addWhere(QStringLiteral("csoport_id = 1"));
        ds->refresh();
        QCOMPARE(ds->recordCount(), 1);
        // Clearing drops only the added condition; the bound :min stays, giving 2 rows again.
        ds->clearWhere();
        ds->refresh();
        QCOMPARE(ds->recordCount(), 2);
    }

    void addCondition_data()
    {
        // addCondition puts the condition in parentheses after WHERE. An existing top-level where
        // is wrapped and ANDed, a new WHERE goes before order by or group by on its own line, and
        // where or order inside strings, subqueries or longer identifiers is left alone. A union
        // is wrapped whole in a derived table named _w.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no where") << "Select * from munkalap" << "Select * from munkalap\nWHERE (x = 1)";
        QTest::newRow("own where") << "Select * from munkalap\nWhere munkalap_fazis= :fazis"
                                   << "Select * from munkalap\nWHERE (munkalap_fazis= :fazis) AND (x = 1)";
        QTest::newRow("order by") << "select * from t order by a" << "select * from t\nWHERE (x = 1)\norder by a";
        QTest::newRow("where and order") << "select * from t where a=1 order by a"
                                         << "select * from t WHERE (a=1) AND (x = 1)\norder by a";
        QTest::newRow("subquery where untouched") << "select * from t where a in (select b from u where c=1) group by a"
                                                  << "select * from t WHERE (a in (select b from u where c=1)) AND (x = 1)\ngroup by a";
        QTest::newRow("keyword in a string") << "select 'where order' w from t" << "select 'where order' w from t\nWHERE (x = 1)";
        QTest::newRow("union is wrapped") << "select a from t union select a from u"
                                          << "SELECT * FROM (select a from t union select a from u) _w WHERE (x = 1)";
        QTest::newRow("column named like a keyword") << "select ordered from t" << "select ordered from t\nWHERE (x = 1)";
    }
    void addCondition()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // A static call, so no server or open set is needed.
        QCOMPARE(SqlDataSet::addCondition(sql, QStringLiteral("x = 1")), expected);
    }

    void portions()
    {
        m_db->exec(QStringLiteral("delete from proba"));
        // Fills proba with ids and ertek 1 to 1000, named sor 1 to sor 1000, from a series table
        // the server provides.
        m_db->exec(QStringLiteral("insert into proba (id, nev, ertek) select seq, concat('sor ', seq), seq from seq_1_to_1000"));
        auto ds = proba();
        // Reads 100 rows per portion.
        ds->setFetchRows(100);
        ds->open();
        QCOMPARE(ds->recordCount(), 100);
        QVERIFY(ds->canFetchMore());
        // Locate fetches further portions until it finds sor 350 at row 349, yet stops short of
        // reading all 1000.
        QVERIFY(ds->locate(QStringLiteral("nev"), QStringLiteral("sor 350")));
        QCOMPARE(ds->recNo(), 349);
        QVERIFY(ds->recordCount() >= 350 && ds->recordCount() < 1000);
        // Moving to the last row fetches every remaining portion.
        ds->last();
        QCOMPARE(ds->recordCount(), 1000);
        QCOMPARE(ds->asString(QStringLiteral("nev")), QStringLiteral("sor 1000"));
        QVERIFY(!ds->canFetchMore());
        // every row exactly once, in order
        for (int r = 0; r < 1000; ++r)
            QCOMPARE(ds->rowValue(r, 0).toInt(), r + 1);
    }

    void modelOverDataSet()
    {
        // 250 more rows on top of the 3 seeded give 253 rows.
        m_db->exec(QStringLiteral("insert into proba (nev) select concat('t', seq) from seq_1_to_250"));
        auto ds = proba();
        ds->setFetchRows(50);
        db::DataSource source(ds.get());
        // The model exists before open, so the tester watches the open, fetches, edits and close
        // as they happen.
        db::DataSetModel model(&source);
        ds->setCheckBoxField(QStringLiteral("jelzo"));
        ds->setFieldLabel(QStringLiteral("nev"), QStringLiteral("Név"));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ds->open();
        // Only the first portion of 50 is visible until fetchMore.
        QCOMPARE(model.rowCount(), 50);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Név"));
        // jelzo shows as a check state; row 0, id 1, has jelzo 1, so Checked.
        QCOMPARE(model.data(model.index(0, ds->fieldIndex(QStringLiteral("jelzo"))), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), 253);

        // typing does not start an edit unless automatic editing is on
        const QModelIndex nev = model.index(1, ds->fieldIndex(QStringLiteral("nev")));
        // Without autoEdit the browsing set refuses the change and setData returns false.
        QVERIFY(!model.setData(nev, QStringLiteral("Nem megy")));
        source.setAutoEdit(true);
        QVERIFY(model.setData(nev, QStringLiteral("Megy")));
        QCOMPARE(ds->state(), DataSet::State::Edit);
        // Checking the box stores 1 in jelzo, which the post writes together with the name: Megy
        // plus 1.
        QVERIFY(model.setData(model.index(1, ds->fieldIndex(QStringLiteral("jelzo"))), Qt::Checked, Qt::CheckStateRole));
        ds->post();
        QCOMPARE(dbValue(QStringLiteral("select concat(nev, jelzo) from proba where id = 2")).toString(), QStringLiteral("Megy1"));

        // The unsaved inserted row shows as an extra model row and goes away on cancel.
        ds->insert();
        QCOMPARE(model.rowCount(), 254);
        ds->cancel();
        QCOMPARE(model.rowCount(), 253);
        ds->moveTo(5);
        ds->remove();
        QCOMPARE(model.rowCount(), 252);
        ds->refresh();
        // Closing empties the model.
        ds->close();
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TstDataSet)
#include "tst_dataset.moc"
