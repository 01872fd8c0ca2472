-- A ten-year installation on top of the demo data: worksheets over every phase
-- and user, chimneys with levels, devices and flue pipes, item groups and items,
-- companies, products, appointments (a tenth of them recurring) with crew,
-- photos and the event log. Set-based: every table is one INSERT ... SELECT
-- over the server's sequence tables, so the whole run stays a few minutes.
--
-- Variables set by bench/nagyadatbazis before this file runs:
--   @seed   the pseudo-random values are hashes of (@seed, column, row number),
--           so the same seed and scale give the same database
--   @n      worksheets (100,000 at scale 1); every other count follows it
--   @photos photos (20,000 at scale 1); the temporary table b_kepek (i, kep)
--           holds @kepek distinct pictures in the client's compressed form
--   @uzlet  the warehouse database (default "uzlet")
-- The demo's own rows stay; the bench worksheet '2016-999999' (phase 1, 10
-- chimneys, 40 photos, 200 items in 4 groups) is the one the benchmark opens.

SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;
SET SESSION unique_checks = 0, foreign_key_checks = 0;
SET @ev0 = 2016;
SET @ceg = greatest(1, 20000 * @n DIV 100000), @termek = greatest(50, 5000 * @n DIV 100000),
    @perev = (@n + 9) DIV 10;

-- r(x, k): pseudo-random 0..k-1 of the row x under the salt of the column.
-- Written out inline (a stored function per row would cost minutes).

-- ------------------------------------------------------------ companies (20,000)
DELETE FROM cegadat WHERE Cegadat_Cnr LIKE 'B%';
INSERT INTO cegadat (Cegadat_Cnr, Cegadat_Cegnev, CEGADAT_TIPUS, Cegadat_Iranyitoszam, Cegadat_Varos,
                     Cegadat_Utca, Cegadat_FoTelefon, cegadat_email, Cegadat_AlapertFizmod, Cegadat_Arkategoria)
SELECT concat('B', lpad(seq, 9, '0')),
       concat(elt(1 + crc32(concat(@seed, 'cn', seq)) % 12, 'Kovács', 'Szabó', 'Tóth', 'Nagy', 'Horváth', 'Varga',
                  'Kiss', 'Molnár', 'Németh', 'Farkas', 'Balogh', 'Papp'), ' ',
              elt(1 + crc32(concat(@seed, 'ck', seq)) % 6, 'Lakásszövetkezet', 'Társasház', 'Kft.', 'Bt.',
                  'Ingatlankezelő', 'Zrt.'), ' ', seq),
       if(crc32(concat(@seed, 'ct', seq)) % 10 = 0, 'S', 'V'),
       v.Varos_irszam, v.Varos_nev,
       concat(elt(1 + crc32(concat(@seed, 'cu', seq)) % 5, 'Fő', 'Kossuth', 'Petőfi', 'Rákóczi', 'Ady'), ' u. ',
              1 + crc32(concat(@seed, 'ch', seq)) % 120),
       concat('06-1-', 1000000 + crc32(concat(@seed, 'cf', seq)) % 8999999),
       concat('ceg', seq, '@pelda.hu'), 'K', 'L'
  FROM seq_1_to_20000 s
  JOIN (SELECT Varos_irszam, Varos_nev, row_number() OVER (ORDER BY Varos_azon) - 1 AS i,
               count(*) OVER () AS db FROM varos) v
    ON v.i = crc32(concat(@seed, 'cv', s.seq)) % v.db
 WHERE s.seq <= @ceg;

-- ------------------------------------------------------------ products (5,000)
-- Numbers from 1001 on in both databases, so items carry the same number.
DELETE FROM termek WHERE Termek_CikkSzam > 1000;
INSERT INTO termek (Termek_CikkSzam, Termek_Megnevezes, Termek_egysegar, Termek_Munkadij, Termek_MennyisegiEgyseg,
                    Termek_AfaKulcs, ITJ)
