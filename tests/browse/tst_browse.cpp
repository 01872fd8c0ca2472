// The generic list window driven as a user would: keys, clicks and boxes
// answered through the dialog service, against a private database.

#include "bongeszoteszt.h"
#include "ablakteszt.h"
#include "adatteszt.h"

#include "app/legenyseglista.h"
#include "generic/taltalanosbongeszesform.h"

#include "data/aktfelhasznalo.h"
#include "data/komponensszovegek.h"
#include "data/fontosvaltozok.h"
#include "data/kapcsolat.h"
#include "data/telepitesibeallitasok.h"
#include "db/sqldataset.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "reports/outputdialogs.h"
#include "widgets/dialogs.h"
#include "widgets/gridtableview.h"

#include <QHeaderView>
#include "widgets/ribbon.h"
#include "widgets/ribbonbar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using ui::Dialogs;

namespace {

// Sends one key press and release to the widget through QTest, so the widget's own key handling
// runs as it would for a user. No modifiers are sent unless the caller passes some.
void Bill(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(w, key, mods);
}

// Five sample rows. sorsz is the 1-based row number and is used to tell which row came back. Two
// cities repeat. The db values add up to 19 for category A (10 + 7 + 2), 8 for B (5 + 3) and 27
// overall.
const QString kMintaSql = QStringLiteral(
    "select 'Kovács' nev, 'Budapest' varos, 'A' kat, 10 db, 1 sorsz union all "
    "select 'Kiss', 'Szeged', 'B', 5, 2 union all "
    "select 'Kocsis', 'Budapest', 'A', 7, 3 union all "
    "select 'Nagy', 'Győr', 'B', 3, 4 union all "
    "select 'Szabó', 'Szeged', 'A', 2, 5");

// Pairs captions with the first four sample fields. sorsz gets no column, so a result that still
// holds sorsz shows that the picker returns fields beyond the shown columns.
TInputColumnDefTomb MintaOszlopok()
{
    TInputColumnDefTomb t;
    const QList<QPair<QString, QString>> oszlopok{{QStringLiteral("Név"), QStringLiteral("nev")},
                                                  {QStringLiteral("Város"), QStringLiteral("varos")},
                                                  {QStringLiteral("Kategória"), QStringLiteral("kat")},
                                                  {QStringLiteral("Darab"), QStringLiteral("db")}};
    // Definitions are appended in list order, and that order is the order in which MintaAblak adds
    // the grid columns.
    for (const auto &[caption, mezo] : oszlopok) {
        TInputColumnDef d;
        d.Caption = caption;
        d.FieldName = mezo;
        t << d;
    }
    return t;
}

// Linear search by FieldName that returns the first match's Value. A missing field gives an empty
// QString, so a missing field and an empty value compare alike.
QString Mezo(const TOutputColumnDefTomb &t, const QString &nev)
{
    for (const TOutputColumnDef &d : t)
        if (d.FieldName == nev)
            return d.Value;
    return {};
}

// With FUMARO_SHOTS set, windows are saved there as pictures to look at.
} // namespace

// QtTest runs the private slots in declaration order. initTestCase runs once, and cleanup runs
// after every test function and every data row.
class TstBrowse : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> tdb;
    // Given to the environment setup. The export test expects its file under this folder, so it
    // acts as the program directory for the whole run and is removed when the object is destroyed.
    QTemporaryDir programDir;

    // A window over the sample rows, standard list setup applied, shown.
    std::unique_ptr<TAltalanosBongeszesForm> MintaAblak(bool kivalasztas)
    {
        // The SQL is opened before any columns are added, and the columns exist before
        // AlapListaBeallitas fits and configures them.
        auto w = std::make_unique<TAltalanosBongeszesForm>();
        // The same value is set on every window these tests build directly.
        w->MyCloseAction = 1;
        w->AltalanosBongeszesQuery->setSql(kMintaSql);
        w->AltalanosBongeszesQuery->open();
        for (const TInputColumnDef &c : MintaOszlopok())
            w->AltalanosGrid->addColumn(c.FieldName, c.Caption);
        // The first argument picks picker mode. With true, the search type starts at 1, as two of
        // the tests assert.
        w->AlapListaBeallitas(kivalasztas, true);
        w->show();
        // Lets the events queued by show() run, so the first-show work (search column marking,
        // installation settings) is done before the caller inspects the window.
        QTest::qWait(0);
        return w;
    }

