/*
 * The newest stock slip date closes the days before it for the entry and
 * exit slips of users without the change right; the engine reads MAX(TARIH)
 * from the end of a descending index instead of reading every slip.
 */
CREATE DESCENDING INDEX STOK_FIS_TARIH_DESC ON STOK_FIS (TARIH);
