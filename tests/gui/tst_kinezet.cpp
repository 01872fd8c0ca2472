/*
 * Checks the workstation look (skin). Kinezetek maps an index to a theme name and a caption. A
 * TAdatForm built from the command line reads the index from the local settings file and applies
 * it. SkinBeallit(n) stores n and applies the theme from the kinezetek.qrv package, found in the
 * program folder or in the folder the SkinAllomanyHelye server setting names. Every case gets a
 * fresh temporary program folder with the INI and the package, plus a new main form. cleanup
 * restores the plain look, because the palette is shared by the whole application.
 */
#include "app/kinezetek.h"
#include "app/tadatform.h"
#include "app/tmainform.h"

#include "data/kapcsolat.h"
#include "data/sqlitefuggvenyek.h"
#include "data/telepitesibeallitasok.h"
#include "testdatabase.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"
#include "widgets/skinpackage.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ui::Dialogs;

// The looks of a workstation: applied at start-up from the local settings
// file, stored again by every change.
class TstKinezet : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestDatabase> tdb;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TMainForm> mainForm;

    QString programDir() const { return dir->path(); }

    // Simulates a program start with only the program name on the command line; the returned form
    // reads the local settings file and applies the stored look.
    std::unique_ptr<TAdatForm> start()
    {
        return std::make_unique<TAdatForm>(ParancssorFeldolgoz({QStringLiteral("fumaro")}));
    }

    // The active window colour shows whether a theme was applied, because themes change the
    // application-wide palette.
    QColor windowColor() const { return QApplication::palette().color(QPalette::Active, QPalette::Window); }

    void setSetting(const QString &name, const QString &value)
    {
        tdb->exec(QStringLiteral("CALL SetEgyBeallitas(?, ?)"), {name, value});
    }

