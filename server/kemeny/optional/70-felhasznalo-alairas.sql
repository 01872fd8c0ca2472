-- Optional: the users' signatures (JPEG).
ALTER TABLE felhasznalok ADD COLUMN IF NOT EXISTS felhasznalo_alairas MEDIUMBLOB NULL;
