/*
 * Installs the program's Hungarian user-interface texts from three sources. The first is a fixed
 * table of keyed texts for widgets, the data layer, exports, reports and the scheduler. The second
 * is Qt's own Hungarian translation for its standard dialogs, loaded once per process. The third
 * is the scheduler's label names, which a table in the database may supply.
 * KomponensSzovegekTelepit installs the table and the Qt translation. SchedulerCimkekBetolt needs
 * an open connection and installs its texts under the same scheduler.labelN and
 * scheduler.labelNone keys that the table fills.
 */
#include "komponensszovegek.h"

#include "taroltejarasmeghivas.h"

#include "widgets/texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// The table is built afresh on each call. Most placeholders are %1-style, for QString::arg.
// scheduler.reminders and the grid total entries use %s or %d instead, so whoever fills them needs
// that form. nav.info keeps bracketed tokens, such as [RecordIndex], for the code that shows it.
QHash<QString, QString> KomponensSzovegekTabla()
{
    // Keys are dotted area.name strings. Several keys share a text, such as the three cancel
    // entries, so each widget can be worded on its own without affecting the others.
    return {
        {QStringLiteral("memo.open"), QStringLiteral("Szöveg szerkesztése (F4)")},
        {QStringLiteral("memo.ok"), QStringLiteral("Rendben")},
        {QStringLiteral("memo.cancel"), QStringLiteral("Mégse")},
        // data kit, dialogs, progress and exports
        {QStringLiteral("db.connectionLost"), QStringLiteral("Megszakadt a kapcsolat az adatbázis-szerverrel.")},
        {QStringLiteral("db.connectionLostInTransaction"), QStringLiteral(" A folyamatban lévő mentés nem történt meg, a módosítások megmaradtak a képernyőn; mentse újra őket.")},
        {QStringLiteral("db.lockWaitTimeout"), QStringLiteral("Ezt a sort egy másik munkaállomás éppen menti (zárolja); semmi nem mentődött, a módosítások megmaradtak a képernyőn. Próbálja újra egy kicsit később.")},
        {QStringLiteral("db.connectionLostOutcomeUnknown"), QStringLiteral(" Nem tudható, hogy a módosítás elmentődött-e: ellenőrizze, és szükség esetén mentse újra.")},
        {QStringLiteral("db.connectionLostNoReconnect"), QStringLiteral(" Az újrakapcsolódás nem sikerült; próbálja újra később.")},
        {QStringLiteral("db.unknownConnection"), QStringLiteral("Ismeretlen adatbázis-kapcsolat: %1")},
        {QStringLiteral("db.unknownError"), QStringLiteral("Ismeretlen adatbázis hiba")},
        {QStringLiteral("db.fieldTooLong"), QStringLiteral("A(z) \"%1\" mező túl hosszú: %2 karakter, legfeljebb %3 karakter fér el.")},
        {QStringLiteral("db.fieldTooLongBytes"), QStringLiteral("A(z) \"%1\" mező túl hosszú: %2 karakter (%3 bájt), legfeljebb %4 bájt fér el.")},
        {QStringLiteral("edit.tooLong"), QStringLiteral("Ide legfeljebb %1 karakter fér; a szöveget nem illesztettem be (%2 karakter).")},
        {QStringLiteral("db.notOpen"), QStringLiteral("Az adathalmaz nincs megnyitva (%1).")},
        {QStringLiteral("db.opModify"), QStringLiteral("módosítás")},
        {QStringLiteral("db.opRefresh"), QStringLiteral("frissítés")},
        {QStringLiteral("db.opMove"), QStringLiteral("mozgás")},
        {QStringLiteral("db.opLocate"), QStringLiteral("keresés")},
        {QStringLiteral("db.readOnly"), QStringLiteral("Az adathalmaz csak olvasható.")},
        {QStringLiteral("db.noSuchField"), QStringLiteral("Nincs ilyen mező: %1")},
        {QStringLiteral("db.notEditing"), QStringLiteral("Az adatsor nincs szerkesztés alatt.")},
        {QStringLiteral("db.calculatedField"), QStringLiteral("A(z) %1 mező számított, nem írható.")},
        {QStringLiteral("db.memStructure"), QStringLiteral("A memóriatábla szerkezete csak zárt állapotban változhat.")},
        {QStringLiteral("db.noInsertTable"), QStringLiteral("Nincs megadva, melyik táblába kerüljön az új sor.")},
        {QStringLiteral("db.noUpdateTable"), QStringLiteral("Nincs megadva, melyik táblában kell módosítani.")},
        {QStringLiteral("db.noKeyFields"), QStringLiteral("A(z) %1 táblának nincs kulcsmezője, a sor nem módosítható.")},
        {QStringLiteral("db.cannotDelete"), QStringLiteral("A sor nem törölhető: nincs tábla vagy kulcsmező.")},
        {QStringLiteral("db.transactionStart"), QStringLiteral("A tranzakció nem indítható.")},
        {QStringLiteral("db.transactionEnd"), QStringLiteral("A tranzakció nem zárható le.")},
        {QStringLiteral("db.rowDeleted"), QStringLiteral("A sort időközben valaki más törölte.")},
        {QStringLiteral("db.rowChangedOrDeleted"), QStringLiteral("A sort időközben valaki más módosította vagy törölte.")},
        {QStringLiteral("db.rowChanged"), QStringLiteral("A sort időközben valaki más módosította.")},
        {QStringLiteral("db.rowChangedBy"), QStringLiteral("A sort időközben módosította: %1.")},
        {QStringLiteral("db.rowChangedReload"), QStringLiteral("\n\nIgen: a sor újraolvasása (a saját módosítás elvész).\nNem: a szerkesztés folytatása.")},
        {QStringLiteral("monitor.parameters"), QStringLiteral("  | paraméterek: :")},
        {QStringLiteral("monitor.error"), QStringLiteral("  | HIBA: ")},
        {QStringLiteral("dialog.yes"), QStringLiteral("Igen")},
        {QStringLiteral("dialog.no"), QStringLiteral("Nem")},
        {QStringLiteral("dialog.warningTitle"), QStringLiteral("Figyelmeztetés")},
        {QStringLiteral("dialog.noData"), QStringLiteral("Nincs adat!")},
        {QStringLiteral("dialog.errorTitle"), QStringLiteral("Hiba")},
        {QStringLiteral("dialog.errorPrefix"), QStringLiteral("Hiba: ")},
        {QStringLiteral("dialog.questionTitle"), QStringLiteral("Kérdés")},
        {QStringLiteral("app.unknownError"), QStringLiteral("Ismeretlen hiba történt.")},
        {QStringLiteral("progress.cancel"), QStringLiteral("Mégse")},
        {QStringLiteral("print.progress"), QStringLiteral("Nyomtatás...")},
        {QStringLiteral("export.cannotSave"), QStringLiteral("Nem sikerült a fájlt elmenteni: ")},
        {QStringLiteral("export.cancelled"), QStringLiteral("Az exportálás megszakítva, fájl nem készült.")},
        {QStringLiteral("export.tooManyRows"), QStringLiteral("Túl sok sor az Excel munkalaphoz (legfeljebb %1).")},
        {QStringLiteral("export.tooManyColumns"), QStringLiteral("Túl sok oszlop az Excel munkalaphoz.")},
        {QStringLiteral("export.sheetName"), QStringLiteral("Lista")},
        // grid and data tools
        {QStringLiteral("grid.groupByPrompt"), QStringLiteral("Húzzon ide egy oszlopnevet, hogy aszerint csoportosítsa az adatokat! Kattintson az oszlopok melletti nyílra a szűréshez!")},
        {QStringLiteral("grid.noData"), QStringLiteral("<Nincs adat>")},
        {QStringLiteral("grid.loadingRows"), QStringLiteral("Adatok betöltése folyamatban...")},
        {QStringLiteral("grid.filterRowPrompt"), QStringLiteral("Kattintson ide, hogy szűrést készítsen ...")},
        {QStringLiteral("grid.customizePrompt"), QStringLiteral("Klikk ide ha az oszlopokat meg akarod mutatni/el akarod rejteni/átmozgatni")},
        {QStringLiteral("grid.filterShowRows"), QStringLiteral("A következő sorokat mutatja meg: (dzsóker karaktereket lehet használni)")},
        {QStringLiteral("grid.filterAll"), QStringLiteral("(Összes)")},
        {QStringLiteral("grid.filterCustom"), QStringLiteral("(Egyéni...)")},
        {QStringLiteral("grid.filterBlanks"), QStringLiteral("(Üresek)")},
        {QStringLiteral("grid.filterNonBlanks"), QStringLiteral("(Nem üresek)")},
        {QStringLiteral("grid.opEquals"), QStringLiteral("egyenlő")},
        {QStringLiteral("grid.opNotEquals"), QStringLiteral("nem egyenlő")},
        {QStringLiteral("grid.opLess"), QStringLiteral("kisebb, mint")},
        {QStringLiteral("grid.opLessEqual"), QStringLiteral("kisebb vagy egyenlő, mint")},
        {QStringLiteral("grid.opGreater"), QStringLiteral("nagyobb, mint")},
        {QStringLiteral("grid.opGreaterEqual"), QStringLiteral("nagyobb vagy egyenlő, mint")},
        {QStringLiteral("grid.opLike"), QStringLiteral("olyan (hasonló)")},
        {QStringLiteral("grid.opNotLike"), QStringLiteral("nem olyan (nem hasonló)")},
        {QStringLiteral("grid.opBlank"), QStringLiteral("üres")},
        {QStringLiteral("grid.opNonBlank"), QStringLiteral("nem üres")},
        {QStringLiteral("grid.deleteRecord"), QStringLiteral("Törli a sort?")},
        {QStringLiteral("closing.title"), QStringLiteral("Figyelmeztetés")},
        {QStringLiteral("grid.deleteSelected"), QStringLiteral("Törli az összes kijelölt sort?")},
        {QStringLiteral("grid.memo"), QStringLiteral("(SZÖVEG)")},
        {QStringLiteral("grid.picture"), QStringLiteral("(KÉP)")},
        {QStringLiteral("grid.true"), QStringLiteral("Igaz")},
        {QStringLiteral("grid.false"), QStringLiteral("Hamis")},
        {QStringLiteral("grid.grandTotal"), QStringLiteral("Végösszeg")},
        {QStringLiteral("grid.sumTotal"), QStringLiteral("%s összesen")},
        {QStringLiteral("grid.countTotal"), QStringLiteral("%s darab")},
        {QStringLiteral("grid.sumSum"), QStringLiteral("%s összeadva")},
        {QStringLiteral("grid.saveChanges"), QStringLiteral("El szeretné menteni a változtatásokat?")},
        {QStringLiteral("grid.expandAll"), QStringLiteral("Minden csoport kinyitása")},
        {QStringLiteral("grid.collapseAll"), QStringLiteral("Minden csoport bezárása")},
        {QStringLiteral("grid.groupByColumn"), QStringLiteral("Csoportosítás ezen oszlop szerint")},
        {QStringLiteral("grid.ungroup"), QStringLiteral("Csoportosítás megszüntetése")},
        {QStringLiteral("grid.sortAscending"), QStringLiteral("Növekvő rendezés")},
        {QStringLiteral("grid.sortDescending"), QStringLiteral("Csökkenő rendezés")},
        {QStringLiteral("grid.clearSort"), QStringLiteral("Rendezés megszüntetése")},
        {QStringLiteral("grid.bestFit"), QStringLiteral("Optimális szélesség")},
        {QStringLiteral("grid.bestFitAll"), QStringLiteral("Optimális szélesség (minden oszlop)")},
        {QStringLiteral("grid.columnChooser"), QStringLiteral("Oszlopok")},
        {QStringLiteral("grid.filterRow"), QStringLiteral("Szűrősor")},
        {QStringLiteral("grid.filterClear"), QStringLiteral("Szűrés törlése")},
        {QStringLiteral("grid.filterCustomTitle"), QStringLiteral("Egyéni szűrő")},
        {QStringLiteral("grid.filterAnd"), QStringLiteral("és")},
        {QStringLiteral("grid.filterOr"), QStringLiteral("vagy")},
        {QStringLiteral("grid.details"), QStringLiteral("Részletek")},
        // navigator
        {QStringLiteral("nav.first"), QStringLiteral("Első")},
        {QStringLiteral("nav.priorPage"), QStringLiteral("Előző lap")},
        {QStringLiteral("nav.prior"), QStringLiteral("Előző")},
        {QStringLiteral("nav.next"), QStringLiteral("Következő")},
        {QStringLiteral("nav.nextPage"), QStringLiteral("Következő lap")},
        {QStringLiteral("nav.last"), QStringLiteral("Utolsó")},
        {QStringLiteral("nav.insert"), QStringLiteral("Új rekordot szúr be")},
        {QStringLiteral("nav.append"), QStringLiteral("Hozzáfűz")},
        {QStringLiteral("nav.delete"), QStringLiteral("Töröl")},
        {QStringLiteral("nav.edit"), QStringLiteral("Szerkeszt")},
        {QStringLiteral("nav.post"), QStringLiteral("Elment")},
        {QStringLiteral("nav.cancel"), QStringLiteral("Mégsem")},
        {QStringLiteral("nav.refresh"), QStringLiteral("Adat frissítés")},
        {QStringLiteral("nav.bookmarkSave"), QStringLiteral("Könyvjelző mentése")},
        {QStringLiteral("nav.bookmarkGoto"), QStringLiteral("Könyvjelzőhöz megy")},
        {QStringLiteral("nav.filter"), QStringLiteral("Szűrő")},
        {QStringLiteral("nav.info"), QStringLiteral("[RecordIndex] / [RecordCount]")},
        // editors
        {QStringLiteral("image.load"), QStringLiteral("Betölt...")},
        {QStringLiteral("image.clear"), QStringLiteral("Töröl")},
        {QStringLiteral("image.filter"), QStringLiteral("Képek (*.jpg *.jpeg *.png *.bmp *.gif);;Minden fájl (*)")},
        {QStringLiteral("image.notImage"), QStringLiteral("A fájl nem kép: %1")},
        {QStringLiteral("image.cannotRead"), QStringLiteral("A fájl nem olvasható: %1")},
        {QStringLiteral("color.custom"), QStringLiteral("Egyéni szín...")},
        {QStringLiteral("grid.opInPeriod"), QStringLiteral("időszak:")},
        {QStringLiteral("grid.dateToday"), QStringLiteral("Ma")},
        {QStringLiteral("grid.dateYesterday"), QStringLiteral("Tegnap")},
        {QStringLiteral("grid.dateTomorrow"), QStringLiteral("Holnap")},
        {QStringLiteral("grid.dateLast7Days"), QStringLiteral("Az utolsó 7 nap")},
        {QStringLiteral("grid.dateLast14Days"), QStringLiteral("Az utolsó 14 nap")},
        {QStringLiteral("grid.dateLast30Days"), QStringLiteral("Az utolsó 30 nap")},
        {QStringLiteral("grid.dateNext7Days"), QStringLiteral("A következő 7 nap")},
        {QStringLiteral("grid.dateNext14Days"), QStringLiteral("A következő 14 nap")},
        {QStringLiteral("grid.dateNext30Days"), QStringLiteral("A következő 30 nap")},
        {QStringLiteral("grid.dateThisWeek"), QStringLiteral("Ez a hét")},
        {QStringLiteral("grid.dateLastWeek"), QStringLiteral("Múlt hét")},
        {QStringLiteral("grid.dateNextWeek"), QStringLiteral("Jövő hét")},
        {QStringLiteral("grid.dateEarlierThisWeek"), QStringLiteral("A hét korábbi napjai")},
        {QStringLiteral("grid.dateLaterThisWeek"), QStringLiteral("A hét későbbi napjai")},
        {QStringLiteral("grid.dateThisMonth"), QStringLiteral("Ez a hónap")},
        {QStringLiteral("grid.dateLastMonth"), QStringLiteral("Múlt hónap")},
        {QStringLiteral("grid.dateNextMonth"), QStringLiteral("Jövő hónap")},
        {QStringLiteral("grid.dateEarlierThisMonth"), QStringLiteral("A hónap korábbi napjai")},
        {QStringLiteral("grid.dateLaterThisMonth"), QStringLiteral("A hónap későbbi napjai")},
        {QStringLiteral("grid.dateThisYear"), QStringLiteral("Ez az év")},
        {QStringLiteral("grid.dateLastYear"), QStringLiteral("Tavaly")},
        {QStringLiteral("grid.dateNextYear"), QStringLiteral("Jövőre")},
        {QStringLiteral("grid.dateEarlierThisYear"), QStringLiteral("Az év korábbi napjai")},
        {QStringLiteral("grid.dateLaterThisYear"), QStringLiteral("Az év későbbi napjai")},
        {QStringLiteral("grid.datePriorThisYear"), QStringLiteral("Az idei év előtt")},
        {QStringLiteral("grid.dateBeyondThisYear"), QStringLiteral("Az idei év után")},
        {QStringLiteral("grid.dateMonthItem"), QStringLiteral("%1. %2")},
        {QStringLiteral("grid.dateYearItem"), QStringLiteral("%1.")},
        {QStringLiteral("grid.detailExpand"), QStringLiteral("Részletek megmutatása")},
        {QStringLiteral("calc.open"), QStringLiteral("Számológép (F4)")},
        {QStringLiteral("date.invalid"), QStringLiteral("A(z) „%1” nem dátum. Így írja: 2026.12.22. (pontok nélkül: 20261222), az idei év egy napját így: 12.22. A mező értéke marad: %2.")},
        {QStringLiteral("date.invalidDateTime"), QStringLiteral("A(z) „%1” nem dátum és időpont. Így írja: 2026.12.22. 10:00 (pontok nélkül: 20261222 1000), az idei év egy napját így: 12.22 10:00, a mutatott nap egy időpontját így: 10:00. A mező értéke marad: %2.")},
        {QStringLiteral("date.timeNotAllowed"), QStringLiteral("Ebbe a mezőbe csak dátum írható, időpont nélkül: „%1”. A mező értéke marad: %2.")},
        {QStringLiteral("date.empty"), QStringLiteral("üres")},
        {QStringLiteral("edit.needsEdit"), QStringLiteral("A beírás itt még nem változtat semmit: előbb nyomja meg a \u25B2 (Szerkeszt) gombot, vagy kapcsolja be az „Automata szerkesztés” jelölőt.")},
        {QStringLiteral("calc.backspace"), QStringLiteral("Visszatörlés")},
        {QStringLiteral("calc.divideByZero"), QStringLiteral("Nullával nem lehet osztani")},
        {QStringLiteral("calc.overflow"), QStringLiteral("Az eredmény túl nagy")},
        {QStringLiteral("calc.outOfRange"), QStringLiteral("Az eredmény nem fér el a mezőben")},
        // reports
        {QStringLiteral("reports.cannotWrite"), QStringLiteral("A(z) %1 állomány nem írható: %2")},
        {QStringLiteral("reports.noFolder"), QStringLiteral("a mappa nem létezik.")},
        {QStringLiteral("reports.printFailed"), QStringLiteral("a nyomtatás nem sikerült.")},
        {QStringLiteral("reports.cannotRename"), QStringLiteral("az állomány nem nevezhető át.")},
        {QStringLiteral("reports.pdfUnknown"), QStringLiteral("a PDF állomány szerkezete ismeretlen.")},
        // scheduler
        {QStringLiteral("scheduler.endBeforeStart"), QStringLiteral("A befejező dátum korábbi, mint a kezdő dátum")},
        {QStringLiteral("scheduler.reminders"), QStringLiteral("%d Emlékeztetők")},
        {QStringLiteral("scheduler.deleteSeries"), QStringLiteral("Sorozat törlése")},
        {QStringLiteral("scheduler.menuNew"), QStringLiteral("Új esemény")},
        {QStringLiteral("scheduler.menuOpen"), QStringLiteral("Megnyitás")},
        {QStringLiteral("scheduler.menuDelete"), QStringLiteral("Törlés")},
        {QStringLiteral("scheduler.menuDeleteOccurrence"), QStringLiteral("Csak ennek az előfordulásnak a törlése")},
        {QStringLiteral("scheduler.recurrenceInvalid"), QStringLiteral("Az ismétlődési szabály nem értelmezhető: %1")},
        {QStringLiteral("scheduler.eventGone"), QStringLiteral("Az esemény már nem létezik.")},
        {QStringLiteral("scheduler.editorTitle"), QStringLiteral("Esemény")},
        {QStringLiteral("scheduler.caption"), QStringLiteral("Tárgy:")},
        {QStringLiteral("scheduler.location"), QStringLiteral("Helyszín:")},
        {QStringLiteral("scheduler.start"), QStringLiteral("Kezdés:")},
        {QStringLiteral("scheduler.finish"), QStringLiteral("Befejezés:")},
        {QStringLiteral("scheduler.allDay"), QStringLiteral("Egész napos esemény")},
        {QStringLiteral("scheduler.label"), QStringLiteral("Címke:")},
        {QStringLiteral("scheduler.state"), QStringLiteral("Állapot:")},
        {QStringLiteral("scheduler.stateFree"), QStringLiteral("Szabad")},
        {QStringLiteral("scheduler.stateTentative"), QStringLiteral("Feltételes")},
        {QStringLiteral("scheduler.stateBusy"), QStringLiteral("Elfoglalt")},
        {QStringLiteral("scheduler.stateOutOfOffice"), QStringLiteral("Házon kívül")},
        {QStringLiteral("scheduler.reminder"), QStringLiteral("Emlékeztető:")},
        {QStringLiteral("scheduler.reminderMinutes"), QStringLiteral("%1 perccel előtte")},
        {QStringLiteral("scheduler.message"), QStringLiteral("Üzenet:")},
        {QStringLiteral("scheduler.ok"), QStringLiteral("OK")},
        {QStringLiteral("scheduler.cancel"), QStringLiteral("Mégse")},
        {QStringLiteral("scheduler.moreEvents"), QStringLiteral("+%1 további")},
        {QStringLiteral("scheduler.weekCaption"), QStringLiteral("%1. hét: %2 - %3")},
        {QStringLiteral("scheduler.ganttTask"), QStringLiteral("Esemény")},
        {QStringLiteral("scheduler.recurrence"), QStringLiteral("Ismétlődés:")},
        {QStringLiteral("scheduler.recurrenceNone"), QStringLiteral("(nincs)")},
        {QStringLiteral("scheduler.recurrenceDaily"), QStringLiteral("Naponta")},
        {QStringLiteral("scheduler.recurrenceWorkDays"), QStringLiteral("Minden munkanapon")},
        {QStringLiteral("scheduler.recurrenceWeekly"), QStringLiteral("Hetente")},
        {QStringLiteral("scheduler.recurrenceMonthly"), QStringLiteral("Havonta")},
        {QStringLiteral("scheduler.recurrenceYearly"), QStringLiteral("Évente")},
        {QStringLiteral("scheduler.recurrenceCustom"), QStringLiteral("Egyéni szabály")},
        {QStringLiteral("scheduler.recurrenceEnd"), QStringLiteral("Vége:")},
        {QStringLiteral("scheduler.recurrenceCount"), QStringLiteral("%1 alkalom után")},
        {QStringLiteral("scheduler.recurrenceForever"), QStringLiteral("nincs befejező dátum")},
        {QStringLiteral("scheduler.reminderTitle"), QStringLiteral("Emlékeztetők")},
        {QStringLiteral("scheduler.reminderDismiss"), QStringLiteral("Elvetés")},
        {QStringLiteral("scheduler.reminderDue"), QStringLiteral("%1 - %2")},
        {QStringLiteral("scheduler.editOccurrenceTitle"), QStringLiteral("Ismétlődő esemény megnyitása")},
        {QStringLiteral("scheduler.editOccurrence"), QStringLiteral("\"%1\" ismétlődő esemény. Csak ezt az előfordulását módosítja? (Nem: a teljes sorozat)")},
        {QStringLiteral("scheduler.deleteOccurrence"), QStringLiteral("\"%1\" ismétlődő esemény. Csak ezt az előfordulását törli? (Nem: a teljes sorozat)")},
        {QStringLiteral("scheduler.labelNone"), QStringLiteral("Semmilyen")},
        {QStringLiteral("scheduler.labelCustom"), QStringLiteral("Saját szín")},
        {QStringLiteral("scheduler.label0"), QStringLiteral("Fontos")},
        {QStringLiteral("scheduler.label1"), QStringLiteral("Üzleti")},
        {QStringLiteral("scheduler.label2"), QStringLiteral("Személyes")},
        {QStringLiteral("scheduler.label3"), QStringLiteral("Szabadság")},
        {QStringLiteral("scheduler.label4"), QStringLiteral("Fontos részvétel")},
        {QStringLiteral("scheduler.label5"), QStringLiteral("Utazás szükséges")},
        {QStringLiteral("scheduler.label6"), QStringLiteral("Előkészület szükséges")},
        {QStringLiteral("scheduler.label7"), QStringLiteral("Születésnap")},
        {QStringLiteral("scheduler.label8"), QStringLiteral("Évforduló")},
        {QStringLiteral("scheduler.label9"), QStringLiteral("Telefonálás")},
    };
}

