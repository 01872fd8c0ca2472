/*
 * Builds the calendar dialog: a ribbon over a date navigator and a scheduler, whose storage reads
 * the naptar table through an SQL data set. The constructor only lays out the widgets and the
 * ribbon. No rows are bound until Beallit builds the SELECT from its type and worksheet filters,
 * keeps the query text and parameters, and wires up the storage, the record hooks and a second
 * query for reminders. The kept SQL and parameters are reused by the memo print to read every
 * appointment of the window again. Ribbon and pop-up menu commands act on the selected events
 * through the storage and report crew clashes afterwards.
 */
#include "taltalanosnaptarform.h"

#include "naptarlegenyseg.h"
#include "naptarnyomtatas.h"
#include "naptarszinek.h"

#include "data/kapcsolat.h"
#include "db/dberror.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "generic/adatablaknyitas.h"
#include "generic/bekerodialogusok.h"
#include "generic/taltalanosbongeszesform.h"
#include "widgets/dbcolorcombo.h"
#include "widgets/dialogs.h"
#include "widgets/ribbon.h"
#include "widgets/ribbonbar.h"
#include "widgets/ribbonpage.h"
#include "widgets/scheduler.h"
#include "widgets/schedulerdatenavigator.h"
#include "widgets/schedulerreminders.h"
#include "widgets/schedulerstorage.h"
#include "widgets/schedulertimelineview.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScopeGuard>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Name of the custom field that carries an appointment's text colour. It is added to the storage
// mapping, becomes the scheduler's text colour field only when the query returns such a column,
// and is written by BetuSzin.
const QString FontColorMezo = QStringLiteral("FontColor_Sajat");

// Blank or whitespace-only text becomes a null string-typed QVariant, and anything else its
// trimmed text, so "  " binds as SQL NULL and " x " as "x". Both the worksheet parameter and the
// worksheet id of new rows go through it.
QVariant SzovegVagyNull(const QString &s)
{
    return s.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.trimmed());
}

// A 16×16 transparent swatch holding a black-outlined square of the colour. The 0..15 rectangle
// keeps the one-pixel outline inside the pixmap. It is the icon of each font colour entry.
QIcon SzinMinta(const QColor &c)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    painter.setBrush(c);
    painter.drawRect(QRect(0, 0, 15, 15));
    return QIcon(p);
}

} // namespace

