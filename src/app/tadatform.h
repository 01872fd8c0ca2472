#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

struct TParancssor;

// The data module: opens the shared connection at its creation, applies the
// workstation's look and puts the version into the main window's title. The
// connection lives as long as the module, that is until the program ends.
class TAdatForm : public QObject
{
    Q_OBJECT
public:
    static inline const QString KinezetFajl = QStringLiteral("kinezetek.qrv");

    explicit TAdatForm(const TParancssor &parancssor, QObject *parent = nullptr);
    ~TAdatForm() override;

    // False when the connection could not be opened (the message is shown
    // already); the start-up ends the program then.
    bool KapcsolatRendben() const { return m_kapcsolatRendben; }
    QSqlDatabase MyConnection() const;

    // Applies look 0..52 (52 = the plain look) and stores its number in the
    // local settings file.
    void SkinBeallit(int szam);
    int AktualisSkin() const { return m_skin; }

    // The connection is never rebuilt while the program runs.
    void AdatBazisUjraBetolt() {}

    // Four numbers joined by ".", from the build.
    static QString ProgramVerzio();
    // The folder that holds the skin package, with a trailing separator.
    static QString KinezetMappa();

private:
    bool m_kapcsolatRendben = false;
    int m_skin = -1;
};

// The data module; null before it is made and after it is gone.
inline TAdatForm *AdatForm = nullptr;
