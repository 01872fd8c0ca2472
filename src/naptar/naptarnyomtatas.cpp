/*
 * Builds a printable report of the calendar from a reports::Report layout and a five-column string
 * data set. List styles (memo and details) fill the data set with one row per appointment and hide
 * the picture band. Every other style renders scheduler views off screen into a PNG that goes into
 * the "Kep" parameter. Everything is prepared in the constructor, so pdf() and elonezet() only
 * hand the finished report on.
 */
#include "naptarnyomtatas.h"

#include "db/memdataset.h"
#include "reports/report.h"
#include "reports/reportlayout.h"
#include "widgets/scheduler.h"
#include "widgets/schedulerdayview.h"
#include "widgets/schedulerstorage.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPainter>

namespace {

using Stilus = NaptarNyomtatasiStilus;
using View = ui::Scheduler::ViewType;

constexpr int KepSzelesseg = 1600;
// the picture band's proportion (printable width 271.6 mm, band 150 mm)
constexpr int KepMagassag = KepSzelesseg * 150 / 272;

// A view of the scheduler's appointments drawn off the screen: the same
// storage, the given view and dates; day views from 08:00 to 20:00.
QImage NezetKep(ui::Scheduler *forras, View nezet, const QDate &elso, const QDate &utolso, int szelesseg, int magassag)
{
    // The scheduler is a local widget sharing the source's storage and display settings. It is
    // marked not to appear on screen but is still shown, so it lays out and can be grabbed.
    ui::Scheduler s;
    s.setAttribute(Qt::WA_DontShowOnScreen);
    s.setTextColorField(forras->textColorField());
    s.setDayHeaderFormat(forras->dayHeaderFormat());
    s.setTimeScale(forras->timeScale());
    s.resize(szelesseg, magassag);
    s.setStorage(forras->storage());
    s.setViewType(nezet);
    s.showDates(elso, utolso);
    s.show();
    // Posted layout events are processed before the sizes below are read; otherwise the day view
    // would report its unlaid-out sizes.
    QApplication::sendPostedEvents();
    if (nezet == View::Day || nezet == View::WorkWeek || nezet == View::Week) {
        ui::SchedulerDayView *d = s.dayView();
        // The height becomes twelve hour rows plus the hour header, plus the scheduler's height
        // minus the viewport's (its frame and other parts), plus 2. Scrolling to 08:00 then shows
        // 08:00–20:00.
        s.resize(szelesseg, d->hoursTop() + 12 * d->hourHeight() + (s.height() - d->viewport()->height()) + 2);
        QApplication::sendPostedEvents();
        d->scrollToTime(QTime(8, 0));
    }
    return s.grab().toImage();
}

QByteArray Png(const QImage &kep)
{
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    kep.save(&b, "PNG");
    return out;
}

QString Idoszak(const QDate &a, const QDate &b)
{
    const QLocale l;
    // A single day is written with the month spelled out; otherwise the range is written as two
    // numeric dates. Both use the default locale.
    return a == b ? l.toString(a, QStringLiteral("yyyy. MMMM d.")) : l.toString(a, QStringLiteral("yyyy.MM.dd.")) + QStringLiteral(" - ") + l.toString(b, QStringLiteral("yyyy.MM.dd."));
}

} // namespace

QStringList NaptarNyomtatasiStilusok()
{
    // The order must follow NaptarNyomtatasiStilus, because the constructor picks the title by
    // at(int(stilus)).
    return {QStringLiteral("Aktuális nézet"), QStringLiteral("Napi nézet"), QStringLiteral("Heti nézet"),
            QStringLiteral("Havi nézet"), QStringLiteral("Három osztású nézet"), QStringLiteral("Memó nézet"),
            QStringLiteral("Éves nézet"), QStringLiteral("Idővonal"), QStringLiteral("Calendar details")};
}

