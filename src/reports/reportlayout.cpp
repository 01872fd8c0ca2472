/*
 * Parses a JSON layout into pages, each holding a tree of bands whose groups, headers, footers and
 * children are bands again, with elements at every band. Validation errors are thrown as
 * ParseError through fail() and caught only in fromJson, which then discards the partial layout,
 * returns a null one and reports the message. fromFile adds the folder of the file it read.
 * elements() and bands() walk the same tree depth-first and return pointers into the layout, so
 * they stay valid only while the layout is not changed.
 */
#include "reportlayout.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace reports {

namespace {

// Carries a message from fail() to the catch in fromJson; the readers below throw it from any
// depth of the band tree.
struct ParseError {
    QString text;
};

[[noreturn]] void fail(const QString &text)
{
    throw ParseError{text};
}

FontSpec readFont(const QJsonValue &v)
{
    FontSpec f;
    // A missing or non-object font gives a default FontSpec; size then stays 0.
    if (!v.isObject())
        return f;
    const QJsonObject o = v.toObject();
    f.family = o.value(QStringLiteral("family")).toString();
    f.size = o.value(QStringLiteral("size")).toDouble(0);
    // Bold and italic are written only when the key is present, so an absent key keeps the
    // FontSpec default instead of reading as false.
    if (o.contains(QStringLiteral("bold")))
        f.bold = o.value(QStringLiteral("bold")).toBool() ? 1 : 0;
    if (o.contains(QStringLiteral("italic")))
        f.italic = o.value(QStringLiteral("italic")).toBool() ? 1 : 0;
    return f;
}

Qt::Alignment readAlign(const QString &h, const QString &v)
{
    // Unrecognised values fall back to left and top; align "center" with no valign gives
    // AlignHCenter | AlignTop.
    Qt::Alignment a = Qt::AlignLeft;
    if (h == QLatin1String("right"))
        a = Qt::AlignRight;
    else if (h == QLatin1String("center"))
        a = Qt::AlignHCenter;
    if (v == QLatin1String("bottom"))
        a |= Qt::AlignBottom;
    else if (v == QLatin1String("center"))
        a |= Qt::AlignVCenter;
    else
        a |= Qt::AlignTop;
    return a;
}

Element::Type readElementType(const QString &t)
{
    static const QList<std::pair<QString, Element::Type>> types = {
        {QStringLiteral("text"), Element::Type::Text},         {QStringLiteral("field"), Element::Type::Field},
        {QStringLiteral("param"), Element::Type::Param},       {QStringLiteral("sum"), Element::Type::Sum},
        {QStringLiteral("richText"), Element::Type::RichText}, {QStringLiteral("image"), Element::Type::Image},
        {QStringLiteral("line"), Element::Type::Line},         {QStringLiteral("frame"), Element::Type::Frame},
    };
    for (const auto &[name, type] : types)
        if (name == t)
            return type;
    // An unknown type aborts the whole parse; nothing follows because fail() never returns.
    fail(QStringLiteral("unknown element type \"%1\"").arg(t));
}

Element readElement(const QJsonObject &o)
{
    Element e;
    // A missing type means a text element.
    e.type = readElementType(o.value(QStringLiteral("type")).toString(QStringLiteral("text")));
    e.name = o.value(QStringLiteral("name")).toString();
    e.x = o.value(QStringLiteral("x")).toDouble();
    e.y = o.value(QStringLiteral("y")).toDouble();
    e.w = o.value(QStringLiteral("w")).toDouble();
    e.h = o.value(QStringLiteral("h")).toDouble();
    // The end point defaults to the box's far corner: x 10 and w 50 give x2 60.
    e.x2 = o.value(QStringLiteral("x2")).toDouble(e.x + e.w);
    e.y2 = o.value(QStringLiteral("y2")).toDouble(e.y + e.h);
    e.font = readFont(o.value(QStringLiteral("font")));
    e.align = readAlign(o.value(QStringLiteral("align")).toString(), o.value(QStringLiteral("valign")).toString());
    e.wrap = o.value(QStringLiteral("wrap")).toBool(false);
    e.stretch = o.value(QStringLiteral("stretch")).toBool(false);
    // A stretching element always wraps, whatever "wrap" says.
    if (e.stretch)
        e.wrap = true;
    e.fullHeight = o.value(QStringLiteral("fullHeight")).toBool(false);
    e.visible = o.value(QStringLiteral("visible")).toBool(true);
    e.border = o.value(QStringLiteral("border")).toBool(false);
    e.elide = o.value(QStringLiteral("elide")).toBool(false);
    e.penWidth = o.value(QStringLiteral("pen")).toDouble(0.2);
    // Colours are set only when present, so absent keys keep the Element defaults.
    if (o.contains(QStringLiteral("color")))
        e.color = QColor(o.value(QStringLiteral("color")).toString());
    if (o.contains(QStringLiteral("fill")))
        e.fill = QColor(o.value(QStringLiteral("fill")).toString());
    e.text = o.value(QStringLiteral("text")).toString();
    e.dataSet = o.value(QStringLiteral("dataSet")).toString();
    // An array under "fields" wins over a single "field"; non-string entries become empty names.
    if (o.value(QStringLiteral("fields")).isArray()) {
        for (const QJsonValue &f : o.value(QStringLiteral("fields")).toArray())
            e.fields.append(f.toString());
    } else if (o.contains(QStringLiteral("field"))) {
        e.fields.append(o.value(QStringLiteral("field")).toString());
    }
    e.separator = o.value(QStringLiteral("separator")).toString(QStringLiteral(" "));
    e.param = o.value(QStringLiteral("param")).toString();
    e.format = o.value(QStringLiteral("format")).toString();
    e.prefix = o.value(QStringLiteral("prefix")).toString();
    e.suffix = o.value(QStringLiteral("suffix")).toString();
    // Defaults to "report"; only "report" and "group" pass the check below.
    e.reset = o.value(QStringLiteral("reset")).toString(QStringLiteral("report"));
    e.file = o.value(QStringLiteral("file")).toString();
    e.html = o.value(QStringLiteral("html")).toString();
    // Field and sum elements need at least one field, and a param element needs a parameter name,
    // or the layout is rejected.
    if ((e.type == Element::Type::Field || e.type == Element::Type::Sum) && e.fields.isEmpty())
        fail(QStringLiteral("element \"%1\" names no field").arg(e.name));
    if (e.type == Element::Type::Param && e.param.isEmpty())
        fail(QStringLiteral("element \"%1\" names no parameter").arg(e.name));
    if (e.reset != QLatin1String("report") && e.reset != QLatin1String("group"))
        fail(QStringLiteral("element \"%1\": reset is \"report\" or \"group\"").arg(e.name));
    return e;
}

Band::Type readBandType(const QString &t)
{
    if (t == QLatin1String("pageHeader"))
        return Band::Type::PageHeader;
    if (t == QLatin1String("title"))
        return Band::Type::Title;
    // A band without a type is a detail band.
    if (t == QLatin1String("detail") || t.isEmpty())
        return Band::Type::Detail;
    if (t == QLatin1String("summary"))
        return Band::Type::Summary;
    if (t == QLatin1String("pageFooter"))
        return Band::Type::PageFooter;
    fail(QStringLiteral("unknown band type \"%1\"").arg(t));
}

// Declared ahead because readBands and readBand call each other for nested bands.
BandPtr readBand(const QJsonObject &o);

QList<BandPtr> readBands(const QJsonValue &v)
{
    QList<BandPtr> list;
    // A non-array value gives an empty list; a non-object entry becomes an empty object and so an
    // unnamed detail band.
    for (const QJsonValue &b : v.toArray())
        list.append(readBand(b.toObject()));
    return list;
}

BandPtr readBand(const QJsonObject &o)
{
    auto b = std::make_shared<Band>();
    b->type = readBandType(o.value(QStringLiteral("type")).toString());
    b->name = o.value(QStringLiteral("name")).toString();
    b->height = o.value(QStringLiteral("height")).toDouble();
    b->visible = o.value(QStringLiteral("visible")).toBool(true);
    b->fillPage = o.value(QStringLiteral("fillPage")).toBool(false);
    b->newPage = o.value(QStringLiteral("newPage")).toBool(false);
    // Zero, negative or missing column counts all become 1.
    b->columns = qMax(1, o.value(QStringLiteral("columns")).toInt(1));
    b->dataSet = o.value(QStringLiteral("dataSet")).toString();
    const QJsonObject link = o.value(QStringLiteral("link")).toObject();
    b->linkField = link.value(QStringLiteral("field")).toString();
    b->masterField = link.value(QStringLiteral("masterField")).toString();
    const QJsonObject when = o.value(QStringLiteral("when")).toObject();
    b->whenField = when.value(QStringLiteral("field")).toString();
    // A JSON number or boolean is kept as its text, so the value 3 is stored as "3".
    b->whenValue = when.value(QStringLiteral("value")).toVariant().toString();
    // A link needs both fields or neither; only one of them is an error.
    if (b->linkField.isEmpty() != b->masterField.isEmpty())
        fail(QStringLiteral("band \"%1\": a link needs field and masterField").arg(b->name));
    // Each group must name a field; its header and footer are optional nested bands, and
    // keepTogether is on unless set false.
    for (const QJsonValue &g : o.value(QStringLiteral("groups")).toArray()) {
        const QJsonObject go = g.toObject();
        Group group;
        group.field = go.value(QStringLiteral("field")).toString();
        if (group.field.isEmpty())
            fail(QStringLiteral("band \"%1\": a group names no field").arg(b->name));
        if (go.value(QStringLiteral("header")).isObject())
            group.header = readBand(go.value(QStringLiteral("header")).toObject());
        if (go.value(QStringLiteral("footer")).isObject())
            group.footer = readBand(go.value(QStringLiteral("footer")).toObject());
        group.keepTogether = go.value(QStringLiteral("keepTogether")).toBool(true);
        b->groups.append(group);
    }
    b->headers = readBands(o.value(QStringLiteral("headers")));
    b->footers = readBands(o.value(QStringLiteral("footers")));
    b->children = readBands(o.value(QStringLiteral("children")));
    for (const QJsonValue &e : o.value(QStringLiteral("elements")).toArray())
        b->elements.append(readElement(e.toObject()));
    return b;
}

// Depth-first: the band itself, then its elements, then each group's header and footer, then its
// headers, footers and children in that order; a null band is skipped.
void collect(const BandPtr &b, const QString &name, QList<Element *> *elements, QList<Band *> *bands)
{
    if (!b)
        return;
    if (bands && b->name == name)
        bands->append(b.get());
    if (elements)
        for (Element &e : b->elements)
            if (e.name == name)
                elements->append(&e);
    for (const Group &g : b->groups) {
        collect(g.header, name, elements, bands);
        collect(g.footer, name, elements, bands);
    }
    for (const QList<BandPtr> *list : {&b->headers, &b->footers, &b->children})
        for (const BandPtr &c : *list)
            collect(c, name, elements, bands);
}

} // namespace

