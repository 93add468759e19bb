/*
 * The stock valuation's newest price of a period: for each stock the
 * report reads the newest sales price, purchase price or average cost
 * inside the period (newest by date, then by key), one index probe per
 * stock walking its movements newest first from the period's last day.
 * STOK_HAREKET_IDX1 is ascending and cannot be walked backwards.
 */
CREATE DESCENDING INDEX STOK_HAREKET_FIYAT_IDX ON STOK_HAREKET (STOKKODU, TARIH, INDEXNO);
