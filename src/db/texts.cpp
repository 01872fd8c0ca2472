/*
 * Holds the application's user-interface texts by identifier: a built-in English table, plus a
 * working table that starts as a copy of it. Texts::get() looks an identifier up in the working
 * table, then in the English table, and finally falls back to the identifier itself.
 * Texts::install() overlays entries onto the working table, and Texts::reset() puts the English
 * table back. Both tables are function-local statics built by makeEnglish() on first use, so any
 * call may come first.
 */
#include "texts.h"

namespace ui {

namespace {

// Builds a new hash on each call, used for the first fill of both tables and again on every
// reset(). Texts keep placeholders such as %1, %2, %s and %d, and get() returns them unfilled. A
// few values begin with a space or with line breaks and are meant to be appended to another text.
QHash<QString, QString> makeEnglish()
{
    // identifier -> English default. Controls add theirs here; keep the
    // identifiers stable, the application's tables refer to them.
    return {
        {QStringLiteral("grid.groupByPrompt"), QStringLiteral("Drag a column header here to group by that column")},
        {QStringLiteral("grid.noData"), QStringLiteral("<No data to display>")},
        {QStringLiteral("grid.loadingRows"), QStringLiteral("Loading rows...")},
        {QStringLiteral("grid.filterRowPrompt"), QStringLiteral("Click here to define a filter")},
        {QStringLiteral("grid.customizePrompt"), QStringLiteral("Click here to show/hide/move columns")},
        {QStringLiteral("grid.filterShowRows"), QStringLiteral("Show rows where:")},
        {QStringLiteral("grid.filterAll"), QStringLiteral("(All)")},
        {QStringLiteral("grid.filterCustom"), QStringLiteral("(Custom...)")},
        {QStringLiteral("grid.filterBlanks"), QStringLiteral("(Blanks)")},
        {QStringLiteral("grid.filterNonBlanks"), QStringLiteral("(NonBlanks)")},
        {QStringLiteral("grid.opEquals"), QStringLiteral("equals")},
        {QStringLiteral("grid.opNotEquals"), QStringLiteral("does not equal")},
        {QStringLiteral("grid.opLess"), QStringLiteral("is less than")},
        {QStringLiteral("grid.opLessEqual"), QStringLiteral("is less than or equal to")},
        {QStringLiteral("grid.opGreater"), QStringLiteral("is greater than")},
        {QStringLiteral("grid.opGreaterEqual"), QStringLiteral("is greater than or equal to")},
        {QStringLiteral("grid.opLike"), QStringLiteral("like")},
        {QStringLiteral("grid.opNotLike"), QStringLiteral("not like")},
        {QStringLiteral("grid.opBlank"), QStringLiteral("is blank")},
        {QStringLiteral("grid.opNonBlank"), QStringLiteral("is not blank")},
        {QStringLiteral("grid.deleteRecord"), QStringLiteral("Delete record?")},
        {QStringLiteral("closing.title"), QStringLiteral("Warning")},
        {QStringLiteral("grid.deleteSelected"), QStringLiteral("Delete all selected records?")},
        {QStringLiteral("grid.memo"), QStringLiteral("(MEMO)")},
        {QStringLiteral("grid.picture"), QStringLiteral("(PICTURE)")},
        {QStringLiteral("grid.true"), QStringLiteral("True")},
        {QStringLiteral("grid.false"), QStringLiteral("False")},
        {QStringLiteral("grid.grandTotal"), QStringLiteral("Grand Total")},
        {QStringLiteral("grid.sumTotal"), QStringLiteral("%s Total")},
        {QStringLiteral("grid.countTotal"), QStringLiteral("%s Count")},
        {QStringLiteral("grid.sumSum"), QStringLiteral("%s Sum")},
        {QStringLiteral("grid.saveChanges"), QStringLiteral("Do you want to save changes?")},
        {QStringLiteral("grid.expandAll"), QStringLiteral("Expand all groups")},
        {QStringLiteral("grid.collapseAll"), QStringLiteral("Collapse all groups")},
        {QStringLiteral("grid.groupByColumn"), QStringLiteral("Group by this column")},
        {QStringLiteral("grid.ungroup"), QStringLiteral("Ungroup")},
        {QStringLiteral("grid.sortAscending"), QStringLiteral("Sort ascending")},
        {QStringLiteral("grid.sortDescending"), QStringLiteral("Sort descending")},
        {QStringLiteral("grid.clearSort"), QStringLiteral("Clear sorting")},
        {QStringLiteral("grid.bestFit"), QStringLiteral("Best fit")},
        {QStringLiteral("grid.bestFitAll"), QStringLiteral("Best fit (all columns)")},
        {QStringLiteral("grid.columnChooser"), QStringLiteral("Columns")},
        {QStringLiteral("grid.filterRow"), QStringLiteral("Filter row")},
        {QStringLiteral("grid.filterClear"), QStringLiteral("Clear filter")},
        {QStringLiteral("grid.filterCustomTitle"), QStringLiteral("Custom filter")},
        {QStringLiteral("grid.filterAnd"), QStringLiteral("and")},
        {QStringLiteral("grid.filterOr"), QStringLiteral("or")},
        {QStringLiteral("grid.details"), QStringLiteral("Details")},
        {QStringLiteral("nav.first"), QStringLiteral("First")},
        {QStringLiteral("nav.priorPage"), QStringLiteral("Prior page")},
        {QStringLiteral("nav.prior"), QStringLiteral("Prior")},
        {QStringLiteral("nav.next"), QStringLiteral("Next")},
        {QStringLiteral("nav.nextPage"), QStringLiteral("Next page")},
        {QStringLiteral("nav.last"), QStringLiteral("Last")},
        {QStringLiteral("nav.insert"), QStringLiteral("Insert")},
        {QStringLiteral("nav.append"), QStringLiteral("Append")},
        {QStringLiteral("nav.delete"), QStringLiteral("Delete")},
        {QStringLiteral("nav.edit"), QStringLiteral("Edit")},
        {QStringLiteral("nav.post"), QStringLiteral("Post")},
        {QStringLiteral("nav.cancel"), QStringLiteral("Cancel")},
        {QStringLiteral("nav.refresh"), QStringLiteral("Refresh")},
        {QStringLiteral("nav.bookmarkSave"), QStringLiteral("Save bookmark")},
        {QStringLiteral("nav.bookmarkGoto"), QStringLiteral("Go to bookmark")},
        {QStringLiteral("nav.filter"), QStringLiteral("Filter")},
        {QStringLiteral("nav.info"), QStringLiteral("[RecordIndex] / [RecordCount]")},
        {QStringLiteral("image.load"), QStringLiteral("Load...")},
        {QStringLiteral("image.clear"), QStringLiteral("Clear")},
        {QStringLiteral("image.filter"), QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp *.gif);;All files (*)")},
        {QStringLiteral("image.notImage"), QStringLiteral("The file is not a picture: %1")},
        {QStringLiteral("image.cannotRead"), QStringLiteral("The file cannot be read: %1")},
        {QStringLiteral("color.custom"), QStringLiteral("Custom...")},
        {QStringLiteral("grid.opInPeriod"), QStringLiteral("is in")},
        {QStringLiteral("grid.dateToday"), QStringLiteral("Today")},
        {QStringLiteral("grid.dateYesterday"), QStringLiteral("Yesterday")},
        {QStringLiteral("grid.dateTomorrow"), QStringLiteral("Tomorrow")},
        {QStringLiteral("grid.dateLast7Days"), QStringLiteral("Last 7 days")},
        {QStringLiteral("grid.dateLast14Days"), QStringLiteral("Last 14 days")},
        {QStringLiteral("grid.dateLast30Days"), QStringLiteral("Last 30 days")},
        {QStringLiteral("grid.dateNext7Days"), QStringLiteral("Next 7 days")},
        {QStringLiteral("grid.dateNext14Days"), QStringLiteral("Next 14 days")},
        {QStringLiteral("grid.dateNext30Days"), QStringLiteral("Next 30 days")},
        {QStringLiteral("grid.dateThisWeek"), QStringLiteral("This week")},
        {QStringLiteral("grid.dateLastWeek"), QStringLiteral("Last week")},
        {QStringLiteral("grid.dateNextWeek"), QStringLiteral("Next week")},
        {QStringLiteral("grid.dateEarlierThisWeek"), QStringLiteral("Earlier this week")},
        {QStringLiteral("grid.dateLaterThisWeek"), QStringLiteral("Later this week")},
        {QStringLiteral("grid.dateThisMonth"), QStringLiteral("This month")},
        {QStringLiteral("grid.dateLastMonth"), QStringLiteral("Last month")},
        {QStringLiteral("grid.dateNextMonth"), QStringLiteral("Next month")},
        {QStringLiteral("grid.dateEarlierThisMonth"), QStringLiteral("Earlier this month")},
        {QStringLiteral("grid.dateLaterThisMonth"), QStringLiteral("Later this month")},
        {QStringLiteral("grid.dateThisYear"), QStringLiteral("This year")},
        {QStringLiteral("grid.dateLastYear"), QStringLiteral("Last year")},
        {QStringLiteral("grid.dateNextYear"), QStringLiteral("Next year")},
        {QStringLiteral("grid.dateEarlierThisYear"), QStringLiteral("Earlier this year")},
        {QStringLiteral("grid.dateLaterThisYear"), QStringLiteral("Later this year")},
        {QStringLiteral("grid.datePriorThisYear"), QStringLiteral("Prior to this year")},
        {QStringLiteral("grid.dateBeyondThisYear"), QStringLiteral("Beyond this year")},
        {QStringLiteral("grid.dateMonthItem"), QStringLiteral("%2 %1")},
        {QStringLiteral("grid.dateYearItem"), QStringLiteral("%1")},
        {QStringLiteral("grid.detailExpand"), QStringLiteral("Show details")},
        {QStringLiteral("calc.open"), QStringLiteral("Calculator (F4)")},
        {QStringLiteral("calc.backspace"), QStringLiteral("Backspace")},
        {QStringLiteral("calc.divideByZero"), QStringLiteral("Cannot divide by zero")},
        {QStringLiteral("calc.overflow"), QStringLiteral("The result is too large")},
        {QStringLiteral("calc.outOfRange"), QStringLiteral("The result does not fit the field")},
        {QStringLiteral("scheduler.endBeforeStart"), QStringLiteral("The end date you entered occurs before the start date.")},
        {QStringLiteral("scheduler.reminders"), QStringLiteral("%d Reminders")},
        {QStringLiteral("scheduler.deleteSeries"), QStringLiteral("Delete the series")},
        {QStringLiteral("scheduler.recurrenceInvalid"), QStringLiteral("The recurrence rule cannot be read: %1")},
        {QStringLiteral("scheduler.eventGone"), QStringLiteral("The appointment no longer exists.")},
        {QStringLiteral("scheduler.editorTitle"), QStringLiteral("Appointment")},
        {QStringLiteral("scheduler.caption"), QStringLiteral("Subject:")},
        {QStringLiteral("scheduler.location"), QStringLiteral("Location:")},
        {QStringLiteral("scheduler.start"), QStringLiteral("Start time:")},
        {QStringLiteral("scheduler.finish"), QStringLiteral("End time:")},
        {QStringLiteral("scheduler.allDay"), QStringLiteral("All day event")},
        {QStringLiteral("scheduler.label"), QStringLiteral("Label:")},
        {QStringLiteral("scheduler.state"), QStringLiteral("Show time as:")},
        {QStringLiteral("scheduler.stateFree"), QStringLiteral("Free")},
        {QStringLiteral("scheduler.stateTentative"), QStringLiteral("Tentative")},
        {QStringLiteral("scheduler.stateBusy"), QStringLiteral("Busy")},
        {QStringLiteral("scheduler.stateOutOfOffice"), QStringLiteral("Out of office")},
        {QStringLiteral("scheduler.reminder"), QStringLiteral("Reminder:")},
        {QStringLiteral("scheduler.reminderMinutes"), QStringLiteral("%1 minutes before")},
        {QStringLiteral("scheduler.message"), QStringLiteral("Message:")},
        {QStringLiteral("scheduler.ok"), QStringLiteral("OK")},
        {QStringLiteral("scheduler.cancel"), QStringLiteral("Cancel")},
        {QStringLiteral("scheduler.moreEvents"), QStringLiteral("+%1 more")},
        {QStringLiteral("scheduler.weekCaption"), QStringLiteral("Week %1: %2 - %3")},
        {QStringLiteral("scheduler.ganttTask"), QStringLiteral("Appointment")},
        {QStringLiteral("scheduler.recurrence"), QStringLiteral("Recurrence:")},
        {QStringLiteral("scheduler.recurrenceNone"), QStringLiteral("(none)")},
        {QStringLiteral("scheduler.recurrenceDaily"), QStringLiteral("Daily")},
        {QStringLiteral("scheduler.recurrenceWorkDays"), QStringLiteral("Every weekday")},
        {QStringLiteral("scheduler.recurrenceWeekly"), QStringLiteral("Weekly")},
        {QStringLiteral("scheduler.recurrenceMonthly"), QStringLiteral("Monthly")},
        {QStringLiteral("scheduler.recurrenceYearly"), QStringLiteral("Yearly")},
        {QStringLiteral("scheduler.recurrenceCustom"), QStringLiteral("Custom rule")},
        {QStringLiteral("scheduler.recurrenceEnd"), QStringLiteral("End after:")},
        {QStringLiteral("scheduler.recurrenceCount"), QStringLiteral("%1 occurrences")},
        {QStringLiteral("scheduler.recurrenceForever"), QStringLiteral("no end date")},
        {QStringLiteral("scheduler.reminderTitle"), QStringLiteral("Reminders")},
        {QStringLiteral("scheduler.reminderDismiss"), QStringLiteral("Dismiss")},
        {QStringLiteral("scheduler.reminderDue"), QStringLiteral("%1 - %2")},
        {QStringLiteral("scheduler.editOccurrenceTitle"), QStringLiteral("Open recurring item")},
        {QStringLiteral("scheduler.editOccurrence"), QStringLiteral("\"%1\" is a recurring appointment. Do you want to change only this occurrence?")},
        {QStringLiteral("scheduler.deleteOccurrence"), QStringLiteral("\"%1\" is a recurring appointment. Do you want to delete only this occurrence?")},
        {QStringLiteral("scheduler.labelNone"), QStringLiteral("None")},
        {QStringLiteral("scheduler.labelCustom"), QStringLiteral("Own colour")},
        {QStringLiteral("scheduler.label0"), QStringLiteral("Important")},
        {QStringLiteral("scheduler.label1"), QStringLiteral("Business")},
        {QStringLiteral("scheduler.label2"), QStringLiteral("Personal")},
        {QStringLiteral("scheduler.label3"), QStringLiteral("Vacation")},
        {QStringLiteral("scheduler.label4"), QStringLiteral("Must Attend")},
        {QStringLiteral("scheduler.label5"), QStringLiteral("Travel Required")},
        {QStringLiteral("scheduler.label6"), QStringLiteral("Needs Preparation")},
        {QStringLiteral("scheduler.label7"), QStringLiteral("Birthday")},
        {QStringLiteral("scheduler.label8"), QStringLiteral("Anniversary")},
        {QStringLiteral("scheduler.label9"), QStringLiteral("Phone Call")},
        {QStringLiteral("memo.open"), QStringLiteral("Edit the text (F4)")},
        {QStringLiteral("memo.ok"), QStringLiteral("OK")},
        {QStringLiteral("memo.cancel"), QStringLiteral("Cancel")},
        // data kit, dialogs, progress and exports
        {QStringLiteral("db.connectionLost"), QStringLiteral("The connection to the database server was lost.")},
        {QStringLiteral("db.connectionLostInTransaction"), QStringLiteral(" The save in progress did not happen; the changes are kept on the screen; save them again.")},
        {QStringLiteral("db.connectionLostOutcomeUnknown"), QStringLiteral(" It is not known whether the change was saved: check it and save again if needed.")},
        {QStringLiteral("db.connectionLostNoReconnect"), QStringLiteral(" Reconnecting failed; try again later.")},
        {QStringLiteral("db.unknownConnection"), QStringLiteral("Unknown database connection: %1")},
        {QStringLiteral("db.unknownError"), QStringLiteral("Unknown database error")},
        {QStringLiteral("db.notOpen"), QStringLiteral("The data set is not open (%1).")},
        {QStringLiteral("db.opModify"), QStringLiteral("modify")},
        {QStringLiteral("db.opRefresh"), QStringLiteral("refresh")},
        {QStringLiteral("db.opMove"), QStringLiteral("move")},
        {QStringLiteral("db.opLocate"), QStringLiteral("locate")},
        {QStringLiteral("db.readOnly"), QStringLiteral("The data set is read-only.")},
        {QStringLiteral("db.noSuchField"), QStringLiteral("No such field: %1")},
        {QStringLiteral("db.notEditing"), QStringLiteral("The row is not being edited.")},
        {QStringLiteral("db.calculatedField"), QStringLiteral("The field %1 is calculated and cannot be written.")},
        {QStringLiteral("db.memStructure"), QStringLiteral("The structure of an in-memory table can change only while it is closed.")},
        {QStringLiteral("db.noInsertTable"), QStringLiteral("No table is set for the new row.")},
        {QStringLiteral("db.noUpdateTable"), QStringLiteral("No table is set for the update.")},
        {QStringLiteral("db.noKeyFields"), QStringLiteral("The table %1 has no key field; the row cannot be updated.")},
        {QStringLiteral("db.cannotDelete"), QStringLiteral("The row cannot be deleted: no table or key field.")},
        {QStringLiteral("db.transactionStart"), QStringLiteral("The transaction cannot be started.")},
        {QStringLiteral("db.transactionEnd"), QStringLiteral("The transaction cannot be finished.")},
        {QStringLiteral("db.rowDeleted"), QStringLiteral("Someone else deleted the row meanwhile.")},
        {QStringLiteral("db.rowChangedOrDeleted"), QStringLiteral("Someone else changed or deleted the row meanwhile.")},
        {QStringLiteral("db.rowChanged"), QStringLiteral("Someone else changed the row meanwhile.")},
        {QStringLiteral("db.rowChangedBy"), QStringLiteral("The row was changed meanwhile by: %1.")},
        {QStringLiteral("db.rowChangedReload"), QStringLiteral("\n\nYes: read the row again (your change is lost).\nNo: go on editing.")},
        {QStringLiteral("monitor.parameters"), QStringLiteral("  | parameters: :")},
        {QStringLiteral("monitor.error"), QStringLiteral("  | ERROR: ")},
        {QStringLiteral("dialog.yes"), QStringLiteral("Yes")},
        {QStringLiteral("dialog.no"), QStringLiteral("No")},
        {QStringLiteral("dialog.warningTitle"), QStringLiteral("Warning")},
        {QStringLiteral("dialog.noData"), QStringLiteral("No data!")},
        {QStringLiteral("dialog.errorTitle"), QStringLiteral("Error")},
        {QStringLiteral("dialog.errorPrefix"), QStringLiteral("Error: ")},
        {QStringLiteral("dialog.questionTitle"), QStringLiteral("Question")},
        {QStringLiteral("app.unknownError"), QStringLiteral("An unknown error occurred.")},
        {QStringLiteral("progress.cancel"), QStringLiteral("Cancel")},
        {QStringLiteral("print.progress"), QStringLiteral("Printing...")},
        {QStringLiteral("export.cannotSave"), QStringLiteral("The file could not be saved: ")},
        {QStringLiteral("export.cancelled"), QStringLiteral("The export was cancelled; no file was made.")},
        {QStringLiteral("export.tooManyRows"), QStringLiteral("Too many rows for an Excel worksheet (at most %1).")},
        {QStringLiteral("export.tooManyColumns"), QStringLiteral("Too many columns for an Excel worksheet.")},
        {QStringLiteral("export.sheetName"), QStringLiteral("List")},
        // reports
        {QStringLiteral("reports.cannotWrite"), QStringLiteral("The file %1 cannot be written: %2")},
        {QStringLiteral("reports.noFolder"), QStringLiteral("the folder does not exist.")},
        {QStringLiteral("reports.printFailed"), QStringLiteral("printing failed.")},
        {QStringLiteral("reports.cannotRename"), QStringLiteral("the file cannot be renamed.")},
        {QStringLiteral("reports.pdfUnknown"), QStringLiteral("the structure of the PDF file is unknown.")},
    };
}

// The working table that get() reads and install() and reset() change. It is built on its first
// use, so install() before any get() still begins from the full English set.
QHash<QString, QString> &current()
{
    static QHash<QString, QString> table = makeEnglish();
    return table;
}

} // namespace

// Kept separate from current(), so later install() calls never change what english() returns.
const QHash<QString, QString> &Texts::english()
{
    static const QHash<QString, QString> table = makeEnglish();
    return table;
}

// Every English identifier is already in current(), and install() only adds or replaces entries,
// so the English lookup below finds something only if current() lacks the id. An id unknown to
// both tables comes back unchanged, so a missing text shows as its identifier.
QString Texts::get(const QString &id)
{
    const auto &t = current();
    const auto it = t.constFind(id);
    // A value found here is returned as it stands, even an empty string an installed table put
    // there.
    if (it != t.constEnd())
        return it.value();
    return english().value(id, id);
}

// Entries are merged one at a time: a given id replaces the current text, a new id is added, and
// ids absent from table keep their present text. Installing two tables in a row therefore keeps
// the second table's value wherever both have the same id.
void Texts::install(const QHash<QString, QString> &table)
{
    auto &t = current();
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        t.insert(it.key(), it.value());
}

// Drops every installed text, including ids that makeEnglish() does not define, and leaves exactly
// the built-in English table.
void Texts::reset()
{
    current() = makeEnglish();
}

} // namespace ui
