/*
 * Sets up the data module. It puts itself in the global AdatForm and opens the connection. Only
 * when that succeeds does it apply the stored look, load the appointment label names and append
 * the version to the main window's title. SkinBeallit turns a look number into a theme name
 * through Kinezetek. An empty name restores the plain look; any other name is loaded from the
 * package file in KinezetMappa. The number is saved locally whatever the outcome. The destructor
 * clears the global only while it still points at this object.
 */
#include "tadatform.h"

#include "data/komponensszovegek.h"

#include "kinezetek.h"
#include "tmainform.h"

#include "data/fontosvaltozok.h"
#include "data/inifajlfuggvenyek.h"
#include "data/kapcsolat.h"
#include "data/sqlitefuggvenyek.h"
#include "data/telepitesibeallitasok.h"
#include "db/dberror.h"
#include "widgets/dialogs.h"
#include "widgets/skinpackage.h"

#include <QDir>
#include <QFileInfo>

#ifndef FUMARO_VERSION
// Used when the build defines no version, so ProgramVerzio still gives four dotted numbers.
#define FUMARO_VERSION "0.0.0.0"
#endif

TAdatForm::TAdatForm(const TParancssor &parancssor, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("AdatForm"));
    AdatForm = this;
    ui::SkinPackage::rememberPlain();

    m_kapcsolatRendben = AdatbazisKapcsolodas(parancssor, MainForm);
    if (!m_kapcsolatRendben)
        return; // the program ends; nothing below could work without the server

    // LokalisSkinOlvas stores 3 on the first start (creating the local file).
    SkinBeallit(LokalisSkinOlvas());
    // The installation's names of the appointment labels, where it keeps any.
    SchedulerCimkekBetolt(MyConnection());

    if (MainForm)
        MainForm->setWindowTitle(MainForm->windowTitle() + QStringLiteral("    ver.:") + ProgramVerzio());
}

TAdatForm::~TAdatForm()
{
    // Checked so that destroying an instance does not clear a global that another instance has
    // taken over since.
    if (AdatForm == this)
        AdatForm = nullptr;
}

QSqlDatabase TAdatForm::MyConnection() const { return ::MyConnection(); }

QString TAdatForm::ProgramVerzio() { return QStringLiteral(FUMARO_VERSION); }

QString TAdatForm::KinezetMappa()
{
    QString mappa = FontosValtozok().GetEgySajatAdat(QStringLiteral("SkinAllomanyHelye"));
    // A stored value of "-1", or one that is blank or all spaces, falls back to the program
    // folder.
    if (mappa == QStringLiteral("-1") || mappa.trimmed().isEmpty())
        mappa = ProgramKonyvtar();
    // Either "/" or the native separator counts as a trailing one. For example, "/opt/fumaro"
    // becomes "/opt/fumaro/", while "C:\\fumaro\\" stays as it is on Windows.
    if (!mappa.endsWith(QLatin1Char('/')) && !mappa.endsWith(QDir::separator()))
        mappa += QLatin1Char('/');
    return mappa;
}

void TAdatForm::SkinBeallit(int szam)
{
    // An out-of-range number is replaced by the default look rather than refused, and that default
    // is the number stored at the end.
    if (!Kinezetek::Ervenyes(szam))
        szam = Kinezetek::Alapertelmezett;
    const QString tema = Kinezetek::TemaNev(szam);
    // An empty theme name means the plain look, which needs no package file.
    if (tema.isEmpty()) {
        ui::SkinPackage::applyPlain();
    } else {
        const QString mappa = KinezetMappa();
        const QString fajl = mappa + KinezetFajl;
        // A missing package is only reported. The look stays as it was, but the number is still
        // stored below.
        if (!QFileInfo::exists(fajl)) {
            ui::Dialogs::info(MainForm,
                              QStringLiteral("Nem találom a ") + mappa
                                  + QStringLiteral("kinezetek.qrv állományt, mely szükséges a kinézet alkalmazásához!")
                                  + QStringLiteral("\n\n")
                                  + QStringLiteral("Ez az állomány nem szükséges a program működéséhez, de ha a "
                                                   "kinézetet akar használni a programban, töltse le az alábbi helyről ")
                                  + QStringLiteral("és másolja be a program könyvtárába:") + QStringLiteral("\n\n")
                                  + TTelepitesiBeallitasok::Aktualis().LetoltesiCim);
        } else {
            ui::SkinPackage csomag;
            if (!csomag.load(fajl) || !csomag.apply(tema)) {
                // A damaged package must not take the program down; the look stays.
                ui::Dialogs::warning(MainForm, QStringLiteral("A ") + fajl
                                                   + QStringLiteral(" állomány hibás, vagy nincs benne a(z) \"")
                                                   + tema + QStringLiteral("\" kinézet. A kinézet nem változott."));
            }
        }
    }
    // Reached on every path, the missing or damaged package included. The stored number is
    // therefore the one asked for (or the default) even when the look did not change.
    m_skin = szam;
    LokalisBeallitasIr(QStringLiteral("skin"), QString::number(szam));
}
