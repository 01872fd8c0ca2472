// A quote header edited in the notepad prints in the price quote as written:
// the formatted text, the characters HTML treats specially, and the
// placeholders the quote fills in.

#include "adatteszt.h"
#include "arajanlatteszt.h"

#include "data/aktfelhasznalo.h"
#include "data/kapcsolat.h"
#include "data/komponensszovegek.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "generic/tformribbonnotepad.h"
#include "widgets/dbrichedit.h"
#include "widgets/dialogs.h"
#include "worksheets/arajanlat.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/tmunkalapform.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <memory>

using ui::Dialogs;

// The test database and programDir live as long as the test object, so the header row and the
// worksheet made in initTestCase stay in place for fejlecNyomtatva.
class TstNotepadArajanlat : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // programDir is handed to AblakTesztKornyezet and later receives the PDF, so the file goes
    // when the temporary directory does.
    QTemporaryDir programDir;
    // Key of the quote header row in beallitasok. It stays zero until initTestCase reads it, and
    // fejlecNyomtatva loads and re-reads exactly that row.
    int fejlecAzon = 0;

private slots:
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("notepadaj"), programDir);
        REQUIRE_TEST_DB(*tdb);
        TesztFelhasznaloBejelentkezve();
        // the header as an older installation left it: plain text
        FejlecLablecBeir(*tdb, QStringLiteral("Kedves #nev#!"), QStringLiteral("<p>Lábléc</p>"));
        // If more than one row is named 'Árajánlat fejlécek', min picks the lowest key, so the row
        // edited here is the same on every run.
        fejlecAzon = tdb->scalar(QStringLiteral("select min(beallitasok_azon) from beallitasok"
                                                " where beallitasok_megnevezes = 'Árajánlat fejlécek'")).toInt();
        // Worksheet Q001 carries the customer name 'Kovács', which #nev# must become in the
        // printed quote: 'Kedves #nev#!' turns into 'Kedves Kovács!'.
        tdb->exec(QStringLiteral("insert into munkalap (munkalap_azon, munkalap_fazis, munkalap_cegnev, munkalap_iranyitoszam,"
                                 " munkalap_varos, munkalap_utca) values ('Q001', 'Ajanlat', 'Kovács', '1111', 'Budapest', 'Fő utca 1')"));
        tdb->exec(QStringLiteral("insert into munkalap_tetel_csoport (mtcs_munkalap_azon, mtcs_megnevezes, mtcs_csoport)"
                                 " values ('Q001', 'Bélelés', 1)"));
        // The row just inserted has the highest autoinc value, so max gives the group key that the
        // item below needs.
        const qlonglong csoport = tdb->scalar(QStringLiteral("select max(mtcs_autoinc) from munkalap_tetel_csoport")).toLongLong();
        tdb->exec(QStringLiteral("insert into munkalap_tetelek (mt_munkalap_azon, mt_tetelcsoport_azon, mt_sorrend,"
                                 " mt_Termek_Megnevezes, mt_Termek_egysegar, mt_Termek_munkadij, mt_mennyiseg,"
                                 " mt_Termek_MennyisegiEgyseg, mt_Termek_AfaKulcs) values ('Q001', ?, 1, 'Saválló cső', 1000, 0, 1, 'db', 27)"),
                  {csoport});
    }

    void fejlecNyomtatva()
    {
        // the header row as the settings window holds it
        db::SqlDataSet adat(MyConnection(), QStringLiteral("select * from beallitasok where beallitasok_azon = :azon"));
        adat.setParam(QStringLiteral("azon"), fejlecAzon);
        // Update table and key field let the data set write the edited value back to that one row.
        // autoEdit lets the editor put the row into edit mode itself.
        adat.setUpdateTable(QStringLiteral("beallitasok"));
        adat.setKeyFields({QStringLiteral("beallitasok_azon")});
        adat.open();
        db::DataSource forras(&adat);
        forras.setAutoEdit(true);

        // A zero-timeout single shot runs only when an event loop next processes events. It is
        // therefore queued before RichTextSzerkesztes and acts on the notepad while that call
        // runs. The close() at its end ends the editing.
        QTimer::singleShot(0, this, [this] {
            TFormRibbonNotePad *np = FormRibbonNotePad;
            QVERIFY(np);
            ui::DbRichEdit *e = np->Szerkeszto;
            // Before anything is typed, the editor must show the stored plain-text header
            // unchanged.
            QCOMPARE(e->toPlainText(), QStringLiteral("Kedves #nev#!"));
            QTextCursor c = e->textCursor();
            c.movePosition(QTextCursor::End);
            e->setTextCursor(c);
            // Return and the typed line add a second paragraph holding '<' and '&', the characters
            // HTML treats specially.
            QTest::keyClick(e, Qt::Key_Return);
            QTest::keyClicks(e, QStringLiteral("Ár: a < b & c"));
            // find returns a cursor that selects the first 'Kedves', so the bold, colour and size
            // apply to that word and the centring to its paragraph.
            e->setTextCursor(e->document()->find(QStringLiteral("Kedves")));
            np->Felkover(true);
            np->BetuSzin(QColor(Qt::darkBlue));
            np->Meret(16);
            np->Igazitas(Qt::AlignHCenter);
            // A picture is saved only when FUMARO_SHOTS names a directory.
            const QString kepek = qEnvironmentVariable("FUMARO_SHOTS");
            if (!kepek.isEmpty())
                np->grab().save(QDir(kepek).filePath(QStringLiteral("notepad-arajanlat-fejlec.png")));
            np->close();
        });
        RichTextSzerkesztes(QStringLiteral("Szerkesztés"), QStringLiteral("beallitasok_ertek"), &forras, 800, 1200);
        // After the call the notepad global is null and the data set has left edit mode. The value
        // read back next shows that the edit was stored.
        QVERIFY(!FormRibbonNotePad);
        QVERIFY(!adat.isEditing());
        const QString html = QString::fromUtf8(
            tdb->scalar(QStringLiteral("select beallitasok_ertek from beallitasok where beallitasok_azon = ?"), {fejlecAzon})
                .toByteArray());
        // The stored header must now be rich text with a bold run. qPrintable(html) prints the
        // value if the check fails.
        QVERIFY2(Qt::mightBeRichText(html) && html.contains(QStringLiteral("font-weight")), qPrintable(html));

        auto ablak = std::make_unique<TMunkalapForm>();
        ablak->show();
        // The all-records box is clicked before locate looks for Q001 in the worksheet list.
        ablak->CheckBoxOsszesRekord->click();
        QVERIFY(ablak->Adatok->MunkalapQuery->locate(QStringLiteral("munkalap_azon"), QStringLiteral("Q001")));
        const QString fajl = programDir.filePath(QStringLiteral("fejlec.pdf"));
        // The returned text t must show the filled placeholder and the special characters as
        // written, with neither an escaped entity nor a paragraph tag leaking through.
        const QString t = ArajanlatPdf(ablak.get(), fajl, QStringLiteral("3"));
        QVERIFY(QFile::exists(fajl));
        QVERIFY2(t.contains(QStringLiteral("Kedves Kovács!")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("Ár: a < b & c")), qPrintable(t));
        QVERIFY(!t.contains(QStringLiteral("&lt;")) && !t.contains(QStringLiteral("<p")));
        const QString kepek = qEnvironmentVariable("FUMARO_SHOTS");
        // pdftoppm renders only page 1 of the quote, at 60 dpi, into the shots directory.
        if (!kepek.isEmpty())
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                           QStringLiteral("1"), fajl,
                                                           QDir(kepek).filePath(QStringLiteral("notepad-arajanlat-pdf"))});
    }
};

QTEST_MAIN(TstNotepadArajanlat)
#include "tst_notepadarajanlat.moc"
