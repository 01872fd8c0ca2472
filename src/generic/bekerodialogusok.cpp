/*
 * Builds small modal questions on TFormAltalanosEgyMezotSzerkeszt, each parented to the main
 * window. The form is set to act as its own outer form, and one editor is created in its flexible
 * area with LayoutElemLetrehoz. The form then runs with exec, and the answer is read from the
 * editor or the bound data set once Elfogadva tells whether it was confirmed. KepDialogus and
 * SzinBekeres edit a field through a data source; DatumBekeres and SzovegBekeres return a value.
 * SzovegBekeres alone may reuse a shared form instance.
 */
#include "bekerodialogusok.h"

#include "tformaltalanosegymezotszerkeszt.h"

#include "db/dataset.h"
#include "db/datasource.h"
#include "widgets/dbcolorcombo.h"
#include "widgets/dbimage.h"
#include "widgets/dialogs.h"
#include "widgets/mainwindowaccess.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMainWindow>

namespace {

QWidget *Szulo()
{
    return ui::MainWindowAccess::window();
}

} // namespace

void KepDialogus(const QString &caption, db::DataSource *forras, const QString &mezoNev)
{
    TFormAltalanosEgyMezotSzerkeszt f(Szulo());
    f.FormAltalanosEgyMezotSzerkesztKULSO_FORM = &f;
    f.EnterreNeLepjenKi = false;
    f.setWindowTitle(caption);
    f.SetRugalmasTeruletCaption(QStringLiteral("Kép"));
    auto *kep = qobject_cast<ui::DbImage *>(LayoutElemLetrehoz(&f, f.LayoutControl(), QStringLiteral("DbImageKep"),
                                                                TFormAltalanosEgyMezotSzerkeszt::RugalmasTerulet,
                                                                20, 0, 0));
    kep->setField(mezoNev);
    kep->setDataSource(forras);
    f.ElemKitolt(QStringLiteral("DbImageKep"), true);
    f.CsakKilepesGombLatszik(QString());
    f.resize(800, 600);
    f.exec();
}

QDate DatumBekeres(const QString &caption, const QDate &kezdoDatum)
{
    TFormAltalanosEgyMezotSzerkeszt f(Szulo());
    f.FormAltalanosEgyMezotSzerkesztKULSO_FORM = &f;
    f.EnterreNeLepjenKi = false;
    f.setWindowTitle(caption);
    f.SetRugalmasTeruletCaption(QStringLiteral("Dátum"));
    auto *datum = qobject_cast<QDateEdit *>(LayoutElemLetrehoz(&f, f.LayoutControl(), QStringLiteral("DateEditDatum"),
                                                               TFormAltalanosEgyMezotSzerkeszt::RugalmasTerulet, 8,
                                                               0, 0));
    // An invalid start date leaves the editor at its own initial date.
    if (kezdoDatum.isValid())
        datum->setDate(kezdoDatum);
    f.resize(300, 200);
    datum->setFocus();
    f.exec();
    // A dialog closed without confirming gives a null QDate, even when a date was picked.
    return f.Elfogadva() ? datum->date() : QDate();
}

