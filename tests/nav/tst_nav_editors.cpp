// Data-aware editors: they show the current row after moves, refresh, post
// and cancel, write into the buffer as the user types, start an edit only
// with automatic editing, and keep what was typed when a post is refused.
#include "db/datasource.h"
#include "db/memdataset.h"
#include "widgets/dbbuttonedit.h"
#include "widgets/dbcalcedit.h"
#include "widgets/dbcheckbox.h"
#include "widgets/dbcolorcombo.h"
#include "widgets/dbdateedit.h"
#include "widgets/dbdatetimeedit.h"
#include "widgets/dbimage.h"
#include "widgets/dblabel.h"
#include "widgets/dblookupcombo.h"
#include "widgets/dbmemoedit.h"
#include "widgets/dbradiogroup.h"
#include "widgets/dbrichedit.h"
#include "widgets/dbspinedit.h"
#include "widgets/dbtextedit.h"
#include "widgets/dialogs.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include "widgets/lengthlimit.h"

#include <QtTest>

using db::DataSet;
using db::MemDataSet;

namespace {

// Two workers: text, memo, date, flags as int and as text, a key into the
// crew list, a number, a colour and a picture.
std::unique_ptr<MemDataSet> workers()
{
    // Builds a fresh in-memory data set, so each test starts from the same two rows. The order of
    // the addField calls is the column order, and appendRow takes its values by position, so each
    // row must list its twelve values in that same order. The sizes matter: the test for maxLength
    // expects nev's 10 as the editor's length limit.
    auto ds = std::make_unique<MemDataSet>();
    ds->addField(QStringLiteral("id"), QMetaType(QMetaType::Int));
    ds->addField(QStringLiteral("nev"), QMetaType(QMetaType::QString), 10);
    ds->addField(QStringLiteral("megj"), QMetaType(QMetaType::QString));
    ds->addField(QStringLiteral("datum"), QMetaType(QMetaType::QDate));
    ds->addField(QStringLiteral("aktiv"), QMetaType(QMetaType::Int));
    ds->addField(QStringLiteral("aktiv_szoveg"), QMetaType(QMetaType::QString), 1);
    ds->addField(QStringLiteral("csapat"), QMetaType(QMetaType::Int));
    ds->addField(QStringLiteral("magassag"), QMetaType(QMetaType::Double));
    ds->addField(QStringLiteral("szin"), QMetaType(QMetaType::Int));
    ds->addField(QStringLiteral("kep"), QMetaType(QMetaType::QByteArray));
    ds->addField(QStringLiteral("fizetes"), QMetaType(QMetaType::QString), 1);
    ds->addField(QStringLiteral("idopont"), QMetaType(QMetaType::QDateTime));
    // First row: every field has a value except kep, which is a typed null. szin is 0x0000FF,
    // which editorsFollowTheRow expects to show as Qt::red, because the colour combo keeps red in
    // the lowest byte.
    ds->appendRow({1, QStringLiteral("Kovács"), QStringLiteral("első sor"), QDate(2024, 3, 15), 1, QStringLiteral("1"),
                   20, 12.5, 0x0000FF, QVariant(QMetaType(QMetaType::QByteArray)), QStringLiteral("K"),
                   QDateTime(QDate(2024, 3, 15), QTime(8, 30))});
    // Second row: nulls are built from the field's own QMetaType, so each null keeps its type.
    // csapat (10) and fizetes ("A") are filled, so the lookup and the radio group still show a
    // choice on this row.
    ds->appendRow({2, QStringLiteral("Nagy"), QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QDate)),
                   QVariant(QMetaType(QMetaType::Int)), QVariant(QMetaType(QMetaType::QString)), 10,
                   QVariant(QMetaType(QMetaType::Double)), QVariant(QMetaType(QMetaType::Int)),
                   QVariant(QMetaType(QMetaType::QByteArray)), QStringLiteral("A"),
                   QVariant(QMetaType(QMetaType::QDateTime))});
    return ds;
}

