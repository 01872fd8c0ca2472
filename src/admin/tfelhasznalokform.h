#pragma once

#include "widgets/windowref.h"

#include <QScopeGuard>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace db { class DataSource; class SqlDataSet; }
namespace ui { class DataGrid; class DbNavigator; }

// The users of the system ("Felhasználók - Jogosultságok"): log-in names,
// contact data, user types, passwords, group memberships and the entry to
// the rights editors. Passwords never reach this window: a new user's first
// password is the log-in name's stored form, worked out here, and changes are
// checked against the stored bytes.
class TFelhasznalokForm : public QWidget
{
    Q_OBJECT

public:
    explicit TFelhasznalokForm(QWidget *parent = nullptr);
    ~TFelhasznalokForm() override;

    // A user picker: the chosen row's field, or empty when cancelled.
    static QString GetFelhasznalo(const QString &sVisszaadandoMezoNeve, const QString &sCaption,
                                  bool IsRendszergazdatIs);

    // The three statements with the user-field columns spliced in front of
    // their markers (an empty statement stays empty).
    struct TFelhasznaloSql {
        QString Select;
        QString Insert;
        QString Update;
    };
    static TFelhasznaloSql FelhasznaloSqlAlap();
    static void EgyebMezokBeszur(TFelhasznaloSql &sql, const QStringList &mezok);
    // The user-field columns of felhasznalok (comment containing "user field").
    static QStringList EgyebMezok();

    // Copies every per-user setting of one user to another after asking;
    // refused (false) when both are the same user.
    static bool BeallitasokMasolasa(int forrasAzon, int celAzon);

    // --- commands (buttons and the "Egyéb Parancsok" menu)
    void JelszoValtoztatas();
    void JelszoAlapertelmezett();
    void AltalanosJogok();
    void SzerkesztesiJogok();
    void ObjektumokElrejtese();
    void AdatTiltas();
    void FelhasznaloiCsoportok();
    void CsoportokHozzarendelese();
    void Alairas();
    void SzinAzonosito();
    void BeallitasokAtmasolasa();
    void TablazatSzelessegOptimalizal();

    // --- components
    db::SqlDataSet *FelhasznalokQuery = nullptr;
    db::DataSource *FelhasznalokDataSource = nullptr;
    db::SqlDataSet *TipusQuery = nullptr;
    ui::DataGrid *ViewFelhasznalok = nullptr;
    ui::DbNavigator *Navigator = nullptr;
    QCheckBox *AutoCheckBox = nullptr;
    QGroupBox *RadioGroupLetiltottMenupontok = nullptr;
    QButtonGroup *LetiltottMenupontokGombok = nullptr;
    QToolButton *GombParancsok = nullptr;
    QMenu *ParancsMenu = nullptr;
    QPushButton *KilepesGomb = nullptr;
    QPushButton *GombFormRegistryMentes = nullptr;
    QPushButton *GombFormRegistryTorles = nullptr;
    QStatusBar *StatusBar = nullptr;

    // Whether the optional rights columns are shown.
    bool SzerkesztesiJogokLathato() const;
    bool ObjektumokElrejteseLathato() const;
    bool AdatTiltasLathato() const;

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void felepit();
    void FormCreate();
    void FelhasznaloTipusokBiztosit();
    void AktualisSorValtozott();
    void GombOszlopClick(const QString &mezo);
    // The current row, a pending edit posted; false (with a message) when
    // there is none.
    bool AktualisFelhasznalo(int &azon, QString &nev, QString &loginNev);
    void JelszoBeallit(int azon, const QString &jelszo);
    // False (with a message) for the administrator's row unless the
    // administrator is the one logged in.
    bool JelszotModosithat(int azon, const QString &loginNev);
    bool RendszergazdaAdataModosithato(int azon, const QString &loginNev);
    // The longest password the password column's stored form allows.
    static int JelszoMaxBajtAdatbazisbol();
    // Brings the window back to the front when the returned guard ends.
    QScopeGuard<std::function<void()>> ElotereHoz();

    bool m_adatLathatosagOlvashato = false;
    bool m_alairasVan = false;
};

// The one window of the users; made on first use, brought forward afterwards.
inline ui::WindowRef<TFelhasznalokForm> FelhasznalokForm;
TFelhasznalokForm *FelhasznalokFormMutat();
