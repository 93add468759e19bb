/*
 * LIFO cost in the FIFO run's walk (docs/STOCK.md, "Cost runs"): the same
 * pass over a stock's movements that costs them FIFO also keeps a set of
 * layers whose newest is taken first, and writes the card's MALIYETLIFO and
 * the movements' MALIYETLIFO and LIFOADET. The FIFO figures are as before.
 *
 * The LIFO layers are the stock's as a whole (no warehouse has layers of its
 * own): key -2 of the FIFO run's working tables. A layer used up is removed
 * at once, so an exit reads only layers that still hold something, newest
 * first down the descending index below, and the walk stays linear.
 */

-- The newest layer of a key first.
CREATE DESCENDING INDEX STOK_FIFO_KATMAN_GERI ON STOK_FIFO_KATMAN (ANAHTAR, SIRA);

COMMIT;

SET TERM ^ ;

/*
 * Q (10^-4, above zero) goes out of the LIFO layers (key -2), taken from the
 * newest; a layer used up is removed. What no layer holds goes out at the
 * last entry's cost and is owed to the next entries. Returns the value taken
 * (10^-6).
 */
CREATE PROCEDURE STOK_LIFO_CIKIS (Q BIGINT)
RETURNS (DEGER BIGINT)
AS
  DECLARE SIRA INTEGER;
  DECLARE M BIGINT;
  DECLARE C BIGINT;
  DECLARE AL BIGINT;
  DECLARE KALAN BIGINT;
  DECLARE SON BIGINT;
BEGIN
  SELECT D.SON_GIRIS FROM STOK_FIFO_DURUM D WHERE D.ANAHTAR = -2 INTO :SON;
  DEGER = 0;
  KALAN = Q;
  FOR SELECT K.SIRA, K.MIKTAR, K.MALIYET FROM STOK_FIFO_KATMAN K
       WHERE K.ANAHTAR = -2
       ORDER BY K.ANAHTAR DESC, K.SIRA DESC
      INTO :SIRA, :M, :C DO
  BEGIN
    AL = MINVALUE(M, KALAN);
    DEGER = DEGER + CARP_YUVARLA(AL, C, 4);
    KALAN = KALAN - AL;
    IF (AL = M) THEN
      DELETE FROM STOK_FIFO_KATMAN K WHERE K.ANAHTAR = -2 AND K.SIRA = :SIRA;
    ELSE
      UPDATE STOK_FIFO_KATMAN K SET K.MIKTAR = K.MIKTAR - :AL WHERE K.ANAHTAR = -2 AND K.SIRA = :SIRA;
    IF (KALAN = 0) THEN
      LEAVE;
  END
  IF (KALAN > 0) THEN
    DEGER = DEGER + CARP_YUVARLA(KALAN, SON, 4);
  UPDATE STOK_FIFO_DURUM D SET D.ACIK = D.ACIK + :KALAN, D.SON_CIKIS = BOL_YUVARLA(:DEGER, :Q, 4)
   WHERE D.ANAHTAR = -2;
  SUSPEND;
END^

-- The cost the next unit out would go at under LIFO (10^-6): the newest layer's.
CREATE PROCEDURE STOK_LIFO_UST_MALIYET
RETURNS (MALIYET BIGINT)
AS
BEGIN
  SELECT D.SON_GIRIS FROM STOK_FIFO_DURUM D WHERE D.ANAHTAR = -2 INTO :MALIYET;
  SELECT FIRST 1 K.MALIYET FROM STOK_FIFO_KATMAN K
   WHERE K.ANAHTAR = -2
   ORDER BY K.ANAHTAR DESC, K.SIRA DESC
    INTO :MALIYET;
  SUSPEND;
END^

/*
 * FIFO and LIFO cost of a stock, or of every stock when STOK is empty. Entries
 * make layers at their own unit cost (MIKTAR x TL_FIYAT / STOKMIKTAR); FIFO
 * exits take from the oldest layers, LIFO exits from the newest. For FIFO the
 * stock as a whole and each warehouse keep layers of their own:
 *   - MALIYETFIFO: an entry's own cost, an exit's the value it took from
 *     the stock's layers, per unit of the row;
 *   - MALIYETFIFO_DEPO: the same over the layers of the row's warehouse,
 *     where a transfer (ISLEMTURU 10) takes its exit from the source
 *     warehouse's layers and comes into the target at the cost the stock's
 *     next unit would go at (transfers leave the stock's own layers alone);
 *   - FIFOADET: on an entry, what is left of its layer after the last
 *     movement, in the main unit (0 when it only covered a shortage);
 *   - MALIYETLIFO and LIFOADET: the same as MALIYETFIFO and FIFOADET over
 *     the stock's LIFO layers; a transfer shows the newest layer's cost;
 *   - an exit beyond the layers goes out at the last entry's cost (before
 *     any entry the card's TL_ALISFIYATI) and the next entries cover it
 *     first, without a layer for what they cover;
 *   - a sales return comes back as a layer at the last exit's unit cost; a
 *     purchase return takes from the layers as any exit;
 *   - a movement of negative quantity counts as the opposite direction.
 * The card's MALIYETFIFO and MALIYETLIFO are the value of each set's layers
 * left over their quantity (the last entry's cost when none is left).
 */
