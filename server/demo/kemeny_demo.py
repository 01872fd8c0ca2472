#!/usr/bin/env python3
"""Demo data of the worksheet database (written to standard output as SQL).

The installer puts a line before this output that sets @jelszo_kulcs (the
password key) and @rendszergazda_jelszo (the initial administrator password).

Every row carries its key and goes in with INSERT IGNORE. Dates follow the day
of loading (the calendar has appointments around today), so the whole load is
skipped once the marker setting "DemoAdatok" exists: a later run, even on
another day or in another year, leaves a loaded demo as it is."""

import datetime
import os
import random
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from demo_common import (RESERVATION_CUSTOMER, RESERVATION_CUSTOMER_CNR, RESERVATION_ID,  # noqa: E402
                         RESERVATION_ITEMS, PRODUCTS, Raw, insert, jpegs, lit, net_price, product,
                         q, qcompress, rgb)
from demo_lists import (BUDAPEST, CSALADNEVEK, FERFINEVEK, MEGYESZEKHELYEK, NOINEVEK, TORZS,  # noqa: E402
                        UTCAK, VAROSOK, ascii_name, code)

SEED = 20260415
MARKER = "DemoAdatok"
ADMIN_ID = Raw("(SELECT felhasznalo_azon FROM felhasznalok WHERE felhasznalo_loginnev = 'rendszergazda')")


def dt(day, hour, minute=0):
    return datetime.datetime.combine(day, datetime.time(hour, minute))


def weekday_on_or_after(day):
    while day.weekday() >= 5:
        day += datetime.timedelta(days=1)
    return day


def weekday_on_or_before(day):
    while day.weekday() >= 5:
        day -= datetime.timedelta(days=1)
    return day


class Out:
    def __init__(self):
        self.parts = []

    def add(self, text):
        self.parts.append(text)


# ---------------------------------------------------------------- master data

def lookup_lists(out):
    rows = []
    for lista, values in TORZS:
        for i, text in enumerate(values):
            rows.append((lista, str(i + 1), text))
    out.add(insert("torzs", ["torzs_azon1", "torzs_azon2", "torzs_megnevezes"], rows))


def cities(out):
    rows = []
    for irsz in BUDAPEST:
        rows.append(("Budapest", irsz))
    for nev, codes in MEGYESZEKHELYEK:
        for irsz in codes:
            rows.append((nev, irsz))
    rows.extend(VAROSOK)
    out.add(insert("varos", ["Varos_azon", "Varos_nev", "Varos_irszam"],
                   [(i + 1, nev, irsz) for i, (nev, irsz) in enumerate(rows)]))


# ---------------------------------------------------------------- settings

CATEGORIES = [
    # (key, name, description, open list, editor of new rows)
    (1, "Saját cégadatok", "A cég saját adatai. A nyomtatványok (munkalap, árajánlat) fejlécén jelennek meg; "
        "a címet a program a címrészekből rakja össze.", "0", None),
    (2, "Munkalap", "A munkalapok kezelésének beállításai.", "0", None),
    (3, "Raktár kapcsolat", "A Raktár programmal való kapcsolat beállításai (foglalás, átvett árak).", "0", None),
    (4, "Árajánlat fejlécek", "Az árajánlat nyomtatásakor választható fejlécek. Helyettesítő szövegek: "
        "#nev#, #cim#, #telefonszam#, #email#, #megjegyzes#, #megjegyzes2#", "1", "RICH"),
    (5, "Árajánlat láblécek", "Az árajánlat nyomtatásakor választható láblécek. Helyettesítő szövegek: "
        "#nev#, #cim#, #telefonszam#, #email#, #megjegyzes#, #megjegyzes2#", "1", "RICH"),
    (6, "Felhasználó típusok", "Gépelje be igény szerint az alábbi mezők értékeit", "1", None),
    (7, "Jogosultságok", "A jogosultságok kezelésének beállításai.", "0", None),
    (8, "Program", "Általános programbeállítások.", "0", None),
]

RIPORTOK = ["1.Általános 1(Fejléc,kémények,tételek)", "2.Egyedi gyûjtõ",
            "3.Árajánlat (részletes anyagdíj&munkadíj)",
            "4.Árajánlat (részletes anyagdíj&munkadíj végösszesen)",
            "5.Munkalap (kémények nagy betűvel,tételek)"]

FEJLECEK = [
    ("Fejléc - részletes",
     "<p>Köszönjük megkeresését. A <b>#cim#</b> címen elvégzett helyszíni felmérés alapján az alábbi "
     "árajánlatot adjuk. A munka egyeztetése során az alábbi elérhetőségeken keressük:</p>"
     "<p><b>Telefon:</b> #telefonszam#<br/><b>E-mail:</b> #email#</p>"
     "<p><i>#megjegyzes#</i></p>"),
    ("Fejléc - rövid",
     "<p><b>Ajánlatkérő:</b> #nev#<br/><b>A munka helye:</b> #cim#<br/><b>Telefon:</b> #telefonszam#"
     "<br/><b>E-mail:</b> #email#</p>"),
    ("Fejléc - társasháznak",
     "<p>Tisztelt Közös Képviselő!</p>"
     "<p>A <b>#nev#</b> (#cim#) kéményeinek felújítására vonatkozó árajánlatunkat az alábbiakban "
     "küldjük. A közgyűlési döntéshez szükséges műszaki leírást kérésre átadjuk.</p>"
     "<p>#megjegyzes2#</p>"),
]

LABLECEK = [
    ("Lábléc - általános",
     "<p>Az árajánlat 30 napig érvényes. Az árak forintban értendők. A munka megkezdésének feltétele "
     "a kéményseprő-ipari szolgáltató előzetes nyilatkozata.</p>"
     "<p>Megjegyzés: #megjegyzes2#</p><p>Tisztelettel:<br/>Füstfecske Kéményszerviz Kft.</p>"),
    ("Lábléc - garanciával",
     "<p>Az elvégzett munkára 5 év, a beépített rozsdamentes anyagokra 10 év garanciát vállalunk. "
     "Fizetés a munka átadásakor készpénzben vagy 8 napos átutalással.</p>"
     "<p><b>Kapcsolattartó:</b> #nev#<br/><b>Telefon:</b> #telefonszam#<br/><b>E-mail:</b> #email#</p>"),
    ("Lábléc - rövid",
     "<p>Köszönjük megtisztelő bizalmát! Kérdés esetén keressen minket bizalommal.</p>"
     "<p><i>#megjegyzes#</i></p>"),
]

USER_TYPES = ["Normál felhasználó", "Irodavezető", "Műszaki ügyintéző", "Ügyfélszolgálat"]


class Settings:
    def __init__(self):
        self.rows = []
        self.next_id = 1

    def add(self, cat, name, caption, value, editor=None, editable="1", key=None):
        azon = key if key is not None else self.next_id
        self.next_id = max(self.next_id, azon + 1)
        order = sum(1 for r in self.rows if r[1] == cat) + 1
        self.rows.append((azon, cat, name, caption, value, editable, order, editor))
        return azon