TAltalanosNaptarForm::TAltalanosNaptarForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AltalanosNaptarForm"));
    setWindowTitle(QStringLiteral("Naptár"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // wide enough for the ribbon's captions (the new appointment button names
    // the worksheet), within the screen
    const QRect kepernyo = screen() ? screen()->availableGeometry() : QRect(0, 0, 1300, 800);
    resize(std::min(1300, kepernyo.width()), std::min(800, kepernyo.height()));

    auto *fo = new QVBoxLayout(this);
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(0);
    BarManager = new ui::Ribbon(this);
    BarManager->setObjectName(QStringLiteral("BarManager"));
    fo->addWidget(BarManager);

    Scheduler = new ui::Scheduler(this);
    Scheduler->setObjectName(QStringLiteral("Scheduler"));
    Scheduler->setDayHeaderFormat(QStringLiteral("MMMM dd, dddd"));
    // The navigator is tied to the scheduler and takes plain function pointers for holiday marking
    // and month tint.
    DateNavigator = new ui::SchedulerDateNavigator(Scheduler, this);
    DateNavigator->setObjectName(QStringLiteral("DateNavigator"));
    DateNavigator->setRows(2);
    DateNavigator->setHolidays(&Unnepnap);
    DateNavigator->setMonthColor(&EvszakSzin);
    DateNavigator->setBackgroundColor(QColor(0xCC, 0xCC, 0xFF));
    DateNavigator->setWeekendCaption(Qt::red, true);
    // Fixing the navigator at its size hint leaves all extra width to the scheduler, which gets
    // the stretch factor of 1 below.
    DateNavigator->setFixedWidth(DateNavigator->sizeHint().width());
    auto *also = new QHBoxLayout;
    also->setContentsMargins(0, 0, 0, 0);
    also->setSpacing(0);
    also->addWidget(DateNavigator);
    also->addWidget(Scheduler, 1);
    fo->addLayout(also, 1);
    // The storage gets its mapping and data set only in Beallit; until then it has no data set,
    // which the commands check before acting.
    SchedulerStorage = new ui::SchedulerStorage(this);

    felepitRibbon();
    // The pop-up menu is extended each time it is shown. A dragged appointment's new times are
    // checked for crew clashes as a one-element list.
    connect(Scheduler, &ui::Scheduler::aboutToShowMenu, this, &TAltalanosNaptarForm::menuKiegeszit);
    connect(Scheduler, &ui::Scheduler::viewChanged, this, &TAltalanosNaptarForm::nezetValtozott);
    connect(Scheduler, &ui::Scheduler::eventMoved, this,
            [this](const ui::SchedulerEvent &e) { utkozesJelentes({e}); });
}

TAltalanosNaptarForm::~TAltalanosNaptarForm()
{
    // the scheduler goes before the storage and the data set it reads
    delete Scheduler;
    Scheduler = nullptr;
}

// Each ribbon button is a QAction owned by the form and named from its caption; the handler is
// copied into the slot. The action is returned so that a caller can reach its tool button.
QAction *TAltalanosNaptarForm::gomb(ui::RibbonBar *bar, const QString &felirat, const std::function<void()> &kezelo)
{
    auto *a = new QAction(felirat, this);
    a->setObjectName(TAltalanosBongeszesForm::BarKomponensNev(felirat, true));
    connect(a, &QAction::triggered, this, [kezelo] { kezelo(); });
    bar->addButton(a);
    return a;
}

void TAltalanosNaptarForm::felepitRibbon()
{
    using View = ui::Scheduler::ViewType;
    ui::RibbonPage *altalanos = BarManager->addPage(QStringLiteral("   Általános  "));
    ui::RibbonBar *nezet = altalanos->addBar(QStringLiteral("Naptár nézet"));
    gomb(nezet, QStringLiteral("Mai nap"), [this] {
        Scheduler->setViewType(View::Day);
        Scheduler->showDates(QDate::currentDate(), QDate::currentDate());
    });
    gomb(nezet, QStringLiteral("Munkahét"), [this] {
        const QDate d = QDate::currentDate();
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so this steps back to the Monday of
        // the week: on a Thursday (4) it goes back 3 days. Monday plus 4 days then shows Monday to
        // Friday.
        const QDate hetfo = d.addDays(1 - d.dayOfWeek());
        Scheduler->setViewType(View::Day);
        Scheduler->showDates(hetfo, hetfo.addDays(4));
    });
    gomb(nezet, QStringLiteral("Teljes hét"), [this] { Scheduler->setViewType(View::Week); });
    QAction *matol = gomb(nezet, QStringLiteral("Mától egy hét"), [this] {
        const QDate d = QDate::currentDate();
        Scheduler->setViewType(View::Day);
        // A zero setting means the default of 6 added days, so seven days from today are shown; a
        // setting of 13 would show fourteen.
        Scheduler->showDates(d, d.addDays(GombMatolEgyHetNapokSzama == 0 ? 6 : GombMatolEgyHetNapokSzama));
    });
    QAction *hetek = gomb(nezet, QStringLiteral("Hetek"), [this] { Scheduler->setViewType(View::Weeks); });
    gomb(nezet, QStringLiteral("Hónap"), [this] { Scheduler->setViewType(View::Month); });
    gomb(nezet, QStringLiteral("Év"), [this] { Scheduler->setViewType(View::Year); });
    gomb(nezet, QStringLiteral("Gantt diagram"), [this] { Scheduler->setViewType(View::Gantt); });
    gomb(nezet, QStringLiteral("Folyamatos"), [this] {
        // weeks over days of 250 pixels, the appointments with their details
        Scheduler->timelineView()->setDayWidth(250);
        Scheduler->setViewType(View::Timeline);
    });
    gomb(nezet, QStringLiteral("Teendők"), [this] { Scheduler->setViewType(View::Agenda); });
    gomb(nezet, QStringLiteral("Frissítés"), [this] { Frissites(); });
    // the two week buttons stand out
    if (QToolButton *b = nezet->buttonFor(matol))
        b->setStyleSheet(QStringLiteral("QToolButton { background-color: rgba(255, 0, 0, 100); }"));
    if (QToolButton *b = nezet->buttonFor(hetek))
        b->setStyleSheet(QStringLiteral("QToolButton { background-color: rgba(0, 128, 0, 100); }"));

    ui::RibbonBar *nyomtatas = altalanos->addBar(QStringLiteral("Nyomtatás"));
    // A plain click on the print button previews the monthly style; the arrow of the
    // MenuButtonPopup opens the menu of every style.
    QAction *nyomtat = gomb(nyomtatas, QStringLiteral("Nyomtatás"), [this] { Nyomtatas(int(NaptarNyomtatasiStilus::Havi)); });
    if (QToolButton *b = nyomtatas->buttonFor(nyomtat)) {
        auto *stilusok = new QMenu(b);
        stilusok->setObjectName(QStringLiteral("NyomtatasiStilusok"));
        const QStringList nevek = NaptarNyomtatasiStilusok();
        for (int i = 0; i < nevek.size(); ++i)
            stilusok->addAction(nevek.at(i), this, [this, i] { Nyomtatas(i); });
        b->setMenu(stilusok);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }
    ui::RibbonBar *rendszer = altalanos->addBar(QStringLiteral("Rendszer"));
    gomb(rendszer, QStringLiteral("Bezárás"), [this] { close(); });

    ui::RibbonPage *beallitasok = BarManager->addPage(QStringLiteral("Beállítások"));
    ui::RibbonBar *ablak = beallitasok->addBar(QStringLiteral("Ablak mentés és visszatöltés"));
    gomb(ablak, QStringLiteral("Az ablak rácsainak mentése"),
         [this] { AdatAblakRacsokMentese(this, AblakPozicioMentesiNev); });
    gomb(ablak, QStringLiteral("Az ablak rácsainak visszatöltése"),
         [this] { AdatAblakRacsokTorlese(this, AblakPozicioMentesiNev); });
}

// Returns null for a page index out of range. A Sorszam of -1 appends the bar; any other value
// inserts it first on the page, which is where Beallit puts "Speciális".
ui::RibbonBar *TAltalanosNaptarForm::CreateBar(int TabSorszam, const QString &Fejlec, int Sorszam)
{
    const QList<ui::RibbonPage *> lapok = BarManager->pages();
    if (TabSorszam < 0 || TabSorszam >= lapok.size())
        return nullptr;
    ui::RibbonBar *b = Sorszam == -1 ? lapok.at(TabSorszam)->addBar(Fejlec) : lapok.at(TabSorszam)->insertBar(0, Fejlec);
    b->show();
    return b;
}

// Looks the bar up by caption and does nothing if there is none. A "NagyGomb" with a nonzero
// bVisszaTeroErtek stores that number as text in VisszaTeroErtek and closes the window instead of
// running MyOnClick. A "CheckBox" with one stores "1" or "0" on each toggle. Any other component
// type adds nothing.
void TAltalanosNaptarForm::CreateBarComponent(const QString &BarCaption, const QString &ComponentCaption,
                                              const QString &ComponentType, std::function<void()> MyOnClick,
                                              quint8 bVisszaTeroErtek)
{
    ui::RibbonBar *b = BarManager->bar(BarCaption);
    if (!b)
        return;
    if (ComponentType == QLatin1String("NagyGomb")) {
        QAction *a = gomb(b, ComponentCaption, [this, MyOnClick, bVisszaTeroErtek] {
            if (bVisszaTeroErtek != 0) {
                VisszaTeroErtek = QString::number(bVisszaTeroErtek);
                close();
            } else if (MyOnClick) {
                MyOnClick();
            }
        });
        a->setProperty("Tag", int(bVisszaTeroErtek));
    } else if (ComponentType == QLatin1String("CheckBox")) {
        QCheckBox *c = b->addCheck(TAltalanosBongeszesForm::BarKomponensNev(ComponentCaption, false), ComponentCaption);
        connect(c, &QCheckBox::toggled, this, [this, c, MyOnClick, bVisszaTeroErtek] {
            if (bVisszaTeroErtek != 0)
                VisszaTeroErtek = c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
            else if (MyOnClick)
                MyOnClick();
        });
    }
}

// Must run once after construction: until it does, no query exists and the storage has no data.
// The stored type, worksheet, SQL and parameters are what the hooks, the print and the worksheet
// lookups read later.
void TAltalanosNaptarForm::Beallit(bool KijeloltMunkalapra, const QString &Tipus, const TNaptarMunkalap &munkalap)
{
    m_tipus = Tipus;
    m_munkalapra = KijeloltMunkalapra;
    m_munkalap = munkalap;
    const bool felmeres = Tipus == NaptarTipusFelmeres;
    const QString cim = felmeres ? QStringLiteral("Munkalap felmérési eseményei")
                        : Tipus.isEmpty() ? QStringLiteral("Összes esemény")
                                          : QStringLiteral("Munkalap kivitelezési eseményei");
    setWindowTitle(cim + (KijeloltMunkalapra ? QStringLiteral(" (") + munkalap.Azon + QStringLiteral(" munkalapra)")
                                             : QStringLiteral(" (összes munkalapra)")));

    CreateBar(0, QStringLiteral("Speciális"), 1);
    CreateBarComponent(QStringLiteral("Speciális"),
                       felmeres ? QStringLiteral("Új Felmérés esemény (") + munkalap.Azon + QLatin1Char(')')
                                : QStringLiteral("Új Kivitelezés esemény(") + munkalap.Azon + QLatin1Char(')'),
                       QStringLiteral("NagyGomb"), [this] { UjEsemeny(); }, 0);
    CreateBarComponent(QStringLiteral("Speciális"), QStringLiteral("Legénységet hozzáad /szerkeszt"),
                       QStringLiteral("NagyGomb"), [this] { Legenyseg(); }, 0);

    // The filters stack onto one WHERE. The survey type for a worksheet gives "SELECT * from
    // naptar where SajatTipus=:Tipus and munkalap_azon=:munkalapazon". No type with a worksheet
    // gives only the munkalap_azon condition, and no type without a worksheet gives no WHERE at
    // all.
    QString sql = QStringLiteral("SELECT * from naptar");
    if (!Tipus.isEmpty())
        sql += QStringLiteral("\nwhere SajatTipus=:Tipus ");
    if (KijeloltMunkalapra)
        sql += Tipus.isEmpty() ? QStringLiteral("\nwhere munkalap_azon=:munkalapazon")
                               : QStringLiteral("\nand munkalap_azon=:munkalapazon");
    m_sql = sql;
    SchedulerQuery = new db::SqlDataSet(MyConnection(), sql, this);
    SchedulerQuery->setObjectName(QStringLiteral("SchedulerQuery"));
    SchedulerQuery->setUpdateTable(QStringLiteral("naptar"));
    SchedulerQuery->setFetchRows(1000);
    // The parameters are kept so that the reminder query and the memo print bind exactly the same
    // filter values as this query.
    if (!Tipus.isEmpty())
        m_parameterek.insert(QStringLiteral("Tipus"), Tipus);
    // no worksheet selected: NULL matches no row, so nothing is shown
    if (KijeloltMunkalapra)
        m_parameterek.insert(QStringLiteral("munkalapazon"), SzovegVagyNull(munkalap.Azon));
    for (auto it = m_parameterek.cbegin(); it != m_parameterek.cend(); ++it)
        SchedulerQuery->setParam(it.key(), it.value());

    // a new appointment belongs to the worksheet and has the window's type
    const QString ujTipus = Tipus.isEmpty() ? NaptarTipusKivitelezes : Tipus;
    // Evaluated when each row is inserted. A new appointment takes the window's worksheet, or NULL
    // when the window has none, and the window's type, or the execution type for an all-types
    // window.
    SchedulerQuery->addHook(db::DataSet::Event::NewRecord, this, [this, ujTipus](db::DataSet &d) {
        d.setValue(QStringLiteral("munkalap_azon"), SzovegVagyNull(m_munkalap.Azon));
        d.setValue(QStringLiteral("SajatTipus"), ujTipus);
    });
    // an appointment goes with its crew (in the delete's transaction); a
    // series with its changed and deleted occurrences and their crew, also
    // those this window has not read
    SchedulerQuery->addHook(db::DataSet::Event::BeforeDelete, this, [](db::DataSet &d) {
        const QVariant id = d.value(QStringLiteral("ID"));
        LegenysegTorles(id);
        if (d.value(QStringLiteral("Type")).toInt() == ui::SchedulerEvent::Pattern)
            SorozatKiveteleiTorles(id);
    });
    // a new appointment of a per-worksheet window needs the worksheet: it
    // would be stored for none and never shown here
    Scheduler->setNewEventGuard([this](const ui::SchedulerEvent &) {
        if (m_munkalapra && m_munkalap.Ures()) {
            ui::Dialogs::noData(this);
            return false;
        }
        return true;
    });

    ui::SchedulerFieldMapping m;
    m.customFields << FontColorMezo;
    SchedulerStorage->setMapping(m);
    SchedulerStorage->setDataSet(SchedulerQuery);
    SchedulerStorage->bindRange(SchedulerQuery);
    Scheduler->setStorage(SchedulerStorage);
    // The scheduler colours the text from this column only when the query returns it; otherwise
    // the mapped field is not used for display.
    if (SchedulerQuery->fieldIndex(FontColorMezo) >= 0)
        Scheduler->setTextColorField(FontColorMezo);

    // Reminders come from the server whatever the dates shown: the window's
    // appointments whose reminder is due, and its series with a reminder
    // (with their exceptions, so that a deleted occurrence does not remind).
    EmlekeztetoQuery = new db::SqlDataSet(MyConnection(), sql, this);
    EmlekeztetoQuery->setObjectName(QStringLiteral("EmlekeztetoQuery"));
    EmlekeztetoQuery->setUpdateTable(QStringLiteral("naptar"));
    EmlekeztetoQuery->addWhere(QStringLiteral(
        "(((Options & 2) <> 0 and (Type = 1 or ReminderDate <= :EmlekeztetoIg))"
        " or (Type in (3, 4) and ParentID in (select s.ID from naptar s where s.Type = 1 and (s.Options & 2) <> 0)))"));
    for (auto it = m_parameterek.cbegin(); it != m_parameterek.cend(); ++it)
        EmlekeztetoQuery->setParam(it.key(), it.value());
    // The reminders call this with the current time. It binds that time as the due limit, opens
    // the query on the first call and refreshes it afterwards. The query itself is captured, not
    // the form.
    Scheduler->reminders()->setDataSet(EmlekeztetoQuery, [q = EmlekeztetoQuery](const QDateTime &most) {
        q->setParam(QStringLiteral("EmlekeztetoIg"), most);
        if (q->isActive())
            q->refresh();
        else
            q->open();
    });
}

// Acts only on the first showing. The width recorded then is the base that nezetValtozott nudges
// around, and a saved layout is restored only when a save name was set.
void TAltalanosNaptarForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_elsoMegjelenites)
        return;
    m_elsoMegjelenites = false;
    FormElozoSzelesseg = width();
    if (!AblakPozicioMentesiNev.isEmpty()) {
        TAdatAblakNyitas nyitas;
        nyitas.Kulcs = AblakPozicioMentesiNev;
        AdatAblakMegnyit(this, nyitas);
    }
}

