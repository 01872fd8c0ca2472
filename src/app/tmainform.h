#pragma once

#include "widgets/windowref.h"

#include <QList>
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;

namespace ui {
class Ribbon;
}

// The MDI frame: ribbon, action list and status bar. It holds no data of its
// own; every action opens another window. The action tags are the right
// numbers that the log-in and the rights compare with the user's rights.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    static inline const QString TervezettCim = QStringLiteral("Brimwell - Kémény kezelo rendszer");

    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The action list, in its order (the rights walk it from last to first).
    QList<QAction *> ActionManager() const { return m_actions; }
    QAction *Action(const QString &nev) const;
    static int Tag(const QAction *action);

    ui::Ribbon *Ribbon() const { return m_ribbon; }
    QMdiArea *MdiArea() const { return m_mdi; }
    QStatusBar *RibbonStatusBar() const;
    QLabel *StatusPanel() const { return m_statusPanel; }

    // After a successful log-in: the ribbon is shown, with its tab headers
    // when its groups are hidden, and the resize behaviour starts.
    void BejelentkezesUtan();

    // Shows a window of the frame through its global reference: made on
    // first use, brought forward otherwise.
    template <class W, class Factory>
    W *AblakMutat(ui::WindowRef<W> &ref, Factory &&factory)
    {
        const bool uj = !ref;
        W *w = ref.ensure(std::forward<Factory>(factory));
        if (uj)
            MdiHozzaad(w);
        MdiElore(w);
        return w;
    }

    QAction *ActionMunkalap = nullptr;
    QAction *ActionVarosok = nullptr;
    QAction *ActionTorzs = nullptr;
    QAction *ActionCegadat = nullptr;
    QAction *ActionTermek = nullptr;
    QAction *ActionBeallitas = nullptr;
    QAction *ActionFelhasznalok = nullptr;
    QAction *ActionLegenyseg = nullptr;
    QAction *ActionStilusLapSzerkeszt = nullptr;
    QAction *ActionVisszaVetelezesKivalasztassal = nullptr;
    QAction *ActionKoltsegElemzes = nullptr;
    QAction *ActionTeljesNaploMegtekintes = nullptr;
    QAction *ActionNaploKijeloltMunkalapOsszesEsemeny = nullptr;
    QAction *ActionNaploKijeloltMunkalapKemenyEsemeny = nullptr;
    QAction *ActionMunkalapKivitEsemeny = nullptr;
    QAction *ActionMunkalapFelmerEsemeny = nullptr;
    QAction *ActionOsszesKivitelezesiEsemeny = nullptr;
    QAction *ActionOsszesFelmeresiEsemeny = nullptr;
    QAction *ActionOsszesEsemeny = nullptr;

public slots:
    void KilepesGombClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *UjAction(const QString &nev, int tag, const QString &felirat, void (TMainForm::*kezelo)());
    void RibbonEpit();
    void FormCanResize();
    void MdiHozzaad(QWidget *w);
    void MdiElore(QWidget *w);

    // One execute handler per action; the windows they open are added as
    // they are written.
    void ActionMunkalapExecute();
    void ActionVarosokExecute();
    void ActionTorzsExecute();
    void ActionCegadatExecute();
    void ActionTermekExecute();
    void ActionBeallitasExecute();
    void ActionFelhasznalokExecute();
    void ActionLegenysegExecute();
    void ActionStilusLapSzerkesztExecute();
    void ActionVisszaVetelezesKivalasztassalExecute();
    void ActionKoltsegElemzesExecute();
    void ActionTeljesNaploMegtekintesExecute();
    void ActionNaploKijeloltMunkalapOsszesEsemenyExecute();
    void ActionNaploKijeloltMunkalapKemenyEsemenyExecute();
    void ActionMunkalapKivitEsemenyExecute();
    void ActionMunkalapFelmerEsemenyExecute();
    void ActionOsszesKivitelezesiEsemenyExecute();
    void ActionOsszesFelmeresiEsemenyExecute();
    void ActionOsszesEsemenyExecute();

    ui::Ribbon *m_ribbon = nullptr;
    QMdiArea *m_mdi = nullptr;
    QLabel *m_statusPanel = nullptr;
    QList<QAction *> m_actions;
    bool m_bejelentkezve = false;
    bool m_munkalapFuggoben = false;
};

// The main window; null before it is made and after it is gone.
inline TMainForm *MainForm = nullptr;