def settings(out):
    out.add(insert("beallitascsoport",
                   ["bcs_azon", "bcs_megnevezes", "bcs_sorrend", "bcs_csoportleiras", "bcs_IsBovitheto",
                    "bcs_editor"],
                   [(c[0], c[1], c[0], c[2], c[3], c[4]) for c in CATEGORIES]))
    s = Settings()
    igen_nem = "RG#i#Igen_n#Nem_"
    # own company data
    s.add(1, "Sajat_cegnev", "Cégnév", "Füstfecske Kéményszerviz Kft.", "TextEdit100")
    s.add(1, "sajat_cim_iranyitoszam", "Irányítószám", "1142", "TextEdit10")
    s.add(1, "sajat_cim_telepules", "Település", "Budapest", "TextEdit60")
    s.add(1, "sajat_cim_kerulet", "Kerület", "XIV.", "TextEdit10")
    s.add(1, "sajat_cim_kozterulet_neve", "Közterület neve", "Ungvár", "TextEdit100")
    s.add(1, "sajat_cim_kozterulet_jellege", "Közterület jellege", "utca", "TextEdit30")
    s.add(1, "sajat_cim_hazszam", "Házszám", "64.", "TextEdit20")
    s.add(1, "sajat_cim_epulet", "Épület", "", "TextEdit20")
    s.add(1, "sajat_cim_lepcsohaz", "Lépcsőház", "", "TextEdit20")
    s.add(1, "sajat_cim_szint", "Szint", "fszt.", "TextEdit20")
    s.add(1, "sajat_cim_ajto", "Ajtó", "2.", "TextEdit20")
    s.add(1, "Sajat_cim", "Cím (ha a címrészek hiányosak)", "1142 Budapest XIV. Ungvár utca 64. fszt. 2.",
          "TextEdit200")
    s.add(1, "Sajat_telefon", "Telefonszám", "+36 1 555 0142", "TextEdit50")
    s.add(1, "Sajat_email", "E-mail cím", "iroda@fustfecske.example.com", "TextEdit100")
    s.add(1, "Sajat_honlap", "Honlap", "www.fustfecske.example.com", "TextEdit100")
    s.add(1, "Sajat_adoszam", "Adószám", "12345678-2-42", "TextEdit20")
    s.add(1, "Sajat_adoszamEU", "Közösségi adószám", "HU12345678", "TextEdit20")
    s.add(1, "Sajat_bankszamla", "Bankszámlaszám", "11600006-00000000-12345678", "TextEdit30")
    s.add(1, "Szamla_elotag", "Számla előtag", "FF", "TextEdit10")
    s.add(1, "AltalanosFizHatarido", "Általános fizetési határidő (nap)", "8", "S")
    # worksheets
    s.add(2, "IsMunkalapNaplozas", "Munkalap változások naplózása", "1", "C")
    s.add(2, "IsKemenyTeljesHosszCalcSzamolas", "Kémény teljes hosszának számolása a szakaszokból", "1", "C")
    s.add(2, "AktRezsiOrakoltseg", "Aktuális rezsi óraköltség (Ft/óra)", "4500", "CE")
    s.add(2, "AlapertelmezettMunkalap", "Alapértelmezett munkalap nyomtatvány", RIPORTOK[0], "B#RiportKivalaszt")
    s.add(2, "GetVarosFromIrszam", "Város kitöltése irányítószámból", "i", igen_nem)
    s.add(2, "FeljebbLegyenALablec", "Lábléc feljebb a nyomtatványon", "n", igen_nem)
    s.add(2, "SajatEmailreIsKuld", "Levél másolata a saját e-mail címre", "i", igen_nem)
    # warehouse
    s.add(3, "VevoFelvitelModjaRaktarban", "Vevő felvitel módja a Raktár programban", "1",
          "RG#1#Vevo és cím_2#Cím a vevo helyére_3#Vevo+cím a vevo helyére_")
    s.add(3, "RaktarbolAthozottEladasiAr", "Raktárból áthozott ár", "E", "RG#E#Eladási ár_B#Beszerzési ár_")
    # quote headers and footers (open lists)
    for caption, text in FEJLECEK:
        s.add(4, "Árajánlat fejlécek", caption, text, "RICH")
    for caption, text in LABLECEK:
        s.add(5, "Árajánlat láblécek", caption, text, "RICH")
    # user types (open list)
    types = {t: s.add(6, "Felhasználó típusok", "Felhasználó típus", t) for t in USER_TYPES}
    # rights
    s.add(7, "TiltottMenuPontElrejtese", "Letiltott menüpontok", "0", "RG#0#Elszürkítése_1#Elrejtése_")
    s.add(7, "JogosultsagokIsRejtseElASzerkesztesiJogot", "Szerkesztési jogok gomb elrejtése", "0", "C")
    s.add(7, "JogosultsagokIsRejtseElAzObjektumElrejteset", "Objektumok elrejtése gomb elrejtése", "0", "C")
    s.add(7, "JogosultsagokIsRejtseElAzAdatTiltast", "Adat tiltás gomb elrejtése", "0", "C")
    # program
    s.add(8, "is_bejelentkezo_oldal_idegen_logo", "Saját logó a bejelentkező ablakon", "0", "C")
    # The log-in logo goes here as a JPEG; beallitasok_ertek is a text column,
    # so the demo leaves it empty.
    s.add(8, "bejelentkezo_oldal_idegen_logo", "Bejelentkező ablak logója", None, "IMAGE")
    s.add(8, "SkinAllomanyHelye", "Kinézet állomány (kinezetek.qrv) mappája", "", "SHELL")
    s.add(8, "AltalanosBongeszesColumnAutoWidth", "Listák: oszlopok kitöltik a szélességet", "0", "C")
    s.add(8, "AltalanosBongeszesCellAutoHeight", "Listák: cellák magassága a szöveghez igazodik", "1", "C")
    s.add(8, "AltalanosBongeszesForm_IsMenuIsElrejt", "Listák: menüszalag csoportjainak elrejtése", "0", "C")
    s.add(8, "AltalanosBongeszesForm_IsGombsorFent", "Listák: gombsor az ablak tetején", "0", "C")
    # user groups: rows without a category, the groups window edits them
    groups = {}
    for name in ("Iroda", "Műszaki csoport"):
        groups[name] = s.add(None, "FelhasznaloiCsoportok", name, None, None)
    out.add(insert("beallitasok",
                   ["beallitasok_azon", "beallitasok_csoport_azon", "beallitasok_megnevezes",
                    "beallitasok_caption", "beallitasok_ertek", "beallitasok_IsEditable",
                    "beallitasok_sorrend", "beallitasok_editor"],
                   s.rows))
    return types, groups, s.next_id


# ---------------------------------------------------------------- users and rights

ALL_RIGHTS = [1, 2, 3, 4, 5] + list(range(7, 21))

USERS = [
    # (id, log-in, full name, address, telephone, e-mail, remark, type, colour)
    (2, "kovacs", "Kovács Anna", "1142 Budapest, Ungvár utca 64.", "+36 30 555 2101",
     "kovacs.anna@fustfecske.example.com", "Irodavezető", "Irodavezető", rgb(255, 204, 153)),
    (3, "nagy", "Nagy Péter", "1149 Budapest, Egressy út 22.", "+36 30 555 2102",
     "nagy.peter@fustfecske.example.com", "Műszaki ügyintéző, felmérések", "Műszaki ügyintéző",
     rgb(153, 204, 255)),
    (4, "szabo", "Szabó Eszter", "2120 Dunakeszi, Fő út 12.", "+36 30 555 2103",
     "szabo.eszter@fustfecske.example.com", "Ügyfélszolgálat, időpont-egyeztetés", "Ügyfélszolgálat",
     rgb(204, 255, 153)),
    (5, "toth", "Tóth Gábor", "1048 Budapest, Homoktövis utca 5.", "+36 30 555 2104",
     "toth.gabor@fustfecske.example.com", "Kéményseprő mester, szakvélemények", "Műszaki ügyintéző",
     rgb(255, 153, 204)),
]

GROUP_RIGHTS = {
    "Iroda": [1, 2, 3, 4, 5, 9, 13, 14, 15, 16, 17, 18, 19, 20],
    "Műszaki csoport": [1, 3, 5, 9, 10, 12, 14, 15, 16, 17, 18, 19, 20],
}
USER_RIGHTS = {2: [7, 8, 11, 12]}          # the office manager's own rights
MEMBERSHIPS = [("Iroda", 2), ("Iroda", 4), ("Műszaki csoport", 3), ("Műszaki csoport", 5), ("Iroda", 5)]


def users(out, types, groups):
    rows = [(1, "rendszergazda", Raw("AES_ENCRYPT(@rendszergazda_jelszo, @jelszo_kulcs)"), "rendszergazda",
             None, None, None, "Nem törölhető felhasználó", None, "0", rgb(192, 192, 192))]
    for uid, login, name, address, phone, email, remark, typ, colour in USERS:
        # demo only: every office user's password is the log-in name
        rows.append((uid, login, Raw("AES_ENCRYPT(%s, @jelszo_kulcs)" % q(login)), name, address, phone, email,
                     remark, types[typ], "0", colour))
    out.add(insert("felhasznalok",
                   ["felhasznalo_azon", "felhasznalo_loginnev", "felhasznalo_jelszo", "felhasznalo_nev",
                    "felhasznalo_cim", "felhasznalo_telefonszam", "felhasznalo_email", "felhasznalo_megjegyzes",
                    "felhasznalo_tipus", "felhasznalo_is_kettos_belepes", "felhasznalo_szin"],
                   rows))
    out.add(insert("_autoinc_osszekotes",
                   ["ao_azon", "ao_tablanev1", "ao_autoinc1", "ao_tablanev2", "ao_autoinc2", "ao_plusz_info"],
                   [(i + 1, "beallitasok", groups[g], "felhasznalok", uid, "FelhasznaloCsoportok")
                    for i, (g, uid) in enumerate(MEMBERSHIPS)]))
    rights = []
    for jog in ALL_RIGHTS:
        rights.append((len(rights) + 1, ADMIN_ID, jog, 0, 0))
    for uid, jogok in USER_RIGHTS.items():
        for jog in jogok:
            rights.append((len(rights) + 1, uid, jog, 0, 0))
    for g, jogok in GROUP_RIGHTS.items():
        for jog in jogok:
            rights.append((len(rights) + 1, groups[g], jog, 1, 0))
    out.add(insert("felhasznalo_jogok",
                   ["fj_azon", "fj_felhasznalo_azon", "fj_jogosultsag_azon", "tipus", "fj_raktarhely_azon"],
                   rights))


# ---------------------------------------------------------------- crew, styles, products, companies

