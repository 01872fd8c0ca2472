#include "dbimage.h"

#include "dialogs.h"
#include "texts.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

DbImage::DbImage(QWidget *parent) : QWidget(parent)
{
    m_view = new QLabel(this);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setFrameShape(QFrame::StyledPanel);
    m_view->setMinimumSize(40, 40);
    m_view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_load = new QPushButton(tr_("image.load"), this);
    m_clear = new QPushButton(tr_("image.clear"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_load);
    buttons->addWidget(m_clear);
    buttons->addStretch();
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_view, 1);
    box->addLayout(buttons);
    connect(m_load, &QPushButton::clicked, this, [this] { loadFromFile(); });
    connect(m_clear, &QPushButton::clicked, this, &DbImage::clearPicture);
    connect(&m_link, &DbFieldLink::reload, this, &DbImage::load);
    connect(&m_link, &DbFieldLink::modifiableChanged, this, [this](bool on) {
        m_load->setEnabled(on);
        m_clear->setEnabled(on);
    });
    m_load->setEnabled(m_link.canModify());
    m_clear->setEnabled(m_link.canModify());
}

DbImage::DbImage(db::DataSource *source, const QString &field, QWidget *parent) : DbImage(parent)
{
    m_link.setField(field);
    m_link.setDataSource(source);
}

bool DbImage::loadFromFile()
{
    if (!m_link.canModify())
        return false;
    const QString path = Dialogs::openFileName(this, tr_("image.load"), {}, tr_("image.filter"));
    if (path.isEmpty())
        return false;
    return loadFile(path);
}

bool DbImage::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::error(this, tr_("image.cannotRead").arg(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    QPixmap probe;
    if (!probe.loadFromData(bytes)) {
        Dialogs::warning(this, tr_("image.notImage").arg(path));
        return false;
    }
    if (!m_link.write(bytes))
        return false;
    m_picture = probe;
    showScaled();
    return true;
}

void DbImage::clearPicture()
{
    if (!m_link.write(QVariant()))
        return;
    m_picture = QPixmap();
    showScaled();
}

void DbImage::load()
{
    const QVariant v = m_link.value();
    m_picture = QPixmap();
    if (!v.isNull())
        m_picture.loadFromData(v.toByteArray());
    showScaled();
}

void DbImage::showScaled()
{
    if (m_picture.isNull()) {
        m_view->setPixmap(QPixmap());
        return;
    }
    const QSize room = m_view->contentsRect().size();
    m_view->setPixmap(m_picture.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DbImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showScaled();
}

} // namespace ui
