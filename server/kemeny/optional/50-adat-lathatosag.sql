-- Optional: data fields that can be forbidden for a user.
-- al_tablanev is the logical table the client asks about ("Munkalap"), and
-- al_feltetel a row condition that is true for the rows carrying the forbidden
-- data; GetFelhasznaloTablaLathatosagWhere hides those rows.
CREATE TABLE IF NOT EXISTS adat_lathatosag (
  al_azon            INT NOT NULL AUTO_INCREMENT,
  al_mezonev_kiiras  VARCHAR(200) NOT NULL,
  al_tablanev        VARCHAR(64) NULL,
  al_feltetel        VARCHAR(2000) NULL,
  PRIMARY KEY (al_azon),
  KEY i_al_tablanev (al_tablanev)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;