CREW = [
    # (id, family, given, address, telephone, monthly cost, hourly wage)
    (1, "Kiss", "László", "1144 Budapest, Füredi utca 18.", "+36 30 555 3101", 620000, 3400),
    (2, "Horváth", "Zoltán", "2310 Szigetszentmiklós, Határ út 7.", "+36 30 555 3102", 540000, 3000),
    (3, "Varga", "Tamás", "1158 Budapest, Késmárk utca 30.", "+36 30 555 3103", 600000, 3300),
    (4, "Molnár", "Attila", "2151 Fót, Vörösmarty utca 4.", "+36 30 555 3104", 520000, 2900),
    (5, "Farkas", "József", "1173 Budapest, Pesti út 81.", "+36 30 555 3105", 580000, 3200),
    (6, "Balogh", "István", "2360 Gyál, Kőrösi út 55.", "+36 30 555 3106", 500000, 2800),
    (7, "Papp", "Dániel", "1106 Budapest, Örs vezér tere 9.", "+36 30 555 3107", 460000, 2600),
]
TEAMS = [(1, 2), (3, 4)]          # execution teams
SURVEYORS = [5, 6, 7]             # survey visits

STYLES = [
    # (id, name, text colour, background, font, bold, italic, underline, strike-out)
    (1, "Sürgős", rgb(192, 0, 0), rgb(255, 242, 204), "Tahoma", 1, 0, 0, 0),
    (2, "Visszahívandó", rgb(0, 0, 160), rgb(221, 235, 247), "Tahoma", 0, 1, 0, 0),
    (3, "Nagy munka", rgb(0, 97, 0), rgb(226, 239, 218), "Tahoma", 1, 0, 0, 0),
    (4, "Panaszos ügy", rgb(255, 255, 255), rgb(192, 80, 77), "Tahoma", 1, 0, 0, 0),
    (5, "Garanciális", rgb(112, 48, 160), rgb(255, 255, 255), "Tahoma", 0, 0, 1, 0),
]

PRODUCT_GROUPS = [(1, "Béléscsövek"), (2, "Idomok, tisztítóajtók"), (3, "Kéményfedlapok, esővédők"),
                  (4, "Rögzítő és tömítő anyagok"), (5, "Falazóanyagok, hőszigetelés"), (6, "Szolgáltatások")]

COMPANIES = [
    # (cnr, name, type, postcode, city, street, telephone, e-mail, bank account, payment, interest, price cat.)
    ("1", "Társasház Bartók Béla út 52.", "V", "1111", "Budapest", "Bartók Béla út 52.", "+36 1 466 2210",
     "kozoskepviselo.bartok52@example.com", None, "A", 0, "L"),
    ("2", "Hegyvidék Lakásszövetkezet", "V", "1122", "Budapest", "Városmajor utca 34.", "+36 1 356 0987",
     "iroda.hegyvidek@example.com", "11711041-20012345-00000000", "A", 8, "L"),
    ("3", "Városgondnok Ingatlankezelő Kft.", "V", "1133", "Budapest", "Váci út 76.", "+36 1 788 4410",
     "ugyfelszolgalat@varosgondnok.example.com", "10918001-00000012-34560007", "A", 8, "B"),
    ("4", "Pintér és Társa Bt.", "V", "2030", "Érd", "Budafoki út 41.", "+36 23 365 120",
     "pinter.bt@example.com", "11742348-20045678-00000000", "A", 0, "L"),
    ("5", "Vértes Panzió Kft.", "V", "2800", "Tatabánya", "Fő tér 6.", "+36 34 512 300",
     "info@vertespanzio.example.com", "10403239-50526789-12341008", "A", 5, "L"),
    ("6", "Kertész Ilona", "V", "1181", "Budapest", "Üllői út 612.", "+36 20 318 4421",
     "kertesz.ilona@example.com", None, "K", 0, "L"),
    ("7", RESERVATION_CUSTOMER["nev"], "V", RESERVATION_CUSTOMER["irsz"], RESERVATION_CUSTOMER["varos"],
     RESERVATION_CUSTOMER["utca"], RESERVATION_CUSTOMER["telefon"], RESERVATION_CUSTOMER["email"],
     None, "K", 0, "L"),
    ("8", "Lukács Ádám", "V", "6722", "Szeged", "Kossuth Lajos sugárút 18.", "+36 70 245 1180",
     "lukacs.adam@example.com", None, "K", 0, "L"),
    ("9", "Fehér Zsuzsanna", "V", "2000", "Szentendre", "Dunakorzó 9.", "+36 30 991 2040",
     "feher.zsuzsa@example.com", None, "K", 0, "L"),
    ("10", "Simon Gergely", "V", "1165", "Budapest", "Batthyány Ilona utca 27.", "+36 20 774 6532",
     "simon.gergely@example.com", None, "A", 0, "L"),
    ("11", "Somogyi Erika", "V", "7621", "Pécs", "Király utca 30.", "+36 30 567 8841",
     "somogyi.erika@example.com", None, "K", 0, "L"),
    ("12", "Dunakeszi Református Egyházközség", "V", "2120", "Dunakeszi", "Fő út 79.", "+36 27 341 220",
     "hivatal.refdunakeszi@example.com", "11742087-20001234-00000000", "A", 0, "B"),
    ("13", "Társasház Rózsa utca 12.", "V", "1077", "Budapest", "Rózsa utca 12.", "+36 1 322 5161",
     "rozsa12.tarsashaz@example.com", None, "A", 0, "L"),
    ("14", "Gödöllői Kertészeti Zrt.", "V", "2100", "Gödöllő", "Szent-Györgyi Albert út 4.", "+36 28 522 000",
     "titkarsag@godkert.example.com", "10700024-04123456-51100005", "A", 8, "L"),
    ("15", "Kéménytechnika Kft.", "S", "1097", "Budapest", "Gubacsi út 32.", "+36 1 280 6400",
     "rendeles@kemenytechnika.example.com", "12010855-00112233-00100007", "A", 0, "L"),
    ("16", "Inox-Flex Bt.", "S", "2045", "Törökbálint", "Tó utca 3.", "+36 23 336 712",
     "info@inoxflex.example.com", "11600006-00000000-45678912", "A", 0, "L"),
    ("17", "Építőanyag Depo Zrt.", "S", "1239", "Budapest", "Ócsai út 5.", "+36 1 289 3300",
     "ertekesites@epitodepo.example.com", "10102093-12345678-00000000", "A", 0, "L"),
    ("18", "Kondenz Rendszerek Kft.", "S", "8000", "Székesfehérvár", "Berényi út 72.", "+36 22 501 150",
     "iroda@kondenzrendszer.example.com", "11736006-20512345-00000000", "A", 0, "L"),
]


def master_data(out):
    out.add(insert("legenyseg",
                   ["Legenyseg_AutoInc", "Legenyseg_VezetekNev", "Legenyseg_KeresztNev", "Legenyseg_Cim",
                    "Legenyseg_Telefonszam", "Legenyseg_email", "Legenyseg_HaviKoltsegNetto",
                    "Legenyseg_OraberNetto"],
                   [(c[0], c[1], c[2], c[3], c[4],
                     "%s.%s@fustfecske.example.com" % (ascii_name(c[2]).lower(), ascii_name(c[1]).lower()),
                     Raw("%d.00" % c[5]), c[6]) for c in CREW]))
    out.add(insert("stiluslap",
                   ["Stiluslap_autoinc", "Stiluslap_megnevezes", "Stiluslap_TextColor",
                    "Stiluslap_BackGroundColor", "Stiluslap_FontNev", "Stiluslap_Font_Bold",
                    "Stiluslap_Font_Italic", "Stiluslap_Font_Underline", "Stiluslap_Font_StrikeOut"],
                   STYLES))
    out.add(insert("termekcsoport", ["termekcsop_sajatazon", "termekcsop_megnevezes"], PRODUCT_GROUPS))
    out.add(insert("termek",
                   ["Termek_CikkSzam", "Termek_Megnevezes", "Termek_egysegar", "Termek_Munkadij",
                    "Termek_MennyisegiEgyseg", "Termek_AfaKulcs", "ITJ"],
                   [(p[0], p[1], float(net_price(p)), float(p[7]), p[4], 27, p[8]) for p in PRODUCTS]))
    out.add(insert("cegadat",
                   ["Cegadat_Cnr", "Cegadat_Cegnev", "CEGADAT_TIPUS", "Cegadat_Iranyitoszam", "Cegadat_Varos",
                    "Cegadat_Utca", "Cegadat_FoTelefon", "cegadat_email", "Cegadat_Bankszamlaszam",
                    "Cegadat_AlapertFizmod", "Cegadat_KesedelmiKamatSzazalek", "Cegadat_Arkategoria"],
                   COMPANIES))
    # discounts of two regular customers
    out.add(insert("cegadat_csop_kedvezmeny",
                   ["cegadat_cseng_azon", "cegadat_cseng_cnr", "cegadat_cseng_termcsop_azon",
                    "cegadat_cseng_engedmeny"],
                   [(1, "3", 1, 8.0), (2, "3", 2, 5.0), (3, "2", 1, 5.0)]))
    out.add(insert("cegadat_kedvezmeny",
                   ["cegadat_eng_azon", "cegadat_eng_cnr", "cegadat_eng_termek_azon", "cegadat_eng_engedmeny"],
                   [(1, "3", 26, 10.0), (2, "14", 23, 100.0)]))
    # the company number generator continues after the demo companies
    out.add(insert("_azon_szamlalo", ["sz_nev", "sz_resz", "sz_ertek"], [("cegadat", "", len(COMPANIES))]))


