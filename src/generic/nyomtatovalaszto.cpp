/*
 * Asks the user to pick a printer name from a list box in the one-field editor dialog, shown
 * modally, and returns the chosen text or an empty one.
 */
#include "nyomtatovalaszto.h"

#include "tformaltalanosegymezotszerkeszt.h"

#include <QListWidget>
#include <QPrinterInfo>

QString NyomtatasKivalaszt(QWidget *parent)
{
    return NyomtatasKivalaszt(QPrinterInfo::availablePrinterNames(), parent);
}

QString NyomtatasKivalaszt(const QStringList &nyomtatok, QWidget *parent)
{
    TFormAltalanosEgyMezotSzerkeszt f(parent);
    f.FormAltalanosEgyMezotSzerkesztKULSO_FORM = &f;
    f.EnterreNeLepjenKi = false;
    f.setWindowTitle(QStringLiteral("Válassza ki a nyomtatót"));
    f.SetRugalmasTeruletCaption(QStringLiteral("Nyomtató"));
    f.UjEditor(QStringLiteral("MyLBEdit"), 150, 200, iLe_ListBox, TFormAltalanosEgyMezotSzerkeszt::RugalmasTerulet);
    auto *lista = f.Elem<QListWidget>(QStringLiteral("MyLBEdit"));
    lista->addItems(nyomtatok);
    if (lista->count() > 0)
        lista->setCurrentRow(0);
    // a double click chooses, as Enter does
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &f, [&f] { f.KivalasztGombClick(); });
    f.resize(300, 400);
    lista->setFocus();
    f.exec();
    // The result is empty when the dialog was not accepted or there is no current item, which is
    // always so for an empty list, since row 0 is selected only when items exist.
    if (!f.Elfogadva() || !lista->currentItem())
        return {};
    return lista->currentItem()->text();
}
