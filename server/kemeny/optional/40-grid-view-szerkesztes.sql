-- Optional: grid editing rights per user.
CREATE TABLE IF NOT EXISTS _grid_view_szerkesztes_jog_leiras (
  gwsjl_autoinc         INT NOT NULL AUTO_INCREMENT,
  gwsjl_form_name       VARCHAR(100) NOT NULL,
  gwsjl_view_name       VARCHAR(100) NOT NULL,
  gwsjl_form_user_name  VARCHAR(200) NULL,
  gwsjl_view_user_name  VARCHAR(200) NULL,
  PRIMARY KEY (gwsjl_autoinc),
  UNIQUE KEY u_gwsjl (gwsjl_form_name, gwsjl_view_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;

CREATE TABLE IF NOT EXISTS _grid_view_szerkesztes_jogok (
  gwsj_autoinc              INT NOT NULL AUTO_INCREMENT,
  gwsj_felhasznalo_autoinc  INT NOT NULL,
  gwsj_jogleiras_autoinc    INT NOT NULL,
  gwsj_is_delete            TINYINT NOT NULL DEFAULT 1,
  gwsj_is_edit              TINYINT NOT NULL DEFAULT 1,
  gwsj_is_insert            TINYINT NOT NULL DEFAULT 1,
  PRIMARY KEY (gwsj_autoinc),
  UNIQUE KEY u_gwsj (gwsj_felhasznalo_autoinc, gwsj_jogleiras_autoinc)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;
