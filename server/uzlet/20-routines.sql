-- Warehouse database functions used by the worksheet client.
SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;

DELIMITER $$

-- 0 for an empty value (NULL or blank), otherwise the value as a number.
CREATE OR REPLACE FUNCTION nulla(p_ertek VARCHAR(255))
  RETURNS DOUBLE
  DETERMINISTIC NO SQL
BEGIN
  IF p_ertek IS NULL OR TRIM(p_ertek) = '' THEN
    RETURN 0;
  END IF;
  RETURN CAST(p_ertek AS DOUBLE);
END$$

-- Selling price of a product for a customer: "price#mode#product", the price
-- with "." as decimal point. Net selling price = purchase price increased by the
-- product's margin (Termek_ArresSzazalek), rounded to 2 decimals; mode "2" asks
-- for the net price, any other mode gets the gross price (net + VAT).
-- An unknown product answers "0#".
CREATE OR REPLACE FUNCTION EladasiArKiszamolStr(p_cnr VARCHAR(20), p_termek INT, p_mod VARCHAR(5))
  RETURNS VARCHAR(100)
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  DECLARE v_beszerzesi DOUBLE DEFAULT NULL;
  DECLARE v_arres DOUBLE DEFAULT 0;
  DECLARE v_afa DOUBLE DEFAULT 0;
  DECLARE v_ar DECIMAL(15,2);
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  SELECT IFNULL(Termek_BeszerzesiAr, 0), Termek_ArresSzazalek, IFNULL(Termek_Afa, 0)
    INTO v_beszerzesi, v_arres, v_afa
    FROM termek WHERE Termek_Azonosito = p_termek;
  IF v_beszerzesi IS NULL THEN
    RETURN '0#';
  END IF;
  SET v_ar = ROUND(v_beszerzesi * (1 + v_arres / 100), 2);
  IF IFNULL(p_mod, '') <> '2' THEN
    SET v_ar = ROUND(v_ar * (1 + v_afa / 100), 2);
  END IF;
  RETURN CONCAT(CAST(v_ar AS CHAR), '#', IFNULL(p_mod, ''), '#', p_termek);
END$$

DELIMITER ;
