#include "ablakpozicio.h"

#include "data/aktfelhasznalo.h"
#include "data/inifajl.h"
#include "data/inifajlfuggvenyek.h"
#include "data/kapcsolat.h"
#include "db/statement.h"
#include "generic/statusbaruzenet.h"
#include "widgets/datagrid.h"
#include "widgets/dialogs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSaveFile>
#include <QSettings>
#include <QSqlQuery>
#include <QVariantMap>

#include <array>
#include <memory>
#include <optional>

namespace {

// Lo..hi, or lo when the range is empty.
qint64 Korlat(qint64 v, qint64 lo, qint64 hi)
{
    return hi < lo ? lo : qBound(lo, v, hi);
}

} // namespace

QRect AblakTeglalapKepernyon(int left, int top, int width, int height, const QList<QRect> &kepernyok,
                              const QSize &legkisebb)
{
    // Stored values may be anything: 64-bit sums cannot overflow.
    const qint64 x = left, y = top;
    const qint64 w = qMax<qint64>(width, 1), h = qMax<qint64>(height, 1);
    if (kepernyok.isEmpty())
        return QRect(left, top, int(w), int(h));
    // The screen that holds the largest part of the window; the first
    // (primary) one when none holds any of it.
    QRect kepernyo = kepernyok.first();
    qint64 legtobb = 0;
    for (const QRect &k : kepernyok) {
        const qint64 szeles = qMin<qint64>(x + w, qint64(k.x()) + k.width()) - qMax<qint64>(x, k.x());
        const qint64 magas = qMin<qint64>(y + h, qint64(k.y()) + k.height()) - qMax<qint64>(y, k.y());
        if (szeles > 0 && magas > 0 && szeles * magas > legtobb) {
            legtobb = szeles * magas;
            kepernyo = k;
        }
    }
    const qint64 ujW = Korlat(w, qMin(legkisebb.width(), kepernyo.width()), kepernyo.width());
    const qint64 ujH = Korlat(h, qMin(legkisebb.height(), kepernyo.height()), kepernyo.height());
    const qint64 ujX = Korlat(x, kepernyo.x(), qint64(kepernyo.x()) + kepernyo.width() - ujW);
    const qint64 ujY = Korlat(y, kepernyo.y(), qint64(kepernyo.y()) + kepernyo.height() - ujH);
    return QRect(int(ujX), int(ujY), int(ujW), int(ujH));
}

QString BeallitasNev(const QString &nev)
{
    // characters, as the column counts them (a surrogate pair is one)
    qsizetype karakter = 0;
    qsizetype vag = -1; // where the shortened form's kept part ends
    constexpr qsizetype Megtartott = BeallitasNevHossz - 17; // "~" and 16 hex digits follow
    for (qsizetype i = 0; i < nev.size(); ++i) {
        if (nev.at(i).isLowSurrogate())
            continue;
        if (karakter == Megtartott)
            vag = i;
        ++karakter;
    }
    if (karakter <= BeallitasNevHossz)
        return nev;
    // the column ignores case: so does the hash
    const QByteArray hash =
        QCryptographicHash::hash(nev.toLower().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return nev.left(vag) + QLatin1Char('~') + QString::fromLatin1(hash);
}

namespace {

const QString BeallitasokIni = QStringLiteral("Beallitasok.ini");
const QString CsoportForm = QStringLiteral("FormBeallitas");
const QString CsoportView = QStringLiteral("ViewBeallitas");
const QString IniAllapotKulcs = QStringLiteral("Allapot");

// Top, Left, Width, Height: the order of the stored values everywhere.
const std::array<QString, 4> Ertekek = {QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Width"),
                                        QStringLiteral("Height")};

// The grid views of a window: named DataGrids, in creation order.
QList<ui::DataGrid *> RacsNezetek(QWidget *ablak)
{
    QList<ui::DataGrid *> out;
    const QList<ui::DataGrid *> mind = ablak->findChildren<ui::DataGrid *>();
    for (ui::DataGrid *g : mind)
        if (!g->objectName().isEmpty())
            out << g;
    return out;
}

// Inside the main window a window lives in an MDI frame: its rectangle is
// that of the frame.
QWidget *Keret(QWidget *ablak)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ablak->parentWidget()))
        return sub;
    return ablak;
}