ReportLayout ReportLayout::fromJson(const QByteArray &json, QString *error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    // Invalid JSON or a root that is not an object returns a null layout, with the JSON parser's
    // message in *error.
    if (!doc.isObject()) {
        if (error)
            *error = pe.errorString();
        return {};
    }
    const QJsonObject root = doc.object();
    ReportLayout l;
    // Every reader that can fail runs inside this try, so any fail() drops the whole layout rather
    // than keeping pages read so far.
    try {
        l.m_name = root.value(QStringLiteral("name")).toString();
        l.m_title = root.value(QStringLiteral("title")).toString();
        l.m_font = readFont(root.value(QStringLiteral("font")));
        // Only the root font gets these fallbacks: an empty family is filled in and a size of 0 or
        // less becomes 10.
        if (l.m_font.family.isEmpty())
            l.m_font.family = QStringLiteral("DejaVu Sans");
        if (l.m_font.size <= 0)
            l.m_font.size = 10;
        for (const QJsonValue &pv : root.value(QStringLiteral("pages")).toArray()) {
            const QJsonObject po = pv.toObject();
            Page p;
            p.name = po.value(QStringLiteral("name")).toString();
            if (po.value(QStringLiteral("orientation")).toString() == QLatin1String("landscape"))
                p.orientation = QPageLayout::Landscape;
            const QJsonArray m = po.value(QStringLiteral("margins")).toArray();
            // Margins are taken only from an array of exactly four numbers, in left, top, right,
            // bottom order; otherwise the Page default stays.
            if (m.size() == 4)
                p.margins = QMarginsF(m.at(0).toDouble(), m.at(1).toDouble(), m.at(2).toDouble(), m.at(3).toDouble());
            p.bands = readBands(po.value(QStringLiteral("bands")));
            l.m_pages.append(p);
        }
        // A layout must have at least one page.
        if (l.m_pages.isEmpty())
            fail(QStringLiteral("the layout has no page"));
    } catch (const ParseError &e) {
        if (error)
            *error = e.text;
        return {};
    }
    return l;
}

ReportLayout ReportLayout::fromFile(const QString &fileName, QString *error)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return {};
    }
    ReportLayout l = fromJson(f.readAll(), error);
    // The folder is set only when parsing succeeded, as the absolute path of the file's directory.
    if (!l.isNull())
        l.m_folder = QFileInfo(fileName).absolutePath();
    return l;
}

const Page *ReportLayout::page(const QString &name) const
{
    // The first page with that name wins; nullptr when none matches.
    for (const Page &p : m_pages)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Names need not be unique, so one name may return several elements, in tree order.
QList<Element *> ReportLayout::elements(const QString &name)
{
    QList<Element *> list;
    for (Page &p : m_pages)
        for (const BandPtr &b : p.bands)
            collect(b, name, &list, nullptr);
    return list;
}

// Same walk as elements(), collecting the bands whose name matches.
QList<Band *> ReportLayout::bands(const QString &name)
{
    QList<Band *> list;
    for (Page &p : m_pages)
        for (const BandPtr &b : p.bands)
            collect(b, name, nullptr, &list);
    return list;
}

} // namespace reports
