// The report engine: layouts read from data, bands over data sets with
// master links, groups and sums, page counters from two passes, hiding and
// re-texting by name, stretching texts continued on the next page, PDF with
// document information, and the printer path with its dialogs.
#include "kimenetteszt.h"
#include "pdfszoveg.h"

#include "db/memdataset.h"
#include "db/texts.h"
#include "reports/outputdialogs.h"
#include "reports/pdfinfo.h"
#include "reports/rendereddocument.h"
#include "reports/report.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using reports::Report;
using reports::ReportLayout;

namespace {

// Parses a layout from JSON text. On failure it only logs the error and returns the null layout
// that fromJson gave, so a broken layout shows up in the test log and in the failing checks that
// follow.
ReportLayout layout(const char *json)
{
    QString error;
    ReportLayout l = ReportLayout::fromJson(QByteArray(json), &error);
    if (l.isNull())
        qWarning("layout: %s", qPrintable(error));
    return l;
}

// Gives render a device that exists only for its resolution, 300 dots per inch: 300 / 0.0254 ≈
// 11811.02, rounded to 11811 dots per metre on both axes.
QImage measureDevice()
{
    QImage img(1, 1, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(300 / 0.0254));
    img.setDotsPerMeterY(qRound(300 / 0.0254));
    return img;
}

// Joins the texts of all pages in page order, so a test can compare the whole document as one
// list.
QStringList allTexts(const reports::RenderedDocument &doc)
{
    QStringList all;
    for (int p = 0; p < doc.pageCount(); ++p)
        all += doc.texts(p);
    return all;
}

// Items in groups: (group, name, amount).
std::unique_ptr<db::MemDataSet> items(const QList<std::tuple<QString, QString, double>> &rows)
{
    // Fields are added in the same order as the tuple members (group, name, amount), because
    // appendRow takes values by position. The set is opened only after every row is in.
    auto ds = std::make_unique<db::MemDataSet>();
    ds->addField(QStringLiteral("csoport"), QMetaType(QMetaType::QString));
    ds->addField(QStringLiteral("nev"), QMetaType(QMetaType::QString));
    ds->addField(QStringLiteral("osszeg"), QMetaType(QMetaType::Double));
    for (const auto &[g, n, a] : rows)
        ds->appendRow({g, n, a});
    ds->open();
    return ds;
}

// Shared layout. It has a page header with the counter "szamlalo" and the title "cim", and a
// detail band "sorok" over set T grouped on csoport. Each group has a header and a sum reset per
// group, each row has a running sum, and a summary band holds the grand total. The names are the
// ones setText and setVisible use in the tests below.
const char *GroupLayout = R"({
  "name": "Lista", "title": "Lista",
  "pages": [{ "name": "P", "bands": [
    { "type": "pageHeader", "height": 8, "elements": [
      { "name": "szamlalo", "type": "text", "x": 150, "w": 40, "h": 5, "align": "right", "text": "{page} / {pages} oldal" },
      { "name": "cim", "type": "text", "w": 100, "h": 5, "text": "Tételek" } ] },
    { "type": "detail", "name": "sorok", "dataSet": "T", "height": 6,
      "groups": [{ "field": "csoport",
        "header": { "height": 6, "elements": [ { "type": "field", "field": "csoport", "prefix": "Csoport: ", "w": 80, "h": 5 } ] },
        "footer": { "height": 6, "elements": [
          { "type": "sum", "field": "osszeg", "reset": "group", "format": "### ### ###", "prefix": "Részösszeg: ", "w": 80, "h": 5 } ] } }],
      "elements": [
        { "type": "field", "field": "nev", "w": 60, "h": 5 },
        { "type": "field", "field": "osszeg", "x": 60, "w": 40, "h": 5, "format": "### ### ###", "align": "right" },
        { "type": "sum", "field": "osszeg", "x": 110, "w": 40, "h": 5, "format": "### ### ###", "prefix": "Futó: " } ] },
    { "type": "summary", "height": 8, "elements": [
      { "type": "sum", "dataSet": "T", "field": "osszeg", "format": "### ### ###", "prefix": "Összesen: ", "suffix": " Ft", "w": 80, "h": 5 } ] }
  ] }]
})";

} // namespace

class TstReportEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Every PDF written by the tests goes under this temporary directory, so it must exist
        // before any test runs.
        QVERIFY(m_dir.isValid());
        KimenetMegtart(m_dir);
    }

    void cleanup()
    {
        // The handlers installed by the printer and preview tests capture that test's locals by
        // reference. Clearing the handler after each test keeps a dead lambda from being called
        // later, and clear() empties the list that shown() reads.
        reports::OutputDialogs::setTestHandler({});
        reports::OutputDialogs::clear();
    }

    void faultyLayoutsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        // Each row is a layout that fromJson must refuse: broken syntax, no pages, an unknown
        // element or band type, a field element with no field, a link with only its field, and a
        // sum reset on "page".
        QTest::newRow("not json") << QByteArray("{ pages: ");
        QTest::newRow("no page") << QByteArray(R"({"pages": []})");
        QTest::newRow("unknown element") << QByteArray(R"({"pages":[{"bands":[{"elements":[{"type":"barcode"}]}]}]})");
        QTest::newRow("field without field") << QByteArray(R"({"pages":[{"bands":[{"elements":[{"type":"field"}]}]}]})");
        QTest::newRow("half a link") << QByteArray(R"({"pages":[{"bands":[{"dataSet":"T","link":{"field":"a"}}]}]})");
        QTest::newRow("unknown band") << QByteArray(R"({"pages":[{"bands":[{"type":"sidebar"}]}]})");
        QTest::newRow("bad reset") << QByteArray(R"({"pages":[{"bands":[{"elements":[{"type":"sum","field":"a","reset":"page"}]}]}]})");
    }
    void faultyLayoutsAreRefused()
    {
        QFETCH(QByteArray, json);
        QString error;
        // Both the null layout and a non-empty error are needed; a refusal without a reason fails
        // the test.
        QVERIFY(ReportLayout::fromJson(json, &error).isNull());
        QVERIFY(!error.isEmpty());
    }

    void groupsAndSums()
    {
        // Rows run A, A, B, A. The running sum goes 1000, 235567, 1235567, 1235572 and is never
        // reset. The group sums reset: A gives 1000 + 234567 = 235567, B gives 1000000, and the
        // last A gives 5. With "### ### ###", 234567 prints as "234 567".
        auto t = items({{QStringLiteral("A"), QStringLiteral("egy"), 1000},
                        {QStringLiteral("A"), QStringLiteral("kettő"), 234567},
                        {QStringLiteral("B"), QStringLiteral("három"), 1000000},
                        {QStringLiteral("A"), QStringLiteral("négy"), 5}});
        Report r(layout(GroupLayout));
        r.setDataSet(QStringLiteral("T"), t.get());
        QImage dev = measureDevice();
        // The rendered document is read at once through allTexts.
        const QStringList texts = allTexts(*r.render(&dev));
        // the groups in the order of the rows: a value met again starts a new group
        const QStringList expected{
            QStringLiteral("1 / 1 oldal"), QStringLiteral("Tételek"),
            QStringLiteral("Csoport: A"), QStringLiteral("egy"), QStringLiteral("1 000"), QStringLiteral("Futó: 1 000"),
            QStringLiteral("kettő"), QStringLiteral("234 567"), QStringLiteral("Futó: 235 567"),
            QStringLiteral("Részösszeg: 235 567"),
            QStringLiteral("Csoport: B"), QStringLiteral("három"), QStringLiteral("1 000 000"), QStringLiteral("Futó: 1 235 567"),
            QStringLiteral("Részösszeg: 1 000 000"),
            QStringLiteral("Csoport: A"), QStringLiteral("négy"), QStringLiteral("5"), QStringLiteral("Futó: 1 235 572"),
            QStringLiteral("Részösszeg: 5"),
            QStringLiteral("Összesen: 1 235 572 Ft")};
        QCOMPARE(texts, expected);
    }

    void emptyDataPrintsHeadersAndZeroTotals()
    {
        // With no rows there is no group header or footer. The page header and summary still
        // print, and the total of nothing formats as "0".
        auto t = items({});
        Report r(layout(GroupLayout));
        r.setDataSet(QStringLiteral("T"), t.get());
        QImage dev = measureDevice();
        QCOMPARE(allTexts(*r.render(&dev)),
                 (QStringList{QStringLiteral("1 / 1 oldal"), QStringLiteral("Tételek"), QStringLiteral("Összesen: 0 Ft")}));
    }

    // Every page says its number and the count of all pages; the group
    // header is never the last thing on a page.
    void pageCountersAndKeepTogether()
    {
        QList<std::tuple<QString, QString, double>> rows;
        // Integer division puts rows 0–6 in G0, 7–13 in G1, and so on. Row 399 is alone in G57, so
        // the last group has one row.
        for (int i = 0; i < 400; ++i)
            rows.append({QStringLiteral("G%1").arg(i / 7), QStringLiteral("sor %1").arg(i), double(i)});
        auto t = items(rows);
        Report r(layout(GroupLayout));
        r.setDataSet(QStringLiteral("T"), t.get());
        QImage dev = measureDevice();
        const auto doc = r.render(&dev);
        const int pages = doc->pageCount();
        QVERIFY(pages > 5);
        // After render, the report's own page count must equal the rendered document's.
        QCOMPARE(r.pageCount(), pages);
        int rowsSeen = 0;
        for (int p = 0; p < pages; ++p) {
            const QStringList texts = doc->texts(p);
            // Page 1 already shows the final total, so {pages} is known before the first page's
            // texts are fixed.
            QCOMPARE(texts.first(), QStringLiteral("%1 / %2 oldal").arg(p + 1).arg(pages));
            QVERIFY2(!texts.last().startsWith(QStringLiteral("Csoport:")), qPrintable(QString::number(p)));
            // a group of seven rows fits on a page: it is never split
            if (p > 0)
                QVERIFY2(texts.at(2).startsWith(QStringLiteral("Csoport:")), qPrintable(texts.at(2)));
            // The anchored pattern counts only the row names, not "Futó:" or group texts. A total
            // of 400 over all pages shows no row was lost or printed twice at a page break.
            rowsSeen += int(texts.filter(QRegularExpression(QStringLiteral("^sor \\d+$"))).size());
        }
        QCOMPARE(rowsSeen, 400);
    }

    // Texts given by the caller and values from data are printed as they
    // stand: no page counter or markup in them is worked out.
    void hideAndRetextByName()
    {
        // The row's name holds a counter placeholder and tag-like text, to check that data values
        // are not expanded.
        auto t = items({{QStringLiteral("A"), QStringLiteral("{pages} <b>x</b>"), 1}});
        Report r(layout(GroupLayout));
        r.setDataSet(QStringLiteral("T"), t.get());
        r.setText(QStringLiteral("cim"), QStringLiteral("Kovács & Társa {page}"));
        r.setVisible(QStringLiteral("szamlalo"), false);
        QImage dev = measureDevice();
        const QStringList texts = allTexts(*r.render(&dev));
        // With "szamlalo" hidden, the re-texted "cim" becomes the first text on the page.
        QCOMPARE(texts.first(), QStringLiteral("Kovács & Társa {page}"));
        QVERIFY(texts.contains(QStringLiteral("{pages} <b>x</b>")));
        // No text anywhere contains "oldal", so the counter is gone from every page, not just the
        // first.
        QVERIFY(!texts.join(QLatin1Char('|')).contains(QStringLiteral("oldal")));
        // a hidden band takes its sums' rows with it only from the paper
        r.setVisible(QStringLiteral("sorok"), false);
        // Rendering the same Report again uses the changed visibility, so setText and setVisible
        // stay in force across renders.
        const QStringList hidden = allTexts(*r.render(&dev));
        QVERIFY(!hidden.contains(QStringLiteral("{pages} <b>x</b>")));
        QVERIFY(hidden.contains(QStringLiteral("Összesen: 1 Ft")));
    }

    // Rows below a master row are those linked to it; the caption band only
    // where there are such rows; columns side by side four to a line.
    void masterLinksAndColumns()
    {
        // Parent 1 gets all five children and parent 2 gets none. This checks both the link filter
        // and the header shown only where there are rows.
        db::MemDataSet parents, children;
        parents.addField(QStringLiteral("azon"), QMetaType(QMetaType::Int));
        parents.addField(QStringLiteral("nev"), QMetaType(QMetaType::QString));
        children.addField(QStringLiteral("szulo"), QMetaType(QMetaType::Int));
        children.addField(QStringLiteral("gyerek"), QMetaType(QMetaType::QString));
        parents.appendRow({1, QStringLiteral("első")});
        parents.appendRow({2, QStringLiteral("második")});
        for (int i = 1; i <= 5; ++i)
            children.appendRow({1, QStringLiteral("k%1").arg(i)});
        parents.open();
        children.open();
        // The child band is linked by C.szulo = P.azon, laid out in four columns, with a
        // "Gyerekek:" header.
        Report r(layout(R"({"pages":[{"bands":[
          {"dataSet":"P","height":6,"elements":[{"type":"field","field":"nev","w":50,"h":5}],
           "children":[{"dataSet":"C","columns":4,"height":20,"link":{"field":"szulo","masterField":"azon"},
             "headers":[{"height":6,"elements":[{"type":"text","text":"Gyerekek:","w":50,"h":5}]}],
             "elements":[{"type":"field","field":"gyerek","w":30,"h":5}]}]}]}]})"));
        r.setDataSet(QStringLiteral("P"), &parents);
        r.setDataSet(QStringLiteral("C"), &children);
        QImage dev = measureDevice();
        const auto doc = r.render(&dev);
        // Nothing follows "második", because parent 2 has no linked rows, so neither its children
        // nor the header are printed.
        QCOMPARE(doc->texts(0), (QStringList{QStringLiteral("első"), QStringLiteral("Gyerekek:"), QStringLiteral("k1"),
                                             QStringLiteral("k2"), QStringLiteral("k3"), QStringLiteral("k4"),
                                             QStringLiteral("k5"), QStringLiteral("második")}));
        QList<QRectF> cells;
        // Only the child cells start with a lowercase 'k' on this page, so these are exactly the
        // five cell rectangles, in paint order.
        for (const reports::PaintOp &op : doc->pages.first().ops)
            if (op.text.startsWith(QLatin1Char('k')))
                cells.append(op.rect);
        QCOMPARE(cells.size(), 5);
        // k1 to k4 share a top edge and go left to right. k5 wraps back to the first column on a
        // lower line.
        for (int i = 1; i < 4; ++i) {
            QCOMPARE(cells.at(i).top(), cells.at(0).top());
            QVERIFY(cells.at(i).left() > cells.at(i - 1).left());
        }
        QCOMPARE(cells.at(4).left(), cells.at(0).left());
        QVERIFY(cells.at(4).top() > cells.at(0).top());
    }

    // A memo longer than a page goes on over the next pages: every line is
    // printed once, and the box below it still comes after it.
    void longTextContinuesOnNextPages()
    {
        QStringList lines;
        // Each line carries its own number so that every line can be counted separately in the PDF
        // text.
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("megjegyzés-sor-%1").arg(i);
        // The band fills the page and has a full-height frame around a stretching parameter text.
        // The "VÉGE" band after it must come after the whole memo.
        Report r(layout(R"({"pages":[{"name":"P","bands":[
          {"height":20,"fillPage":true,"elements":[
            {"type":"frame","w":190,"h":20,"fullHeight":true},
            {"type":"text","text":"Megjegyzések:","x":2,"y":1,"w":100,"h":5},
            {"type":"param","param":"memo","x":2,"y":7,"w":180,"h":5,"stretch":true}]},
          {"height":8,"elements":[{"type":"text","text":"VÉGE","w":50,"h":5}]}]}]})"));
        // All 150 lines go in as one parameter value, separated by newlines.
        r.setParameter(QStringLiteral("memo"), lines.join(QLatin1Char('\n')));
        const QString file = m_dir.filePath(QStringLiteral("hosszu.pdf"));
        QString error;
        QVERIFY2(r.printToPdf(file, &error), qPrintable(error));
        QVERIFY(pdfteszt::oldalak(file) >= 3);
        const QString text = pdfteszt::szoveg(file);
        for (int i = 1; i <= 150; ++i)
            QCOMPARE(text.count(QRegularExpression(QStringLiteral("megjegyzés-sor-%1\\b").arg(i))), 1);
        // In the extracted text, "VÉGE" must come after the last memo line.
        QVERIFY(text.indexOf(QStringLiteral("VÉGE")) > text.indexOf(QStringLiteral("megjegyzés-sor-150")));
    }

    void pdfCarriesDocumentInformation()
    {
        // ő and ű are outside Latin-1, so the check at the end shows the PDF text keeps such
        // letters.
        auto t = items({{QStringLiteral("A"), QStringLiteral("őrült ű"), 1}});
        Report r(layout(GroupLayout));
        r.setDataSet(QStringLiteral("T"), t.get());
        reports::DocumentInfo info;
        info.title = QStringLiteral("Munkalap M-1");
        info.author = QStringLiteral("Kéményes Bt.");
        info.producer = QStringLiteral("Kéményes Bt.");
        info.creator = QStringLiteral("Fumaro - példa");
        info.subject = QStringLiteral("Automata Pdf generálás szoftverből");
        r.setDocumentInfo(info);
        const QString file = m_dir.filePath(QStringLiteral("info.pdf"));
        // The error pointer is optional here, since only success is checked.
        QVERIFY(r.printToPdf(file));
        QCOMPARE(pdfteszt::info(file, QStringLiteral("Title")), info.title);
        QCOMPARE(pdfteszt::info(file, QStringLiteral("Author")), info.author);
        QCOMPARE(pdfteszt::info(file, QStringLiteral("Producer")), info.producer);
        QCOMPARE(pdfteszt::info(file, QStringLiteral("Creator")), info.creator);
        QCOMPARE(pdfteszt::info(file, QStringLiteral("Subject")), info.subject);
        QVERIFY(pdfteszt::szoveg(file).contains(QStringLiteral("őrült ű")));
        // After success, no ".info.pdf.tmp" may be left beside the output file.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral(".info.pdf.tmp"))));
    }

    void pdfIntoMissingFolderSaysWhy()
    {
        auto t = items({});
        Report r(layout(GroupLayout));
        r.setDataSet(QStringLiteral("T"), t.get());
        QString error;
        // The folder "nincs" does not exist. printToPdf must fail, and its error must contain the
        // shared "reports.noFolder" text.
        QVERIFY(!r.printToPdf(m_dir.filePath(QStringLiteral("nincs/x.pdf")), &error));
        QVERIFY(error.contains(ui::Texts::get(QStringLiteral("reports.noFolder"))));
    }

    // The printer path asks for the page set-up and the print dialog;
    // cancelling either prints nothing.
    void printerWithItsDialogs_data()
    {
        // Holds, as an int, the Kind of the dialog that answers No. -1 equals no Kind, so every
        // dialog accepts.
        QTest::addColumn<int>("refuse"); // the dialog answered No; -1 none
        QTest::addColumn<bool>("printed");
        QTest::newRow("both accepted") << -1 << true;
        QTest::newRow("page set-up cancelled") << int(reports::OutputDialogs::Kind::PageSetup) << false;
        QTest::newRow("print dialog cancelled") << int(reports::OutputDialogs::Kind::PrintSetup) << false;
    }
    void printerWithItsDialogs()
    {
        QFETCH(int, refuse);
        QFETCH(bool, printed);
        auto t = items({{QStringLiteral("A"), QStringLiteral("nyomtatott sor"), 1}});
        Report r(layout(GroupLayout));
        r.setDataSet(QStringLiteral("T"), t.get());
        // Each row writes its own file; with refuse -1 the name is "nyomtato-0.pdf".
        const QString file = m_dir.filePath(QStringLiteral("nyomtato-%1.pdf").arg(refuse + 1));
        // The handler stands in for each dialog. It points the printer at a PDF file and answers
        // yes unless this is the refused kind.
        reports::OutputDialogs::setTestHandler([&](reports::OutputDialogs::Kind kind, QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            return int(kind) != refuse;
        });
        QCOMPARE(r.print(nullptr), printed);
        // The file exists only when printing went ahead. A cancelled dialog must leave no output.
        QCOMPARE(QFile::exists(file), printed);
        if (printed)
            QVERIFY(pdfteszt::szoveg(file).contains(QStringLiteral("nyomtatott sor")));
        // The page set-up dialog comes first in every row, even when it is the one cancelled.
        QCOMPARE(reports::OutputDialogs::shown().first(), reports::OutputDialogs::Kind::PageSetup);
    }

    void previewPaintsThePages()
    {
        auto t = items({{QStringLiteral("A"), QStringLiteral("látható sor"), 1}});
        Report r(layout(GroupLayout));
        r.setDataSet(QStringLiteral("T"), t.get());
        const QString file = m_dir.filePath(QStringLiteral("elonezet.pdf"));
        // This handler always accepts and sends the printer's output to a PDF file, which is how
        // the preview's painting is checked.
        reports::OutputDialogs::setTestHandler([&](reports::OutputDialogs::Kind, QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(file);
            return true;
        });
        r.preview(nullptr);
        // Preview shows its own dialog only; no page set-up or print dialog is asked for.
        QCOMPARE(reports::OutputDialogs::shown(), QList<reports::OutputDialogs::Kind>{reports::OutputDialogs::Kind::Preview});
        QVERIFY(pdfteszt::szoveg(file).contains(QStringLiteral("látható sor")));
    }
};

// Creates the QApplication the widgets and printer need, then runs every private slot in order.
QTEST_MAIN(TstReportEngine)
#include "tst_reportengine.moc"
