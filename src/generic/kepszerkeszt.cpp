#include "kepszerkeszt.h"

#include "ablakpozicio.h"

#include "db/datasource.h"
#include "widgets/dbimage.h"
#include "widgets/dbnavigator.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

TKepSzerkesztForm::TKepSzerkesztForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KepSzerkesztForm"));
    setWindowTitle(QStringLiteral("Kép"));
    auto *fo = new QVBoxLayout(this);
    fo->setContentsMargins(0, 0, 0, 0);
    fo->setSpacing(0);

    FelsoPanel = new QWidget(this);
    auto *felso = new QHBoxLayout(FelsoPanel);
    KilepesGomb = new QPushButton(QStringLiteral("Kilépés"), FelsoPanel);
    KilepesGomb->setObjectName(QStringLiteral("KilepesGomb"));
    KilepesGomb->setAutoDefault(false);
    connect(KilepesGomb, &QPushButton::clicked, this, &QDialog::accept);
    felso->addWidget(KilepesGomb);
    felso->addStretch();
    fo->addWidget(FelsoPanel);

    Kep = new ui::DbImage(this);
    Kep->setObjectName(QStringLiteral("Kep"));
    // a viewer: the picture is not replaced from here
    Kep->loadButton()->hide();
    Kep->clearButton()->hide();
    // The 10 pixels of width beside the picture: its frame and a margin, so
    // that the picture shows at its own size, not stretched.
    auto *kepHely = new QHBoxLayout;
    kepHely->setContentsMargins(4, 0, 4, 0);
    kepHely->addWidget(Kep);
    fo->addLayout(kepHely, 1);

    AlsoPanel = new QWidget(this);
    auto *also = new QHBoxLayout(AlsoPanel);
    Navigator = new ui::DbNavigator(AlsoPanel);
    Navigator->setObjectName(QStringLiteral("Navigator"));
    also->addWidget(Navigator);
    Navigator->hide();
    fo->addWidget(AlsoPanel);
}

void TKepSzerkesztForm::Beallit(const QString &felirat, const QString &mezo, db::DataSource *forras)
{
    setWindowTitle(felirat);
    Kep->setField(mezo);
    Kep->setDataSource(forras);
    Navigator->setDataSource(forras);
}

QRect TKepSzerkesztForm::Teglalap(const QSize &kivant, const QRect &kepernyo)
{
    const QPoint bal(kepernyo.x() + (kepernyo.width() - kivant.width()) / 2,
                     kepernyo.y() + (kepernyo.height() - kivant.height()) / 2);
    return AblakTeglalapKepernyon(bal.x(), bal.y(), kivant.width(), kivant.height(), {kepernyo}, LegkisebbAblak);
}

void TKepSzerkesztForm::MeretezKephez()
{
    const QSize kep = Kep->hasPicture() ? Kep->picture().size() : QSize(0, 0);
    const QSize kivant(kep.width() + 10,
                       kep.height() + FelsoPanel->sizeHint().height() + AlsoPanel->sizeHint().height() + 52);
    const QScreen *sc = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    QRect terulet = sc ? sc->availableGeometry() : QRect(QPoint(0, 0), kivant);
    // The frame (title bar, borders) must fit on the screen as well.
    winId();
    const QMargins keret = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    terulet = terulet.marginsRemoved(keret);
    // A huge photo is shown scaled: the window never outgrows the screen.
    const QRect hova = Teglalap(kivant, terulet);
    resize(hova.size());
    move(hova.topLeft() - QPoint(keret.left(), keret.top()));
}

void KepMegnyit(const QString &felirat, const QString &mezo, db::DataSource *forras)
{
    TKepSzerkesztForm *f = KepSzerkesztForm.ensure([] { return new TKepSzerkesztForm(nullptr); });
    f->Beallit(felirat, mezo, forras);
    f->MeretezKephez();
    f->exec(); // frees the window; the reference clears itself
}
