/*
 * Offers the five print forms in a browse dialog and stores the chosen form's code in the
 * worksheet row. NyomtatvanyKod reduces a form text to the code kept in munkalap_munkalap_riport.
 * NyomtatvanyFelirat maps a stored code back to its text by applying the same reduction to each
 * form.
 */
#include "worksheets/nyomtatvanyvalasztas.h"

#include "generic/taltalanosbongeszesform.h"

#include "db/datasource.h"
#include "db/memdataset.h"
#include "widgets/datagrid.h"

#include <QPushButton>

#include <memory>

namespace {

const QString RiportMezo = QStringLiteral("munkalap_munkalap_riport");
const QString FormaMezo = QStringLiteral("Munkalap");

} // namespace

QStringList NyomtatvanyFormak()
{
    return {QStringLiteral("1.Általános 1"), QStringLiteral("2.Egyedi gyûjtõ"),
            QStringLiteral("3.Árajánlat (részletes anyagdíj&munkadíj)"),
            QStringLiteral("4.Árajánlat (részletes anyagdíj&munkadíj végösszesen)"),
            QStringLiteral("5.Munkalap (kémények nagy betűvel,tételek)")};
}

QString NyomtatvanyKod(const QString &forma)
{
    const qsizetype pont = forma.indexOf(QLatin1Char('.'));
    // The dot stays in the code: "3.Árajánlat (...)" gives "3.", which matches only the form it
    // came from.
    return pont < 0 ? forma : forma.left(pont + 1);
}

QString NyomtatvanyFelirat(const QString &tarolt)
{
    for (const QString &forma : NyomtatvanyFormak()) {
        if (NyomtatvanyKod(forma) == tarolt)
            return forma;
    }
    return QStringLiteral(" Alapértelmezett");
}

bool NyomtatvanyValaszt(QWidget *szulo, db::DataSet *munkalap, bool mentes)
{
    // There must be a row, or a row in editing such as a new worksheet not yet posted, for the
    // value to be stored anywhere.
    if (!munkalap || !munkalap->isActive() || (munkalap->isEmpty() && !munkalap->isEditing()))
        return false;

    auto w = std::make_unique<TAltalanosBongeszesForm>(szulo);
    w->MyCloseAction = 1;
    w->AblakPozicioMentesiNev = QStringLiteral("MunkalapForm_NyomtatvanyValasztas");
    w->setWindowTitle(QStringLiteral(" Válassza ki a munkalap nyomtatványát:"));
    auto *formak = new db::MemDataSet(w.get());
    formak->addField(FormaMezo, QMetaType(QMetaType::QString), 80);
    // Sorting by the text keeps the listed order, because each text starts with its number.
    formak->setSort(FormaMezo);
    formak->open();
    for (const QString &forma : NyomtatvanyFormak())
        formak->appendRow({forma});
    formak->first();
    w->AltalanosBongeszesDataSource->setDataSet(formak);
    w->AltalanosGrid->addColumn(FormaMezo, FormaMezo, 400);
    w->AlapListaBeallitas(true);
    w->DuplaKattintassalKivalaszt = true;
    w->KivalasztGomb->setVisible(true);
    w->KeresesiIndex = 0;
    w->exec();
    // The choice counts only when the dialog was closed by the select button, which sets the tag
    // to 1.
    if (w->KivalasztGombTag != 1 || formak->isEmpty())
        return false;

    const QString kod = NyomtatvanyKod(formak->asString(FormaMezo));
    // edit() is called only when the row is not already being edited, so a pending insert or edit
    // keeps its other changes.
    if (!munkalap->isEditing())
        munkalap->edit();
    munkalap->setValue(RiportMezo, kod);
    if (mentes)
        munkalap->post();
    return true;
}
