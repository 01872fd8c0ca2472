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
// file's bytes as they are; "Clear" stores NULL.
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
};

} // namespace ui