# ---------------------------------------------------------------- worksheets

PHASES = [("FelmeresreVar", 6), ("AjanlatraVar", 5), ("Ajanlat", 5), ("Megrendelt", 5), ("Folyamatban", 5),
          ("SzakvelemenyreVar", 4), ("Tartozik", 4), ("Lezart", 8)]
SURVEYED = {"AjanlatraVar", "Ajanlat", "Megrendelt", "Folyamatban", "SzakvelemenyreVar", "Tartozik", "Lezart"}
PRICED = SURVEYED - {"AjanlatraVar"}
EXECUTED = {"Folyamatban", "SzakvelemenyreVar", "Tartozik", "Lezart"}
PLANNED = EXECUTED | {"Megrendelt"}

# Kinds of job: title, kind of work, chimney material, lining, lining reason, device
# (kind, type, output, class, places, connector), items (product, quantity rule), days of work,
# remark of the request.
TEMPLATES = {
    "bel_gaz": dict(
        cim="Kéménybélelés gázkazán cseréhez", munka="Kéménybélelés", anyag=["Tégla", "Samott"],
        kurto="Rozsdamentes acél, merev", ok="Új gázkészülék", atm="Ø130 mm",
        keszulek=[("Gázkazán", "B11BS", "24 kW", "Nyílt égésterű (B)", ["Konyha", "Fürdőszoba", "Kamra"])],
        tetelek=[(1, "L"), (8, 1), (11, 1), (12, 1), (15, "L/2"), (26, "L"), (23, 1)], napok=1,
        megj="A régi kazánt újra cserélik, a kéményseprő a bélelést előírta."),
    "bel_kond": dict(
        cim="Kondenzációs kazán égéstermék-elvezetése", munka="Égéstermék-elvezető szerelés",
        anyag=["Tégla", "Beton falazóblokk"], kurto="Műanyag (PP) béléscső", ok="Kondenzációs kazán beépítése",
        atm="Ø80 mm",
        keszulek=[("Kondenzációs kazán", "C43", "28 kW", "Zárt égésterű (C)", ["Fürdőszoba", "Kamra", "Konyha"])],
        tetelek=[(7, "L"), (16, 1), (9, 2), (26, "L"), (31, 1), (23, 1)], napok=1,
        megj="Kondenzációs kazánt szerelnek be, az égéstermék-elvezetést a meglévő kéményben kell vezetni."),
    "kemfej": dict(
        cim="Kéményfej felújítása", munka="Kéményfej javítás", anyag=["Tégla"], kurto=None, ok=None,
        atm=None,
        keszulek=[("Gázkonvektor", "B11", "7 kW", "Nyílt égésterű (B)", ["Nappali", "Előszoba"])],
        tetelek=[(20, "TEGLA"), (19, 1), (17, 2), (27, 1), (30, "JARDA"), (32, 1), (23, 1)], napok=2,
        megj="A kéményfej téglái mállanak, a vakolat lehullott a tetőre."),
    "szerelt": dict(
        cim="Szerelt kémény építése új családi házhoz", munka="Szerelt kémény építése",
        anyag=["Kerámia (szerelt kémény)"], kurto="Kerámia béléscső", ok=None, atm="Ø180 mm",
        keszulek=[("Vegyes tüzelésű kazán", "Szilárd tüzelésű", "35 kW", "Szilárd tüzelésű", ["Kazánház", "Pince"])],
        tetelek=[(18, "L"), (21, 4), (11, 1), (13, 1), (26, "L"), (31, 1), (24, 40)], napok=2,
        megj="Új építésű ház, a kémény helye a terven jelölve. Használatba vételi engedélyhez kell."),
    "vizsg": dict(
        cim="Kéményvizsgálat, szakvélemény", munka="Kéményvizsgálat, szakvélemény", anyag=["Tégla", "Samott"],
        kurto=None, ok=None, atm=None,
        keszulek=[("Cserépkályha", "Szilárd tüzelésű", "10 kW", "Szilárd tüzelésű", ["Nappali"])],
        tetelek=[(29, 1), (25, 1), (28, 1), (23, 1)], napok=0,
        megj="Ingatlan eladása előtt szakvéleményt kérnek a kéményről."),
    "kandallo": dict(
        cim="Kandalló kéményének bélelése", munka="Kéménybélelés", anyag=["Tégla", "Samott"],
        kurto="Rozsdamentes acél, merev", ok="Tüzelőanyag-váltás", atm="Ø180 mm",
        keszulek=[("Kandalló", "Szilárd tüzelésű", "10 kW", "Szilárd tüzelésű", ["Nappali"])],
        tetelek=[(3, "L"), (10, 1), (14, 3), (21, 2), (26, "L"), (23, 1)], napok=1,
        megj="Zárt égésterű kandallót építenek be a nappaliba, a régi kéményt bélelni kell."),
    "flex": dict(
        cim="Kémény bélelése flexibilis csővel", munka="Kéménybélelés", anyag=["Tégla"],
        kurto="Rozsdamentes acél, flexibilis", ok="Átnedvesedett falazat", atm="Ø130 mm",
        keszulek=[("Átfolyós vízmelegítő", "B11BS", "18 kW", "Nyílt égésterű (B)", ["Fürdőszoba"]),
                  ("Gázkonvektor", "B11", "7 kW", "Nyílt égésterű (B)", ["Nappali"])],
        tetelek=[(4, "L"), (14, 2), (12, 1), (26, "L"), (23, 1)], napok=1,
        megj="A kémény fala átnedvesedik, a tapéta foltos a konyhában."),
    "tarsas": dict(
        cim="Társasházi gyűjtőkémény felújítása", munka="Kéményfelújítás", anyag=["Tégla"],
        kurto="Rozsdamentes acél, merev", ok="Repedt kürtő", atm="Ø150 mm",
        keszulek=[("Gázkazán", "B11BS", "24 kW", "Nyílt égésterű (B)", ["Konyha", "Fürdőszoba"])],
        tetelek=[(2, "L"), (10, 1), (11, 1), (13, 1), (15, "L/2"), (26, "L"), (30, 8), (28, 1), (32, 2)],
        napok=2, megj="A kéményseprő a legutóbbi ellenőrzéskor repedést talált, a közgyűlés döntött a felújításról."),
}

# Worksheets of registered customers: (company number, job, phase, orderer company or None)
REGISTERED_JOBS = [
    ("7", "bel_gaz", "Megrendelt", None),          # its products are reserved in the warehouse
    ("1", "tarsas", "Folyamatban", "3"),
    ("13", "tarsas", "Ajanlat", "3"),
    ("2", "tarsas", "Lezart", None),
    ("6", "flex", "Tartozik", None),
    ("8", "bel_kond", "Lezart", None),
    ("9", "kemfej", "SzakvelemenyreVar", None),
    ("10", "vizsg", "Lezart", None),
    ("11", "kandallo", "AjanlatraVar", None),
    ("4", "szerelt", "Megrendelt", None),
    ("5", "kandallo", "Lezart", None),
    ("12", "kemfej", "FelmeresreVar", None),
    ("14", "bel_kond", "Folyamatban", None),
]
PRIVATE_TEMPLATES = ["bel_gaz", "bel_gaz", "bel_kond", "bel_kond", "kemfej", "flex", "vizsg", "kandallo",
                     "szerelt"]
CREATORS = [(4, "Szabó Eszter", "szabo"), (4, "Szabó Eszter", "szabo"), (2, "Kovács Anna", "kovacs"),
            (3, "Nagy Péter", "nagy")]

SURVEY_SLOTS = [(9, 0), (11, 0), (13, 30), (15, 30)]
SURVEY_COLOUR = rgb(173, 216, 230)
EXEC_COLOUR = rgb(152, 230, 152)
URGENT_COLOUR = rgb(255, 170, 140)


