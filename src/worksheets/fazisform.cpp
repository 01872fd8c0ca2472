#include "worksheets/fazisform.h"

#include "worksheets/munkalapmodell.h"

#include "data/taroltejarasmeghivas.h"
#include "db/dataset.h"
#include "generic/ertesito.h"
#include "widgets/dbradiogroup.h"
#include "widgets/dialogs.h"
#include "widgets/guardedapplication.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kFazis = QStringLiteral("munkalap_fazis");
const QString kRezsi = QStringLiteral("munkalap_AktRezsiOrakoltseg");
const QString kLezart = QStringLiteral("Lezart");

// A stored current worksheet: a row still being inserted has no phase to
// change yet, and saving it from here would create a worksheet.
bool VanMunkalap(const db::DataSet *d)
{
    return d && d->isActive() && !d->isEmpty() && d->state() != db::DataSet::State::Insert;
}

} // namespace

TFazisForm::TFazisForm(QWidget *parent, db::DataSet *munkalap)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_munkalap(munkalap)
{
    setObjectName(QStringLiteral("FazisForm"));
    setModal(true);

    FazisRadioGroup = new ui::DbRadioGroup(this);
    FazisRadioGroup->setObjectName(QStringLiteral("FazisRadioGroup"));
    FazisRadioGroup->setColumns(4);
    const QStringList feliratok = FazisFeliratok(MunkalapTabBeallitasokAdatbazisbol());
    for (int i = 0; i < int(MunkalapFazisok.size()); ++i)
        FazisRadioGroup->addItem(feliratok.value(i), QString::fromLatin1(MunkalapFazisok[i].Kod));

    MentesGomb = new QPushButton(QStringLiteral("    Kilépés Mentéssel"), this);
    MentesGomb->setObjectName(QStringLiteral("MentesGomb"));
    MentesGomb->setDefault(true);
    KilepesGomb = new QPushButton(QStringLiteral("    Kilépés mentés nélkül"), this);
    KilepesGomb->setObjectName(QStringLiteral("KilepesGomb"));
    connect(MentesGomb, &QPushButton::clicked, this, &TFazisForm::MentesGombClick);
    connect(KilepesGomb, &QPushButton::clicked, this, &QDialog::reject);

    auto *gombok = new QHBoxLayout;
    gombok->addStretch();
    gombok->addWidget(MentesGomb);
    gombok->addWidget(KilepesGomb);
    auto *fo = new QVBoxLayout(this);
    fo->addWidget(FazisRadioGroup, 1);
    fo->addLayout(gombok);

    if (VanMunkalap(munkalap))
        setWindowTitle(QStringLiteral(" Fázis váltás:") + munkalap->asString(QStringLiteral("munkalap_azon")));
    resize(621, 174);
}

void TFazisForm::FazisTabKijelol(int tab)
{
    FazisRadioGroup->setCurrentIndex(tab >= 1 && tab <= FazisRadioGroup->count() ? tab - 1 : -1);
}

void TFazisForm::MentesGombClick()
{
    db::DataSet *d = m_munkalap.data();
    if (!VanMunkalap(d)) {
        ui::Dialogs::noData(this);
        return;
    }
    const QString kod = FazisKod(FazisRadioGroup->currentIndex() + 1);
    if (kod.isEmpty()) {
        ui::Dialogs::warning(this, QStringLiteral("Válassza ki az új fázist!"));
        return;
    }
    // A row the user is already editing keeps the edit; only the two
    // columns written here are put back when the save fails.
    const bool sajatSzerkesztes = !d->isEditing();
    const QVariant regiFazis = sajatSzerkesztes ? QVariant() : d->value(kFazis);
    const QVariant regiRezsi = sajatSzerkesztes ? QVariant() : d->value(kRezsi);
    try {
        // The overhead of the moment; an empty setting leaves the column empty.
        QVariant rezsi;
        if (kod == kLezart) {
            const QString s = SqlHiv(QStringLiteral("GetBeallitas('AktRezsiOrakoltseg')"), HivasFuggv).trimmed();
            if (!s.isEmpty()) {
                // The column holds a number; a setting typed with a decimal
                // comma or digit groups is read as the settings window shows it.
                QString szam = s;
                szam.remove(QLatin1Char(' ')).replace(QLatin1Char(','), QLatin1Char('.'));
                bool ok = false;
                const double ertek = szam.toDouble(&ok);
                if (!ok) {
                    ui::Dialogs::error(this, QStringLiteral("Az AktRezsiOrakoltseg beállítás értéke nem szám: \"%1\"."
                                                            " A fázis nem változott.").arg(s));
                    return;
                }
                rezsi = ertek;
            }
        }
        if (sajatSzerkesztes)
            d->edit();
        d->setValue(kFazis, kod);
        d->setValue(kRezsi, rezsi);
        d->post();
    } catch (...) {
        if (d->isEditing()) {
            if (sajatSzerkesztes) {
                d->cancel();
            } else {
                d->setValue(kFazis, regiFazis);
                d->setValue(kRezsi, regiRezsi);
            }
        }
        ui::GuardedApplication::reportCurrentException();
        return;
    }
    m_mentve = true;
    emit TErtesito::Peldany().MunkalapValtozott(d->asString(QStringLiteral("munkalap_azon")));
    accept();
}

bool FazisValtas(QWidget *szulo, db::DataSet *munkalap, int tab)
{
    if (tab < 1 || !VanMunkalap(munkalap)) {
        ui::Dialogs::noData(szulo);
        return false;
    }
    TFazisForm form(szulo, munkalap);
    form.FazisTabKijelol(tab);
    if (szulo) {
        // Centred on the worksheet window, also when it is a child of the frame.
        QRect g = form.frameGeometry();
        g.moveCenter(szulo->mapToGlobal(szulo->rect().center()));
        form.move(g.topLeft());
    }
    form.exec();
    return form.Mentve();
}
