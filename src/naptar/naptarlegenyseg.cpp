/*
 * Manages the crew assigned to calendar appointments: reading it, checking crew members for
 * clashing bookings, assigning them and removing their rows. The clash check has three steps.
 * EsemenyIdopontjai expands an appointment into the times it occupies, ElsoUtkozes loads a
 * member's other bookings through a SchedulerStorage and compares them with Talalkozik, and
 * LegenysegHozzaad runs that check and the insert under a row lock on the member. LegenysegAblak
 * and LegenysegValaszto are the dialogs: the crew list, with a check-box picker behind its insert
 * button. Every query goes through MyConnection().
 */
#include "naptarlegenyseg.h"

#include "data/kapcsolat.h"
#include "db/datasource.h"
#include "db/memdataset.h"
#include "db/sqldataset.h"
#include "db/statement.h"
#include "generic/taltalanosbongeszesform.h"
#include "widgets/datagrid.h"
#include "widgets/dbnavigator.h"
#include "widgets/dialogs.h"
#include "widgets/schedulerstorage.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <memory>

namespace {

// The markers that bracket the crew block in an appointment's message; LegenysegBlokkAtir searches
// for both and writes both.
const QString BlokkEleje = QStringLiteral("Legénység:");
const QString BlokkVege = QStringLiteral("/Legénység");


} // namespace

