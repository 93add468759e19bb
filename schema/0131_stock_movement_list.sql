/*
 * The general stock movement list reads the movements of every stock in date
 * and document order, a window at a time; this index gives that order
 * without sorting the table.
 */

CREATE INDEX STOK_HAREKET_IDX4 ON STOK_HAREKET (TARIH, BELGENO, INDEXNO);
