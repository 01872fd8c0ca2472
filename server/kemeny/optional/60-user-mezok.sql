-- Optional: user-defined fields and the places that show them.
CREATE TABLE IF NOT EXISTS _user_mezok_sorok (
  ums_autoinc               INT NOT NULL AUTO_INCREMENT,
  ums_tablanev              VARCHAR(64) NOT NULL,
  ums_mezonev               VARCHAR(64) NOT NULL,
  ums_mezo_usernev          VARCHAR(100) NULL,
  ums_adattipus             TINYINT NOT NULL DEFAULT 0,
  ums_mezo_hossz            INT NULL,
  ums_is_show_in_tablazat   TINYINT NOT NULL DEFAULT 1,
  ums_is_show_in_reszletes  TINYINT NOT NULL DEFAULT 1,
  ums_is_letrehozva         TINYINT NOT NULL DEFAULT 0,
  ums_is_betoltve           TINYINT NOT NULL DEFAULT 0,
  ums_extra_adatok          VARCHAR(2000) NULL,
  _ugyfel_autoinc           INT NULL,
  PRIMARY KEY (ums_autoinc),
  UNIQUE KEY u_ums (ums_tablanev, ums_mezonev)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS _user_mezok_view_layout (
  umvl_autoinc         INT NOT NULL AUTO_INCREMENT,
  umvl_tablanev        VARCHAR(64) NOT NULL,
  umvl_tipus           TINYINT NOT NULL DEFAULT 0,
  umvl_objektum_nev    VARCHAR(100) NOT NULL,
  umvl_objektum_nev2   VARCHAR(100) NULL,
  _ugyfel_autoinc      INT NULL,
  PRIMARY KEY (umvl_autoinc),
  KEY i_umvl_tabla (umvl_tablanev)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;
