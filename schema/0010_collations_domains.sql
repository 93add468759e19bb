/*
 * Turkish text and the common kinds of value.
 *
 * The database is created with DEFAULT CHARACTER SET UTF8. UTF8's own
 * collations sort by code point (or by the root Unicode order), which puts
 * "ı" after "i" and "ş" after "z". The Turkish ICU collation below becomes the
 * default of UTF8 in this database, so every text column created after this
 * script sorts and compares the Turkish way without naming a collation.
 *
 * UNICODE_TR_CI is for searching: equality under it ignores letter case
 * with the Turkish pairs (i/İ and ı/I), which UPPER() and the root
 * collations get wrong. A search names it on the column,
 *     WHERE ADI COLLATE UNICODE_TR_CI = ?
 * and a parameter on the other side takes it over; a literal does not and
 * must name it too. LIKE, STARTING WITH and CONTAINING fold case without the
 * locale even under this collation ("İST" misses "istanbul"), so a Turkish
 * prefix search compares the prefix instead:
 *     WHERE LEFT(ADI, CHAR_LENGTH(CAST(? AS VARCHAR(100)))) COLLATE UNICODE_TR_CI = ?
 */

CREATE COLLATION UNICODE_TR FOR UTF8 FROM UNICODE 'LOCALE=tr_TR';
CREATE COLLATION UNICODE_TR_CI FOR UTF8 FROM UNICODE CASE INSENSITIVE 'LOCALE=tr_TR';

ALTER CHARACTER SET UTF8 SET DEFAULT COLLATION UNICODE_TR;

/*
 * Domains. Amounts, quantities and rates are exact decimals, as the rest of
 * the firm database keeps them: NUMERIC(18,2) for money, NUMERIC(18,4) for
 * quantities, NUMERIC(9,4) for percentages and NUMERIC(18,8) for exchange
 * rates.
 */

-- Yes/no as the lookup list EVET_HAYIR stores it: 1 yes, 0 no.
CREATE DOMAIN D_EVET_HAYIR AS SMALLINT
  DEFAULT 0
  CHECK (VALUE IS NULL OR VALUE IN (0, 1));

-- Money amounts in the document's currency.
CREATE DOMAIN D_TUTAR AS NUMERIC(18, 2);

-- Quantities of stock, in the unit of the row.
CREATE DOMAIN D_MIKTAR AS NUMERIC(18, 4);

-- Percentages and other rates (late-payment rate, discount, VAT).
CREATE DOMAIN D_ORAN AS NUMERIC(9, 4);

-- Exchange rate: Turkish-lira value of one unit of a currency.
CREATE DOMAIN D_KUR AS NUMERIC(18, 8);

-- Application user name, stored upper-cased.
CREATE DOMAIN D_KULLANICI AS VARCHAR(15);

COMMIT;
