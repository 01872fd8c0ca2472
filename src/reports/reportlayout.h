#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>

namespace reports {

// What a report looks like, read from a layout file (JSON). Positions and
// sizes are millimetres from the band's top left corner, font sizes points.
// The file format is described in docs/reports.md.

struct FontSpec {
    QString family;      // empty: the report's default
    double size = 0;     // 0: the report's default
    int bold = -1;       // -1: inherit
    int italic = -1;
};

struct Element {
    enum class Type { Text, Field, Param, Sum, RichText, Image, Line, Frame };

    Type type = Type::Text;
    QString name;
    double x = 0, y = 0, w = 0, h = 0;
    double x2 = 0, y2 = 0;          // lines: the other end
    FontSpec font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;              // word wrap inside the width
    bool stretch = false;           // grows downwards to show all of its text
    bool fullHeight = false;        // frames and lines: reach the band's (stretched) bottom
    bool visible = true;
    bool elide = false;             // texts: cut to the width with "…" (lists: one line a row)
    bool border = false;            // texts: a frame around the box
    double penWidth = 0.2;          // mm
    QColor color = Qt::black;
    QColor fill;                    // invalid: none

    QString text;                   // Text: the text ({page} and {pages} are page counters)
    QString dataSet;                // Field, Sum, RichText, Image: where the value comes from
    QStringList fields;             // Field: one or more fields, joined by separator
    QString separator = QStringLiteral(" ");
    QString param;                  // Param, RichText, Image: a report parameter instead
    QString format;                 // number mask or date format
    QString prefix, suffix;         // around a non-empty value
    QString reset = QStringLiteral("report"); // Sum: "report" or "group"
    QString file;                   // Image: a fixed picture (a resource or a file beside the layout)
    QString html;                   // RichText: fixed HTML
};

struct Band;
using BandPtr = std::shared_ptr<Band>;

struct Group {
    QString field;                  // a break when its value changes
    BandPtr header, footer;
    bool keepTogether = true;       // the header never ends a page; the whole group on one page when it fits
};

struct Band {
    enum class Type { PageHeader, Title, Detail, Summary, PageFooter };

    Type type = Type::Detail;
    QString name;
    double height = 0;
    bool visible = true;
    bool fillPage = false;          // stretches to the bottom of the page
    bool newPage = false;           // starts on a new page
    int columns = 1;                // detail rows side by side (pictures four to a row)
    QString dataSet;                // detail: one row per record; none = printed once
    QString linkField, masterField; // detail: only the rows whose linkField equals the master row's masterField
    QString whenField, whenValue;   // printed only for a row whose whenField reads whenValue
    QList<Group> groups;            // outer first
    QList<BandPtr> headers;         // printed before the first row when there are rows
    QList<BandPtr> footers;         // after the last row when there were rows
    QList<BandPtr> children;        // printed after each row (sub-details)
    QList<Element> elements;
};

struct Page {
    QString name;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10}; // mm
    QList<BandPtr> bands;
};

class ReportLayout
{
public:
    ReportLayout() = default;

    // Reads a layout; on a fault returns an empty layout and the reason.
    static ReportLayout fromJson(const QByteArray &json, QString *error = nullptr);
    static ReportLayout fromFile(const QString &fileName, QString *error = nullptr);

    bool isNull() const { return m_pages.isEmpty(); }
    QString name() const { return m_name; }
    QString title() const { return m_title; }
    FontSpec defaultFont() const { return m_font; }
    void setDefaultFont(const FontSpec &font) { m_font = font; }
    void setTitle(const QString &title) { m_title = title; }
    // Folder of the file it came from (for pictures named relative to it).
    QString folder() const { return m_folder; }

    const QList<Page> &pages() const { return m_pages; }
    QList<Page> &pages() { return m_pages; }
    const Page *page(const QString &name) const;

    // Every element and band with that name, anywhere in the layout.
    QList<Element *> elements(const QString &name);
    QList<Band *> bands(const QString &name);

private:
    QString m_name, m_title, m_folder;
    FontSpec m_font{QStringLiteral("DejaVu Sans"), 10, -1, -1};
    QList<Page> m_pages;
};

} // namespace reports