// The first view change only records the view, since m_nezet starts at -1. Later changes, while
// the window is visible, nudge the width by one pixel to force a relayout: from a recorded 1300
// the width goes to 1301, and the next change brings it back to 1300, so it never drifts further.
void TAltalanosNaptarForm::nezetValtozott()
{
    const int nezet = int(Scheduler->viewType());
    if (nezet == m_nezet)
        return;
    const bool elso = m_nezet < 0;
    m_nezet = nezet;
    // a new view type lays the window out again
    if (!elso && isVisible())
        resize(width() == FormElozoSzelesseg ? width() + 1 : width() - 1, height());
}

// The print object lives only for the preview and is freed when elonezet returns.
void TAltalanosNaptarForm::Nyomtatas(int stilus)
{
    NyomtatasKeszit(stilus)->elonezet(this);
}

// Only the memo style, once Beallit has stored the SQL, reads the data again; every other style
// gets an empty list and prints from the scheduler. The temporary data set and storage are locals,
// so the events are copied into the list before those are destroyed.
std::unique_ptr<NaptarNyomtatas> TAltalanosNaptarForm::NyomtatasKeszit(int stilus)
{
    QList<ui::SchedulerEvent> osszes;
    if (NaptarNyomtatasiStilus(stilus) == NaptarNyomtatasiStilus::Memo && !m_sql.isEmpty()) {
        // the memo lists every appointment of the window, not the dates read
        db::SqlDataSet mind(MyConnection(), m_sql);
        for (auto it = m_parameterek.cbegin(); it != m_parameterek.cend(); ++it)
            mind.setParam(it.key(), it.value());
        mind.open();
        mind.fetchAll();
        ui::SchedulerStorage tar;
        tar.setMapping(SchedulerStorage->mapping());
        tar.setDataSet(&mind);
        // every plain appointment; of a series every occurrence of the dates
        // printed (changed ones at their own times, deleted ones not at all)
        const QDateTime tol(Scheduler->firstDate(), QTime(0, 0)), ig(Scheduler->lastDate().addDays(1), QTime(0, 0));
        for (const ui::SchedulerEvent &e : tar.storedEvents())
            if (e.type == ui::SchedulerEvent::Normal)
                osszes << e;
        for (const ui::SchedulerEvent &e : tar.events(tol, ig))
            if (e.type != ui::SchedulerEvent::Normal)
                osszes << e;
        // stable_sort keeps the read order for equal starts, so plain appointments stay ahead of
        // series entries at the same time, because they were appended first.
        std::stable_sort(osszes.begin(), osszes.end(), [](const ui::SchedulerEvent &a, const ui::SchedulerEvent &b) {
            return ui::isEarlier(a.start, b.start);
        });
    }
    return std::make_unique<NaptarNyomtatas>(Scheduler, NaptarNyomtatasiStilus(stilus), windowTitle(), osszes);
}