struct Teglalap {
    std::array<std::optional<int>, 4> ertek; // Top, Left, Width, Height
};

std::array<int, 4> AktualisTeglalap(QWidget *ablak)
{
    const QWidget *k = Keret(ablak);
    return {k->y(), k->x(), k->width(), k->height()};
}

void TeglalapBeallit(QWidget *ablak, const Teglalap &t)
{
    QWidget *k = Keret(ablak);
    const int top = t.ertek[0].value_or(k->y());
    const int left = t.ertek[1].value_or(k->x());
    const int width = t.ertek[2].value_or(k->width());
    const int height = t.ertek[3].value_or(k->height());
    // A window of its own must land on a screen it can be reached on; one in
    // an MDI frame stays inside the main window, which is kept on screen.
    if (k->isWindow()) {
        QList<QRect> kepernyok;
        for (const QScreen *sc : QGuiApplication::screens())
            kepernyok << sc->availableGeometry();
        const QRect hova = AblakTeglalapKepernyon(left, top, width, height, kepernyok,
                                                  k->minimumSize().expandedTo(LegkisebbAblak));
        k->move(hova.topLeft());
        k->resize(hova.size());
        return;
    }
    k->move(left, top);
    k->resize(width, height);
}

QString Szekcio(const QString &kulcs)
{
    return kulcs + QStringLiteral(" adatok");
}

// The per-user store of grid layouts: on Windows the registry branch
// HKEY_CURRENT_USER\Software\Brimwell\<program file>.
std::unique_ptr<QSettings> RacsTarolo()
{
    QString program = QStringLiteral("fumaro");
    if (QCoreApplication::instance())
        program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Brimwell"),
                                       program);
}

// Removes keys of one section of an INI file, keeping every other line.
void IniKulcsokTorol(const QString &utvonal, const QString &szekcio, const QStringList &kulcsok)
{
    TIniFajl ini(utvonal);
    ini.Torol(szekcio, kulcsok);
    ini.Ment();
}

// Shows a progress text in the main window's status bar and clears it when
// the operation ends, also when it ends with an error.
class StatuszUzenet
{
public:
    StatuszUzenet(const QString &szoveg, bool felkover, int meret)
    {
        StatusBarUzenet(szoveg, Qt::blue, felkover ? QStringLiteral("FSBOLD") : QStringLiteral("FSNORMAL"), QColor(),
                        meret);
    }
    ~StatuszUzenet() { StatusBarUzenet(QString()); }
    StatuszUzenet(const StatuszUzenet &) = delete;
    StatuszUzenet &operator=(const StatuszUzenet &) = delete;
};

// --- database form

QString EntryNev(const QString &kulcs, const QString &nev)
{
    return BeallitasNev(kulcs + QLatin1Char('_') + nev);
}