private slots:
    void initTestCase()
    {
        tdb = std::make_unique<TestDatabase>(QStringLiteral("kinezet"));
        REQUIRE_TEST_DB(*tdb);
        Dialogs::setTestMode({});
    }

    // Each case is a fresh workstation: program folder with the connection
    // INI and the skin package, no local settings file.
    void init()
    {
        // A new folder per case. Replacing the pointer deletes the previous folder together with
        // its local settings file, so every case starts as a first start.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // The program looks for its INI, its package and its local file in the folder this
        // variable names.
        qputenv("FUMARO_PROGRAM_DIR", programDir().toUtf8());
        QFile ini(programDir() + QStringLiteral("/adatbazis.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Általános adatok]\nTcpIp=127.0.0.1\nPort=" + qgetenv("FUMARO_DB_PORT") + "\ndb="
                  + tdb->kemenyName().toUtf8() + "\n");
        ini.close();
        QVERIFY(QFile::copy(QStringLiteral(FUMARO_SKINS), programDir() + QStringLiteral("/kinezetek.qrv")));
        // Resets the package-location setting that packageFolderFromSetting changes, so a folder
        // from an earlier case does not carry over.
        setSetting(QStringLiteral("SkinAllomanyHelye"), QStringLiteral("-1"));
        // The main window exists before start(), which writes the version into its title.
        mainForm = std::make_unique<TMainForm>();
        // Cleared after setup so each case counts only its own messages.
        Dialogs::clear();
    }

    void cleanup()
    {
        mainForm.reset();
        // The plain look is restored after the form is gone; otherwise the next case's colour
        // checks would see this case's theme.
        ui::SkinPackage::applyPlain();
    }

    void tableOfLooks()
    {
        // 53 entries, indices 0 to 52; the last one has no theme name and stands for no look.
        QCOMPARE(Kinezetek::Darab, 53);
        QCOMPARE(Kinezetek::TemaNev(0), QStringLiteral("Black"));
        QCOMPARE(Kinezetek::Felirat(5), QStringLiteral("Áttetsző óceán"));
        QCOMPARE(Kinezetek::TemaNev(51), QStringLiteral("VS2010"));
        QCOMPARE(Kinezetek::Felirat(51), QStringLiteral("Stúdió 2010"));
        QVERIFY(Kinezetek::TemaNev(52).isEmpty());
        QCOMPARE(Kinezetek::Felirat(52), QStringLiteral("Ne legyen program kinézet"));
        // every named look is in the package we ship
        ui::SkinPackage p;
        QVERIFY2(p.load(QStringLiteral(FUMARO_SKINS)), qPrintable(p.errorString()));
        // Entries with an empty theme name are skipped; every other name must be a theme in the
        // package.
        for (int i = 0; i < Kinezetek::Darab; ++i) {
            if (!Kinezetek::TemaNev(i).isEmpty())
                QVERIFY2(p.hasTheme(Kinezetek::TemaNev(i)), qPrintable(Kinezetek::TemaNev(i)));
        }
    }

    // First start: no local file yet; it is made, 3 is stored and applied,
    // and the title gets the version.
    void firstStartStoresCoffee()
    {
        auto adat = start();
        QVERIFY(adat->KapcsolatRendben());
        // With no local file the index is 3, which maps to Coffee; this is checked below against
        // the package's own palette.
        QCOMPARE(adat->AktualisSkin(), 3);
        QCOMPARE(LokalisBeallitasOlvas(QStringLiteral("skin")), QStringLiteral("3"));
        QVERIFY(QFile::exists(programDir() + QStringLiteral("/adbs.qrv")));
        QCOMPARE(ui::SkinPackage::currentTheme(), QStringLiteral("Coffee"));
        ui::SkinPackage p;
        QVERIFY(p.load(QStringLiteral(FUMARO_SKINS)));
        QCOMPARE(windowColor(), p.palette(QStringLiteral("Coffee")).color(QPalette::Window));
        // Creating the local file gives exactly one message, asking for a restart.
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().text,
                 QStringLiteral("Létrehoztam az adbs.qrv állományt. Indítsa újra a programot!"));
        QCOMPARE(mainForm->windowTitle(),
                 TMainForm::TervezettCim + QStringLiteral("    ver.:") + TAdatForm::ProgramVerzio());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(TAdatForm::ProgramVerzio()).hasMatch());
    }

    // "Ne legyen program kinézet" is stored and is what the next start shows.
    void plainLookSurvivesRestart()
    {
        // The first form lives inside the block, so it is destroyed before the second start, as at
        // a real restart.
        QColor plain;
        {
            auto adat = start();
            adat->SkinBeallit(0);
            QCOMPARE(ui::SkinPackage::currentTheme(), QStringLiteral("Black"));
            adat->SkinBeallit(52);
            QCOMPARE(LokalisBeallitasOlvas(QStringLiteral("skin")), QStringLiteral("52"));
            QVERIFY(ui::SkinPackage::currentTheme().isEmpty());
            plain = windowColor();
        }
        // whatever the screen shows now, the next start follows the file
        ui::SkinPackage p;
        QVERIFY(p.load(QStringLiteral(FUMARO_SKINS)));
        // Black is applied by hand so the screen disagrees with the file; the next start must
        // follow the stored 52, not the screen.
        QVERIFY(p.apply(QStringLiteral("Black")));
        Dialogs::clear();
        auto again = start();
        QCOMPARE(again->AktualisSkin(), 52);
        QVERIFY(ui::SkinPackage::currentTheme().isEmpty());
        QCOMPARE(windowColor(), plain);
        // The local file exists by now, so the second start reports nothing.
        QVERIFY(Dialogs::messages().isEmpty());
    }

    void missingPackageKeepsLook()
    {
        auto adat = start();
        adat->SkinBeallit(17);
        QCOMPARE(ui::SkinPackage::currentTheme(), QStringLiteral("Office2010Black"));
        const QColor before = windowColor();
        // With the package gone, the next change cannot be applied.
        QVERIFY(QFile::remove(programDir() + QStringLiteral("/kinezetek.qrv")));
        Dialogs::clear();

        adat->SkinBeallit(1);
        // Index 1 without a package: one message gives the expected path and the download address.
        // Office2010Black and its colour stay on screen, yet the file records 1.
        QCOMPARE(Dialogs::messages().size(), 1);
        const QString expected =
            QStringLiteral("Nem találom a ") + programDir()
            + QStringLiteral("/kinezetek.qrv állományt, mely szükséges a kinézet alkalmazásához!\n\n"
                             "Ez az állomány nem szükséges a program működéséhez, de ha a kinézetet akar használni "
                             "a programban, töltse le az alábbi helyről és másolja be a program könyvtárába:\n\n")
            + TTelepitesiBeallitasok::Aktualis().LetoltesiCim;
        QCOMPARE(Dialogs::messages().first().text, expected);
        QCOMPARE(ui::SkinPackage::currentTheme(), QStringLiteral("Office2010Black"));
        QCOMPARE(windowColor(), before);
        // the choice is remembered all the same
        QCOMPARE(LokalisBeallitasOlvas(QStringLiteral("skin")), QStringLiteral("1"));
    }

    // The installation may keep the package elsewhere.
    void packageFolderFromSetting_data()
    {
        QTest::addColumn<bool>("trailingSlash");
        QTest::newRow("without /") << false;
        QTest::newRow("with /") << true;
    }

    void packageFolderFromSetting()
    {
        QFETCH(bool, trailingSlash);
        QTemporaryDir other;
        // The package exists only in the other folder, so theme 26 can only come from the folder
        // named in the setting.
        QVERIFY(QFile::rename(programDir() + QStringLiteral("/kinezetek.qrv"),
                              other.path() + QStringLiteral("/kinezetek.qrv")));
        setSetting(QStringLiteral("SkinAllomanyHelye"), other.path() + (trailingSlash ? QStringLiteral("/") : QString()));
        auto adat = start();
        adat->SkinBeallit(26);
        QCOMPARE(ui::SkinPackage::currentTheme(), QStringLiteral("SpringTime"));
        // With or without a trailing slash in the setting, the folder comes back ending in exactly
        // one slash.
        QCOMPARE(TAdatForm::KinezetMappa(), other.path() + QStringLiteral("/"));
    }

    void damagedPackageKeepsLook()
    {
        auto adat = start();
        QFile f(programDir() + QStringLiteral("/kinezetek.qrv"));
        // The package is damaged after start() has already applied the default Coffee look.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{ nem json");
        f.close();
        Dialogs::clear();
        adat->SkinBeallit(0);
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().kind, Dialogs::Kind::Warning);
        // The result is a warning, and the look applied at start stays.
        QCOMPARE(ui::SkinPackage::currentTheme(), QStringLiteral("Coffee"));
    }

    // A number the file should not hold reads as the default look.
    void storedNumberOutOfRange()
    {
        // 99 is beyond the 53 entries, so the start falls back to index 3, as on a first start.
        QVERIFY(LokalisBeallitasIr(QStringLiteral("skin"), QStringLiteral("99")));
        Dialogs::clear();
        auto adat = start();
        QCOMPARE(adat->AktualisSkin(), 3);
    }
};

int main(int argc, char **argv)
{
    // The application object must be a GuardedApplication, so main is written by hand.
    ui::GuardedApplication app(argc, argv);
    TstKinezet t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_kinezet.moc"