// A null id returns an empty list without querying. The rows are ordered by family name, then
// given name, then row id, so members with the same name keep a stable order.
QList<TNaptarLegenysegTag> EsemenyLegenysege(const QVariant &naptarAzon)
{
    QList<TNaptarLegenysegTag> out;
    if (naptarAzon.isNull())
        return out;
    QSqlQuery q = db::exec(MyConnection(),
                           QStringLiteral("select nml_legenysegazon, nml_legenyseg_vezteteknev, nml_legenyseg_keresztnev"
                                          " from naptar_munkalap_legenyseg where nml_naptarazon = :naptarazon"
                                          " order by nml_legenyseg_vezteteknev, nml_legenyseg_keresztnev, nml_azon"),
                           {{QStringLiteral("naptarazon"), naptarAzon}});
    while (q.next())
        out << TNaptarLegenysegTag{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

namespace {

// The appointments of the rows read, as the views show them in [tol, ig).
QList<ui::SchedulerEvent> Esemenyek(db::SqlDataSet &q, const QDateTime &tol, const QDateTime &ig)
{
    // The set is opened here, so callers only set its SQL and parameters; the storage then expands
    // series rows into occurrences that fall inside [tol, ig).
    q.open();
    ui::SchedulerStorage tar;
    tar.setDataSet(&q);
    return tar.events(tol, ig);
}

// The end used by the check: an all-day appointment stops before the
// midnight that ends it, so consecutive all-day jobs do not touch.
QDateTime UtkozesiVege(const QDateTime &kezdet, const QDateTime &vege, bool egeszNapos)
{
    // A missing end, or an end earlier than the start, is treated as the start, so the stretch is
    // a single instant rather than negative.
    const QDateTime v = vege.isValid() && !ui::isEarlier(vege, kezdet) ? vege : kezdet;
    // An all-day appointment from midnight D to midnight D+1 gets the end 23:59:59 of D. Without
    // this, it would meet an all-day job starting at midnight D+1 under Talalkozik's
    // closed-interval test.
    if (egeszNapos && ui::isEarlier(kezdet, v))
        return v.addSecs(-1);
    return v;
}

// Closed-interval overlap. For example, A runs 10:00–12:00 and B starts at 12:00: av (12:00) is
// not earlier than B's start, and bv is not earlier than 10:00, so the two clash.
bool Talalkozik(const TNaptarIdopont &a, const TNaptarIdopont &b)
{
    const QDateTime av = UtkozesiVege(a.Kezdet, a.Vege, a.EgeszNapos);
    const QDateTime bv = UtkozesiVege(b.Kezdet, b.Vege, b.EgeszNapos);
    return !ui::isEarlier(av, b.Kezdet) && !ui::isEarlier(bv, a.Kezdet);
}

TNaptarIdopont Idopont(const ui::SchedulerEvent &e)
{
    // Copies the occurrence's own start and finish, so a changed occurrence is compared at its
    // moved time.
    return {e.start, e.finish, e.isAllDay()};
}

// The series an appointment belongs to (itself when it is one or is plain).
QVariant Sorozata(const QVariant &naptarAzon)
{
    if (naptarAzon.isNull())
        return {};
    // A row with no ParentID, or no row at all, falls through to the id itself. A standalone
    // appointment, or the series row, is therefore its own series.
    QSqlQuery q = db::exec(MyConnection(), QStringLiteral("select ParentID from naptar where ID = :id"),
                           {{QStringLiteral("id"), naptarAzon}});
    if (!q.next() || q.value(0).isNull())
        return naptarAzon;
    return q.value(0);
}

bool Azonos(const QVariant &a, const QVariant &b)
{
    // Compares as strings so that ids held as different variant types still match. A null on
    // either side never matches, so an unknown series or an event without a parent is never
    // skipped by mistake.
    return !a.isNull() && !b.isNull() && a.toString() == b.toString();
}

} // namespace

QList<TNaptarIdopont> EsemenyIdopontjai(const QVariant &naptarAzon, const TNaptarIdopont &kijelolt)
{
    QList<TNaptarIdopont> out;
    // The occurrence being worked on goes in first whenever it has a valid start, even when the
    // appointment row is not found below.
    if (kijelolt.Kezdet.isValid())
        out << kijelolt;
    if (naptarAzon.isNull())
        return out;
    // Reading the row and its children together lets the storage apply the series' changed and
    // deleted occurrences when it expands the pattern.
    db::SqlDataSet q(MyConnection(), QStringLiteral("select * from naptar where ID = :id or ParentID = :id"));
    q.setParam(QStringLiteral("id"), naptarAzon);
    q.open();
    ui::SchedulerStorage tar;
    tar.setDataSet(&q);
    const ui::SchedulerEvent e = tar.eventById(naptarAzon);
    if (e.row < 0)
        return out;
    // A plain or changed appointment contributes only its own time, and only when no selected
    // occurrence was passed in; otherwise that occurrence already stands for it.
    if (e.type != ui::SchedulerEvent::Pattern) {
        if (!kijelolt.Kezdet.isValid())
            out << Idopont(e);
        return out;
    }
    // Expansion starts at today's midnight, or at the series' first start when that is later, so
    // past occurrences are never checked. It then runs NaptarUtkozesHorizontNapok days ahead.
    const QDateTime ma(QDate::currentDate(), QTime(0, 0));
    const QDateTime tol = ui::isEarlier(ma, e.start) ? e.start : ma;
    for (const ui::SchedulerEvent &o : tar.events(tol, tol.addDays(NaptarUtkozesHorizontNapok)))
        if (Azonos(o.parentId, naptarAzon) && o.type != ui::SchedulerEvent::Exception)
            out << Idopont(o);
    return out;
}

QDateTime ElsoUtkozes(int legenysegAzon, const QList<TNaptarIdopont> &idopontok, const QVariant &naptarAzon)
{
    if (idopontok.isEmpty())
        return {};
    // The window starts as the first time's stretch and widens to the earliest start and latest
    // end of all the times. A single query then covers every time asked.
    QDateTime tol = idopontok.first().Kezdet, ig = UtkozesiVege(tol, idopontok.first().Vege, false);
    for (const TNaptarIdopont &i : idopontok) {
        if (ui::isEarlier(i.Kezdet, tol))
            tol = i.Kezdet;
        const QDateTime v = UtkozesiVege(i.Kezdet, i.Vege, false);
        if (ui::isEarlier(ig, v))
            ig = v;
    }
    // the member's appointments and their series' exceptions; plain ones
    // only near the times asked, series whatever their start
    db::SqlDataSet q(MyConnection(),
                     QStringLiteral("select n.* from naptar n"
                                    " where (n.ID in (select nml_naptarazon from naptar_munkalap_legenyseg"
                                    "                 where nml_legenysegazon = :LegenysegAzon)"
                                    "     or n.ParentID in (select nml_naptarazon from naptar_munkalap_legenyseg"
                                    "                 where nml_legenysegazon = :LegenysegAzon))"
                                    " and (n.Type in (1, 3, 4) or (n.Start <= :Ig and COALESCE(n.Finish, n.Start) >= :Tol))"));
    q.setParam(QStringLiteral("LegenysegAzon"), legenysegAzon);
    // The window is widened by a day on each side, both in the SQL and in the expansion below.
    // Bookings that only touch its ends are still loaded and then counted as clashes by
    // Talalkozik.
    q.setParam(QStringLiteral("Tol"), tol.addDays(-1));
    q.setParam(QStringLiteral("Ig"), ig.addDays(1));
    const QVariant sorozat = Sorozata(naptarAzon);
    QList<TNaptarIdopont> foglalt;
    // a day on either side: a timed appointment touching the ends still counts
    for (const ui::SchedulerEvent &e : Esemenyek(q, tol.addDays(-1), ig.addDays(1))) {
        // The appointment itself, its series row and every occurrence of that series are left out,
        // so an appointment never clashes with itself or its own series.
        if (Azonos(e.id, naptarAzon) || Azonos(e.id, sorozat) || Azonos(e.parentId, sorozat))
            continue;
        foglalt << Idopont(e);
    }
    QDateTime elso;
    // The times need not be sorted. A time that does not start earlier than the clash already
    // found is skipped, so the result is the earliest clashing start. For example, if Monday and
    // Wednesday both clash, Monday is returned whichever comes first in the list.
    for (const TNaptarIdopont &i : idopontok) {
        if (elso.isValid() && !ui::isEarlier(i.Kezdet, elso))
            continue;
        for (const TNaptarIdopont &f : std::as_const(foglalt))
            if (Talalkozik(i, f)) {
                elso = i.Kezdet;
                break;
            }
    }
    return elso;
}

bool LegenysegUtkozik(int legenysegAzon, const QDateTime &kezdet, const QDateTime &vege, const QVariant &naptarAzon,
                      bool egeszNapos)
{
    // Wraps one stretch in a list; a valid date from ElsoUtkozes means there is a clash.
    return ElsoUtkozes(legenysegAzon, {{kezdet, vege, egeszNapos}}, naptarAzon).isValid();
}

QList<std::pair<TNaptarLegenysegTag, QDateTime>> UtkozoLegenyseg(const QVariant &naptarAzon,
                                                                 const QList<TNaptarIdopont> &idopontok)
{
    QList<std::pair<TNaptarLegenysegTag, QDateTime>> out;
    QList<TNaptarLegenysegTag> tagok = EsemenyLegenysege(naptarAzon);
    // a changed occurrence is worked by its series' crew too
    const QVariant sorozat = Sorozata(naptarAzon);
    if (!Azonos(sorozat, naptarAzon))
        for (const TNaptarLegenysegTag &t : EsemenyLegenysege(sorozat))
            if (std::none_of(tagok.cbegin(), tagok.cend(), [&](const TNaptarLegenysegTag &m) { return m.Azon == t.Azon; }))
                tagok << t;
    for (const TNaptarLegenysegTag &t : std::as_const(tagok))
        if (const QDateTime mikor = ElsoUtkozes(t.Azon, idopontok, naptarAzon); mikor.isValid())
            out.append({t, mikor});
    return out;
}

QList<TNaptarLegenysegTag> UtkozoLegenyseg(const QVariant &naptarAzon, const QDateTime &kezdet, const QDateTime &vege)
{
    QList<TNaptarLegenysegTag> out;
    // Checks the single stretch as timed (not all-day) and drops the clash dates, keeping only the
    // members.
    for (const auto &[t, mikor] : UtkozoLegenyseg(naptarAzon, {{kezdet, vege, false}}))
        out << t;
    return out;
}

QString UtkozesUzenet(const TNaptarLegenysegTag &tag, const QDateTime &mikor)
{
    QString s = QStringLiteral("Időpont ütközés:") + tag.Nev() + QStringLiteral(" már egy másik eseményhez van adva.");
    // An invalid time leaves the message without a date. LegenysegHozzaad passes one only when
    // more than one time was checked.
    if (mikor.isValid())
        s += QStringLiteral(" (") + mikor.toString(QStringLiteral("yyyy.MM.dd. HH:mm")) + QLatin1Char(')');
    return s;
}

QString LegenysegBlokkAtir(const QString &uzenet, const QStringList &nevek)
{
    QString szoveg = uzenet;
    const int eleje = szoveg.indexOf(BlokkEleje);
    // The end marker is searched only after the start marker, so an end marker earlier in the text
    // is ignored. When the start marker has no end marker after it, the text is kept whole and a
    // new block is appended.
    const int vege = eleje < 0 ? -1 : szoveg.indexOf(BlokkVege, eleje + BlokkEleje.size());
    if (eleje >= 0 && vege >= 0) {
        // the text around the block stays; the blanks the block brought with
        // it do not pile up on every rewrite
        QString elotte = szoveg.left(eleje);
        QString utana = szoveg.mid(vege + BlokkVege.size());
        while (!elotte.isEmpty() && elotte.back().isSpace())
            elotte.chop(1);
        while (!utana.isEmpty() && utana.front().isSpace())
            utana.remove(0, 1);
        // For example, "Munka  Legénység:\r\nA B  /Legénység vége" gives "Munka vége", and then "
        // Legénység:\r\nA B  /Legénység" is appended. Running it again on that result removes and
        // re-adds the same block, so the text does not change.
        szoveg = utana.isEmpty() ? elotte : elotte + QLatin1Char(' ') + utana;
    }
    QString blokk = QLatin1Char(' ') + BlokkEleje + QStringLiteral("\r\n");
    for (const QString &n : nevek)
        blokk += n + QLatin1Char(' ');
    blokk += QLatin1Char(' ') + BlokkVege;
    return szoveg + blokk;
}

void LegenysegTorles(const QVariant &naptarAzon)
{
    if (naptarAzon.isNull())
        return;
    db::exec(MyConnection(), QStringLiteral("delete from naptar_munkalap_legenyseg where nml_naptarazon = :naptarazon"),
             {{QStringLiteral("naptarazon"), naptarAzon}});
}

void SorozatKiveteleiTorles(const QVariant &sorozatAzon)
{
    if (sorozatAzon.isNull())
        return;
    db::exec(MyConnection(),
             QStringLiteral("delete l from naptar_munkalap_legenyseg l join naptar n on n.ID = l.nml_naptarazon"
                            " where n.ParentID = :sorozat and n.Type in (3, 4)"),
             {{QStringLiteral("sorozat"), sorozatAzon}});
    // The crew rows go first because that delete finds them by joining on these very naptar rows.
    // Reversing the two statements would leave those crew rows behind.
    db::exec(MyConnection(), QStringLiteral("delete from naptar where ParentID = :sorozat and Type in (3, 4)"),
             {{QStringLiteral("sorozat"), sorozatAzon}});
}

QList<TNaptarLegenysegTag> LegenysegHozzaad(const QVariant &naptarAzon, const QString &munkalapAzon,
                                            const TNaptarIdopont &kijelolt,
                                            const QList<TNaptarLegenysegTag> &kivalasztottak, QWidget *parent)
{
    QList<TNaptarLegenysegTag> hozzaadva;
    // Starts with the members already on the appointment and grows as members are added, so a
    // member repeated in the selection, or already assigned, gets no second row.
    QList<int> mar;
    for (const TNaptarLegenysegTag &t : EsemenyLegenysege(naptarAzon))
        mar << t.Azon;
    const QList<TNaptarIdopont> idopontok = EsemenyIdopontjai(naptarAzon, kijelolt);
    // a series clashes on a date: the message names it
    const bool sorozat = idopontok.size() > 1;
    for (const TNaptarLegenysegTag &t : kivalasztottak) {
        if (mar.contains(t.Azon))
            continue;
        QDateTime utkozes;
        db::inTransaction(MyConnection(), [&] {
            // another workstation booking the same member waits here until
            // this one is done, and then sees its row
            db::exec(MyConnection(),
                     QStringLiteral("select Legenyseg_AutoInc from legenyseg where Legenyseg_AutoInc = :tag for update"),
                     {{QStringLiteral("tag"), t.Azon}});
            // The check runs after the lock. A row inserted by another workstation for the same
            // member is therefore seen here before this one inserts.
            utkozes = ElsoUtkozes(t.Azon, idopontok, naptarAzon);
            // On a clash the lambda returns before the insert, so no row is written for this
            // member.
            if (utkozes.isValid())
                return;
            db::exec(MyConnection(),
                     QStringLiteral("insert into naptar_munkalap_legenyseg (nml_munkalap_azon, nml_naptarazon, nml_legenysegazon,"
                                    " nml_legenyseg_vezteteknev, nml_legenyseg_keresztnev)"
                                    " values (:munkalap, :naptar, :tag, :vezetek, :kereszt)"),
                     {{QStringLiteral("munkalap"), munkalapAzon.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                                                     : QVariant(munkalapAzon.trimmed())},
                      {QStringLiteral("naptar"), naptarAzon},
                      {QStringLiteral("tag"), t.Azon},
                      {QStringLiteral("vezetek"), t.VezetekNev},
                      {QStringLiteral("kereszt"), t.KeresztNev}});
        });
        // A clash is reported with its own warning, and the loop goes on with the next selected
        // member.
        if (utkozes.isValid()) {
            ui::Dialogs::warning(parent, UtkozesUzenet(t, sorozat ? utkozes : QDateTime()));
            continue;
        }
        mar << t.Azon;
        hozzaadva << t;
    }
    return hozzaadva;
}

namespace {

// The picker: every crew member with a check box; the checked ones when it
// was closed with its select button.
QList<TNaptarLegenysegTag> LegenysegValaszto(QWidget *parent)
{
    // The window is destroyed when this function returns. The data set below is parented to it, so
    // the data set is freed at the same time, after its rows have been read.
    auto w = std::make_unique<TAltalanosBongeszesForm>(parent);
    w->MyCloseAction = 1;
    auto *lista = new db::MemDataSet(w.get());
    lista->setObjectName(QStringLiteral("VT_Memtabla_1"));
    QSqlQuery q = db::exec(MyConnection(), QStringLiteral("SELECT Legenyseg_VezetekNev,Legenyseg_KeresztNev,Legenyseg_AutoInc\n"
                                                          "from legenyseg\n"
                                                          "order by Legenyseg_VezetekNev,Legenyseg_KeresztNev"));
    lista->copyStructure(q.record());
    // An extra int column holds the check box state. Every row starts at 0, and the rows read back
    // later are those whose value is 1.
    lista->addField(QStringLiteral("checkb"), QMetaType::fromType<int>());
    lista->open();
    while (q.next())
        lista->appendRow({q.value(0), q.value(1), q.value(2), 0});
    lista->first();
    w->VT_Memtabla_1 = lista;
    w->AltalanosBongeszesDataSource->setDataSet(lista);

    ui::DataGrid *g = w->AltalanosGrid;
    g->addColumn(QStringLiteral("Legenyseg_VezetekNev"), QStringLiteral("Vezetéknév"), 160).setReadOnly(true);
    g->addColumn(QStringLiteral("Legenyseg_KeresztNev"), QStringLiteral("Keresztnév"), 160).setReadOnly(true);
    g->addColumn(QStringLiteral("checkb"), QStringLiteral("Kiválasztás"), 90).setEditorKind(ui::GridEditorKind::Check);
    w->setWindowTitle(QStringLiteral("Legénység kiválasztása"));
    w->KeresesiIndex = 0;
    w->SetNavigatorSzerkesztes(true);
    w->exec();

    QList<TNaptarLegenysegTag> out;
    // Closing in any way other than the select button (a tag of 1) returns no members.
    if (w->KivalasztGombTag != 1)
        return out;
    // Called before the rows are read back, so an edit still open in the grid is settled before
    // the check values are read.
    lista->checkBrowseMode();
    const int fV = lista->fieldIndex(QStringLiteral("Legenyseg_VezetekNev"));
    const int fK = lista->fieldIndex(QStringLiteral("Legenyseg_KeresztNev"));
    const int fA = lista->fieldIndex(QStringLiteral("Legenyseg_AutoInc"));
    const int fC = lista->fieldIndex(QStringLiteral("checkb"));
    for (int i = 0; i < lista->recordCount(); ++i)
        if (lista->rowValue(i, fC).toInt() == 1)
            out << TNaptarLegenysegTag{lista->rowValue(i, fA).toInt(), lista->rowValue(i, fV).toString(),
                                       lista->rowValue(i, fK).toString()};
    return out;
}

} // namespace

void LegenysegAblak(const QVariant &naptarAzon, const QString &munkalapAzon, const TNaptarIdopont &kijelolt,
                    QWidget *parent)
{
    auto w = std::make_unique<TAltalanosBongeszesForm>(parent);
    w->MyCloseAction = 1;
    db::SqlDataSet *q = w->AltalanosBongeszesQuery;
    q->setSql(QStringLiteral("SELECT *\nfrom naptar_munkalap_legenyseg\nWhere nml_naptarazon=:naptarazon\n"
                             "order by nml_legenyseg_vezteteknev,nml_legenyseg_keresztnev"));
    q->setUpdateTable(QStringLiteral("naptar_munkalap_legenyseg"));
    q->setParam(QStringLiteral("naptarazon"), naptarAzon);
    q->open();

    ui::DataGrid *g = w->AltalanosGrid;
    g->addColumn(QStringLiteral("nml_legenyseg_vezteteknev"), QStringLiteral("Vezetéknév"), 160);
    g->addColumn(QStringLiteral("nml_legenyseg_keresztnev"), QStringLiteral("Keresztnév"), 160);
    w->KeresesiIndex = 0;
    w->resize(w->width() + 500, w->height());
    w->setWindowTitle(QStringLiteral("Legénység (naptár esemény) "));
    w->SetNavigatorFelvitel(true);
    w->CsakKilepesGombLatszik(QString());
    // New rows come from the picker, never as blank rows.
    TAltalanosBongeszesForm *ablak = w.get();
    QObject::connect(w->AltalanosNavigator, &ui::DbNavigator::buttonClicked, ablak,
                     [=](ui::DbNavigator::Button b, bool &kezelve) {
                         if (b != ui::DbNavigator::Insert)
                             return;
                         // Setting the flag takes over the navigator's insert, so no blank row is
                         // added. The grid is only refreshed when at least one member was actually
                         // assigned.
                         kezelve = true;
                         q->checkBrowseMode();
                         const QList<TNaptarLegenysegTag> valasztott = LegenysegValaszto(ablak);
                         if (!LegenysegHozzaad(naptarAzon, munkalapAzon, kijelolt, valasztott, ablak).isEmpty())
                             q->refresh();
                     });
    w->exec();
}
