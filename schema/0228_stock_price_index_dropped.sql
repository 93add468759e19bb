/*
 * The stock valuation of a period finds each stock's newest price in the
 * same grouped pass as its quantities, so no report walks the movements by
 * stock, date and key backwards any more: the index that served it only
 * slowed every movement written.
 */
DROP INDEX STOK_HAREKET_FIYAT_IDX;
