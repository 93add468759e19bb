/*
 * The retail screen's day report reads a user's collection slips of one
 * day (OLUSTURAN, TARIH) each time a sale is paid.
 */

CREATE INDEX CARI_BORDRO_OLUSTURAN_TARIH ON CARI_BORDRO (OLUSTURAN, TARIH);

COMMIT;
