#pragma once

#include "naptarmunkalap.h"

#include "widgets/schedulerevent.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class NaptarNyomtatas;
class QAction;
class QMenu;

namespace db { class SqlDataSet; }
namespace ui { class Ribbon; class RibbonBar; class Scheduler; class SchedulerDateNavigator; class SchedulerStorage; }

// Appointment types of the worksheets.
inline const QString NaptarTipusKivitelezes = QStringLiteral("MunkalapEsemeny");
inline const QString NaptarTipusFelmeres = QStringLiteral("MunkalapFelmeres");

// The calendar: appointments of one worksheet or of all worksheets in the
// scheduler's views, with new appointments for the worksheet selected in the
// worksheet window, their crew, colours and moves. Made per opening, shown
// modally, freed on close.
class TAltalanosNaptarForm : public QDialog
{
    Q_OBJECT

public:
    explicit TAltalanosNaptarForm(QWidget *parent = nullptr);
    ~TAltalanosNaptarForm() override;

    // Reads the appointments: all of the type (none: every type), of the
    // worksheet when `munkalapra`; new appointments get the worksheet and the
    // type (execution when none). Sets the title and the "Speciális" bar.
    void Beallit(bool KijeloltMunkalapra, const QString &Tipus, const TNaptarMunkalap &munkalap);

    // --- flexible bars (for openers)
    ui::RibbonBar *CreateBar(int TabSorszam, const QString &Fejlec, int Sorszam);
    void CreateBarComponent(const QString &BarCaption, const QString &ComponentCaption, const QString &ComponentType,
                            std::function<void()> MyOnClick, quint8 bVisszaTeroErtek);

    // --- commands (behind the buttons and the pop-up menu)
    void UjEsemeny();
    void Legenyseg();
    // Moves the selected appointments to the date, each keeping its time of
    // day and length, in one transaction; then reports the crew members who
    // clash at the new times. False when nothing was moved.
    bool EsemenyekAthelyezese(const QDate &datum);
    void NevCimHozzaadas();
    void BetuSzin(const QColor &szin);
    void Frissites();
    // The print preview in a style (NaptarNyomtatasiStilus); the print itself.
    void Nyomtatas(int stilus);
    std::unique_ptr<NaptarNyomtatas> NyomtatasKeszit(int stilus);

    // The 18 colours of the "Betű színek" menu, in their order.
    static QList<QColor> BetuSzinek();

    // --- components
    ui::Ribbon *BarManager = nullptr;
    ui::Scheduler *Scheduler = nullptr;
    ui::SchedulerDateNavigator *DateNavigator = nullptr;
    ui::SchedulerStorage *SchedulerStorage = nullptr;
    db::SqlDataSet *SchedulerQuery = nullptr;
    // the rows the reminders look at (see Beallit)
    db::SqlDataSet *EmlekeztetoQuery = nullptr;

    // --- public fields
    int FormElozoSzelesseg = 0;
    QString VisszaTeroErtek;
    QString Uzenet1;
    QString AblakPozicioMentesiNev;
    int GombMatolEgyHetNapokSzama = 0;
    QString NaptarKivalasztottEvek;

    QString Tipus() const { return m_tipus; }
    const TNaptarMunkalap &Munkalap() const { return m_munkalap; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void felepitRibbon();
    QAction *gomb(ui::RibbonBar *bar, const QString &felirat, const std::function<void()> &kezelo);
    void menuKiegeszit(QMenu *menu);
    void athelyezesKerdez();
    void nezetValtozott();
    // The appointment the crew and name commands act on (the first selected),
    // its own worksheet (the selected one when it has none).
    // `elofordulas`: what was selected (an occurrence stays itself there).
    bool kivalasztottEsemeny(ui::SchedulerEvent *esemeny, ui::SchedulerEvent *elofordulas = nullptr);
    TNaptarMunkalap esemenyMunkalapja(const ui::SchedulerEvent &esemeny) const;
    void legenysegBlokkFrissit(const QVariant &naptarAzon);
    void utkozesJelentes(const QList<ui::SchedulerEvent> &esemenyek);

    QString m_tipus;
    bool m_munkalapra = false;
    QString m_sql;
    QVariantMap m_parameterek;
    TNaptarMunkalap m_munkalap;
    bool m_elsoMegjelenites = true;
    int m_nezet = -1;
};

// The open calendar window, if any.
inline QPointer<TAltalanosNaptarForm> AltalanosNaptarForm;

// Makes the calendar window of the uses of the main window's actions:
// (true, execution), (true, survey), (false, execution), (false, survey),
// (false, none); the worksheet is the one selected in the worksheet window.
TAltalanosNaptarForm *NaptarKeszit(bool KijeloltMunkalapra, const QString &Tipus, QWidget *parent = nullptr);
// Makes it, shows it modally and frees it.
void NaptarMegnyit(bool KijeloltMunkalapra, const QString &Tipus);
// The plain calendar window (no appointments read), shown modally.
void NaptarEgyszeruMegnyit();
