/*
 * The current-account turnover and Form Bs analyses write one line per
 * account into the connection's TEMP rows and print them through these
 * views, which add the account's name and give the columns their names.
 *
 * VW_CIRODURUMSATIS, sales turnover: ALAN1 the account, ALAN11/ALAN12 the
 * count and total of its sales invoices, ALAN13/ALAN14 those of its sales
 * stock slips not turned into an invoice; CIRO is both totals together (a
 * slip that became an invoice is counted once, as the invoice).
 *
 * VW_BS_FATURA_DURUM_ANLIZ, invoices of one side (Form Bs): ALAN11 the
 * count, ALAN12 the grand total, ALAN13 the VAT base, ALAN14 the VAT, ALAN15
 * the invoice type (1 purchase, 2 sales).
 *
 * TEMP keeps six decimals for any report; these are money, shown to kuruş.
 */
CREATE VIEW VW_CIRODURUMSATIS (INDEXNO, CARIKOD, CARIAD, FADET, FTUTAR, SADET, STUTAR, CIRO) AS
SELECT
  T.INDEXNO, T.ALAN1, C.ADISOYADI,
  CAST(COALESCE(T.ALAN11, 0) AS INTEGER),
  CAST(COALESCE(T.ALAN12, 0) AS NUMERIC(18, 2)),
  CAST(COALESCE(T.ALAN13, 0) AS INTEGER),
  CAST(COALESCE(T.ALAN14, 0) AS NUMERIC(18, 2)),
  CAST(COALESCE(T.ALAN12, 0) + COALESCE(T.ALAN14, 0) AS NUMERIC(18, 2))
FROM TEMP T
LEFT JOIN CARI_BASLIK C ON C.CARIKOD = T.ALAN1;

CREATE VIEW VW_BS_FATURA_DURUM_ANLIZ (INDEXNO, CARIKOD, CARIAD, FADET, FTUTAR, MARTAH, KDVTUTARI, FTIPI) AS
SELECT
  T.INDEXNO, T.ALAN1, C.ADISOYADI,
  CAST(COALESCE(T.ALAN11, 0) AS INTEGER),
  CAST(COALESCE(T.ALAN12, 0) AS NUMERIC(18, 2)),
  CAST(COALESCE(T.ALAN13, 0) AS NUMERIC(18, 2)),
  CAST(COALESCE(T.ALAN14, 0) AS NUMERIC(18, 2)),
  CAST(T.ALAN15 AS SMALLINT)
FROM TEMP T
LEFT JOIN CARI_BASLIK C ON C.CARIKOD = T.ALAN1;
