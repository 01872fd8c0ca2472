-- Fumaro worksheet database: stored routines the client calls by name.
-- Loaded with the mariadb client (DELIMITER). CREATE OR REPLACE keeps a second
-- run harmless. No LOCK TABLES, no GET_LOCK: identifier counters rely on InnoDB
-- row locks only, so the same code runs on a Galera cluster or a primary.

SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;

DELIMITER $$

-- ---------------------------------------------------------------- settings

-- Value of a setting as text; "-1" when there is no such setting.
CREATE OR REPLACE FUNCTION GetEgyBeallitas(p_nev VARCHAR(200))
  RETURNS LONGTEXT
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  DECLARE v_azon INT UNSIGNED DEFAULT NULL;
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  SELECT beallitasok_azon INTO v_azon FROM beallitasok
   WHERE beallitasok_megnevezes = p_nev ORDER BY beallitasok_azon LIMIT 1;
  IF v_azon IS NULL THEN
    RETURN '-1';
  END IF;
  RETURN (SELECT IFNULL(beallitasok_ertek, '') FROM beallitasok WHERE beallitasok_azon = v_azon);
END$$

-- Value of a setting; NULL (empty text for the client) when it does not exist.
CREATE OR REPLACE FUNCTION GetBeallitas(p_nev VARCHAR(200))
  RETURNS LONGTEXT
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN (SELECT beallitasok_ertek FROM beallitasok
           WHERE beallitasok_megnevezes = p_nev ORDER BY beallitasok_azon LIMIT 1);
END$$

-- Creates the setting or replaces its value. The locking read keeps two
-- connections from creating the same setting twice.
CREATE OR REPLACE PROCEDURE SetEgyBeallitas(IN p_nev VARCHAR(200), IN p_ertek LONGTEXT)
  MODIFIES SQL DATA
BEGIN
  DECLARE v_azon INT UNSIGNED DEFAULT NULL;
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  IF p_nev IS NULL OR p_nev = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A beállítás neve nem lehet üres!';
  END IF;
  -- the name's guard row first: callers creating the same setting wait here
  -- (or, on another cluster node, lose certification and run again)
  INSERT INTO _beallitas_zar (zar_nev, zar_db) VALUES (p_nev, 1)
    ON DUPLICATE KEY UPDATE zar_db = zar_db + 1;
  SELECT beallitasok_azon INTO v_azon FROM beallitasok
   WHERE beallitasok_megnevezes = p_nev ORDER BY beallitasok_azon LIMIT 1 FOR UPDATE;
  IF v_azon IS NULL THEN
    INSERT INTO beallitasok (beallitasok_megnevezes, beallitasok_caption, beallitasok_ertek)
    VALUES (p_nev, p_nev, p_ertek);
  ELSE
    UPDATE beallitasok SET beallitasok_ertek = p_ertek WHERE beallitasok_azon = v_azon;
  END IF;
END$$

-- ---------------------------------------------------------------- event log

CREATE OR REPLACE PROCEDURE WriteNaplo(
    IN p_kategoria VARCHAR(50), IN p_muvelet VARCHAR(100), IN p_felhasznalo VARCHAR(50),
    IN p_hivatkozas VARCHAR(50), IN p_hivatkozas_parent VARCHAR(50),
    IN p_egyeb1 VARCHAR(255), IN p_egyeb2 VARCHAR(255))
  MODIFIES SQL DATA
BEGIN
  INSERT INTO naplozas (naplo_idobelyeg, naplo_kategoria, naplo_kategoria_kifejtett,
                        naplo_felhasznalo_neve, naplo_hivatkozasi_szam,
                        naplo_hivatkozasi_szam_parent, naplo_egyeb1, naplo_egyeb2)
  VALUES (NOW(3), p_kategoria, p_muvelet, p_felhasznalo, p_hivatkozas,
          IFNULL(p_hivatkozas_parent, ''), p_egyeb1, p_egyeb2);
END$$

-- ---------------------------------------------------------------- identifiers

