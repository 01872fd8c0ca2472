// List exports: the .xlsx read back from its XML parts, HTML escaping, the XML
// document, file names, failed writes and cancelling.
#include "exportfixture.h"
#include "kimenetteszt.h"

#include "data/komponensszovegek.h"
#include "widgets/dialogs.h"
#include "widgets/statuspanel.h"
#include "widgets/texts.h"
#include "generic/exportcommands.h"
#include "widgets/exportfiles.h"
#include "widgets/htmlexporter.h"
#include "widgets/progress.h"
#include "widgets/xlsxexporter.h"
#include "widgets/xmlexporter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using ui::ExportResult;
using ui::ExportTable;

namespace {

// Runs the external unzip tool with -p, which writes one part of the archive to stdout. It returns
// an empty array if unzip does not finish within 30 seconds or exits non-zero. A missing part then
// parses as an empty document, and the reader yields nothing.
QByteArray unzipPart(const QString &file, const QString &part)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

struct Cell {
    // The parser stores the "t" attribute as found: "s" means a shared-string index, and an empty
    // type means a number.
    QString type;  // t attribute: "s" shared string, empty for numbers
    // The "s" attribute of the cell: an index into the cellXfs list that readStyles builds. It is
    // 0 when the attribute is absent.
    int style = 0;
    QString value; // resolved text for strings, the raw number otherwise
};

// The cells of a worksheet by reference ("A1"), shared strings resolved.
QHash<QString, Cell> readSheet(const QString &file)
{
    // Shared strings are read first, because string cells hold only an index into this list.
    // IncludeChildElements joins the text of rich-text runs inside one si.
    QStringList strings;
    QXmlStreamReader ss(unzipPart(file, QStringLiteral("xl/sharedStrings.xml")));
    while (!ss.atEnd()) {
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QStringLiteral("si"))
            strings << ss.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QHash<QString, Cell> cells;
    QXmlStreamReader x(unzipPart(file, QStringLiteral("xl/worksheets/sheet1.xml")));
    // ref and cell live across events. They are reset on each <c> start, filled from its <v>, and
    // stored on the </c> end. A cell with no <v> is stored with an empty value.
    QString ref;
    Cell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QStringLiteral("c")) {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            cell = Cell();
            cell.type = x.attributes().value(QStringLiteral("t")).toString();
            cell.style = x.attributes().value(QStringLiteral("s")).toInt();
        } else if (x.isStartElement() && x.name() == QStringLiteral("v")) {
            cell.value = x.readElementText();
            // For a string cell, <v> holds the index. For example "0" becomes strings[0]; an index
            // out of range gives an empty text.
            if (cell.type == QStringLiteral("s"))
                cell.value = strings.value(cell.value.toInt());
        } else if (x.isEndElement() && x.name() == QStringLiteral("c")) {
            cells.insert(ref, cell);
        }
    }
    return cells;
}

struct Style {
    QString numberFormat;
    bool bold = false;
};

// cellXfs index -> number format code and boldness, from styles.xml.
QList<Style> readStyles(const QString &file)
{
    // Id 0 is seeded as "General". Other built-in ids not declared by a numFmt element map to an
    // empty string.
    QHash<int, QString> formats{{0, QStringLiteral("General")}};
    // One entry per <font> inside <fonts>, in order, so a fontId indexes it directly. A <b> child
    // marks the latest font bold.
    QList<bool> fontBold;
    QList<Style> styles;
    QXmlStreamReader x(unzipPart(file, QStringLiteral("xl/styles.xml")));
    // The flags limit counting to <font> inside <fonts> and <xf> inside <cellXfs>. xf elements
    // elsewhere, such as in cellStyleXfs, would otherwise shift the indexes that cell "s"
    // attributes refer to.
    bool inFonts = false, inXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        const auto n = x.name();
        if (x.isStartElement()) {
            if (n == QStringLiteral("numFmt"))
                formats.insert(x.attributes().value(QStringLiteral("numFmtId")).toInt(),
                               x.attributes().value(QStringLiteral("formatCode")).toString());
            else if (n == QStringLiteral("fonts"))
                inFonts = true;
            else if (n == QStringLiteral("font") && inFonts)
                fontBold << false;
            else if (n == QStringLiteral("b") && inFonts)
                fontBold.last() = true;
            else if (n == QStringLiteral("cellXfs"))
                inXfs = true;
            else if (n == QStringLiteral("xf") && inXfs) {
                Style s;
                s.numberFormat = formats.value(x.attributes().value(QStringLiteral("numFmtId")).toInt());
                // A fontId past the end of the list gives false through value(), not a crash.
                s.bold = fontBold.value(x.attributes().value(QStringLiteral("fontId")).toInt());
                styles << s;
            }
        } else if (x.isEndElement()) {
            if (n == QStringLiteral("fonts"))
                inFonts = false;
            else if (n == QStringLiteral("cellXfs"))
                inXfs = false;
        }
    }
    return styles;
}