SELECT 1000 + seq,
       concat(elt(1 + crc32(concat(@seed, 'tn', seq)) % 8, 'Béléscső', 'Könyökidom', 'T-idom', 'Tisztítóajtó',
                  'Esővédő', 'Kéményfej', 'Szerelőbilincs', 'Kondenzgyűjtő'),
              ' DN', elt(1 + crc32(concat(@seed, 'td', seq)) % 5, '80', '110', '130', '150', '180'), ' ', seq),
       100 * (10 + crc32(concat(@seed, 'tp', seq)) % 500), 100 * (crc32(concat(@seed, 'tm', seq)) % 60),
       if(seq % 3 = 0, 'm', 'db'), 27, '73064080'
  FROM seq_1_to_5000 WHERE seq <= @termek;

-- the warehouse database is @uzlet (default "uzlet")
SET @uzlet = coalesce(@uzlet, 'uzlet');
SET @s = concat('DELETE FROM ', @uzlet, '.termek WHERE Termek_Azonosito > 1000');
PREPARE st FROM @s; EXECUTE st; DEALLOCATE PREPARE st;
SET @s = concat('INSERT INTO ', @uzlet, '.termek (Termek_Azonosito, Termek_Megnevezes, Termek_Megnevezes2, ',
                'Termek_SajatCikkSzam, Termek_Afa, Termek_BeszerzesiAr, Termek_Munkadij, Termek_Csomagolasi_egyseg, ',
                'Termek_Osztalyozas, Termek_ArresSzazalek) ',
                'SELECT Termek_CikkSzam, Termek_Megnevezes, left(Termek_Megnevezes, 40), concat(''B-'', Termek_CikkSzam), 27, ',
                'round(Termek_egysegar / 1.3), Termek_Munkadij, Termek_MennyisegiEgyseg, ''T'', 30 ',
                'FROM termek WHERE Termek_CikkSzam > 1000');
PREPARE st FROM @s; EXECUTE st; DEALLOCATE PREPARE st;

