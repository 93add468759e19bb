/*
 * The main window's monthly analyses read a year of each source grouped by
 * month, bounded on the movement's date. These sources had no index that
 * starts with that date, so each analysis read them whole: the account and
 * bank movements by TARIHSAAT, the card receipts waiting (DURUMU 0) by due
 * date. tests/admin/monthly_analysis_test.cpp keeps every statement of the
 * analyses off a natural read.
 */

CREATE INDEX CARI_HAREKET_TARIHSAAT ON CARI_HAREKET (TARIHSAAT);
CREATE INDEX BANKA_HAREKET_TARIHSAAT ON BANKA_HAREKET (TARIHSAAT);
CREATE INDEX BANKA_VISA_DURUM_VADE ON BANKA_VISA (DURUMU, VADE);
