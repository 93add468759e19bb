/*
 * Turkish text and the common kinds of value.
 *
 * The database is created with DEFAULT CHARACTER SET UTF8. UTF8's own
 * collations sort by code point (or by the root Unicode order), which puts
 * "ı" after "i" and "ş" after "z". The Turkish ICU collation below becomes the
 * default of UTF8 in this database, so every text column created after this
 * script sorts and compares the Turkish way without naming a collation.
 *
 * UNICODE_TR_CI is for searching: it ignores letter case with Turkish pairs
 * (i/İ and ı/I), which UPPER() and the root collations get wrong. A search
 * names it on both sides:  WHERE ADI COLLATE UNICODE_TR_CI = ? ...
 * and both sides must carry it, because a literal or parameter otherwise keeps
 * the default (case-sensitive) collation and the comparison follows it.
 */

CREATE COLLATION UNICODE_TR FOR UTF8 FROM UNICODE 'LOCALE=tr_TR';
CREATE COLLATION UNICODE_TR_CI FOR UTF8 FROM UNICODE CASE INSENSITIVE 'LOCALE=tr_TR';

ALTER CHARACTER SET UTF8 SET DEFAULT COLLATION UNICODE_TR;

/*
 * Domains. Amounts, quantities and rates are double precision because that is
 * what every program and report of the firm database reads and writes; keeping
 * them in domains leaves one place to change should they become exact.
 */

-- Yes/no as the lookup list EVET_HAYIR stores it: 1 yes, 0 no.
CREATE DOMAIN D_EVET_HAYIR AS SMALLINT
  DEFAULT 0
  CHECK (VALUE IS NULL OR VALUE IN (0, 1));

-- Money amounts in the document's currency.
CREATE DOMAIN D_TUTAR AS DOUBLE PRECISION;

-- Quantities of stock, in the unit of the row.
CREATE DOMAIN D_MIKTAR AS DOUBLE PRECISION;

-- Percentages and other rates (late-payment rate, discount, VAT).
CREATE DOMAIN D_ORAN AS DOUBLE PRECISION;

-- Exchange rate: Turkish-lira value of one unit of a currency.
CREATE DOMAIN D_KUR AS DOUBLE PRECISION;

-- Application user name, stored upper-cased.
CREATE DOMAIN D_KULLANICI AS VARCHAR(15);

COMMIT;
