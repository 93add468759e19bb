/*
 * The personnel card's general movement tab (the movements of every
 * employee, in date order) reads a window at a time instead of every row:
 * its first rows walk an index on the date, its last ones (Ctrl+End) the
 * descending twin, so neither sorts the table. Its sums come off the cards
 * (TOPLAMBORC, TOPLAMALACAK, HAREKET_SAYISI) when only employees are
 * chosen, else from one aggregate of the rows the filters keep.
 */

CREATE INDEX PERSONEL_HAREKET_TARIHSAAT ON PERSONEL_HAREKET (TARIHSAAT, INDEXNO);
CREATE DESCENDING INDEX PERSONEL_HAREKET_TARIHSAAT_GERI ON PERSONEL_HAREKET (TARIHSAAT, INDEXNO);

COMMIT;
