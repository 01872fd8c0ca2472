-- Optional: installation names of the appointment labels.
CREATE TABLE IF NOT EXISTS y_scheduler_forditas (
  ycf_azon                INT NOT NULL AUTO_INCREMENT,
  ycf_BelsoAzonosito      VARCHAR(50) NOT NULL,
  ycf_KiirandoNev         VARCHAR(100) NULL,
  ycf_MegvaltoztatottNev  VARCHAR(100) NULL,
  ycf_label_color         INT NULL,
  PRIMARY KEY (ycf_azon),
  UNIQUE KEY u_ycf_belso (ycf_BelsoAzonosito)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_hungarian_ci;