// Does nothing while the storage has no data set. The error paths of the move call it so that the
// view shows the server's rows again.
void TAltalanosNaptarForm::Frissites()
{
    if (!SchedulerStorage->dataSet())
        return;
    SchedulerStorage->invalidateRange();
    Scheduler->updateView();
}

// Works on the first selected event, and `elofordulas` gets it before any replacement. An
// occurrence without its own id is replaced by its series' row when the storage holds that row. If
// nothing is selected, or no id is found either way, the same message is shown and false is
// returned.
bool TAltalanosNaptarForm::kivalasztottEsemeny(ui::SchedulerEvent *esemeny, ui::SchedulerEvent *elofordulas)
{
    const QList<ui::SchedulerEvent> kijelolt = Scheduler->selectedEvents();
    if (kijelolt.isEmpty() || !SchedulerStorage->dataSet()) {
        ui::Dialogs::info(this, QStringLiteral("Nincs esemény kiválasztva!"));
        return false;
    }
    ui::SchedulerEvent e = kijelolt.first();
    if (elofordulas)
        *elofordulas = e;
    // an occurrence of a series stands for its series' row
    if (e.id.isNull() && !e.parentId.isNull()) {
        const ui::SchedulerEvent sorozat = SchedulerStorage->eventById(e.parentId);
        if (sorozat.row >= 0)
            e = sorozat;
    }
    if (e.id.isNull()) {
        ui::Dialogs::info(this, QStringLiteral("Nincs esemény kiválasztva!"));
        return false;
    }
    *esemeny = e;
    return true;
}