CREATE OR ALTER PROCEDURE STOK_FIFO_MALIYET_RUN (STOK VARCHAR(30))
AS
  DECLARE K VARCHAR(30);
  DECLARE I BIGINT;
  DECLARE TIPI SMALLINT;
  DECLARE TUR SMALLINT;
  DECLARE IADE SMALLINT;
  DECLARE DEPO SMALLINT;
  DECLARE MIKTAR NUMERIC(18, 4);
  DECLARE SM NUMERIC(18, 4);
  DECLARE TLF NUMERIC(18, 6);
  DECLARE E_FIFO NUMERIC(18, 6);
  DECLARE E_DEPO NUMERIC(18, 6);
  DECLARE E_ADET NUMERIC(18, 4);
  DECLARE E_LIFO NUMERIC(18, 6);
  DECLARE E_LADET NUMERIC(18, 4);
  DECLARE FIFO NUMERIC(18, 6);
  DECLARE FDEPO NUMERIC(18, 6);
  DECLARE ADET NUMERIC(18, 4);
  DECLARE LIFO NUMERIC(18, 6);
  DECLARE LADET NUMERIC(18, 4);
  DECLARE GIRIS SMALLINT;
  DECLARE SIRA INTEGER;
  DECLARE LSIRA INTEGER;
  DECLARE C0 BIGINT;
  DECLARE S BIGINT;
  DECLARE M BIGINT;
  DECLARE C BIGINT;
  DECLARE D BIGINT;
  DECLARE DD BIGINT;
  DECLARE L BIGINT;
  DECLARE X INTEGER;
  DECLARE TOPM BIGINT;
  DECLARE TOPV BIGINT;
  DECLARE DEPOLU SMALLINT;
