-- Indexes that older databases lack; each statement may run again.

-- The calendar reads a date range together with every recurring series and
-- its exceptions, found by their scheduler type.
CREATE INDEX IF NOT EXISTS i_naptar_type ON naptar (Type);
