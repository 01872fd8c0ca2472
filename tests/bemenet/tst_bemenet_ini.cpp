// INI files that names typed by users reach: nothing they hold can add a
// line or a section, every other line and its line end stays, and a file far
// too large to be a settings file is refused and left as it is.
#include "data/inifajl.h"
#include "data/inifajlfuggvenyek.h"
#include "generic/ablakpozicio.h"
#include "widgets/dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

QByteArray Bajtok(const QString &ut)
{
    QFile f(ut);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Kiir(const QString &ut, const QByteArray &tartalom)
{
    QFile f(ut);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(tartalom);
}

} // namespace

class TstBemenetIni : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString ut(const char *nev) const { return m_dir->path() + QLatin1Char('/') + QLatin1String(nev); }

private slots:
    void initTestCase() { ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; }); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("FUMARO_PROGRAM_DIR", m_dir->path().toUtf8());
        ui::Dialogs::clear();
    }

    // Names with line breaks, brackets, "=", comment marks and blanks at the
    // ends: written and read back under the same name, the connection keys
    // untouched, and no line of the file is more than one section or key.
    void nevekNemTornekBe_data()
    {
        QTest::addColumn<QString>("szekcio");
        QTest::addColumn<QString>("kulcs");
        QTest::newRow("section injected") << QStringLiteral("k]\n[Általános adatok]\nTcpIp=evil") << QStringLiteral("Top");
        QTest::newRow("section CR only") << QStringLiteral("k]\r[Általános adatok]\rTcpIp=evil") << QStringLiteral("Top");
        QTest::newRow("key injected") << QStringLiteral("Ablak") << QStringLiteral("x\n[Általános adatok]\nTcpIp=evil");
        QTest::newRow("key with =") << QStringLiteral("Ablak") << QStringLiteral("TcpIp=evil");
        QTest::newRow("key looks like a section") << QStringLiteral("Általános adatok") << QStringLiteral("[Általános adatok");
        QTest::newRow("key is a comment") << QStringLiteral("Általános adatok") << QStringLiteral(";TcpIp");
        QTest::newRow("blanks at the ends") << QStringLiteral(" Általános adatok ") << QStringLiteral(" TcpIp ");
        QTest::newRow("percent and 4-byte") << QStringLiteral("%5D 🔥") << QStringLiteral("%0A\u202e");
        QTest::newRow("bracket only") << QStringLiteral("a]b") << QStringLiteral("]");
    }
    void nevekNemTornekBe()
    {
        QFETCH(QString, szekcio);
        QFETCH(QString, kulcs);
        const QByteArray eredeti = "; kezi megjegyzes\r\n[Általános adatok]\r\nTcpIp=szerver\nPort=3307\r\n\r\n[Más]\na=1";
        Kiir(ut("adatbazis.ini"), eredeti);
        IniStringIr(QStringLiteral("adatbazis.ini"), szekcio, kulcs, true, QStringLiteral("evil"));
        QCOMPARE(IniStringOlvasIrasNelkul(QStringLiteral("adatbazis.ini"), szekcio, kulcs, true), QStringLiteral("evil"));
        QCOMPARE(IniStringOlvasIrasNelkul(QStringLiteral("adatbazis.ini"), QStringLiteral("Általános adatok"),
                                          QStringLiteral("TcpIp"), true),
                 QStringLiteral("szerver"));
        const QByteArray most = Bajtok(ut("adatbazis.ini"));
        // every old line is still there, in order; what was added is at most
        // one section line and exactly one key line, each ending as the file's first line
        QList<QByteArray> regi = eredeti.split('\n');
        QList<QByteArray> uj = most.split('\n');
        if (uj.last().isEmpty())
            uj.removeLast();
        QList<QByteArray> hozzaadott;
        int r = 0;
        for (const QByteArray &sor : std::as_const(uj)) {
            QByteArray t = sor;
            if (r < regi.size() && (t == regi.at(r) || (r == regi.size() - 1 && t == regi.at(r) + '\r'))) {
                ++r;
                continue;
            }
            hozzaadott << t;
        }
        QVERIFY2(r == regi.size(), most.constData());
        int szekciok = 0, kulcsok = 0;
        for (const QByteArray &t : std::as_const(hozzaadott)) {
            QVERIFY2(t.endsWith('\r'), most.constData());
            const QByteArray s = t.trimmed();
            if (s.isEmpty())
                continue;
            if (s.startsWith('[') && s.endsWith(']'))
                ++szekciok;
            else if (s.contains('=') && !s.startsWith(';') && !s.startsWith('#') && !s.startsWith('['))
                ++kulcsok;
            else
                QFAIL(most.constData());
        }
        QVERIFY2(szekciok <= 1 && kulcsok == 1, most.constData());
    }

    // The window rectangle under a key a user gave: the key cannot reach
    // another section of Beallitasok.ini, and comes back.
    void ablakKulcs()
    {
        Kiir(ut("Beallitasok.ini"), "[Általános adatok]\r\nTcpIp=szerver\r\n");
        QWidget w;
        w.setGeometry(10, 20, 300, 200);
        const QString kulcs = QStringLiteral("k]\n[Általános adatok]\nTcpIp=evil");
        FormPozicioMent(&w, kulcs);
        QCOMPARE(IniStringOlvasIrasNelkul(QStringLiteral("Beallitasok.ini"), QStringLiteral("Általános adatok"),
                                          QStringLiteral("TcpIp"), true),
                 QStringLiteral("szerver"));
        QCOMPARE(IniStringOlvasIrasNelkul(QStringLiteral("Beallitasok.ini"), kulcs + QStringLiteral(" adatok"),
                                          QStringLiteral("Width"), true),
                 QString::number(w.width()));
        const QByteArray b = Bajtok(ut("Beallitasok.ini"));
        QVERIFY2(!b.contains("\n["+ QByteArray("Általános adatok]\r\nTcpIp=evil")), b.constData());
        QCOMPARE(b.count("\r\n"), b.count('\n')); // the file's own line ends
        FormPozicioTorol(&w, kulcs);
        QCOMPARE(Bajtok(ut("Beallitasok.ini")).left(40), b.left(40));
        QVERIFY(!Bajtok(ut("Beallitasok.ini")).contains("Width"));
    }

    // Every line keeps its own line end; a file without an end on its last
    // line keeps that too when nothing is added after it.
    void sorvegekMaradnak_data()
    {
        QTest::addColumn<QByteArray>("tartalom");
        QTest::addColumn<QByteArray>("vart");
        QTest::newRow("mixed") << QByteArray("[A]\r\nx=1\ny=2\r\n[B]\nz=3\n")
                               << QByteArray("[A]\r\nx=9\ny=2\r\n[B]\nz=3\n");
        QTest::newRow("no end at the end") << QByteArray("[A]\nx=1") << QByteArray("[A]\nx=9");
        QTest::newRow("lone CR stays in its line") << QByteArray("[A]\nq=a\rb\nx=1\n") << QByteArray("[A]\nq=a\rb\nx=9\n");
    }
    void sorvegekMaradnak()
    {
        QFETCH(QByteArray, tartalom);
        QFETCH(QByteArray, vart);
        Kiir(ut("a.ini"), tartalom);
        IniStringIr(QStringLiteral("a.ini"), QStringLiteral("A"), QStringLiteral("x"), true, QStringLiteral("9"));
        QCOMPARE(Bajtok(ut("a.ini")), vart);
    }

    // What reading would take away is kept: blanks at the ends and quotes
    // around the whole value come back as written.
    void ertekVisszajon_data()
    {
        QTest::addColumn<QString>("ertek");
        QTest::newRow("blanks") << QStringLiteral("  két szóköz  ");
        QTest::newRow("quoted") << QStringLiteral("\"idézet\"");
        QTest::newRow("single quoted") << QStringLiteral("'x'");
        QTest::newRow("injection text") << QStringLiteral("'; DROP TABLE x; --");
        QTest::newRow("4-byte and RTL") << QStringLiteral("🔥\u202eabc");
        QTest::newRow("brackets") << QStringLiteral("]\t[x]");
    }
    void ertekVisszajon()
    {
        QFETCH(QString, ertek);
        IniStringIr(QStringLiteral("a.ini"), QStringLiteral("A"), QStringLiteral("k"), true, ertek);
        QCOMPARE(IniStringOlvasIrasNelkul(QStringLiteral("a.ini"), QStringLiteral("A"), QStringLiteral("k"), true), ertek);
    }

    // A file over 1 MB is no settings file: refused with a message (once),
    // the defaults are used, and the file stays byte for byte.
    void tulNagyFajl()
    {
        QByteArray nagy = "[Általános adatok]\nTcpIp=nagy\n";
        while (nagy.size() < 2'500'000)
            nagy += "; kitoltes kitoltes kitoltes kitoltes kitoltes kitoltes kitoltes\n";
        Kiir(ut("adatbazis.ini"), nagy);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(IniStringOlvas(QStringLiteral("adatbazis.ini"), QStringLiteral("Általános adatok"),
                                    QStringLiteral("TcpIp"), true, QStringLiteral("localhost")),
                     QStringLiteral("localhost"));
        IniStringIr(QStringLiteral("adatbazis.ini"), QStringLiteral("Általános adatok"), QStringLiteral("db"), true,
                    QStringLiteral("x"));
        QCOMPARE(Bajtok(ut("adatbazis.ini")), nagy);
        const QList<ui::Dialogs::Message> uz = ui::Dialogs::messages();
        QCOMPARE(uz.size(), 1);
        QCOMPARE(uz.first().kind, ui::Dialogs::Kind::Warning);
        QVERIFY2(uz.first().text.contains(QStringLiteral("túl nagy")) && uz.first().text.contains(QStringLiteral("adatbazis.ini")),
                 qPrintable(uz.first().text));
    }

    // Just under the limit, many sections and keys: read and written whole.
    void nagyDeMegOlvashato()
    {
        QByteArray b;
        int n = 0;
        while (b.size() < TIniFajl::LegnagyobbMeret - 100) {
            b += "[S" + QByteArray::number(n) + "]\r\nk=" + QByteArray::number(n) + "\r\n";
            ++n;
        }
        Kiir(ut("n.ini"), b);
        QCOMPARE(IniStringOlvasIrasNelkul(QStringLiteral("n.ini"), QStringLiteral("S%1").arg(n - 1), QStringLiteral("k"), true),
                 QString::number(n - 1));
        IniStringIr(QStringLiteral("n.ini"), QStringLiteral("S0"), QStringLiteral("k"), true, QStringLiteral("x"));
        QCOMPARE(Bajtok(ut("n.ini")).size(), b.size());
        QVERIFY(ui::Dialogs::messages().isEmpty());
    }

    // The stable short form of a long layout entry name.
    void hosszuBeallitasNev()
    {
        const QString rovid = QStringLiteral("TMunkalapForm_Grid");
        QCOMPARE(BeallitasNev(rovid), rovid);
        const QString hosszu = QString(70000, QLatin1Char('k')) + QStringLiteral("_MunkalapGrid");
        const QString r = BeallitasNev(hosszu);
        QCOMPARE(r.size(), BeallitasNevHossz);
        QCOMPARE(BeallitasNev(hosszu), r);
        QCOMPARE(BeallitasNev(hosszu.toUpper()).toLower(), r.toLower());
        QVERIFY(BeallitasNev(hosszu + QLatin1Char('2')) != r);
        // four-byte characters count once, and a pair is never split
        QString tuz;
        for (int i = 0; i < 300; ++i)
            tuz += QString::fromUcs4(U"\U0001F525", 1);
        const QString t = BeallitasNev(tuz);
        QCOMPARE(t.toUcs4().size(), BeallitasNevHossz);
        QVERIFY(!t.at(t.indexOf(QLatin1Char('~')) - 1).isHighSurrogate());
    }
};

QTEST_MAIN(TstBemenetIni)
#include "tst_bemenet_ini.moc"
