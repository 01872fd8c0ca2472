-- Who changed a row last and when, on the tables that several workstations
-- edit at the same time. The client names them when its write finds the row
-- changed by someone else.
--
-- The columns are INVISIBLE: SELECT * and INSERT without a column list (the
-- warehouse program, older clients, scripts) neither see nor need them. The
-- triggers fill them on every insert and update, whoever makes it: the
-- client, a stored routine or the command-line client. The name is the
-- session's @modosito_felhasznalo (the client sets it at log-in), else the
-- database user.
--
-- Safe to run again: columns are added only when missing, triggers replaced.

SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;

DELIMITER $$

DROP PROCEDURE IF EXISTS _sor_modositas_telepit$$
CREATE PROCEDURE _sor_modositas_telepit(p_tabla VARCHAR(64))
BEGIN
  SET @s = CONCAT('ALTER TABLE `', p_tabla, '` ',
                  'ADD COLUMN IF NOT EXISTS sor_modosito VARCHAR(100) NULL INVISIBLE, ',
                  'ADD COLUMN IF NOT EXISTS sor_modositva DATETIME(6) NULL INVISIBLE');
  PREPARE st FROM @s; EXECUTE st; DEALLOCATE PREPARE st;
END$$

DELIMITER ;

CALL _sor_modositas_telepit('munkalap');
CALL _sor_modositas_telepit('kemeny');
CALL _sor_modositas_telepit('keszulek');
CALL _sor_modositas_telepit('keszulek_fustcso');
CALL _sor_modositas_telepit('munkalap_tetelek');
CALL _sor_modositas_telepit('cegadat');
CALL _sor_modositas_telepit('termek');
CALL _sor_modositas_telepit('torzs');
CALL _sor_modositas_telepit('felhasznalok');
CALL _sor_modositas_telepit('beallitasok');
DROP PROCEDURE _sor_modositas_telepit;

-- Triggers cannot be made by a prepared statement: one pair per table.
CREATE OR REPLACE TRIGGER munkalap_sor_modositas_bi BEFORE INSERT ON munkalap FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER munkalap_sor_modositas_bu BEFORE UPDATE ON munkalap FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER kemeny_sor_modositas_bi BEFORE INSERT ON kemeny FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER kemeny_sor_modositas_bu BEFORE UPDATE ON kemeny FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER keszulek_sor_modositas_bi BEFORE INSERT ON keszulek FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER keszulek_sor_modositas_bu BEFORE UPDATE ON keszulek FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER keszulek_fustcso_sor_modositas_bi BEFORE INSERT ON keszulek_fustcso FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER keszulek_fustcso_sor_modositas_bu BEFORE UPDATE ON keszulek_fustcso FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER munkalap_tetelek_sor_modositas_bi BEFORE INSERT ON munkalap_tetelek FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER munkalap_tetelek_sor_modositas_bu BEFORE UPDATE ON munkalap_tetelek FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER cegadat_sor_modositas_bi BEFORE INSERT ON cegadat FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER cegadat_sor_modositas_bu BEFORE UPDATE ON cegadat FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER termek_sor_modositas_bi BEFORE INSERT ON termek FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER termek_sor_modositas_bu BEFORE UPDATE ON termek FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER torzs_sor_modositas_bi BEFORE INSERT ON torzs FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER torzs_sor_modositas_bu BEFORE UPDATE ON torzs FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER felhasznalok_sor_modositas_bi BEFORE INSERT ON felhasznalok FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER felhasznalok_sor_modositas_bu BEFORE UPDATE ON felhasznalok FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER beallitasok_sor_modositas_bi BEFORE INSERT ON beallitasok FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
CREATE OR REPLACE TRIGGER beallitasok_sor_modositas_bu BEFORE UPDATE ON beallitasok FOR EACH ROW
  SET NEW.sor_modosito = LEFT(COALESCE(NULLIF(@modosito_felhasznalo, ''), SUBSTRING_INDEX(USER(), '@', 1)), 100), NEW.sor_modositva = NOW(6);
