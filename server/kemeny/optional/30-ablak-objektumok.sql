-- Optional: object visibility per user.
CREATE TABLE IF NOT EXISTS _ablak_objektumok_leiras (
  aol_autoinc             INT NOT NULL AUTO_INCREMENT,
  aol_form_name           VARCHAR(100) NULL,
  aol_objektum_name       VARCHAR(100) NULL,
  aol_form_user_name      VARCHAR(200) NULL,
  aol_objektum_user_name  VARCHAR(200) NULL,
  PRIMARY KEY (aol_autoinc),
  KEY i_aol_form (aol_form_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS _ablak_objektumok_user_jogok (
  aouj_autoinc                 INT NOT NULL AUTO_INCREMENT,
  aouj_felhasznalo_autoinc     INT NOT NULL,
  aouj_objektumleiras_autoinc  INT NOT NULL,
  aouj_is_visible              TINYINT NOT NULL DEFAULT 1,
  PRIMARY KEY (aouj_autoinc),
  UNIQUE KEY u_aouj (aouj_felhasznalo_autoinc, aouj_objektumleiras_autoinc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;
