"""Shared pieces of the demo data generators: SQL literals, generated pictures,
the product catalogue and the one warehouse reservation that both databases
must agree on."""

import datetime
import os
import struct
import subprocess
import tempfile
import zlib

# ---------------------------------------------------------------- SQL text


class Raw:
    """A piece of SQL written out as it is (a subquery, a user variable)."""

    def __init__(self, text):
        self.text = text


def q(text):
    """Single-quoted SQL text literal: backslash and quote escaped, NUL too."""
    return "'" + (text.replace("\\", "\\\\").replace("'", "''").replace("\0", "\\0")) + "'"


def lit(value):
    if value is None:
        return "NULL"
    if isinstance(value, Raw):
        return value.text
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        text = format(value, ".4f").rstrip("0").rstrip(".")
        return text if text not in ("", "-0") else "0"
    if isinstance(value, (bytes, bytearray)):
        return "X'" + bytes(value).hex().upper() + "'"
    if isinstance(value, datetime.datetime):
        return q(value.strftime("%Y-%m-%d %H:%M:%S"))
    if isinstance(value, datetime.date):
        return q(value.strftime("%Y-%m-%d"))
    return q(str(value))


def insert(table, columns, rows, chunk=100):
    """INSERT IGNORE statements for rows that all carry their primary key."""
    out = []
    for start in range(0, len(rows), chunk):
        part = rows[start:start + chunk]
        values = ",\n".join("(" + ", ".join(lit(v) for v in row) + ")" for row in part)
        out.append("INSERT IGNORE INTO %s (%s) VALUES\n%s;" % (table, ", ".join(columns), values))
    return "\n".join(out)


def rgb(r, g, b):
    """Colour value as the client stores it: red in the lowest byte."""
    return r | (g << 8) | (b << 16)


# ---------------------------------------------------------------- pictures

CONVERT = "/usr/bin/convert"


def jpegs(specs):
    """Small JPEG pictures made by ImageMagick in one run: a gradient, a simple
    chimney drawing and a label. specs: list of (label, top colour, bottom
    colour). Returns the bytes of each picture in the same order."""
    if not specs:
        return []
    args = [CONVERT]
    for label, top, bottom in specs:
        args += ["(", "-size", "320x240", "gradient:%s-%s" % (top, bottom),
                 "-fill", "#8c3b2b", "-draw", "rectangle 140,40 190,170",
                 "-fill", "#5a2a20", "-draw", "rectangle 132,32 198,46",
                 "-fill", "#6b6b6b", "-draw", "polygon 0,200 160,150 320,200 320,240 0,240",
                 "-font", "DejaVu-Sans-Bold", "-pointsize", "18", "-fill", "white",
                 "-gravity", "south", "-annotate", "+0+12", label, "-gravity", "northwest", ")"]
    with tempfile.TemporaryDirectory(prefix="fumaro_demo_") as tmp:
        subprocess.run(args + ["-strip", "-quality", "70", "+adjoin", os.path.join(tmp, "kep%03d.jpg")],
                       check=True)
        result = []
        for i in range(len(specs)):
            with open(os.path.join(tmp, "kep%03d.jpg" % i), "rb") as f:
                result.append(f.read())
    return result


def qcompress(raw):
    """The client's compressed blob format: big-endian length + zlib stream."""
    return struct.pack(">I", len(raw)) + zlib.compress(raw)