// Reads munkalap_azon from the event's row. A blank or missing value, or the window's own
// worksheet, returns the window's worksheet. Any other id is looked up, and when the lookup finds
// nothing the result still carries that id.
TNaptarMunkalap TAltalanosNaptarForm::esemenyMunkalapja(const ui::SchedulerEvent &e) const
{
    // the appointment's own worksheet, not whichever one is selected now
    const int sor = SchedulerStorage->rowOf(e.id);
    QString azon;
    if (sor >= 0)
        azon = SchedulerQuery->rowValue(sor, SchedulerQuery->fieldIndex(QStringLiteral("munkalap_azon"))).toString().trimmed();
    if (azon.isEmpty())
        return m_munkalap;
    if (azon == m_munkalap.Azon)
        return m_munkalap;
    TNaptarMunkalap m = MunkalapAdatai(azon);
    if (m.Ures())
        m.Azon = azon;
    return m;
}

// Without a selection, the new appointment starts at 08:00 on the first date shown and lasts one
// time-scale step; a scale of 30 gives 08:00–08:30. Its text starts with the window worksheet's
// name and address, and the new-event guard may still refuse it.
void TAltalanosNaptarForm::UjEsemeny()
{
    if (!SchedulerStorage->dataSet())
        return;
    QDateTime kezdet = Scheduler->selectionStart();
    QDateTime vege = Scheduler->selectionFinish();
    if (!kezdet.isValid()) {
        kezdet = QDateTime(Scheduler->firstDate(), QTime(8, 0));
        vege = kezdet.addSecs(60LL * Scheduler->timeScale());
    }
    Scheduler->newEvent(kezdet, vege, m_munkalap.NevCim());
}

