#include "guardedapplication.h"
#include "texts.h"

#include "crashlog.h"
#include "dialogs.h"

#include "db/dataset.h"
#include "db/dberror.h"

namespace ui {

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
    }
    return false;
}

void GuardedApplication::reportCurrentException()
{
    try {
        throw;
    } catch (const db::Abort &) {
        // a hook cancelled the operation on purpose
    } catch (const db::RowChangedError &e) {
        reportRowChanged(e);
    } catch (const db::DbError &e) {
        Dialogs::error(nullptr, e.text());
    } catch (const std::exception &e) {
        const QString text = QString::fromLocal8Bit(e.what());
        CrashLog::write(text);
        Dialogs::error(nullptr, text);
    } catch (...) {
        const QString text = tr_("app.unknownError");
        CrashLog::write(text);
        Dialogs::error(nullptr, text);
    }
}

void GuardedApplication::reportRowChanged(const db::RowChangedError &e)
{
    // Nothing was written and the edit is still there: the user decides
    // whether to see the row as it is now or to go on with the own values.
    db::DataSet *ds = e.dataSet();
    if (!ds || !ds->isActive()) {
        Dialogs::error(nullptr, e.text());
        return;
    }
    const QString question = e.text()
        + tr_("db.rowChangedReload");
    if (Dialogs::question(nullptr, question))
        guarded([ds] { ds->reloadRow(); });
}

void GuardedApplication::guarded(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (...) {
        reportCurrentException();
    }
}

} // namespace ui