-- Next value of a counter. The upsert takes the row lock, which is held until
-- the calling statement's transaction ends, so no two connections get the same
-- value. p_min lets the counter catch up with codes entered by other means.
CREATE OR REPLACE FUNCTION GetSzamlaloKovetkezo(p_nev VARCHAR(40), p_resz VARCHAR(40), p_min BIGINT UNSIGNED)
  RETURNS BIGINT UNSIGNED
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE v BIGINT UNSIGNED;
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  INSERT INTO _azon_szamlalo (sz_nev, sz_resz, sz_ertek)
  VALUES (p_nev, p_resz, GREATEST(1, IFNULL(p_min, 1)))
  ON DUPLICATE KEY UPDATE sz_ertek = GREATEST(sz_ertek + 1, IFNULL(p_min, 1));
  SELECT sz_ertek INTO v FROM _azon_szamlalo WHERE sz_nev = p_nev AND sz_resz = p_resz;
  RETURN v;
END$$

-- Worksheet identifier "YYYY-NNNNNN" (11 characters), numbered per year.
CREATE OR REPLACE FUNCTION generate_munkalap_azon()
  RETURNS CHAR(11)
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE v_ev CHAR(4) DEFAULT DATE_FORMAT(NOW(), '%Y');
  DECLARE v BIGINT UNSIGNED;
  DECLARE v_azon CHAR(11);
  DECLARE v_proba INT DEFAULT 0;
  REPEAT
    SET v = GetSzamlaloKovetkezo('munkalap', v_ev, 1);
    IF v > 999999 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Elfogytak az idei munkalap azonosítók!';
    END IF;
    SET v_azon = CONCAT(v_ev, '-', LPAD(v, 6, '0'));
    SET v_proba = v_proba + 1;
  UNTIL NOT EXISTS (SELECT 1 FROM munkalap WHERE munkalap_azon = v_azon) OR v_proba >= 10000 END REPEAT;
  IF EXISTS (SELECT 1 FROM munkalap WHERE munkalap_azon = v_azon) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nem sikerült szabad munkalap azonosítót találni!';
  END IF;
  RETURN v_azon;
END$$

-- Company number: a decimal number as text, at most 10 characters.
CREATE OR REPLACE FUNCTION generate_cegadat_cnr()
  RETURNS VARCHAR(10)
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE v BIGINT UNSIGNED;
  DECLARE v_cnr VARCHAR(10);
  DECLARE v_proba INT DEFAULT 0;
  REPEAT
    SET v = GetSzamlaloKovetkezo('cegadat', '', 1);
    IF v > 9999999999 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Elfogytak a cégszámok!';
    END IF;
    SET v_cnr = CAST(v AS CHAR);
    SET v_proba = v_proba + 1;
  UNTIL NOT EXISTS (SELECT 1 FROM cegadat WHERE Cegadat_Cnr = v_cnr) OR v_proba >= 10000 END REPEAT;
  IF EXISTS (SELECT 1 FROM cegadat WHERE Cegadat_Cnr = v_cnr) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nem sikerült szabad cégszámot találni!';
  END IF;
  RETURN v_cnr;
END$$

-- Next free value code of a lookup list (at most 5 characters). The counter
-- never goes below the largest numeric code already in the list.
CREATE OR REPLACE FUNCTION torzs_azon_general(p_lista VARCHAR(20))
  RETURNS VARCHAR(5)
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE v_max BIGINT UNSIGNED;
  DECLARE v BIGINT UNSIGNED;
  DECLARE v_kod VARCHAR(5);
  DECLARE v_proba INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  IF p_lista IS NULL OR TRIM(p_lista) = '' THEN
    RETURN NULL;
  END IF;
  SELECT IFNULL(MAX(CAST(torzs_azon2 AS UNSIGNED)), 0) INTO v_max
    FROM torzs WHERE torzs_azon1 = p_lista AND torzs_azon2 REGEXP '^[0-9]+$';
  REPEAT
    SET v = GetSzamlaloKovetkezo('torzs', p_lista, v_max + 1);
    IF v > 99999 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A lista betelt, nincs több szabad kód!';
    END IF;
    SET v_kod = CAST(v AS CHAR);
    SET v_proba = v_proba + 1;
  UNTIL NOT EXISTS (SELECT 1 FROM torzs WHERE torzs_azon1 = p_lista AND torzs_azon2 = v_kod)
        OR v_proba >= 1000 END REPEAT;
  RETURN v_kod;
END$$

-- ---------------------------------------------------------------- master data

-- City of a postcode, empty when unknown (first by name when several share it).
CREATE OR REPLACE FUNCTION GetVarosFromIrszam(p_irszam VARCHAR(20))
  RETURNS VARCHAR(60)
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT Varos_nev FROM varos WHERE Varos_irszam = TRIM(p_irszam)
                  ORDER BY Varos_nev LIMIT 1), '');
