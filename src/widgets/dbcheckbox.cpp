/*
 * Check box bound to a flag field. Each toggle writes the flag in the form the field's type takes,
 * and reload reads it back through isTicked. m_loading is set while load ticks the box, so that
 * tick does not write back.
 */
#include "dbcheckbox.h"

namespace ui {

DbCheckBox::DbCheckBox(QWidget *parent) : QCheckBox(parent)
{
    connect(&m_link, &DbFieldLink::reload, this, &DbCheckBox::load);
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        QVariant v;
        switch (m_link.fieldType()) {
        case QMetaType::QString:
        case QMetaType::QByteArray:
            // A text field gets "1" or "0", a Boolean one true or false, and any other type 1 or
            // 0.
            v = on ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case QMetaType::Bool:
            v = on;
            break;
        default:
            v = on ? 1 : 0;
        }
        // A refused write puts the stored flag back on the box.
        if (!m_link.write(v))
            load();
    });
}

DbCheckBox::DbCheckBox(const QString &caption, db::DataSource *source, const QString &field, QWidget *parent)
    : DbCheckBox(parent)
{
    setText(caption);
    m_link.setField(field);
    m_link.setDataSource(source);
}

bool DbCheckBox::isTicked(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return false;
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        // Text ticks only as "1" after trimming, so " 1 " ticks but "true" does not; other types
        // tick when nonzero.
        return value.toString().trimmed() == QLatin1String("1");
    default:
        return value.toInt() != 0;
    }
}

void DbCheckBox::load()
{
    m_loading = true;
    setChecked(isTicked(m_link.value()));
    m_loading = false;
}

} // namespace ui