BEGIN
  STOK = NULLIF(TRIM(STOK), '');
  IF (STOK IS NULL) THEN
  BEGIN
    FOR SELECT S.STOKKODU FROM STOK S ORDER BY S.STOKKODU INTO :K DO
      EXECUTE PROCEDURE STOK_FIFO_MALIYET_RUN (:K);
    EXIT;
  END

  C0 = NULL;
  SELECT OLCEKLI(COALESCE(S.TL_ALISFIYATI, 0), 6) FROM STOK S WHERE S.STOKKODU = :STOK INTO :C0;
  IF (C0 IS NULL) THEN
    EXCEPTION STOK_TANIMSIZ;
  DELETE FROM STOK_FIFO_KATMAN;
  DELETE FROM STOK_FIFO_DURUM;
  DELETE FROM STOK_FIFO_SONUC;
  -- A state row for the stock and for each of its warehouses, at the
  -- cost units are taken at before any entry.
  INSERT INTO STOK_FIFO_DURUM (ANAHTAR, BAS, SONRAKI, ACIK, SON_GIRIS) VALUES (-1, 0, 0, 0, :C0);
  INSERT INTO STOK_FIFO_DURUM (ANAHTAR, BAS, SONRAKI, ACIK, SON_GIRIS)
    SELECT DISTINCT COALESCE(H.DEPOKODU, 0), 0, 0, 0, :C0 FROM STOK_HAREKET H WHERE H.STOKKODU = :STOK;
  -- In one warehouse with no transfers the warehouse's layers are the
  -- stock's: the walk keeps one set.
  DEPOLU = IIF(ROW_COUNT > 1, 1, 0);
  IF (DEPOLU = 0 AND EXISTS (SELECT 1 FROM STOK_HAREKET H WHERE H.STOKKODU = :STOK AND H.ISLEMTURU = 10)) THEN
    DEPOLU = 1;
  -- The LIFO layers' state.
  INSERT INTO STOK_FIFO_DURUM (ANAHTAR, BAS, SONRAKI, ACIK, SON_GIRIS) VALUES (-2, 0, 0, 0, :C0);

  FOR SELECT H.INDEXNO, H.TIPI, H.ISLEMTURU, H.IADE, COALESCE(H.DEPOKODU, 0), H.MIKTAR, H.STOKMIKTAR, H.TL_FIYAT
        FROM STOK_HAREKET H
       WHERE H.STOKKODU = :STOK
       ORDER BY H.STOKKODU, H.TARIH, H.TIPI, H.INDEXNO
      INTO :I, :TIPI, :TUR, :IADE, :DEPO, :MIKTAR, :SM, :TLF DO
  BEGIN
    S = OLCEKLI(COALESCE(SM, 0), 4);
    M = OLCEKLI(COALESCE(MIKTAR, 0), 4);
    GIRIS = IIF(TIPI = 2, 0, 1);
    IF (S < 0) THEN
    BEGIN
      GIRIS = 1 - GIRIS;
      S = -S;
      M = -M;
    END
    SIRA = NULL;
    LSIRA = NULL;
    IF (S = 0) THEN
    BEGIN
      -- Nothing moves: the row shows what the next unit would cost.
      SELECT MALIYET FROM STOK_FIFO_BAS_MALIYET (-1) INTO :C;
      SELECT MALIYET FROM STOK_FIFO_BAS_MALIYET (:DEPO) INTO :D;
      SELECT MALIYET FROM STOK_LIFO_UST_MALIYET INTO :L;
      FIFO = C * CAST(0.000001 AS NUMERIC(18, 6));
      FDEPO = D * CAST(0.000001 AS NUMERIC(18, 6));
      LIFO = L * CAST(0.000001 AS NUMERIC(18, 6));
      GIRIS = 0;
    END
    ELSE IF (TUR = 10) THEN
    BEGIN
      SELECT MALIYET FROM STOK_FIFO_BAS_MALIYET (-1) INTO :C;
      FIFO = MALIYET_SATIR_BIRIMI(C, SM, MIKTAR);
      SELECT MALIYET FROM STOK_LIFO_UST_MALIYET INTO :L;
      LIFO = MALIYET_SATIR_BIRIMI(L, SM, MIKTAR);
      IF (GIRIS = 1) THEN
      BEGIN
        SELECT SIRA, MALIYET FROM STOK_FIFO_GIRIS (:DEPO, :S, :C) INTO :X, :D;
        FDEPO = FIFO;
      END
      ELSE
      BEGIN
        SELECT DEGER FROM STOK_FIFO_CIKIS (:DEPO, :S) INTO :DD;
        FDEPO = BOL_YUVARLA(DD, M, 4) * CAST(0.000001 AS NUMERIC(18, 6));
      END
      GIRIS = 0;
    END
    ELSE IF (GIRIS = 1) THEN
    BEGIN
      -- A sales return comes back at the last exit's cost, anything else
      -- at its own.
      C = IIF(TIPI = 1 AND IADE = 1, NULL, BOL_YUVARLA(STOK_SATIR_DEGERI(ABS(MIKTAR), TLF), S, 4));
      SELECT SIRA, MALIYET FROM STOK_FIFO_GIRIS (-1, :S, :C) INTO :SIRA, :D;
      FIFO = MALIYET_SATIR_BIRIMI(D, SM, MIKTAR);
      FDEPO = FIFO;
      IF (DEPOLU = 1) THEN
      BEGIN
        SELECT SIRA, MALIYET FROM STOK_FIFO_GIRIS (:DEPO, :S, :C) INTO :X, :D;
        FDEPO = MALIYET_SATIR_BIRIMI(D, SM, MIKTAR);
      END
      SELECT SIRA, MALIYET FROM STOK_FIFO_GIRIS (-2, :S, :C) INTO :LSIRA, :L;
      LIFO = MALIYET_SATIR_BIRIMI(L, SM, MIKTAR);
    END
    ELSE
    BEGIN
      SELECT DEGER FROM STOK_FIFO_CIKIS (-1, :S) INTO :D;
      FIFO = BOL_YUVARLA(D, M, 4) * CAST(0.000001 AS NUMERIC(18, 6));
      FDEPO = FIFO;
      IF (DEPOLU = 1) THEN
      BEGIN
        SELECT DEGER FROM STOK_FIFO_CIKIS (:DEPO, :S) INTO :DD;
        FDEPO = BOL_YUVARLA(DD, M, 4) * CAST(0.000001 AS NUMERIC(18, 6));
      END
      SELECT DEGER FROM STOK_LIFO_CIKIS (:S) INTO :L;
      LIFO = BOL_YUVARLA(L, M, 4) * CAST(0.000001 AS NUMERIC(18, 6));
    END
    INSERT INTO STOK_FIFO_SONUC (HAREKET, GIRIS, SIRA, MALIYETFIFO, MALIYETFIFO_DEPO, MALIYETLIFO, LIFO_SIRA)
    VALUES (:I, :GIRIS, :SIRA, :FIFO, :FDEPO, :LIFO, :LSIRA);
  END

  -- The rows written once each, with what is left of their layers (a LIFO
  -- layer used up is gone: 0).
  FOR SELECT R.HAREKET, R.MALIYETFIFO, R.MALIYETFIFO_DEPO,
             IIF(R.GIRIS = 1, COALESCE(L.MIKTAR, 0) * CAST(0.0001 AS NUMERIC(18, 4)), NULL),
             R.MALIYETLIFO,
             IIF(R.GIRIS = 1, COALESCE(LL.MIKTAR, 0) * CAST(0.0001 AS NUMERIC(18, 4)), NULL),
             H.MALIYETFIFO, H.MALIYETFIFO_DEPO, H.FIFOADET, H.MALIYETLIFO, H.LIFOADET
        FROM STOK_FIFO_SONUC R
        JOIN STOK_HAREKET H ON H.INDEXNO = R.HAREKET
        LEFT JOIN STOK_FIFO_KATMAN L ON L.ANAHTAR = -1 AND L.SIRA = R.SIRA
        LEFT JOIN STOK_FIFO_KATMAN LL ON LL.ANAHTAR = -2 AND LL.SIRA = R.LIFO_SIRA
      INTO :I, :FIFO, :FDEPO, :ADET, :LIFO, :LADET, :E_FIFO, :E_DEPO, :E_ADET, :E_LIFO, :E_LADET DO
    IF (FIFO IS DISTINCT FROM E_FIFO OR FDEPO IS DISTINCT FROM E_DEPO OR ADET IS DISTINCT FROM E_ADET
        OR LIFO IS DISTINCT FROM E_LIFO OR LADET IS DISTINCT FROM E_LADET) THEN
      UPDATE STOK_HAREKET H SET H.MALIYETFIFO = :FIFO, H.MALIYETFIFO_DEPO = :FDEPO, H.FIFOADET = :ADET,
                                H.MALIYETLIFO = :LIFO, H.LIFOADET = :LADET
       WHERE H.INDEXNO = :I;

  -- The card: what is left of each set, valued at its layers.
  TOPM = 0;
  TOPV = 0;
  FOR SELECT K.MIKTAR, K.MALIYET FROM STOK_FIFO_KATMAN K
       WHERE K.ANAHTAR = -1 AND K.MIKTAR > 0
       ORDER BY K.ANAHTAR, K.SIRA
      INTO :M, :C DO
  BEGIN
    TOPM = TOPM + M;
    TOPV = TOPV + CARP_YUVARLA(M, C, 4);
  END
  IF (TOPM > 0) THEN
    C = BOL_YUVARLA(TOPV, TOPM, 4);
  ELSE
  BEGIN
    C = C0;
    SELECT D.SON_GIRIS FROM STOK_FIFO_DURUM D WHERE D.ANAHTAR = -1 INTO :C;
  END
  FIFO = C * CAST(0.000001 AS NUMERIC(18, 6));

  TOPM = 0;
  TOPV = 0;
  FOR SELECT K.MIKTAR, K.MALIYET FROM STOK_FIFO_KATMAN K
       WHERE K.ANAHTAR = -2
      INTO :M, :C DO
  BEGIN
    TOPM = TOPM + M;
    TOPV = TOPV + CARP_YUVARLA(M, C, 4);
  END
  IF (TOPM > 0) THEN
    C = BOL_YUVARLA(TOPV, TOPM, 4);
  ELSE
  BEGIN
    C = C0;
    SELECT D.SON_GIRIS FROM STOK_FIFO_DURUM D WHERE D.ANAHTAR = -2 INTO :C;
  END
  LIFO = C * CAST(0.000001 AS NUMERIC(18, 6));
  UPDATE STOK S SET S.MALIYETFIFO = :FIFO, S.MALIYETLIFO = :LIFO
   WHERE S.STOKKODU = :STOK AND (S.MALIYETFIFO IS DISTINCT FROM :FIFO OR S.MALIYETLIFO IS DISTINCT FROM :LIFO);

  DELETE FROM STOK_FIFO_KATMAN;
  DELETE FROM STOK_FIFO_DURUM;
  DELETE FROM STOK_FIFO_SONUC;
END^

SET TERM ; ^

COMMIT;
