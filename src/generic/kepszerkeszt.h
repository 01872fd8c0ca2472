#pragma once

#include "widgets/windowref.h"

#include <QDialog>
#include <QRect>
#include <QSize>

class QPushButton;
class QWidget;

namespace db { class DataSource; }
namespace ui { class DbImage; class DbNavigator; }

// The picture viewer ("Kép"): one picture field of the current row, the
// window sized to the picture, "Kilépés" at the top.
class TKepSzerkesztForm : public QDialog
{
    Q_OBJECT

public:
    explicit TKepSzerkesztForm(QWidget *parent = nullptr);

    ui::DbImage *Kep = nullptr;
    QWidget *FelsoPanel = nullptr;
    QWidget *AlsoPanel = nullptr;
    QPushButton *KilepesGomb = nullptr;
    ui::DbNavigator *Navigator = nullptr; // hidden: the picture's data set

    // Binds the picture and the navigator to the field.
    void Beallit(const QString &felirat, const QString &mezo, db::DataSource *forras);
    // The picture's size plus the panels and the frame, kept on the screen
    // the window shows on.
    void MeretezKephez();

    // Where a window of the wanted size goes: centred on the area, no larger
    // than it.
    static QRect Teglalap(const QSize &kivant, const QRect &kepernyo);
};

inline ui::WindowRef<TKepSzerkesztForm> KepSzerkesztForm;

// Shows the field's picture of the source's current row in the viewer,
// modally, under the caption.
void KepMegnyit(const QString &felirat, const QString &mezo, db::DataSource *forras);