// The lookup list keeps its key as a string, while workers.csapat is an Int. The lookup tests
// expect the int 20 to find the "20" row and Key_Down to store 30, so keys are matched across the
// two types. The row order here is the order of the drop-down.
std::unique_ptr<MemDataSet> crews()
{
    auto ds = std::make_unique<MemDataSet>();
    ds->addField(QStringLiteral("csapat_azon"), QMetaType(QMetaType::QString), 5);
    ds->addField(QStringLiteral("csapat_nev"), QMetaType(QMetaType::QString), 30);
    ds->appendRow({QStringLiteral("10"), QStringLiteral("Kéményseprők")});
    ds->appendRow({QStringLiteral("20"), QStringLiteral("Kőművesek")});
    ds->appendRow({QStringLiteral("30"), QStringLiteral("Bádogosok")});
    return ds;
}

// QTest::keyClicks takes ASCII only: accented letters go in as text events.
void typeText(QWidget *w, const QString &text)
{
    // Each character goes as a press and a release with key code 0 and the character as the event
    // text, so the widget takes it as typed text. sendEvent is synchronous, so the buffer is
    // already updated when this returns.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// Encodes a solid w×h picture into memory. The image test writes these bytes to a file and expects
// the stored value to be byte-for-byte equal and the picture to be 200×100.
QByteArray jpeg(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
}

} // namespace