class Calendar:
    """Books survey visits and execution days without double-booking anyone."""

    def __init__(self, rng):
        self.rng = rng
        self.surveys = {}      # day -> set of used time slots
        self.teams = {}        # day -> set of team indexes

    def survey(self, target, latest=None):
        """One visit per time slot and day; forward from target, or backward
        from latest when target would fall after it."""
        day, step = weekday_on_or_after(target), 1
        if latest is not None and day > latest:
            day, step = weekday_on_or_before(latest), -1
        while True:
            used = self.surveys.setdefault(day, set())
            for slot in self.rng.sample(range(len(SURVEY_SLOTS)), len(SURVEY_SLOTS)):
                h, m = SURVEY_SLOTS[slot]
                if slot not in used:
                    used.add(slot)
                    person = SURVEYORS[(day.toordinal() + slot) % len(SURVEYORS)]
                    start = dt(day, h, m)
                    return start, start + datetime.timedelta(minutes=90), person
            day = weekday_on_or_after(day + datetime.timedelta(days=1)) if step == 1 \
                else weekday_on_or_before(day - datetime.timedelta(days=1))

    def execution(self, target, days, step=1):
        day = weekday_on_or_after(target) if step == 1 else weekday_on_or_before(target)
        while True:
            run = [day]
            while len(run) < max(days, 1):
                nxt = weekday_on_or_after(run[-1] + datetime.timedelta(days=1))
                run.append(nxt)
            for team in range(len(TEAMS)):
                if all(team not in self.teams.get(d, set()) for d in run):
                    for d in run:
                        self.teams.setdefault(d, set()).add(team)
                    return team, run
            day = weekday_on_or_after(day + datetime.timedelta(days=1)) if step == 1 \
                else weekday_on_or_before(day - datetime.timedelta(days=1))


def person_name(rng, used):
    while True:
        family = rng.choice(CSALADNEVEK)
        given = rng.choice(FERFINEVEK if rng.random() < 0.55 else NOINEVEK)
        name = "%s %s" % (family, given)
        if name not in used:
            used.add(name)
            return name


def phone(rng):
    return "+36 %s %03d %04d" % (rng.choice(["20", "30", "70"]), rng.randint(100, 999), rng.randint(0, 9999))


def private_address(rng):
    r = rng.random()
    if r < 0.55:
        irsz = rng.choice(BUDAPEST)
        varos = "Budapest"
        utca = "%s %d." % (rng.choice(UTCAK), rng.randint(1, 120))
        if rng.random() < 0.5:
            utca += " %d/%d" % (rng.randint(1, 5), rng.randint(1, 12))
    elif r < 0.85:
        varos, irsz = rng.choice(VAROSOK[:18])
        utca = "%s %d." % (rng.choice(UTCAK), rng.randint(1, 90))
    else:
        varos, codes = rng.choice(MEGYESZEKHELYEK)
        irsz = codes[0]
        utca = "%s %d." % (rng.choice(UTCAK), rng.randint(1, 90))
    return irsz, varos, utca


