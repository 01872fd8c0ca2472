// Long layout keys, length refusals made by the kit from the column, editors
// that take the column's limit without cutting anything, and connections
// looked up from worker threads.
#include "adatteszt.h"
#include "testdatabase.h"

#include "data/kapcsolat.h"
#include "db/connection.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "generic/ablakpozicio.h"
#include "db/datasource.h"
#include "widgets/dbtextedit.h"
#include "widgets/lengthlimit.h"
#include "widgets/scheduler.h"
#include "widgets/schedulereventeditor.h"
#include "widgets/schedulerstorage.h"

#include <QApplication>
#include <QAtomicInt>
#include <QClipboard>
#include <QLineEdit>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Returns n copies of one code point outside the Basic Multilingual Plane. Each copy takes four
// bytes in UTF-8 and two UTF-16 units, so the QString's size is 2n.
QString Negybajtos(int n)
{
    QString s;
    for (int i = 0; i < n; ++i)
        s += QString::fromUcs4(U"\U0001F525", 1);
    return s;
}

// Counted from the message handler, which worker threads may call at the same time, so the counter
// is atomic.
QAtomicInt masikSzalUzenet;
// The handler active before SzalUzenetSzamlalo; every other message is forwarded to it.
QtMessageHandler elozoKezelo = nullptr;

// Counts only the messages about a connection used from a thread other than its own, and passes
// every other message on.
void SzalUzenetSzamlalo(QtMsgType t, const QMessageLogContext &c, const QString &m)
{
    if (m.contains(QLatin1String("does not belong to the calling thread")))
        masikSzalUzenet.fetchAndAddRelaxed(1);
    else if (elozoKezelo)
        elozoKezelo(t, c, m);
}

} // namespace

class TstBemenetDb : public QObject
{
    Q_OBJECT

    QTemporaryDir m_programDir;
    std::unique_ptr<TestDatabase> m_db;

    // Runs a scalar query and returns its result as an int.
    int Szam(const QString &sql) { return m_db->scalar(sql).toInt(); }

private slots:
    void initTestCase()
    {
        m_db = AblakTesztKornyezet(QStringLiteral("bemenet"), m_programDir);
        REQUIRE_TEST_DB(*m_db);
        TesztFelhasznaloBejelentkezve();
    }
    void cleanupTestCase()
    {
        // Drops the test database in cleanupTestCase, before the test object's members are
        // destroyed.
        m_db.reset();
    }
    void cleanup() { AblakTesztUtan(); }

    // A layout key of any length is stored under its stable short form,
    // found again, replaced on the next save and deleted with its window.
    void hosszuElrendezesKulcs_data()
    {
        QTest::addColumn<QString>("kulcs");
        QTest::newRow("64 KB") << QString(65536, QLatin1Char('k'));
        // Each of these characters takes two bytes in UTF-8, so the key exceeds BeallitasNevHossz
        // in bytes while staying short of it in characters.
        QTest::newRow("just over") << QString(BeallitasNevHossz - 3, QChar(0x151));
        QTest::newRow("4-byte") << Negybajtos(300);
        // Quotes and a statement in the key must be stored as data; the table must survive.
        QTest::newRow("quotes") << QStringLiteral("'\"; DROP TABLE felhasznalok_beallitasok; --") + QString(300, QLatin1Char('x'));
    }
    void hosszuElrendezesKulcs()
    {
        QFETCH(QString, kulcs);
        // The table is emptied first, so the counts below belong to this row's key alone.
        m_db->exec(QStringLiteral("delete from felhasznalok_beallitasok"));
        QWidget w;
        w.setGeometry(11, 22, 333, 244);
        FormBeallitasMent(&w, kulcs);
        w.setGeometry(50, 60, 400, 300);
        FormBeallitasMent(&w, kulcs);
        // Two saves still leave 4 rows, not 8: the second save replaced the first.
        QCOMPARE(Szam(QStringLiteral("select count(*) from felhasznalok_beallitasok")), 4);
        QWidget v;
        v.setGeometry(0, 0, 10, 10);
        // Loading into a different widget restores the second save's 400×300.
        FormBeallitasBetolt(&v, kulcs);
        QCOMPARE(v.width(), 400);
        QCOMPARE(v.height(), 300);
        // Deleting with the window's key removes every row saved under it.
        FormBeallitasTorol(&v, kulcs);
        QCOMPARE(Szam(QStringLiteral("select count(*) from felhasznalok_beallitasok")), 0);
    }

