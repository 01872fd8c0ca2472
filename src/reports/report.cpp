/*
 * Every output path goes through render(), which lays out the whole document with a Renderer
 * before any painting. paint() replays those pages onto a paged device, and pageCount() renders
 * against an in-memory image. printToPdf() paints into a temporary file beside the target, adds
 * document information and renames it into place. preview() and print() prepare a QPrinter from
 * the first chosen page and hand it to the dialogs.
 */
#include "report.h"

#include "outputdialogs.h"
#include "pdfinfo.h"
#include "renderer.h"

#include "db/dataset.h"
#include "db/texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPageSize>
#include <QPrinter>

namespace reports {

Report::Report(const ReportLayout &layout) : m_layout(layout)
{
}

Report::~Report() = default;

void Report::setDataSet(const QString &name, db::DataSet *dataSet)
{
    // The name's position in m_bindOrder is kept from its first binding; binding the same name
    // again only replaces the pointer.
    if (!m_dataSets.contains(name))
        m_bindOrder.append(name);
    m_dataSets.insert(name, dataSet);
}

db::DataSet *Report::dataSet(const QString &name) const
{
    // Returns null for a name never bound, and also once the bound data set has been destroyed,
    // because the hash stores QPointer.
    return m_dataSets.value(name);
}

void Report::setParameter(const QString &name, const QVariant &value)
{
    m_params.insert(name, value);
}

bool Report::isVisible(const QString &name, bool byDefault) const
{
    return m_visible.value(name, byDefault);
}

QString Report::title() const
{
    return m_info.title.isEmpty() ? m_layout.title() : m_info.title;
}

std::shared_ptr<RenderedDocument> Report::render(const QPaintDevice *device) const
{
    Renderer r(*this, device);
    return r.run();
}

int Report::pageCount() const
{
    // Only the resolution matters here: 300 / 0.0254 rounds to 11811 dots per metre on each axis.
    QImage measure(1, 1, QImage::Format_RGB32);
    measure.setDotsPerMeterX(qRound(300 / 0.0254));
    measure.setDotsPerMeterY(qRound(300 / 0.0254));
    return render(&measure)->pageCount();
}

bool Report::paint(QPagedPaintDevice *device, const std::function<bool(int, int)> &pageDone) const
{
    const std::shared_ptr<RenderedDocument> doc = render(device);
    // An empty document returns before QPainter::begin, so nothing is opened on the device.
    if (doc->pages.isEmpty())
        return false;
    // The first page's layout must be set before begin(); each later page sets its own layout
    // before newPage(), so pages can differ in orientation and margins.
    device->setPageLayout(doc->pages.first().pageLayout);
    QPainter p;
    if (!p.begin(device))
        return false;
    for (int i = 0; i < doc->pageCount(); ++i) {
        if (i > 0) {
            device->setPageLayout(doc->pages.at(i).pageLayout);
            device->newPage();
        }
        doc->paintPage(&p, i);
        // pageDone receives a 1-based page number and the total; returning false ends the painter
        // and leaves the pages painted so far.
        if (pageDone && !pageDone(i + 1, doc->pageCount())) {
            p.end();
            return false;
        }
    }
    return p.end();
}

bool Report::printToPdf(const QString &fileName, QString *error, const std::function<bool(int, int)> &pageDone) const
{
    const QFileInfo target(fileName);
    // For "/out/a.pdf" this gives "/out/.a.pdf.tmp", in the same folder as the target.
    const QString tmp = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".tmp");
    // Removes the temporary file, fills *error with the native path and the reason, and returns
    // false.
    const auto failed = [&](const QString &why) {
        QFile::remove(tmp);
        if (error)
            *error = ui::Texts::get(QStringLiteral("reports.cannotWrite")).arg(QDir::toNativeSeparators(fileName), why);
        return false;
    };
    if (!QDir(target.absolutePath()).exists())
        return failed(ui::Texts::get(QStringLiteral("reports.noFolder")));
    bool painted = false;
    {
        QPdfWriter writer(tmp);
        writer.setResolution(300);
        writer.setTitle(title());
        writer.setCreator(m_info.creator);
        painted = paint(&writer, pageDone);
    } // the writer finishes the file here
    if (!painted || !QFile::exists(tmp))
        return failed(ui::Texts::get(QStringLiteral("reports.printFailed")));
    // The title is filled from title() when empty, so the embedded information matches the
    // writer's title.
    DocumentInfo info = m_info;
    if (info.title.isEmpty())
        info.title = title();
    QString why;
    if (!PdfInfo::write(tmp, info, &why))
        return failed(why);
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    QFile::remove(fileName);
    if (!QFile::rename(tmp, fileName))
        return failed(ui::Texts::get(QStringLiteral("reports.cannotRename")));
    return true;
}

void Report::setUpPrinter(QPrinter *printer) const
{
    printer->setDocName(title());
    printer->setCreator(m_info.creator);
    // Uses the first selected page name when setPages() was called, otherwise the layout's first
    // page; an unknown name leaves the printer unchanged.
    const Page *first = nullptr;
    if (!m_pageNames.isEmpty())
        first = m_layout.page(m_pageNames.first());
    else if (!m_layout.pages().isEmpty())
        first = &m_layout.pages().first();
    if (first)
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), first->orientation, first->margins, QPageLayout::Millimeter));
}

void Report::preview(QWidget *parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer);
    OutputDialogs::preview(&printer, parent, title(), [this](QPrinter *target) { paint(target); });
}

bool Report::print(QWidget *parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer);
    // Cancelling either dialog returns false before anything is painted.
    if (!OutputDialogs::pageSetup(&printer, parent))
        return false;
    if (!OutputDialogs::printSetup(&printer, parent))
        return false;
    return paint(&printer);
}

} // namespace reports