def quantity(rule, length, rng):
    if rule == "L":
        return float(length)
    if rule == "L/2":
        return float(max(2, (length + 1) // 2))
    if rule == "TEGLA":
        return float(rng.choice([60, 80, 100, 120]))
    if rule == "JARDA":
        return float(rng.choice([3, 4, 5, 6]))
    return float(rule)


def item_group(p):
    if p[9] == "T":
        return 0
    if p[0] in (23, 24, 28, 32):
        return 2
    return 1


GROUPS = [("Anyagok", 1, "Az anyagárak a helyszínre szállítást is tartalmazzák."),
          ("Munkadíjak", 1, "A munkadíj a bontási és helyreállítási munkákat is tartalmazza."),
          ("Egyéb költségek", 2, "A kiszállási díj a felmérés költségét is fedezi.")]
FILES = ["felmeresi_jegyzokonyv.pdf", "arajanlat.pdf", "kemenyseproi_szakvelemeny.pdf", "helyszinrajz.jpg",
         "megrendelo.pdf", "atadas_atvetel.pdf"]


def plan_jobs(rng, today):
    """Who, where, what and when: one dict per worksheet, in the order of arrival."""
    companies = {c[0]: c for c in COMPANIES}
    slots = []
    for phase, count in PHASES:
        slots.extend([phase] * count)
    jobs = []
    for cnr, tpl, phase, orderer in REGISTERED_JOBS:
        slots.remove(phase)
        c = companies[cnr]
        jobs.append(dict(phase=phase, tpl=tpl, cnr=cnr, nev=c[1], irsz=c[3], varos=c[4], utca=c[5],
                         telefon=c[6], email=c[7], orderer=orderer))
    used_names = {c[1] for c in COMPANIES}
    for phase in slots:
        name = person_name(rng, used_names)
        irsz, varos, utca = private_address(rng)
        email = None
        if rng.random() < 0.7:
            email = "%s@example.com" % ascii_name(name).lower().replace(" ", ".")
        jobs.append(dict(phase=phase, tpl=rng.choice(PRIVATE_TEMPLATES), cnr=None, nev=name, irsz=irsz,
                         varos=varos, utca=utca, telefon=phone(rng), email=email, orderer=None))
    jobs.sort(key=lambda j: ([p for p, _ in PHASES].index(j["phase"]), j["nev"]))

    cal = Calendar(rng)
    days = datetime.timedelta
    for j in jobs:
        phase = j["phase"]
        napok = TEMPLATES[j["tpl"]]["napok"]
        j["survey"] = None
        j["exec"] = None
        if phase == "FelmeresreVar":
            arrival = today - days(rng.randint(0, 9))
        elif phase == "AjanlatraVar":
            arrival = today - days(rng.randint(8, 25))
        elif phase == "Ajanlat":
            arrival = today - days(rng.randint(20, 45))
        elif phase == "Megrendelt":
            arrival = today - days(rng.randint(25, 60))
        elif phase == "Folyamatban":
            arrival = today - days(rng.randint(30, 70))
        elif phase == "SzakvelemenyreVar":
            arrival = today - days(rng.randint(40, 80))
        elif phase == "Tartozik":
            arrival = today - days(rng.randint(60, 120))
        else:
            arrival = today - days(rng.randint(90, 420))
        j["arrival"] = dt(arrival, rng.randint(8, 16), rng.choice([0, 10, 20, 30, 40, 50]))
        if phase == "FelmeresreVar":
            if rng.random() < 0.75:
                j["survey"] = cal.survey(max(today, arrival + days(1)) + days(rng.randint(0, 8)))
        else:
            j["survey"] = cal.survey(arrival + days(rng.randint(2, 6)), latest=today - days(1))
        if phase in PLANNED:
            first = j["survey"][0].date() + days(rng.randint(10, 30))
            if phase == "Megrendelt":
                j["exec"] = cal.execution(today + days(rng.randint(3, 25)), napok)
            elif phase == "Folyamatban":
                # under way: the work days include today or the next work day
                start = today - days(1) if napok > 1 else today + days(rng.randint(0, 2))
                j["exec"] = cal.execution(start, napok)
            elif phase == "SzakvelemenyreVar":
                j["exec"] = cal.execution(today - days(rng.randint(5, 15)), napok, step=-1)
            elif phase == "Tartozik":
                j["exec"] = cal.execution(min(first, today - days(rng.randint(20, 40))), napok, step=-1)
            else:
                j["exec"] = cal.execution(min(first, today - days(20)), napok, step=-1)
    jobs.sort(key=lambda j: j["arrival"])
    counters = {}
    for j in jobs:
        year = j["arrival"].year
        counters[year] = counters.get(year, 0) + 1
        j["azon"] = "%04d-%06d" % (year, counters[year])
    return jobs, counters


def build_items(rng, j, length):
    """Item rows of a priced job: (product, quantity, labour on the line?, remark)."""
    if j.get("reserved"):
        return [(termek, float(qty), False, remark, mt_azon, line)
                for mt_azon, termek, qty, _length, remark, line in RESERVATION_ITEMS]
    labour_on_lines = rng.random() < 0.4
    rows = []
    for termek, rule in TEMPLATES[j["tpl"]]["tetelek"]:
        if labour_on_lines and termek == 26:
            continue
        remark = None
        if termek in (1, 2, 3, 4, 7, 18) and rng.random() < 0.5:
            remark = "Felmérés szerinti hossz"
        rows.append((termek, quantity(rule, length, rng), labour_on_lines, remark, None, None))
    return rows


def worksheets(out, today):
    rng = random.Random(SEED)
    jobs, counters = plan_jobs(rng, today)
    companies = {c[0]: c for c in COMPANIES}
    # the first ordered job of the reservation customer is the reserved one
    for j in jobs:
        if j["cnr"] == "7" and j["phase"] == "Megrendelt":
            j["reserved"] = True
            j["utca"] = RESERVATION_CUSTOMER["utca"]
            j["kapucsengo"] = RESERVATION_CUSTOMER["kapucsengo"]

    munkalap, kemenyek, szintek, fotok, keszulekek, fustcsovek = [], [], [], [], [], []
    csoportok, tetelek, allomanyok, naptar, legenyseg, naplo = [], [], [], [], [], []
    photo_specs = []
    ids = dict(kemeny=0, szint=0, keszulek=0, fustcso=0, csoport=0, tetel=100, allomany=0, naptar=0,
               nml=0, naplo=0)

    def next_id(name):
        ids[name] += 1
        return ids[name]

    def log(when, kind, user, ref, parent=""):
        naplo.append((next_id("naplo"), when, "Munkalap", kind, user, ref, parent, None, None))

    crew = {c[0]: c for c in CREW}
    styles_left = {1: 2, 2: 1, 4: 1, 5: 1}
    lezart_seen = 0
    for n, j in enumerate(jobs):
        tpl = TEMPLATES[j["tpl"]]
        phase = j["phase"]
        azon = j["azon"]
        creator = CREATORS[n % len(CREATORS)]
        arrival = j["arrival"]
        surveyed = phase in SURVEYED
        executed = phase in EXECUTED

        # ---- chimneys
        condo = j["tpl"] == "tarsas"
        count = rng.randint(2, 3) if condo else (2 if rng.random() < 0.25 else 1)
        floors = rng.randint(4, 6) if condo else rng.randint(1, 2)
        lengths = []
        for k in range(count):
            kid = next_id("kemeny")
            anyag = code("KEMENY_ANYAGA", rng.choice(tpl["anyag"]))
            munka = code("MUNKA_JELLEGE", tpl["munka"])
            if not surveyed:
                kemenyek.append(dict(kemeny_azon=kid, kemeny_munkalap_azon=azon, kemeny_t_munkajellege=munka,
                                     kemeny_t_kemeny_anyaga=anyag, kemeny_l_legbevezeto=0, kemeny_l_vegleges=0,
                                     kemeny_l_hasznalatba_veteli=0, kemeny_l_meretezes=0,
                                     kemeny_megjegyzes="Telefonos bejelentés alapján, felmérés szükséges."))
                lengths.append(8)
                continue
            koromzsak = round(rng.uniform(0.3, 0.6), 2)
            bekotes = round(rng.uniform(1.2, 2.0), 2)
            futott = round(2.8 * (floors - 1) + rng.uniform(0.4, 1.2), 2)
            padlas = round(rng.uniform(2.0, 3.5), 2)
            teton = round(rng.uniform(0.8, 1.8), 2)
            toldo = round(rng.uniform(0.5, 1.0), 2) if rng.random() < 0.2 else None
            total = round(koromzsak + bekotes + futott + padlas + teton + (toldo or 0), 2)
            lengths.append(int(total + 0.99))
            keresztmetszet = rng.choice(["14x14 cm", "14x20 cm", "20x20 cm"])
            kemenyek.append(dict(
                kemeny_azon=kid, kemeny_munkalap_azon=azon, kemeny_t_munkajellege=munka,
                kemeny_t_kemeny_anyaga=anyag,
                kemeny_t_kurto_anyaga=code("KURTO_ANYAGA", tpl["kurto"]) if tpl["kurto"] else None,
                kemeny_t_kemenyfej_allapota=code("KEMFEJ_ALLAPOTA", "Felújítandó" if j["tpl"] == "kemfej"
                                                 else rng.choice(["Jó", "Megfelelő", "Javítandó"])),
                kemeny_t_tetokibuvo_allapota=code("TETOKIB_ALLAPOTA", rng.choice(["Jó", "Javítandó", "Jó"])),
                kemeny_t_tetojarda_allapota=code("TETOJARDA", rng.choice(["Van, megfelelő", "Nincs",
                                                                          "Van, javítandó"])),
                kemeny_t_kemenyajto_helye=code("KEMENYAJTO_HELY", rng.choice(["Pince", "Földszint", "Padlás"])),
                kemeny_t_teto_anyaga=code("TETO_ANYAGA", rng.choice(["Agyagcserép", "Betoncserép", "Pala",
                                                                     "Lemezfedés"])),
                kemeny_t_legbevezeto_helye=code("LEGBEVEZ_HELY", rng.choice(["Ablak", "Külső fal"])),
                kemeny_t_legbevezeto_tipusa=code("LEGBEVEZ_TIPUS", rng.choice(["Ablakba szerelt légbevezető",
                                                                               "Falba épített légbevezető"])),
                kemeny_teljes_hossz=total,
                kemeny_felso_ellenorzes=rng.choice(["Tetőről", "Padlásról", "Tetőkibúvóból"]),
                kemeny_epulet_szintjeinek_szama=floors,
                kemeny_bekotesi_szint_magassag=bekotes,
                kemeny_padlaster_magassag=padlas,
                kemeny_padlaster_magassag_megjegyzes="Padlásfeljáró a lépcsőházból" if condo else None,
                kemeny_tetonkivuli_magassag=teton,
                kemeny_tetonkivuli_magassag_megjegyzes=rng.choice([None, None, "Hófogó mellett, létrával"]),
                kemeny_toldo_magassag=toldo,
                kemeny_toldo_magassag_megjegyzes="Korábban toldott kéményfej" if toldo else None,
                kemeny_futott_ter_magassag=futott,
                kemeny_koromzsakszakasz_magassag=koromzsak,
                kemeny_tetojarda_hossz=float(rng.choice([0, 2, 3, 4])),
                kemeny_kurto_atmeroje=keresztmetszet,
                kemeny_kurto_merete_felmereskor=keresztmetszet,
                kemeny_kurto_merete_kivitelezes_utan=tpl["atm"] if executed else None,
                kemeny_l_legbevezeto=1 if tpl["keszulek"][0][3].startswith("Nyílt") else 0,
                kemeny_l_vegleges=1 if executed else 0,
                kemeny_l_hasznalatba_veteli=1 if j["tpl"] == "szerelt" else 0,
                kemeny_l_meretezes=1 if j["tpl"] in ("bel_kond", "szerelt", "tarsas") else 0,
                kemeny_megjegyzes=rng.choice([None, "A kürtő egyenes, szűkület nincs.",
                                              "A kürtőben kátrányos lerakódás.",
                                              "A padlástérben a falazat repedezett."])))
            for emelet in range(1, floors if condo else 0):
                szintek.append((next_id("szint"), kid, round(bekotes + 2.8 * emelet, 2),
                                "%d. emeleti bekötés" % emelet))
            # devices: one per template device, one per floor in a block of flats (at most three)
            devices = list(tpl["keszulek"]) * (min(floors, 3) if condo else 1)
            for d_i, (fajta, tipus, telj, osztaly, helyek) in enumerate(devices):
                did = next_id("keszulek")
                keszulekek.append((did, kid, azon, code("KESZULEK_FAJTA", fajta), code("KESZ_TIPUS", tipus),
                                   code("KESZ_TELJESIT", telj), code("KESZ_OSZTALY", osztaly),
                                   code("HELY", rng.choice(helyek)), round(rng.uniform(1.5, 2.2), 2),
                                   tpl["atm"] or "Ø130 mm",
                                   ("%d. emelet" % d_i) if condo and d_i else
                                   rng.choice([None, "%d-es gyártású" % rng.randint(2005, 2022)])))
                fustcsovek.append((next_id("fustcso"), did, azon,
                                   "DN" + "".join(ch for ch in (tpl["atm"] or "Ø130 mm").split()[0] if ch.isdigit()),
                                   round(rng.uniform(0.5, 1.2), 2), round(rng.uniform(0.8, 2.5), 2)))
            if k == 0 and (n % 2 == 0 or phase == "Lezart"):
                photo_specs.append(("%s - %d. kémény" % (azon, k + 1), "#9fb4c8", "#3b3330"))
                fotok.append([None, kid, len(photo_specs) - 1, "Felméréskor készült fénykép"])
                if phase == "Lezart" and lezart_seen < 3:
                    photo_specs.append(("%s - kész" % azon, "#b8d8a8", "#2f3b2a"))
                    fotok.append([None, kid, len(photo_specs) - 1, "A kivitelezés után"])
        if phase == "Lezart":
            lezart_seen += 1

        # ---- items and item groups
        netto = 0.0
        if phase in PRICED or (phase == "AjanlatraVar" and n % 2 == 0):
            rows = build_items(rng, j, max(lengths))
            stamp = (j["survey"][1] if j["survey"] else arrival) + datetime.timedelta(days=1)
            group_ids = {}
            order = {}
            from_warehouse = j.get("reserved") or rng.random() < 0.35
            for termek, qty, labour_on_line, remark, fixed, line in rows:
                p = product(termek)
                g = item_group(p)
                if g not in group_ids:
                    group_ids[g] = next_id("csoport")
                    name, grouping, footer = GROUPS[g]
                    csoportok.append((group_ids[g], azon, name, footer, grouping, g + 1))
                order[g] = order.get(g, 0) + 1
                if p[9] == "T":
                    price, labour = net_price(p), (float(p[7]) if labour_on_line else 0.0)
                else:
                    price, labour = 0.0, float(p[7])
                netto += qty * (price + labour)
                tetelek.append((fixed if fixed else next_id("tetel"), azon, p[1], p[2], termek, p[3], price, labour,
                                qty, 27, p[4], p[8], qty if p[4] == "m" else None, remark, stamp,
                                group_ids[g], p[9] if from_warehouse else None, order[g], line))
        contract = None
        if phase in PRICED and netto:
            contract = float(-(-netto * 1.27 * 1.3 // 5000) * 5000)
            if phase == "Lezart" and lezart_seen == 2:
                contract = float(int(netto * 0.95 / 1000) * 1000)   # sold below cost to a regular customer

        # ---- calendar
        cim = "%s %s %s" % (j["irsz"], j["varos"], j["utca"])
        caption = "%s,%s" % (j["nev"], cim)

        def appointment(start, finish, kind, members, colour, message, font=None):
            aid = next_id("naptar")
            block = " Legénység:\r" + "".join("%s %s " % (crew[m][1], crew[m][2]) for m in members) + " /Legénység"
            naptar.append((aid, start, finish, caption, cim, message + block, colour, 0, 0, 2, font, kind, azon))
            for m in members:
                legenyseg.append((next_id("nml"), aid, m, azon, crew[m][1], crew[m][2]))

        surgos = rng.choice(["1", "2", "3", "3", "4"]) if phase == "FelmeresreVar" else rng.choice(["2", "3", "3", "4"])
        if j["survey"]:
            start, finish, who = j["survey"]
            appointment(start, finish, "MunkalapFelmeres", [who],
                        URGENT_COLOUR if surgos == "1" else SURVEY_COLOUR,
                        "Felmérés. Tel.: %s" % j["telefon"], rgb(192, 0, 0) if surgos == "1" else None)
        exec_days = []
        if j["exec"]:
            team, exec_days = j["exec"]
            for d in exec_days:
                if tpl["napok"] == 0:
                    start, finish = dt(d, 9), dt(d, 12)
                else:
                    start, finish = dt(d, 8), dt(d, 16)
                appointment(start, finish, "MunkalapEsemeny", list(TEAMS[team]), EXEC_COLOUR,
                            "%s. Anyag: raktárból." % tpl["cim"])

        # ---- the worksheet row
        style = 0
        if condo:
            style = 3
        elif surgos == "1" and styles_left[1]:
            style = 1
        elif phase == "Ajanlat" and styles_left[2]:
            style = 2
        elif phase == "Tartozik" and styles_left[4]:
            style = 4
        elif phase == "Lezart" and j["tpl"] == "kandallo" and styles_left[5]:
            style = 5
        if style in styles_left:
            styles_left[style] -= 1
        exec_day = exec_days[0] if exec_days else None
        row = dict(
            munkalap_azon=azon, munkalap_idobelyeg=arrival + datetime.timedelta(minutes=3),
            munkalap_fazis=phase, munkalap_kategoria=1 if (surgos == "1" or condo) else 0,
            munkalap_munkalap_riport="3." if (phase == "Ajanlat" and n % 2) else None,
            munkalap_munkalapcim=tpl["cim"], munkalap_cnr=j["cnr"], munkalap_cegnev=j["nev"],
            munkalap_telefon=j["telefon"], munkalap_email=j["email"], munkalap_iranyitoszam=j["irsz"],
            munkalap_varos=j["varos"], munkalap_utca=j["utca"],
            munkalap_kapucsengo=j.get("kapucsengo") or (j["nev"].split()[0] if rng.random() < 0.6
                                                        else str(rng.randint(1, 40))),
            munkalap_egyeb_elerhetoseg=rng.choice([None, "Hétköznap 16 óra után hívható.",
                                                   "Munkaidőben inkább e-mailben.",
                                                   "A lánya is intézheti: +36 30 555 0199"]),
            munkalap_megjegyzes=tpl["megj"],
            munkalap_megjegyzes2=rng.choice([None, "Kulcs a szomszédnál.", "Kutya van az udvaron!",
                                             "Parkolni csak az utcán lehet."]),
            munkalap_datum_erkezett=arrival,
            munkalap_datum_felmeres=j["survey"][0] if j["survey"] else None,
            munkalap_datum_kivitelezes=exec_day,
            munkalap_datum_bejelentve=(weekday_on_or_before(exec_day - datetime.timedelta(days=7))
                                       if exec_day else arrival.date()),
            munkalap_datum_bejelentve_megjegyzes="Kéményseprő-ipari szolgáltatónak bejelentve"
                                                 if exec_day else None,
            munkalap_is_lift=1 if condo and floors > 4 else 0,
            munkalap_is_tetore_kijutas=0 if rng.random() < 0.15 else 1,
            munkalap_kell_kemenysep_szakvel=1 if tpl["kurto"] or j["tpl"] == "vizsg" else 0,
            munkalap_holhallott_rolunk=code("HOLHALLOTT", "Társasházkezelő") if condo
            else str(rng.randint(1, 7)),
            munkalap_mennyire_surgos=surgos,
            munkalap_kemenybeleles_oka=code("KEMENYBELEL_OK", tpl["ok"]) if tpl["ok"] else None,
            munkalap_vallalasi_osszeg=contract,
            munkalap_vallalasi_megjegyzes=("Bruttó ár, az ÁFA-t tartalmazza." if contract else None),
            munkalap_felhasznalo=creator[1],
            munkalap_Stiluslap_autoinc=style,
            munkalap_Stiluslap_megnevezes=STYLES[style - 1][1] if style else None,
        )
        if j["orderer"]:
            o = companies[j["orderer"]]
            row.update(munkalap_ugyintezo_cnr=o[0], munkalap_ugyintezo_nev="%s (Deák Judit)" % o[1],
                       munkalap_ugyintezo_telefon=o[6], munkalap_ugyintezo_email=o[7])
        if exec_day and phase in ("SzakvelemenyreVar", "Tartozik", "Lezart"):
            row["munkalap_datum_vizsgalat"] = weekday_on_or_after(exec_days[-1] + datetime.timedelta(days=7))
        if phase == "Tartozik":
            row["munkalap_tartozik"] = contract if n % 2 else float(int(contract / 2))
            row["munkalap_tartozikdatum"] = exec_days[-1] + datetime.timedelta(days=8)
        if phase == "Lezart":
            closed = exec_days[-1] + datetime.timedelta(days=rng.randint(5, 15))
            row["munkalap_datum_lezarva"] = closed
            row["munkalap_lezaras_datuma"] = closed
            row["munkalap_AktRezsiOrakoltseg"] = 4500.0 if (today - closed).days < 200 else 4200.0
            if j["tpl"] == "kandallo":
                row["munkalap_vallalasi_megjegyzes"] = "Garanciális utómunka a munka árában."
            if lezart_seen == 2:
                row["munkalap_vallalasi_megjegyzes"] = "Törzsügyfélnek kedvezményes ár."
        if j.get("reserved"):
            row["munkalap_RaktarFoglalasAzon"] = RESERVATION_ID
            row["munkalap_cnr_raktar_foglalas"] = RESERVATION_CUSTOMER_CNR
        munkalap.append(row)

        # ---- attached files and event log
        if surveyed and n % 3 == 0:
            for f in FILES[:2 if phase in PRICED else 1]:
                allomanyok.append((next_id("allomany"), azon, "/srv/fumaro/munkalapok/%s/%s" % (azon, f), f))
        log(arrival + datetime.timedelta(minutes=3), "Felvitel(Munkalap)", creator[2], azon)
        for kem in [k for k in kemenyek if k["kemeny_munkalap_azon"] == azon]:
            log(arrival + datetime.timedelta(minutes=4), "Felvitel(Kémény)", creator[2],
                str(kem["kemeny_azon"]), azon)
        if j["survey"] and j["survey"][1] < dt(today, 0):
            log(j["survey"][1] + datetime.timedelta(hours=2), "Módosítás(Munkalap)", "nagy", azon)
            first_kemeny = next(k for k in kemenyek if k["kemeny_munkalap_azon"] == azon)
            log(j["survey"][1] + datetime.timedelta(hours=2, minutes=5), "Módosítás(Kémény)", "nagy",
                str(first_kemeny["kemeny_azon"]), azon)
        if phase == "Lezart":
            log(dt(row["munkalap_datum_lezarva"], 15, 20), "Módosítás(Munkalap)", "kovacs", azon)

    # ---- photos (generated pictures, stored the way the client's data layer stores them)
    pictures = jpegs(photo_specs)
    for i, f in enumerate(fotok):
        f[0] = i + 1
        f[2] = qcompress(pictures[f[2]])

    for table, rows in (("munkalap", munkalap), ("kemeny", kemenyek)):
        columns = []
        for r in rows:
            columns.extend(c for c in r if c not in columns)
        out.add(insert(table, columns, [[r.get(c) for c in columns] for r in rows]))
    out.add(insert("kemeny_tobbi_szint", ["kts_azon", "kts_kemeny_azon", "kts_magassag", "kts_megjegyzes"], szintek))
    out.add(insert("kemeny_fenykepek", ["kf_azon", "kf_kemeny_azon", "kf_kep", "kf_megjegyzes"], fotok, chunk=4))
    out.add(insert("keszulek",
                   ["keszulek_azon", "keszulek_kemeny_azon", "keszulek_munkalap_azon", "keszulek_fajta",
                    "keszulek_tipus", "keszulek_teljesitmeny", "keszulek_osztaly", "keszulek_hely",
                    "keszulek_bekotesi_magassag", "keszulek_fustcsatlakozo_meret", "keszulek_megjegyzes"],
                   keszulekek))
    out.add(insert("keszulek_fustcso",
                   ["kf_azon", "kf_keszulek_azon", "kf_munkalap_azon", "kf_dn", "kf_magassag", "kf_vezhossz"],
                   fustcsovek))
    out.add(insert("munkalap_allomanyok",
                   ["ma_azon", "ma_munkalap_azon", "ma_allomanynevutvonallal", "ma_allomanynev"], allomanyok))
    out.add(insert("munkalap_tetel_csoport",
                   ["mtcs_autoinc", "mtcs_munkalap_azon", "mtcs_megnevezes", "mtcs_lablec", "mtcs_csoport",
                    "mtcs_sorrend"], csoportok))
    out.add(insert("munkalap_tetelek",
                   ["mt_azon", "mt_munkalap_azon", "mt_Termek_Megnevezes", "mt_Termek_Megnevezes2",
                    "mt_TermekCikkszam", "mt_Termek_SajatCikkSzam", "mt_Termek_egysegar", "mt_Termek_munkadij",
                    "mt_mennyiseg", "mt_Termek_AfaKulcs", "mt_Termek_MennyisegiEgyseg", "mt_ITJ",
                    "mt_Hossz_meter", "mt_Megjegyzes", "mt_idobelyeg", "mt_tetelcsoport_azon",
                    "mt_Termek_Osztalyozas", "mt_sorrend", "mt_raktar_foglalassor_azon"], tetelek))
    out.add(insert("naptar",
                   ["ID", "Start", "Finish", "Caption", "Location", "Message", "LabelColor", "Type", "Options",
                    "State", "FontColor_Sajat", "SajatTipus", "munkalap_azon"], naptar))
    out.add(insert("naptar_munkalap_legenyseg",
                   ["nml_azon", "nml_naptarazon", "nml_legenysegazon", "nml_munkalap_azon",
                    "nml_legenyseg_vezteteknev", "nml_legenyseg_keresztnev"], legenyseg))
    naplo.sort(key=lambda r: r[1])
    naplo = [(i + 1,) + r[1:] for i, r in enumerate(naplo)]
    out.add(insert("naplozas",
                   ["naplo_azon", "naplo_idobelyeg", "naplo_kategoria", "naplo_kategoria_kifejtett",
                    "naplo_felhasznalo_neve", "naplo_hivatkozasi_szam", "naplo_hivatkozasi_szam_parent",
                    "naplo_egyeb1", "naplo_egyeb2"], naplo))
    # the worksheet identifier generator continues after the demo's numbers
    out.add(insert("_azon_szamlalo", ["sz_nev", "sz_resz", "sz_ertek"],
                   [("munkalap", str(year), last) for year, last in sorted(counters.items())]))


# ---------------------------------------------------------------- optional tables

LABELS = [
    # (identifier, built-in Hungarian name, the firm's own name, colour)
    ("scxEventLabelNone", "Semmilyen", "Semmilyen", None),
    ("scxEventLabel0", "Fontos", "Sürgős", rgb(255, 170, 140)),
    ("scxEventLabel1", "Üzleti", "Felmérés", rgb(173, 216, 230)),
    ("scxEventLabel2", "Személyes", "Kivitelezés", rgb(152, 230, 152)),
    ("scxEventLabel3", "Szabadság", "Szabadság", rgb(255, 230, 153)),
    ("scxEventLabel4", "Fontos részvétel", "Szakvélemény", rgb(204, 153, 255)),
    ("scxEventLabel5", "Utazás szükséges", "Vidéki munka", rgb(255, 204, 102)),
    ("scxEventLabel6", "Előkészület szükséges", "Anyagrendelés", rgb(192, 192, 192)),
    ("scxEventLabel7", "Születésnap", "Születésnap", rgb(255, 182, 193)),
    ("scxEventLabel8", "Évforduló", "Garanciális bejárás", rgb(176, 224, 208)),
    ("scxEventLabel9", "Telefonálás", "Visszahívás", rgb(240, 240, 170)),
]


def optional_tables():
    """(table, statements) pairs; each runs only where the table exists."""
    parts = []
    parts.append(("y_scheduler_forditas", insert(
        "y_scheduler_forditas",
        ["ycf_azon", "ycf_BelsoAzonosito", "ycf_KiirandoNev", "ycf_MegvaltoztatottNev", "ycf_label_color"],
        [(i + 1,) + row for i, row in enumerate(LABELS)])))
    # Office staff may not see what is still owed on a worksheet: the example
    # field hides the worksheets with a debt from the customer-service user.
    parts.append(("adat_lathatosag", "\n".join([
        insert("adat_lathatosag", ["al_azon", "al_mezonev_kiiras", "al_tablanev", "al_feltetel"],
               [(1, "Munkalap: tartozás (Tartozik fázisú munkák)", "Munkalap",
                 "munkalap_fazis = 'Tartozik' OR IFNULL(munkalap_tartozik, 0) > 0"),
                (2, "Munkalap: vállalási összeg (lezárt munkák)", "Munkalap", "munkalap_fazis = 'Lezart'")]),
        insert("felhasznalo_jogok_adatlathatosag", ["fja_azon", "fja_felhasznalo_azon", "fja_adatlathatosag_azon"],
               [(1, 4, 1)])])))
    grid = ["g_autoinc", "g_form_name", "g_view_name", "g_form_user_name", "g_view_user_name",
            "g_felhasznalo_azon", "g_felhasznalo_nev", "g_view_font_name", "g_view_font_size",
            "g_view_row_odd_color", "g_view_row_even_color", "g_view_row_selected_color",
            "g_view_column_autowidth"]
    parts.append(("_gridek", insert("_gridek", grid, [
        (1, "FelhasznaloiCsoportok", "Tabla", "Felhasználói csoportok", "Csoportok", ADMIN_ID, "rendszergazda",
         "Tahoma", 9, rgb(255, 255, 255), rgb(242, 242, 242), rgb(255, 230, 153), 1),
        (2, "BeallitasKereses", "Tabla", "Beállítás keresés", "Találatok", 2, "Kovács Anna",
         "Tahoma", 8, 16247513, 15784377, 65535, 0)])))
    parts.append(("_grid_view_szerkesztes_jog_leiras", insert(
        "_grid_view_szerkesztes_jog_leiras",
        ["gwsjl_autoinc", "gwsjl_form_name", "gwsjl_view_name", "gwsjl_form_user_name", "gwsjl_view_user_name"],
        [(1, "FelhasznaloiCsoportok", "Tabla", "Felhasználói csoportok", "Csoportok")])))
    parts.append(("_ablak_objektumok_leiras", insert(
        "_ablak_objektumok_leiras",
        ["aol_autoinc", "aol_form_name", "aol_objektum_name", "aol_form_user_name", "aol_objektum_user_name"],
        [(1, "MunkalapForm", "GombFazis", "Munkalap", "Fázis gomb"),
         (2, "MunkalapForm", "GombKoltsegElemzes", "Munkalap", "Költség elemzés")])))
    return parts


# ---------------------------------------------------------------- output

def main():
    # FUMARO_DEMO_DATUM (YYYY-MM-DD) loads the demo as if it were that day
    forced = os.environ.get("FUMARO_DEMO_DATUM")
    today = datetime.date.fromisoformat(forced) if forced else datetime.date.today()
    body = Out()
    lookup_lists(body)
    cities(body)
    types, groups, next_setting = settings(body)
    users(body, types, groups)
    master_data(body)
    worksheets(body, today)

    lines = [
        "SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;",
        "-- Fumaro worksheet demo data (generated by server/demo/kemeny_demo.py)",
        "SET @demo_uj = NOT EXISTS (SELECT 1 FROM beallitasok WHERE beallitasok_megnevezes = %s);" % q(MARKER),
        "DELIMITER $$",
        "IF @demo_uj THEN",
    ]
    lines.extend(body.parts)
    lines.append("END IF$$")
    for table, statements in optional_tables():
        lines.append("IF @demo_uj AND EXISTS (SELECT 1 FROM information_schema.tables"
                     " WHERE table_schema = DATABASE() AND table_name = %s) THEN" % q(table))
        lines.append(statements)
        lines.append("END IF$$")
    # last: the marker that a later run looks for
    lines.append("IF @demo_uj THEN")
    lines.append(insert("beallitasok",
                        ["beallitasok_azon", "beallitasok_megnevezes", "beallitasok_caption", "beallitasok_ertek",
                         "beallitasok_IsEditable"],
                        [(next_setting, MARKER, "Demó adatok betöltve", today.isoformat(), "0")]))
    lines.append("END IF$$")
    lines.append("DELIMITER ;")
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
