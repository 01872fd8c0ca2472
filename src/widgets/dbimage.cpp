/*
 * Shows a picture field and lets the user load or clear it. The buttons lead to loadFromFile and
 * clearPicture, which write through the link and change the kept pixmap only once the write
 * succeeds, while reload redraws from the field's bytes. fitForStorage and readPictureFile are
 * static so other code can prepare picture bytes the same way. showScaled scales the full-size
 * pixmap to the label on each load and resize.
 */
#include "dbimage.h"

#include "dialogs.h"
#include "texts.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

DbImage::DbImage(QWidget *parent) : QWidget(parent)
{
    m_view = new QLabel(this);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setFrameShape(QFrame::StyledPanel);
    m_view->setMinimumSize(40, 40);
    // With Ignored the pixmap does not make the label grow; the picture is scaled to the label,
    // not the label to the picture.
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
    // The buttons start in the link's present state; unbound and not read-only, that is enabled.
    m_load->setEnabled(m_link.canModify());
    m_clear->setEnabled(m_link.canModify());
}

DbImage::DbImage(db::DataSource *source, const QString &field, QWidget *parent) : DbImage(parent)
{
    // The field is set before the source so the reload from attaching already reads the right
    // field.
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

QByteArray DbImage::fitForStorage(const QByteArray &bytes, int maxSide)
{
    QBuffer in;
    in.setData(bytes);
    QImageReader reader(&in);
    // orientation as the camera recorded it, so the stored copy stands upright
    reader.setAutoTransform(true);
    // The size comes from the header and may be invalid when the format does not say; the branch
    // below then decodes the whole image to learn it.
    const QSize size = reader.size();
    if (!reader.canRead())
        return {};
    // With maxSide 1024, an 800x600 file is stored byte for byte, while a 4000x3000 one is decoded
    // and scaled to 1024x768.
    if (maxSide <= 0 || (size.isValid() && std::max(size.width(), size.height()) <= maxSide)) {
        // within the limit: the file's own bytes, when it is a picture at all
        QImage probe;
        // A full decode, so a file whose header reads but whose data does not is refused.
        return probe.loadFromData(bytes) ? bytes : QByteArray();
    }
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // This check is needed when the header gave no size: a small image then keeps its size but is
    // still re-encoded as JPEG.
    if (std::max(image.width(), image.height()) > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.hasAlphaChannel())
        image = image.convertToFormat(QImage::Format_RGB32);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // Quality 90; a failed encode gives null, the same as bytes that are not a picture.
    if (!image.save(&buffer, "JPG", 90))
        return {};
    return out;
}

QByteArray DbImage::readPictureFile(QWidget *parent, const QString &path, int maxSide)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::error(parent, tr_("image.cannotRead").arg(path));
        return {};
    }
    const QByteArray stored = fitForStorage(file.readAll(), maxSide);
    // Null covers empty data, undecodable data and a failed encode; each gets the same warning.
    if (stored.isNull())
        Dialogs::warning(parent, tr_("image.notImage").arg(path));
    return stored;
}

bool DbImage::loadFile(const QString &path)
{
    const QByteArray bytes = readPictureFile(this, path, m_maxSide);
    if (bytes.isNull())
        return false;
    QPixmap probe;
    // Decoded before the write so m_picture changes only after a successful write.
    probe.loadFromData(bytes);
    // A refused write leaves the shown picture as it was.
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
    // A NULL field shows no picture; bytes that fail to decode also leave it empty.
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
    // expandedTo keeps the target size at least 1x1 before the layout has given the label any
    // room.
    m_view->setPixmap(m_picture.scaled(room.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DbImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    showScaled();
}

} // namespace ui