    // The kit refuses a text its column cannot hold before writing: the
    // field's caption, the limit and the typed length in characters, in
    // Hungarian; nothing is stored and the edit stays.
    void hosszRefusal_data()
    {
        QTest::addColumn<QString>("mezo");
        QTest::addColumn<QString>("ertek");
        QTest::addColumn<QString>("vart");
        QTest::newRow("70 KB subject") << QStringLiteral("Caption") << QString(70000, QLatin1Char('a'))
                                       << QStringLiteral("A(z) \"Tárgy\" mező túl hosszú: 70000 karakter, legfeljebb 255 karakter fér el.");
        // 256 such characters make a QString of size 512, yet the message counts 256 characters,
        // one over the 255 limit.
        QTest::newRow("4-byte counted once") << QStringLiteral("Caption") << Negybajtos(256)
                                             << QStringLiteral("A(z) \"Tárgy\" mező túl hosszú: 256 karakter, legfeljebb 255 karakter fér el.");
        // 33000 two-byte characters plus "abc" give 33003 characters and 66003 bytes. This
        // column's limit is in bytes, 65535, so both figures are reported.
        QTest::newRow("text column in bytes") << QStringLiteral("Message") << QString(33000, QChar(0x151)) + QStringLiteral("abc")
                                              << QStringLiteral("A(z) \"Message\" mező túl hosszú: 33003 karakter (66003 bájt), legfeljebb 65535 bájt fér el.");
    }
    void hosszRefusal()
    {
        QFETCH(QString, mezo);
        QFETCH(QString, ertek);
        QFETCH(QString, vart);
        m_db->exec(QStringLiteral("delete from naptar"));
        m_db->exec(QStringLiteral("insert into naptar (Caption, Message) values ('régi', 'régi')"));
        db::SqlDataSet ds(MyConnection(), QStringLiteral("select * from naptar"));
        ds.setUpdateTable(QStringLiteral("naptar"));
        ds.open();
        // The label "Tárgy" is what the message names for Caption. Message has no label, so its
        // own name appears.
        ds.setFieldLabel(QStringLiteral("Caption"), QStringLiteral("Tárgy"));
        // The same refusal must come both when editing the existing row and when appending a new
        // one.
        for (bool uj : {false, true}) {
            if (uj)
                ds.append();
            else
                ds.edit();
            ds.setValue(mezo, ertek);
            QString uzenet;
            int kod = 0;
            try {
                ds.post();
            } catch (const db::DbError &e) {
                uzenet = e.text();
                kod = e.code();
            }
            QCOMPARE(uzenet, vart);
            QCOMPARE(kod, 1406);
            // After the refusal the record is still being edited and still holds the typed text.
            // cancel() discards it before the next pass.
            QVERIFY(ds.isEditing());
            QCOMPARE(ds.value(mezo).toString(), ertek);
            ds.cancel();
        }
        // Still one row holding the original values, so neither pass wrote anything.
        QCOMPARE(Szam(QStringLiteral("select count(*) from naptar")), 1);
        QCOMPARE(m_db->scalar(QStringLiteral("select concat(Caption, Message) from naptar")).toString(), QStringLiteral("régirégi"));
    }

    // A data-aware edit takes its column's limit: typing past it and a paste
    // that would not fit are refused with a word; a field without a limit
    // takes 70 KB whole.
    void szerkesztoHatar()
    {
        m_db->exec(QStringLiteral("delete from naptar"));
        m_db->exec(QStringLiteral("insert into naptar (Caption, Message) values ('a', 'b')"));
        db::SqlDataSet ds(MyConnection(), QStringLiteral("select ID, Caption, Message from naptar"));
        ds.setUpdateTable(QStringLiteral("naptar"));
        ds.open();
        db::DataSource src(&ds);
        // With automatic editing on, typing or pasting into an edit starts editing the record.
        src.setAutoEdit(true);
        ui::DbTextEdit targy(&src, QStringLiteral("Caption"));
        ui::DbTextEdit uzenet(&src, QStringLiteral("Message"));
        targy.show();
        uzenet.show();
        // The window must be exposed before focus and key events reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&targy));

        targy.setFocus();
        targy.selectAll();
        QApplication::clipboard()->setText(QString(70000, QLatin1Char('x')));
        // The paste would replace the selected "a" with 70000 characters. It is refused whole, so
        // the text stays "a".
        targy.paste();
        QCOMPARE(targy.text(), QStringLiteral("a")); // not cut to 255: not inserted at all
        QVERIFY2(ui::lastLengthRefusal(&targy).contains(QStringLiteral("255")), qPrintable(ui::lastLengthRefusal(&targy)));
        targy.setText(QString(254, QLatin1Char('y')));
        targy.end(false);
        // 254 characters plus "zz": the first z brings the text to the limit of 255, and the
        // second is refused.
        QTest::keyClicks(&targy, QStringLiteral("zz"));
        QCOMPARE(targy.text().size(), 255);

        uzenet.selectAll();
        QApplication::clipboard()->setText(QString(70000, QLatin1Char('m')));
        uzenet.paste();
        // Message has no such limit, so the full 70 KB reaches both the edit and the data set.
        QCOMPARE(uzenet.text().size(), 70000);
        QCOMPARE(ds.value(QStringLiteral("Message")).toString().size(), 70000);
        targy.hide();
        uzenet.hide();
    }

