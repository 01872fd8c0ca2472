-- Article numbers of new products come from the database: the products
-- window neither asks for one nor lets it be typed. Older databases may keep
-- Termek_CikkSzam as a plain integer key; it becomes an auto-increment one,
-- its type kept, numbers continuing after the largest stored. Safe to run
-- again: nothing happens once the column counts by itself.

SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;

DELIMITER $$

DROP PROCEDURE IF EXISTS _termek_cikkszam_telepit$$
CREATE PROCEDURE _termek_cikkszam_telepit()
BEGIN
  DECLARE v_tipus VARCHAR(64) DEFAULT NULL;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_tipus = NULL;
  SELECT COLUMN_TYPE INTO v_tipus FROM information_schema.COLUMNS
   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'termek' AND COLUMN_NAME = 'Termek_CikkSzam'
     AND DATA_TYPE IN ('tinyint', 'smallint', 'mediumint', 'int', 'bigint')
     AND EXTRA NOT LIKE '%auto_increment%';
  IF v_tipus IS NOT NULL THEN
    SET @s = CONCAT('ALTER TABLE termek MODIFY Termek_CikkSzam ', v_tipus, ' NOT NULL AUTO_INCREMENT');
    PREPARE st FROM @s; EXECUTE st; DEALLOCATE PREPARE st;
  END IF;
END$$

DELIMITER ;

CALL _termek_cikkszam_telepit();
DROP PROCEDURE _termek_cikkszam_telepit;