QString SzovegBekeres(const QString &caption, const QString &kezdoSzoveg, bool jelszo, int maxHossz,
                      int editSzelesseg)
{
    // the shared instance, unless it is asking something else right now
    TFormAltalanosEgyMezotSzerkeszt *kozos = TFormAltalanosEgyMezotSzerkeszt::Globalis(Szulo());
    std::unique_ptr<TFormAltalanosEgyMezotSzerkeszt> sajat;
    TFormAltalanosEgyMezotSzerkeszt *f = kozos;
    // A visible shared form is already showing another question, as in a nested call, so this call
    // gets a form of its own, destroyed by the unique_ptr on return.
    if (kozos->isVisible()) {
        sajat = std::make_unique<TFormAltalanosEgyMezotSzerkeszt>(Szulo());
        f = sajat.get();
    }
    f->FormAltalanosEgyMezotSzerkesztKULSO_FORM = f;
    f->EnterreNeLepjenKi = false;
    f->setWindowTitle(caption);
    f->SetRugalmasTeruletIrany(TLayoutIrany::Fuggoleges);
    const int szelesseg = editSzelesseg > 0 ? editSzelesseg : 200;
    auto *edit = qobject_cast<QLineEdit *>(LayoutElemLetrehoz(f, f->LayoutControl(), QStringLiteral("EditSzoveg"),
                                                              TFormAltalanosEgyMezotSzerkeszt::RugalmasTerulet, 2,
                                                              szelesseg, 0));
    QFont betu = edit->font();
    betu.setPointSize(14);
    edit->setFont(betu);
    // The edit's own default would cut a long paste at 32,767 characters
    // without a word; a limit that applies is said when it cuts.
    const int hatar = maxHossz > 0 ? maxHossz : SzovegBekeresHatar;
    // The limit is set before the start text, so setText also cuts a longer start text to the
    // limit.
    edit->setMaxLength(hatar);
    edit->setToolTip(QStringLiteral("Legfeljebb %1 karakter").arg(hatar));
    bool szolt = false;
    const QMetaObject::Connection figyelo = QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, hatar, &szolt] {
        // The signal can also fire while the text is shorter than the limit, so the warning is
        // given only once the text has reached the limit, and at most once per question.
        if (edit->text().size() < hatar || szolt)
            return;
        szolt = true;
        ui::Dialogs::warning(edit, QStringLiteral("A szöveg legfeljebb %1 karakter lehet, a többi nem fért el!").arg(hatar));
    });
    edit->setText(kezdoSzoveg);
    if (jelszo)
        edit->setEchoMode(QLineEdit::Password);
    f->resize(editSzelesseg > 0 ? editSzelesseg + 150 : 350, 200);
    edit->setFocus();
    edit->selectAll();
    f->exec();
    const QString eredmeny = f->Elfogadva() ? edit->text() : NemIrtamBele;
    // The handler holds a reference to the local szolt, so it is disconnected before returning;
    // the edit of a shared form lives on after this call.
    QObject::disconnect(figyelo);
    // Only the shared form is released here; a form of this call's own goes with sajat.
    if (!sajat)
        FormAltalanosEgyMezotSzerkesztElenged(f);
    return eredmeny;
}

int SzinBekeres(const QString &caption, const QString &mezoCaption, db::DataSet *query, int magassag, int szelesseg,
                const QString &mezoNev)
{
    if (!query)
        return -1;
    // The data source wrapping the query lives on the stack, for the dialog's run only.
    db::DataSource forras(query);
    TFormAltalanosEgyMezotSzerkeszt f(Szulo());
    f.FormAltalanosEgyMezotSzerkesztKULSO_FORM = &f;
    f.EnterreNeLepjenKi = true;
    f.setWindowTitle(caption);
    f.SetRugalmasTeruletCaption(mezoCaption);
    auto *szin = qobject_cast<ui::DbColorCombo *>(
        LayoutElemLetrehoz(&f, f.LayoutControl(), QStringLiteral("DbColorComboSzin"),
                           TFormAltalanosEgyMezotSzerkeszt::RugalmasTerulet, 22, 0, 0));
    szin->setField(mezoNev);
    szin->setDataSource(&forras);
    f.ElemKitolt(QStringLiteral("DbColorComboSzin"));
    f.resize(szelesseg, magassag);
    f.exec();
    // When not confirmed, a pending edit is cancelled so the field keeps its old value.
    if (!f.Elfogadva()) {
        if (query->isEditing())
            query->cancel();
        return -1;
    }
    if (query->isEditing())
        query->post();
    // The colour is read back from the field after the post, so it is the value that was posted.
    return query->asInt(mezoNev);
}
