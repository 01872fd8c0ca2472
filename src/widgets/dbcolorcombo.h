#pragma once

#include "dbfieldlink.h"

#include <QColor>
#include <QComboBox>

#include <functional>

namespace ui {

// Colour choice bound to an integer field that stores the colour with red in
// the lowest byte (red + green * 256 + blue * 65536). Shows swatches without
// colour names; the last entry lets the user pick any colour.
class DbColorCombo : public QComboBox, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbColorCombo(QWidget *parent = nullptr);
    DbColorCombo(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    static int toValue(const QColor &color);
    static QColor fromValue(int value);

    QColor color() const;
    // Chooses the colour as the user would (stores it).
    bool chooseColor(const QColor &color);
    // Shows a name beside the colour's swatch (the swatch is added when the
    // list lacks it).
    void setColorName(const QColor &color, const QString &name);

    // For tests: answers the "any colour" dialog instead of the user.
    static void setColorAnswer(std::function<QColor()> answer);

private:
    void load();
    int ensureItem(const QColor &color);

    bool m_loading = false;
    int m_customIndex = -1;
};

} // namespace ui