END$$

-- Total height of a chimney. With IsKemenyTeljesHosszCalcSzamolas = "1" it is the
-- sum of the six section heights (a missing one counts 0), as the worksheet
-- window computes it; otherwise the length entered in kemeny_teljes_hossz.
CREATE OR REPLACE FUNCTION GetKemenyTeljesMagassag(p_kemeny_azon INT)
  RETURNS DOUBLE
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  DECLARE v DOUBLE DEFAULT NULL;
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  IF GetEgyBeallitas('IsKemenyTeljesHosszCalcSzamolas') = '1' THEN
    SELECT IFNULL(kemeny_koromzsakszakasz_magassag, 0) + IFNULL(kemeny_futott_ter_magassag, 0)
         + IFNULL(kemeny_tetonkivuli_magassag, 0) + IFNULL(kemeny_bekotesi_szint_magassag, 0)
         + IFNULL(kemeny_padlaster_magassag, 0) + IFNULL(kemeny_toldo_magassag, 0)
      INTO v FROM kemeny WHERE kemeny_azon = p_kemeny_azon;
  ELSE
    SELECT IFNULL(kemeny_teljes_hossz, 0) INTO v FROM kemeny WHERE kemeny_azon = p_kemeny_azon;
  END IF;
  RETURN v;
END$$

-- Row numbering inside a SELECT: set @i := 1 first, then szamnovel(@i) gives
-- 1, 2, 3 ... in the order the rows are produced.
CREATE OR REPLACE FUNCTION szamnovel(p_i INT)
  RETURNS INT
  NOT DETERMINISTIC NO SQL
BEGIN
  SET @i = p_i + 1;
  RETURN p_i;
END$$

-- ---------------------------------------------------------------- cost analysis

-- Identifies the asking connection in the shared results table. Connection ids
-- repeat across cluster nodes, so the node's host name and port go with it.
CREATE OR REPLACE FUNCTION GetKapcsolatAzon()
  RETURNS VARCHAR(120)
  NOT DETERMINISTIC NO SQL
BEGIN
  RETURN CONCAT(@@hostname, ':', @@port, ':', CONNECTION_ID());
END$$

-- Empties this connection's cost-analysis rows, and rows left over by
-- connections of earlier days.
CREATE OR REPLACE PROCEDURE SetKoltsegElemzesUrites()
  MODIFIES SQL DATA
BEGIN
  DELETE FROM y_jelentes_munkalap_elemzes WHERE jme_kapcsolat = GetKapcsolatAzon();
  DELETE FROM y_jelentes_munkalap_elemzes WHERE jme_idobelyeg < NOW() - INTERVAL 1 DAY;
END$$

