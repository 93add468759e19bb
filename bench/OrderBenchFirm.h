#pragma once
// The order benches' filling: order headers and order lines written as the
// triggers leave them, with the tables' triggers off (the caller switches
// them), by procedures of the firm database.

#include "BenchSupport.h"

namespace darvo::bench::orderfirm {

// Order headers as the triggers leave them (joined number, totals): sales
// and purchase orders in turn, six minutes apart, 50 customers "C0".."C49".
inline const char* const kOrdersFill = R"(
CREATE PROCEDURE BENCH_SIPARISLER (ADET INTEGER, BASLANGIC TIMESTAMP)
AS
  DECLARE I INTEGER = 0;
  DECLARE T NUMERIC(18, 2);
BEGIN
  WHILE (I < ADET) DO
  BEGIN
    T = 100 + MOD(I, 997);
    INSERT INTO SIPARIS_FIS (INDEXNO, TIP, CARIKOD, TARIH, SIPNOSOL, SIPNOSAG, SIPARISNO, KDV, ARATOPLAM,
                             KDVMATRAHI, TOPLAMTUTAR, KDVTUTARI, GENELTOPLAM, DOVIZ_GENELTOPLAM, PARAKUR, DURUM)
    VALUES (NEXT VALUE FOR GEN_SIPARIS_FIS, 1 + MOD(:I, 2), 'C' || MOD(:I, 50), DATEADD(:I * 6 MINUTE TO :BASLANGIC),
            'L', :I, 'L' || :I, 1, :T, :T, :T, :T / 5, :T * 6 / 5, :T * 6 / 5, 1, MOD(:I, 3));
    I = I + 1;
  END
END)";

// ADET lines in lira over the existing orders (in key order, one order after
// another, SATIR lines each) and the stocks "S000000".."S<STOKLAR - 1>" in
// turn: quantity 1 to 9, price 10 to 99, a third of them delivered in part,
// the amounts filled in as the line trigger would.
inline const char* const kOrderLinesFill = R"(
CREATE PROCEDURE BENCH_SIPARIS_SATIRLARI (ADET INTEGER, SATIR INTEGER, STOKLAR INTEGER)
AS
  DECLARE I INTEGER = 0;
  DECLARE SIP BIGINT;
  DECLARE Q NUMERIC(18, 4);
  DECLARE F NUMERIC(18, 6);
  DECLARE A NUMERIC(18, 2);
BEGIN
  FOR SELECT INDEXNO FROM SIPARIS_FIS ORDER BY INDEXNO INTO :SIP DO
  BEGIN
    WHILE (I < ADET) DO
    BEGIN
      Q = 1 + MOD(I, 9);
      F = 10 + MOD(I * 7919, 90);
      A = Q * F;
      INSERT INTO SIPARIS_FIS_HAREKET (INDEXNO, LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, PARAKUR, DEPONO, KDV,
                                       ARATOPLAM, NETFIYAT, TOPLAMTUTAR, KDVMATRAHI, KDVTUTARI, GENELTOPLAM, ONAY,
                                       ACIK, TESLIMLI)
      VALUES (NEXT VALUE FOR GEN_SIPARIS_FIS_HAREKET, :SIP, 'S' || LPAD(MOD(:I, :STOKLAR), 6, '0'), 0, :Q, :F, 1, 0,
              18, :A, :F, :A, :A, ROUND(:A * 0.18, 2), :A + ROUND(:A * 0.18, 2), IIF(MOD(:I, 3) = 0, 1, 0),
              IIF(MOD(:I, 3) = 0 AND :Q = 1, 0, 1), IIF(MOD(:I, 3) = 0, 1, 0));
      I = I + 1;
      IF (MOD(I, SATIR) = 0) THEN
        LEAVE;
    END
    IF (I >= ADET) THEN
      LEAVE;
  END
END)";

} // namespace darvo::bench::orderfirm
