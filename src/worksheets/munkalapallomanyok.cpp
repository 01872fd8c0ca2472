/*
 * Handles a worksheet's attached file rows and fills in the city from a postcode.
 * AllomanyokBeallit installs a pre-post hook that derives the stored file name from the full path,
 * so UjAllomany only has to set the path and post. AllomanyMegnyit opens a stored path, and
 * VarosBeirIranyitoszambol puts the city returned by the database function into the row being
 * edited.
 */
#include "worksheets/munkalapallomanyok.h"

#include "data/kapcsolat.h"
#include "data/taroltejarasmeghivas.h"
#include "db/dataset.h"
#include "db/literal.h"
#include "widgets/dialogs.h"

#include <QFileInfo>
#include <QUrl>

QString AllomanyNeve(const QString &utvonal)
{
    // Whichever separator comes last wins: for C:\dir\a.txt the backslash at index 6 gives a.txt.
    // With no separator both searches give -1, so mid(0) returns the whole text.
    const qsizetype vege = std::max(utvonal.lastIndexOf(QLatin1Char('/')), utvonal.lastIndexOf(QLatin1Char('\\')));
    return utvonal.mid(vege + 1);
}

void AllomanyokBeallit(db::DataSet *allomanyok, QObject *kontextus)
{
    if (!allomanyok)
        return;
    allomanyok->addHook(db::DataSet::Event::BeforePost, kontextus, [](db::DataSet &d) {
        d.setValue(QStringLiteral("ma_allomanynev"), AllomanyNeve(d.asString(QStringLiteral("ma_allomanynevutvonallal"))));
    });
}

bool UjAllomany(QWidget *szulo, db::DataSet *allomanyok)
{
    if (!allomanyok || !allomanyok->isActive())
        return false;
    // a file belongs to a saved worksheet: without one the row could not be stored
    if (db::DataSet *munkalap = allomanyok->master();
        munkalap && (munkalap->isEmpty() || munkalap->state() == db::DataSet::State::Insert)) {
        ui::Dialogs::noData(szulo);
        return false;
    }
    const QString utvonal = ui::Dialogs::openFileName(szulo, QStringLiteral("Állomány kiválasztása"));
    if (utvonal.isEmpty())
        return false;
    // Only the path is set here; the file-name column is filled by the BeforePost hook, when one
    // was installed with AllomanyokBeallit.
    allomanyok->append();
    allomanyok->setValue(QStringLiteral("ma_allomanynevutvonallal"), utvonal);
    allomanyok->post();
    return true;
}

void AllomanyMegnyit(QWidget *szulo, const QString &utvonal)
{
    const QString ut = utvonal.trimmed();
    if (ut.isEmpty()) {
        ui::Dialogs::warning(szulo, QStringLiteral("Nincs megadva az állomány útvonala!"));
        return;
    }
    // Only an existing file is handed over, and only as a file URL: a stored
    // text never reaches a shell or names a program to run.
    const QFileInfo fajl(ut);
    if (!fajl.exists() || fajl.isDir()) {
        ui::Dialogs::warning(szulo, QStringLiteral("Az állomány nem található:\n%1").arg(ut));
        return;
    }
    // A false result from openUrl gets its own message; the file's existence was already checked
    // above.
    if (!ui::Dialogs::openUrl(QUrl::fromLocalFile(fajl.absoluteFilePath())))
        ui::Dialogs::warning(szulo, QStringLiteral("Az állományt nem sikerült megnyitni:\n%1").arg(ut));
}

QString VarosIranyitoszambol(const QString &irszam)
{
    return SqlHiv(QStringLiteral("GetVarosFromIrszam(%1)").arg(db::literal(irszam, MyConnection())), HivasFuggv);
}

bool VarosBeirIranyitoszambol(db::DataSet *munkalap, const QString &irszam)
{
    // Outside edit or insert nothing is looked up, so the database function is not called.
    if (!munkalap || !munkalap->isEditing())
        return false;
    const QString varos = VarosIranyitoszambol(irszam);
    if (varos.isEmpty())
        return false;
    munkalap->setValue(QStringLiteral("munkalap_varos"), varos);
    return true;
}
