-- Optional columns of _gridek: footer font, menu scheme and window background.
-- Older databases lack them; the client tests for each one.
ALTER TABLE _gridek
  ADD COLUMN IF NOT EXISTS g_viewFooter_font_name          VARCHAR(100) NULL DEFAULT 'Tahoma',
  ADD COLUMN IF NOT EXISTS g_viewFooter_font_size          SMALLINT NULL DEFAULT 8,
  ADD COLUMN IF NOT EXISTS g_viewFooter_font_color         INT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS g_viewFooter_font_is_bold       TINYINT NULL DEFAULT 1,
  ADD COLUMN IF NOT EXISTS g_viewFooter_font_is_italic     TINYINT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS g_viewFooter_font_is_underline  TINYINT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS g_viewFooter_font_is_strikeout  TINYINT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS g_viewFooter_color              INT NULL DEFAULT 16247513,
  ADD COLUMN IF NOT EXISTS g_ribbon_sema                   VARCHAR(20) NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS g_layout_hatter_color           VARCHAR(20) NULL DEFAULT '0';
