"""Fixed master data of the worksheet demo: lookup lists, cities, people."""

# The 18 lookup lists in the order of the lookup-code window's tabs. A value's
# code is its position in the list ("1", "2", ...).
TORZS = [
    ("MUNKA_JELLEGE", ["Kéménybélelés", "Kéményfelújítás", "Kéményfej javítás", "Szerelt kémény építése",
                       "Kéménybontás", "Kéményvizsgálat, szakvélemény", "Égéstermék-elvezető szerelés",
                       "Kéménytisztítás, kiégetés"]),
    ("KEMENY_ANYAGA", ["Tégla", "Samott", "Kerámia (szerelt kémény)", "Rozsdamentes acél",
                       "Horganyzott acél", "Beton falazóblokk", "Azbesztcement", "Műanyag (PP)"]),
    ("TETO_ANYAGA", ["Agyagcserép", "Betoncserép", "Pala", "Lemezfedés", "Bitumenes zsindely",
                     "Lapostető", "Nádtető", "Trapézlemez"]),
    ("KURTO_ANYAGA", ["Rozsdamentes acél, merev", "Rozsdamentes acél, flexibilis", "Kerámia béléscső",
                      "Műanyag (PP) béléscső", "Alumínium flexibilis", "Samott béléscső",
                      "Üvegszálas béléscső (Furanflex)"]),
    ("KESZULEK_FAJTA", ["Gázkazán", "Kondenzációs kazán", "Gázkonvektor", "Átfolyós vízmelegítő",
                        "Tárolós vízmelegítő", "Cserépkályha", "Kandalló", "Vegyes tüzelésű kazán",
                        "Pelletkazán", "Kályha"]),
    ("KESZ_TIPUS", ["B11", "B11BS", "B22", "B32", "C13", "C33", "C43", "C53", "C63", "C83",
                    "Szilárd tüzelésű"]),
    ("KESZ_TELJESIT", ["7 kW", "10 kW", "14 kW", "18 kW", "24 kW", "28 kW", "35 kW", "45 kW",
                       "60 kW felett"]),
    ("KESZ_OSZTALY", ["Nyílt égésterű (B)", "Zárt égésterű (C)", "Szilárd tüzelésű", "Olajtüzelésű"]),
    ("HELY", ["Konyha", "Fürdőszoba", "Kamra", "Pince", "Kazánház", "Nappali", "Előszoba", "Padlás",
              "Garázs", "Mosókonyha"]),
    ("KEMFEJ_ALLAPOTA", ["Jó", "Megfelelő", "Javítandó", "Felújítandó", "Életveszélyes", "Bontandó"]),
    ("TETOKIB_ALLAPOTA", ["Jó", "Javítandó", "Cserélendő", "Nincs tetőkibúvó", "Nem megközelíthető"]),
    ("TETOJARDA", ["Van, megfelelő", "Van, javítandó", "Nincs", "Kiépítendő"]),
    ("KEMENYAJTO_HELY", ["Pince", "Földszint", "Padlás", "Lépcsőház", "Kazánház", "Konyha",
                         "Külső homlokzat"]),
    ("LEGBEVEZ_HELY", ["Ablak", "Bejárati ajtó", "Külső fal", "Homlokzati nyílás", "Ablakkeret"]),
    ("LEGBEVEZ_TIPUS", ["Ablakba szerelt légbevezető", "Falba épített légbevezető",
                        "Higroszabályozású légbevezető", "Állítható rácsos légbevezető",
                        "Ajtóba szerelt szellőzőrács"]),
    ("HOLHALLOTT", ["Ismerős ajánlása", "Internetes keresés", "Facebook", "Szórólap", "Újsághirdetés",
                    "Korábbi ügyfél", "Kéményseprő ajánlása", "Társasházkezelő"]),
    ("SURGOSSEGI_FOK", ["Azonnali (életveszély)", "Sürgős (1 héten belül)", "Normál (1 hónapon belül)",
                        "Ráér (egyeztetés szerint)"]),
    ("KEMENYBELEL_OK", ["Kondenzációs kazán beépítése", "Új gázkészülék", "Kéményseprő előírása",
                        "Átnedvesedett falazat", "Huzathiba", "Kátrányosodás", "Repedt kürtő",
                        "Tüzelőanyag-váltás"]),
]