    // The appointment editor shows a stored 70 KB subject whole and takes
    // the column's limit for what is typed.
    void esemenySzerkeszto()
    {
        m_db->exec(QStringLiteral("delete from naptar"));
        const QString hosszu = QString(70000, QLatin1Char('s'));
        db::SqlDataSet ds(MyConnection(), QStringLiteral("select * from naptar"));
        ds.setUpdateTable(QStringLiteral("naptar"));
        ds.open();
        ui::SchedulerStorage storage;
        storage.setDataSet(&ds);
        ui::Scheduler view;
        view.setStorage(&storage);
        int latott = -1;
        int hatar = -1;
        // newEvent does not return until the editor closes, so the editor is driven from this
        // timer, which polls every 10 ms for the active modal editor.
        auto *timer = new QTimer(this);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, this, [&] {
            if (auto *ed = qobject_cast<ui::SchedulerEventEditor *>(QApplication::activeModalWidget())) {
                timer->stop();
                // The shown caption length; 70000 means the stored subject is displayed whole.
                latott = int(ed->captionEdit()->text().size());
                // The caption is filled to 255 characters, then one more key is typed, which must
                // be refused.
                ed->captionEdit()->setText(QString(255, QLatin1Char('q')));
                ed->captionEdit()->end(false);
                QTest::keyClicks(ed->captionEdit(), QStringLiteral("w"));
                hatar = int(ed->captionEdit()->text().size());
                // The editor is rejected, so no appointment is stored and the table stays empty.
                ed->reject();
            }
        });
        timer->start();
        view.newEvent(QDateTime(QDate(2026, 3, 10), QTime(9, 0)), QDateTime(QDate(2026, 3, 10), QTime(10, 0)), hosszu);
        delete timer;
        QCOMPARE(latott, 70000);
        QCOMPARE(hatar, 255);
        QCOMPARE(Szam(QStringLiteral("select count(*) from naptar")), 0);
    }

    // Eight worker threads, each with its own connection, run statements
    // through the kit while the others are open: none of them asks for
    // another thread's connection.
    void szalakKapcsolatai()
    {
        masikSzalUzenet = 0;
        // The counting handler is installed for the threads' run and restored before the
        // assertions.
        elozoKezelo = qInstallMessageHandler(SzalUzenetSzamlalo);
        QList<QThread *> szalak;
        QAtomicInt hibak = 0;
        QAtomicInt kesz = 0;
        for (int i = 0; i < 8; ++i) {
            // Each thread opens its own connection under a distinct name.
            szalak << QThread::create([this, i, &hibak, &kesz] {
                const QString nev = QStringLiteral("bemenet_szal_%1").arg(i);
                {
                    QSqlDatabase d = m_db->openAdmin(nev);
                    try {
                        // Acts as a barrier: each thread counts itself, then waits until all eight
                        // connections are open.
                        kesz.fetchAndAddRelaxed(1);
                        while (kesz.loadRelaxed() < 8)
                            QThread::msleep(5); // all connections open at once
                        // Each of 20 rounds runs a two-statement batch, then a query with a bound
                        // parameter, and finishes its result sets.
                        for (int k = 0; k < 20; ++k) {
                            db::execAll(d, QStringLiteral("select 1; select 2"));
                            QSqlQuery q(d);
                            db::run(q, QStringLiteral("select :x"), {{QStringLiteral("x"), k}});
                            db::finishResults(q);
                        }
                    } catch (...) {
                        hibak.fetchAndAddRelaxed(1);
                    }
                    d.close();
                }
                QSqlDatabase::removeDatabase(nev);
            });
        }
        for (QThread *t : std::as_const(szalak))
            t->start();
        // Each thread is joined before it is deleted, so no worker is still running when the
        // handler is restored.
        for (QThread *t : std::as_const(szalak)) {
            t->wait();
            delete t;
        }
        qInstallMessageHandler(elozoKezelo);
        QCOMPARE(hibak.loadRelaxed(), 0);
        QCOMPARE(masikSzalUzenet.loadRelaxed(), 0);
    }
};

QTEST_MAIN(TstBemenetDb)
#include "tst_bemenet_db.moc"
