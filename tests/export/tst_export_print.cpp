// Grid printing: pages of a long list, headers on every page, group rows,
// the footer, page numbers, and the preview painting the same pages.
#include "kimenetteszt.h"
#include "pdfszoveg.h"

#include "data/komponensszovegek.h"
#include "widgets/dialogs.h"
#include "widgets/texts.h"
#include "widgets/gridprinter.h"
#include "widgets/progress.h"

#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using ui::ExportColumn;
using ui::ExportTable;

namespace {

// 500 people in groups of 100 by town, with an amount; a footer with the total.
ExportTable longList()
{
    // The five group rows fall at i = 1, 101, 201, 301 and 401, so the labels run from Győr 1 to
    // Győr 5. The footer total is the sum of i × 1000 for i = 1..500, which is 1000 × 500 × 501 /
    // 2 = 125250000.
    ExportTable t;
    t.setTitle(QStringLiteral("Ügyfelek – teljes lista"));
    t.setColumns({{0, QStringLiteral("nev"), QStringLiteral("Név"), {}, ExportColumn::Kind::Text},
                  {1, QStringLiteral("cim"), QStringLiteral("Cím"), {}, ExportColumn::Kind::Text},
                  {2, QStringLiteral("osszeg"), QStringLiteral("Összeg"), {}, ExportColumn::Kind::Number}});
    for (int i = 1; i <= 500; ++i) {
        if (i % 100 == 1)
            t.addGroupRow(0, QStringLiteral("Város: Győr %1").arg(i / 100 + 1));
        // Zero-padding the row number to four digits makes plain string order match numeric order.
        // The ordering check in longListPaginates relies on this.
        t.addDataRow({{QStringLiteral("Sor%1").arg(i, 4, 10, QLatin1Char('0')), {}},
                      {QStringLiteral("Fő utca %1.").arg(i), {}},
                      {QString::number(i * 1000), i * 1000}});
    }
    t.setFooter({{QStringLiteral("Összesen"), {}}, {}, {QStringLiteral("125250000"), 125250000}});
    return t;
}

} // namespace

