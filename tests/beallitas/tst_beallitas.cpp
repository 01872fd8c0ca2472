// The settings window driven as a user would (navigator clicks, typing into
// cells, answers to the questions), against a private database.

#include "ablakteszt.h"
#include "kepteszt.h"
#include "adatteszt.h"
#include "bongeszoteszt.h"

#include "app/tbeallitasform.h"
#include "app/tmainform.h"

#include "data/komponensszovegek.h"
#include "db/datasetmodel.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "generic/tformaltalanosegymezotszerkeszt.h"
#include "generic/tformribbonnotepad.h"
#include "generic/kepszerkeszt.h"
#include "widgets/dbrichedit.h"
#include "widgets/datagrid.h"
#include "widgets/gridrowmodel.h"
#include "widgets/gridtableview.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/griddelegate.h"
#include "widgets/tabrows.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using ui::Dialogs;
using Nav = ui::DbNavigator;
using T = TBeallitasEditor::Tipus;
Q_DECLARE_METATYPE(TBeallitasEditor::Tipus)

namespace {

const QString kSzoveg = QStringLiteral("beallitasok_szoveg");

// Writes `ertek` through the grid's model at the data set's current record and the named field's
// column, so the value takes the same path as typing into the cell. It returns setData's result,
// so a refused write shows as false.
bool Beir(ui::DataGrid *g, const QString &mezo, const QVariant &ertek)
{
    db::DataSet *d = g->dataSet();
    db::DataSetModel *m = g->dataSetModel();
    return m->setData(m->index(d->recNo(), d->fieldIndex(mezo)), ertek);
}

// Answers the next text question with `szoveg` (confirmed).
void SzovegetValaszol(const QString &szoveg)
{
    // The handler fills the dialog's "EditSzoveg" line edit, if it has one, and presses its select
    // button. It must be registered before the call that opens the dialog.
    AmikorModal<TFormAltalanosEgyMezotSzerkeszt>([szoveg](TFormAltalanosEgyMezotSzerkeszt *f) {
        if (auto *e = qobject_cast<QLineEdit *>(f->Elem(QStringLiteral("EditSzoveg"))))
            e->setText(szoveg);
        QTest::mouseClick(f->KivalasztGomb(), Qt::LeftButton);
    });
}

} // namespace

// Each slot opens a fresh settings window over the rows seeded in initTestCase. The dialog hook
// answers every question with `valasz`, and VoltUzenet inspects the messages recorded since init.
class TstBeallitas : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // The program directory of the test environment; picture files for kepBajtra are written into
    // it.
    QTemporaryDir programDir;
    // The answer the dialog hook gives to every question; true stands for "yes". init sets it back
    // to true before each test.
    bool valasz = true;

    // Reads the stored value straight from the table rather than from the window, so assertions
    // see what was actually written. The cast returns the value as text rather than bytes.
    QString Ertek(const QString &nev)
    {
        return tdb->scalar(QStringLiteral("select cast(beallitasok_ertek as char) from beallitasok where beallitasok_megnevezes = ?"),
                           {nev}).toString();
    }

    // The window is shown and pending events are processed before the category is opened. A
    // missing category only warns, so the test's own assertions report the failure.
    std::unique_ptr<TBeallitasForm> Ablak(const QString &csoport)
    {
        auto w = std::make_unique<TBeallitasForm>();
        w->show();
        QTest::qWait(0);
        if (!w->CsoportMegnyit(csoport))
            qWarning("no category %s", qPrintable(csoport));
        return w;
    }

    // Moves the window's data set to the row with that name and returns false if there is none, so
    // callers wrap it in QVERIFY.
    bool Sorra(TBeallitasForm *w, const QString &nev)
    {
        return w->BeallitasQuery->locate(QStringLiteral("beallitasok_megnevezes"), nev);
    }

