#pragma once

#include "reportlayout.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class QWidget;

namespace db {
class DataSet;
}

namespace reports {

class RenderedDocument;

// Document information a PDF carries.
struct DocumentInfo {
    QString title;
    QString author;
    QString creator;
    QString subject;
    QString producer;
};

// One run of a layout over data sets. The caller binds the data sets the
// layout names, fills the parameters, hides or re-texts elements and bands by
// name, chooses the pages, then sends it to a device.
//
// Every text that comes from data, a parameter or setText() is printed as it
// stands; only the layout's own texts know the page counters {page} and
// {pages}. The pages are laid out completely before anything is painted, so
// "page N / M" knows M (the first pass lays out, the second paints).
class Report
{
public:
    explicit Report(const ReportLayout &layout);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    const ReportLayout &layout() const { return m_layout; }
    bool isNull() const { return m_layout.isNull(); }

    void setDataSet(const QString &name, db::DataSet *dataSet);
    db::DataSet *dataSet(const QString &name) const;
    void setParameter(const QString &name, const QVariant &value);
    QVariant parameter(const QString &name) const { return m_params.value(name); }

    // Which pages of the layout, in this order; empty: all of them.
    void setPages(const QStringList &pageNames) { m_pageNames = pageNames; }
    QStringList pages() const { return m_pageNames; }

    // Elements or bands with that name.
    void setVisible(const QString &name, bool visible) { m_visible.insert(name, visible); }
    // Replaces the text of the elements with that name; printed literally.
    void setText(const QString &name, const QString &text) { m_texts.insert(name, text); }

    void setDocumentInfo(const DocumentInfo &info) { m_info = info; }
    DocumentInfo documentInfo() const { return m_info; }
    // Title of the preview window and the print job; the layout's title when empty.
    QString title() const;

    // Lays the report out for a device of that resolution.
    std::shared_ptr<RenderedDocument> render(const QPaintDevice *device) const;
    // Pages the report takes.
    int pageCount() const;
    // Lays out and paints every page; false when the device cannot be painted
    // on or when pageDone (told each page painted and the page count) says stop.
    bool paint(QPagedPaintDevice *device, const std::function<bool(int page, int pages)> &pageDone = {}) const;

    // A PDF file without any dialog, with the document information; written
    // beside the target first and renamed when complete. On a fault the
    // reason (in Hungarian) goes to *error and no file is left behind.
    bool printToPdf(const QString &fileName, QString *error = nullptr,
                    const std::function<bool(int page, int pages)> &pageDone = {}) const;
    // The print preview, maximised at 100 %; modal.
    void preview(QWidget *parent = nullptr) const;
    // A printer set up for this report (document name, first page's layout).
    void setUpPrinter(QPrinter *printer) const;
    // The page set-up and print dialogs, then the printer; false when cancelled.
    bool print(QWidget *parent = nullptr) const;

private:
    friend class Renderer;
    bool isVisible(const QString &name, bool byDefault) const;

    ReportLayout m_layout;
    QHash<QString, QPointer<db::DataSet>> m_dataSets;
    QStringList m_bindOrder;
    QHash<QString, QVariant> m_params;
    QStringList m_pageNames;
    QHash<QString, bool> m_visible;
    QHash<QString, QString> m_texts;
    DocumentInfo m_info;
};

} // namespace reports