NaptarNyomtatas::NaptarNyomtatas(ui::Scheduler *scheduler, NaptarNyomtatasiStilus stilus, const QString &cim,
                                 const QList<ui::SchedulerEvent> &osszes)
{
    QString hiba;
    const reports::ReportLayout layout =
        reports::ReportLayout::fromFile(QStringLiteral(":/naptar/naptarnyomtatas.json"), &hiba);
    // A layout error is only logged; the report is still built with whatever layout was returned.
    if (hiba.isEmpty() == false)
        qWarning("calendar print layout: %s", qPrintable(hiba));
    m_riport = std::make_unique<reports::Report>(layout);
    m_esemenyek = std::make_unique<db::MemDataSet>();
    for (const char *mezo : {"Nap", "Ido", "Targy", "Helyszin", "Uzenet"})
        m_esemenyek->addField(QLatin1String(mezo), QMetaType::fromType<QString>());
    m_esemenyek->open();

    const QDate elso = scheduler->firstDate(), utolso = scheduler->lastDate();
    const bool lista = stilus == Stilus::Memo || stilus == Stilus::Reszletek;
    m_riport->setVisible(QStringLiteral("Kep"), !lista);
    m_riport->setVisible(QStringLiteral("Lista"), lista);
    m_riport->setParameter(QStringLiteral("Cim"), cim + QStringLiteral(" - ") + NaptarNyomtatasiStilusok().at(int(stilus)));
    m_riport->setParameter(QStringLiteral("Idoszak"), Idoszak(elso, utolso));
    m_riport->setDataSet(QStringLiteral("Esemenyek"), m_esemenyek.get());

    if (lista) {
        QList<ui::SchedulerEvent> esemenyek;
        // The memo style lists every appointment passed in, with exceptions left out, by start
        // time. The stable sort keeps appointments with equal starts in their incoming order. The
        // period is cleared because the memo is not limited to the shown dates.
        if (stilus == Stilus::Memo) {
            for (const ui::SchedulerEvent &e : osszes)
                if (e.type != ui::SchedulerEvent::Exception)
                    esemenyek << e;
            std::stable_sort(esemenyek.begin(), esemenyek.end(),
                             [](const ui::SchedulerEvent &a, const ui::SchedulerEvent &b) { return ui::isEarlier(a.start, b.start); });
            m_riport->setParameter(QStringLiteral("Idoszak"), QString());
        } else {
            // The details style takes the appointments the scheduler is showing now.
            esemenyek = scheduler->shownEvents();
        }
        const QLocale l;
        for (const ui::SchedulerEvent &e : esemenyek)
            m_esemenyek->appendRow({l.toString(e.start.date(), QStringLiteral("yyyy.MM.dd. ddd")),
                                    e.start.toString(QStringLiteral("HH:mm")) + QStringLiteral(" - ")
                                        + e.effectiveFinish().toString(QStringLiteral("HH:mm")),
                                    e.caption, e.location, e.message});
        m_esemenyek->first();
        return;
    }

    QImage kep;
    switch (stilus) {
    case Stilus::AktualisNezet:
        kep = NezetKep(scheduler, scheduler->viewType(), elso, utolso, KepSzelesseg, KepMagassag);
        break;
    case Stilus::Napi:
        kep = NezetKep(scheduler, View::Day, elso, elso, KepSzelesseg, KepMagassag);
        m_riport->setParameter(QStringLiteral("Idoszak"), Idoszak(elso, elso));
        break;
    case Stilus::Heti:
        // The week, month and year styles pass only the first shown date to the view.
        kep = NezetKep(scheduler, View::Week, elso, elso, KepSzelesseg, KepMagassag);
        break;
    case Stilus::Havi:
        kep = NezetKep(scheduler, View::Month, elso, elso, KepSzelesseg, KepMagassag);
        break;
    case Stilus::Eves:
        kep = NezetKep(scheduler, View::Year, elso, elso, KepSzelesseg, KepMagassag);
        break;
    case Stilus::Idovonal:
        kep = NezetKep(scheduler, View::Timeline, elso, utolso, KepSzelesseg, KepMagassag);
        break;
    case Stilus::HaromOsztasu: {
        // the day on the left, its week in the middle, its month on the right
        const int w = KepSzelesseg / 3;
        const QImage nap = NezetKep(scheduler, View::Day, elso, elso, w, KepMagassag);
        const QImage het = NezetKep(scheduler, View::Week, elso, elso, w, KepMagassag);
        const QImage honap = NezetKep(scheduler, View::Month, elso, elso, w, KepMagassag);
        kep = QImage(KepSzelesseg, qMax(KepMagassag, qMax(nap.height(), het.height())), QImage::Format_RGB32);
        kep.fill(Qt::white);
        QPainter p(&kep);
        p.drawImage(0, 0, nap);
        p.drawImage(w, 0, het);
        p.drawImage(2 * w, 0, honap);
        break;
    }
    default:
        break;
    }
    m_riport->setParameter(QStringLiteral("Kep"), Png(kep));
}

NaptarNyomtatas::~NaptarNyomtatas() = default;

bool NaptarNyomtatas::pdf(const QString &fajl, QString *hiba) const
{
    return m_riport->printToPdf(fajl, hiba);
}

void NaptarNyomtatas::elonezet(QWidget *parent) const
{
    m_riport->preview(parent);
}
