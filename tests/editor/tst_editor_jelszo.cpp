// The value and password dialog: the order of the password checks and their
// messages, trimmed comparisons, leaving the password mode on cancel, Escape
// in every mode, and the bound text mode with its single close button.
#include "generic/tegymezoszerkesztform.h"

#include "db/datasource.h"
#include "db/memdataset.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const QString RegiJelszo = QStringLiteral("Kemeny1");

// Stands for the caller's comparison with the stored encrypted value.
TEgyMezoSzerkesztForm::RegiJelszoEllenorzo Ellenorzo(QStringList *kapott = nullptr)
{
    // The pointer is captured by value, and each call appends the text the form passed in. This
    // lets the test see the exact string that was checked, for example that "  Kemeny1 " arrived
    // as "Kemeny1". The return is true only on an exact match with RegiJelszo.
    return [kapott](const QString &regi) {
        if (kapott)
            *kapott << regi;
        return regi == RegiJelszo;
    };
}

// Returns, in order, the texts of the messages ui::Dialogs has recorded since the last clear.
// Comparing the whole list shows both which message appeared and that no second one did.
QStringList Uzenetek()
{
    QStringList out;
    for (const ui::Dialogs::Message &m : ui::Dialogs::messages())
        out << m.text;
    return out;
}

} // namespace

