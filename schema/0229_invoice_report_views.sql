/*
 * The invoice lines that carry ÖTV, one row per line, for the ÖTV report:
 * the line's quantity in its own unit (MIKTAR1, BIRIM1) and in the stock's
 * second unit (MIKTAR2, BIRIM2; empty when the stock has none), the stock's
 * ÖTV rate and the amount the line posted, with the invoice's type, date,
 * return flag (IADE 0/1), salesperson and special code, the stock's special
 * codes and the account.
 */
CREATE VIEW VW_OTV_LISTESI (INDEXNO, LINEINDEX, STOKKODU, STOKAD, MIKTAR1, BIRIM1, MIKTAR2, BIRIM2, OTVORAN, OTVTUTAR,
                            FATURATIP, TARIH, PERSONEL, IADE, DEPONO, SOZELKOD1, SOZELKOD2, SOZELKOD3, SOZELKOD4,
                            FOZELKOD, FATNO, CARIKOD, CARIAD) AS
SELECT H.INDEXNO, H.LINEINDEX, H.STOKKODU, S.STOKAD, H.MIKTAR, B1.BIRIMADI,
       IIF(S.BIRIM2 IS NULL OR COALESCE(S.BCARPAN2, 0) = 0, NULL,
           CAST(MIKTAR_CARP_CARPAN(H.MIKTAR,
                                   CASE WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM
                                          OR (S.BIRIM IS NULL AND H.BIRIM = 0) THEN 1
                                        WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM2 THEN S.BCARPAN2
                                        WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM3 THEN COALESCE(S.BCARPAN3, 1)
                                        ELSE 1 END) / S.BCARPAN2 AS NUMERIC(18, 4))),
       B2.BIRIMADI, S.OTVORAN, H.OTVTUTAR, F.TIP, F.TARIH, F.PERSONEL, F.IADE, H.DEPONO,
       S.OZELKOD1, S.OZELKOD2, S.OZELKOD3, S.OZELKOD4, F.OZELKOD, F.FATNO, F.CARIKOD, C.ADISOYADI
  FROM FATURA_HAREKET H
  JOIN FATURA F ON F.INDEXNO = H.LINEINDEX
  JOIN STOK S ON S.STOKKODU = H.STOKKODU
  LEFT JOIN STOK_BIRIMLER B1 ON B1.BIRIMKODU = H.BIRIM
  LEFT JOIN STOK_BIRIMLER B2 ON B2.BIRIMKODU = S.BIRIM2
  LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD
 WHERE H.OTVTUTAR <> 0;