// " in (:n0,:n1,...)" with the names bound into binds.
QString InLista(const QStringList &nevek, QVariantMap &binds)
{
    QStringList jelek;
    for (int i = 0; i < nevek.size(); ++i) {
        const QString p = QStringLiteral("n%1").arg(i);
        jelek << QLatin1Char(':') + p;
        binds.insert(p, nevek.at(i));
    }
    return QStringLiteral(" in (") + jelek.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Entry names of a group that the current user already has, lower-cased (the
// column's collation ignores case, so the statements below do too).
QSet<QString> MeglevoNevek(const QString &csoport, const QStringList &nevek)
{
    QVariantMap binds{{QStringLiteral("csoport"), csoport}, {QStringLiteral("azon"), felhasznalo_azon}};
    const QString sql = QStringLiteral("select beallitasok_megnevezes from felhasznalok_beallitasok"
                                       " where beallitasok_felhasznalo_azon=:azon"
                                       " and beallitasok_csoport_megnevezes=:csoport"
                                       " and beallitasok_megnevezes")
        + InLista(nevek, binds);
    QSqlQuery q = db::execPrepared(MyConnection(), sql, binds);
    QSet<QString> out;
    while (q.next())
        out.insert(q.value(0).toString().toLower());
    return out;
}

// One row per entry name: updated when the user has it, inserted otherwise.
void BeallitasokIr(const QString &csoport, const QList<QPair<QString, QString>> &ertekek)
{
    if (ertekek.isEmpty())
        return;
    QStringList nevek;
    for (const auto &e : ertekek)
        nevek << e.first;
    const QSet<QString> van = MeglevoNevek(csoport, nevek);
    const QSqlDatabase conn = MyConnection();
    for (const auto &e : ertekek) {
        const QVariantMap binds{{QStringLiteral("csoport"), csoport},
                                {QStringLiteral("azon"), felhasznalo_azon},
                                {QStringLiteral("nev"), e.first},
                                {QStringLiteral("ertek"), e.second}};
        if (van.contains(e.first.toLower()))
            db::execPrepared(conn,
                             QStringLiteral("update felhasznalok_beallitasok set beallitasok_ertek=:ertek"
                                            " where beallitasok_megnevezes=:nev"
                                            " and beallitasok_csoport_megnevezes=:csoport"
                                            " and beallitasok_felhasznalo_azon=:azon"),
                             binds);
        else
            db::execPrepared(conn,
                             QStringLiteral("insert into felhasznalok_beallitasok(beallitasok_csoport_megnevezes,"
                                            "beallitasok_felhasznalo_azon,beallitasok_megnevezes,beallitasok_ertek)"
                                            " values (:csoport,:azon,:nev,:ertek)"),
                             binds);
    }
}

// Values by lower-cased entry name; with several rows of one name the newest wins.
QHash<QString, QString> BeallitasokOlvas(const QString &csoport, const QStringList &nevek)
{
    QHash<QString, QString> out;
    if (nevek.isEmpty())
        return out;
    QVariantMap binds{{QStringLiteral("csoport"), csoport}, {QStringLiteral("azon"), felhasznalo_azon}};
    const QString sql = QStringLiteral("select beallitasok_megnevezes,beallitasok_ertek from felhasznalok_beallitasok"
                                       " where beallitasok_felhasznalo_azon=:azon"
                                       " and beallitasok_csoport_megnevezes=:csoport"
                                       " and beallitasok_megnevezes")
        + InLista(nevek, binds) + QStringLiteral(" order by beallitasok_azon");
    QSqlQuery q = db::execPrepared(MyConnection(), sql, binds);
    while (q.next())
        out.insert(q.value(0).toString().toLower(), q.value(1).toString());
    return out;
}

void BeallitasokTorol(const QString &csoport, const QStringList &nevek)
{
    if (nevek.isEmpty())
        return;
    QVariantMap binds{{QStringLiteral("csoport"), csoport}, {QStringLiteral("azon"), felhasznalo_azon}};
    const QString sql = QStringLiteral("delete from felhasznalok_beallitasok"
                                       " where beallitasok_csoport_megnevezes=:csoport"
                                       " and beallitasok_felhasznalo_azon=:azon"
                                       " and beallitasok_megnevezes")
        + InLista(nevek, binds);
    db::execPrepared(MyConnection(), sql, binds);
}

QStringList FormNevek(const QString &kulcs)
{
    QStringList out;
    for (const QString &e : Ertekek)
        out << EntryNev(kulcs, e);
    return out;
}

QStringList ViewNevek(const QList<ui::DataGrid *> &racsok, const QString &kulcs)
{
    QStringList out;
    for (const ui::DataGrid *g : racsok)
        out << EntryNev(kulcs, g->objectName());
    return out;
}

// A layout read back may name columns the grid's data no longer has.
void UresOszlopokTorol(ui::DataGrid *g)
{
    const db::DataSet *ds = g->dataSet();
    if (!ds || !ds->isActive())
        return;
    QStringList ures;
    for (const ui::GridColumn *c : g->columns())
        if (!ds->hasField(c->field()))
            ures << c->field();
    for (const QString &f : std::as_const(ures))
        g->removeColumn(f);
}

} // namespace

// --- per-computer form

void FormPozicioMent(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    const std::array<int, 4> t = AktualisTeglalap(ablak);
    TIniFajl ini(IniFajlUtvonal(BeallitasokIni, true));
    for (int i = 0; i < 4; ++i)
        ini.Ir(Szekcio(kulcs), Ertekek[i], QString::number(t[i]));
    ini.Ment();
}

void FormPozicioBetolt(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    const TIniFajl ini(IniFajlUtvonal(BeallitasokIni, true));
    std::array<int, 4> v{};
    for (int i = 0; i < 4; ++i) {
        QString s;
        if (ini.Olvas(Szekcio(kulcs), Ertekek[i], &s))
            v[i] = s.toInt(); // missing or unreadable: 0
    }
    if (v[2] == 0)
        return; // never saved: the designed rectangle stays
    // A window left of the screen could not be reached again.
    if (v[1] < 0)
        v[1] = 0;
    Teglalap t;
    for (int i = 0; i < 4; ++i)
        t.ertek[i] = v[i];
    TeglalapBeallit(ablak, t);
}

void FormPozicioTorol(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    const QString ut = IniFajlUtvonal(BeallitasokIni, true);
    QString w;
    if (!TIniFajl(ut).Olvas(Szekcio(kulcs), Ertekek[2], &w) || w.toInt() == 0)
        return;
    IniKulcsokTorol(ut, Szekcio(kulcs), QStringList(Ertekek.begin(), Ertekek.end()));
}

void GridPozicioMent(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    {
        const auto t = RacsTarolo();
        t->beginGroup(kulcs);
        for (const ui::DataGrid *g : RacsNezetek(ablak))
            t->setValue(g->objectName(), g->saveState());
        t->endGroup();
    }
    FormPozicioMent(ablak, kulcs);
}

void GridPozicioBetolt(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    {
        const auto t = RacsTarolo();
        t->beginGroup(kulcs);
        for (ui::DataGrid *g : RacsNezetek(ablak)) {
            const QByteArray allapot = t->value(g->objectName()).toByteArray();
            if (!allapot.isEmpty())
                g->restoreState(allapot); // unreadable: the view keeps its design
        }
        t->endGroup();
    }
    FormPozicioBetolt(ablak, kulcs);
}

void GridPozicioTorol(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    {
        const auto t = RacsTarolo();
        t->beginGroup(kulcs);
        for (const ui::DataGrid *g : RacsNezetek(ablak))
            t->remove(g->objectName());
        t->endGroup();
    }
    FormPozicioTorol(ablak, kulcs);
    ui::Dialogs::info(ablak, QStringLiteral("Zárja be az ablakot és nyissa meg újra, hogy a régi beállítások "
                                            "érvénybe léphessenek!"));
}

void GridPozicioIniMent(QWidget *ablak, const QString &iniFajl)
{
    if (!ablak)
        return;
    const QString mappa = QFileInfo(iniFajl).absolutePath();
    if (!QFileInfo::exists(mappa))
        QDir().mkpath(mappa);
    TIniFajl ini(iniFajl);
    for (const ui::DataGrid *g : RacsNezetek(ablak))
        ini.Ir(g->objectName(), IniAllapotKulcs, QString::fromLatin1(g->saveState().toBase64()));
    ini.Ment();
}

void GridPozicioIniBetolt(QWidget *ablak, const QString &iniFajl)
{
    if (!ablak)
        return;
    const TIniFajl ini(iniFajl);
    for (ui::DataGrid *g : RacsNezetek(ablak)) {
        QString s;
        if (ini.Olvas(g->objectName(), IniAllapotKulcs, &s) && !s.isEmpty())
            g->restoreState(QByteArray::fromBase64(s.toLatin1()));
    }
}

// --- database form

void FormBeallitasMent(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    const std::array<int, 4> t = AktualisTeglalap(ablak);
    QList<QPair<QString, QString>> ertekek;
    for (int i = 0; i < 4; ++i)
        ertekek.append({EntryNev(kulcs, Ertekek[i]), QString::number(t[i])});
    BeallitasokIr(CsoportForm, ertekek);
}

void FormBeallitasBetolt(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    const QHash<QString, QString> tarolt = BeallitasokOlvas(CsoportForm, FormNevek(kulcs));
    Teglalap t;
    bool van = false;
    for (int i = 0; i < 4; ++i) {
        const QString s = tarolt.value(EntryNev(kulcs, Ertekek[i]).toLower()).trimmed();
        bool ok = false;
        const int v = s.toInt(&ok);
        if (!s.isEmpty() && ok) { // a value that is no number leaves that side as it is
            t.ertek[i] = v;
            van = true;
        }
    }
    if (van)
        TeglalapBeallit(ablak, t);
}

void FormBeallitasTorol(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    BeallitasokTorol(CsoportForm, FormNevek(kulcs));
}

void ViewBeallitasMent(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    const StatuszUzenet uzenet(QStringLiteral("Beállítások mentése folyamatban..."), true, 10);
    QList<QPair<QString, QString>> ertekek;
    for (const ui::DataGrid *g : RacsNezetek(ablak))
        // Base64 text: the value column is a text column that raw bytes would not survive.
        ertekek.append({EntryNev(kulcs, g->objectName()), QString::fromLatin1(g->saveState().toBase64())});
    BeallitasokIr(CsoportView, ertekek);
    FormBeallitasMent(ablak, kulcs);
}

void ViewBeallitasBetolt(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    const StatuszUzenet uzenet(QStringLiteral("Beállítások betöltése folyamatban ..."), false, 8);
    const QList<ui::DataGrid *> racsok = RacsNezetek(ablak);
    const QHash<QString, QString> tarolt = BeallitasokOlvas(CsoportView, ViewNevek(racsok, kulcs));
    for (ui::DataGrid *g : racsok) {
        const auto it = tarolt.constFind(EntryNev(kulcs, g->objectName()).toLower());
        if (it == tarolt.constEnd())
            continue;
        const QByteArray allapot = QByteArray::fromBase64(it->toLatin1());
        if (allapot.isEmpty() || !g->restoreState(allapot))
            continue; // unreadable: the view keeps its design
        UresOszlopokTorol(g);
    }
    FormBeallitasBetolt(ablak, kulcs);
}

void ViewBeallitasTorol(QWidget *ablak, const QString &kulcs)
{
    if (!ablak)
        return;
    const StatuszUzenet uzenet(QStringLiteral("Beállítások törlése folyamatban ..."), false, 8);
    BeallitasokTorol(CsoportView, ViewNevek(RacsNezetek(ablak), kulcs));
    FormBeallitasTorol(ablak, kulcs);
}

void OsszesitoKeszit(ui::DataGrid *grid, int hely, const QString &mezoNev, const QString &formatum, int pozicio,
                     ui::GridSummary::Kind fajta)
{
    Q_UNUSED(pozicio); // the grid has one place per summary kind
    if (!grid)
        return;
    const ui::GridColumn *oszlop = grid->column(mezoNev);
    if (!oszlop)
        return;
    if (hely == 1) {
        // Group footers under every group, also the closed ones.
        grid->setGroupFootersVisible(true);
        grid->addSummary(oszlop->field(), fajta, formatum, ui::GridSummary::Place::GroupFooter);
    } else {
        grid->addSummary(oszlop->field(), fajta, formatum, ui::GridSummary::Place::Footer);
    }
}