class TstExportPrint : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // Every test below writes into m_dir or its own QTemporaryDir, so the later
        // directory-listing checks see only what printing left behind.
        QVERIFY(m_dir.isValid());
        ui::Texts::install(KomponensSzovegekTabla());
        KimenetMegtart(m_dir);
        // Installs a handler that answers true to every dialog message, so no dialog waits for a
        // person during a test.
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
    }

    void longListPaginates()
    {
        const QString file = m_dir.filePath(QStringLiteral("lista.pdf"));
        const ui::ExportResult r = ui::GridPrinter(longList()).printToPdf(file);
        QVERIFY2(r.ok(), qPrintable(r.message));

        const int pages = pdfteszt::oldalak(file);
        // 506 lines of 8 pt on A4 landscape: well over one page, far below one per page
        QVERIFY2(pages >= 8 && pages <= 30, qPrintable(QString::number(pages)));

        QList<int> rowsOnPage;
        QStringList seen;
        // Each page must repeat the title, the column headers and an "n / total" page mark. Any
        // page that lacks the mark shows its last 200 characters in the failure message.
        for (int p = 1; p <= pages; ++p) {
            const QString text = pdfteszt::szoveg(file, p);
            QVERIFY2(text.contains(QStringLiteral("Ügyfelek – teljes lista")), qPrintable(QString::number(p)));
            QVERIFY(text.contains(QStringLiteral("Név")));
            QVERIFY(text.contains(QStringLiteral("Összeg")));
            QVERIFY2(text.contains(QStringLiteral("%1 / %2").arg(p).arg(pages)), qPrintable(text.right(200)));
            const QRegularExpression row(QStringLiteral("Sor(\\d{4})"));
            int n = 0;
            // Counts the row labels found on this page and appends their digits to seen. The
            // counts later show whether full pages hold the same number of lines.
            for (auto it = row.globalMatch(text); it.hasNext(); ++n)
                seen << it.next().captured(1);
            rowsOnPage << n;
        }
        // every row printed once, in order
        QCOMPARE(seen.size(), 500);
        QCOMPARE(seen.first(), QStringLiteral("0001"));
        QCOMPARE(seen.last(), QStringLiteral("0500"));
        // Strictly increasing labels mean no row is printed twice and none is out of order.
        // Together with the count of 500 and the first and last labels, this proves every row
        // appears exactly once.
        for (int i = 1; i < seen.size(); ++i)
            QVERIFY(seen.at(i) > seen.at(i - 1));
        // full pages hold the same number of lines (a group row takes a line)
        QVERIFY(rowsOnPage.first() > 10);
        // Compares only the pages between the first and the last. The last page may be partly
        // filled, and the tolerance of one line allows for a group row taking a data row's place.
        for (int p = 1; p < pages - 1; ++p)
            QVERIFY(qAbs(rowsOnPage.at(p) - rowsOnPage.first()) <= 1);

        const QString page2 = pdfteszt::szoveg(file, 2);
        QVERIFY(page2.contains(QStringLiteral("Cím")));
        QVERIFY(pdfteszt::szoveg(file, 1).contains(QStringLiteral("Város: Győr 1")));
        QVERIFY(pdfteszt::szoveg(file, pages).contains(QStringLiteral("Összesen")));
        QVERIFY(pdfteszt::szoveg(file, pages).contains(QStringLiteral("125250000")));
        // Printing must leave only the finished PDF in the folder, with no temporary or hidden
        // files. This is the first test that writes into m_dir.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lista.pdf")});
    }

    void pageIsA4Landscape()
    {
        const QString file = m_dir.filePath(QStringLiteral("lap.pdf"));
        QVERIFY(ui::GridPrinter(longList()).printToPdf(file).ok());
        const QString meret = pdfteszt::info(file, QStringLiteral("Page size"));
        // 297 x 210 mm in points
        QVERIFY2(meret.contains(QRegularExpression(QStringLiteral("^84[12](\\.\\d+)? x 595"))), qPrintable(meret));
    }

    void manyColumnsFitThePageWidth()
    {
        ExportTable t;
        t.setTitle(QStringLiteral("Széles"));
        QList<ExportColumn> cols;
        QList<ui::ExportCell> cells;
        for (int c = 1; c <= 14; ++c) {
            cols.append({c - 1, {}, QStringLiteral("Oszl%1").arg(c), {}, ExportColumn::Kind::Text});
            cells.append({QStringLiteral("v%1").arg(c), {}});
        }
        t.setColumns(cols);
        t.addDataRow(cells);
        const QString file = m_dir.filePath(QStringLiteral("szeles.pdf"));
        QVERIFY(ui::GridPrinter(t).printToPdf(file).ok());
        // Fourteen columns must shrink or be laid out so that they still fit on one landscape
        // page, rather than running onto more pages.
        QCOMPARE(pdfteszt::oldalak(file), 1);
        const QString text = pdfteszt::szoveg(file, 1);
        // the last column is still on the page, not cut off at the right edge
        QVERIFY2(text.contains(QStringLiteral("Oszl14")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("v14")));
    }

    void emptyListPrintsOnePage()
    {
        ExportTable t;
        t.setTitle(QStringLiteral("Üres"));
        t.setColumns({{0, {}, QStringLiteral("Név"), {}, ExportColumn::Kind::Text}});
        const QString file = m_dir.filePath(QStringLiteral("ures.pdf"));
        QVERIFY(ui::GridPrinter(t).printToPdf(file).ok());
        QCOMPARE(pdfteszt::oldalak(file), 1);
        // With no data rows the printout is still one page, marked "1 / 1". The word boundaries
        // stop a mark such as "11 / 1" from matching.
        QVERIFY(pdfteszt::szoveg(file, 1).contains(QRegularExpression(QStringLiteral("\\b1\\s*/\\s*1\\b"))));
    }

    void cancelledPrintLeavesNoFile()
    {
        QTemporaryDir dir;
        ui::Progress progress(QStringLiteral("Nyomtatás..."), 500);
        progress.setStatusFunction([](const QString &) {});
        // The hook cancels once 100 of the 500 steps are done, so printing stops partway through
        // the long list.
        progress.setStepHook([&](int done) {
            if (done == 100)
                progress.cancel();
        });
        const ui::ExportResult r = ui::GridPrinter(longList()).printToPdf(dir.filePath(QStringLiteral("x.pdf")), &progress);
        QVERIFY(r.cancelled());
        // A fresh folder is used so that any partial PDF left after cancelling would show up in
        // this listing.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void unwritableFolderFails()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("nem_mappa"));
        QFile b(blocker);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.close();
        // The target folder is an ordinary file, so the PDF path below it cannot be created. The
        // result must be Failed, with the message beginning with the save-failure text.
        const ui::ExportResult r = ui::GridPrinter(longList()).printToPdf(blocker + QStringLiteral("/x.pdf"));
        QCOMPARE(r.status, ui::ExportResult::Status::Failed);
        QVERIFY(r.message.startsWith(QStringLiteral("Nem sikerült a fájlt elmenteni")));
        // The failed attempt must leave nothing beside the blocking file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("nem_mappa")});
    }

    void previewPaintsTheSamePages()
    {
        const QString file = m_dir.filePath(QStringLiteral("elonezet.pdf"));
        ui::GridPrinter printer(longList());
        printer.setTitle(QStringLiteral("Előnézet"));
        QVERIFY(printer.printToPdf(file).ok());
        // The preview is built from the same printer object, so its window title follows setTitle
        // and its page count can be compared with the PDF just written.
        std::unique_ptr<QPrintPreviewDialog> dlg(printer.createPreview());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Előnézet"));
        auto *widget = dlg->findChild<QPrintPreviewWidget *>();
        QVERIFY(widget);
        dlg->show();
        // Waits until the preview widget has laid out its pages, since pageCount stays 0 before
        // the dialog is shown and painted.
        QTRY_VERIFY(widget->pageCount() > 0);
        QCOMPARE(widget->pageCount(), pdfteszt::oldalak(file));
        QCOMPARE(dlg->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    }
};

QTEST_MAIN(TstExportPrint)
#include "tst_export_print.moc"
