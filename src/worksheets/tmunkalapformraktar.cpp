// The warehouse link of the worksheet window: the reservation box of the
// items page and the button that makes the owner a warehouse customer.

#include "worksheets/tmunkalapform.h"

#include "data/kapcsolat.h"
#include "db/dataset.h"
#include "db/datasource.h"
#include "db/sqldataset.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"
#include "worksheets/munkalapadatok.h"
#include "worksheets/raktarfoglalas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The link wrote the worksheet and its items in the database.
void UjraOlvas(TMunkalapAdatok *a)
{
    // The worksheet query is always reread. The items query is reread only when it is already
    // open; a closed one stays closed until the items page opens it.
    a->MunkalapQuery->refresh();
    if (a->MunkalapTetelQuery->isActive())
        a->MunkalapTetelQuery->refresh();
}

} // namespace

// Must run after felepitTetelek and felepitAlapAdatok. It parents the group box to TetelekSheet
// and uses that page's layout, and it connects RaktarUgyfelGomb, which felepitAlapAdatok creates.
void TMunkalapForm::RaktarFelepit()
{
    FoglalasCsoport = new QGroupBox(QStringLiteral(" Foglalás létrehozása Raktár programban"), TetelekSheet);
    FoglalasCsoport->setObjectName(QStringLiteral("FoglalasCsoport"));
    auto *sor = new QHBoxLayout(FoglalasCsoport);

    FoglalasRaktarbanGomb = new QToolButton(FoglalasCsoport);
    FoglalasRaktarbanGomb->setObjectName(QStringLiteral("FoglalasRaktarbanGomb"));
    FoglalasRaktarbanGomb->setText(QStringLiteral(" Foglalás a Raktárban"));
    // With InstantPopup a click opens the menu straight away. The button does nothing of its own;
    // each menu action does the work.
    FoglalasRaktarbanGomb->setPopupMode(QToolButton::InstantPopup);
    FoglalasRaktarbanGomb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FoglalasMenu = new QMenu(FoglalasRaktarbanGomb);
    FoglalasMenu->setObjectName(QStringLiteral("FoglalasMenu"));
    // The two reservation actions differ only in the key they pass, "tulajdonos" or "megrendelo",
    // which FoglalasRaktarbanInditas hands on unchanged as Kinek.
    FoglalasMenu->addAction(QStringLiteral("Foglalás létrehozása a Raktár progamban a Tulajdonos nevére"), this,
                            [this] { FoglalasRaktarbanInditas(QStringLiteral("tulajdonos")); });
    FoglalasMenu->addAction(QStringLiteral("Foglalás létrehozása a Raktár progamban a Megrendelo nevére"), this,
                            [this] { FoglalasRaktarbanInditas(QStringLiteral("megrendelo")); });
    FoglalasMenu->addAction(QStringLiteral("Foglalás frissítése a Raktár programból"), this,
                            [this] { FoglalasFrissitesRaktarbolInditas(); });
    FoglalasRaktarbanGomb->setMenu(FoglalasMenu);
    sor->addWidget(FoglalasRaktarbanGomb);

    auto *mod = new QGroupBox(QStringLiteral(" Vevo felvitel módja "), FoglalasCsoport);
    mod->setObjectName(QStringLiteral("VevoFelvitelModja"));
    auto *ml = new QHBoxLayout(mod);
    VevoEsCimRadio = new QRadioButton(QStringLiteral("Vevo és cím"), mod);
    VevoEsCimRadio->setObjectName(QStringLiteral("VevoEsCimRadio"));
    CimAVevoHelyereRadio = new QRadioButton(QStringLiteral("Cím a vevo helyére"), mod);
    CimAVevoHelyereRadio->setObjectName(QStringLiteral("CimAVevoHelyereRadio"));
    VevoPluszCimRadio = new QRadioButton(QStringLiteral("Vevo+cím a vevo helyére"), mod);
    VevoPluszCimRadio->setObjectName(QStringLiteral("VevoPluszCimRadio"));
    ml->addWidget(VevoEsCimRadio);
    ml->addWidget(CimAVevoHelyereRadio);
    ml->addWidget(VevoPluszCimRadio);
    // The starting radio comes from the stored VevoFelvitelModjaRaktarban text. The choice is not
    // written back here; FoglalasRaktarbanInditas reads the radios at each call.
    switch (VevoFelvitelModSzovegbol(VevoFelvitelModjaRaktarban)) {
    case TVevoFelvitelMod::CimAVevoHelyere:
        CimAVevoHelyereRadio->setChecked(true);
        break;
    case TVevoFelvitelMod::VevoPluszCim:
        VevoPluszCimRadio->setChecked(true);
        break;
    case TVevoFelvitelMod::VevoEsCim:
        VevoEsCimRadio->setChecked(true);
        break;
    }
    sor->addWidget(mod);
    sor->addStretch(1);
    // Added to the page layout after the grid and navigator that felepitTetelek put there, so the
    // box sits at the bottom of the items page.
    if (QLayout *l = TetelekSheet->layout())
        l->addWidget(FoglalasCsoport);

    connect(RaktarUgyfelGomb, &QPushButton::clicked, this, &TMunkalapForm::RaktarUgyfelLetrehozas);
    // The connection is opened once after the log-in: what is closed now
    // stays closed while the window lives.
    FoglalasCsoport->setEnabled(ConnectionRaktarNyitva());
}

