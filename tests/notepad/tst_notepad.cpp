// The rich-text notepad bound to the value of a settings row: closing by
// every way with and without changes, find and replace with their messages,
// the undo list, formatting as stored, lock and protection, printing.

#include "adatteszt.h"

#include "data/kapcsolat.h"
#include "data/komponensszovegek.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "generic/tformribbonnotepad.h"
#include "reports/outputdialogs.h"
#include "widgets/dbnavigator.h"
#include "widgets/dbrichedit.h"
#include "widgets/dialogs.h"
#include "widgets/ribbon.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTimer>

#include <memory>

using ui::Dialogs;

namespace {

// The three ways of closing the notepad that the close tests compare: the ribbon's Bezár item,
// Escape typed into the editor, and close() as from the window's close box.
enum class Mod { Bezar, Esc, CloseBox };

// Closes the notepad the way mod names, so each data row of a close test follows a different path
// into the same close handling.
void Bezaras(TFormRibbonNotePad *np, Mod mod)
{
    switch (mod) {
    case Mod::Bezar:
        np->Ribbon->findItem(QStringLiteral("Bezár"))->trigger();
        break;
    case Mod::Esc:
        QTest::keyClick(np->Szerkeszto, Qt::Key_Escape);
        break;
    case Mod::CloseBox:
        np->close();
        break;
    }
}

// Moves the caret to the start of the text (nothing selected).
void Elejere(TFormRibbonNotePad *np)
{
    // textCursor() returns a copy, so the moved cursor has to be set back on the editor for the
    // caret to move.
    QTextCursor c = np->Szerkeszto->textCursor();
    c.movePosition(QTextCursor::Start);
    np->Szerkeszto->setTextCursor(c);
}

// Selects the first occurrence of the text.
void Kijelol(TFormRibbonNotePad *np, const QString &szoveg)
{
    // find with no flags searches case-insensitively from the start of the document and returns
    // the hit as a selection, or a null cursor when the text is absent.
    const QTextCursor c = np->Szerkeszto->document()->find(szoveg);
    QVERIFY(!c.isNull());
    np->Szerkeszto->setTextCursor(c);
}

} // namespace

// Fixture: one settings row is created once for the whole run; before each test, init stores the
// same text in it and builds a new dataset, data source and notepad bound to that row's
// beallitasok_ertek field.
class TstNotepad : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Temporary program directory handed to the test environment; the print and file tests also
    // write their files into it.
    QTemporaryDir programDir;
    // Key of the settings row created in initTestCase; every query and dataset here is limited to
    // it.
    int azon = 0;
    // The answer the dialog callback gives to every message; init sets it back to true, and the
    // close tests set it before closing.
    bool valasz = true;
    // The notepad is bound to forras, which wraps adat, so cleanup tears them down in the order
    // np, forras, adat.
    std::unique_ptr<db::SqlDataSet> adat;
    std::unique_ptr<db::DataSource> forras;
    std::unique_ptr<TFormRibbonNotePad> np;

    // Reads the stored value straight from the database, bypassing the dataset, so it shows only
    // what has actually been posted; the bytes are decoded as UTF-8 to match Tarol.
    QString Tarolt() const
    {
        return QString::fromUtf8(
            tdb->scalar(QStringLiteral("select beallitasok_ertek from beallitasok where beallitasok_azon = ?"), {azon})
                .toByteArray());
    }
    // Writes the value directly as UTF-8 bytes, outside the dataset, so no edit state is involved.
    void Tarol(const QString &ertek)
    {
        tdb->exec(QStringLiteral("update beallitasok set beallitasok_ertek = ? where beallitasok_azon = ?"),
                  {ertek.toUtf8(), azon});
    }
    // Keeps only the recorded questions, so information and error messages do not count when a
    // test checks whether closing asked.
    QList<Dialogs::Message> Kerdesek() const
    {
        QList<Dialogs::Message> out;
        for (const Dialogs::Message &m : Dialogs::messages())
            if (m.kind == Dialogs::Kind::Question)
                out << m;
        return out;
    }
    QString Szoveg() const { return np->Szerkeszto->toPlainText(); }