def code(lista, text):
    """Code of a value of a lookup list (fails loudly on a typo)."""
    for name, values in TORZS:
        if name == lista:
            return str(values.index(text) + 1)
    raise KeyError(lista)


# Budapest: every district with its real postcodes (1 + district + area).
BUDAPEST = [
    "1011", "1012", "1013", "1014", "1015", "1016",
    "1021", "1022", "1023", "1024", "1025", "1026", "1027", "1028", "1029",
    "1031", "1032", "1033", "1034", "1035", "1036", "1037", "1038", "1039",
    "1041", "1042", "1043", "1044", "1045", "1046", "1047", "1048",
    "1051", "1052", "1053", "1054", "1055", "1056",
    "1061", "1062", "1063", "1064", "1065", "1066", "1067", "1068",
    "1071", "1072", "1073", "1074", "1075", "1076", "1077", "1078",
    "1081", "1082", "1083", "1084", "1085", "1086", "1087", "1088", "1089",
    "1091", "1092", "1093", "1094", "1095", "1096", "1097", "1098",
    "1101", "1102", "1103", "1104", "1105", "1106", "1107", "1108",
    "1111", "1112", "1113", "1114", "1115", "1116", "1117", "1118", "1119",
    "1121", "1122", "1123", "1124", "1125", "1126",
    "1131", "1132", "1133", "1134", "1135", "1136", "1137", "1138", "1139",
    "1141", "1142", "1143", "1144", "1145", "1146", "1147", "1148", "1149",
    "1151", "1152", "1153", "1154", "1155", "1156", "1157",
    "1161", "1162", "1163", "1164", "1165",
    "1171", "1172", "1173", "1174",
    "1181", "1182", "1183", "1184", "1185", "1186", "1188",
    "1191", "1192", "1193", "1194", "1195", "1196",
    "1201", "1202", "1203", "1204",
    "1211", "1212", "1213", "1214", "1215",
    "1221", "1222", "1223", "1224", "1225",
    "1237", "1238", "1239",
]

# County seats with their postcodes (the first one is the town's main postcode).
MEGYESZEKHELYEK = [
    ("Békéscsaba", ["5600"]),
    ("Debrecen", ["4024", "4025", "4026", "4027", "4028", "4029", "4030", "4031", "4032"]),
    ("Eger", ["3300"]),
    ("Győr", ["9021", "9022", "9023", "9024", "9025", "9026", "9027", "9028", "9029", "9030"]),
    ("Kaposvár", ["7400"]),
    ("Kecskemét", ["6000"]),
    ("Miskolc", ["3525", "3526", "3527", "3528", "3529", "3530", "3531", "3532", "3533", "3534"]),
    ("Nyíregyháza", ["4400"]),
    ("Pécs", ["7621", "7622", "7623", "7624", "7625", "7626", "7627", "7628", "7629", "7630", "7631", "7632"]),
    ("Salgótarján", ["3100"]),
    ("Szeged", ["6720", "6721", "6722", "6723", "6724", "6725", "6726", "6727", "6728", "6729"]),
    ("Székesfehérvár", ["8000"]),
    ("Szekszárd", ["7100"]),
    ("Szolnok", ["5000"]),
    ("Szombathely", ["9700"]),
    ("Tatabánya", ["2800"]),
    ("Veszprém", ["8200"]),
    ("Zalaegerszeg", ["8900"]),
]

