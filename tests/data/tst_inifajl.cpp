/*
 * Tests the INI helpers in a fresh temporary folder set as the program folder through
 * FUMARO_PROGRAM_DIR. The readers return a stored value or the default and write the default back
 * when the key is missing or holds a placeholder. The writers replace or append one key and leave
 * the rest of the file as it was. Every slot gets a new folder in init, so a slot starts without
 * any INI file unless it writes one with Kiir.
 */
#include "data/inifajlfuggvenyek.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the whole file as UTF-8, or an empty string when it cannot be opened.
QString Beolvas(const QString &ut)
{
    QFile f(ut);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Writes the text as UTF-8, replacing any earlier content; a failed open fails the current test.
void Kiir(const QString &ut, const QString &tartalom)
{
    QFile f(ut);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(tartalom.toUtf8());
}

} // namespace

class TstIniFajl : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // The file that a name of "adatbazis.ini" with the in-program-folder flag set resolves to.
    QString ini() const { return m_dir->path() + QStringLiteral("/adatbazis.ini"); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // ProgramKonyvtar and every relative INI name follow this variable.
        qputenv("FUMARO_PROGRAM_DIR", m_dir->path().toUtf8());
    }

    void programKonyvtar() { QCOMPARE(ProgramKonyvtar(), m_dir->path()); }

    // What IniStringOlvas returns and what the file holds afterwards.
    void stringOlvas_data()
    {
        QTest::addColumn<QString>("tartalom");
        QTest::addColumn<QString>("vart");
        QTest::addColumn<QString>("fajlban");

        // With no file the default is returned and a file holding it is created.
        QTest::newRow("no file") << QString() << QStringLiteral("localhost") << QStringLiteral("TcpIp=localhost");
        QTest::newRow("stored") << QStringLiteral("[Általános adatok]\nTcpIp=szerver\n") << QStringLiteral("szerver")
                                << QStringLiteral("TcpIp=szerver");
        // The text "ures" is treated as absent: the default comes back and overwrites it.
        QTest::newRow("ures is missing") << QStringLiteral("[Általános adatok]\nTcpIp=ures\n")
                                         << QStringLiteral("localhost") << QStringLiteral("TcpIp=localhost");
        // An empty value is a real value: it is returned and the line stays as it is.
        QTest::newRow("empty value is a value") << QStringLiteral("[Általános adatok]\nTcpIp=\n") << QString()
                                                << QStringLiteral("TcpIp=");
        // Section and key match without regard to case, the value is trimmed, and the original
        // line is left unchanged.
        QTest::newRow("case of section and key ignored")
            << QStringLiteral("[általános ADATOK]\ntcpip = 10.0.0.5 \n") << QStringLiteral("10.0.0.5")
            << QStringLiteral("tcpip = 10.0.0.5");
        // A key of the same name in another section does not count, so the default is added under
        // the asked section.
        QTest::newRow("other section only") << QStringLiteral("[Raktar kapcsolodas]\nTcpIp=raktar\n")
                                            << QStringLiteral("localhost") << QStringLiteral("TcpIp=localhost");
    }
    void stringOlvas()
    {
        QFETCH(QString, tartalom);
        QFETCH(QString, vart);
        QFETCH(QString, fajlban);
        // A null row value means no file is written beforehand.
        if (!tartalom.isNull())
            Kiir(ini(), tartalom);
        QCOMPARE(IniStringOlvas(QStringLiteral("adatbazis.ini"), QStringLiteral("Általános adatok"),
                                QStringLiteral("TcpIp"), true, QStringLiteral("localhost")),
                 vart);
        QVERIFY2(Beolvas(ini()).contains(fajlban), qPrintable(Beolvas(ini())));
    }

    void stringIrMegtartjaATobbit()
    {
        // A comment line, a second key and a second section that must all survive the two writes.
        Kiir(ini(), QStringLiteral("; megjegyzés\n[Általános adatok]\nTcpIp=a\nPort=3307\n\n[Raktar kapcsolodas]\ndb=uzlet\n"));
        IniStringIr(QStringLiteral("adatbazis.ini"), QStringLiteral("Általános adatok"), QStringLiteral("db"), true,
                    QStringLiteral("kemeny"));
        IniStringIr(QStringLiteral("adatbazis.ini"), QStringLiteral("Általános adatok"), QStringLiteral("tcpip"), true,
                    QStringLiteral("b"));
        // The existing key is replaced in place under the spelling passed in, and the new key goes
        // after the last key of its section, before the blank line.
        QCOMPARE(Beolvas(ini()), QStringLiteral("; megjegyzés\n[Általános adatok]\ntcpip=b\nPort=3307\ndb=kemeny\n\n"
                                                "[Raktar kapcsolodas]\ndb=uzlet\n"));
    }

    void integerOlvas_data()
    {
        QTest::addColumn<QString>("tartalom");
        QTest::addColumn<int>("vart");
        QTest::addColumn<QString>("fajlban");
        QTest::newRow("missing") << QString() << 7 << QStringLiteral("Szam=7");
        QTest::newRow("stored") << QStringLiteral("[A]\nSzam=42\n") << 42 << QStringLiteral("Szam=42");
        QTest::newRow("zero") << QStringLiteral("[A]\nSzam=0\n") << 0 << QStringLiteral("Szam=0");
        // -1 is treated as absent, like "ures" for strings, and is replaced by the default.
        QTest::newRow("minus one") << QStringLiteral("[A]\nSzam=-1\n") << 7 << QStringLiteral("Szam=7");
        // A value that is not a number is overwritten with the default.
        QTest::newRow("not a number") << QStringLiteral("[A]\nSzam=abc\n") << 7 << QStringLiteral("Szam=7");
        // Other negative numbers are real values.
        QTest::newRow("negative") << QStringLiteral("[A]\nSzam=-5\n") << -5 << QStringLiteral("Szam=-5");
    }
    void integerOlvas()
    {
        QFETCH(QString, tartalom);
        QFETCH(int, vart);
        QFETCH(QString, fajlban);
        if (!tartalom.isNull())
            Kiir(ini(), tartalom);
        QCOMPARE(IniIntegerOlvas(QStringLiteral("adatbazis.ini"), QStringLiteral("A"), QStringLiteral("Szam"), true, 7),
                 vart);
        QVERIFY2(Beolvas(ini()).contains(fajlban), qPrintable(Beolvas(ini())));
    }

    void integerIr()
    {
        // Writing into a missing file creates it, and the value reads back as a number.
        IniIntegerIr(QStringLiteral("adatbazis.ini"), QStringLiteral("A"), QStringLiteral("Szam"), true, 123);
        QCOMPARE(IniIntegerOlvas(QStringLiteral("adatbazis.ini"), QStringLiteral("A"), QStringLiteral("Szam"), true, 7),
                 123);
    }

    // Outside the program's folder the name is a path; its folder is made.
    void utvonalMappaval()
    {
        // The folders on this path do not exist yet.
        const QString ut = m_dir->path() + QStringLiteral("/uj/mappa/Beallitasok.ini");
        QCOMPARE(IniStringOlvas(ut, QStringLiteral("Ablak"), QStringLiteral("Bal"), false, QStringLiteral("10")),
                 QStringLiteral("10"));
        QVERIFY(QFile::exists(ut));
        // A full path must not also create a file in the program folder.
        QVERIFY(!QFile::exists(ini()));
    }

    // A value with a line break must not smuggle in another key.
    // Older installations wrote Windows-1250. Such a file is read as it is
    // meant, and writing a default back keeps what it held, in its encoding
    // and line ends; a value that encoding lacks turns the file into UTF-8
    // (with its mark) rather than losing anything.
    void kodolasok_data()
    {
        QTest::addColumn<QByteArray>("tartalom");
        QTest::addColumn<QString>("ujErtek"); // written under [Általános adatok] db
        QTest::addColumn<QByteArray>("vart");

        // Written byte for byte, without the UTF-8 conversion of Kiir.
        const QByteArray win1250 = "[\xC1ltal\xE1nos adatok]\r\nTcpIp=szerver\r\n\r\n"
                                   "[K\xF5m\xFBves \xF5rz\xF5]\r\nn\xE9v=\xDBrhaj\xF3\r\n";
        const QByteArray utf8 = QStringLiteral("[Általános adatok]\nTcpIp=szerver\n\n[Kőműves őrző]\nnév=Űrhajó\n").toUtf8();
        QTest::newRow("windows-1250 stays") << win1250 << QStringLiteral("kémény")
                                            << QByteArray("[\xC1ltal\xE1nos adatok]\r\nTcpIp=szerver\r\ndb=k\xE9m\xE9ny\r\n\r\n"
                                                          "[K\xF5m\xFBves \xF5rz\xF5]\r\nn\xE9v=\xDBrhaj\xF3\r\n");
        QTest::newRow("windows-1250 to utf-8") << win1250 << QStringLiteral("kémény ✓")
                                               << QByteArray("\xEF\xBB\xBF") + QStringLiteral(
                                                      "[Általános adatok]\r\nTcpIp=szerver\r\ndb=kémény ✓\r\n\r\n"
                                                      "[Kőműves őrző]\r\nnév=Űrhajó\r\n").toUtf8();
        QTest::newRow("utf-8 stays") << utf8 << QStringLiteral("kémény")
                                     << QStringLiteral("[Általános adatok]\nTcpIp=szerver\ndb=kémény\n\n"
                                                       "[Kőműves őrző]\nnév=Űrhajó\n").toUtf8();
        QTest::newRow("utf-8 mark stays") << QByteArray("\xEF\xBB\xBF") + utf8 << QStringLiteral("kémény")
                                          << QByteArray("\xEF\xBB\xBF") + QStringLiteral(
                                                 "[Általános adatok]\nTcpIp=szerver\ndb=kémény\n\n"
                                                 "[Kőműves őrző]\nnév=Űrhajó\n").toUtf8();
        // bytes Windows-1250 leaves unassigned come back unchanged
        QTest::newRow("unassigned byte") << QByteArray("[\xC1ltal\xE1nos adatok]\nTcpIp=a\x81" "b\n") << QStringLiteral("x")
                                         << QByteArray("[\xC1ltal\xE1nos adatok]\nTcpIp=a\x81" "b\ndb=x\n");
    }
    void kodolasok()
    {
        QFETCH(QByteArray, tartalom);
        QFETCH(QString, ujErtek);
        QFETCH(QByteArray, vart);
        {
            QFile f(ini());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(tartalom);
        }
        const QString szekcio = QStringLiteral("Általános adatok");
        // Every row but the last holds "szerver"; the last one reads back its unassigned byte as
        // U+0081.
        QCOMPARE(IniStringOlvas(QStringLiteral("adatbazis.ini"), szekcio, QStringLiteral("TcpIp"), true,
                                QStringLiteral("localhost")),
                 tartalom.contains("szerver") ? QStringLiteral("szerver") : QStringLiteral("a\u0081b"));
        // db is missing in every row, so the new value is returned and written back.
        QCOMPARE(IniStringOlvas(QStringLiteral("adatbazis.ini"), szekcio, QStringLiteral("db"), true, ujErtek), ujErtek);
        QFile f(ini());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), vart);
        // The section and key names with accents must be found in the rewritten file;
        // IniStringOlvasIrasNelkul only reads and writes nothing.
        if (tartalom.contains("rhaj"))
            QCOMPARE(IniStringOlvasIrasNelkul(QStringLiteral("adatbazis.ini"), QStringLiteral("Kőműves őrző"),
                                              QStringLiteral("név"), true),
                     QStringLiteral("Űrhajó"));
    }

    void sortoresAzErtekben()
    {
        // The value contains a line break followed by text shaped like a key.
        IniStringIr(QStringLiteral("adatbazis.ini"), QStringLiteral("A"), QStringLiteral("x"), true,
                    QStringLiteral("1\nPort=9999"));
        // Port still reads as absent, so the break did not add a Port line under A.
        QCOMPARE(IniStringOlvas(QStringLiteral("adatbazis.ini"), QStringLiteral("A"), QStringLiteral("Port"), true,
                                QStringLiteral("3307")),
                 QStringLiteral("3307"));
    }
};

QTEST_APPLESS_MAIN(TstIniFajl)
#include "tst_inifajl.moc"