private slots:
    // Builds the test environment with a dialog callback that answers every message with the
    // current valasz, then adds one RICH settings row in group 4 for the tests to edit.
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("notepad"), programDir,
                                  [this](const Dialogs::Message &) { return valasz; });
        REQUIRE_TEST_DB(*tdb);
        tdb->exec(QStringLiteral("insert into beallitasok (beallitasok_csoport_azon, beallitasok_megnevezes,"
                                 " beallitasok_caption, beallitasok_ertek, beallitasok_sorrend, beallitasok_editor)"
                                 " values (4, 'Jegyzet teszt', 'Jegyzet', '', 1, 'RICH')"));
        // The new row's key is taken as the largest key in the table.
        azon = tdb->scalar(QStringLiteral("select max(beallitasok_azon) from beallitasok")).toInt();
    }

    // A fresh notepad on the row as it is stored.
    void init()
    {
        // Each test starts with no recorded messages, a Yes answer and the same two-paragraph HTML
        // value.
        Dialogs::clear();
        valasz = true;
        Tarol(QStringLiteral("<p>alma körte Alma, almafa alma</p><p>második sor</p>"));
        // Any notepad still alive is dropped before the dataset it is bound to is replaced.
        np.reset();
        // The query is limited to the test row, and the update table and key field let post write
        // the edited value back to that row.
        adat = std::make_unique<db::SqlDataSet>(MyConnection(),
                                                QStringLiteral("select * from beallitasok where beallitasok_azon = :azon"));
        adat->setParam(QStringLiteral("azon"), azon);
        adat->setUpdateTable(QStringLiteral("beallitasok"));
        adat->setKeyFields({QStringLiteral("beallitasok_azon")});
        adat->open();
        forras = std::make_unique<db::DataSource>(adat.get());
        // With auto-edit, the first keystroke puts the dataset into edit mode; several tests check
        // isEditing right after typing.
        forras->setAutoEdit(true);
        np = std::make_unique<TFormRibbonNotePad>();
        np->Kot(forras.get(), QStringLiteral("beallitasok_ertek"));
        np->show();
        // Waits until the window is exposed so that the simulated key clicks reach the editor.
        QVERIFY(QTest::qWaitForWindowExposed(np.get()));
        // When FUMARO_SHOTS names a directory, a screenshot of the fresh notepad is saved there
        // under the current test function's name.
        const QString kepek = qEnvironmentVariable("FUMARO_SHOTS");
        if (!kepek.isEmpty())
            np->grab().save(QDir(kepek).filePath(QStringLiteral("notepad-%1.png").arg(QString::fromLatin1(QTest::currentTestFunction()))));
    }

    void cleanup()
    {
        np.reset();
        forras.reset();
        adat.reset();
    }

    void betoltes()
    {
        // The two HTML paragraphs become two lines of plain text, and loading alone does not start
        // an edit.
        QCOMPARE(Szoveg(), QStringLiteral("alma körte Alma, almafa alma\nmásodik sor"));
        QVERIFY(!adat->isEditing());
    }

    // Moving around, selecting and the controls following the selection
    // change nothing: no way of closing asks.
    void bezarasValtozasNelkul_data()
    {
        QTest::addColumn<int>("mod");
        QTest::newRow("Bezár") << int(Mod::Bezar);
        QTest::newRow("Esc") << int(Mod::Esc);
        QTest::newRow("close box") << int(Mod::CloseBox);
    }
    void bezarasValtozasNelkul()
    {
        QFETCH(int, mod);
        const QString elotte = Tarolt();
        // Selecting, End and Down only move the caret, so no change should exist when the notepad
        // is closed.
        Kijelol(np.get(), QStringLiteral("körte"));
        QTest::keyClick(np->Szerkeszto, Qt::Key_End);
        QTest::keyClick(np->Szerkeszto, Qt::Key_Down);
        Bezaras(np.get(), Mod(mod));
        QVERIFY(!np->isVisible());
        QVERIFY(Kerdesek().isEmpty());
        QVERIFY(!adat->isEditing());
        // The stored value is byte for byte what it was before the test.
        QCOMPARE(Tarolt(), elotte);
    }

    // With a change every way of closing asks; Yes posts, No drops the change.
    void bezarasValtozassal_data()
    {
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("igen");
        QTest::newRow("Bezár, yes") << int(Mod::Bezar) << true;
        QTest::newRow("Bezár, no") << int(Mod::Bezar) << false;
        QTest::newRow("Esc, yes") << int(Mod::Esc) << true;
        QTest::newRow("Esc, no") << int(Mod::Esc) << false;
        QTest::newRow("close box, yes") << int(Mod::CloseBox) << true;
        QTest::newRow("close box, no") << int(Mod::CloseBox) << false;
    }
    void bezarasValtozassal()
    {
        QFETCH(int, mod);
        QFETCH(bool, igen);
        // Typing "Új " at the start of the text switches the dataset into editing through
        // auto-edit.
        const QString elotte = Tarolt();
        Elejere(np.get());
        QTest::keyClicks(np->Szerkeszto, QStringLiteral("Új "));
        QVERIFY(adat->isEditing());
        // The dialog callback returns this answer to the save question the close raises.
        valasz = igen;
        Bezaras(np.get(), Mod(mod));
        QVERIFY(!np->isVisible());
        const QList<Dialogs::Message> k = Kerdesek();
        // Exactly one question is expected whichever way the window was closed, with the title and
        // text given here.
        QCOMPARE(k.size(), 1);
        QCOMPARE(k.first().title, QStringLiteral("Figyelmeztetés"));
        QCOMPARE(k.first().text, QStringLiteral("Az adatokat nem mentette el.\n\nMentsem el az adatokat kilépéskor?\n"
                                                "(ha az igenre kattint elmenti, ha a nemre kattint, elvesznek a "
                                                "legutóbbi módosítások)"));
        // Either answer ends the edit: Yes by posting it, No by dropping it.
        QVERIFY(!adat->isEditing());
        if (igen) {
            // The stored value is HTML, so it is parsed and compared as plain text.
            QTextDocument d;
            d.setHtml(Tarolt());
            QCOMPARE(d.toPlainText(), QStringLiteral("Új alma körte Alma, almafa alma\nmásodik sor"));
        } else {
            QCOMPARE(Tarolt(), elotte);
        }
    }

    // A post the server refuses keeps the window open with the edit and says why.
    void bezarasSikertelenMentes()
    {
        Elejere(np.get());
        QTest::keyClicks(np->Szerkeszto, QStringLiteral("x"));
        // Deleting the row under the open dataset makes the post on close fail.
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_azon = ?"), {azon});
        Bezaras(np.get(), Mod::CloseBox);
        // The state is captured before the row is restored, and the row is restored before any
        // check, so a failing check cannot leave later tests without their row.
        const bool nyitva = np->isVisible();
        const bool szerkeszt = adat->isEditing();
        // The row is inserted again with the same key so that the following tests still find it.
        tdb->exec(QStringLiteral("insert into beallitasok (beallitasok_azon, beallitasok_csoport_azon,"
                                 " beallitasok_megnevezes, beallitasok_caption, beallitasok_ertek, beallitasok_sorrend,"
                                 " beallitasok_editor) values (?, 4, 'Jegyzet teszt', 'Jegyzet', '', 1, 'RICH')"),
                  {azon});
        QVERIFY(nyitva);
        QVERIFY(szerkeszt);
        QVERIFY(Szoveg().startsWith(QLatin1Char('x')));
        QVERIFY(!Dialogs::messages().isEmpty());
        QCOMPARE(Dialogs::messages().last().kind, Dialogs::Kind::Error);
        // Drops the edit that is still pending so cleanup does not meet an open edit.
        adat->cancel();
    }

    // The entry opens modally with the caption and size and clears its
    // reference afterwards.
    void megnyitas()
    {
        // Only the notepad that RichTextSzerkesztes creates exists from here on; it is reached
        // through FormRibbonNotePad.
        np.reset();
        QString cim;
        QSize meret;
        // The zero-delay timer fires inside the modal loop of RichTextSzerkesztes, records the
        // title and size, types "z" and presses Escape; with valasz true the save question is
        // answered Yes.
        QTimer::singleShot(0, this, [&] {
            QVERIFY(FormRibbonNotePad);
            cim = FormRibbonNotePad->windowTitle();
            meret = FormRibbonNotePad->size();
            QTest::keyClicks(FormRibbonNotePad->Szerkeszto, QStringLiteral("z"));
            QTest::keyClick(FormRibbonNotePad->Szerkeszto, Qt::Key_Escape);
        });
        // Height comes before width: 800 and 1200 give the expected QSize(1200, 800).
        RichTextSzerkesztes(QStringLiteral("Szerkesztés"), QStringLiteral("beallitasok_ertek"), forras.get(), 800, 1200);
        // Once the modal call returns, FormRibbonNotePad must be cleared again.
        QVERIFY(!FormRibbonNotePad);
        QCOMPARE(cim, QStringLiteral("Szerkesztés"));
        QCOMPARE(meret, QSize(1200, 800));
        QCOMPARE(Kerdesek().size(), 1);
        QVERIFY(Tarolt().contains(QLatin1Char('z')));
    }

    void mindetCserel_data()
    {
        QTest::addColumn<QString>("mit");
        QTest::addColumn<QString>("mire");
        // The search flags travel as int and are turned back into QTextDocument::FindFlags in the
        // test.
        QTest::addColumn<int>("jelzok");
        QTest::addColumn<int>("db");
        QTest::addColumn<QString>("utana");
        // Whole words, ignoring case, hits alma, Alma and the last alma (3); almafa is skipped
        // because alma is only part of a word there.
        QTest::newRow("whole words, any case") << "alma" << "szilva" << int(QTextDocument::FindWholeWords) << 3
                                               << "szilva körte szilva, almafa szilva\nmásodik sor";
        // Case-sensitive but not whole words: the two alma words and the alma inside almafa (3),
        // leaving Alma unchanged.
        QTest::newRow("match case") << "alma" << "X" << int(QTextDocument::FindCaseSensitively) << 3
                                    << "X körte Alma, Xfa X\nmásodik sor";
        // the replacement holds the searched text: no endless loop
        QTest::newRow("replacement contains it") << "Alma" << "almaalma" << int(QTextDocument::FindWholeWords) << 3
                                                 << "almaalma körte almaalma, almafa almaalma\nmásodik sor";
        // With no flags all four hits are removed, the one inside almafa included.
        QTest::newRow("to nothing") << "alma" << "" << 0 << 4 << " körte , fa \nmásodik sor";
        // No hit still gives one information message, reporting 0.
        QTest::newRow("no hit") << "barack" << "x" << 0 << 0 << "alma körte Alma, almafa alma\nmásodik sor";
    }
    void mindetCserel()
    {
        QFETCH(QString, mit);
        QFETCH(QString, mire);
        QFETCH(int, jelzok);
        QFETCH(int, db);
        QFETCH(QString, utana);
        // from the middle of the text: every hit counts, not only those after the caret
        QTest::keyClick(np->Szerkeszto, Qt::Key_Down);
        // MindetCserel returns the number of replacements, which must also appear in the single
        // information message.
        QCOMPARE(np->MindetCserel(mit, mire, QTextDocument::FindFlags(jelzok)), db);
        QCOMPARE(Szoveg(), utana);
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("Kicserélve %1 előfordulás.").arg(db));
        QCOMPARE(Dialogs::messages().first().title, QStringLiteral("Információ"));
        // one undo step takes all of it back
        if (db > 0) {
            // All replacements form one undo step, so a single step restores the original text.
            np->Visszavon(1);
            QCOMPARE(Szoveg(), QStringLiteral("alma körte Alma, almafa alma\nmásodik sor"));
        }
    }

    // Find goes on from the selection, backward from its start; no hit says so.
    void keres()
    {
        // Hits in "alma körte Alma, almafa alma" start at 0, 11, 17 and 24; from the start, the
        // first whole-word hit is at 0.
        Elejere(np.get());
        QVERIFY(np->Keres(QStringLiteral("alma"), QTextDocument::FindWholeWords));
        QCOMPARE(np->Szerkeszto->textCursor().selectionStart(), 0);
        // The search goes on after the selection, so the next whole-word hit, ignoring case, is
        // Alma at 11.
        QVERIFY(np->Keres(QStringLiteral("alma"), QTextDocument::FindWholeWords));
        QCOMPARE(np->Szerkeszto->textCursor().selectedText(), QStringLiteral("Alma"));
        // Case-sensitive whole words skip almafa at 17 and reach 24.
        QVERIFY(np->Keres(QStringLiteral("alma"), QTextDocument::FindWholeWords | QTextDocument::FindCaseSensitively));
        QCOMPARE(np->Szerkeszto->textCursor().selectionStart(), 24);
        // Searching backward from the start of the selection at 24, without whole words, finds the
        // alma inside almafa at 17.
        QVERIFY(np->Keres(QStringLiteral("alma"), QTextDocument::FindBackward));
        QCOMPARE(np->Szerkeszto->textCursor().selectionStart(), 17);
        QVERIFY(Dialogs::messages().isEmpty());
        // "sor alma" is not in the text: Keres returns false, and this is the only message so far.
        QVERIFY(!np->Keres(QStringLiteral("sor alma"), {}));
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("A keresett szöveget nem találtam"));
        QCOMPARE(Dialogs::messages().first().title, QStringLiteral("Információ"));
        // Searching alone never starts an edit.
        QVERIFY(!adat->isEditing());
    }

    // The replace dialog as the user fills it in.
    void csereAblak()
    {
        // The replace dialog is looked up as a child of the notepad; its fields by the object
        // names Mit and Mire, the checkbox and the button by their captions.
        np->Ribbon->findItem(QStringLiteral("&Replace"))->trigger();
        QDialog *ablak = np->findChild<QDialog *>();
        QVERIFY(ablak && ablak->isVisible());
        auto *mit = ablak->findChild<QLineEdit *>(QStringLiteral("Mit"));
        auto *mire = ablak->findChild<QLineEdit *>(QStringLiteral("Mire"));
        QVERIFY(mit && mire);
        mit->setText(QStringLiteral("alma"));
        mire->setText(QStringLiteral("szilva"));
        for (QCheckBox *c : ablak->findChildren<QCheckBox *>())
            if (c->text() == QStringLiteral("Csak egész szavak"))
                c->setChecked(true);
        for (QPushButton *b : ablak->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Mindet cseréli"))
                b->click();
        // Whole words only: 3 replacements, as in the matching mindetCserel row.
        QCOMPARE(Szoveg(), QStringLiteral("szilva körte szilva, almafa szilva\nmásodik sor"));
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("Kicserélve 3 előfordulás."));
        // The replacements are an edit that is not posted; it is cancelled here.
        adat->cancel();
    }

    // Replace changes the selection only when it is the searched text, then
    // moves on to the next hit.
    void csere()
    {
        Elejere(np.get());
        // With nothing selected, the first call only selects the first alma at 0 and the text
        // stays as it was.
        QVERIFY(np->Csere(QStringLiteral("alma"), QStringLiteral("X"), {}));
        QCOMPARE(Szoveg(), QStringLiteral("alma körte Alma, almafa alma\nmásodik sor")); // only found
        // The selection is now the searched text, so it becomes X and the next hit, Alma, is
        // selected.
        QVERIFY(np->Csere(QStringLiteral("alma"), QStringLiteral("X"), {}));
        QCOMPARE(Szoveg(), QStringLiteral("X körte Alma, almafa alma\nmásodik sor"));
        QCOMPARE(np->Szerkeszto->textCursor().selectedText(), QStringLiteral("Alma"));
        // Without the case flag, ALMA matches the selected Alma, which becomes Y; almafa and the
        // last alma are untouched.
        QVERIFY(np->Csere(QStringLiteral("ALMA"), QStringLiteral("Y"), {}));
        QCOMPARE(Szoveg(), QStringLiteral("X körte Y, almafa alma\nmásodik sor"));
    }

    void visszavonasLista()
    {
        // A fresh notepad lists only Cancel.
        QCOMPARE(np->VisszavonasLista(), QStringList{QStringLiteral("Cancel")});
        Elejere(np.get());
        QTest::keyClicks(np->Szerkeszto, QStringLiteral("a"));
        np->Felkover(true); // a step of its own
        QTest::keyClick(np->Szerkeszto, Qt::Key_End);
        QTest::keyClicks(np->Szerkeszto, QStringLiteral("b"));
        // Typing a, bold and typing b are three steps; entry n of the list undoes n steps, and
        // Cancel stays last.
        QCOMPARE(np->VisszavonasLista(), (QStringList{QStringLiteral("Undo 1 Action"), QStringLiteral("Undo 2 Actions"),
                                                      QStringLiteral("Undo 3 Actions"), QStringLiteral("Cancel")}));
        // the list under the undo button: the second entry takes back two steps
        QMenu *lista = np->Ribbon->findItem(QStringLiteral("UndoLista"))->menu();
        QVERIFY(lista);
        // The menu fills its actions on aboutToShow, so the signal is emitted by hand since the
        // menu is never shown.
        emit lista->aboutToShow();
        QCOMPARE(lista->actions().size(), 4);
        // The second entry undoes the b and the bold step, leaving the typed a.
        lista->actions().at(1)->trigger();
        QCOMPARE(Szoveg(), QStringLiteral("aalma körte Alma, almafa alma\nmásodik sor"));
        // by key as well
        QTest::keyClick(np->Szerkeszto, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Szoveg(), QStringLiteral("alma körte Alma, almafa alma\nmásodik sor"));
        QCOMPARE(np->VisszavonasLista(), QStringList{QStringLiteral("Cancel")});
        // Ctrl+Shift+Z redoes the typed a, so the list shows a single step again.
        QTest::keyClick(np->Szerkeszto, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Szoveg(), QStringLiteral("aalma körte Alma, almafa alma\nmásodik sor"));
        QCOMPARE(np->VisszavonasLista(), (QStringList{QStringLiteral("Undo 1 Action"), QStringLiteral("Cancel")}));
        // Asking for more steps than exist undoes all of them.
        np->Visszavon(99);
        QCOMPARE(Szoveg(), QStringLiteral("alma körte Alma, almafa alma\nmásodik sor"));
    }

    // What the commands do is what is stored: posted and read back.
    void formazasTarolva()
    {
        // Bold, italic and red go on körte only; underline, size 20, centring and a bullet list go
        // on második and its paragraph.
        Kijelol(np.get(), QStringLiteral("körte"));
        np->Felkover(true);
        np->Dolt(true);
        np->BetuSzin(QColor(Qt::red));
        Kijelol(np.get(), QStringLiteral("második"));
        np->Alahuzott(true);
        np->Meret(20);
        np->Igazitas(Qt::AlignHCenter);
        np->Felsorolas(true);
        QVERIFY(np->Ribbon->findItem(QStringLiteral("&Center"))->isChecked());
        QVERIFY(!np->Ribbon->findItem(QStringLiteral("Align &Left"))->isChecked());
        QVERIFY(np->Ribbon->findItem(QStringLiteral("Felsorolás"))->isChecked());
        // Posted and then parsed from the stored HTML, so the checks below see what was saved, not
        // the editor.
        adat->post();
        QTextDocument d;
        d.setHtml(Tarolt());
        const QTextCursor korte = d.find(QStringLiteral("körte"));
        // The weight is checked as at least Bold, not as an exact value.
        QVERIFY(korte.charFormat().fontWeight() >= QFont::Bold);
        QVERIFY(korte.charFormat().fontItalic());
        QCOMPARE(korte.charFormat().foreground().color(), QColor(Qt::red));
        // The first alma lies outside the selection and must not be italic.
        QVERIFY(!d.find(QStringLiteral("alma")).charFormat().fontItalic());
        const QTextCursor masodik = d.find(QStringLiteral("második"));
        QVERIFY(masodik.charFormat().fontUnderline());
        QCOMPARE(masodik.charFormat().fontPointSize(), 20.0);
        QVERIFY(masodik.block().blockFormat().alignment() & Qt::AlignHCenter);
        QVERIFY(masodik.block().textList());
        // The list covers only the second paragraph; the first stays outside it.
        QVERIFY(!korte.block().textList());
        // the buttons follow the caret
        Kijelol(np.get(), QStringLiteral("körte"));
        QVERIFY(np->Ribbon->findItem(QStringLiteral("Félkövér"))->isChecked());
        Elejere(np.get());
        QVERIFY(!np->Ribbon->findItem(QStringLiteral("Félkövér"))->isChecked());
        // no colour again
        Kijelol(np.get(), QStringLiteral("körte"));
        // An invalid colour removes the foreground property instead of setting a colour.
        np->BetuSzin(QColor());
        QVERIFY(!np->Szerkeszto->textCursor().charFormat().hasProperty(QTextFormat::ForegroundBrush));
        // The formatting done after the post is an open edit; it is cancelled here.
        adat->cancel();
    }

    void statusz()
    {
        // Down, Home and two Right presses put the caret on the second line at column index 2.
        QTest::keyClick(np->Szerkeszto, Qt::Key_Down);
        QTest::keyClick(np->Szerkeszto, Qt::Key_Home);
        QTest::keyClick(np->Szerkeszto, Qt::Key_Right);
        QTest::keyClick(np->Szerkeszto, Qt::Key_Right);
        QCOMPARE(np->SorPanel->text(), QStringLiteral(" Line:   2 "));
        QCOMPARE(np->OszlopPanel->text(), QStringLiteral(" Row:   3 "));
    }

    // Locked: nothing typed, pasted, replaced or formatted gets in; a value the
    // caller opened read-only cannot be unlocked.
    void zarolt()
    {
        // The lock item's caption includes its surrounding spaces.
        np->Ribbon->findItem(QStringLiteral("   Locked   "))->trigger();
        QVERIFY(np->IsZarolt());
        Elejere(np.get());
        // While locked, typing, replacing and bolding all leave the text unchanged and start no
        // edit.
        QTest::keyClicks(np->Szerkeszto, QStringLiteral("xyz"));
        QCOMPARE(np->MindetCserel(QStringLiteral("alma"), QStringLiteral("x"), {}), 0);
        Kijelol(np.get(), QStringLiteral("körte"));
        np->Felkover(true);
        QCOMPARE(Szoveg(), QStringLiteral("alma körte Alma, almafa alma\nmásodik sor"));
        QVERIFY(!adat->isEditing());
        // Triggering the item again unlocks, and typing then starts an edit.
        np->Ribbon->findItem(QStringLiteral("   Locked   "))->trigger();
        QTest::keyClicks(np->Szerkeszto, QStringLiteral("x"));
        QVERIFY(adat->isEditing());
        adat->cancel();

        // Read-only disables the lock item, and Zarolt(false) does not make the text editable
        // again.
        np->CsakOlvashato(true);
        QVERIFY(!np->Ribbon->findItem(QStringLiteral("   Locked   "))->isEnabled());
        np->Zarolt(false);
        QTest::keyClicks(np->Szerkeszto, QStringLiteral("x"));
        QVERIFY(!adat->isEditing());
    }

    // Protected text refuses typing, deleting and replacing; the rest of the text does not.
    void vedett()
    {
        // körte is marked protected; then ört, a part of it, is selected for Delete and typing.
        Kijelol(np.get(), QStringLiteral("körte"));
        np->Ribbon->findItem(QStringLiteral("Protected"))->trigger();
        Kijelol(np.get(), QStringLiteral("ört"));
        QTest::keyClick(np->Szerkeszto, Qt::Key_Delete);
        QTest::keyClicks(np->Szerkeszto, QStringLiteral("q"));
        // Replacing inside the protected text counts no hits.
        QCOMPARE(np->MindetCserel(QStringLiteral("körte"), QStringLiteral("x"), {}), 0);
        QVERIFY(Szoveg().contains(QStringLiteral("körte")));
        Elejere(np.get());
        // Outside the protected text, Delete at the start removes the a of alma.
        QTest::keyClick(np->Szerkeszto, Qt::Key_Delete);
        QCOMPARE(Szoveg(), QStringLiteral("lma körte Alma, almafa alma\nmásodik sor"));
        adat->cancel();
    }

    // Printing goes through the print dialog of the report engine; cancelled,
    // nothing is printed.
    void nyomtat()
    {
        const QString fajl = programDir.filePath(QStringLiteral("jegyzet.pdf"));
        // The test handler stands in for the print dialog: it sends the output to a PDF in the
        // temporary directory and accepts.
        reports::OutputDialogs::setTestHandler([&](reports::OutputDialogs::Kind, QPrinter *p) {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(fajl);
            return true;
        });
        QVERIFY(np->Nyomtat());
        QProcess p;
        // The external pdftotext tool writes the PDF's text to standard output, given "-", and the
        // check gives it up to 30 seconds.
        p.start(QStringLiteral("pdftotext"), {fajl, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString t = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(t.contains(QStringLiteral("alma körte Alma")), qPrintable(t));
        QFile::remove(fajl);
        // A handler returning false acts as a cancelled dialog, so Nyomtat must return false.
        reports::OutputDialogs::setTestHandler([](reports::OutputDialogs::Kind, QPrinter *) { return false; });
        QVERIFY(!np->Nyomtat());
        // An empty handler removes the test handler for the remaining tests.
        reports::OutputDialogs::setTestHandler({});
    }

    // The application menu's file commands: the text goes to an HTML or a
    // text file and comes back; a file's text takes the editor's place as an
    // edit of the field (undoable, dropped with Cancel); an RTF file and a
    // locked text are refused; the files used last are listed in the menu.
    void fajlParancsok()
    {
        const QString htm = programDir.filePath(QStringLiteral("jegyzet.htm"));
        // No extension: saving as text appends .txt, which is the name then read back.
        const QString txt = programDir.filePath(QStringLiteral("jegyzet"));
        Kijelol(np.get(), QStringLiteral("körte"));
        np->Felkover(true);
        // Bold is posted first, so the HTML file carries formatting that FajlMegnyit must bring
        // back.
        adat->post();
        QVERIFY(np->FajlMentFormazott(htm));
        // The file name the save-as-text command asks for comes from this queued answer.
        Dialogs::setFileAnswers({txt});
        QVERIFY(np->FajlMentSzoveg());
        QFile t(txt + QStringLiteral(".txt"));
        QVERIFY(t.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(t.readAll()), QStringLiteral("alma körte Alma, almafa alma\nmásodik sor"));
        // Recently used files are listed newest first.
        QCOMPARE(TFormRibbonNotePad::LegutobbiFajlok(), (QStringList{txt + QStringLiteral(".txt"), htm}));
        const QString tarolt = Tarolt();

        // Clearing the text is an edit of the field: editing starts, the stored value stays, and
        // one undo step brings the text back.
        QVERIFY(np->UjSzoveg());
        QCOMPARE(Szoveg(), QString());
        QVERIFY(adat->isEditing());
        QCOMPARE(Tarolt(), tarolt);
        np->Visszavon(1);
        QVERIFY(Szoveg().startsWith(QStringLiteral("alma körte")));

        QVERIFY(np->UjSzoveg());
        Dialogs::setFileAnswers({htm});
        // Opening the HTML file replaces the text with its bold körte, still only as an edit, not
        // posted.
        QVERIFY(np->FajlMegnyit());
        QCOMPARE(Szoveg(), QStringLiteral("alma körte Alma, almafa alma\nmásodik sor"));
        QTextCursor c = np->Szerkeszto->document()->find(QStringLiteral("körte"));
        QVERIFY(c.charFormat().fontWeight() >= QFont::Bold);
        QCOMPARE(Tarolt(), tarolt);

        QFile rtf(programDir.filePath(QStringLiteral("level.rtf")));
        QVERIFY(rtf.open(QIODevice::WriteOnly));
        rtf.write("{\\rtf1\\ansi hello}");
        rtf.close();
        Dialogs::clear();
        // An RTF file is refused with an explaining message, and a missing file is refused too;
        // neither changes the text.
        QVERIFY(!np->FajlMegnyit(rtf.fileName()));
        QVERIFY(Dialogs::messages().first().text.startsWith(QStringLiteral("RTF fájlt a program nem tud olvasni")));
        QVERIFY(!np->FajlMegnyit(programDir.filePath(QStringLiteral("nincs-ilyen.txt"))));
        QVERIFY(Szoveg().startsWith(QStringLiteral("alma körte")));

        // The menu is popped up and hidden again so that its items, the recent-file entries among
        // them, are present to read.
        np->FajlMenu->popup(QPoint());
        QStringList menupontok;
        for (QAction *a : np->FajlMenu->actions())
            menupontok << a->text();
        np->FajlMenu->hide();
        QCOMPARE(menupontok.mid(0, 4), (QStringList{QStringLiteral("&New"), QStringLiteral("&Open"), QStringLiteral("&Save"),
                                                    QStringLiteral("Mentés másként")}));
        // The htm file, opened last, is expected as the first recent entry, shown with &1 and
        // native separators.
        QVERIFY(menupontok.contains(QStringLiteral("&1 ") + QDir::toNativeSeparators(htm)));

        // While locked, both clearing and opening are refused and the text stays.
        np->Zarolt(true);
        QVERIFY(!np->UjSzoveg());
        QVERIFY(!np->FajlMegnyit(txt + QStringLiteral(".txt")));
        QVERIFY(Szoveg().startsWith(QStringLiteral("alma körte")));
        np->Zarolt(false);
        // nothing of it reached the field: Cancel gives back what is stored
        np->Navigator->click(ui::DbNavigator::Cancel);
        QCOMPARE(Tarolt(), tarolt);
    }
};

QTEST_MAIN(TstNotepad)
#include "tst_notepad.moc"
