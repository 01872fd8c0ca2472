// Editing rights and the stored look of a grid view (DataGrid members).
#include "datagrid.h"
#include "griddefaults.h"

#include "gridcardview.h"
#include "gridfooter.h"
#include "gridheader.h"
#include "gridtableview.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPalette>

namespace ui {

// Each rights setter emits editRightsChanged only when its flag really changes.
void DataGrid::setAllowEdit(bool on)
{
    if (m_allowEdit == on)
        return;
    m_allowEdit = on;
    emit editRightsChanged();
}

void DataGrid::setAllowInsert(bool on)
{
    if (m_allowInsert == on)
        return;
    m_allowInsert = on;
    emit editRightsChanged();
}

void DataGrid::setAllowDelete(bool on)
{
    if (m_allowDelete == on)
        return;
    m_allowDelete = on;
    emit editRightsChanged();
}

// A guard cannot be compared with the old one, so setting one always emits.
void DataGrid::setEditGuard(EditGuard guard)
{
    m_editGuard = std::move(guard);
    emit editRightsChanged();
}

namespace {

// One default font for the whole process, held in a function-local static made on first use; an
// empty optional means none is set.
std::optional<QFont> &defaultFont()
{
    static std::optional<QFont> font;
    return font;
}

} // namespace

void setDefaultGridContentFont(const std::optional<QFont> &font)
{
    defaultFont() = font;
}

std::optional<QFont> defaultGridContentFont()
{
    return defaultFont();
}

void DataGrid::setContentStyle(const QFont &font, const QColor &text)
{
    // rows as high as the font needs, by the same rule as a new view's
    const QFontMetrics fm(font);
    // The main and the fixed view get the same heights so their rows stay level: a 16-pixel font
    // gives rows of 24 pixels, at least 20.
    for (GridTableView *v : {m_view, m_frozen}) {
        v->verticalHeader()->setMinimumSectionSize(fm.height() + 4);
        v->verticalHeader()->setDefaultSectionSize(fm.height() + 8);
        // The header keeps the grid's own font: the look is for the cells.
        QFont headerFont = v->horizontalHeader()->font();
        // Set explicitly, or the header would inherit the view's new font.
        headerFont.setResolveMask(QFont::AllPropertiesResolved);
        v->setFont(font);
        v->horizontalHeader()->setFont(headerFont);
        v->verticalHeader()->setFont(headerFont);
        // An invalid colour leaves the view's text colour as it is.
        if (text.isValid()) {
            QPalette p = v->palette();
            p.setColor(QPalette::Text, text);
            v->setPalette(p);
        }
    }
    m_card->setFont(font);
    // With automatic row height on, the visible rows are measured again for the new font.
    if (m_autoHeight)
        resizeVisibleRows();
}

void DataGrid::setOddEvenRowColors(const QColor &odd, const QColor &even)
{
    for (GridTableView *v : {m_view, m_frozen}) {
        QPalette p = v->palette();
        if (even.isValid())
            p.setColor(QPalette::Base, even);
        if (odd.isValid())
            p.setColor(QPalette::AlternateBase, odd);
        v->setPalette(p);
        // Qt paints row 0, 2, 4 ... with Base and 1, 3, 5 ... with AlternateBase.
        v->setAlternatingRowColors(odd.isValid() || even.isValid());
    }
}

void DataGrid::setSelectedRowStyle(const QFont *font, const QColor &text, const QColor &background)
{
    // A null font only clears the flag; the last font given stays in m_selectedFont.
    m_selectedFontSet = font != nullptr;
    if (font)
        m_selectedFont = *font;
    for (GridTableView *v : {m_view, m_frozen}) {
        QPalette p = v->palette();
        // Both the Active and the Inactive group get the colours, so the selected row looks the
        // same when the view loses focus.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            if (background.isValid())
                p.setColor(g, QPalette::Highlight, background);
            if (text.isValid())
                p.setColor(g, QPalette::HighlightedText, text);
        }
        v->setPalette(p);
        v->viewport()->update();
    }
}

void DataGrid::setFooterStyle(const QFont &font, const QColor &text, const QColor &background)
{
    m_footer->setFont(font);
    m_footer->setColors(text, background);
    m_footer->updateGeometry();
}

void DataGrid::setColumnChooserEnabled(bool on)
{
    m_columnChooserEnabled = on;
    // The corner button is refreshed so it matches the new switch.
    updateCornerButton();
}

} // namespace ui
