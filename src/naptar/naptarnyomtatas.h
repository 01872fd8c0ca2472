#pragma once

#include <QString>
#include <QStringList>

#include "widgets/schedulerevent.h"

#include <memory>

class QWidget;
namespace reports { class Report; }
namespace db { class MemDataSet; }
namespace ui { class Scheduler; }

// Printing styles of the calendar, in the order the print menu offers them.
enum class NaptarNyomtatasiStilus { AktualisNezet, Napi, Heti, Havi, HaromOsztasu, Memo, Eves, Idovonal, Reszletek };

// The captions of the styles ("Aktuális nézet", "Napi nézet" ...).
QStringList NaptarNyomtatasiStilusok();

// One print of the scheduler's appointments in a style, through the report
// engine: A4 landscape; the views drawn as they show the dates, day and week
// from 08:00 to 20:00; memo and details as lists (memo: every appointment
// read, details: those of the dates shown, paginated).
class NaptarNyomtatas
{
public:
    // `osszes`: what the memo style lists (every appointment of the window,
    // not only those of the dates read).
    NaptarNyomtatas(ui::Scheduler *scheduler, NaptarNyomtatasiStilus stilus, const QString &cim,
                    const QList<ui::SchedulerEvent> &osszes = {});
    ~NaptarNyomtatas();

    reports::Report &riport() { return *m_riport; }
    // The listed appointments (the list styles).
    db::MemDataSet *esemenyek() const { return m_esemenyek.get(); }

    bool pdf(const QString &fajl, QString *hiba = nullptr) const;
    void elonezet(QWidget *parent) const;

private:
    std::unique_ptr<db::MemDataSet> m_esemenyek;
    std::unique_ptr<reports::Report> m_riport;
};