# ---------------------------------------------------------------- products
# One catalogue for both databases: the worksheet database's termek row and the
# warehouse's termek row of a product share the number, so items picked from
# either register carry the same mt_TermekCikkszam.
#
# (number, name, second name, own article number, unit, purchase price,
#  margin %, labour fee per unit, tariff number, T product / S service, supplier)
PRODUCTS = [
    (1, "Rozsdamentes béléscső DN130, merev (1 m)", "Béléscső 130 merev", "BCS-130-M", "m", 9800, 30, 3500, "73064080", "T", "Kéménytechnika Kft."),
    (2, "Rozsdamentes béléscső DN150, merev (1 m)", "Béléscső 150 merev", "BCS-150-M", "m", 11200, 30, 3800, "73064080", "T", "Kéménytechnika Kft."),
    (3, "Rozsdamentes béléscső DN180, merev (1 m)", "Béléscső 180 merev", "BCS-180-M", "m", 13900, 30, 4200, "73064080", "T", "Kéménytechnika Kft."),
    (4, "Flexibilis béléscső DN130, rozsdamentes", "Flexi 130", "FLX-130", "m", 6400, 25, 3200, "73064080", "T", "Inox-Flex Bt."),
    (5, "Flexibilis béléscső DN150, rozsdamentes", "Flexi 150", "FLX-150", "m", 7600, 25, 3400, "73064080", "T", "Inox-Flex Bt."),
    (6, "Műanyag (PP) béléscső DN80 (1 m)", "PP cső 80", "PP-080", "m", 2900, 40, 2200, "39172390", "T", "Kondenz Rendszerek Kft."),
    (7, "Műanyag (PP) béléscső DN110 (1 m)", "PP cső 110", "PP-110", "m", 3700, 40, 2400, "39172390", "T", "Kondenz Rendszerek Kft."),
    (8, "Könyökidom 87°, DN130, rozsdamentes", "Könyök 87 130", "KNY-87-130", "db", 7400, 30, 1500, "73072980", "T", "Kéménytechnika Kft."),
    (9, "Könyökidom 45°, DN130, rozsdamentes", "Könyök 45 130", "KNY-45-130", "db", 6900, 30, 1500, "73072980", "T", "Kéménytechnika Kft."),
    (10, "T-idom tisztítónyílással, DN130", "T-idom 130", "TID-130", "db", 12600, 30, 2000, "73072980", "T", "Kéménytechnika Kft."),
    (11, "Tisztítóajtó kondenzgyűjtővel, DN130", "Tisztítóajtó 130", "TAJ-130", "db", 15800, 30, 2500, "73269098", "T", "Kéménytechnika Kft."),
    (12, "Kéményfedlap esővédővel, DN130", "Esővédő 130", "EV-130", "db", 8900, 30, 2500, "73269098", "T", "Kéménytechnika Kft."),
    (13, "Kéményfedlap esővédővel, DN150", "Esővédő 150", "EV-150", "db", 9900, 30, 2500, "73269098", "T", "Kéménytechnika Kft."),
    (14, "Fali bilincs, DN130", "Bilincs 130", "BIL-130", "db", 1840, 25, 600, "73269098", "T", "Inox-Flex Bt."),
    (15, "Béléscső távtartó (csillag), DN130-150", "Távtartó", "TAV-130", "db", 960, 25, 0, "73269098", "T", "Inox-Flex Bt."),
    (16, "Kondenzvíz-elvezető szifon", "Szifon", "SZIF-01", "db", 4200, 40, 1800, "39229000", "T", "Kondenz Rendszerek Kft."),
    (17, "Hőálló szilikon tömítő, 310 ml", "Szilikon 310", "SZIL-310", "db", 2600, 40, 0, "32141010", "T", "Építőanyag Depo Zrt."),
    (18, "Kerámia béléscső 18 cm (1 m)", "Kerámia 18", "KER-18", "m", 14800, 25, 4500, "69060000", "T", "Építőanyag Depo Zrt."),
    (19, "Kéményfej-takaró lemez, horganyzott", "Takarólemez", "TKL-01", "db", 5400, 40, 3000, "73089098", "T", "Építőanyag Depo Zrt."),
    (20, "Samott tégla", "Samott", "SAM-01", "db", 420, 40, 350, "69021000", "T", "Építőanyag Depo Zrt."),
    (21, "Kőzetgyapot hőszigetelés (m2)", "Kőzetgyapot", "KGY-01", "m2", 3200, 25, 1200, "68061000", "T", "Építőanyag Depo Zrt."),
    (22, "Füstcső 120 mm, fekete (1 m)", "Füstcső 120", "FCS-120", "m", 3300, 40, 1500, "73063077", "T", "Inox-Flex Bt."),
    (23, "Kiszállási díj Budapesten belül", "Kiszállás BP", "SZ-KISZ-BP", "alk", 0, 0, 9000, None, "S", None),
    (24, "Kiszállási díj Budapesten kívül (km)", "Kiszállás km", "SZ-KISZ-KM", "km", 0, 0, 180, None, "S", None),
    (25, "Kéményfelmérés, helyszíni szemle", "Felmérés", "SZ-FELM", "alk", 0, 0, 15000, None, "S", None),
    (26, "Kéménybélelés munkadíja", "Bélelés munkadíj", "SZ-BEL", "m", 0, 0, 6500, None, "S", None),
    (27, "Kéményfej felújítás munkadíja", "Kéményfej munkadíj", "SZ-KFEJ", "alk", 0, 0, 48000, None, "S", None),
    (28, "Kéményseprő szakvélemény beszerzése", "Szakvélemény", "SZ-SZAKV", "db", 0, 0, 22000, None, "S", None),
    (29, "Kamerás kéményvizsgálat", "Kamerás vizsgálat", "SZ-KAM", "alk", 0, 0, 25000, None, "S", None),
    (30, "Tetőjárda építés munkadíja", "Tetőjárda", "SZ-TJ", "m", 0, 0, 8500, None, "S", None),
    (31, "Méretezés, égéstermék-elvezető tervezés", "Méretezés", "SZ-MER", "db", 0, 0, 18000, None, "S", None),
    (32, "Sitt elszállítása", "Sitt", "SZ-SITT", "m3", 0, 0, 14000, None, "S", None),
]


def product(number):
    for p in PRODUCTS:
        if p[0] == number:
            return p
    raise KeyError(number)


def net_price(p):
    """Net selling price: purchase price plus the margin (as the warehouse's
    EladasiArKiszamolStr computes it)."""
    return round(p[5] * (1 + p[6] / 100.0), 2)


# ---------------------------------------------------------------- the reservation
# One ordered worksheet has its products reserved in the warehouse. Its items
# carry fixed item numbers so that the warehouse lines can point at them.

RESERVATION_ID = 1                 # foglalas.Foglalas_Azonosito
RESERVATION_CUSTOMER_CNR = 3       # warehouse cegadat.CEGADAT_CNR
RESERVATION_CUSTOMER = {
    "nev": "Bodnár Ferenc",
    "irsz": "2040",
    "varos": "Budaörs",
    "utca": "Szivárvány utca 17.",
    "kapucsengo": "Bodnár",
    "telefon": "+36 30 412 7788",
    "email": "bodnar.ferenc@example.com",
}
# (item number, product, quantity, length in metres, remark, warehouse line number or None)
RESERVATION_ITEMS = [
    (1, 1, 9, 9.0, "Bélelés a padlásig", 1),
    (2, 8, 1, None, None, 2),
    (3, 11, 1, None, "Pincei tisztítóajtó", 3),
    (4, 12, 1, None, None, 4),
    (5, 15, 4, None, None, 5),
    (6, 26, 9, 9.0, None, None),      # service: never reserved
    (7, 23, 1, None, None, None),     # service
]