-- ------------------------------------------------------------ worksheets (100,000)
-- Ten years, the same number each year, identifiers numbered per year from
-- 100001 (the demo's stay below). The newest twentieth is spread over every
-- phase; older ones are closed, a few still owing.
DELETE FROM munkalap WHERE munkalap_azon REGEXP '^[0-9]{4}-[19][0-9]{5}$';
DROP TEMPORARY TABLE IF EXISTS b_munkalap;
CREATE TEMPORARY TABLE b_munkalap (
  seq INT NOT NULL PRIMARY KEY, azon CHAR(11) NOT NULL, erkezett DATETIME NOT NULL, fazis VARCHAR(20) NOT NULL
) ENGINE=MEMORY;
INSERT INTO b_munkalap
SELECT seq,
       concat(@ev0 + floor((seq - 1) * 10 / @n), '-', 100001 + (seq - 1) % @perev),
       makedate(@ev0 + floor((seq - 1) * 10 / @n), 1)
         + interval floor(((seq - 1) % @perev) * 365 / @perev) day
         + interval (7 + crc32(concat(@seed, 'mh', seq)) % 10) hour
         + interval crc32(concat(@seed, 'mi', seq)) % 60 minute,
       CASE WHEN seq > @n * 0.95 THEN elt(1 + crc32(concat(@seed, 'mf', seq)) % 8, 'FelmeresreVar', 'AjanlatraVar',
                                          'Ajanlat', 'Megrendelt', 'Folyamatban', 'SzakvelemenyreVar',
                                          'Tartozik', 'Lezart')
            WHEN crc32(concat(@seed, 'mt', seq)) % 50 = 0 THEN 'Tartozik'
            ELSE 'Lezart' END
  FROM seq_1_to_1000000 WHERE seq <= @n;

INSERT INTO munkalap (munkalap_azon, munkalap_idobelyeg, munkalap_fazis, munkalap_kategoria, munkalap_munkalapcim,
                      munkalap_cnr, munkalap_cegnev, munkalap_telefon, munkalap_email, munkalap_iranyitoszam,
                      munkalap_varos, munkalap_utca, munkalap_kapucsengo, munkalap_megjegyzes,
                      munkalap_datum_erkezett, munkalap_datum_felmeres, munkalap_datum_kivitelezes,
                      munkalap_datum_lezarva, munkalap_lezaras_datuma, munkalap_tartozik,
                      munkalap_holhallott_rolunk, munkalap_mennyire_surgos, munkalap_kemenybeleles_oka,
                      munkalap_vallalasi_osszeg, munkalap_felhasznalo, munkalap_Stiluslap_autoinc,
                      munkalap_AktRezsiOrakoltseg)
SELECT b.azon, b.erkezett + interval 3 minute, b.fazis, crc32(concat(@seed, 'mk', b.seq)) % 10 = 0,
       elt(1 + crc32(concat(@seed, 'mc', b.seq)) % 5, 'Kéménybélelés', 'Kéményfelújítás', 'Kondenzációs kémény',
           'Kandalló bekötése', 'Kéményvizsgálat'),
       c.Cegadat_Cnr, c.Cegadat_Cegnev, c.Cegadat_FoTelefon, c.cegadat_email, c.Cegadat_Iranyitoszam,
       c.Cegadat_Varos, c.Cegadat_Utca, concat(1 + b.seq % 40),
       repeat('Felmérés a helyszínen, a kémény állapota rossz. ', 1 + crc32(concat(@seed, 'mm', b.seq)) % 4),
       b.erkezett, if(b.fazis = 'FelmeresreVar', NULL, b.erkezett + interval 5 day),
       if(b.fazis IN ('FelmeresreVar', 'AjanlatraVar', 'Ajanlat'), NULL, date(b.erkezett + interval 20 day)),
       if(b.fazis = 'Lezart', date(b.erkezett + interval 40 day), NULL),
       if(b.fazis = 'Lezart', date(b.erkezett + interval 40 day), NULL),
       if(b.fazis = 'Tartozik', 1000 * (10 + crc32(concat(@seed, 'mz', b.seq)) % 300), NULL),
       1 + crc32(concat(@seed, 'mho', b.seq)) % 7, 1 + crc32(concat(@seed, 'ms', b.seq)) % 4,
       1 + crc32(concat(@seed, 'mo', b.seq)) % 8,
       1000 * (50 + crc32(concat(@seed, 'mv', b.seq)) % 900),
       elt(1 + crc32(concat(@seed, 'mu', b.seq)) % 5, 'rendszergazda', 'Kovács Anna', 'Nagy Péter', 'Szabó Eszter',
           'Tóth Gábor'),
       if(crc32(concat(@seed, 'msl', b.seq)) % 20 = 0, 1 + crc32(concat(@seed, 'msm', b.seq)) % 5, 0), 4500
  FROM b_munkalap b
  JOIN cegadat c ON c.Cegadat_Cnr = concat('B', lpad(1 + crc32(concat(@seed, 'mcg', b.seq)) % @ceg, 9, '0'));

-- the bench worksheet
INSERT INTO munkalap (munkalap_azon, munkalap_fazis, munkalap_munkalapcim, munkalap_cnr, munkalap_cegnev,
                      munkalap_iranyitoszam, munkalap_varos, munkalap_utca, munkalap_datum_erkezett,
                      munkalap_megjegyzes, munkalap_vallalasi_osszeg, munkalap_felhasznalo)
SELECT '2016-999999', 'FelmeresreVar', 'Társasház kéményeinek bélelése', Cegadat_Cnr, Cegadat_Cegnev,
       Cegadat_Iranyitoszam, Cegadat_Varos, Cegadat_Utca, '2016-03-01 09:00', 'Tíz kémény, negyven fénykép.',
       4800000, 'Kovács Anna'
  FROM cegadat WHERE Cegadat_Cnr = 'B000000001';
UPDATE _azon_szamlalo SET sz_ertek = greatest(sz_ertek, 999999) WHERE sz_nev = 'munkalap';

-- ------------------------------------------------------------ chimneys (250,000) and what hangs on them
DELETE k FROM kemeny k WHERE k.kemeny_munkalap_azon REGEXP '^[0-9]{4}-[19][0-9]{5}$';
INSERT INTO kemeny (kemeny_munkalap_azon, kemeny_t_munkajellege, kemeny_t_kemeny_anyaga, kemeny_t_kurto_anyaga,
                    kemeny_t_kemenyfej_allapota, kemeny_t_teto_anyaga, kemeny_teljes_hossz,
                    kemeny_epulet_szintjeinek_szama, kemeny_bekotesi_szint_magassag, kemeny_padlaster_magassag,
                    kemeny_tetonkivuli_magassag, kemeny_kurto_atmeroje, kemeny_megjegyzes)
SELECT b.azon, 1 + crc32(concat(@seed, 'kj', s.seq)) % 8, 1 + crc32(concat(@seed, 'ka', s.seq)) % 8,
       1 + crc32(concat(@seed, 'kk', s.seq)) % 7, 1 + crc32(concat(@seed, 'kf', s.seq)) % 6,
       1 + crc32(concat(@seed, 'kt', s.seq)) % 8, 8 + crc32(concat(@seed, 'kh', s.seq)) % 12,
       1 + crc32(concat(@seed, 'ke', s.seq)) % 5, 1.5, 2.2, 1.3,
       elt(1 + crc32(concat(@seed, 'kd', s.seq)) % 3, '130', '150', '180'),
       concat('Kémény ', s.seq)
  FROM seq_1_to_10000000 s JOIN b_munkalap b ON b.seq = 1 + floor((s.seq - 1) * 2 / 5)
 WHERE s.seq <= @n * 5 / 2;
INSERT INTO kemeny (kemeny_munkalap_azon, kemeny_t_munkajellege, kemeny_t_kemeny_anyaga, kemeny_teljes_hossz,
                    kemeny_padlaster_magassag, kemeny_tetonkivuli_magassag, kemeny_megjegyzes)
SELECT '2016-999999', 1 + seq % 8, 1 + seq % 8, 12.5, 2.2, 1.3, concat(seq, '. lépcsőház kéménye') FROM seq_1_to_10;

INSERT INTO kemeny_tobbi_szint (kts_kemeny_azon, kts_magassag, kts_megjegyzes)
SELECT kemeny_azon, 2.8, 'emelet' FROM kemeny
 WHERE kemeny_munkalap_azon REGEXP '^[0-9]{4}-[19][0-9]{5}$' AND kemeny_azon % 2 = 0;
INSERT INTO keszulek (keszulek_kemeny_azon, keszulek_munkalap_azon, keszulek_fajta, keszulek_tipus,
                      keszulek_teljesitmeny, keszulek_osztaly, keszulek_hely, keszulek_bekotesi_magassag,
                      keszulek_fustcsatlakozo_meret)
SELECT kemeny_azon, kemeny_munkalap_azon, 1 + crc32(concat(@seed, 'ef', kemeny_azon)) % 10,
       1 + crc32(concat(@seed, 'et', kemeny_azon)) % 11, 1 + crc32(concat(@seed, 'ep', kemeny_azon)) % 9,
       1 + crc32(concat(@seed, 'eo', kemeny_azon)) % 4, 1 + crc32(concat(@seed, 'eh', kemeny_azon)) % 10, 1.6, 'DN130'
  FROM kemeny WHERE kemeny_munkalap_azon REGEXP '^[0-9]{4}-[19][0-9]{5}$';
INSERT INTO keszulek_fustcso (kf_keszulek_azon, kf_munkalap_azon, kf_dn, kf_magassag, kf_vezhossz)
SELECT keszulek_azon, keszulek_munkalap_azon, '130', 1.2, 2.5 FROM keszulek
 WHERE keszulek_munkalap_azon REGEXP '^[0-9]{4}-[19][0-9]{5}$';

-- ------------------------------------------------------------ photos (20,000)
-- The distinct pictures (in the client's compressed form) wait in b_kepek;
-- 40 go to the bench worksheet, the rest to chimneys spread over the years.
INSERT INTO kemeny_fenykepek (kf_kemeny_azon, kf_kep, kf_megjegyzes)
SELECT k.kemeny_azon, p.kep, concat('fénykép ', s.seq)
  FROM (SELECT kemeny_azon, row_number() OVER (ORDER BY kemeny_azon) AS i FROM kemeny
         WHERE kemeny_munkalap_azon = '2016-999999') k
  JOIN seq_1_to_4 s
  JOIN b_kepek p ON p.i = (k.i * 4 + s.seq) % @kepek;
INSERT INTO kemeny_fenykepek (kf_kemeny_azon, kf_kep, kf_megjegyzes)
SELECT k.kemeny_azon, p.kep, 'fénykép'
  FROM seq_1_to_1000000 s
  JOIN kemeny k ON k.kemeny_azon = (SELECT min(kemeny_azon) FROM kemeny WHERE kemeny_megjegyzes = 'Kémény 1')
                                   + floor((s.seq - 1) * @n * 5 / 2 / (@photos - 40))
  JOIN b_kepek p ON p.i = crc32(concat(@seed, 'fk', s.seq)) % @kepek
 WHERE s.seq <= @photos - 40;

-- ------------------------------------------------------------ item groups and items (500,000)
DELETE FROM munkalap_tetel_csoport WHERE mtcs_munkalap_azon REGEXP '^[0-9]{4}-[19][0-9]{5}$';
DELETE FROM munkalap_tetelek WHERE mt_munkalap_azon REGEXP '^[0-9]{4}-[19][0-9]{5}$';
INSERT INTO munkalap_tetel_csoport (mtcs_munkalap_azon, mtcs_megnevezes, mtcs_lablec, mtcs_csoport, mtcs_sorrend)
SELECT b.azon, elt(g.seq, 'Anyagok', 'Munkadíjak'), 'Az árak az ÁFA-t tartalmazzák.', g.seq, g.seq
  FROM b_munkalap b JOIN seq_1_to_2 g;
INSERT INTO munkalap_tetel_csoport (mtcs_munkalap_azon, mtcs_megnevezes, mtcs_lablec, mtcs_csoport, mtcs_sorrend)
SELECT '2016-999999', concat(seq, '. lépcsőház'), 'Az árak az ÁFA-t tartalmazzák.', 1, seq FROM seq_1_to_4;
-- five items a worksheet, three in the first group and two in the second
INSERT INTO munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_TermekCikkszam, mt_Termek_egysegar,
                              mt_Termek_munkadij, mt_mennyiseg, mt_Termek_AfaKulcs, mt_Termek_MennyisegiEgyseg,
                              mt_ITJ, mt_idobelyeg, mt_tetelcsoport_azon, mt_Termek_Osztalyozas, mt_sorrend)
SELECT g.mtcs_munkalap_azon, t.Termek_Megnevezes, t.Termek_CikkSzam, t.Termek_egysegar, t.Termek_Munkadij,
       1 + crc32(concat(@seed, 'iq', g.mtcs_autoinc, s.seq)) % 6, 27, t.Termek_MennyisegiEgyseg, t.ITJ,
       b.erkezett + interval 5 day, g.mtcs_autoinc, 'T', s.seq
  FROM munkalap_tetel_csoport g
  JOIN b_munkalap b ON b.azon = g.mtcs_munkalap_azon
  JOIN seq_1_to_3 s ON s.seq <= 4 - g.mtcs_csoport
  JOIN termek t ON t.Termek_CikkSzam = 1001 + crc32(concat(@seed, 'it', g.mtcs_autoinc, s.seq))
                                              % @termek;
INSERT INTO munkalap_tetelek (mt_munkalap_azon, mt_Termek_Megnevezes, mt_TermekCikkszam, mt_Termek_egysegar,
                              mt_Termek_munkadij, mt_mennyiseg, mt_Termek_AfaKulcs, mt_Termek_MennyisegiEgyseg,
                              mt_ITJ, mt_tetelcsoport_azon, mt_Termek_Osztalyozas, mt_sorrend)
SELECT g.mtcs_munkalap_azon, t.Termek_Megnevezes, t.Termek_CikkSzam, t.Termek_egysegar, t.Termek_Munkadij,
       1 + s.seq % 5, 27, t.Termek_MennyisegiEgyseg, t.ITJ, g.mtcs_autoinc, 'T', s.seq
  FROM munkalap_tetel_csoport g
  JOIN seq_1_to_50 s
  JOIN termek t ON t.Termek_CikkSzam = 1001 + (g.mtcs_sorrend * 50 + s.seq) % @termek
 WHERE g.mtcs_munkalap_azon = '2016-999999';

-- ------------------------------------------------------------ appointments (50,000) with crew
-- A survey and an execution for half the worksheets, spread over the ten
-- years; every tenth appointment is a weekly series of ten.
DELETE FROM naptar WHERE SyncIDField = 'bench';
INSERT INTO naptar (Start, Finish, Caption, Location, Message, LabelColor, Type, Options, State, RecurrenceIndex,
                    RecurrenceInfo, SajatTipus, munkalap_azon, SyncIDField)
SELECT x.kezd, x.kezd + interval if(x.felmeres, 2, 8) hour,
       concat(m.munkalap_cegnev, ',', m.munkalap_iranyitoszam, ' ', m.munkalap_varos, ' ', m.munkalap_utca),
       concat(m.munkalap_iranyitoszam, ' ', m.munkalap_varos, ' ', m.munkalap_utca),
       concat(if(x.felmeres, 'Felmérés.', 'Kivitelezés.'), ' Legénység:\r Kiss Ferenc /Legénység'),
       if(x.felmeres, 15128749, 10025880), if(x.s % 10 = 0, 1, 0), 0, 2, NULL,
       if(x.s % 10 = 0, 'FREQ=WEEKLY;COUNT=10', NULL),
       if(x.felmeres, 'MunkalapFelmeres', 'MunkalapEsemeny'), m.munkalap_azon, 'bench'
  FROM (SELECT s.seq AS s, s.seq % 2 = 1 AS felmeres, b.azon,
               date(b.erkezett) + interval if(s.seq % 2 = 1, 5, 20) day
                 + interval (8 + crc32(concat(@seed, 'nh', s.seq)) % 8) hour AS kezd
          FROM seq_1_to_1000000 s JOIN b_munkalap b ON b.seq = 1 + floor((s.seq - 1) * @n / (@n / 2))
         WHERE s.seq <= @n / 2) x
  JOIN munkalap m ON m.munkalap_azon = x.azon;
INSERT INTO naptar_munkalap_legenyseg (nml_naptarazon, nml_legenysegazon, nml_munkalap_azon,
                                       nml_legenyseg_vezteteknev, nml_legenyseg_keresztnev)
SELECT n.ID, l.Legenyseg_AutoInc, n.munkalap_azon, l.Legenyseg_VezetekNev, l.Legenyseg_KeresztNev
  FROM naptar n JOIN seq_1_to_2 s ON s.seq = 1 OR n.SajatTipus = 'MunkalapEsemeny'
  JOIN legenyseg l ON l.Legenyseg_AutoInc = 1 + (n.ID + s.seq) % 7
 WHERE n.SyncIDField = 'bench';

-- ------------------------------------------------------------ event log (2,000,000)
-- Twenty entries a worksheet: its arrival, its chimneys and their changes.
DELETE FROM naplozas WHERE naplo_egyeb2 = 'bench';
INSERT INTO naplozas (naplo_idobelyeg, naplo_kategoria, naplo_kategoria_kifejtett, naplo_felhasznalo_neve,
                      naplo_hivatkozasi_szam, naplo_hivatkozasi_szam_parent, naplo_egyeb1, naplo_egyeb2)
SELECT b.erkezett + interval e.seq * 37 hour,
       'Munkalap',
       CASE WHEN e.seq = 1 THEN 'Felvitel(Munkalap)' WHEN e.seq <= 4 THEN 'Felvitel(Kémény)'
            WHEN e.seq % 2 = 0 THEN 'Módosítás(Munkalap)' ELSE 'Módosítás(Kémény)' END,
       elt(1 + crc32(concat(@seed, 'lu', b.seq, e.seq)) % 5, 'rendszergazda', 'kovacs', 'nagy', 'szabo', 'toth'),
       if(e.seq = 1 OR e.seq % 2 = 0, b.azon, concat(b.seq * 3 + e.seq)),
       if(e.seq = 1 OR e.seq % 2 = 0, NULL, b.azon),
       NULL, 'bench'
  FROM b_munkalap b JOIN seq_1_to_20 e;

DROP TEMPORARY TABLE b_munkalap;
ANALYZE TABLE munkalap, kemeny, kemeny_tobbi_szint, kemeny_fenykepek, keszulek, keszulek_fustcso,
              munkalap_tetel_csoport, munkalap_tetelek, cegadat, termek, naptar, naptar_munkalap_legenyseg,
              naplozas;