class TstEditorJelszo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The handler answers true to every message, so no box waits for a user during the run.
        // The texts stay readable through ui::Dialogs::messages() for Uzenetek.
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
    }
    // Runs before every test function and every data row, so one case's recorded messages cannot
    // satisfy or break the next case's checks.
    void init() { ui::Dialogs::clear(); }

    void jelszoEllenorzes_data()
    {
        QTest::addColumn<QString>("regi");
        QTest::addColumn<QString>("uj1");
        QTest::addColumn<QString>("uj2");
        // An empty uzenet means the form must accept the input; otherwise it is the single message
        // the form must show.
        QTest::addColumn<QString>("uzenet"); // empty: accepted

        QTest::newRow("accepted") << RegiJelszo << "titok" << "titok" << "";
        // Two faults at once: the old password is wrong and the new ones differ. Only the
        // old-password message is expected, so the old password is checked first and checking
        // stops at the first refusal.
        QTest::newRow("old wrong, new different: only the first")
            << "rossz" << "titok1" << "titok2" << "A régi jelszó nem egyezik!";
        QTest::newRow("old empty") << "" << "titok" << "titok" << "A régi jelszó nem egyezik!";
        QTest::newRow("new different") << RegiJelszo << "titok1" << "titok2" << "A két jelszó nem egyforma!";
        // Both new fields are empty, so the required-field message comes before the length check.
        QTest::newRow("new empty") << RegiJelszo << "" << "" << "Kötelező kitölteni a jelszót!";
        // Blanks count as empty: "   " trims to "", so this gives the required-field message, not
        // the length message.
        QTest::newRow("new blanks only") << RegiJelszo << "   " << " " << "Kötelező kitölteni a jelszót!";
        // The four- and five-character rows bracket the minimum length: "abcd" is refused and
        // "abcde" is accepted.
        QTest::newRow("4 characters") << RegiJelszo << "abcd" << "abcd" << "A jelszó minimális hosszúsága 5 karakter!";
        QTest::newRow("5 characters") << RegiJelszo << "abcde" << "abcde" << "";
        // "  abcd  " trims to "abcd", length 4, so the length message fires. It also equals the
        // second field after trimming, so the mismatch check must compare trimmed texts.
        QTest::newRow("4 characters in blanks")
            << RegiJelszo << "  abcd  " << "abcd" << "A jelszó minimális hosszúsága 5 karakter!";
        // Padding everywhere: the old password trims to "Kemeny1", and " abcde" and "abcde   "
        // both trim to "abcde". The change is accepted.
        QTest::newRow("blanks around all three") << "  " + RegiJelszo + " " << " abcde" << "abcde   " << "";
    }
    void jelszoEllenorzes()
    {
        QFETCH(QString, regi);
        QFETCH(QString, uj1);
        QFETCH(QString, uj2);
        QFETCH(QString, uzenet);

        QStringList kapott;
        TEgyMezoSzerkesztForm f;
        f.PassWordBeallit(QStringLiteral("Jelszó változtatás"), Ellenorzo(&kapott));
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Jelszó változtatás"));
        // In password mode, the old-password group and both new-password groups show and the date
        // group stays hidden.
        QVERIFY(f.GrTextEdit3->isVisible() && f.GrTextEdit1->isVisible() && f.GrTextEdit2->isVisible());
        QVERIFY(!f.GrDateEdit->isVisible());
        QCOMPARE(f.TextEdit1->echoMode(), QLineEdit::Password);

        // keyClicks sends each character as a key event, so leading and trailing blanks reach the
        // fields exactly as typed.
        QTest::keyClicks(f.TextEdit3, regi);
        QTest::keyClicks(f.TextEdit1, uj1);
        QTest::keyClicks(f.TextEdit2, uj2);
        QTest::mouseClick(f.KivalasztGomb, Qt::LeftButton);

        // On acceptance there are no messages and the form reports success and hides. UjJelszo
        // gives the trimmed first new password, and password mode ends.
        if (uzenet.isEmpty()) {
            QVERIFY(Uzenetek().isEmpty());
            QVERIFY(f.Rendben());
            QVERIFY(!f.isVisible());
            QCOMPARE(f.UjJelszo(), uj1.trimmed());
            QVERIFY(!f.JelszoValtoztatasMod());
        } else {
            QCOMPARE(Uzenetek(), QStringList{uzenet});
            QVERIFY(!f.Rendben());
            QVERIFY(f.isVisible());
            QVERIFY(f.JelszoValtoztatasMod());
        }
        // the check gets the old password trimmed; no message carries a password
        QCOMPARE(kapott, QStringList{regi.trimmed()});
        // Every message is searched for every non-empty trimmed password. Empty ones are skipped
        // because every string contains "".
        for (const QString &m : Uzenetek())
            for (const QString &jelszo : {regi.trimmed(), uj1.trimmed(), uj2.trimmed()})
                if (!jelszo.isEmpty())
                    QVERIFY2(!m.contains(jelszo), qPrintable(m));
    }

    // Enter validates like the OK button; a refusal keeps the dialog and its fields.
    void enterEllenoriz()
    {
        TEgyMezoSzerkesztForm f;
        f.PassWordBeallit(QStringLiteral("Jelszó változtatás"), Ellenorzo());
        f.show();
        QTest::keyClicks(f.TextEdit3, RegiJelszo);
        QTest::keyClicks(f.TextEdit1, QStringLiteral("abcd"));
        QTest::keyClicks(f.TextEdit2, QStringLiteral("abcd"));
        // Return in the last field starts the same checks as the OK button. "abcd" is one
        // character short, so the length message appears.
        QTest::keyClick(f.TextEdit2, Qt::Key_Return);
        QCOMPARE(Uzenetek(), QStringList{QStringLiteral("A jelszó minimális hosszúsága 5 karakter!")});
        QVERIFY(f.isVisible());
        // The old-password field keeps its text after a refusal, so the next attempt need not
        // retype it.
        QCOMPARE(f.TextEdit3->text(), RegiJelszo);

        // Cleared so the second attempt is judged only on its own messages.
        ui::Dialogs::clear();
        // One more "e" in each new field makes both "abcde", which meets the five-character
        // minimum.
        QTest::keyClick(f.TextEdit1, Qt::Key_E);
        QTest::keyClick(f.TextEdit2, Qt::Key_E);
        // Key_Enter, the keypad key, is accepted as well as Key_Return.
        QTest::keyClick(f.TextEdit2, Qt::Key_Enter);
        QVERIFY(Uzenetek().isEmpty());
        QVERIFY(f.Rendben());
        QCOMPARE(f.UjJelszo(), QStringLiteral("abcde"));
    }

    // Without a check to ask, no old password can be right.
    void ellenorzoNelkulElutasit()
    {
        TEgyMezoSzerkesztForm f;
        // No check function is given, and the old-password field is left empty on purpose.
        f.PassWordBeallit(QStringLiteral("Jelszó változtatás"), nullptr);
        f.show();
        QTest::keyClicks(f.TextEdit1, QStringLiteral("abcdef"));
        QTest::keyClicks(f.TextEdit2, QStringLiteral("abcdef"));
        QTest::mouseClick(f.KivalasztGomb, Qt::LeftButton);
        // Even though the new passwords are valid and equal, the old-password message is the only
        // one shown.
        QCOMPARE(Uzenetek(), QStringList{QStringLiteral("A régi jelszó nem egyezik!")});
        QVERIFY(!f.Rendben());
    }

    // Both ways of cancelling are run, so each must leave password mode.
    void megszakitottJelszoNemSzivarogAtDatumba_data()
    {
        QTest::addColumn<QString>("hogyan");
        QTest::newRow("cancel button") << "button";
        QTest::newRow("escape") << "escape";
    }
    void megszakitottJelszoNemSzivarogAtDatumba()
    {
        QFETCH(QString, hogyan);
        TEgyMezoSzerkesztForm f;
        f.PassWordBeallit(QStringLiteral("Jelszó változtatás"), Ellenorzo());
        f.show();
        // A wrong old password is typed and then abandoned. Whether it was wrong must not matter
        // after cancelling.
        QTest::keyClicks(f.TextEdit3, QStringLiteral("rossz"));
        if (hogyan == QLatin1String("button"))
            QTest::mouseClick(f.ErvenytelenitGomb, Qt::LeftButton);
        else
            QTest::keyClick(f.TextEdit3, Qt::Key_Escape);
        // Cancelling hides the form without success and ends password mode, whichever way it was
        // done.
        QVERIFY(!f.isVisible());
        QVERIFY(!f.Rendben());
        QVERIFY(!f.JelszoValtoztatasMod());

        // The same form object is set up again, now for a date. This would show any password state
        // carried over from the cancelled run.
        f.DateEditBeallit(QStringLiteral("Megjegyzés feltöltése dátummal:válassza ki a dátumot"));
        f.show();
        QVERIFY(!f.GrTextEdit3->isVisible());
        QVERIFY(f.GrDateEdit->isVisible());
        // Date mode starts on today's date.
        QCOMPARE(f.DateEdit->date(), QDate::currentDate());
        // OK in date mode is accepted with no message, so no leftover password check blocks it.
        QTest::mouseClick(f.KivalasztGomb, Qt::LeftButton);
        QVERIFY(Uzenetek().isEmpty());
        QVERIFY(f.Rendben());
    }

    // Escape must close the form in each mode, including bound text with only the close button
    // shown.
    void escapeMindenModban_data()
    {
        QTest::addColumn<QString>("mod");
        QTest::newRow("date") << "date";
        QTest::newRow("date range") << "range";
        QTest::newRow("bound text") << "text";
        QTest::newRow("bound text, close button only") << "text-close";
    }
    void escapeMindenModban()
    {
        QFETCH(QString, mod);
        // A one-row in-memory data set with an "email" field, opened and put behind a DataSource
        // with auto-edit on, gives the bound text mode a field to edit.
        db::MemDataSet ds;
        ds.addField(QStringLiteral("email"), QMetaType(QMetaType::QString), 60);
        ds.appendRow({QStringLiteral("a@b.hu")});
        ds.open();
        db::DataSource src(&ds);
        src.setAutoEdit(true);

        TEgyMezoSzerkesztForm f;
        // The widget that has the input in each mode receives the Escape. For a date range this is
        // the "to" date edit.
        QWidget *fokusz = nullptr;
        if (mod == QLatin1String("date")) {
            f.DateEditBeallit(QStringLiteral("d"));
            fokusz = f.DateEdit;
        } else if (mod == QLatin1String("range")) {
            f.DateEditTolIgBeallit(QStringLiteral("Válassza ki a kezdő és a záró dátumot"));
            fokusz = f.DateEditIg;
        } else {
            f.Db_SzovegBeallit(QStringLiteral("e-mail szerkesztés(Tulajdonos)"), &src, QStringLiteral("email"));
            // An empty text is passed, the same as in dbSzovegBezarGombbal below.
            if (mod == QLatin1String("text-close"))
                f.CsakKilepesGombLatszik(QString());
            fokusz = f.DbTextEdit;
        }
        f.show();
        // Escape is sent to the input widget, not to the dialog itself, so it must close the form
        // from inside an editor.
        QTest::keyClick(fokusz, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
        QVERIFY(!f.Rendben());
    }

    void dbSzovegBezarGombbal()
    {
        db::MemDataSet ds;
        ds.addField(QStringLiteral("email"), QMetaType(QMetaType::QString), 60);
        ds.appendRow({QStringLiteral("a@b.hu")});
        ds.open();
        db::DataSource src(&ds);
        src.setAutoEdit(true);

        TEgyMezoSzerkesztForm f;
        f.Db_SzovegBeallit(QStringLiteral("e-mail szerkesztés(Megrendelő)"), &src, QStringLiteral("email"));
        f.CsakKilepesGombLatszik(QString());
        f.show();
        QVERIFY(f.GrDbTextEdit->isVisible());
        QCOMPARE(f.DbTextEdit->text(), QStringLiteral("a@b.hu"));
        // With only the close button shown, the cancel button is hidden and the OK button is
        // relabelled, with its leading blanks.
        QVERIFY(f.ErvenytelenitGomb->isHidden());
        QCOMPARE(f.KivalasztGomb->text(), QStringLiteral("     Bezár"));
        // centred in the dialog
        const int kozep = f.KivalasztGomb->mapTo(&f, f.KivalasztGomb->rect().center()).x();
        // A tolerance of 3 pixels: with a dialog 400 wide, any centre x from 197 to 203 passes.
        QVERIFY2(qAbs(kozep - f.width() / 2) <= 3, qPrintable(QString::number(kozep)));

        // Selecting all first makes the typed address replace the old one instead of being
        // appended to it.
        f.DbTextEdit->selectAll();
        QTest::keyClicks(f.DbTextEdit, QStringLiteral("x@y.hu"));
        // Return closes with success, and the data set is left in edit state by auto-edit.
        QTest::keyClick(f.DbTextEdit, Qt::Key_Return);
        QVERIFY(f.Rendben());
        QVERIFY(ds.isEditing());
        // The test posts the edit itself, then reads the field back to prove the typed text
        // reached the record.
        ds.post();
        QCOMPARE(ds.value(QStringLiteral("email")).toString(), QStringLiteral("x@y.hu"));
    }

    // Only the screenshots for looking at the dialog; FUMARO_EDITOR_KEPEK names the folder.
    void kepernyokep()
    {
        // The folder for the images comes from the environment. The test skips when the variable
        // is unset or empty.
        const QString mappa = qEnvironmentVariable("FUMARO_EDITOR_KEPEK");
        if (mappa.isEmpty())
            QSKIP("FUMARO_EDITOR_KEPEK is not set");
        TEgyMezoSzerkesztForm f;
        f.PassWordBeallit(QStringLiteral("Jelszó változtatás"), Ellenorzo());
        f.show();
        // Three characters are typed so the picture shows the masked old-password field.
        QTest::keyClicks(f.TextEdit3, QStringLiteral("abc"));
        // grab renders the widget into a pixmap. The check fails if the PNG cannot be saved into
        // the folder.
        QVERIFY(f.grab().save(mappa + QStringLiteral("/jelszo.png")));
        TEgyMezoSzerkesztForm g;
        g.DateEditTolIgBeallit(QStringLiteral("Válassza ki a kezdő és a záró dátumot"));
        g.show();
        QVERIFY(g.grab().save(mappa + QStringLiteral("/tolig.png")));
    }
};

QTEST_MAIN(TstEditorJelszo)
#include "tst_editor_jelszo.moc"