// Each slot builds its own data set, DataSource and editors on the stack, so rows and states never
// leak between tests. Only the static Dialogs and colour-answer settings are shared, and those are
// reset by init and inside the tests.
class TstNavEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Dialogs answer every message with true without blocking, and the messages stay readable
        // through Dialogs::messages().
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
    }
    // Runs before each test slot and empties the recorded messages, so the image test's count of 1
    // counts only its own message.
    void init() { ui::Dialogs::clear(); }

    // Every editor shows the current row after a move, a refresh and a cancel.
    void editorsFollowTheRow()
    {
        // All editors share one DataSource, so a single move, cancel or refresh on the data set
        // must reach every one of them.
        auto ds = workers();
        auto list = crews();
        ds->open();
        list->open();
        db::DataSource src(ds.get());
        ui::DbTextEdit text(&src, QStringLiteral("nev"));
        ui::DbMemoEdit memo(&src, QStringLiteral("megj"));
        ui::DbDateEdit date(&src, QStringLiteral("datum"));
        ui::DbDateTimeEdit stamp(&src, QStringLiteral("idopont"));
        ui::DbCheckBox check(QStringLiteral("Aktív"), &src, QStringLiteral("aktiv"));
        ui::DbCalcEdit calc(&src, QStringLiteral("magassag"));
        ui::DbSpinEdit spin(&src, QStringLiteral("csapat"));
        ui::DbColorCombo color(&src, QStringLiteral("szin"));
        ui::DbLabel label(&src, QStringLiteral("datum"));
        // The lookup is set up through setters, with setLookup before setDataSource.
        // lookupComboStoresTheKey uses the opposite order and expects the same shown text.
        ui::DbLookupCombo lookup;
        lookup.setLookup(list.get(), QStringLiteral("csapat_azon"), QStringLiteral("csapat_nev"));
        lookup.setDataSource(&src);
        lookup.setField(QStringLiteral("csapat"));
        ui::DbRadioGroup radio(QStringLiteral("Fizetési mód"), &src, QStringLiteral("fizetes"));
        radio.addItem(QStringLiteral("Készpénz"), QStringLiteral("K"));
        radio.addItem(QStringLiteral("Átutalás"), QStringLiteral("A"));

        // Expected view of row one. The date uses the yyyy.MM.dd. format, the double shows with a
        // point, 0x0000FF shows as red, key 20 picks the second crew and "K" is the radio group's
        // first item, index 0.
        auto checkFirst = [&] {
            QCOMPARE(text.text(), QStringLiteral("Kovács"));
            QCOMPARE(memo.toPlainText(), QStringLiteral("első sor"));
            QCOMPARE(date.text(), QStringLiteral("2024.03.15."));
            QCOMPARE(stamp.text(), QStringLiteral("2024.03.15. 08:30"));
            QVERIFY(check.isChecked());
            QCOMPARE(calc.text(), QStringLiteral("12.5"));
            QCOMPARE(spin.value(), 20);
            QCOMPARE(color.color(), QColor(Qt::red));
            QCOMPARE(label.text(), QStringLiteral("2024.03.15."));
            QCOMPARE(lookup.currentText(), QStringLiteral("Kőművesek"));
            QCOMPARE(radio.currentIndex(), 0);
        };
        // Expected view of row two: the nulls show as empty text, an unticked box or an invalid
        // colour. Key 10 picks the first crew and "A" selects index 1. The date text is trimmed,
        // so blanks left in an empty date editor do not fail the check.
        auto checkSecond = [&] {
            QCOMPARE(text.text(), QStringLiteral("Nagy"));
            QCOMPARE(memo.toPlainText(), QString());
            QVERIFY(date.isNull());
            QVERIFY(date.text().trimmed().isEmpty());
            QVERIFY(stamp.isNull());
            QVERIFY(!check.isChecked());
            QCOMPARE(calc.text(), QString());
            QCOMPARE(spin.value(), 10);
            QVERIFY(!color.color().isValid());
            QCOMPARE(label.text(), QString());
            QCOMPARE(lookup.currentText(), QStringLiteral("Kéményseprők"));
            QCOMPARE(radio.currentIndex(), 1);
        };
        // First to second and back checks that moves in both directions refresh the editors.
        checkFirst();
        ds->next();
        checkSecond();
        ds->prior();
        checkFirst();

        // cancel brings the stored values back into every editor
        ds->edit();
        // Values set in code while editing reach the editors at once, before any post: text, check
        // box, date and radio all change here.
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Más"));
        ds->setValue(QStringLiteral("aktiv"), 0);
        ds->setValue(QStringLiteral("datum"), QDate(2020, 1, 1));
        ds->setValue(QStringLiteral("fizetes"), QStringLiteral("A"));
        QCOMPARE(text.text(), QStringLiteral("Más"));
        QVERIFY(!check.isChecked());
        QCOMPARE(date.text(), QStringLiteral("2020.01.01."));
        QCOMPARE(radio.currentIndex(), 1);
        // Cancel drops the buffer; checkFirst proves every editor re-reads the stored row, the
        // radio group included.
        ds->cancel();
        checkFirst();

        // refresh re-reads the rows and keeps the row
        ds->next();
        // Refresh on the second row must leave the cursor on that row, which checkSecond confirms.
        ds->refresh();
        checkSecond();

        // a closed data set empties the editors
        ds->close();
        // After close the editor is emptied and made read-only.
        QCOMPARE(text.text(), QString());
        QVERIFY(text.isReadOnly());
    }

    // Typing starts an edit only with automatic editing; without it the
    // editor is read-only while the data set browses.
    void typingStartsAnEditOnlyWithAutoEdit_data()
    {
        // The state is carried as an int, so the enum needs no metatype registration.
        QTest::addColumn<bool>("autoEdit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("state");
        QTest::newRow("automatic editing off") << false << "Kovács" << int(DataSet::State::Browse);
        // With automatic editing the typed X is appended ("KovácsX") and the data set enters Edit.
        // Without it, text and buffer stay "Kovács" in Browse.
        QTest::newRow("automatic editing on") << true << "KovácsX" << int(DataSet::State::Edit);
    }
    void typingStartsAnEditOnlyWithAutoEdit()
    {
        QFETCH(bool, autoEdit);
        QFETCH(QString, shown);
        QFETCH(int, state);
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        src.setAutoEdit(autoEdit);
        ui::DbTextEdit text(&src, QStringLiteral("nev"));
        // Read-only follows whether typing may start an edit: with automatic editing the editor is
        // writable even while browsing.
        QCOMPARE(text.isReadOnly(), !autoEdit);
        text.setFocus();
        // Moves the cursor to the end without selecting, so the typed X is appended instead of
        // replacing the name.
        text.end(false);
        typeText(&text, QStringLiteral("X"));
        QCOMPARE(text.text(), shown);
        QCOMPARE(int(ds->state()), state);
        // The buffer already holds what is shown, with no post: each keystroke is written through.
        QCOMPARE(ds->asString(QStringLiteral("nev")), shown);
    }

    // No setAutoEdit call here, so the DataSource's default leaves the editors read-only until
    // edit() is called.
    void explicitEditMakesEditorsWritable()
    {
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        ui::DbTextEdit text(&src, QStringLiteral("nev"));
        ui::DbMemoEdit memo(&src, QStringLiteral("megj"));
        QVERIFY(text.isReadOnly());
        ds->edit();
        QVERIFY(!text.isReadOnly());
        QVERIFY(!memo.isReadOnly());
        // With everything selected, the first typed character replaces the whole value.
        text.selectAll();
        typeText(&text, QStringLiteral("Szabó"));
        memo.selectAll();
        typeText(&memo, QStringLiteral("új megjegyzés"));
        // Both fields hold the typed text before post, so the memo editor writes through as well.
        QCOMPARE(ds->asString(QStringLiteral("nev")), QStringLiteral("Szabó"));
        QCOMPARE(ds->asString(QStringLiteral("megj")), QStringLiteral("új megjegyzés"));
        ds->post();
        // Back in Browse after post, the editor turns read-only again but keeps showing the posted
        // value.
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QVERIFY(text.isReadOnly());
        QCOMPARE(text.text(), QStringLiteral("Szabó"));
        // typing into a read-only editor changes nothing
        typeText(&text, QStringLiteral("Q"));
        // The Q typed while read-only must not reach the buffer or start an edit.
        QCOMPARE(ds->asString(QStringLiteral("nev")), QStringLiteral("Szabó"));
    }

    void maxLengthFromFieldSize()
    {
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        ui::DbTextEdit text(&src, QStringLiteral("nev"));
        // lengthLimit reports the limit taken from nev's size of 10. megj was added without a
        // size, so its limit must be larger.
        QCOMPARE(ui::lengthLimit(&text), 10);
        ui::DbTextEdit memoAsText(&src, QStringLiteral("megj"));
        QVERIFY(memoAsText.maxLength() > 10);
        // a stored value longer than the field's size is shown whole, not cut
        ds->edit();
        // A 19-character value is shown whole, although the typing limit is 10.
        ds->setValue(QStringLiteral("nev"), QStringLiteral("Kovácsné Nagy Ilona"));
        QCOMPARE(text.text(), QStringLiteral("Kovácsné Nagy Ilona"));
        ds->cancel();
        // Showing the longer value did not change the limit, which is still 10 after cancel.
        QCOMPARE(ui::lengthLimit(&text), 10);
    }

    // A refused post leaves the data set editing; the editors keep the text.
    void refusedPostKeepsTheTypedText()
    {
        auto ds = workers();
        ds->open();
        // The hook throws inside post when nev is empty, and the exception reaches the caller of
        // post().
        ds->addHook(DataSet::Event::BeforePost, [](DataSet &d) {
            if (d.asString(QStringLiteral("nev")).isEmpty())
                throw std::runtime_error("Kötelező kitölteni a nevet!");
        });
        db::DataSource src(ds.get());
        src.setAutoEdit(true);
        ui::DbTextEdit text(&src, QStringLiteral("nev"));
        ui::DbMemoEdit memo(&src, QStringLiteral("megj"));
        // Select-all then Delete empties nev. With automatic editing this starts the edit and
        // writes an empty string into the buffer.
        text.selectAll();
        QTest::keyClick(&text, Qt::Key_Delete);
        memo.selectAll();
        typeText(&memo, QStringLiteral("fontos megjegyzés"));
        // The refused post must leave the data set in Edit and the buffer untouched, so both
        // editors still show what was typed.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ds->post());
        QCOMPARE(ds->state(), DataSet::State::Edit);
        QCOMPARE(text.text(), QString());
        QCOMPARE(memo.toPlainText(), QStringLiteral("fontos megjegyzés"));
        // Typing into the now empty editor gives "Tóth", so the hook passes and the second post
        // stores both fields.
        typeText(&text, QStringLiteral("Tóth"));
        ds->post();
        QCOMPARE(ds->asString(QStringLiteral("nev")), QStringLiteral("Tóth"));
        QCOMPARE(ds->asString(QStringLiteral("megj")), QStringLiteral("fontos megjegyzés"));
    }

    // Ticked stores 1, unticked 0, in the field's own type; NULL shows unticked.
    void checkBoxStoresOneAndZero_data()
    {
        // For each field: the value expected after ticking and after unticking, in that field's
        // own type.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("ticked");
        QTest::addColumn<QVariant>("unticked");
        QTest::newRow("int field") << "aktiv" << QVariant(1) << QVariant(0);
        QTest::newRow("text field") << "aktiv_szoveg" << QVariant(QStringLiteral("1")) << QVariant(QStringLiteral("0"));
    }
    void checkBoxStoresOneAndZero()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, ticked);
        QFETCH(QVariant, unticked);
        auto ds = workers();
        ds->open();
        // Moves to the second row, where aktiv and aktiv_szoveg are NULL.
        ds->next(); // NULL flags
        db::DataSource src(ds.get());
        src.setAutoEdit(true);
        ui::DbCheckBox check(QStringLiteral("Aktív"), &src, field);
        QVERIFY(!check.isChecked());
        QVERIFY(ds->isNull(field));
        // Space toggles the box. The first toggle also starts the edit, because automatic editing
        // is on.
        QTest::keyClick(&check, Qt::Key_Space);
        QCOMPARE(ds->value(field), ticked);
        QTest::keyClick(&check, Qt::Key_Space);
        QCOMPARE(ds->value(field), unticked);
        // The unticked value keeps the field's type, for example the string "0" for aktiv_szoveg
        // and not the int 0.
        QCOMPARE(ds->value(field).metaType(), ticked.metaType());
        ds->post();
        // After post the stored 0 still shows as unticked.
        QVERIFY(!check.isChecked());
    }

    void checkBoxWithoutAutoEditDoesNotChange()
    {
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        ui::DbCheckBox check(QStringLiteral("Aktív"), &src, QStringLiteral("aktiv"));
        QVERIFY(check.isChecked());
        // Without automatic editing and without edit(), Space must neither toggle the box nor
        // start an edit; the stored 1 stays.
        QTest::keyClick(&check, Qt::Key_Space);
        QVERIFY(check.isChecked());
        QCOMPARE(ds->state(), DataSet::State::Browse);
        QCOMPARE(ds->asInt(QStringLiteral("aktiv")), 1);
    }

    void dateEditorWritesNullWhenCleared()
    {
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        src.setAutoEdit(true);
        ui::DbDateEdit date(&src, QStringLiteral("datum"));
        date.show();
        // The display format is the same pattern that editorsFollowTheRow compares against.
        QCOMPARE(date.displayFormat(), QStringLiteral("yyyy.MM.dd."));
        date.setFocus();
        // Ctrl+A selects the whole date and Delete clears it. The editor becomes null and writes a
        // null into the buffer, starting an edit.
        QTest::keyClick(&date, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&date, Qt::Key_Delete);
        QVERIFY(date.isNull());
        QCOMPARE(ds->state(), DataSet::State::Edit);
        QVERIFY(ds->isNull(QStringLiteral("datum")));
        // The cleared value is a null still typed as QDate, not an untyped QVariant.
        QCOMPARE(ds->value(QStringLiteral("datum")).metaType().id(), int(QMetaType::QDate));
        ds->post();
        QVERIFY(ds->isNull(QStringLiteral("datum")));
        QVERIFY(date.isNull());

        // stepping up from empty starts from today
        QTest::keyClick(&date, Qt::Key_Up);
        // Up from an empty editor starts a new edit and stores exactly today's date, not today
        // plus one day.
        QCOMPARE(ds->value(QStringLiteral("datum")).toDate(), QDate::currentDate());
        // Cancel drops that edit, so the editor shows the posted null again.
        ds->cancel();
        QVERIFY(date.isNull());
    }

    void dateEditorWritesTheChosenDay()
    {
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        ui::DbDateEdit date(&src, QStringLiteral("datum"));
        QVERIFY(date.isReadOnly());
        ds->edit();
        QVERIFY(!date.isReadOnly());
        // A date set in code, not typed, is written into the buffer as well.
        date.setDate(QDate(2025, 12, 24));
        QCOMPARE(ds->value(QStringLiteral("datum")).toDate(), QDate(2025, 12, 24));
    }

    void lookupComboStoresTheKey()
    {
        auto ds = workers();
        auto list = crews();
        ds->open();
        list->open();
        db::DataSource src(ds.get());
        src.setAutoEdit(true);
        ui::DbLookupCombo lookup;
        lookup.setDataSource(&src);
        lookup.setField(QStringLiteral("csapat"));
        // Here setLookup comes after setDataSource and setField; the shown key 20 still resolves
        // to "Kőművesek".
        lookup.setLookup(list.get(), QStringLiteral("csapat_azon"), QStringLiteral("csapat_nev"));
        // One entry for each of the three rows in the list.
        QCOMPARE(lookup.count(), 3);
        QCOMPARE(lookup.currentText(), QStringLiteral("Kőművesek"));
        lookup.setFocus();
        // Down moves from index 1 to 2. Its key "30" is stored in the Int field as 30, and the
        // keystroke starts the edit.
        QTest::keyClick(&lookup, Qt::Key_Down);
        QCOMPARE(lookup.currentText(), QStringLiteral("Bádogosok"));
        QCOMPARE(ds->state(), DataSet::State::Edit);
        QCOMPARE(ds->asInt(QStringLiteral("csapat")), 30);
        // Delete clears the choice: the field becomes null and no item is current.
        QTest::keyClick(&lookup, Qt::Key_Delete);
        QVERIFY(ds->isNull(QStringLiteral("csapat")));
        QCOMPARE(lookup.currentIndex(), -1);
        // Cancel restores key 20, so the second crew shows again.
        ds->cancel();
        QCOMPARE(lookup.currentText(), QStringLiteral("Kőművesek"));

        // a new row in the list shows in the drop-down
        list->append();
        // Appending a row to the list data set, with no new setLookup call, must add it to the
        // drop-down.
        list->setValue(QStringLiteral("csapat_azon"), QStringLiteral("40"));
        list->setValue(QStringLiteral("csapat_nev"), QStringLiteral("Ácsok"));
        list->post();
        // Four items now, and the current choice (key 20) is kept.
        QCOMPARE(lookup.count(), 4);
        QCOMPARE(lookup.currentText(), QStringLiteral("Kőművesek"));
    }

    void calcEditTakesCommaOrPointAndEmptyIsNull_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        // Rows: comma or point as the decimal sign, a minus sign, a blank between thousands ("1
        // 200" → 1200), and the empty string. An untyped QVariant marks cases where the field must
        // be null.
        QTest::newRow("decimal comma") << "3,25" << QVariant(3.25);
        QTest::newRow("decimal point") << "3.5" << QVariant(3.5);
        QTest::newRow("negative") << "-2" << QVariant(-2.0);
        QTest::newRow("thousands blank") << "1 200" << QVariant(1200.0);
        QTest::newRow("empty") << "" << QVariant();
        // Letters are refused by the editor, so the field stays null, as left by the Delete above.
        QTest::newRow("letters are refused") << "abc" << QVariant();
    }
    void calcEditTakesCommaOrPointAndEmptyIsNull()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        src.setAutoEdit(true);
        ui::DbCalcEdit calc(&src, QStringLiteral("magassag"));
        // Select-all plus Delete empties the field first, so each row starts from null and the
        // typed text is not appended to 12.5.
        calc.selectAll();
        QTest::keyClick(&calc, Qt::Key_Delete);
        // keyClicks is enough here because every test string is ASCII.
        QTest::keyClicks(&calc, typed);
        if (stored.isValid())
            QCOMPARE(ds->asDouble(QStringLiteral("magassag")), stored.toDouble());
        else
            QVERIFY(ds->isNull(QStringLiteral("magassag")));
        // what was typed stays on show while the buffer holds the same number
        if (typed != QLatin1String("abc"))
            QCOMPARE(calc.text(), typed);
    }

    void spinEditEmptyIsNull()
    {
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        src.setAutoEdit(true);
        ui::DbSpinEdit spin(&src, QStringLiteral("csapat"));
        // Range 10..100, so the stored 20 is inside it.
        spin.setValueRange(10, 100);
        QCOMPARE(spin.value(), 20);
        spin.setFocus();
        // One step up from 20 writes 21 and starts the edit.
        QTest::keyClick(&spin, Qt::Key_Up);
        QCOMPARE(ds->asInt(QStringLiteral("csapat")), 21);
        // Set to the minimum; one step down from 10 must give null, with no wrap or clamp.
        spin.setValue(10);
        QTest::keyClick(&spin, Qt::Key_Down);
        QVERIFY(spin.isNull());
        QVERIFY(ds->isNull(QStringLiteral("csapat")));
    }

    void colorComboStoresRedInTheLowestByte()
    {
        // toValue puts red in the lowest byte: red 0x12, green 0x34, blue 0x56 give 0x563412.
        // fromValue turns it back into the same colour.
        QCOMPARE(ui::DbColorCombo::toValue(QColor(0x12, 0x34, 0x56)), 0x563412);
        QCOMPARE(ui::DbColorCombo::fromValue(0x563412), QColor(0x12, 0x34, 0x56));
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        src.setAutoEdit(true);
        ui::DbColorCombo color(&src, QStringLiteral("szin"));
        QCOMPARE(color.color(), QColor(Qt::red));
        // any colour through the custom entry
        ui::DbColorCombo::setColorAnswer([] { return QColor(0x12, 0x34, 0x56); });
        // The custom entry is the combo's last item.
        const int custom = color.count() - 1;
        color.setCurrentIndex(custom);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand. That runs the
        // custom-entry path, which asks the colour answer set above.
        emit color.activated(custom);
        QCOMPARE(ds->asInt(QStringLiteral("szin")), 0x563412);
        QCOMPARE(color.color(), QColor(0x12, 0x34, 0x56));
        // The colour answer is static, so it is reset to an empty function to keep later tests
        // from getting this colour.
        ui::DbColorCombo::setColorAnswer({});
        // Cancel restores 0x0000FF, shown as red.
        ds->cancel();
        QCOMPARE(color.color(), QColor(Qt::red));
    }

    void radioGroupStoresTheValue()
    {
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        src.setAutoEdit(true);
        ui::DbRadioGroup radio(QStringLiteral("Fizetési mód"), &src, QStringLiteral("fizetes"));
        radio.addItem(QStringLiteral("Készpénz"), QStringLiteral("K"));
        radio.addItem(QStringLiteral("Átutalás"), QStringLiteral("A"));
        // Laying the buttons out in two columns does not change the current selection.
        radio.setColumns(2);
        QCOMPARE(radio.currentIndex(), 0);
        // Clicking the second button stores its value "A".
        QTest::mouseClick(radio.button(1), Qt::LeftButton);
        QCOMPARE(ds->asString(QStringLiteral("fizetes")), QStringLiteral("A"));
        // A value that matches no item leaves no button selected, index -1.
        ds->setValue(QStringLiteral("fizetes"), QStringLiteral("X"));
        QCOMPARE(radio.currentIndex(), -1);
    }

    void imageStoresTheFileBytes()
    {
        QTemporaryDir dir;
        const QString jpgPath = dir.filePath(QStringLiteral("kemeny.jpg"));
        // The file gets a 200×100 JPEG; the editor below is smaller, at 100×120.
        const QByteArray bytes = jpeg(200, 100);
        {
            QFile f(jpgPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const QString txtPath = dir.filePath(QStringLiteral("nem_kep.jpg"));
        {
            QFile f(txtPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Plain text under a .jpg name: the test expects it refused for its content, despite
            // the extension.
            f.write("ez nem kép");
        }
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        ui::DbImage image(&src, QStringLiteral("kep"));
        image.resize(100, 120);
        // The load button is enabled only while editing: it is off in Browse without automatic
        // editing.
        QVERIFY(!image.loadButton()->isEnabled());
        ds->edit();
        QVERIFY(image.loadButton()->isEnabled());

        // not a picture: refused with a message, nothing stored
        ui::Dialogs::setFileAnswers({txtPath});
        // The queued path answers the file dialog that the load button opens.
        QTest::mouseClick(image.loadButton(), Qt::LeftButton);
        QVERIFY(ds->isNull(QStringLiteral("kep")));
        // One message, naming the refused file.
        QCOMPARE(ui::Dialogs::messages().size(), 1);
        QVERIFY(ui::Dialogs::messages().first().text.contains(txtPath));

        ui::Dialogs::setFileAnswers({jpgPath});
        QTest::mouseClick(image.loadButton(), Qt::LeftButton);
        // The field holds the file's exact bytes, and picture() keeps the full 200×100 size, not
        // the widget's size.
        QCOMPARE(ds->value(QStringLiteral("kep")).toByteArray(), bytes);
        QVERIFY(image.hasPicture());
        QCOMPARE(image.picture().size(), QSize(200, 100));
        ds->post();
        // The second row's kep is null, so no picture shows there; moving back brings the posted
        // one back.
        ds->next();
        QVERIFY(!image.hasPicture());
        ds->prior();
        QVERIFY(image.hasPicture());

        ds->edit();
        // The clear button writes a null into the buffer.
        QTest::mouseClick(image.clearButton(), Qt::LeftButton);
        QVERIFY(ds->isNull(QStringLiteral("kep")));
    }

    void buttonEditSignalsItsButtons()
    {
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        ui::DbButtonEdit edit(&src, QStringLiteral("nev"));
        // addButton returns 1, so a built-in button already sits at index 0.
        const int extra = edit.addButton(QStringLiteral("X"), QStringLiteral("Törlés"));
        QCOMPARE(extra, 1);
        QSignalSpy spy(&edit, &ui::DbButtonEdit::buttonClicked);
        // Triggering each button emits buttonClicked with its index, first 0 and then 1.
        edit.button(0)->trigger();
        edit.button(extra)->trigger();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toInt(), 0);
        QCOMPARE(spy.at(1).at(0).toInt(), 1);
        // The buttons only signal; the text and the field are unchanged.
        QCOMPARE(edit.text(), QStringLiteral("Kovács"));
    }

    void richEditStoresHtml()
    {
        auto ds = workers();
        ds->open();
        db::DataSource src(ds.get());
        src.setAutoEdit(true);
        ui::DbRichEdit rich(&src, QStringLiteral("megj"));
        QCOMPARE(rich.toPlainText(), QStringLiteral("első sor"));
        // Moving to the end makes the typed text append to the stored "első sor".
        rich.moveCursor(QTextCursor::End);
        typeText(&rich, QStringLiteral(" vége"));
        const QString stored = ds->asString(QStringLiteral("megj"));
        // The field stores markup, not plain text, and the typed words appear in it whole.
        QVERIFY(Qt::mightBeRichText(stored));
        QVERIFY(stored.contains(QStringLiteral("első sor vége")));
        ds->post();
        ds->next();
        // The null megj of the second row shows as an empty editor; moving back shows the posted
        // text.
        QCOMPARE(rich.toPlainText(), QString());
        ds->prior();
        QCOMPARE(rich.toPlainText(), QStringLiteral("első sor vége"));
    }
};

// QTEST_MAIN builds the application object the widgets need. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstNavEditors)
#include "tst_nav_editors.moc"