void TAltalanosNaptarForm::Legenyseg()
{
    ui::SchedulerEvent e, elofordulas;
    if (!kivalasztottEsemeny(&e, &elofordulas))
        return;
    const TNaptarMunkalap m = esemenyMunkalapja(e);
    // the message follows the crew whatever happens in the crew window
    auto blokk = qScopeGuard([this, id = e.id] { legenysegBlokkFrissit(id); });
    // the occurrence the user chose is checked at its own times (a series
    // at all its times besides)
    LegenysegAblak(e.id, m.Azon, {elofordulas.start, elofordulas.finish, elofordulas.isAllDay()}, this);
}

// Rewrites the crew block in the appointment's text with the crew's current names and saves the
// row. An appointment the storage no longer holds is skipped. Database and scheduler errors are
// shown instead of thrown, so nothing escapes the scope guard's destructor that calls this.
void TAltalanosNaptarForm::legenysegBlokkFrissit(const QVariant &naptarAzon)
{
    try {
        ui::SchedulerEvent e = SchedulerStorage->eventById(naptarAzon);
        if (e.row < 0)
            return;
        QStringList nevek;
        for (const TNaptarLegenysegTag &t : EsemenyLegenysege(naptarAzon))
            nevek << t.Nev();
        e.message = LegenysegBlokkAtir(e.message, nevek);
        SchedulerStorage->updateEvent(e);
        Scheduler->updateView();
    } catch (const db::DbError &err) {
        ui::Dialogs::error(this, err.text());
    } catch (const ui::SchedulerError &err) {
        ui::Dialogs::error(this, err.text());
    }
}

