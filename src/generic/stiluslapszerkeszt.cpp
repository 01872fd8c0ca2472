#include "stiluslapszerkeszt.h"

#include "ertesito.h"

#include "data/taroltejarasmeghivas.h"
#include "widgets/dbcolorcombo.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

QString StilusLapKivalasztottNev;
int StilusLapKivalasztottAzon = 0;

namespace {

// The run-time repository: one look per stiluslap row, by identifier.
std::map<int, ui::GridRowStyle> &Tarolo()
{
    static std::map<int, ui::GridRowStyle> t;
    return t;
}

// A stored colour, red in the lowest byte. NULL and values outside the
// 24-bit range (the old program's "no colour" and system colours) leave the
// grid's own colour.
QBrush Szin(const QVariant &v)
{
    bool ok = false;
    const qlonglong n = v.isNull() ? -1 : v.toLongLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF)
        return {};
    return QBrush(ui::DbColorCombo::fromValue(int(n)));
}

// A font-style flag is on only when the column holds 1.
bool Be(const QVariant &v)
{
    return !v.isNull() && v.toString().trimmed() == QLatin1String("1");
}

ui::GridRowStyle StilusSorbol(const QSqlRecord &r)
{
    ui::GridRowStyle s;
    s.foreground = Szin(r.value(QStringLiteral("Stiluslap_TextColor")));
    s.background = Szin(r.value(QStringLiteral("Stiluslap_BackGroundColor")));
    // Only what the style says is set on the font: the grid's size (and its
    // family when the style names none) stay, as the view resolves the rest.
    QFont f;
    const QString nev = r.value(QStringLiteral("Stiluslap_FontNev")).toString().trimmed();
    if (!nev.isEmpty())
        f.setFamily(nev);
    f.setBold(Be(r.value(QStringLiteral("Stiluslap_Font_Bold"))));
    f.setItalic(Be(r.value(QStringLiteral("Stiluslap_Font_Italic"))));
    f.setUnderline(Be(r.value(QStringLiteral("Stiluslap_Font_Underline"))));
    f.setStrikeOut(Be(r.value(QStringLiteral("Stiluslap_Font_StrikeOut"))));
    s.font = f;
    s.hasFont = true;
    return s;
}

} // namespace

void BetoltAdatBazisbolStilusba()
{
    // Read whole before the old repository is dropped: a failed read keeps it.
    std::map<int, ui::GridRowStyle> uj;
    std::unique_ptr<QSqlQuery> q = QueryNyit(QStringLiteral("Select * from stiluslap"));
    while (q->next()) {
        const QSqlRecord r = q->record();
        uj[r.value(QStringLiteral("Stiluslap_autoinc")).toInt()] = StilusSorbol(r);
    }
    Tarolo().swap(uj);
    emit TErtesito::Peldany().StilusLapokValtoztak();
}

std::optional<ui::GridRowStyle> GetStilusFromAdatbazisAzon(int azon)
{
    const auto it = Tarolo().find(azon);
    if (it == Tarolo().end())
        return std::nullopt;
    return it->second;
}

bool StilusLapKivalaszt(QWidget *szulo)
{
    Q_UNUSED(szulo);
    StilusLapKivalasztottNev.clear();
    return false;
}
