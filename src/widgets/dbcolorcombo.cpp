/*
 * Colour combo whose items carry the packed integer as their data. Its last item, the custom
 * entry, asks a colour dialog, or the test answer when one is set. Both load and chooseColor find
 * or add the colour's item through ensureItem. ensureItem inserts new colours before the custom
 * entry and moves m_customIndex along with it.
 */
#include "dbcolorcombo.h"

#include "texts.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace ui {

namespace {

std::function<QColor()> &colorAnswer()
{
    // Shared by every combo; when empty, the real dialog is used.
    static std::function<QColor()> answer;
    return answer;
}

QIcon swatch(const QColor &color)
{
    QPixmap pm(40, 14);
    pm.fill(color);
    QPainter p(&pm);
    p.setPen(Qt::darkGray);
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

constexpr int kColorRole = Qt::UserRole;

} // namespace

DbColorCombo::DbColorCombo(QWidget *parent) : QComboBox(parent)
{
    setIconSize(QSize(40, 14));
    const QList<QColor> standard = {Qt::black, Qt::white, Qt::red, Qt::green, Qt::blue, Qt::yellow,
                                    Qt::cyan, Qt::magenta, Qt::gray, Qt::darkRed, Qt::darkGreen,
                                    Qt::darkBlue, Qt::darkYellow, Qt::darkCyan, Qt::darkMagenta,
                                    Qt::lightGray};
    for (const QColor &c : standard)
        addItem(swatch(c), QString(), toValue(c));
    addItem(tr_("color.custom"));
    m_customIndex = count() - 1;
    // No entry is selected until a value is loaded.
    setCurrentIndex(-1);
    connect(&m_link, &DbFieldLink::reload, this, &DbColorCombo::load);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == m_customIndex) {
            // With no colour chosen yet, the dialog starts from white.
            const QColor start = color().isValid() ? color() : QColor(Qt::white);
            const QColor chosen = colorAnswer() ? colorAnswer()()
                                                : QColorDialog::getColor(start, this, QString(),
                                                                         QColorDialog::DontUseNativeDialog);
            // A cancelled dialog gives an invalid colour, and load then puts back the selection
            // for the stored value.
            if (!chosen.isValid() || !chooseColor(chosen))
                load();
            return;
        }
        if (!m_link.write(itemData(index, kColorRole)))
            load();
    });
}

DbColorCombo::DbColorCombo(db::DataSource *source, const QString &field, QWidget *parent) : DbColorCombo(parent)
{
    m_link.setField(field);
    m_link.setDataSource(source);
}

int DbColorCombo::toValue(const QColor &color)
{
    // Red (255, 0, 0) packs to 255, and blue (0, 0, 255) to 16711680.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QColor DbColorCombo::fromValue(int value)
{
    // Bits above the lowest three bytes are ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QColor DbColorCombo::color() const
{
    const int i = currentIndex();
    // Neither the custom entry nor an empty selection has a colour of its own.
    if (i < 0 || i == m_customIndex)
        return {};
    return fromValue(itemData(i, kColorRole).toInt());
}

bool DbColorCombo::chooseColor(const QColor &color)
{
    // The write comes first, so the selection only moves once the value is stored.
    if (!m_link.write(toValue(color)))
        return false;
    m_loading = true;
    setCurrentIndex(ensureItem(color));
    m_loading = false;
    return true;
}

void DbColorCombo::setColorName(const QColor &color, const QString &name)
{
    setItemText(ensureItem(color), name);
}

void DbColorCombo::setColorAnswer(std::function<QColor()> answer)
{
    colorAnswer() = std::move(answer);
}

int DbColorCombo::ensureItem(const QColor &color)
{
    const int value = toValue(color);
    for (int i = 0; i < count(); ++i)
        if (i != m_customIndex && itemData(i, kColorRole).toInt() == value)
            return i;
    // a colour outside the list gets its own entry before "any colour"
    insertItem(m_customIndex, swatch(fromValue(value)), QString(), value);
    // Returns the index the new item took. With 16 standard colours, the custom entry sits at 16;
    // the new colour is inserted there, 16 is returned, and the custom entry moves to 17.
    return m_customIndex++;
}

void DbColorCombo::load()
{
    const QVariant v = m_link.value();
    m_loading = true;
    // A null value shows no selection.
    setCurrentIndex(v.isNull() || !v.isValid() ? -1 : ensureItem(fromValue(v.toInt())));
    m_loading = false;
}

} // namespace ui