private slots:
    // Seeds four categories and the settings rows, each row carrying one editor code to exercise.
    // Only category 2 is extensible ('1'), and its two rows share the category's name.
    void initTestCase()
    {
        tdb = AblakTesztKornyezet(QStringLiteral("beallitas"), programDir,
                                  [this](const Dialogs::Message &) { return valasz; },
                                  TestDatabase::Options{false, false});
        REQUIRE_TEST_DB(*tdb);
        // Settings rows are emptied first, then the categories, so every test sees only the rows
        // inserted below.
        tdb->exec(QStringLiteral("delete from beallitasok"));
        tdb->exec(QStringLiteral("delete from beallitascsoport"));
        tdb->exec(QStringLiteral(
            "insert into beallitascsoport (bcs_azon, bcs_megnevezes, bcs_sorrend, bcs_csoportleiras, bcs_IsBovitheto, bcs_editor) values "
            "(1, 'Általános', 1, 'Általános kapcsolók', '0', null), (2, 'Felhasználó típusok', 2, 'Bővíthető lista', '1', 'M'),"
            " (3, 'Képek', 3, 'Képek', '0', null), (4, 'Listák', 4, 'Listák', '0', null)"));
        // 'Hibas' has a LOOKUP code with a single '#', which is plain text by the code table.
        // 'Jelszo' holds 'titok50%', which the search must neither show nor match. 'KetUtasitas'
        // holds a select followed by a delete. 'Zarolt' and 'ZaroltKep' are read-only ('0').
        tdb->exec(QStringLiteral(
            "insert into beallitasok (beallitasok_csoport_azon, beallitasok_megnevezes, beallitasok_caption, beallitasok_ertek,"
            " beallitasok_IsEditable, beallitasok_sorrend, beallitasok_editor) values "
            "(1, 'Rovid', 'Rövid szöveg', 'abc', '1', 1, 'TextEdit5'),"
            "(1, 'Valaszto', 'Igen vagy nem', '1', '1', 2, 'RG_1#Igen_0#Nem_'),"
            "(1, 'Zarolt', 'Nem módosítható', 'eredeti', '0', 3, ''),"
            "(1, 'Hibas', 'Hibás kód', 'x', '1', 4, 'LOOKUP#select 1'),"
            "(1, 'Jelszo', 'Jelszó', 'titok50%', '1', 5, 'PW'),"
            "(1, 'Szazalek', 'Arány', '50% kedvezmény', '1', 6, ''),"
            "(1, 'KetUtasitas', 'Választás', '', '1', 7, 'SQL##Cím>>select 1 a; delete from beallitasok##a'),"
            "(2, 'Felhasználó típusok', null, 'Admin', '1', 1, 'TextEdit30'),"
            "(2, 'Felhasználó típusok', null, 'Vendég', '1', 2, 'TextEdit30'),"
            "(3, 'Logo', 'Logó', null, '1', 1, 'IMAGE'),"
            "(3, 'ZaroltKep', 'Zárolt logó', null, '0', 2, 'IMAGE'),"
            "(3, 'KepMellett', 'Felirat', 'szöveg', '1', 3, ''),"
            "(4, 'Kedvenc', 'Kedvenc csoport', '1', '1', 1,"
            " 'LOOKUP#select bcs_azon, bcs_megnevezes from beallitascsoport order by bcs_azon#bcs_azon#bcs_megnevezes'),"
            "(4, 'RosszLista', 'Rossz lista', 'x', '1', 2, 'LOOKUP#select x from nincs_ilyen_tabla#x#x'),"
            "(4, 'Fejlec', 'Fejléc', '<p>Tisztelt <b>#nev#</b>!</p>', '1', 3, 'RICH')"));
    }

    void init()
    {
        // Clearing the recorded messages keeps an earlier test's warnings from satisfying
        // VoltUzenet here.
        valasz = true;
        Dialogs::clear();
    }

    void cleanup() { AblakTesztUtan(); }

    // The code table; anything malformed is plain text.
    void editorKodok_data()
    {
        // Ertelmez is checked on bare strings, without a window or database. Matching is
        // case-sensitive, since "c" falls to plain text.
        QTest::addColumn<QString>("kod");
        QTest::addColumn<T>("tipus");
        QTest::newRow("empty") << "" << T::Szoveg;
        QTest::newRow("C") << "C" << T::Check;
        QTest::newRow("CE") << "CE" << T::Calc;
        QTest::newRow("c lower is not C") << "c" << T::Szoveg;
        QTest::newRow("TextEdit5") << "TextEdit5" << T::TextEdit;
        QTest::newRow("TextEdit no number") << "TextEditx" << T::Szoveg;
        QTest::newRow("RICH") << "RICH" << T::Rich;
        QTest::newRow("FR_NYOMTATVANY") << "FR_NYOMTATVANY_1" << T::Szoveg;
        QTest::newRow("B with op") << "B#RiportKivalaszt" << T::Gomb;
        QTest::newRow("B without #") << "Bx" << T::Szoveg;
        QTest::newRow("SQL") << "SQL##Cím>>select a from t##a" << T::Sql;
        QTest::newRow("SQL without >>") << "SQL##Cím select a from t##a" << T::Szoveg;
        QTest::newRow("SQL without ##") << "SQL##Cím>>select a from t" << T::Szoveg;
        QTest::newRow("LOOKUP") << "LOOKUP#select k, n from t#k#n" << T::Lookup;
        QTest::newRow("LOOKUP one #") << "LOOKUP#select 1" << T::Szoveg;
        QTest::newRow("RG") << "RG_1#Igen_0#Nem_" << T::RadioGroup;
        QTest::newRow("RG pair without #") << "RG_1#Igen_0Nem_" << T::Szoveg;
        // Twelve pairs still parse as a radio group; radioTizOszlop covers how more than ten are
        // laid out.
        QTest::newRow("RG twelve pairs") << "RG_1#a_2#b_3#c_4#d_5#e_6#f_7#g_8#h_9#i_10#j_11#k_12#l_" << T::RadioGroup;
        QTest::newRow("unknown") << "XYZ" << T::Szoveg;
    }
    void editorKodok()
    {
        QFETCH(QString, kod);
        QFETCH(T, tipus);
        QCOMPARE(TBeallitasEditor::Ertelmez(kod).tipus, tipus);
    }

    // The choices of a radio cell: ten to a line, the rest on the next.
    void radioTizOszlop()
    {
        // Twelve choices in a 1000×40 cell: choices 0–9 share the top line at y 0, and the tenth
        // ends at the rect's right edge, 999. Choices 10 and 11 wrap to the second line at y 20,
        // starting again at x 0.
        const QList<QRect> r = ui::GridDelegate::radioRects(QRect(0, 0, 1000, 40), 12);
        QCOMPARE(r.size(), 12);
        QCOMPARE(r.at(9).top(), 0);
        QCOMPARE(r.at(10).top(), 20);
        QCOMPARE(r.at(10).left(), 0);
        QCOMPARE(r.at(9).right(), 999);
        // Two choices in a 100×20 cell fit on one line, so the second also starts at y 0.
        QCOMPARE(ui::GridDelegate::radioRects(QRect(0, 0, 100, 20), 2).at(1).top(), 0);
    }

    // Exactly one SELECT passes; quoted ";" and comments do not count.
    void egySelect_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("jo");
        QTest::newRow("plain") << "select a from t" << true;
        QTest::newRow("trailing ;") << "select a from t ;  " << true;
        QTest::newRow("quoted ;") << "select 'a;b' from t" << true;
        QTest::newRow("two statements") << "select 1 a; delete from beallitasok" << false;
        // '#' opens a line comment only up to the newline, so the ';' after it separates a real
        // second statement.
        QTest::newRow("comment hides nothing") << "select 1 # x\n; drop table t" << false;
        QTest::newRow("not a select") << "delete from beallitasok" << false;
        // A single statement is still refused when it is a SELECT … INTO.
        QTest::newRow("select into") << "select 1 into outfile '/tmp/x'" << false;
        QTest::newRow("executable comment") << "select 1 /*!; drop table t */" << false;
        QTest::newRow("open quote") << "select 'a" << false;
    }
    void egySelect()
    {
        QFETCH(QString, sql);
        QFETCH(bool, jo);
        QString hiba;
        // The error text is filled exactly when the check fails: empty on success, non-empty on
        // refusal.
        QCOMPARE(EgySelectE(sql, &hiba), jo);
        QCOMPARE(hiba.isEmpty(), jo);
    }

    // An open list: no caption column, insert and delete offered; a new row
    // takes the category's name and the first row's editor code.
    void bovithetoLista()
    {
        auto w = Ablak(QStringLiteral("Felhasználó típusok"));
        QVERIFY(w->AktualisBovitheto());
        QVERIFY(!w->BeallitasGrid->column(QStringLiteral("beallitasok_caption"))->isVisible());
        QVERIFY(w->BeallitasNavigator->visibleButtons().testFlag(Nav::Insert));
        QVERIFY(w->BeallitasNavigator->visibleButtons().testFlag(Nav::Delete));
        // Only the value is typed. The name, editor code and category checked below are filled in
        // by the window when the row is posted.
        w->BeallitasNavigator->click(Nav::Insert);
        QVERIFY(Beir(w->BeallitasGrid, kSzoveg, QStringLiteral("Könyvelő")));
        w->BeallitasNavigator->click(Nav::Post);
        QCOMPARE(w->BeallitasQuery->state(), db::DataSet::State::Browse);
        // The new row is found by its value, because in this list every row carries the category's
        // name.
        QSqlQuery q = tdb->exec(QStringLiteral("select beallitasok_megnevezes, beallitasok_editor, beallitasok_csoport_azon"
                                               " from beallitasok where cast(beallitasok_ertek as char) = 'Könyvelő'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Felhasználó típusok"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("TextEdit30"));
        // 2 is the bcs_azon of "Felhasználó típusok" in the seed data.
        QCOMPARE(q.value(2).toInt(), 2);
        // deleted without a question
        QVERIFY(w->BeallitasQuery->locate(kSzoveg, QStringLiteral("Könyvelő")));
        w->BeallitasNavigator->click(Nav::Delete);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from beallitasok where cast(beallitasok_ertek as char) = 'Könyvelő'")).toInt(), 0);
        QVERIFY(!VoltUzenet(QString(), Dialogs::Kind::Question));
        // a closed category hides both buttons and shows the caption
        QVERIFY(w->CsoportMegnyit(QStringLiteral("általános")));
        QVERIFY(!w->BeallitasNavigator->visibleButtons().testFlag(Nav::Insert));
        QVERIFY(!w->BeallitasNavigator->visibleButtons().testFlag(Nav::Append));
        QVERIFY(w->BeallitasGrid->column(QStringLiteral("beallitasok_caption"))->isVisible());
        AblakKep(w.get(), QStringLiteral("beallitas-altalanos"));
    }

    // "TextEdit5" takes five characters; a longer value is refused with a
    // message and the edit stays.
    void textEditHossz()
    {
        // The "Rovid" row starts as 'abc' under "TextEdit5". Six characters must be refused, while
        // five, exactly the limit, are stored.
        auto w = Ablak(QStringLiteral("Általános"));
        QVERIFY(Sorra(w.get(), QStringLiteral("Rovid")));
        w->BeallitasNavigator->click(Nav::Edit);
        QVERIFY(Beir(w->BeallitasGrid, kSzoveg, QStringLiteral("123456")));
        w->BeallitasNavigator->click(Nav::Post);
        QVERIFY(VoltUzenet(QStringLiteral("legfeljebb 5 karakter"), Dialogs::Kind::Warning));
        // After the refusal the record is still in edit mode and the table still holds 'abc', so
        // nothing was written.
        QVERIFY(w->BeallitasQuery->isEditing());
        QCOMPARE(Ertek(QStringLiteral("Rovid")), QStringLiteral("abc"));
        QVERIFY(Beir(w->BeallitasGrid, kSzoveg, QStringLiteral("12345")));
        w->BeallitasNavigator->click(Nav::Post);
        QCOMPARE(Ertek(QStringLiteral("Rovid")), QStringLiteral("12345"));
    }

    // An "RG" row with two pairs offers both and stores either value.
    void radioCsoport()
    {
        // "RG_1#Igen_0#Nem_" yields captions Igen and Nem with values "1" and "0", in the code's
        // order.
        auto w = Ablak(QStringLiteral("Általános"));
        QVERIFY(Sorra(w.get(), QStringLiteral("Valaszto")));
        ui::GridColumn *c = w->BeallitasGrid->column(kSzoveg);
        QCOMPARE(c->items(), (QStringList{QStringLiteral("Igen"), QStringLiteral("Nem")}));
        QCOMPARE(c->itemValues(), (QVariantList{QStringLiteral("1"), QStringLiteral("0")}));
        // Each value needs its own Edit and Post, because Post returns the data set to browsing.
        // The stored value starts as '1', so the first pass changes it.
        for (const QString &v : {QStringLiteral("0"), QStringLiteral("1")}) {
            w->BeallitasNavigator->click(Nav::Edit);
            QVERIFY(Beir(w->BeallitasGrid, kSzoveg, v));
            w->BeallitasNavigator->click(Nav::Post);
            QCOMPARE(Ertek(QStringLiteral("Valaszto")), v);
        }
    }

    // A read-only row does not enter editing, not even with automatic editing
    // or through a picker.
    void csakOlvashato()
    {
        auto w = Ablak(QStringLiteral("Általános"));
        // Automatic editing is switched on before the cursor moves, so the data source's autoEdit
        // reflects each row as it is reached.
        w->AutomataSzerkesztesCheck->setChecked(true);
        QVERIFY(Sorra(w.get(), QStringLiteral("Zarolt")));
        QVERIFY(!w->BeallitasNavigator->isButtonAllowed(Nav::Edit));
        QVERIFY(!w->BeallitasDataSource->autoEdit());
        // Either the model refuses the write or it accepts it without marking the record modified;
        // both leave the row unchanged.
        QVERIFY(!Beir(w->BeallitasGrid, kSzoveg, QStringLiteral("más")) || !w->BeallitasQuery->isModified());
        try {
            // On a read-only row edit() may throw db::Abort. It is caught so that only the
            // resulting state is asserted.
            w->BeallitasQuery->edit(); // what any write path does first
        } catch (const db::Abort &) {
        }
        QCOMPARE(w->BeallitasQuery->state(), db::DataSet::State::Browse);
        QCOMPARE(Ertek(QStringLiteral("Zarolt")), QStringLiteral("eredeti"));
        // an editable row takes typing at once with automatic editing
        QVERIFY(Sorra(w.get(), QStringLiteral("Szazalek")));
        // The same source turns autoEdit back on when an editable row becomes current.
        QVERIFY(w->BeallitasDataSource->autoEdit());
    }

    // A malformed code shows its row as plain text and the window goes on.
    void hibasKod()
    {
        auto w = Ablak(QStringLiteral("Általános"));
        QVERIFY(Sorra(w.get(), QStringLiteral("Hibas")));
        const int sor = w->BeallitasQuery->recNo();
        const int oszlop = w->BeallitasQuery->fieldIndex(kSzoveg);
        // editorKindAt takes the data set's row and field index. The malformed LOOKUP code gives a
        // plain text editor, not a list.
        QCOMPARE(w->BeallitasGrid->editorKindAt(sor, oszlop), ui::GridEditorKind::Text);
        w->BeallitasNavigator->click(Nav::Edit);
        QVERIFY(Beir(w->BeallitasGrid, kSzoveg, QStringLiteral("y")));
        w->BeallitasNavigator->click(Nav::Post);
        QCOMPARE(Ertek(QStringLiteral("Hibas")), QStringLiteral("y"));
    }

    // A stored text with a second statement is refused and runs nothing.
    void sqlKetUtasitas()
    {
        auto w = Ablak(QStringLiteral("Általános"));
        // The row count is taken before the button press. An equal count afterwards shows that the
        // delete in the stored code never ran.
        const int elotte = tdb->scalar(QStringLiteral("select count(*) from beallitasok")).toInt();
        QVERIFY(Sorra(w.get(), QStringLiteral("KetUtasitas")));
        // Presses the value button of the current row, which runs that row's SQL code.
        w->ErtekGombClick(0);
        QVERIFY(VoltUzenet(QStringLiteral("Hiba:"), Dialogs::Kind::Error));
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from beallitasok")).toInt(), elotte);
        QVERIFY(w->isVisible());
        QCOMPARE(w->BeallitasQuery->state(), db::DataSet::State::Browse);
    }

    // A picture goes in and out byte for byte; a read-only picture row takes none.
    void kepBajtra()
    {
        // A 40×30 solid red picture is encoded to JPEG bytes and written to a file for KepBetolt
        // to read.
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QByteArray jpg = JpgBajtok(img);
        QVERIFY(jpg.startsWith("\xFF\xD8")); // not UTF-8: a text cast would mangle it
        const QString fajl = programDir.filePath(QStringLiteral("logo.jpg"));
        QFile f(fajl);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(jpg);
        f.close();

        auto w = Ablak(QStringLiteral("Képek"));
        QVERIFY(Sorra(w.get(), QStringLiteral("Logo")));
        // Loads the file into the current row and stores it; it returns true when the row took the
        // picture.
        QVERIFY(w->KepBetolt(fajl));
        // Read without a cast, so the comparison is byte for byte.
        QCOMPARE(tdb->scalar(QStringLiteral("select beallitasok_ertek from beallitasok where beallitasok_megnevezes = 'Logo'"))
                     .toByteArray(), jpg);
        // The data set's picture field holds the same bytes, and its column is shown for this
        // category.
        QCOMPARE(w->BeallitasQuery->value(QStringLiteral("beallitasok_kep")).toByteArray(), jpg);
        QVERIFY(w->BeallitasGrid->column(QStringLiteral("beallitasok_kep"))->isVisible());
        AblakKep(w.get(), QStringLiteral("beallitas-kepek"));
        // "Kép eredeti méretben": the picture viewer, as large as the picture
        QString cim;
        QSize meret;
        // The handler records the viewer's title and size and closes it. It must be registered
        // before ExtraGombClick(1) opens the viewer.
        AmikorModal<TKepSzerkesztForm>([&](TKepSzerkesztForm *k) {
            cim = k->windowTitle();
            meret = k->size();
            k->KilepesGomb->click();
        });
        w->ExtraGombClick(1);
        QCOMPARE(cim, QStringLiteral("Kép eredeti méretben"));
        // For this 40×30 picture the viewer must be at least 50 pixels wide and 82 high.
        QVERIFY(meret.width() >= 40 + 10);
        QVERIFY(meret.height() >= 30 + 52);
        // the categories' strip keeps every tab in sight
        for (int i = 0; i < w->Fulek->count(); ++i)
            QVERIFY(w->Fulek->tabButton(i)->isVisible());
        // The read-only picture row refuses the file, and its stored value stays null.
        QVERIFY(Sorra(w.get(), QStringLiteral("ZaroltKep")));
        QVERIFY(!w->KepBetolt(fajl));
        QVERIFY(tdb->scalar(QStringLiteral("select beallitasok_ertek from beallitasok where beallitasok_megnevezes = 'ZaroltKep'"))
                    .isNull());
    }

    // A "LOOKUP" row lists its select's rows and stores the key; a select the
    // server refuses is reported and the window goes on.
    void lookupLista()
    {
        auto w = Ablak(QStringLiteral("Listák"));
        QVERIFY(Sorra(w.get(), QStringLiteral("Kedvenc")));
        const int oszlop = w->BeallitasQuery->fieldIndex(kSzoveg);
        // The data set's row and field index are passed as the position; the "Kedvenc" code makes
        // that cell a list editor.
        QCOMPARE(w->BeallitasGrid->editorKindAt(w->BeallitasQuery->recNo(), oszlop), ui::GridEditorKind::Lookup);
        ui::GridRowModel *m = w->BeallitasGrid->rowModel();
        const int sekcio = w->BeallitasQuery->fieldIndex(kSzoveg);
        // The grid shows the lookup's caption for the stored key. rowOfSource maps the data set
        // row to the grid row, and key 1 shows as "Általános".
        QCOMPARE(m->data(m->index(m->rowOfSource(w->BeallitasQuery->recNo()), sekcio)).toString(), QStringLiteral("Általános"));
        w->BeallitasNavigator->click(Nav::Edit);
        // The key is written, not the caption. Key 3 is stored as "3" and then shown as "Képek".
        QVERIFY(Beir(w->BeallitasGrid, kSzoveg, QStringLiteral("3")));
        w->BeallitasNavigator->click(Nav::Post);
        QCOMPARE(Ertek(QStringLiteral("Kedvenc")), QStringLiteral("3"));
        QCOMPARE(m->data(m->index(m->rowOfSource(w->BeallitasQuery->recNo()), sekcio)).toString(), QStringLiteral("Képek"));

        // Merely reaching the row whose select names a missing table reports an error. The window
        // stays open and the cursor can move on.
        QVERIFY(Sorra(w.get(), QStringLiteral("RosszLista")));
        QVERIFY(VoltUzenet(QStringLiteral("Hiba:"), Dialogs::Kind::Error));
        QVERIFY(w->isVisible());
        QVERIFY(Sorra(w.get(), QStringLiteral("Kedvenc")));
        // Moving away from the broken list leaves its stored 'x' untouched.
        QCOMPARE(Ertek(QStringLiteral("RosszLista")), QStringLiteral("x"));
    }

    // A rich value shows as its text in the grid, not as markup.
    void richSzovegkent()
    {
        auto w = Ablak(QStringLiteral("Listák"));
        QVERIFY(Sorra(w.get(), QStringLiteral("Fejlec")));
        ui::GridRowModel *m = w->BeallitasGrid->rowModel();
        const QString latszik = m->data(m->index(m->rowOfSource(w->BeallitasQuery->recNo()),
                                                 w->BeallitasQuery->fieldIndex(kSzoveg))).toString();
        // '<p>Tisztelt <b>#nev#</b>!</p>' shows with its tags dropped and the "#nev#" placeholder
        // kept.
        QCOMPARE(latszik, QStringLiteral("Tisztelt #nev#!"));
    }

    // The "..." of a rich row opens the notepad editable without automatic
    // editing: typed text is kept on "Bezár" with "yes"; opening and closing
    // without a change asks nothing and leaves the row as it was.
    void richJegyzettombbol_data()
    {
        QTest::addColumn<QString>("beir");
        QTest::newRow("typed and kept") << " Tisztelettel";
        QTest::newRow("no change") << "";
    }
    void richJegyzettombbol()
    {
        QFETCH(QString, beir);
        // The stored value is read before the window opens, so the no-change case can compare
        // against it.
        const QString elotte = Ertek(QStringLiteral("Fejlec"));
        auto w = Ablak(QStringLiteral("Listák"));
        // Automatic editing is off here, so the notepad must become editable on its own.
        QVERIFY(!w->AutomataSzerkesztesCheck->isChecked());
        QVERIFY(Sorra(w.get(), QStringLiteral("Fejlec")));
        bool irhato = false;
        // Ctrl+End moves to the end of the document, so the typed text is appended after the
        // existing content. Bezar then closes the notepad, and any question it asks is answered
        // "yes" by `valasz`.
        AmikorModal<TFormRibbonNotePad>([&](TFormRibbonNotePad *np) {
            irhato = !np->Szerkeszto->isReadOnly();
            QTest::keyClick(np->Szerkeszto, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(np->Szerkeszto, beir);
            np->Bezar();
        });
        // Presses the "..." button of the current rich row, which opens the notepad handled above.
        w->ExtraGombClick(0);
        QVERIFY(irhato);
        // Whether the change was stored or nothing changed, the data set ends up browsing again.
        QCOMPARE(w->BeallitasQuery->state(), db::DataSet::State::Browse);
        bool kerdes = false;
        for (const Dialogs::Message &m : Dialogs::messages())
            kerdes |= m.kind == Dialogs::Kind::Question;
        // A question must appear exactly when something was typed.
        QCOMPARE(kerdes, !beir.isEmpty());
        if (beir.isEmpty()) {
            QCOMPARE(Ertek(QStringLiteral("Fejlec")), elotte);
        } else {
            // Only the typed word must appear in the stored markup, without its leading space.
            // "#nev#" must survive too, showing that the old text was kept.
            QVERIFY2(Ertek(QStringLiteral("Fejlec")).contains(beir.trimmed()), qPrintable(Ertek(QStringLiteral("Fejlec"))));
            QVERIFY(Ertek(QStringLiteral("Fejlec")).contains(QStringLiteral("#nev#")));
        }
    }

    // Clicking from a picture row (tall rows) to a plain one and back: the
    // highlighted row is the current one each time, though the row heights
    // and columns change under the mouse.
    void kattintasSorra()
    {
        auto w = Ablak(QStringLiteral("Képek"));
        // The window is resized and events are processed so that the row geometry is settled
        // before visualRect is read.
        w->resize(900, 600);
        QTest::qWait(0);
        ui::GridTableView *v = w->BeallitasGrid->tableView();
        ui::GridRowModel *m = w->BeallitasGrid->rowModel();
        // Clicks land in the caption column.
        const int sekcio = w->BeallitasQuery->fieldIndex(QStringLiteral("beallitasok_caption"));
        const int nevOszlop = w->BeallitasQuery->fieldIndex(QStringLiteral("beallitasok_megnevezes"));
        // Picture rows and a plain row alternate, and "KepMellett" is visited twice, so the row
        // heights change between clicks.
        for (const QString &nev : {QStringLiteral("Logo"), QStringLiteral("KepMellett"), QStringLiteral("ZaroltKep"),
                                   QStringLiteral("KepMellett")}) {
            int forras = -1;
            // Finds the data set row of the name. If a name appeared more than once, the last
            // match would win.
            for (int i = 0; i < w->BeallitasQuery->recordCount(); ++i)
                if (w->BeallitasQuery->rowValue(i, nevOszlop).toString() == nev)
                    forras = i;
            QVERIFY(forras >= 0);
            // The cell's rectangle is computed anew before each click, because the previous click
            // may have changed the row heights.
            const QRect r = v->visualRect(m->index(m->rowOfSource(forras), sekcio));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
            QTest::qWait(0);
            // After each click, the data set's current record, the view's current row and the
            // single selected row must all be the clicked one.
            QCOMPARE(w->BeallitasQuery->asString(QStringLiteral("beallitasok_megnevezes")), nev);
            const int sor = m->rowOfSource(w->BeallitasQuery->recNo());
            QCOMPARE(v->currentIndex().row(), sor);
            const QModelIndexList kijelolt = v->selectionModel()->selectedRows();
            QCOMPARE(kijelolt.size(), 1);
            QCOMPARE(kijelolt.first().row(), sor);
        }
    }

    // "Beállítások" of the main window opens the settings window without the
    // hidden mode choice; a second click brings the same window forward.
    void foAblakbolNyilik()
    {
        // The settings window is created as a child of the main form, so findChildren counts how
        // many exist.
        TMainForm f;
        f.resize(1200, 800);
        f.show();
        f.ActionBeallitas->trigger();
        QList<TBeallitasForm *> ablakok = f.findChildren<TBeallitasForm *>();
        QCOMPARE(ablakok.size(), 1);
        QVERIFY(ablakok.first()->isVisible());
        QVERIFY(ablakok.first()->SzuresRadioGroup->isHidden());
        // The window opens on some category rather than on none.
        QVERIFY(!ablakok.first()->AktualisCsoport().isEmpty());
        f.ActionBeallitas->trigger();
        // The second trigger reuses the existing window instead of creating another.
        QCOMPARE(f.findChildren<TBeallitasForm *>().size(), 1);
    }

    // The search: wildcards taken literally, passwords neither shown nor
    // matched; no match gives an empty list; a choice jumps to its tab and row.
    void kereses_data()
    {
        QTest::addColumn<QString>("szoveg");
        QTest::addColumn<QStringList>("talalat");
        QTest::newRow("no match") << "nincs ilyen" << QStringList{};
        // '%' is taken literally, so only "50% kedvezmény" matches. The password 'titok50%' also
        // contains "50%" but is never searched.
        QTest::newRow("percent literal") << "50%" << QStringList{QStringLiteral("Szazalek")};
        // Taken literally, "_" matches nothing here; as a wildcard it would match any value.
        QTest::newRow("underscore literal") << "_" << QStringList{};
        QTest::newRow("password value") << "titok" << QStringList{};
        // "Vendég" is a value in the open list, so the hit is that row's name, which is the
        // category's name.
        QTest::newRow("by caption") << "Vendég" << QStringList{QStringLiteral("Felhasználó típusok")};
    }
    void kereses()
    {
        QFETCH(QString, szoveg);
        QFETCH(QStringList, talalat);
        auto w = Ablak(QStringLiteral("Általános"));
        QStringList kapott;
        bool jelszoLathato = false;
        // Both handlers are registered before Kereses, which first asks for the text and then
        // opens the results.
        SzovegetValaszol(szoveg);
        AmikorMegnyilik([&](TAltalanosBongeszesForm *b) {
            db::SqlDataSet *q = b->AltalanosBongeszesQuery;
            // Collects every hit's name and notes whether any shown value contains the password
            // text.
            for (int i = 0; i < q->recordCount(); ++i) {
                kapott << q->rowValue(i, q->fieldIndex(QStringLiteral("beallitasok_megnevezes"))).toString();
                jelszoLathato |= q->rowValue(i, q->fieldIndex(QStringLiteral("beallitasok_ertek"))).toString().contains(QStringLiteral("titok"));
            }
            // On a hit, the window is captured, the first hit is chosen and the results close with
            // 1. An empty list closes with 0.
            if (!talalat.isEmpty()) {
                AblakKep(b, QStringLiteral("beallitas-kereses"));
                q->locate(QStringLiteral("beallitasok_megnevezes"), talalat.first());
            }
            b->Bezar(talalat.isEmpty() ? 0 : 1);
        });
        w->Kereses();
        QCOMPARE(kapott, talalat);
        QVERIFY(!jelszoLathato);
        if (!talalat.isEmpty()) {
            // The expected category comes from the database. "limit 1" is there because a name
            // such as "Felhasználó típusok" can occur in several rows.
            const QString csoport = tdb->scalar(QStringLiteral("select bcs_megnevezes from beallitascsoport join beallitasok"
                                                               " on bcs_azon = beallitasok_csoport_azon where beallitasok_megnevezes = ?"
                                                               " limit 1"), {talalat.first()}).toString();
            QCOMPARE(w->AktualisCsoport(), csoport);
            QCOMPARE(w->BeallitasQuery->asString(QStringLiteral("beallitasok_megnevezes")), talalat.first());
        }
    }

    // A pending edit is not dropped by a tab change: the question comes, and
    // "yes" stores it.
    void fulValtasKerdez()
    {
        auto w = Ablak(QStringLiteral("Általános"));
        QVERIFY(Sorra(w.get(), QStringLiteral("Szazalek")));
        w->BeallitasNavigator->click(Nav::Edit);
        // The edit is left pending; the tab change below must not drop it.
        QVERIFY(Beir(w->BeallitasGrid, kSzoveg, QStringLiteral("60% kedvezmény")));
        // Index 2 is "Képek" in the seeded order. The question titled "Figyelmeztetés" gets "yes"
        // from `valasz`.
        w->Fulek->setCurrentIndex(2);
        bool kerdes = false;
        for (const Dialogs::Message &m : Dialogs::messages())
            kerdes |= m.kind == Dialogs::Kind::Question && m.title == QStringLiteral("Figyelmeztetés");
        QVERIFY(kerdes);
        // The pending value was stored, and the tab still changed.
        QCOMPARE(Ertek(QStringLiteral("Szazalek")), QStringLiteral("60% kedvezmény"));
        QCOMPARE(w->AktualisCsoport(), QStringLiteral("Képek"));
    }
};

QTEST_MAIN(TstBeallitas)
#include "tst_beallitas.moc"
