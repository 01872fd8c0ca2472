-- Fumaro worksheet database: core tables.
-- Safe to run again: every table is created only when missing, and columns added
-- after the first release are added with ADD COLUMN IF NOT EXISTS further down.
-- InnoDB, utf8mb4, a primary key on every table (Galera needs it), links by value.

SET NAMES utf8mb4 COLLATE utf8mb4_hungarian_ci;

-- ---------------------------------------------------------------- settings
CREATE TABLE IF NOT EXISTS beallitascsoport (
  bcs_azon            INT UNSIGNED NOT NULL AUTO_INCREMENT,
  bcs_megnevezes      VARCHAR(100) NOT NULL,
  bcs_sorrend         SMALLINT NOT NULL DEFAULT 0,
  bcs_csoportleiras   VARCHAR(500) NULL,
  bcs_IsBovitheto     CHAR(1) NOT NULL DEFAULT '0',
  bcs_editor          VARCHAR(200) NULL,
  PRIMARY KEY (bcs_azon),
  UNIQUE KEY u_bcs_megnevezes (bcs_megnevezes),
  KEY i_bcs_sorrend (bcs_sorrend)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- A single setting is found by its name; open lists (user types, groups, quote
-- headers) hold several rows under one name, so the name is indexed, not unique.
CREATE TABLE IF NOT EXISTS beallitasok (
  beallitasok_azon            INT UNSIGNED NOT NULL AUTO_INCREMENT,
  beallitasok_csoport_azon    INT UNSIGNED NULL,
  beallitasok_megnevezes      VARCHAR(200) NOT NULL,
  beallitasok_caption         VARCHAR(200) NULL,
  beallitasok_ertek           LONGBLOB NULL,  -- texts (UTF-8) and pictures alike
  beallitasok_IsEditable      CHAR(1) NOT NULL DEFAULT '1',
  beallitasok_sorrend         SMALLINT NULL,
  beallitasok_oszlop          TINYINT UNSIGNED NOT NULL DEFAULT 0,
  beallitasok_editor          VARCHAR(1000) NULL,
  beallitasok_timestamp       TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  beallitasok_afterpost_proci VARCHAR(200) NULL,
  PRIMARY KEY (beallitasok_azon),
  KEY i_beallitasok_megnevezes (beallitasok_megnevezes),
  KEY i_beallitasok_csoport (beallitasok_csoport_azon, beallitasok_sorrend)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- Per-user settings (window and grid layouts). The client creates it with the
-- same definition when an older database lacks it.
CREATE TABLE IF NOT EXISTS felhasznalok_beallitasok (
  beallitasok_azon                INT(11) UNSIGNED NOT NULL AUTO_INCREMENT,
  beallitasok_csoport_megnevezes  VARCHAR(50) DEFAULT NULL,
  beallitasok_felhasznalo_azon    INT(11) UNSIGNED DEFAULT NULL,
  beallitasok_megnevezes          VARCHAR(200) DEFAULT '0',
  beallitasok_caption             VARCHAR(100) DEFAULT '0',
  beallitasok_ertek               MEDIUMTEXT,
  beallitasok_IsEditable          CHAR(1) DEFAULT '1',
  beallitasok_sorrend             SMALLINT(6) DEFAULT NULL,
  beallitasok_oszlop              TINYINT(4) UNSIGNED DEFAULT '0',
  beallitasok_editor              VARCHAR(200) DEFAULT '0',
  beallitasok_timestamp           TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  beallitasok_afterpost_proci     VARCHAR(200) DEFAULT NULL,
  PRIMARY KEY (beallitasok_azon),
  KEY i_fb_felhasznalo (beallitasok_felhasznalo_azon, beallitasok_csoport_megnevezes, beallitasok_megnevezes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- ---------------------------------------------------------------- users and rights
CREATE TABLE IF NOT EXISTS felhasznalok (
  felhasznalo_azon                  INT NOT NULL AUTO_INCREMENT,
  felhasznalo_loginnev              VARCHAR(50) NOT NULL,
  felhasznalo_jelszo                VARBINARY(272) NULL,
  felhasznalo_nev                   VARCHAR(100) NULL,
  felhasznalo_cim                   TEXT NULL,
  felhasznalo_telefonszam           VARCHAR(50) NULL,
  felhasznalo_email                 VARCHAR(100) NULL,
  felhasznalo_megjegyzes            TEXT NULL,
  felhasznalo_mikorlepetbeutoljara  DATETIME NULL,
  felhasznalo_tipus                 INT UNSIGNED NULL,
  felhasznalo_is_kettos_belepes     CHAR(1) NOT NULL DEFAULT '0',
  felhasznalo_szin                  INT NULL,
  PRIMARY KEY (felhasznalo_azon),
  UNIQUE KEY u_felhasznalo_loginnev (felhasznalo_loginnev),
  KEY i_felhasznalo_nev (felhasznalo_nev)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- tipus 0: fj_felhasznalo_azon is a user; 1: it is a group (beallitasok_azon)
CREATE TABLE IF NOT EXISTS felhasznalo_jogok (
  fj_azon              INT UNSIGNED NOT NULL AUTO_INCREMENT,
  fj_felhasznalo_azon  INT NOT NULL,
  fj_jogosultsag_azon  INT NOT NULL,
  tipus                TINYINT NOT NULL DEFAULT 0,
  fj_raktarhely_azon   INT NOT NULL DEFAULT 0,
  PRIMARY KEY (fj_azon),
  KEY i_fj_felhasznalo (fj_felhasznalo_azon, tipus, fj_jogosultsag_azon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS felhasznalo_jogok_adatlathatosag (
  fja_azon                 INT UNSIGNED NOT NULL AUTO_INCREMENT,
  fja_felhasznalo_azon     INT NOT NULL,
  fja_adatlathatosag_azon  INT NOT NULL,
  PRIMARY KEY (fja_azon),
  UNIQUE KEY u_fja (fja_felhasznalo_azon, fja_adatlathatosag_azon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- General link table (group memberships and the like).
CREATE TABLE IF NOT EXISTS _autoinc_osszekotes (
  ao_azon        INT UNSIGNED NOT NULL AUTO_INCREMENT,
  ao_tablanev1   VARCHAR(64) NOT NULL,
  ao_autoinc1    INT NOT NULL,
  ao_tablanev2   VARCHAR(64) NOT NULL,
  ao_autoinc2    INT NOT NULL,
  ao_plusz_info  VARCHAR(100) NULL,
  PRIMARY KEY (ao_azon),
  KEY i_ao_2 (ao_tablanev2, ao_autoinc2, ao_plusz_info),
  KEY i_ao_1 (ao_tablanev1, ao_autoinc1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- ---------------------------------------------------------------- event log
CREATE TABLE IF NOT EXISTS naplozas (
  naplo_azon                     BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  naplo_idobelyeg                DATETIME(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3),
  naplo_kategoria                VARCHAR(50) NULL,
  naplo_kategoria_kifejtett      VARCHAR(100) NULL,
  naplo_felhasznalo_neve         VARCHAR(50) NULL,
  naplo_hivatkozasi_szam         VARCHAR(50) NULL,
  naplo_hivatkozasi_szam_parent  VARCHAR(50) NULL,
  naplo_egyeb1                   VARCHAR(255) NULL,
  naplo_egyeb2                   VARCHAR(255) NULL,
  PRIMARY KEY (naplo_azon),
  KEY i_naplo_idobelyeg (naplo_idobelyeg),
  KEY i_naplo_hiv (naplo_kategoria, naplo_hivatkozasi_szam),
  KEY i_naplo_hiv_parent (naplo_kategoria, naplo_hivatkozasi_szam_parent)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- ---------------------------------------------------------------- worksheets
CREATE TABLE IF NOT EXISTS munkalap (
  munkalap_azon                          CHAR(11) NOT NULL,
  munkalap_idobelyeg                     DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  munkalap_fazis                         VARCHAR(20) NOT NULL DEFAULT 'FelmeresreVar',
  munkalap_kategoria                     TINYINT NULL DEFAULT 0,
  munkalap_munkalap_riport               VARCHAR(10) NULL,
  munkalap_munkalapcim                   VARCHAR(200) NULL,
  munkalap_cnr                           VARCHAR(10) NULL,
  munkalap_cegnev                        VARCHAR(200) NULL,
  munkalap_telefon                       VARCHAR(50) NULL,
  munkalap_email                         VARCHAR(100) NULL,
  munkalap_iranyitoszam                  VARCHAR(10) NULL,
  munkalap_varos                         VARCHAR(50) NULL,
  munkalap_utca                          VARCHAR(200) NULL,
  munkalap_kapucsengo                    VARCHAR(100) NULL,
  munkalap_ugyintezo_cnr                 VARCHAR(10) NULL,
  munkalap_ugyintezo_nev                 VARCHAR(200) NULL,
  munkalap_ugyintezo_telefon             VARCHAR(50) NULL,
  munkalap_ugyintezo_email               VARCHAR(100) NULL,
  munkalap_egyeb_elerhetoseg             TEXT NULL,
  munkalap_megjegyzes                    MEDIUMTEXT NULL,
  munkalap_megjegyzes2                   MEDIUMTEXT NULL,
  munkalap_datum_erkezett                DATETIME NULL,
  munkalap_datum_felmeres                DATETIME NULL,
  munkalap_datum_kivitelezes             DATE NULL,
  munkalap_datum_bejelentve              DATE NULL,
  munkalap_datum_bejelentve_megjegyzes   VARCHAR(200) NULL,
  munkalap_datum_vizsgalat               DATE NULL,
  munkalap_datum_lezarva                 DATE NULL,
  munkalap_lezaras_datuma                DATE NULL,
  munkalap_tartozik                      DECIMAL(15,2) NULL,
  munkalap_tartozikdatum                 DATE NULL,
  munkalap_is_lift                       TINYINT NULL DEFAULT 0,
  munkalap_is_tetore_kijutas             TINYINT NULL DEFAULT 0,
  munkalap_kell_kemenysep_szakvel        TINYINT NULL DEFAULT 0,
  munkalap_holhallott_rolunk             VARCHAR(5) NULL,
  munkalap_mennyire_surgos               VARCHAR(5) NULL,
  munkalap_kemenybeleles_oka             VARCHAR(5) NULL,
  munkalap_vallalasi_osszeg              DECIMAL(15,2) NULL,
  munkalap_vallalasi_megjegyzes          TEXT NULL,
  munkalap_felhasznalo                   VARCHAR(100) NULL,
  munkalap_Stiluslap_autoinc             INT NULL DEFAULT 0,
  munkalap_Stiluslap_megnevezes          VARCHAR(100) NULL,
  munkalap_RaktarFoglalasAzon            INT NULL,
  munkalap_cnr_raktar_foglalas           INT NULL,
  munkalap_AktRezsiOrakoltseg            DECIMAL(15,2) NULL,
  PRIMARY KEY (munkalap_azon),
  KEY i_munkalap_fazis (munkalap_fazis, munkalap_idobelyeg),
  KEY i_munkalap_lezarva (munkalap_datum_lezarva),
  KEY i_munkalap_cegnev (munkalap_cegnev),
  KEY i_munkalap_iranyitoszam (munkalap_iranyitoszam),
  KEY i_munkalap_cnr (munkalap_cnr),
  KEY i_munkalap_stiluslap (munkalap_Stiluslap_autoinc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS kemeny (
  kemeny_azon                                  INT NOT NULL AUTO_INCREMENT,
  kemeny_munkalap_azon                         CHAR(11) NOT NULL,
  kemeny_t_munkajellege                        VARCHAR(5) NULL,
  kemeny_t_kemeny_anyaga                       VARCHAR(5) NULL,
  kemeny_t_kurto_anyaga                        VARCHAR(5) NULL,
  kemeny_t_kemenyfej_allapota                  VARCHAR(5) NULL,
  kemeny_t_tetokibuvo_allapota                 VARCHAR(5) NULL,
  kemeny_t_tetojarda_allapota                  VARCHAR(5) NULL,
  kemeny_t_kemenyajto_helye                    VARCHAR(5) NULL,
  kemeny_t_teto_anyaga                         VARCHAR(5) NULL,
  kemeny_t_legbevezeto_helye                   VARCHAR(5) NULL,
  kemeny_t_legbevezeto_tipusa                  VARCHAR(5) NULL,
  kemeny_teljes_hossz                          DOUBLE NULL,
  kemeny_felso_ellenorzes                      VARCHAR(20) NULL,
  kemeny_epulet_szintjeinek_szama              SMALLINT UNSIGNED NULL,
  kemeny_bekotesi_szint_magassag               DOUBLE NULL,
  kemeny_bekotesi_szint_magassag_megjegyzes    VARCHAR(400) NULL,
  kemeny_padlaster_magassag                    DOUBLE NULL,
  kemeny_padlaster_magassag_megjegyzes         VARCHAR(400) NULL,
  kemeny_tetonkivuli_magassag                  DOUBLE NULL,
  kemeny_tetonkivuli_magassag_megjegyzes       VARCHAR(400) NULL,
  kemeny_toldo_magassag                        DOUBLE NULL,
  kemeny_toldo_magassag_megjegyzes             VARCHAR(400) NULL,
  kemeny_futott_ter_magassag                   DOUBLE NULL,
  kemeny_futott_ter_magassag_megjegyzes        VARCHAR(400) NULL,
  kemeny_koromzsakszakasz_magassag             DOUBLE NULL,
  kemeny_koromzsakszakasz_magassag_megjegyzes  VARCHAR(400) NULL,
  kemeny_tetojarda_hossz                       DOUBLE NULL,
  kemeny_kurto_atmeroje                        VARCHAR(10) NULL,
  kemeny_kurto_merete_felmereskor              VARCHAR(20) NULL,
  kemeny_kurto_merete_kivitelezes_utan         VARCHAR(10) NULL,
  kemeny_l_legbevezeto                         SMALLINT NULL DEFAULT 0,
  kemeny_l_vegleges                            SMALLINT NULL DEFAULT 0,
  kemeny_l_hasznalatba_veteli                  SMALLINT NULL DEFAULT 0,
  kemeny_l_meretezes                           SMALLINT NULL DEFAULT 0,
  kemeny_megjegyzes                            VARCHAR(400) NULL,
  PRIMARY KEY (kemeny_azon),
  KEY i_kemeny_munkalap (kemeny_munkalap_azon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS kemeny_tobbi_szint (
  kts_azon         INT NOT NULL AUTO_INCREMENT,
  kts_kemeny_azon  INT NOT NULL,
  kts_magassag     DOUBLE NULL,
  kts_megjegyzes   VARCHAR(400) NULL,
  PRIMARY KEY (kts_azon),
  KEY i_kts_kemeny (kts_kemeny_azon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- kf_kep is written compressed by the client; it stays opaque bytes here.
CREATE TABLE IF NOT EXISTS kemeny_fenykepek (
  kf_azon          INT NOT NULL AUTO_INCREMENT,
  kf_kemeny_azon   INT NOT NULL,
  kf_kep           LONGBLOB NULL,
  kf_megjegyzes    VARCHAR(400) NULL,
  PRIMARY KEY (kf_azon),
  KEY i_kf_kemeny (kf_kemeny_azon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS keszulek (
  keszulek_azon                  INT NOT NULL AUTO_INCREMENT,
  keszulek_kemeny_azon           INT NOT NULL,
  keszulek_munkalap_azon         CHAR(11) NULL,
  keszulek_fajta                 VARCHAR(5) NULL,
  keszulek_tipus                 VARCHAR(5) NULL,
  keszulek_teljesitmeny          VARCHAR(5) NULL,
  keszulek_osztaly               VARCHAR(5) NULL,
  keszulek_hely                  VARCHAR(5) NULL,
  keszulek_bekotesi_magassag     DOUBLE NULL,
  keszulek_fustcsatlakozo_meret  VARCHAR(30) NULL,
  keszulek_megjegyzes            VARCHAR(400) NULL,
  PRIMARY KEY (keszulek_azon),
  KEY i_keszulek_kemeny (keszulek_kemeny_azon),
  KEY i_keszulek_munkalap (keszulek_munkalap_azon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS keszulek_fustcso (
  kf_azon            INT NOT NULL AUTO_INCREMENT,
  kf_keszulek_azon   INT NOT NULL,
  kf_munkalap_azon   CHAR(11) NULL,
  kf_dn              VARCHAR(20) NULL,
  kf_magassag        DOUBLE NULL,
  kf_vezhossz        DOUBLE NULL,
  PRIMARY KEY (kf_azon),
  KEY i_kfcs_keszulek (kf_keszulek_azon),
  KEY i_kfcs_munkalap (kf_munkalap_azon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS munkalap_allomanyok (
  ma_azon                    INT NOT NULL AUTO_INCREMENT,
  ma_munkalap_azon           CHAR(11) NOT NULL,
  ma_allomanynevutvonallal   VARCHAR(1000) NULL,
  ma_allomanynev             VARCHAR(255) NULL,
  PRIMARY KEY (ma_azon),
  KEY i_ma_munkalap (ma_munkalap_azon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS munkalap_tetel_csoport (
  mtcs_autoinc        BIGINT NOT NULL AUTO_INCREMENT,
  mtcs_munkalap_azon  CHAR(11) NOT NULL,
  mtcs_megnevezes     VARCHAR(100) NULL,
  mtcs_lablec         VARCHAR(1000) NULL,
  mtcs_csoport        INT NULL DEFAULT 0,
  mtcs_sorrend        INT NULL DEFAULT 0,
  PRIMARY KEY (mtcs_autoinc),
  KEY i_mtcs_munkalap (mtcs_munkalap_azon, mtcs_sorrend)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS munkalap_tetelek (
  mt_azon                      BIGINT NOT NULL AUTO_INCREMENT,
  mt_munkalap_azon             CHAR(11) NOT NULL,
  mt_Termek_Megnevezes         CHAR(80) NULL,
  mt_Termek_Megnevezes2        CHAR(80) NULL,
  mt_TermekCikkszam            INT NULL,
  mt_Termek_SajatCikkSzam      VARCHAR(30) NULL,
  mt_Termek_egysegar           DOUBLE NULL,
  mt_Termek_munkadij           DOUBLE NULL,
  mt_mennyiseg                 DOUBLE NULL,
  mt_Termek_AfaKulcs           SMALLINT NULL,
  mt_Termek_MennyisegiEgyseg   VARCHAR(10) NULL,
  mt_ITJ                       CHAR(10) NULL,
  mt_Hossz_meter               DOUBLE NULL,
  mt_Megjegyzes                VARCHAR(100) NULL,
  mt_idobelyeg                 DATETIME NULL DEFAULT CURRENT_TIMESTAMP,
  mt_tetelcsoport_azon         BIGINT NULL DEFAULT 0,
  mt_Termek_Osztalyozas        CHAR(1) NULL,
  mt_sorrend                   SMALLINT UNSIGNED NULL DEFAULT 0,
  mt_raktar_foglalassor_azon   INT NULL,
  PRIMARY KEY (mt_azon),
  KEY i_mt_munkalap (mt_munkalap_azon, mt_tetelcsoport_azon, mt_sorrend),
  KEY i_mt_tetelcsoport (mt_tetelcsoport_azon),
  KEY i_mt_termek (mt_munkalap_azon, mt_TermekCikkszam),
  KEY i_mt_foglalassor (mt_raktar_foglalassor_azon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- Cost-analysis results. The table is shared by every workstation, so each row
-- carries the connection that asked for it (see GetKapcsolatAzon); a client reads
-- and deletes only its own rows.
CREATE TABLE IF NOT EXISTS y_jelentes_munkalap_elemzes (
  jme_azon            BIGINT UNSIGNED NOT NULL AUTO_INCREMENT,
  jme_kapcsolat       VARCHAR(120) NOT NULL,
  jme_idobelyeg       DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  jme_munkalap_azon   CHAR(11) NOT NULL,
  jme_bevetel         DECIMAL(15,2) NULL,
  jme_kiadas          DECIMAL(15,2) NULL,
  jme_vegeredmeny     DECIMAL(15,2) NULL,
  PRIMARY KEY (jme_azon),
  KEY i_jme_kapcsolat (jme_kapcsolat, jme_munkalap_azon),
  KEY i_jme_idobelyeg (jme_idobelyeg)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- ---------------------------------------------------------------- master data
CREATE TABLE IF NOT EXISTS torzs (
  torzs_azon1       VARCHAR(20) NOT NULL,
  torzs_azon2       VARCHAR(5) NOT NULL,
  torzs_megnevezes  VARCHAR(100) NOT NULL,
  PRIMARY KEY (torzs_azon1, torzs_azon2),
  KEY i_torzs_megnevezes (torzs_azon1, torzs_megnevezes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS varos (
  Varos_azon    INT NOT NULL AUTO_INCREMENT,
  Varos_nev     VARCHAR(60) NOT NULL,
  Varos_irszam  VARCHAR(10) NOT NULL,
  PRIMARY KEY (Varos_azon),
  UNIQUE KEY u_varos (Varos_irszam, Varos_nev),
  KEY i_varos_nev (Varos_nev)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS cegadat (
  Cegadat_Cnr                     CHAR(10) NOT NULL,
  Cegadat_Cegnev                  VARCHAR(40) NULL,
  CEGADAT_TIPUS                   CHAR(1) NULL,
  Cegadat_Iranyitoszam            VARCHAR(10) NULL,
  Cegadat_Varos                   VARCHAR(30) NULL,
  Cegadat_Utca                    VARCHAR(30) NULL,
  Cegadat_FoTelefon               VARCHAR(15) NULL,
  cegadat_email                   VARCHAR(100) NULL,
  Cegadat_Bankszamlaszam          VARCHAR(26) NULL,
  Cegadat_AlapertFizmod           CHAR(1) NULL DEFAULT 'K',
  Cegadat_KesedelmiKamatSzazalek  SMALLINT NULL,
  Cegadat_Arkategoria             CHAR(1) NULL DEFAULT 'L',
  Cegadat_AktEvesForgalom         DOUBLE NULL,
  IFORGALOM                       DOUBLE NULL,
  VEVOKEDV                        DOUBLE NULL,
  PRIMARY KEY (Cegadat_Cnr),
  KEY i_cegadat_cegnev (Cegadat_Cegnev),
  KEY i_cegadat_tipus (CEGADAT_TIPUS, Cegadat_Cegnev)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS termekcsoport (
  termekcsop_sajatazon   INT NOT NULL AUTO_INCREMENT,
  termekcsop_megnevezes  VARCHAR(100) NOT NULL,
  PRIMARY KEY (termekcsop_sajatazon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS cegadat_csop_kedvezmeny (
  cegadat_cseng_azon           INT NOT NULL AUTO_INCREMENT,
  cegadat_cseng_cnr            CHAR(10) NOT NULL,
  cegadat_cseng_termcsop_azon  INT NOT NULL,
  cegadat_cseng_engedmeny      DOUBLE NULL,
  PRIMARY KEY (cegadat_cseng_azon),
  KEY i_cseng_cnr (cegadat_cseng_cnr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- Product numbers are assigned by the database (auto-increment).
CREATE TABLE IF NOT EXISTS termek (
  Termek_CikkSzam          INT NOT NULL AUTO_INCREMENT,
  Termek_Megnevezes        VARCHAR(80) NOT NULL,
  Termek_egysegar          DOUBLE NULL,
  Termek_Munkadij          DOUBLE NULL,
  Termek_MennyisegiEgyseg  VARCHAR(10) NULL,
  Termek_AfaKulcs          SMALLINT NULL DEFAULT 27,
  ITJ                      VARCHAR(10) NULL,
  PRIMARY KEY (Termek_CikkSzam),
  KEY i_termek_megnevezes (Termek_Megnevezes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS cegadat_kedvezmeny (
  cegadat_eng_azon          INT NOT NULL AUTO_INCREMENT,
  cegadat_eng_cnr           CHAR(10) NOT NULL,
  cegadat_eng_termek_azon   INT NOT NULL,
  cegadat_eng_engedmeny     DOUBLE NULL,
  PRIMARY KEY (cegadat_eng_azon),
  KEY i_eng_cnr (cegadat_eng_cnr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS stiluslap (
  Stiluslap_autoinc          INT NOT NULL AUTO_INCREMENT,
  Stiluslap_megnevezes       VARCHAR(100) NOT NULL,
  Stiluslap_TextColor        INT NULL,
  Stiluslap_BackGroundColor  INT NULL DEFAULT 16777215,
  Stiluslap_FontNev          VARCHAR(100) NULL,
  Stiluslap_Font_Bold        TINYINT NULL DEFAULT 0,
  Stiluslap_Font_Italic      TINYINT NULL DEFAULT 0,
  Stiluslap_Font_Underline   TINYINT NULL DEFAULT 0,
  Stiluslap_Font_StrikeOut   TINYINT NULL DEFAULT 0,
  PRIMARY KEY (Stiluslap_autoinc),
  KEY i_stiluslap_megnevezes (Stiluslap_megnevezes)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS legenyseg (
  Legenyseg_AutoInc           INT NOT NULL AUTO_INCREMENT,
  Legenyseg_VezetekNev        VARCHAR(60) NULL,
  Legenyseg_KeresztNev        VARCHAR(60) NULL,
  Legenyseg_Cim               TEXT NULL,
  Legenyseg_Telefonszam       VARCHAR(30) NULL,
  Legenyseg_email             VARCHAR(100) NULL,
  Legenyseg_HaviKoltsegNetto  DECIMAL(12,2) NULL,
  Legenyseg_OraberNetto       INT NULL,
  PRIMARY KEY (Legenyseg_AutoInc),
  KEY i_legenyseg_nev (Legenyseg_VezetekNev, Legenyseg_KeresztNev)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- ---------------------------------------------------------------- calendar
CREATE TABLE IF NOT EXISTS naptar (
  ID                INT NOT NULL AUTO_INCREMENT,
  Start             DATETIME NULL,
  Finish            DATETIME NULL,
  ActualStart       DATETIME NULL,
  ActualFinish      DATETIME NULL,
  Caption           VARCHAR(255) NULL,
  Location          VARCHAR(255) NULL,
  Message           TEXT NULL,
  LabelColor        INT NULL,
  Type              INT NULL DEFAULT 0,
  Options           INT NULL DEFAULT 0,
  State             INT NULL DEFAULT 0,
  ParentID          INT NULL,
  RecurrenceIndex   INT NULL,
  RecurrenceInfo    TEXT NULL,
  ReminderDate      DATETIME NULL,
  ReminderMinutes   INT NULL,
  ResourceID        VARCHAR(100) NULL,
  SyncIDField       VARCHAR(255) NULL,
  FontColor_Sajat   INT NULL,
  SajatTipus        VARCHAR(30) NULL,
  munkalap_azon     CHAR(11) NULL,
  PRIMARY KEY (ID),
  KEY i_naptar_munkalap (munkalap_azon, SajatTipus),
  KEY i_naptar_tipus (SajatTipus, Start),
  KEY i_naptar_ido (Start, Finish),
  KEY i_naptar_parent (ParentID),
  KEY i_naptar_type (Type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS naptar_munkalap_legenyseg (
  nml_azon                    INT NOT NULL AUTO_INCREMENT,
  nml_naptarazon              INT NOT NULL,
  nml_legenysegazon           INT NOT NULL,
  nml_munkalap_azon           CHAR(11) NULL,
  nml_legenyseg_vezteteknev   VARCHAR(60) NULL,
  nml_legenyseg_keresztnev    VARCHAR(60) NULL,
  PRIMARY KEY (nml_azon),
  KEY i_nml_naptar (nml_naptarazon),
  KEY i_nml_legenyseg (nml_legenysegazon, nml_naptarazon),
  KEY i_nml_munkalap (nml_munkalap_azon)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- ---------------------------------------------------------------- setting names being created
-- SetEgyBeallitas writes the setting's name here first, in the caller's
-- transaction: two connections creating the same new setting meet on this
-- row (a row lock on one server, a certification conflict on a cluster, where
-- the gap lock of a look-up does not reach the other node), so the setting is
-- stored once. beallitasok itself may hold several rows of one name (lists).
CREATE TABLE IF NOT EXISTS _beallitas_zar (
  zar_nev    VARCHAR(200) NOT NULL,
  zar_db     BIGINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (zar_nev)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

-- ---------------------------------------------------------------- identifier counters
-- One row per counter (and per year where the identifier carries the year).
-- Incremented under the row lock, so concurrent connections never share a value;
-- gaps are allowed, nothing relies on consecutive numbers.
CREATE TABLE IF NOT EXISTS _azon_szamlalo (
  sz_nev     VARCHAR(40) NOT NULL,
  sz_resz    VARCHAR(40) NOT NULL DEFAULT '',
  sz_ertek   BIGINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (sz_nev, sz_resz)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;
