#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

#include "db/dataset.h"

namespace ui {

class DataGrid;

// Editor of a grid cell (and what the cell shows).
enum class GridEditorKind {
    Text,       // single-line text
    Memo,       // multi-line text in a pop-up
    Check,      // check box storing 1 / 0; empty shows unticked
    Lookup,     // list of a lookup data set: shows one field, stores another
    Calc,       // number typed freely
    Spin,       // number with up/down steps
    Date,
    DateTime,
    ButtonEdit, // text with an ellipsis and further buttons (DataGrid::buttonClicked)
    Image,      // picture stretched proportionally
    Colour,     // colour stored as an integer, red in the lowest byte
    Radio,      // a radio button for each choice, side by side in the cell
};

// The text a cell shows, worked out by the caller from the value and the
// text the grid would show. A null value keeps the grid's text unless the
// function says otherwise.
using GridDisplayTextFunction = std::function<QString(const QVariant &value, const QString &text)>;

// Look of one column's header (e.g. the search column of a list).
struct GridHeaderStyle {
    bool set = false;
    QFont font;
    QColor foreground;
    QColor background;
};

// One column of a grid, configured by field name. Setters return the column,
// so a configuration reads as one statement; the grid applies every change.
class GridColumn
{
public:
    explicit GridColumn(const QString &field = {}) : m_field(field) {}

    QString field() const { return m_field; }
    QString caption() const { return m_caption.isEmpty() ? m_field : m_caption; }
    int width() const { return m_width; }
    bool isVisible() const { return m_visible; }
    bool isReadOnly() const { return m_readOnly; }
    Qt::Alignment alignment() const { return m_alignment; }
    QString displayFormat() const { return m_format; }
    GridEditorKind editorKind() const { return m_editor; }
    int band() const { return m_band; }
    QString headerHint() const { return m_hint; }
    db::DataSet *lookupDataSet() const { return m_lookup; }
    QString lookupKeyField() const { return m_lookupKey; }
    QString lookupListField() const { return m_lookupList; }
    bool hasEllipsis() const { return m_ellipsis; }
    QStringList extraButtons() const { return m_buttons; }
    bool buttonsAlwaysShown() const { return m_buttonsAlways; }
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    int decimals() const { return m_decimals; }
    QStringList items() const { return m_items; }
    // The stored values of radio choices (captions in items()).
    QVariantList itemValues() const { return m_itemValues; }
    // Component name of the column (columns made at run time are found by it).
    QString name() const { return m_name; }
    GridDisplayTextFunction displayTextFunction() const { return m_displayText; }
    // A free number for the window's own use (e.g. a length that selects).
    int tag() const { return m_tag; }
    GridHeaderStyle headerStyle() const { return m_headerStyle; }
    // A column of buttons bound to no field (DataGrid::addButtonColumn).
    bool isUnbound() const { return m_unbound; }
    // The captions of the cell's buttons by button number; an empty caption
    // is a button the cell lacks (a button edit without its ellipsis).
    QStringList buttonCaptions() const
    {
        if (m_unbound)
            return m_buttons.isEmpty() ? QStringList{QStringLiteral("…")} : m_buttons;
        return QStringList{m_ellipsis ? QStringLiteral("…") : QString()} + m_buttons;
    }

    GridColumn &setCaption(const QString &caption) { m_caption = caption; return changed(); }
    GridColumn &setWidth(int width) { m_width = width; return changed(); }
    GridColumn &setVisible(bool on) { m_visible = on; return changed(); }
    GridColumn &setReadOnly(bool on) { m_readOnly = on; return changed(); }
    GridColumn &setAlignment(Qt::Alignment a) { m_alignment = a; return changed(); }
    GridColumn &setDisplayFormat(const QString &format) { m_format = format; return changed(); }
    GridColumn &setEditorKind(GridEditorKind kind) { m_editor = kind; return changed(); }
    GridColumn &setBand(int band) { m_band = band; return changed(); }
    GridColumn &setHeaderHint(const QString &hint) { m_hint = hint; return changed(); }
    // Lookup list: shows listField of the lookup rows, stores keyField.
    GridColumn &setLookup(db::DataSet *dataSet, const QString &keyField, const QString &listField)
    {
        m_editor = GridEditorKind::Lookup;
        m_lookup = dataSet;
        m_lookupKey = keyField;
        m_lookupList = listField;
        return changed();
    }
    // Button edit: the ellipsis is button 0, extra buttons follow from 1.
    GridColumn &setButtons(bool ellipsis, const QStringList &extra = {}, bool alwaysShown = false)
    {
        m_editor = GridEditorKind::ButtonEdit;
        m_ellipsis = ellipsis;
        m_buttons = extra;
        m_buttonsAlways = alwaysShown;
        return changed();
    }
    GridColumn &setRange(double minimum, double maximum, int decimals = 0)
    {
        m_min = minimum;
        m_max = maximum;
        m_decimals = decimals;
        return changed();
    }
    // Fixed choices of a text column (a drop-down with only these values).
    GridColumn &setItems(const QStringList &items) { m_items = items; return changed(); }
    // Radio choices in the cell: a click (or Space) stores the choice's value.
    GridColumn &setRadioItems(const QList<QPair<QVariant, QString>> &choices)
    {
        m_editor = GridEditorKind::Radio;
        m_items.clear();
        m_itemValues.clear();
        for (const auto &c : choices) {
            m_itemValues << c.first;
            m_items << c.second;
        }
        return changed();
    }
    GridColumn &setName(const QString &name) { m_name = name; return *this; }
    GridColumn &setDisplayTextFunction(GridDisplayTextFunction f) { m_displayText = std::move(f); return changed(); }
    GridColumn &setTag(int tag) { m_tag = tag; return *this; }
    GridColumn &setHeaderStyle(const GridHeaderStyle &style) { m_headerStyle = style; return changed(); }

private:
    friend class DataGrid;
    GridColumn &changed();

    QString m_field;
    QString m_caption;
    int m_width = -1;
    bool m_visible = true;
    bool m_readOnly = false;
    Qt::Alignment m_alignment;
    QString m_format;
    GridEditorKind m_editor = GridEditorKind::Text;
    int m_band = -1;
    QString m_hint;
    QPointer<db::DataSet> m_lookup;
    QString m_lookupKey;
    QString m_lookupList;
    bool m_ellipsis = true;
    QStringList m_buttons;
    bool m_buttonsAlways = false;
    double m_min = -1e12;
    double m_max = 1e12;
    int m_decimals = 2;
    QStringList m_items;
    QVariantList m_itemValues;
    QString m_name;
    GridDisplayTextFunction m_displayText;
    int m_tag = 0;
    GridHeaderStyle m_headerStyle;
    bool m_unbound = false;
    DataGrid *m_grid = nullptr;
};

} // namespace ui
