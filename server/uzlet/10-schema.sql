-- Warehouse program's database: the tables and columns the worksheet client
-- reads and writes. The warehouse program owns the rest of its schema.
SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS cegadat (
  CEGADAT_CNR           INT NOT NULL AUTO_INCREMENT,
  CEGADAT_TIPUS         CHAR(1) NULL DEFAULT '1',
  CEGADAT_CEGNEV        VARCHAR(200) NULL,
  CEGADAT_IRANYITOSZAM  VARCHAR(10) NULL,
  CEGADAT_VAROS         VARCHAR(60) NULL,
  CEGADAT_UTCA          VARCHAR(200) NULL,
  CEGADAT_KAPUCSENGO    VARCHAR(100) NULL,
  CEGADAT_FOTELEFON     VARCHAR(50) NULL,
  CEGADAT_FOEMAIL       VARCHAR(100) NULL,
  PRIMARY KEY (CEGADAT_CNR),
  KEY i_cegadat_cegnev (CEGADAT_CEGNEV)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS foglalas (
  Foglalas_Azonosito  INT NOT NULL AUTO_INCREMENT,
  Foglalas_IdoBelyeg  DATETIME NULL,
  Foglalas_Cnr        INT NULL,
  Foglalas_Ceg_nev    VARCHAR(200) NULL,
  Foglalas_raktarkod  INT NULL DEFAULT 0,
  PRIMARY KEY (Foglalas_Azonosito),
  KEY i_foglalas_cnr (Foglalas_Cnr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS foglalas_sorok (
  Fs_Azonosito           INT NOT NULL AUTO_INCREMENT,
  Fs_Foglalas_azon       INT NOT NULL,
  Fs_Termek_azon         INT NULL,
  Fs_Termek_Megnevezes   VARCHAR(200) NULL,
  Fs_Mennyiseg           DOUBLE NULL,
  Fs_FenmaradtMennyiseg  DOUBLE NULL,
  Fs_EladottArN          DOUBLE NULL,
  Fs_Hossz_meter         DOUBLE NULL,
  Fs_Megjegyzes          VARCHAR(200) NULL,
  Fs_IdegenAdatbazisAzon BIGINT NOT NULL DEFAULT 0,
  Fs_Afa                 SMALLINT NULL DEFAULT 27,
  PRIMARY KEY (Fs_Azonosito),
  KEY i_fs_foglalas (Fs_Foglalas_azon, Fs_IdegenAdatbazisAzon),
  KEY i_fs_idegen (Fs_IdegenAdatbazisAzon),
  KEY i_fs_termek (Fs_Termek_azon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- Termek_ArresSzazalek: the margin that EladasiArKiszamolStr adds to the
-- purchase price.
CREATE TABLE IF NOT EXISTS termek (
  Termek_Azonosito            INT NOT NULL AUTO_INCREMENT,
  Termek_Megnevezes           VARCHAR(200) NOT NULL,
  Termek_Megnevezes2          VARCHAR(200) NULL,
  Termek_SajatCikkSzam        VARCHAR(30) NULL,
  Termek_UtolsoBeszallitoNev  VARCHAR(200) NULL,
  Termek_Afa                  SMALLINT NULL DEFAULT 27,
  Termek_BeszerzesiAr         DOUBLE NULL,
  Termek_Munkadij             DOUBLE NULL,
  Termek_Csomagolasi_egyseg   VARCHAR(20) NULL,
  Termek_Vamtarifa            VARCHAR(20) NULL,
  Termek_Osztalyozas          CHAR(1) NOT NULL DEFAULT 'T',
  Termek_ArresSzazalek        DOUBLE NOT NULL DEFAULT 30,
  PRIMARY KEY (Termek_Azonosito),
  KEY i_termek_megnevezes (Termek_Megnevezes),
  KEY i_termek_sajat (Termek_SajatCikkSzam)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;