bool KomponensSzovegekTelepit()
{
    // The table is installed on every call, before the once-only check, so the return value speaks
    // only of Qt's translation.
    ui::Texts::install(KomponensSzovegekTabla());

    // Qt's own dialogs and context menus (once per process)
    static QTranslator *qtForditas = nullptr;
    // Once the translator is loaded, later calls return true at once without loading it again.
    if (qtForditas)
        return true;
    // Without an application object there is nothing to parent the translator to or install it in.
    // The call returns false and the static stays null, so a later call can try again.
    if (!QCoreApplication::instance())
        return false;
    // Parented to the application, the translator is freed with it; the static pointer only
    // records that loading succeeded.
    auto *t = new QTranslator(QCoreApplication::instance());
    // qtbase_hu is looked for in Qt's translations folder; if it is missing, Qt's dialogs keep
    // their built-in texts.
    if (!t->load(QStringLiteral("qtbase_hu"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // After a failed load the object is deleted and the static stays null, so the next call
        // retries.
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    // The static is set only after the translator is installed, so a failure above never marks the
    // work as done.
    qtForditas = t;
    return true;
}

QStringList SchedulerCimkeAzonositok()
{
    // The list holds the 'None' id followed by ids ending in 0 to 9, eleven in all. They match the
    // table's scheduler.labelNone and scheduler.label0..9 keys. scheduler.labelCustom has no id
    // here, so the database never replaces it.
    QStringList out{QStringLiteral("scxEventLabelNone")};
    // The bound is inclusive, giving ten numbered ids.
    for (int i = 0; i <= 9; ++i)
        out << QStringLiteral("scxEventLabel%1").arg(i);
    return out;
}

QString SchedulerCimkeSzovegAzon(const QString &belsoAzonosito)
{
    // The prefix is dropped by its length only, without checking that it is there. Example:
    // 'scxEventLabel3' gives '3' and 'scxEventLabelNone' gives 'None', so the keys become
    // 'scheduler.label3' and 'scheduler.labelNone'.
    const QString utotag = belsoAzonosito.mid(QStringLiteral("scxEventLabel").size());
    return QStringLiteral("scheduler.label") + utotag;
}

bool SchedulerCimkekBetolt(const QSqlDatabase &conn)
{
    T_TEM_Parameter van;
    // First checks whether the translation table exists in the connection's own database; without
    // it, the table's label texts stay in force.
    van.sSql = QStringLiteral("SELECT Count(*) Vissza FROM INFORMATION_SCHEMA.TABLES"
                              " WHERE table_schema = :Adatbazis AND table_name = 'y_scheduler_forditas'");
    van.HivasTipus = HivasLekerdezes;
    van.conn = conn;
    // The schema name is bound as a parameter, not pasted into the SQL.
    van.QueryParameterek = {{QStringLiteral("Adatbazis"), conn.databaseName()}};
    // Only the text '1' counts as present; any other answer returns false and installs nothing.
    if (SqlHivParameterekkel(van) != QLatin1String("1"))
        return false;

    // Answers are collected first and installed together below.
    QHash<QString, QString> cimkek;
    // One query runs per id, eleven in all.
    for (const QString &azon : SchedulerCimkeAzonositok()) {
        T_TEM_Parameter p;
        p.sSql = QStringLiteral("Select ycf_MegvaltoztatottNev vissza from y_scheduler_forditas"
                                " where ycf_BelsoAzonosito = :Azon");
        p.HivasTipus = HivasLekerdezes;
        p.conn = conn;
        // The id is bound as a parameter.
        p.QueryParameterek = {{QStringLiteral("Azon"), azon}};
        // The answer is stored under the table's key exactly as returned, with no check for an
        // empty result.
        cimkek.insert(SchedulerCimkeSzovegAzon(azon), SqlHivParameterekkel(p));
    }
    // All label texts are installed in one call after every query has run.
    ui::Texts::install(cimkek);
    return true;
}