// Appends the name and address of the appointment's worksheet to its text, and each use appends
// them again. When neither the appointment nor the window has a worksheet, the text is left
// unchanged and a message is shown.
void TAltalanosNaptarForm::NevCimHozzaadas()
{
    ui::SchedulerEvent e;
    if (!kivalasztottEsemeny(&e))
        return;
    const TNaptarMunkalap m = esemenyMunkalapja(e);
    if (m.Ures()) {
        ui::Dialogs::info(this, QStringLiteral("Az eseményhez nem tartozik munkalap."));
        return;
    }
    e.message += m.NevCim();
    SchedulerStorage->updateEvent(e);
    Scheduler->updateView();
}

// Each hex string is prefixed with '#' for QColor's name parsing; the list order is the menu
// order.
QList<QColor> TAltalanosNaptarForm::BetuSzinek()
{
    QList<QColor> out;
    for (const char *rgb : {"000000", "FF0000", "0000FF", "00FF00", "00FFFF", "FFFBF0", "808080", "FF00FF", "008000",
                            "800000", "C0DCC0", "000080", "808000", "800080", "A6CAF0", "008080", "FFFFFF", "FFFF00"})
        out << QColor(QLatin1Char('#') + QLatin1String(rgb));
    return out;
}

void TAltalanosNaptarForm::BetuSzin(const QColor &szin)
{
    ui::SchedulerEvent e;
    if (!kivalasztottEsemeny(&e))
        return;
    e.custom.insert(FontColorMezo, ui::DbColorCombo::toValue(szin));
    SchedulerStorage->updateEvent(e);
    Scheduler->updateView();
}

bool TAltalanosNaptarForm::EsemenyekAthelyezese(const QDate &datum)
{
    const QList<ui::SchedulerEvent> kijelolt = Scheduler->selectedEvents();
    // Refuses an invalid date, a date before 1900, an empty selection or a window without data,
    // and shows no message.
    if (!datum.isValid() || datum < QDate(1900, 1, 1) || kijelolt.isEmpty() || !SchedulerStorage->dataSet())
        return false;
    QList<ui::SchedulerEvent> athelyezve;
    try {
        db::inTransaction(MyConnection(), [&] {
            // from the last selected to the first
            for (auto it = kijelolt.crbegin(); it != kijelolt.crend(); ++it) {
                const ui::SchedulerEvent &regi = *it;
                ui::SchedulerEvent uj = regi;
                // The length is in seconds, and a missing finish counts as zero. An appointment
                // from 09:30 to 11:00 keeps its 5400 s and runs 09:30–11:00 on the new date; with
                // a 15-minute reminder, its reminder moves to 09:15.
                const qint64 hossz = regi.start.secsTo(regi.finish.isValid() ? regi.finish : regi.start);
                uj.start = QDateTime(datum, regi.start.time());
                uj.finish = uj.start.addSecs(hossz);
                if (uj.hasReminder())
                    uj.reminderDate = uj.start.addSecs(-60LL * uj.reminderMinutes);
                // Occurrence and Custom entries move only that one occurrence of their series; any
                // other entry is updated as its whole row.
                if (regi.type == ui::SchedulerEvent::Occurrence || regi.type == ui::SchedulerEvent::Custom)
                    SchedulerStorage->updateOccurrence(regi, uj, ui::RecurrenceScope::ThisOccurrence);
                else
                    SchedulerStorage->updateEvent(uj);
                athelyezve << uj;
            }
        });
    } catch (const db::DbError &err) {
        // the rows read again show what the server holds
        Frissites();
        ui::Dialogs::error(this, err.text());
        return false;
    } catch (const ui::SchedulerError &err) {
        Frissites();
        ui::Dialogs::error(this, err.text());
        return false;
    }
    Scheduler->updateView();
    // Clashes are reported only after the whole move has succeeded, and against the new times.
    utkozesJelentes(athelyezve);
    return true;
}