// Kinek is passed through to FoglalasRaktarban untouched. Nothing happens in the new-worksheet
// mode or without a current worksheet id, because the reservation is made for a stored worksheet.
void TMunkalapForm::FoglalasRaktarbanInditas(const QString &Kinek)
{
    const QString azon = AktualisMunkalapAzon();
    if (m_ujMod || azon.isEmpty())
        return;
    // Pending edits must be settled first; if FuggoSzerkesztesekRendezese reports failure, no
    // reservation is made.
    if (!FuggoSzerkesztesekRendezese())
        return;
    // A checked "Cím a vevo helyére" wins, then "Vevo+cím". If neither is checked, including the
    // case where no radio is checked, the mode is VevoEsCim.
    const TVevoFelvitelMod mod = CimAVevoHelyereRadio->isChecked() ? TVevoFelvitelMod::CimAVevoHelyere
        : VevoPluszCimRadio->isChecked()                          ? TVevoFelvitelMod::VevoPluszCim
                                                                  : TVevoFelvitelMod::VevoEsCim;
    // The worksheet and its items are reread only when the link reports success; on failure the
    // grids keep what they showed.
    if (FoglalasRaktarban(this, azon, Kinek, mod))
        UjraOlvas(Adatok);
}

void TMunkalapForm::FoglalasFrissitesRaktarbolInditas()
{
    // Same guards as FoglalasRaktarbanInditas: it needs a stored current worksheet and settled
    // edits.
    const QString azon = AktualisMunkalapAzon();
    if (m_ujMod || azon.isEmpty())
        return;
    if (!FuggoSzerkesztesekRendezese())
        return;
    if (FoglalasFrissitesRaktarbol(this, azon))
        UjraOlvas(Adatok);
}

void TMunkalapForm::RaktarUgyfelLetrehozas()
{
    db::DataSet *m = MunkalapForras()->dataSet();
    // It works only on an open dataset that has a row. An empty dataset that is being edited, such
    // as a row just being inserted, still counts as having one.
    if (!m || !m->isActive() || (m->isEmpty() && !m->isEditing()))
        return;
    // The owner's data is taken from the current row of m. An empty optional means the customer
    // was not created.
    const std::optional<int> cnr = UgyfelLetrehozasRaktarban(this, TulajdonosAdatai(m));
    // declined: the worksheet keeps the customer it had
    if (!cnr)
        return;
    const QString mezo = QStringLiteral("munkalap_cnr");
    // The earlier edit state and field value are saved before touching the row, so that a failure
    // can restore exactly what the user had.
    const bool szerkesztesAlatt = m->isEditing();
    const QVariant elozo = m->value(mezo);
    try {
        // edit() is called only when the row is not already in edit. A user's open edit is then
        // posted together with the new number.
        if (!m->isEditing())
            m->edit();
        m->setValue(mezo, QString::number(*cnr));
        m->post();
    } catch (...) {
        // The worksheet did not take the number: the user's own edit stays,
        // the number goes, and so does the customer made for it.
        if (m->isEditing()) {
            // If the user was already editing, only this field is reset and their other changes
            // stay in the open edit. Otherwise the edit opened here is cancelled as a whole.
            if (szerkesztesAlatt)
                m->setValue(mezo, elozo);
            else
                m->cancel();
        }
        ui::GuardedApplication::reportCurrentException();
        // The customer is deleted from the warehouse so that no customer is left that no worksheet
        // refers to. If the delete fails, the number is shown so the user can remove it by hand.
        if (UgyfelTorlesRaktarbol(*cnr))
            ui::Dialogs::info(this, QStringLiteral("A munkalap nem menthető, ezért az ügyfél a Raktár programban sem jött létre."));
        else
            ui::Dialogs::warning(this, QStringLiteral("Az ügyfél létrejött a Raktár programban (%1. szám), de a munkalaphoz "
                                                      "nem került; a Raktár programból sem sikerült törölni.")
                                           .arg(*cnr));
        return;
    }
    // a new worksheet's buffer holds it until the save; voiding takes it back
    if (m_ujMod)
        m_ujRaktarUgyfelek.append(*cnr);
    ui::Dialogs::info(this, QStringLiteral("Rendben"));
}

void TMunkalapForm::UjMunkalapRaktarUgyfelekVisszavonasa()
{
    // std::exchange empties the member before the loop, so each number is tried only once. Every
    // number that could not be deleted goes into one warning; for example, 12 and 15 failing gives
    // "12, 15".
    const QList<int> ugyfelek = std::exchange(m_ujRaktarUgyfelek, {});
    QStringList maradt;
    for (int cnr : ugyfelek)
        if (!UgyfelTorlesRaktarbol(cnr))
            maradt << QString::number(cnr);
    if (!maradt.isEmpty())
        ui::Dialogs::warning(this, QStringLiteral("Az új munkalaphoz a Raktár programban létrehozott ügyfél (%1. szám) "
                                                  "nem törölhető, a Raktár programban megmarad.")
                                       .arg(maradt.join(QStringLiteral(", "))));
}