private slots:
    void initTestCase()
    {
        // Builds the private database and environment once for all tests.
        tdb = AblakTesztKornyezet(QStringLiteral("browse"), programDir);
        REQUIRE_TEST_DB(*tdb);
        // Current user id. ketTablazatMerete filters the stored settings on user 1, so the two
        // must match.
        felhasznalo_azon = 1;
    }

    // The exact counts of Dialogs::messages() and openedUrls() asserted below assume that nothing
    // recorded by an earlier test is still present when the next one starts.
    void cleanup() { AblakTesztUtan(); }

    // --- the picker and its buttons and keys
    void kivalasztas_data()
    {
        // Passed as the picker's fourth argument. An empty value gives the single " Bezárás"
        // button with cancel hidden; "x" gives select plus cancel.
        QTest::addColumn<QString>("megsem");   // MegsemGombLathato
        // Names the action the open-callback performs on the picker.
        QTest::addColumn<QString>("muvelet");
        QTest::addColumn<bool>("valasztott");
        QTest::newRow("select button") << "x" << "gomb" << true;
        QTest::newRow("cancel button") << "x" << "megse" << false;
        QTest::newRow("Enter") << "x" << "enter" << true;
        QTest::newRow("Shift+Esc") << "x" << "shiftesc" << false;
        QTest::newRow("Ctrl+Q") << "x" << "ctrlq" << true;
        QTest::newRow("double-click does not select") << "x" << "dupla" << false;
        // Even with the lone button, clicking it returns the current row.
        QTest::newRow("single Bezárás still selects") << "" << "gomb" << true;
        QTest::newRow("Escape alone does not close") << "x" << "esc" << false;
    }

    // The callback is registered before the call because the picker only returns once its window
    // closes. Every branch therefore ends in something that closes the window.
    void kivalasztas()
    {
        QFETCH(QString, megsem);
        QFETCH(QString, muvelet);
        QFETCH(bool, valasztott);
        QString gombFelirat;
        bool megseLathato = true;
        AmikorMegnyilik([&](TAltalanosBongeszesForm *w) {
            AblakKep(w, QStringLiteral("valaszto"));
            // the fitted columns keep their captions whole beside the arrows
            {
                QTableView *t = w->AltalanosGrid->tableView();
                const QFontMetrics betu(t->horizontalHeader()->font());
                for (int s = 0; s < t->model()->columnCount(); ++s) {
                    if (t->isColumnHidden(s))
                        continue;
                    const QString felirat = t->model()->headerData(s, Qt::Horizontal).toString();
                    // Each visible column must be at least its caption's text width plus 30
                    // pixels.
                    QVERIFY2(t->columnWidth(s) >= betu.horizontalAdvance(felirat) + 30, qPrintable(felirat));
                }
            }
            // Read inside the callback because the window is gone once the picker returns.
            gombFelirat = w->KivalasztGomb->text();
            megseLathato = w->MegseGomb->isVisible();
            // 0-based: row index 2 is Kocsis, whose sorsz is 3, which is the value checked after
            // return.
            w->AltalanosBongeszesQuery->moveTo(2);
            // Keys go to the table view, so the grid must pass them on to the form.
            QWidget *racs = w->AltalanosGrid->tableView();
            if (muvelet == QLatin1String("gomb"))
                w->KivalasztGomb->click();
            else if (muvelet == QLatin1String("megse"))
                w->MegseGomb->click();
            else if (muvelet == QLatin1String("enter"))
                Bill(racs, Qt::Key_Return);
            else if (muvelet == QLatin1String("shiftesc"))
                Bill(racs, Qt::Key_Escape, Qt::ShiftModifier);
            else if (muvelet == QLatin1String("ctrlq"))
                Bill(racs, Qt::Key_Q, Qt::ControlModifier);
            else if (muvelet == QLatin1String("dupla") || muvelet == QLatin1String("esc")) {
                // Double-clicks the same row index 2. In picker mode this must not select, unlike
                // the display preset tested next.
                if (muvelet == QLatin1String("dupla")) {
                    auto *v = w->AltalanosGrid->tableView();
                    const QRect r = v->visualRect(v->model()->index(2, 0));
                    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
                } else {
                    Bill(racs, Qt::Key_Escape);
                }
                // Gives any close triggered by the event time to happen before visibility is
                // checked.
                QTest::qWait(20);
                QVERIFY(w->isVisible()); // still open
                // Closes explicitly so that GetKivalasztasEgyRekordotVisszaAd can return. Bezar(0)
                // covers a window without a visible cancel button.
                w->MegseGomb->isVisible() ? w->MegseGomb->click() : w->Bezar(0);
            }
        });
        // An empty result array means no row was chosen.
        const TOutputColumnDefTomb t = TAltalanosBongeszesForm::GetKivalasztasEgyRekordotVisszaAd(
            QStringLiteral("Válasszon"), kMintaSql, MintaOszlopok(), megsem, QStringLiteral("TesztValaszto"));
        QCOMPARE(!t.isEmpty(), valasztott);
        if (valasztott) {
            // Five fields: the four shown columns plus sorsz.
            QCOMPARE(t.size(), 5); // every field of the row, in field order
            QCOMPARE(t.first().FieldName, QStringLiteral("nev"));
            // sorsz 3 proves that row index 2 was the one returned.
            QCOMPARE(Mezo(t, QStringLiteral("sorsz")), QStringLiteral("3"));
        }
        if (megsem.isEmpty()) {
            // The leading spaces are part of the compared captions.
            QCOMPARE(gombFelirat, QStringLiteral(" Bezárás"));
            QVERIFY(!megseLathato);
        } else {
            QCOMPARE(gombFelirat, QStringLiteral("    Kiválaszt "));
            QVERIFY(megseLathato);
        }
    }

    void megjelenitesDuplaKattintassalValaszt()
    {
        // The display preset: 800 x 600, single button, a double-click selects.
        QSize meret;
        AmikorMegnyilik([&](TAltalanosBongeszesForm *w) {
            meret = w->size();
            auto *v = w->AltalanosGrid->tableView();
            const QRect r = v->visualRect(v->model()->index(1, 0));
            // The single click makes row 1 current before the double-click. Row 1 is Kiss, so the
            // name checked below identifies the row.
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        });
        // QPointer becomes null if the dataset object is destroyed. A non-null pointer means a
        // dataset positioned at the chosen row was handed back.
        QPointer<db::SqlDataSet> q = TAltalanosBongeszesForm::SimaSqlMegjelenit(kMintaSql, TAltalanosBongeszesForm::MegjelenitesiAlapRekord());
        QVERIFY(q);
        QCOMPARE(q->asString(QStringLiteral("nev")), QStringLiteral("Kiss"));
        QCOMPARE(meret, QSize(800, 600));
    }

    void megjelenitesHibasSql()
    {
        // A failing query yields no dataset and exactly one message beginning with "Hiba:".
        QPointer<db::SqlDataSet> q = TAltalanosBongeszesForm::SimaSqlMegjelenit(QStringLiteral("select nincs_ilyen from sehol"),
                                                                               TAltalanosBongeszesForm::MegjelenitesiAlapRekord());
        QVERIFY(!q);
        QCOMPARE(Dialogs::messages().size(), 1);
        QVERIFY(Dialogs::messages().first().text.startsWith(QStringLiteral("Hiba:")));
    }

    void rekordNullasMeretetMegtart()
    {
        TAltalanosBongeszesForm w;
        w.setWindowTitle(QStringLiteral("Eredeti"));
        const QSize eredeti = w.size();
        // A default-constructed record must leave both the size and the title as they were.
        TAltSqlBongForm_BeallitasRekord r;
        w.BeallitasRekordAlkalmaz(r);
        QCOMPARE(w.size(), eredeti);
        QCOMPARE(w.windowTitle(), QStringLiteral("Eredeti"));
    }

    void bezaroGombKikapcsolva()
    {
        auto w = MintaAblak(true);
        // The window has no close hint, and close() returns false while the window stays shown.
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!w->close()); // the close command does nothing
        QVERIFY(w->isVisible());
    }

    // --- search column keys
    void fBillentyuk_data()
    {
        QTest::addColumn<int>("fKey");
        QTest::addColumn<int>("vartIndex");
        // Fn selects column n-1: F6 gives index 5 and F2 gives 1. F7 points past the six columns,
        // so index 0 stays.
        QTest::newRow("F6 on six columns") << int(Qt::Key_F6) << 5;
        QTest::newRow("F7 on six columns changes nothing") << int(Qt::Key_F7) << 0;
        QTest::newRow("F2") << int(Qt::Key_F2) << 1;
    }

    void fBillentyuk()
    {
        QFETCH(int, fKey);
        QFETCH(int, vartIndex);
        auto w = std::make_unique<TAltalanosBongeszesForm>();
        w->MyCloseAction = 1;
        w->AltalanosBongeszesQuery->setSql(QStringLiteral("select 1 a, 2 b, 3 c, 4 d, 5 e, 6 f"));
        w->AltalanosBongeszesQuery->open();
        w->AlapListaBeallitas();
        w->show();
        // No addColumn calls are made here; AlapListaBeallitas alone produced one column per query
        // field.
        QCOMPARE(w->AltalanosGrid->columns().size(), 6);
        Bill(w->GyorsKeresesEdit, Qt::Key(fKey));
        QCOMPARE(int(w->KeresesiIndex), vartIndex);
        AblakKep(w.get(), QStringLiteral("fbillentyu"));
        // The first column is marked from the first show; a key beyond the
        // columns keeps it.
        const QList<ui::GridColumn *> o = w->AltalanosGrid->columns();
        // Exactly one header, the one at vartIndex, carries the set style.
        for (int i = 0; i < o.size(); ++i)
            QCOMPARE(o.at(i)->headerStyle().set, i == vartIndex);
        // With no captions given, the bar's title ends with the column's field name.
        if (fKey == Qt::Key_F6)
            QVERIFY(w->BarManager->bar(QStringLiteral(" Keresés (Ctrl+K) f")));
    }

    // The search bar is found by its name, not by its caption, which the
    // first F-key changes: Alt+K and hiding the box still work afterwards.
    void keresoSavNevrolTalalhato()
    {
        auto w = MintaAblak(true);
        // Looked up by the object name "KeresesBar", which stays the same while the caption
        // changes.
        auto *bar = w->BarManager->findChild<ui::RibbonBar *>(QStringLiteral("KeresesBar"));
        QVERIFY(bar);
        // The picker setup starts in search type 1.
        QCOMPARE(int(w->AktualisKeresesTipus), 1);
        Bill(w->GyorsKeresesEdit, Qt::Key_F2);
        // F2 puts the caption of column 1, Város, into the bar's title.
        QVERIFY(w->BarManager->bar(QStringLiteral(" Keresés (Ctrl+K) Város")));
        // Alt+K switches to type 0, and the radio group must follow and show "Keresés" checked.
        Bill(w->GyorsKeresesEdit, Qt::Key_K, Qt::AltModifier);
        QCOMPARE(int(w->AktualisKeresesTipus), 0);
        QCOMPARE(bar->radioGroup(QStringLiteral("KeresesTipus"))->checkedButton()->text(), QStringLiteral("Keresés"));
        Bill(w->GyorsKeresesEdit, Qt::Key_F1);
        QVERIFY(w->BarManager->bar(QStringLiteral(" Keresés (Ctrl+K) Név")));
        w->GyorskeresesEditElrejt();
        // Hiding the edit must hide the whole bar, checked relative to the window.
        QVERIFY(!bar->isVisibleTo(w.get()));
    }

    // A picker marks its search column when it first shows.
    void valasztoKeresoOszlopJelolve()
    {
        bool jelolt = false;
        AmikorMegnyilik([&](TAltalanosBongeszesForm *w) {
            const QList<ui::GridColumn *> o = w->AltalanosGrid->columns();
            jelolt = !o.isEmpty() && o.at(0)->headerStyle().set;
            w->Bezar(0);
        });
        // A non-empty fourth argument, like "x" elsewhere, gives the two-button picker.
        TAltalanosBongeszesForm::GetKivalasztasEgyRekordotVisszaAd(QStringLiteral("Válasszon"), kMintaSql, MintaOszlopok(),
                                                                   QStringLiteral("1"), QStringLiteral("_teszt_jeloles"));
        QVERIFY(jelolt);
    }

    // The grid help opens web pages only; an empty address says so.
    void adatracsSugo_data()
    {
        QTest::addColumn<QString>("cim");
        QTest::addColumn<QString>("uzenet");
        QTest::addColumn<bool>("megnyitva");
        // Only the web address ends up opened. The program path and the file address each give one
        // message with the address appended.
        QTest::newRow("web page") << "https://fumaro.example.hu/sugo" << QString() << true;
        QTest::newRow("a program") << "/usr/bin/xterm" << "Érvénytelen honlap cím: /usr/bin/xterm" << false;
        QTest::newRow("a file address") << "file:///etc/passwd" << "Érvénytelen honlap cím: file:///etc/passwd" << false;
        QTest::newRow("empty") << "" << "Nincs kitöltve honlap cím!" << false;
    }

    void adatracsSugo()
    {
        QFETCH(QString, cim);
        QFETCH(QString, uzenet);
        QFETCH(bool, megnyitva);
        // An empty stored address falls back to the installation's: empty too.
        QTemporaryDir mappa;
        const QString conf = mappa.filePath(QStringLiteral("fumaro.conf"));
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[addresses]\nhelp_grids=\n");
        f.close();
        const QByteArray regiConf = qgetenv("FUMARO_CONFIG");
        // The environment variable is pointed at the temporary config, and Ujraolvas is needed for
        // the change to be seen.
        qputenv("FUMARO_CONFIG", conf.toUtf8());
        TTelepitesiBeallitasok::Ujraolvas();
        // The per-user address under test, empty in the last row.
        FontosValtozok().SetEgySajatAdat(QStringLiteral("OnlineHelpAdatracsokKezelese"), cim);
        auto w = MintaAblak(false);
        w->AdatracsokKezeleseSugo();
        // Restored before any QCOMPARE, because a failing compare returns at once and would
        // otherwise leave the settings pointing at the deleted folder.
        qputenv("FUMARO_CONFIG", regiConf);
        TTelepitesiBeallitasok::Ujraolvas();
        QCOMPARE(!Dialogs::openedUrls().isEmpty(), megnyitva);
        if (megnyitva)
            QCOMPARE(Dialogs::openedUrls().at(0), QUrl(cim));
        // For the web row uzenet is a null QString. It compares equal to an empty message list's
        // QString().
        QCOMPARE(Dialogs::messages().isEmpty() ? QString() : Dialogs::messages().at(0).text, uzenet);
    }

    // --- the three search kinds
    void szuresBarholEgyezik()
    {
        auto w = MintaAblak(true);
        // Search type 1 filters rows instead of moving between them.
        QCOMPARE(int(w->AktualisKeresesTipus), 1); // the list setup filters
        w->KeresesiIndex = 0;
        // Matching ignores case: "IS" keeps Kiss and Kocsis, leaving 2 of the 5 rows.
        QTest::keyClicks(w->GyorsKeresesEdit, QStringLiteral("IS"));
        // Kiss and Kocsis contain "is"; Kovács, Nagy, Szabó do not.
        QCOMPARE(w->AltalanosGrid->rowModel()->rowCount(), 2);
        // Clearing the text brings all 5 rows back.
        w->GyorsKeresesEdit->clear();
        QCOMPARE(w->AltalanosGrid->rowModel()->rowCount(), 5);
    }

    void inkrementalisNemEgyezoKarakter()
    {
        auto w = MintaAblak(false);
        // Type 0 is incremental: the cursor moves to the first row, in row order, whose name
        // starts with the text.
        w->AktualisKeresesTipus = 0;
        QTest::keyClicks(w->GyorsKeresesEdit, QStringLiteral("Ko"));
        QCOMPARE(w->AltalanosBongeszesQuery->asString(QStringLiteral("nev")), QStringLiteral("Kovács"));
        QTest::keyClicks(w->GyorsKeresesEdit, QStringLiteral("c"));
        QCOMPARE(w->AltalanosBongeszesQuery->asString(QStringLiteral("nev")), QStringLiteral("Kocsis"));
        // A character that would leave no match is dropped from the edit, and the current row
        // stays where it was.
        QTest::keyClicks(w->GyorsKeresesEdit, QStringLiteral("x")); // no "Kocx": beep, removed
        QCOMPARE(w->GyorsKeresesEdit->text(), QStringLiteral("Koc"));
        QCOMPARE(w->AltalanosBongeszesQuery->asString(QStringLiteral("nev")), QStringLiteral("Kocsis"));
    }

    void direktKereses()
    {
        auto w = MintaAblak(false);
        w->KeresesiIndex = 1;
        // Type 2 searches column 1 (varos). Ignoring case, only Győr matches "gy", so the current
        // row becomes Nagy.
        w->AktualisKeresesTipus = 2;
        QTest::keyClicks(w->GyorsKeresesEdit, QStringLiteral("gy"));
        QCOMPARE(w->AltalanosBongeszesQuery->asString(QStringLiteral("nev")), QStringLiteral("Nagy"));
    }

    void pontosHosszValaszt()
    {
        auto w = std::make_unique<TAltalanosBongeszesForm>();
        w->MyCloseAction = 1;
        w->AltalanosBongeszesQuery->setSql(QStringLiteral("select '12345678' kod, 'egy' nev union all select '12349999', 'ketto'"));
        w->AltalanosBongeszesQuery->open();
        // A tag of 8 is the code length at which a typed code is taken as complete.
        w->AltalanosGrid->addColumn(QStringLiteral("kod"), QStringLiteral("Kód")).setTag(8);
        w->AltalanosGrid->addColumn(QStringLiteral("nev"), QStringLiteral("Név"));
        w->AlapListaBeallitas(true);
        w->AktualisKeresesTipus = 0;
        w->show();
        QTest::keyClicks(w->GyorsKeresesEdit, QStringLiteral("1234999"));
        // Seven characters are short of the tag, so nothing is chosen yet.
        QVERIFY(w->isVisible()); // 7 characters: nothing yet
        QCOMPARE(w->KivalasztGombTag, 0);
        // The eighth character makes "12349999", which matches the second row exactly. The picker
        // closes with KivalasztGombTag set to 1, and the current row is ketto.
        QTest::keyClicks(w->GyorsKeresesEdit, QStringLiteral("9"));
        QVERIFY(!w->isVisible());
        QCOMPARE(w->KivalasztGombTag, 1);
        QCOMPARE(w->AltalanosBongeszesQuery->asString(QStringLiteral("nev")), QStringLiteral("ketto"));
    }

    void tulHosszuSzoveg()
    {
        auto w = std::make_unique<TAltalanosBongeszesForm>();
        w->MyCloseAction = 1;
        w->AltalanosBongeszesQuery->setSql(QStringLiteral("select 'AB' kod union all select 'ABC'"));
        w->AltalanosBongeszesQuery->open();
        w->AltalanosGrid->addColumn(QStringLiteral("kod")).setTag(2);
        w->AlapListaBeallitas(true);
        w->AktualisKeresesTipus = 0;
        w->show();
        w->MegseGomb->hide(); // keep the window open when "AB" selects
        // setText delivers all three characters at once without passing through "AB", so the
        // length check sees 3 against a tag of 2. It gives exactly one message.
        w->GyorsKeresesEdit->setText(QStringLiteral("ABC"));
        QVERIFY(w->isVisible());
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("A beírt karakterek száma nem lehet több mint 2"));
    }

    // --- grouping and summaries from the record
    void csoportositasSorrend()
    {
        QStringList csoportok;
        AmikorMegnyilik([&](TAltalanosBongeszesForm *w) {
            csoportok = w->AltalanosGrid->groupFields();
            w->Bezar(0);
        });
        TAltSqlBongForm_BeallitasRekord r = TAltalanosBongeszesForm::MegjelenitesiAlapRekord();
        r.Is_GroupBy = true;
        // Indexes refer to query field order (nev 0, varos 1, kat 2). The group order follows the
        // list order, so {2, 0} yields kat then nev.
        r.GroupByColIndex = {2, 0};
        TAltalanosBongeszesForm::SimaSqlMegjelenit(kMintaSql, r);
        QCOMPARE(csoportok, (QStringList{QStringLiteral("kat"), QStringLiteral("nev")}));
    }

    // A group summary shows in the group footers of a picker and in the group
    // rows of a plain list.
    void csoportOsszesitoHelye_data()
    {
        QTest::addColumn<bool>("valaszto");
        QTest::newRow("selection: group footer") << true;
        QTest::newRow("display: group row") << false;
    }

    void csoportOsszesitoHelye()
    {
        QFETCH(bool, valaszto);
        // Starts at -1 so that a callback that never ran cannot pass either check.
        int labLecSorok = -1;
        QString csoportSor;
        AmikorMegnyilik([&](TAltalanosBongeszesForm *w) {
            // Expands every group so that all group rows and footers are present in the model.
            w->AltalanosGrid->expandAll();
            ui::GridRowModel *m = w->AltalanosGrid->rowModel();
            labLecSorok = 0;
            for (int r = 0; r < m->rowCount(); ++r) {
                const QModelIndex i = m->index(r, 0);
                if (i.data(ui::GridRowModel::GroupFooterRole).toBool())
                    ++labLecSorok;
                else if (i.data(ui::GridRowModel::GroupRowRole).toBool() && csoportSor.isEmpty())
                    csoportSor = m->index(r, w->AltalanosBongeszesQuery->fieldIndex(QStringLiteral("db"))).data().toString();
            }
            w->Bezar(0);
        });
        TAltSqlBongForm_BeallitasRekord r = valaszto ? TAltalanosBongeszesForm::KivalasztasiAlapRekord()
                                                     : TAltalanosBongeszesForm::MegjelenitesiAlapRekord();
        r.Is_GroupBy = true;
        r.GroupByColIndex = {2};
        // A sum over db: A totals 19 and B totals 8.
        r.SummaryTomb = {{QStringLiteral("db"), QStringLiteral("0"), true, TSummaryKind::skSum, {}}};
        if (valaszto)
            TAltalanosBongeszesForm::GetKivalasztasEgyRekordotVisszaAd(kMintaSql, MintaOszlopok(), r, QStringLiteral("x"));
        else
            TAltalanosBongeszesForm::SimaSqlMegjelenit(kMintaSql, r);
        if (valaszto) {
            // One footer row per category.
            QCOMPARE(labLecSorok, 2); // categories A and B
        } else {
            QCOMPARE(labLecSorok, 0);
            // The first group row met is A's, and its db cell carries the sum.
            QVERIFY2(csoportSor.contains(QStringLiteral("19")), qPrintable(csoportSor)); // A: 10 + 7 + 2
        }
    }

    // In a list a date-and-time column groups by day.
    void datumNapraCsoportosit()
    {
        auto w = std::make_unique<TAltalanosBongeszesForm>();
        w->MyCloseAction = 1;
        // Three timestamps on two days. The two from the same day must fall into one group.
        w->AltalanosBongeszesQuery->setSql(QStringLiteral(
            "select timestamp'2026-12-14 08:00:00' mikor, 1 db union all select timestamp'2026-12-14 17:30:00', 2"
            " union all select timestamp'2026-12-15 09:15:00', 3"));
        w->AltalanosBongeszesQuery->open();
        w->AlapListaBeallitas();
        w->AltalanosGrid->groupBy({QStringLiteral("mikor")});
        ui::GridRowModel *m = w->AltalanosGrid->rowModel();
        QStringList csoportok;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data(ui::GridRowModel::GroupRowRole).toBool())
                csoportok << m->index(r, 0).data(ui::GridRowModel::GroupTextRole).toString();
        QCOMPARE(csoportok.size(), 2);
        // The group text shows the day in year.month.day. form.
        QVERIFY2(csoportok.first().contains(QStringLiteral("2026.12.14.")), qPrintable(csoportok.join(QLatin1Char('|'))));
    }

    void osszesitoMezoNelkulKimarad()
    {
        QString labLec;
        AmikorMegnyilik([&](TAltalanosBongeszesForm *w) {
            labLec = w->AltalanosGrid->footerText(QStringLiteral("db"));
            w->Bezar(0);
        });
        TAltSqlBongForm_BeallitasRekord r = TAltalanosBongeszesForm::MegjelenitesiAlapRekord();
        // The entry naming a missing field is skipped without error. The db footer then shows the
        // total, 10 + 5 + 7 + 3 + 2 = 27.
        r.SummaryTomb = {{QStringLiteral("nincs_ilyen"), QStringLiteral("0"), false, TSummaryKind::skSum, {}},
                         {QStringLiteral("db"), QStringLiteral("0"), false, TSummaryKind::skSum, {}}};
        TAltalanosBongeszesForm::SimaSqlMegjelenit(kMintaSql, r);
        QCOMPARE(labLec, QStringLiteral("27"));
    }

    // --- exports
    void excelExportFajlNeve()
    {
        auto w = MintaAblak(false);
        // A fixed timestamp makes the file name predictable: the ExcelExport folder of the program
        // directory, "_Lista_", then the time as yyyyMMdd_HHmmss.
        w->ExcelExport(nullptr, QDateTime(QDate(2026, 12, 15), QTime(9, 5, 7)));
        const QString vart = QDir(programDir.path()).filePath(QStringLiteral("ExcelExport/_Lista_20261215_090507.xlsx"));
        QVERIFY2(QFileInfo::exists(vart), qPrintable(vart));
        // The file is copied only when FUMARO_SHOTS is set, for inspection by hand.
        if (!qEnvironmentVariableIsEmpty("FUMARO_SHOTS"))
            QFile::copy(vart, QDir(qEnvironmentVariable("FUMARO_SHOTS")).filePath(QStringLiteral("lista.xlsx")));
        // After writing, the export opens the file exactly once through the dialog service.
        QCOMPARE(Dialogs::openedUrls().size(), 1);
        QCOMPARE(Dialogs::openedUrls().first().toLocalFile(), vart);
    }

    // "Táblázat nyomtatása" prints both grids as one document: the title,
    // the upper grid's rows, then the lower grid's with their own captions.
    void tablazatNyomtatasaKetRacs()
    {
        auto w = MintaAblak(false);
        // The title holds &, angle brackets and {pages}, and it must come out in the PDF exactly
        // as written.
        w->setWindowTitle(QStringLiteral("Ügyfelek & <társaik> {pages}"));
        w->AltalanosBongeszesQuery2->setSql(QStringLiteral("select 'Alsó egy' as tetel, 7 as menny union all select 'Alsó kettő', 8"));
        w->AltalanosBongeszesQuery2->open();
        w->AltalanosGrid2->addColumn(QStringLiteral("tetel"), QStringLiteral("Alsó tétel"));
        w->AltalanosGrid2->addColumn(QStringLiteral("menny"), QStringLiteral("Alsó mennyiség"));
        QTemporaryDir ki;
        const QString pdf = ki.filePath(QStringLiteral("racsok.pdf"));
        // Stands in for the print dialog: it points the printer at a PDF file and returns true.
        reports::OutputDialogs::setTestHandler([&](reports::OutputDialogs::Kind, QPrinter *p) {
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return true;
        });
        w->TablazatNyomtatasa();
        // Cleared right away so that later tests get the normal dialog path.
        reports::OutputDialogs::setTestHandler({});
        QProcess p;
        // pdftotext with -layout writes the PDF's text to standard output. Up to 60 seconds are
        // allowed for it.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QString szoveg = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(szoveg.contains(QStringLiteral("Ügyfelek & <társaik> {pages}")), qPrintable(szoveg));
        // "Kategória" is an upper-grid caption. It must come before the lower grid's captions, and
        // those must come before the lower grid's rows.
        const qsizetype felso = szoveg.indexOf(QStringLiteral("Kategória"));
        const qsizetype also = szoveg.indexOf(QStringLiteral("Alsó tétel"));
        QVERIFY(felso >= 0 && also > felso);
        QVERIFY(szoveg.indexOf(QStringLiteral("Alsó kettő")) > also);
        QVERIFY(szoveg.contains(QStringLiteral("Alsó mennyiség")));
    }

    void csoportositasNincsAdat()
    {
        auto w = std::make_unique<TAltalanosBongeszesForm>();
        w->MyCloseAction = 1;
        // The query returns no rows, so expanding the groups has nothing to work on.
        w->AltalanosBongeszesQuery->setSql(QStringLiteral("select 1 a from dual where 0"));
        w->AltalanosBongeszesQuery->open();
        w->CsoportositastSzetnyit();
        QCOMPARE(Dialogs::messages().size(), 1);
        QCOMPARE(Dialogs::messages().first().text, QStringLiteral("Nincs adat!"));
    }

    // --- keys of the window
    void ctrlHPoziciok()
    {
        auto w = MintaAblak(false);
        // Ctrl+H reports the positions of both tables in a single message, with the texts spelled
        // exactly as compared.
        Bill(w->GyorsKeresesEdit, Qt::Key_H, Qt::ControlModifier);
        QCOMPARE(Dialogs::messages().size(), 1);
        const QString t = Dialogs::messages().first().text;
        QVERIFY(t.startsWith(QStringLiteral("Tabla pozíció -> Top: ")));
        QVERIFY(t.contains(QStringLiteral(" / Heigth: ")));
        QVERIFY(t.contains(QStringLiteral(" \n\nTabla2 pozíció -> Top: ")));
    }

    void leFelNyilKeresobol()
    {
        auto w = MintaAblak(false);
        w->AltalanosBongeszesQuery->first();
        w->GyorsKeresesEdit->setFocus();
        // The arrows move the current record while the focus stays in the search edit. Starting
        // from first(), two Down presses give recNo 2, so recNo is 0-based.
        Bill(w->GyorsKeresesEdit, Qt::Key_Down);
        Bill(w->GyorsKeresesEdit, Qt::Key_Down);
        QCOMPARE(w->AltalanosBongeszesQuery->recNo(), 2);
        Bill(w->GyorsKeresesEdit, Qt::Key_Up);
        QCOMPARE(w->AltalanosBongeszesQuery->recNo(), 1);
    }

    void tablaVagyMezoLetezik_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("oszlop");
        QTest::addColumn<bool>("van");
        QTest::newRow("both blank") << "" << "" << false;
        QTest::newRow("blank table") << "" << "Legenyseg_Cim" << false;
        // A table name alone is enough, while a blank table name gives false whatever the column
        // is.
        QTest::newRow("table") << "legenyseg" << "" << true;
        QTest::newRow("column") << "legenyseg" << "Legenyseg_Cim" << true;
        QTest::newRow("no column") << "legenyseg" << "nincs" << false;
        // A name containing quotes and extra text must be reported as not existing.
        QTest::newRow("quote in name") << "legenyseg' or '1'='1" << "" << false;
    }

    void tablaVagyMezoLetezik()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, oszlop);
        QFETCH(bool, van);
        QCOMPARE(TablaVagyMezoLetezik(tabla, oszlop), van);
    }

    // The two-table size item stores the upper height in one row per user and
    // key; the next window under the key opens with it.
    void ketTablazatMerete()
    {
        // The key contains a quote. The stored setting name is the key plus "_splitter", with the
        // quote doubled in the SQL literals below.
        const QString kulcs = QStringLiteral("Proba'Ablak");
        // Saving twice under the same key must leave one row, not two.
        for (int kor = 0; kor < 2; ++kor) {
            auto w = MintaAblak(false);
            w->AblakPozicioMentesiNev = kulcs;
            w->KetTablazatSplitterMagassagMentesMenuKeszites();
            // The first size, 150, is the upper table's height and is what gets stored.
            w->Splitter->setSizes({150, 200});
            w->KetTablazatMeretenekMentese();
        }
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from felhasznalok_beallitasok where beallitasok_felhasznalo_azon = 1"
                                            " and beallitasok_csoport_megnevezes = 'FormBeallitasSplitterMagassag'"
                                            " and beallitasok_megnevezes = 'Proba''Ablak_splitter'")).toInt(), 1);
        QCOMPARE(tdb->scalar(QStringLiteral("select beallitasok_ertek from felhasznalok_beallitasok"
                                            " where beallitasok_megnevezes = 'Proba''Ablak_splitter'")).toString(),
                 QStringLiteral("150"));

        auto w = std::make_unique<TAltalanosBongeszesForm>();
        w->MyCloseAction = 1;
        w->AblakPozicioMentesiNev = kulcs;
        // The stored height is applied on show, hence the qWait before the check.
        w->show();
        QTest::qWait(0);
        QCOMPARE(w->Splitter->sizes().value(0), 150);
    }

    // Installation settings read at the first show: buttons on top, ribbon
    // without its groups.
    void megjelenitesiBeallitasok()
    {
        // The settings are inserted before the window is built because they are read at its first
        // show.
        tdb->exec(QStringLiteral("insert into beallitasok (beallitasok_megnevezes, beallitasok_ertek) values"
                                 " ('AltalanosBongeszesForm_IsGombsorFent', '1'), ('AltalanosBongeszesForm_IsMenuIsElrejt', '1')"));
        auto w = MintaAblak(false);
        // They are deleted straight away. The window already built keeps them, while the next one
        // gets the design layout.
        tdb->exec(QStringLiteral("delete from beallitasok where beallitasok_megnevezes like 'AltalanosBongeszesForm_Is%'"));
        QVERIFY(!w->BarManager->groupsVisible());
        // With the setting on, the button row sits above the splitter; by design it sits below.
        QVERIFY(w->GombSor->y() < w->Splitter->y());
        auto masik = MintaAblak(false); // without the settings: the design
        QVERIFY(masik->BarManager->groupsVisible());
        QVERIFY(masik->GombSor->y() > masik->Splitter->y());
    }

    // --- the crew list writes legenyseg
    void legenysegLista()
    {
        // Leaves exactly one known row, Tóth.
        tdb->exec(QStringLiteral("delete from legenyseg"));
        tdb->exec(QStringLiteral("insert into legenyseg (Legenyseg_VezetekNev, Legenyseg_KeresztNev) values ('Tóth', 'Ádám')"));
        // LegenysegListaKeszit hands back a raw pointer; the unique_ptr takes ownership so the
        // window is deleted at the end of the test.
        std::unique_ptr<TAltalanosBongeszesForm> w(LegenysegListaKeszit());
        w->MyCloseAction = 1;
        QCOMPARE(w->windowTitle(), QStringLiteral("Legénység "));
        QCOMPARE(w->KivalasztGomb->text(), QStringLiteral("     Bezár"));
        w->show();
        AblakKep(w.get(), QStringLiteral("legenyseg"));
        // A visible Insert button shows that this list is editable.
        QVERIFY(w->AltalanosNavigator->button(ui::DbNavigator::Insert)->isVisible());

        // Insert from the key, type a name, post with the navigator.
        Bill(w->GyorsKeresesEdit, Qt::Key_Insert);
        db::SqlDataSet *q = w->AltalanosBongeszesQuery;
        QCOMPARE(q->state(), db::DataSet::State::Insert);
        q->setValue(QStringLiteral("Legenyseg_VezetekNev"), QStringLiteral("O'Brien"));
        q->setValue(QStringLiteral("Legenyseg_KeresztNev"), QStringLiteral("Péter"));
        // Post writes the row at once. The doubled quote in the check finds the O'Brien row.
        w->AltalanosNavigator->click(ui::DbNavigator::Post);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from legenyseg where Legenyseg_VezetekNev = 'O''Brien'")).toInt(), 1);

        // Edit the first row.
        QVERIFY(q->locate(QStringLiteral("Legenyseg_VezetekNev"), QStringLiteral("Tóth")));
        // Edit mode with a changed phone number, left unposted on purpose.
        w->AltalanosNavigator->click(ui::DbNavigator::Edit);
        q->setValue(QStringLiteral("Legenyseg_Telefonszam"), QStringLiteral("+36 1 234 5678"));
        // Closing with a row still being edited saves it.
        Bill(w->GyorsKeresesEdit, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!w->isVisible());
        QCOMPARE(tdb->scalar(QStringLiteral("select Legenyseg_Telefonszam from legenyseg where Legenyseg_VezetekNev = 'Tóth'")).toString(),
                 QStringLiteral("+36 1 234 5678"));

        // Delete without a question.
        w->show();
        QVERIFY(q->locate(QStringLiteral("Legenyseg_VezetekNev"), QStringLiteral("O'Brien")));
        // Delete removes the row without a question: the count drops back to 1 and no message is
        // recorded.
        w->AltalanosNavigator->click(ui::DbNavigator::Delete);
        QCOMPARE(tdb->scalar(QStringLiteral("select count(*) from legenyseg")).toInt(), 1);
        QVERIFY(Dialogs::messages().isEmpty());
    }
};

// Creates the application and runs the slots. Because Q_OBJECT is declared in this .cpp, the
// generated moc file has to be included here.
QTEST_MAIN(TstBrowse)
#include "tst_browse.moc"