-- Cost analysis of one closed worksheet.
--   income  = contract price (munkalap_vallalasi_osszeg)
--   expense = sum over the items of quantity * (net unit price + net labour fee)
--           + captured overhead cost per hour (munkalap_AktRezsiOrakoltseg)
--             * planned crew hours of its execution appointments
--             (each appointment's length in hours times its assigned crew members)
--   result  = income - expense
-- Answers a sentinel when the contract price is missing or zero and/or the
-- worksheet is not closed; otherwise the result, and writes one row for the
-- asking connection.
CREATE OR REPLACE FUNCTION GetEgyMunkalapKoltsegElemzes(p_azon VARCHAR(20))
  RETURNS VARCHAR(40)
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE v_osszeg DECIMAL(15,2) DEFAULT NULL;
  DECLARE v_fazis VARCHAR(20) DEFAULT NULL;
  DECLARE v_rezsi DECIMAL(15,2) DEFAULT NULL;
  DECLARE v_tetelek DOUBLE DEFAULT 0;
  DECLARE v_orak DOUBLE DEFAULT 0;
  DECLARE v_kiadas DECIMAL(15,2);
  DECLARE v_eredmeny DECIMAL(15,2);
  DECLARE v_nincs_osszeg BOOLEAN;
  DECLARE v_nincs_lezarva BOOLEAN;
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;

  SELECT munkalap_vallalasi_osszeg, munkalap_fazis, munkalap_AktRezsiOrakoltseg
    INTO v_osszeg, v_fazis, v_rezsi
    FROM munkalap WHERE munkalap_azon = p_azon;

  SET v_nincs_osszeg = (v_osszeg IS NULL OR v_osszeg = 0);
  SET v_nincs_lezarva = (v_fazis IS NULL OR v_fazis <> 'Lezart');
  IF v_nincs_osszeg AND v_nincs_lezarva THEN RETURN '-111.111'; END IF;
  IF v_nincs_osszeg THEN RETURN '-222.222'; END IF;
  IF v_nincs_lezarva THEN RETURN '-333.333'; END IF;

  SELECT IFNULL(SUM(IFNULL(mt_mennyiseg, 0) * (IFNULL(mt_Termek_egysegar, 0) + IFNULL(mt_Termek_munkadij, 0))), 0)
    INTO v_tetelek
    FROM munkalap_tetelek WHERE mt_munkalap_azon = p_azon;

  SELECT IFNULL(SUM(GREATEST(TIMESTAMPDIFF(MINUTE, n.Start, n.Finish), 0) / 60
                    * (SELECT COUNT(*) FROM naptar_munkalap_legenyseg l WHERE l.nml_naptarazon = n.ID)), 0)
    INTO v_orak
    FROM naptar n
   WHERE n.munkalap_azon = p_azon AND n.SajatTipus = 'MunkalapEsemeny';

  SET v_kiadas = ROUND(v_tetelek + IFNULL(v_rezsi, 0) * v_orak, 2);
  SET v_eredmeny = v_osszeg - v_kiadas;

  INSERT INTO y_jelentes_munkalap_elemzes
         (jme_kapcsolat, jme_munkalap_azon, jme_bevetel, jme_kiadas, jme_vegeredmeny)
  VALUES (GetKapcsolatAzon(), p_azon, v_osszeg, v_kiadas, v_eredmeny);

  RETURN CAST(v_eredmeny AS CHAR);
END$$

-- ---------------------------------------------------------------- rights

-- "1" when the user (p_tipus 0) or the group (p_tipus 1) holds the right.
-- The administrator always holds every right.
CREATE OR REPLACE FUNCTION IsFelhasznaloiJog(p_azon INT, p_jog INT, p_tipus INT)
  RETURNS CHAR(1)
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM felhasznalo_jogok
              WHERE fj_felhasznalo_azon = p_azon AND fj_jogosultsag_azon = p_jog AND tipus = p_tipus) THEN
    RETURN '1';
  END IF;
  IF p_tipus = 0 AND EXISTS (SELECT 1 FROM felhasznalok
                              WHERE felhasznalo_azon = p_azon AND felhasznalo_loginnev = 'rendszergazda') THEN
    RETURN '1';
  END IF;
  RETURN '0';
END$$

-- "1" when the data field is forbidden for the user.
CREATE OR REPLACE FUNCTION IsNotFelhasznaloiAdatLathatosag(p_felhasznalo INT, p_al_azon INT)
  RETURNS CHAR(1)
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN IF(EXISTS (SELECT 1 FROM felhasznalo_jogok_adatlathatosag
                     WHERE fja_felhasznalo_azon = p_felhasznalo AND fja_adatlathatosag_azon = p_al_azon),
            '1', '0');
END$$

-- Condition that hides the rows carrying data forbidden for the user in the
-- logical table: the AND of the negated conditions of the forbidden fields.
-- A row whose condition is NULL is not hidden. Empty when nothing is forbidden
-- or the installation has no adat_lathatosag table.
CREATE OR REPLACE FUNCTION GetFelhasznaloTablaLathatosagWhere(p_felhasznalo INT, p_tabla VARCHAR(64))
  RETURNS TEXT
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  DECLARE v_where TEXT DEFAULT NULL;
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  DECLARE CONTINUE HANDLER FOR 1146 SET v_where = NULL;
  SELECT GROUP_CONCAT(CONCAT('NOT IFNULL((', a.al_feltetel, '),0)') ORDER BY a.al_azon SEPARATOR ' AND ')
    INTO v_where
    FROM felhasznalo_jogok_adatlathatosag f
    JOIN adat_lathatosag a ON a.al_azon = f.fja_adatlathatosag_azon
   WHERE f.fja_felhasznalo_azon = p_felhasznalo
     AND a.al_tablanev = p_tabla
     AND TRIM(IFNULL(a.al_feltetel, '')) <> '';
  IF v_where IS NULL OR v_where = '' THEN
    RETURN '';
  END IF;
  RETURN CONCAT('(', v_where, ')');
END$$

DELIMITER ;
