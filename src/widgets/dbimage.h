#pragma once

#include "dbfieldlink.h"

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;

namespace ui {

// Picture bound to a byte field: shows the stored JPEG (or any format Qt
// reads) scaled to fit, keeping its proportions. "Load" stores the chosen
// file's bytes as they are, or, with a largest side set, a picture larger
// than that scaled down (JPEG); the file itself is only read. "Clear" stores
// NULL.
class DbImage : public QWidget, public DbFieldEditor
{
    Q_OBJECT

public:
    explicit DbImage(QWidget *parent = nullptr);
    DbImage(db::DataSource *source, const QString &field, QWidget *parent = nullptr);

    // Asks for a file (ui::Dialogs) and stores it; false when nothing was stored.
    bool loadFromFile();
    // Stores the file; a file that is not a picture is refused with a message.
    bool loadFile(const QString &path);
    void clearPicture();

    // The longest side a loaded picture keeps; 0 (default): no limit.
    void setMaxPictureSide(int pixels) { m_maxSide = pixels > 0 ? pixels : 0; }
    int maxPictureSide() const { return m_maxSide; }

    // A picture's bytes as they are to be stored: unchanged when its longer
    // side is within maxSide (0: no limit), otherwise scaled down to it,
    // proportions kept, as JPEG. Null when the bytes are not a picture.
    static QByteArray fitForStorage(const QByteArray &bytes, int maxSide);
    // Reads a picture file for storing (fitForStorage); an unreadable file
    // or one that is not a picture is said in a message and gives null.
    static QByteArray readPictureFile(QWidget *parent, const QString &path, int maxSide);

    bool hasPicture() const { return !m_picture.isNull(); }
    QPixmap picture() const { return m_picture; }
    QPushButton *loadButton() const { return m_load; }
    QPushButton *clearButton() const { return m_clear; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void load();
    void showScaled();

    QLabel *m_view = nullptr;
    QPushButton *m_load = nullptr;
    QPushButton *m_clear = nullptr;
    QPixmap m_picture;
    int m_maxSide = 0;
};

} // namespace ui
