/*
 * Maps each look number to a theme name and a Hungarian caption, using a fixed table indexed
 * directly by the number. Both lookups first check the range with Ervenyes and return an empty
 * string outside it. The table's size is Darab, so a row added or removed must move the numbers of
 * the rows after it and the constants in the header. The last row carries only a caption.
 */
#include "kinezetek.h"

namespace {

// Plain pointers to UTF-16 string literals, which live for the whole run; the table therefore
// needs no construction at start-up and can be constexpr.
struct Sor {
    const char16_t *tema;
    const char16_t *felirat;
};

// In the order of the numbers; the settings window lists the captions.
constexpr Sor kTabla[Kinezetek::Darab] = {
    {u"Black", u"Fekete"}, // 0
    {u"Blue", u"Kék"}, // 1
    {u"Caramel", u"Karamell"}, // 2
    {u"Coffee", u"Kávé"}, // 3
    {u"DarkSide", u"Sötét oldal"}, // 4
    {u"GlassOceans", u"Áttetsző óceán"}, // 5
    {u"iMaginary", u"Képzelet"}, // 6
    {u"Lilian", u"Lila"}, // 7
    {u"LiquidSky", u"Cseppfolyós ég"}, // 8
    {u"LondonLiquidSky", u"Londoni ég"}, // 9
    {u"McSkin", u"Szürke"}, // 10
    {u"MoneyTwins", u"Bankó kék"}, // 11
    {u"Office2007Black", u"Office 2007 fekete"}, // 12
    {u"Office2007Blue", u"Office 2007 kék"}, // 13
    {u"Office2007Green", u"Office 2007 zöld"}, // 14
    {u"Office2007Pink", u"Office 2007 rózsaszín"}, // 15
    {u"Office2007Silver", u"Office 2007 ezüst"}, // 16
    {u"Office2010Black", u"Office 2010 fekete"}, // 17
    {u"Office2010Blue", u"Office 2010 kék"}, // 18
    {u"Office2010Silver", u"Office 2010 ezüst"}, // 19
    {u"Office2013DarkGray", u"Office 2013 sötétszürke"}, // 20
    {u"Office2013LightGray", u"Office 2013 világosszürke"}, // 21
    {u"Office2013White", u"Office 2013 fehér"}, // 22
    {u"Office2016Colorful", u"Office 2016 színes"}, // 23
    {u"Office2016Dark", u"Office 2016 sötét"}, // 24
    {u"Silver", u"Ezüst"}, // 25
    {u"SpringTime", u"Tavasz"}, // 26
    {u"Stardust", u"Csillagpor"}, // 27
    {u"UserSkin", u"UserSkin"}, // 28
    {u"Valentine", u"Valentin napja"}, // 29
    {u"Xmas2008Blue", u"Karácsonyi kék"}, // 30
    {u"Summer2008", u"Nyár"}, // 31
    {u"Pumpkin", u"Halloween"}, // 32
    {u"Foggy", u"Ködös"}, // 33
    {u"Seven", u"Szürkéskék"}, // 34
    {u"Sharp", u"Éles kontúr"}, // 35
    {u"Whiteprint", u"Fehér lenyomat"}, // 36
    {u"Blueprint", u"Kék lenyomat"}, // 37
    {u"Darkroom", u"Sötét szoba"}, // 38
    {u"DevExpressDarkStyle", u"A sötét oldal"}, // 39
    {u"DevExpressStyle", u"Kékes-szürke"}, // 40
    {u"HighContrast", u"Éles kontraszt"}, // 41
    {u"SevenClassic", u"Halvány szürke"}, // 42
    {u"SharpPlus", u"Éles kontúr 2"}, // 43
    {u"TheAsphaltWorld", u"Aszfalt világ"}, // 44
    {u"VS2010", u"Fakó égbolt"}, // 45
    {u"Metropolis", u"Metropolisz"}, // 46
    {u"MetropolisDark", u"Sötét Metropolisz"}, // 47
    {u"VisualStudio2013Blue", u"Stúdió 2013 kék"}, // 48
    {u"VisualStudio2013Dark", u"Stúdió 2013 sötét"}, // 49
    {u"VisualStudio2013Light", u"Stúdió 2013 világos"}, // 50
    {u"VS2010", u"Stúdió 2010"}, // 51
    {u"", u"Ne legyen program kinézet"}, // 52
};

} // namespace

QString Kinezetek::TemaNev(int szam)
{
    // fromUtf16 without a length reads up to the literal's terminating zero. The number is the
    // array index: 3, the default, gives the fourth row, and -1 or 53 give an empty string.
    return Ervenyes(szam) ? QString::fromUtf16(kTabla[szam].tema) : QString();
}

QString Kinezetek::Felirat(int szam)
{
    // Same range rule as TemaNev, reading the caption column.
    return Ervenyes(szam) ? QString::fromUtf16(kTabla[szam].felirat) : QString();
}