# Further towns, most of them around Budapest where the firm works most.
VAROSOK = [
    ("Szentendre", "2000"), ("Érd", "2030"), ("Budaörs", "2040"), ("Törökbálint", "2045"),
    ("Solymár", "2083"), ("Pilisvörösvár", "2085"), ("Budakeszi", "2092"), ("Gödöllő", "2100"),
    ("Veresegyház", "2112"), ("Dunakeszi", "2120"), ("Fót", "2151"), ("Monor", "2200"),
    ("Vecsés", "2220"), ("Szigetszentmiklós", "2310"), ("Gyál", "2360"), ("Dabas", "2370"),
    ("Dunaújváros", "2400"), ("Százhalombatta", "2440"), ("Esztergom", "2500"), ("Vác", "2600"),
    ("Balassagyarmat", "2660"), ("Cegléd", "2700"), ("Nagykőrös", "2750"), ("Tata", "2890"),
    ("Komárom", "2900"), ("Hatvan", "3000"), ("Gyöngyös", "3200"), ("Ózd", "3600"),
    ("Kazincbarcika", "3700"), ("Hajdúszoboszló", "4200"), ("Kisvárda", "4600"),
    ("Jászberény", "5100"), ("Karcag", "5300"), ("Gyula", "5700"), ("Orosháza", "5900"),
    ("Kiskunfélegyháza", "6100"), ("Kiskunhalas", "6400"), ("Baja", "6500"), ("Szentes", "6600"),
    ("Hódmezővásárhely", "6800"), ("Makó", "6900"), ("Paks", "7030"), ("Dombóvár", "7200"),
    ("Komló", "7300"), ("Mohács", "7700"), ("Várpalota", "8100"), ("Balatonfüred", "8230"),
    ("Tapolca", "8300"), ("Keszthely", "8360"), ("Ajka", "8400"), ("Pápa", "8500"),
    ("Siófok", "8600"), ("Nagykanizsa", "8800"), ("Mosonmagyaróvár", "9200"), ("Sopron", "9400"),
    ("Sárvár", "9600"), ("Kőszeg", "9730"),
]

CSALADNEVEK = ["Nagy", "Kovács", "Tóth", "Szabó", "Horváth", "Varga", "Kiss", "Molnár", "Németh",
               "Farkas", "Balogh", "Papp", "Takács", "Juhász", "Mészáros", "Oláh", "Simon", "Rácz",
               "Fekete", "Szilágyi", "Török", "Fehér", "Balázs", "Gál", "Szűcs", "Kocsis", "Pintér",
               "Fodor", "Szalai", "Sipos", "Magyar", "Lukács", "Gulyás", "Bíró", "Király", "Katona",
               "Sándor", "Boros", "Fazekas", "Kelemen", "Antal", "Orosz", "Fülöp", "Veres", "Vincze",
               "Hegedűs", "Deák", "Bálint", "Illés", "Vass", "Fábián", "Lengyel", "Bognár"]
FERFINEVEK = ["László", "István", "József", "Zoltán", "Sándor", "Gábor", "Ferenc", "Attila", "Péter",
              "Tamás", "János", "Zsolt", "Tibor", "András", "Csaba", "Imre", "Lajos", "György",
              "Balázs", "Gyula", "Mihály", "Róbert", "Norbert", "Dávid", "Ádám", "Bence"]
NOINEVEK = ["Mária", "Erzsébet", "Katalin", "Éva", "Ilona", "Anna", "Zsuzsanna", "Margit", "Judit",
            "Ágnes", "Andrea", "Erika", "Krisztina", "Edit", "Gabriella", "Szilvia", "Anita", "Mónika",
            "Eszter", "Tímea", "Viktória", "Boglárka"]
UTCAK = ["Kossuth Lajos utca", "Petőfi Sándor utca", "Rákóczi út", "Ady Endre utca", "Jókai Mór utca",
         "Arany János utca", "Béke utca", "Dózsa György út", "Széchenyi István utca",
         "Táncsics Mihály utca", "Deák Ferenc utca", "Vörösmarty utca", "Hunyadi János utca",
         "Liszt Ferenc utca", "Bem József utca", "Kölcsey Ferenc utca", "Zrínyi Miklós utca",
         "Rózsa utca", "Fő utca", "Templom utca", "Határ út", "Attila utca", "Vasvári Pál utca",
         "Mátyás király utca", "Munkácsy Mihály utca", "Erkel Ferenc utca", "Szabadság tér",
         "Gárdonyi Géza utca", "Damjanich utca", "Toldi Miklós utca", "Móricz Zsigmond utca",
         "Bartók Béla út", "Madách Imre utca", "Szent László út", "Erdősor utca"]

ACCENTS = str.maketrans("áéíóöőúüűÁÉÍÓÖŐÚÜŰ", "aeiooouuuAEIOOOUUU")


def ascii_name(text):
    return text.translate(ACCENTS)