double excelSerial(const QDateTime &dt)
{
    // Whole days since 1899-12-30 plus the elapsed fraction of the day. For 14:30:05, 52205000 ms
    // / 86400000 ≈ 0.604225 is added to the day count.
    return QDate(1899, 12, 30).daysTo(dt.date()) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// Returns an empty string when the file cannot be opened, so later contains() checks fail instead
// of crashing.
QString readText(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Nothing but the given names stays in the folder (no temporary leftovers).
QStringList filesIn(const QString &dir)
{
    // Hidden is included so that temporary files whose names start with a dot also count as
    // leftovers.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

enum class Format { Xlsx, Html, Xml };

// Lets data-driven tests run the same check against each of the three exporters.
ExportResult writeAs(Format f, const ExportTable &t, const QString &file, ui::Progress *progress = nullptr)
{
    switch (f) {
    case Format::Xlsx: return ui::XlsxExporter::write(t, file, progress);
    case Format::Html: return ui::HtmlExporter::write(t, file, progress);
    case Format::Xml: return ui::XmlExporter::write(t, file, progress);
    }
    // Reached only for a value outside the enum, giving a default-constructed result.
    return {};
}

} // namespace

// Registers Format with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(Format)

class TstExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ui::Texts::install(KomponensSzovegekTabla());
        KimenetMegtart(m_dir);
        ui::Dialogs::setTestMode([](const ui::Dialogs::Message &) { return true; });
    }

    void init() { ui::Dialogs::clear(); }

    void tableFromModel()
    {
        ExportFixture fx;
        const ExportTable t = ExportTable::fromModel(fx.model.get(), ExportFixture::columns());
        using K = ui::ExportColumn::Kind;
        // Kind::Auto is resolved from the field types: text to Text, the double, int and check-box
        // flag to Number, and the date and date-time to their own kinds.
        QCOMPARE(t.columnCount(), 6);
        QCOMPARE(t.columns().at(0).caption, QStringLiteral("Név"));
        const QList<K> kinds{K::Text, K::Number, K::Number, K::Date, K::DateTime, K::Number};
        for (int c = 0; c < kinds.size(); ++c)
            QCOMPARE(t.columns().at(c).kind, kinds.at(c));
        QCOMPARE(t.rowCount(), 3);
        const auto &row = t.rows().at(0).cells;
        // Dates take the text form "yyyy.MM.dd." with the trailing dot, and date-times append the
        // time.
        QCOMPARE(row.at(3).text, QStringLiteral("2026.12.15."));
        QCOMPARE(row.at(4).text, QStringLiteral("2026.12.15. 14:30:05"));
        // the check-box column exports its 1/0 flag
        QCOMPARE(row.at(5).value.toInt(), 1);
        QCOMPARE(t.rows().at(1).cells.at(5).text, QStringLiteral("0"));
        // A NULL amount stays recognisably null in the value, and its text is empty rather than
        // "0".
        QVERIFY(ExportTable::isNull(t.rows().at(2).cells.at(1).value));
        QCOMPARE(t.rows().at(2).cells.at(1).text, QString());
    }

    void tableFromTreeModelHasGroupRows()
    {
        QStandardItemModel m;
        m.setHorizontalHeaderLabels({QStringLiteral("Város"), QStringLiteral("Db")});
        auto *pest = new QStandardItem(QStringLiteral("Pest"));
        auto *ujpest = new QStandardItem(QStringLiteral("Újpest"));
        ujpest->appendRow({new QStandardItem(QStringLiteral("Kovács")), new QStandardItem(QStringLiteral("3"))});
        pest->appendRow({ujpest, new QStandardItem()});
        m.appendRow({pest, new QStandardItem()});
        m.appendRow({new QStandardItem(QStringLiteral("Egyedül")), new QStandardItem(QStringLiteral("1"))});

        // The columns give no field names, so the caption "Db" comes from the model's horizontal
        // header.
        const ExportTable t = ExportTable::fromModel(&m, {{0, {}, {}, {}, {}}, {1, {}, {}, {}, {}}});
        QCOMPARE(t.columns().at(1).caption, QStringLiteral("Db"));
        // Four rows come out: Pest and Újpest (level 1) as group rows, then Kovács and Egyedül as
        // data rows. Only the leaves count in dataRowCount.
        QCOMPARE(t.rowCount(), 4);
        QCOMPARE(t.rows().at(0).type, ui::ExportRow::Type::Group);
        QCOMPARE(t.rows().at(0).caption, QStringLiteral("Pest"));
        QCOMPARE(t.rows().at(1).level, 1);
        QCOMPARE(t.rows().at(2).cells.at(0).text, QStringLiteral("Kovács"));
        QCOMPARE(t.rows().at(3).cells.at(0).text, QStringLiteral("Egyedül"));
        QCOMPARE(t.dataRowCount(), 2);
    }

    void xlsxCellsReadBack()
    {
        ExportFixture fx;
        const QString file = m_dir.filePath(QStringLiteral("lista.xlsx"));
        const ExportResult r = ui::XlsxExporter::write(fx.table(), file);
        QVERIFY2(r.ok(), qPrintable(r.message));
        const QHash<QString, Cell> cells = readSheet(file);
        const QList<Style> styles = readStyles(file);
        // Sheet layout: row 1 is the header, row 2 the group, rows 3 to 5 the three records, and
        // row 6 the footer.
        QVERIFY(!cells.isEmpty());
        QVERIFY(!styles.isEmpty());

        // header row, bold
        QCOMPARE(cells.value(QStringLiteral("A1")).value, QStringLiteral("Név"));
        QCOMPARE(cells.value(QStringLiteral("E1")).value, QStringLiteral("Időpont"));
        QVERIFY(styles.value(cells.value(QStringLiteral("A1")).style).bold);
        // the group row: its caption, bold
        QCOMPARE(cells.value(QStringLiteral("A2")).value, QStringLiteral("Győr"));
        QVERIFY(styles.value(cells.value(QStringLiteral("A2")).style).bold);
        // A group row writes only its caption cell, in column A.
        QVERIFY(!cells.contains(QStringLiteral("B2")));
        // texts intact: accents, markup characters
        QCOMPARE(cells.value(QStringLiteral("A3")).value, QStringLiteral("Lőrincz Űrsula"));
        QCOMPARE(cells.value(QStringLiteral("A4")).value, ExportFixture::markup());
        QCOMPARE(cells.value(QStringLiteral("A3")).type, QStringLiteral("s"));

        // numbers are numeric cells with the grid's grouping as their format
        const Cell amount = cells.value(QStringLiteral("B3"));
        // A number cell may omit the "t" attribute or set it to "n"; both mean numeric.
        QVERIFY(amount.type.isEmpty() || amount.type == QStringLiteral("n"));
        QCOMPARE(amount.value.toDouble(), 1234567.5);
        // The mask "### ### ###" from columns() appears in the workbook as the Excel grouping
        // format "#,##0".
        QCOMPARE(styles.value(amount.style).numberFormat, QStringLiteral("#,##0"));
        QCOMPARE(cells.value(QStringLiteral("C4")).value, QStringLiteral("12"));

        // dates are serials with a date format
        const Cell day = cells.value(QStringLiteral("D3"));
        QVERIFY(day.type.isEmpty());
        // The date is taken at midnight, so its serial is a whole number of days and must match
        // exactly.
        QCOMPARE(day.value.toDouble(), excelSerial(QDateTime(QDate(2026, 12, 15), QTime(0, 0))));
        QCOMPARE(styles.value(day.style).numberFormat, QStringLiteral("yyyy.mm.dd."));
        const Cell moment = cells.value(QStringLiteral("E3"));
        // The time part is a fraction, so a tolerance of 1e-6 days, about 0.09 seconds, absorbs
        // rounding.
        QVERIFY(qAbs(moment.value.toDouble() - excelSerial(QDateTime(QDate(2026, 12, 15), QTime(14, 30, 5))))
                < 1e-6);
        QVERIFY(styles.value(moment.style).numberFormat.startsWith(QStringLiteral("yyyy.mm.dd. hh:mm")));
        // the 1/0 flag as a number
        QCOMPARE(cells.value(QStringLiteral("F3")).value, QStringLiteral("1"));
        QCOMPARE(cells.value(QStringLiteral("F4")).value, QStringLiteral("0"));

        // NULL: no cell at all
        QVERIFY(!cells.contains(QStringLiteral("B5")));
        QVERIFY(!cells.contains(QStringLiteral("D5")));
        QCOMPARE(cells.value(QStringLiteral("C5")).value, QStringLiteral("7"));

        // footer: bold, the total as a number
        QCOMPARE(cells.value(QStringLiteral("A6")).value, QStringLiteral("Összesen"));
        QCOMPARE(cells.value(QStringLiteral("B6")).value.toDouble(), 1234567.75);
        QVERIFY(styles.value(cells.value(QStringLiteral("B6")).style).bold);
        QCOMPARE(styles.value(cells.value(QStringLiteral("B6")).style).numberFormat, QStringLiteral("#,##0"));
        // After the write, only the finished workbook is left in the folder.
        QCOMPARE(filesIn(m_dir.path()), QStringList{QStringLiteral("lista.xlsx")});
    }

    void numberFormat_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("excel");
        // Blank-separated digit groups become Excel's comma grouping, and decimals after them are
        // kept.
        QTest::newRow("grouped") << "### ### ###" << "#,##0";
        QTest::newRow("grouped decimals") << "### ### ##0.00" << "#,##0.00";
        QTest::newRow("comma grouping") << "#,##0.0" << "#,##0.0";
        QTest::newRow("plain") << "0" << "0";
        QTest::newRow("decimals") << "0.00" << "0.00";
        QTest::newRow("optional decimals") << "0.##" << "0.##";
        QTest::newRow("leading zeros") << "000" << "000";
        // Literal text around the digits is wrapped in double quotes, before and after the number
        // part.
        QTest::newRow("text around") << "Össz.: ### ### Ft" << "\"Össz.: \"#,##0\" Ft\"";
        QTest::newRow("quoted text") << "\"db: \"0" << "\"db: \"0";
        // Sections separated by ";" are converted one by one.
        QTest::newRow("sections") << "### ###;-### ###;0" << "#,##0;-#,##0;0";
        // A mask with no digit placeholders, such as a date mask, gives an empty format, meaning
        // no number format at all.
        QTest::newRow("no digits") << "yyyy.MM.dd." << "";
        QTest::newRow("empty") << "" << "";
    }

    void numberFormat()
    {
        QFETCH(QString, mask);
        QFETCH(QString, excel);
        QCOMPARE(ui::XlsxExporter::numberFormat(mask), excel);
    }

    void htmlEscapesEverything()
    {
        ExportFixture fx;
        ExportTable t = fx.table();
        // A title containing markup, to show that the caption is escaped as well as the cells.
        t.setTitle(QStringLiteral("Lista <b>&</b>"));
        const QString file = m_dir.filePath(QStringLiteral("lista.html"));
        QVERIFY(ui::HtmlExporter::write(t, file).ok());
        const QString html = readText(file);
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        QVERIFY(html.contains(QStringLiteral("<caption>Lista &lt;b&gt;&amp;&lt;/b&gt;</caption>")));
        QVERIFY(html.contains(QStringLiteral("<td>&lt;&amp;&gt;&quot;kettős&quot;</td>")));
        // Neither the raw markup text from the data nor the <b> from the title appears unescaped
        // anywhere in the page.
        QVERIFY(!html.contains(QStringLiteral("<&>")));
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        QVERIFY(html.contains(QStringLiteral("Lőrincz Űrsula")));
        // Numeric columns carry class "num" on both header and data cells.
        QVERIFY(html.contains(QStringLiteral("<td class=\"num\">12</td>")));
        QVERIFY(html.contains(QStringLiteral("<th class=\"num\">Összeg</th>")));
        // The group caption is the last cell of its table row.
        QVERIFY(html.contains(QStringLiteral(">Győr</td></tr>")));
        QVERIFY(html.contains(QStringLiteral("<tfoot>")));
    }

    void xmlParsesAndHoldsValues()
    {
        ExportFixture fx;
        ExportTable t = fx.table();
        // a control character from pasted text must not spoil the document
        t.addDataRow({{QStringLiteral("vezérlő\x01jel"), QStringLiteral("vezérlő\x01jel")}});
        // a group footer is not a record
        t.addGroupFooterRow(0, {{QStringLiteral("Össz."), QStringLiteral("Össz.")}});
        const QString file = m_dir.filePath(QStringLiteral("lista.xml"));
        QVERIFY(ui::XmlExporter::write(t, file).ok());

        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader x(&f);
        QStringList names, groups;
        QString amount, nullField, day, title;
        int rows = 0, footerCells = 0, groupFooters = 0;
        bool inFooter = false, inGroupFooter = false;
        // inFooter and inGroupFooter are set on the start tag and cleared on the end tag, so the
        // cells inside them are kept apart from record cells.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == QStringLiteral("footer"))
                inFooter = false;
            if (x.isEndElement() && x.name() == QStringLiteral("groupFooter"))
                inGroupFooter = false;
            if (!x.isStartElement())
                continue;
            const QXmlStreamAttributes a = x.attributes();
            if (x.name() == QStringLiteral("table"))
                title = a.value(QStringLiteral("title")).toString();
            else if (x.name() == QStringLiteral("group"))
                groups << a.value(QStringLiteral("caption")).toString();
            else if (x.name() == QStringLiteral("row"))
                ++rows;
            else if (x.name() == QStringLiteral("groupFooter")) {
                ++groupFooters;
                inGroupFooter = true;
            }
            else if (x.name() == QStringLiteral("footer"))
                inFooter = true;
            else if (x.name() == QStringLiteral("cell")) {
                const QString field = a.value(QStringLiteral("field")).toString();
                if (inGroupFooter) {
                    // readElementText consumes the cell up to its end tag, so the loop continues
                    // after the cell.
                    x.readElementText();
                    continue;
                }
                if (inFooter) {
                    ++footerCells;
                    x.readElementText();
                    continue;
                }
                // Only the first amount with a value attribute is kept, which belongs to the first
                // record: 1234567.5 in plain decimal form.
                if (field == QStringLiteral("osszeg") && a.hasAttribute(QStringLiteral("value")) && amount.isEmpty())
                    amount = a.value(QStringLiteral("value")).toString();
                // The first cell flagged null="true" in document order is the third record's
                // amount, before its date and time.
                if (a.value(QStringLiteral("null")) == QStringLiteral("true") && nullField.isEmpty())
                    nullField = field;
                if (field == QStringLiteral("datum") && day.isEmpty())
                    day = a.value(QStringLiteral("value")).toString();
                const QString text = x.readElementText();
                if (field == QStringLiteral("nev"))
                    names << text;
            }
        }
        QVERIFY2(!x.hasError(), qPrintable(x.errorString()));
        QCOMPARE(title, QStringLiteral("Ügyfelek listája"));
        QCOMPARE(groups, QStringList{QStringLiteral("Győr")});
        // Four records: the three from the fixture plus the added row. The group footer is written
        // as its own element and is not counted.
        QCOMPARE(rows, 4);
        QCOMPARE(groupFooters, 1);
        QCOMPARE(names, (QStringList{QStringLiteral("Lőrincz Űrsula"), ExportFixture::markup(),
                                     QStringLiteral("Üres összeg"), QStringLiteral("vezérlőjel")}));
        QCOMPARE(amount, QStringLiteral("1234567.5"));
        QCOMPARE(nullField, QStringLiteral("osszeg"));
        QCOMPARE(day, QStringLiteral("2026-12-15"));
        // The footer was given two cells, yet six footer cells are expected, one per column.
        QCOMPARE(footerCells, 6);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("name");
        // Accents are kept and blanks become underscores. The caption is followed by "_Lista_" and
        // the yyyyMMdd_HHmmss stamp of the given time.
        QTest::newRow("accents kept") << "Kémények és Ügyfelek" << "Kémények_és_Ügyfelek_Lista_20261215_030405.xlsx";
        QTest::newRow("slashes") << "a/b\\c" << "abc_Lista_20261215_030405.xlsx";
        // Dots and slashes are removed, so "../../etc/passwd" becomes "etcpasswd" and cannot point
        // outside the folder.
        QTest::newRow("parent folder") << "../../etc/passwd" << "etcpasswd_Lista_20261215_030405.xlsx";
        // A caption of only dots becomes empty, leaving the name to start with "_Lista".
        QTest::newRow("only dots") << ".." << "_Lista_20261215_030405.xlsx";
        QTest::newRow("empty") << "" << "_Lista_20261215_030405.xlsx";
        // The colon, quotes, angle brackets, bar, asterisk and question mark are removed, and the
        // blank between "x" and "y" becomes "_".
        QTest::newRow("drive and quotes") << "C:\"x\" <y>|*?" << "Cx_y_Lista_20261215_030405.xlsx";
        // Surrounding blanks are trimmed, and a run of blanks inside becomes one underscore.
        QTest::newRow("blanks") << "  Munkalap   lista  " << "Munkalap_lista_Lista_20261215_030405.xlsx";
    }

    void fileNames()
    {
        QFETCH(QString, caption);
        QFETCH(QString, name);
        const QString folder = m_dir.filePath(QStringLiteral("ExcelExport"));
        const QString file = ui::ExportFiles::listFileName(folder, caption, QStringLiteral("xlsx"),
                                                           QDateTime(QDate(2026, 12, 15), QTime(3, 4, 5)));
        QCOMPARE(QFileInfo(file).fileName(), name);
        // the file stays in its folder whatever the caption holds
        QCOMPARE(QFileInfo(file).absolutePath(), QDir(folder).absolutePath());
    }

    void stampedFileName()
    {
        const QString file = ui::ExportFiles::stampedFileName(QStringLiteral("/prog"), QStringLiteral("Munkalap"),
                                                              QStringLiteral("xlsx"),
                                                              QDateTime(QDate(2026, 1, 2), QTime(23, 59, 58)));
        // The stamped name has no "_Lista" part: the folder, the name, the stamp and the
        // extension.
        QCOMPARE(file, QStringLiteral("/prog/Munkalap_20260102_235958.xlsx"));
    }

    void unwritableFolderFails_data()
    {
        QTest::addColumn<Format>("format");
        QTest::newRow("xlsx") << Format::Xlsx;
        QTest::newRow("html") << Format::Html;
        QTest::newRow("xml") << Format::Xml;
    }

    void unwritableFolderFails()
    {
        QFETCH(Format, format);
        // a "folder" that is a file cannot be written into, not even by root
        QTemporaryDir dir;
        // A plain file is created where the exporter expects a folder, so creating a file inside
        // it fails whatever the user's rights.
        const QString blocker = dir.filePath(QStringLiteral("nem_mappa"));
        QFile b(blocker);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.close();
        ExportFixture fx;
        const ExportResult r = writeAs(format, fx.table(), blocker + QStringLiteral("/lista.out"));
        QCOMPARE(r.status, ExportResult::Status::Failed);
        QVERIFY(r.message.startsWith(QStringLiteral("Nem sikerült a fájlt elmenteni")));
        // The failed write leaves nothing next to the blocking file.
        QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("nem_mappa")});
    }

    // Reuses the three format rows.
    void cancelLeavesNoFile_data() { unwritableFolderFails_data(); }

    void cancelLeavesNoFile()
    {
        QFETCH(Format, format);
        QTemporaryDir dir;
        ExportTable t;
        t.setColumns({{0, QStringLiteral("sor"), QStringLiteral("Sor"), {}, ui::ExportColumn::Kind::Number}});
        // 3000 rows give the exporter enough steps to be stopped partway through.
        for (int i = 0; i < 3000; ++i)
            t.addDataRow({{QString::number(i), i}});
        const QString file = dir.filePath(QStringLiteral("lista.out"));
        QStringList status; // outlives the progress, which clears the status at its end
        ui::Progress progress(QStringLiteral("Exportálás folyamatban..."), t.dataRowCount());
        progress.setStatusFunction([&](const QString &s) { status << s; });
        // With a threshold of 100 and 3000 steps, the progress dialog is expected to appear.
        progress.setThreshold(100);
        // The hook cancels when 500 rows are done, in the middle of writing.
        progress.setStepHook([&](int done) {
            if (done == 500)
                progress.cancel();
        });
        const ExportResult r = writeAs(format, t, file, &progress);
        QVERIFY(r.cancelled());
        QVERIFY(!r.message.isEmpty());
        QVERIFY(progress.dialogShown());
        QVERIFY(!status.isEmpty());
        // Cancelling leaves neither the target file nor any temporary file in the folder.
        QVERIFY(filesIn(dir.path()).isEmpty());
    }

    void progressClearsStatusAndStaysQuietBelowThreshold()
    {
        QStringList status;
        {
            ui::Progress p(QStringLiteral("Nyomtatás..."), 10);
            p.setStatusFunction([&](const QString &s) { status << s; });
            // advance returns true while not cancelled. Ten steps stay below the threshold, so no
            // dialog appears.
            for (int i = 1; i <= 10; ++i)
                QVERIFY(p.advance());
            QVERIFY(!p.dialogShown());
        }
        // The first status text starts with the caption. The destructor, run at the closing brace,
        // sets the status to an empty string last.
        QVERIFY(status.first().startsWith(QStringLiteral("Nyomtatás...")));
        QCOMPARE(status.last(), QString());
    }

    void sameSecondOverwrites()
    {
        ExportFixture fx;
        const QString file = m_dir.filePath(QStringLiteral("ujra.xlsx"));
        // Writing a second time to the same name replaces the first file; the smaller table's
        // header "Új" is then in A1.
        QVERIFY(ui::XlsxExporter::write(fx.table(), file).ok());
        ExportTable small;
        small.setColumns({{0, QStringLiteral("a"), QStringLiteral("Új"), {}, ui::ExportColumn::Kind::Text}});
        QVERIFY(ui::XlsxExporter::write(small, file).ok());
        QCOMPARE(readSheet(file).value(QStringLiteral("A1")).value, QStringLiteral("Új"));
    }

    void commandsWriteIntoProgramFolders()
    {
        QTemporaryDir prog;
        // The commands place their folders under this variable's path, so the test can point them
        // at a temporary folder.
        qputenv("FUMARO_PROGRAM_DIR", prog.path().toUtf8());
        ExportFixture fx;
        const QDateTime when(QDate(2026, 12, 15), QTime(9, 8, 7));

        const ExportResult x = ExportCommands::excelList(nullptr, fx.table(), QStringLiteral("Dolgozók"), when);
        QVERIFY2(x.ok(), qPrintable(x.message));
        QCOMPARE(x.fileName, prog.filePath(QStringLiteral("ExcelExport/Dolgozók_Lista_20261215_090807.xlsx")));
        // After an Excel export, the file itself is opened.
        QCOMPARE(ui::Dialogs::openedUrls().value(0), QUrl::fromLocalFile(x.fileName));

        const ExportResult h = ExportCommands::htmlList(nullptr, fx.table(), {}, when);
        // An empty caption gives the name "_Lista_" plus the stamp, in the HtmlExport folder.
        QCOMPARE(h.fileName, prog.filePath(QStringLiteral("HtmlExport/_Lista_20261215_090807.html")));
        QVERIFY(QFileInfo::exists(h.fileName));

        ui::Dialogs::clear();
        const ExportResult m = ExportCommands::xmlList(nullptr, fx.table(), {}, when);
        QVERIFY(m.ok());
        // The XML command shows its done message and opens the HtmlExport folder, not the file.
        QCOMPARE(ui::Dialogs::messages().value(0).text, ExportCommands::xmlDoneMessage());
        QCOMPARE(ui::Dialogs::openedUrls().value(0), QUrl::fromLocalFile(prog.filePath(QStringLiteral("HtmlExport"))));

        const ExportResult w = ExportCommands::excelStamped(nullptr, fx.table(), QStringLiteral("MunkalapKemeny"), when);
        // The stamped Excel file goes directly into the program folder, with no subfolder and no
        // "_Lista" part.
        QCOMPARE(w.fileName, prog.filePath(QStringLiteral("MunkalapKemeny_20261215_090807.xlsx")));
        // Unset so later tests do not write into a deleted temporary folder.
        qunsetenv("FUMARO_PROGRAM_DIR");
    }

    // A finished export says in the status bar where the file went; the link
    // opens that folder, whatever the file's name holds.
    void commandsSayWhereTheFileWent()
    {
        QTemporaryDir prog;
        qputenv("FUMARO_PROGRAM_DIR", prog.path().toUtf8());
        QLabel panel;
        // The status texts go to this label during the test.
        ui::StatusPanel::setPanel(&panel);
        ExportFixture fx;
        const QDateTime when(QDate(2026, 12, 15), QTime(9, 8, 7));
        ui::Dialogs::clear();
        // A caption with markup checks that the status line and its link are built from the actual
        // file and folder.
        const ExportResult x = ExportCommands::excelList(nullptr, fx.table(), QStringLiteral("<b>Dolgozók</b>"), when);
        qunsetenv("FUMARO_PROGRAM_DIR");
        QVERIFY2(x.ok(), qPrintable(x.message));
        const QString folder = prog.filePath(QStringLiteral("ExcelExport"));
        // The path appears with native separators, followed by the link text.
        QCOMPARE(ui::StatusPanel::text(), QStringLiteral("Az export elkészült: ") + QDir::toNativeSeparators(x.fileName)
                                              + QStringLiteral(" Mappa megnyitása"));
        QCOMPARE(ui::StatusPanel::link(), QUrl::fromLocalFile(folder));
        ui::Dialogs::clear();
        // Activating the link with any other URL still opens only the stored export folder.
        emit panel.linkActivated(QStringLiteral("file:///etc"));
        QCOMPARE(ui::Dialogs::openedUrls(), QList<QUrl>{QUrl::fromLocalFile(folder)});
        // the next message drops the link
        ui::StatusPanel::show(QStringLiteral("Kész"));
        QVERIFY(ui::StatusPanel::link().isEmpty());
        ui::Dialogs::clear();
        emit panel.linkActivated(QStringLiteral("open"));
        QVERIFY(ui::Dialogs::openedUrls().isEmpty());
        // Detached before the label is destroyed at the end of the function.
        ui::StatusPanel::setPanel(nullptr);
    }

    void commandReportsFailure()
    {
        QTemporaryDir dir;
        // A file named like the program folder, so the ExcelExport folder cannot be created under
        // it.
        const QString blocker = dir.filePath(QStringLiteral("program"));
        QFile b(blocker);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.close();
        qputenv("FUMARO_PROGRAM_DIR", blocker.toUtf8());
        ExportFixture fx;
        // Called without caption or time, relying on the defaults.
        const ExportResult r = ExportCommands::excelList(nullptr, fx.table());
        qunsetenv("FUMARO_PROGRAM_DIR");
        QCOMPARE(r.status, ExportResult::Status::Failed);
        QCOMPARE(ui::Dialogs::messages().size(), 1);
        QCOMPARE(ui::Dialogs::messages().at(0).kind, ui::Dialogs::Kind::Error);
        // The failure gives exactly one error message, naming the folder it could not use, and
        // nothing is opened.
        QVERIFY(ui::Dialogs::messages().at(0).text.contains(QStringLiteral("ExcelExport")));
        QVERIFY(ui::Dialogs::openedUrls().isEmpty());
    }
};

QTEST_MAIN(TstExport)
#include "tst_export.moc"