// An occurrence without its own id is checked under its series' id, and an event with neither is
// skipped. One warning is shown per clashing crew member, naming the date only for a series.
void TAltalanosNaptarForm::utkozesJelentes(const QList<ui::SchedulerEvent> &esemenyek)
{
    for (const ui::SchedulerEvent &e : esemenyek) {
        const QVariant id = e.id.isNull() ? e.parentId : e.id;
        if (id.isNull())
            continue;
        // a whole series at every occurrence of the horizon, naming the first
        // clashing date; anything else at its own times
        const bool sorozat = e.type == ui::SchedulerEvent::Pattern;
        const QList<TNaptarIdopont> idopontok =
            sorozat ? EsemenyIdopontjai(id) : QList<TNaptarIdopont>{{e.start, e.finish, e.isAllDay()}};
        for (const auto &[t, mikor] : UtkozoLegenyseg(id, idopontok))
            ui::Dialogs::warning(this, UtkozesUzenet(t, sorozat ? mikor : QDateTime()));
    }
}

void TAltalanosNaptarForm::athelyezesKerdez()
{
    const QDate d = DatumBekeres(QStringLiteral("Válassza ki a dátumot"), QDate::currentDate());
    // The same lower limit as EsemenyekAthelyezese, checked here so that an unusable answer ends
    // quietly.
    if (!d.isValid() || d < QDate(1900, 1, 1))
        return;
    EsemenyekAthelyezese(d);
}

// Adds nothing before Beallit. The separator appears only after existing entries, and the move
// caption turns plural when more than one appointment is selected. Each colour entry shows only a
// swatch, with its hex code as the tooltip.
void TAltalanosNaptarForm::menuKiegeszit(QMenu *menu)
{
    if (!SchedulerStorage->dataSet())
        return;
    const int db = Scheduler->selectedEvents().size();
    if (!menu->isEmpty())
        menu->addSeparator();
    menu->addAction(db > 1 ? QStringLiteral("Kiválasztott események áthelyezése") : QStringLiteral("Esemény áthelyezése"),
                    this, [this] { athelyezesKerdez(); })
        ->setObjectName(QStringLiteral("EsemenyAthelyezes"));
    menu->addAction(QStringLiteral("Legénység"), this, [this] { Legenyseg(); })
        ->setObjectName(QStringLiteral("Legenyseg"));
    menu->addAction(QStringLiteral("Név, cím hozzáadása az eseményhez"), this, [this] { NevCimHozzaadas(); })
        ->setObjectName(QStringLiteral("NevCimHozzaadas"));
    QMenu *szinek = menu->addMenu(QStringLiteral("Betű színek"));
    szinek->setObjectName(QStringLiteral("BetuSzinek"));
    for (const QColor &c : BetuSzinek())
        szinek->addAction(SzinMinta(c), QString(), this, [this, c] { BetuSzin(c); })
            ->setToolTip(c.name(QColor::HexRgb).toUpper());
}

// The global pointer is set before Beallit. The worksheet is the one selected at this moment, read
// once, so later selections do not change this window.
TAltalanosNaptarForm *NaptarKeszit(bool KijeloltMunkalapra, const QString &Tipus, QWidget *parent)
{
    auto *w = new TAltalanosNaptarForm(parent);
    AltalanosNaptarForm = w;
    w->Beallit(KijeloltMunkalapra, Tipus, KijeloltMunkalap());
    return w;
}

void NaptarMegnyit(bool KijeloltMunkalapra, const QString &Tipus)
{
    // Owned here: the window is deleted when exec returns, and the QPointer then reads null.
    std::unique_ptr<TAltalanosNaptarForm> w(NaptarKeszit(KijeloltMunkalapra, Tipus));
    w->exec();
}

// Beallit is not called, so the storage has no data set: the pop-up menu gets no extra entries,
// and refresh and new appointment return at once.
void NaptarEgyszeruMegnyit()
{
    auto w = std::make_unique<TAltalanosNaptarForm>();
    AltalanosNaptarForm = w.get();
    w->exec();
}
