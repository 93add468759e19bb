/*
 * Stock cost runs and the monthly sales averages: procedures the user starts
 * (the stock card's "Maliyet Hesapla", the menu's calculation dialogs), never
 * a posting. docs/STOCK.md gives the rules in full.
 *
 * Each run takes one stock, or every stock when called without one, walks
 * that stock's movements once in the card's order (TARIH, TIPI, INDEXNO on
 * STOK_HAREKET_IDX1) and writes the cost columns of its movements (only
 * where they changed) and of its card. It writes no row of another stock.
 *
 * Arithmetic is exact: inside a walk quantities are integers of 10^-4,
 * values and unit costs integers of 10^-6 (OLCEKLI), products and quotients
 * go through CARP_YUVARLA and BOL_YUVARLA, rounded half away from zero to
 * six places at each step (a row's value, then a unit cost).
 *
 * Costs count in lira from TL_FIYAT (the price without VAT at the row's
 * rate). The unit cost of a row is per unit of the row (MIKTAR x cost is the
 * row's cost, as TL_FIYAT is the row's price); the running figures of the
 * card (STOK.MALIYETORT, MALIYETFIFO, Y_ORT_MALIYET) are per main unit.
 */

/* ----------------------------------------------------- working tables */

/*
 * The FIFO run's layers of the stock it walks: ANAHTAR -1 for the stock as
 * a whole, a warehouse number for that warehouse's own layers. SIRA counts
 * the layers of a key in the order they came in; MIKTAR is what is left of
 * the layer (10^-4), MALIYET its cost per main unit (10^-6).
 */
CREATE GLOBAL TEMPORARY TABLE STOK_FIFO_KATMAN (
  ANAHTAR SMALLINT NOT NULL,
  SIRA    INTEGER  NOT NULL,
  MIKTAR  BIGINT   NOT NULL,
  MALIYET BIGINT   NOT NULL,
  CONSTRAINT PK_STOK_FIFO_KATMAN PRIMARY KEY (ANAHTAR, SIRA)
) ON COMMIT DELETE ROWS;
-- The newest layer of a key first.
CREATE DESCENDING INDEX STOK_FIFO_KATMAN_GERI ON STOK_FIFO_KATMAN (ANAHTAR, SIRA);

/*
 * Where each key of the FIFO run stands: BAS the first layer not used up,
 * SONRAKI the number of the next layer, ACIK the quantity that went out with
 * no layer to take it from (stock below zero), which the next entries cover
 * first; SON_GIRIS the cost of the last layer made (what units with no
 * layer are costed at), SON_CIKIS the unit cost of the last exit (what a
 * sales return comes back at).
 */
CREATE GLOBAL TEMPORARY TABLE STOK_FIFO_DURUM (
  ANAHTAR   SMALLINT NOT NULL,
  BAS       INTEGER  NOT NULL,
  SONRAKI   INTEGER  NOT NULL,
  ACIK      BIGINT   NOT NULL,
  SON_GIRIS BIGINT   NOT NULL,
  SON_CIKIS BIGINT,
  CONSTRAINT PK_STOK_FIFO_DURUM PRIMARY KEY (ANAHTAR)
) ON COMMIT DELETE ROWS;

/*
 * The FIFO run's result per movement before it is written: the costs, and
 * for an entry the layer it made (SIRA, NULL when it only covered a
 * shortage) so that FIFOADET is what is left of that layer at the end.
 */
CREATE GLOBAL TEMPORARY TABLE STOK_FIFO_SONUC (
  HAREKET          BIGINT   NOT NULL,
  GIRIS            SMALLINT NOT NULL,
  SIRA             INTEGER,
  MALIYETFIFO      NUMERIC(18, 6),
  MALIYETFIFO_DEPO NUMERIC(18, 6),
  -- the LIFO cost, and for an entry the LIFO layer it made (schema/0224)
  MALIYETLIFO      NUMERIC(18, 6),
  LIFO_SIRA        INTEGER,
  CONSTRAINT PK_STOK_FIFO_SONUC PRIMARY KEY (HAREKET)
) ON COMMIT DELETE ROWS;

SET TERM ^ ;

/* ----------------------------------------------------------- helpers */

/*
 * A cost per main unit (C, 10^-6) as a cost per unit of a row that moved
 * MIKTAR of its own unit, SM of the main unit: C x SM / MIKTAR.
 */
CREATE FUNCTION MALIYET_SATIR_BIRIMI (C BIGINT, SM NUMERIC(18, 4), MIKTAR NUMERIC(18, 4))
RETURNS NUMERIC(18, 6)
AS
BEGIN
  IF (C IS NULL) THEN
    RETURN NULL;
  IF (MIKTAR IS NULL OR MIKTAR = 0 OR SM IS NULL OR SM = MIKTAR) THEN
    RETURN C * CAST(0.000001 AS NUMERIC(18, 6));
  RETURN BOL_YUVARLA(CARP_YUVARLA(OLCEKLI(SM, 4), C, 4), OLCEKLI(MIKTAR, 4), 4) * CAST(0.000001 AS NUMERIC(18, 6));
END^

-- A lira cost in a row's currency: C / KUR, to six places.
CREATE FUNCTION MALIYET_KURA (C NUMERIC(18, 6), KUR NUMERIC(18, 8))
RETURNS NUMERIC(18, 6)
AS
BEGIN
  IF (C IS NULL) THEN
    RETURN NULL;
  IF (KUR IS NULL OR KUR <= 0 OR KUR = 1) THEN
    RETURN C;
  RETURN BOL_YUVARLA(OLCEKLI(C, 6), OLCEKLI(KUR, 8), 8) * CAST(0.000001 AS NUMERIC(18, 6));
END^

/*
 * Value of a row at its own price (10^-6): MIKTAR x TL_FIYAT, in the row's
 * unit, which is the same value in the main unit.
 */
CREATE FUNCTION STOK_SATIR_DEGERI (MIKTAR NUMERIC(18, 4), TL_FIYAT NUMERIC(18, 6))
RETURNS BIGINT
AS
BEGIN
  RETURN CARP_YUVARLA(OLCEKLI(COALESCE(MIKTAR, 0), 4), OLCEKLI(COALESCE(TL_FIYAT, 0), 6), 4);
END^

/* ---------------------------------------------------------- FIFO layers */

/*
 * Q (10^-4, above zero) comes in under the key at unit cost C (10^-6; NULL:
 * at the key's last exit cost, else its last entry cost, as a sales return
 * does). A shortage left by earlier exits is covered first; what remains
 * is a new layer. Returns the layer's number (NULL when none was made) and
 * the cost used.
 */
CREATE PROCEDURE STOK_FIFO_GIRIS (ANAHTAR SMALLINT, Q BIGINT, C BIGINT)
RETURNS (SIRA INTEGER, MALIYET BIGINT)
AS
  DECLARE ACIK BIGINT;
  DECLARE KAPAT BIGINT;
BEGIN
  SELECT D.ACIK, D.SONRAKI, COALESCE(:C, D.SON_CIKIS, D.SON_GIRIS) FROM STOK_FIFO_DURUM D
   WHERE D.ANAHTAR = :ANAHTAR INTO :ACIK, :SIRA, :MALIYET;
  KAPAT = MINVALUE(ACIK, Q);
  Q = Q - KAPAT;
  IF (Q > 0) THEN
  BEGIN
    INSERT INTO STOK_FIFO_KATMAN (ANAHTAR, SIRA, MIKTAR, MALIYET) VALUES (:ANAHTAR, :SIRA, :Q, :MALIYET);
    UPDATE STOK_FIFO_DURUM D SET D.ACIK = D.ACIK - :KAPAT, D.SONRAKI = D.SONRAKI + 1, D.SON_GIRIS = :MALIYET
     WHERE D.ANAHTAR = :ANAHTAR;
  END
  ELSE
  BEGIN
    UPDATE STOK_FIFO_DURUM D SET D.ACIK = D.ACIK - :KAPAT, D.SON_GIRIS = :MALIYET WHERE D.ANAHTAR = :ANAHTAR;
    SIRA = NULL;
  END
  SUSPEND;
END^

/*
 * Q (10^-4, above zero) goes out of the key, taken from its oldest layers;
 * what no layer holds goes out at the key's last entry cost and is owed to
 * the next entries. Returns the value taken (10^-6). Each layer is passed
 * once in a whole walk: BAS moves past the layers used up.
 */
CREATE PROCEDURE STOK_FIFO_CIKIS (ANAHTAR SMALLINT, Q BIGINT)
RETURNS (DEGER BIGINT)
AS
  DECLARE BAS INTEGER;
  DECLARE SIRA INTEGER;
  DECLARE M BIGINT;
  DECLARE C BIGINT;
  DECLARE AL BIGINT;
  DECLARE KALAN BIGINT;
  DECLARE SON BIGINT;
BEGIN
  SELECT D.BAS, D.SON_GIRIS FROM STOK_FIFO_DURUM D WHERE D.ANAHTAR = :ANAHTAR INTO :BAS, :SON;
  DEGER = 0;
  KALAN = Q;
  FOR SELECT K.SIRA, K.MIKTAR, K.MALIYET FROM STOK_FIFO_KATMAN K
       WHERE K.ANAHTAR = :ANAHTAR AND K.SIRA >= :BAS
       ORDER BY K.ANAHTAR, K.SIRA
      INTO :SIRA, :M, :C DO
  BEGIN
    AL = MINVALUE(M, KALAN);
    DEGER = DEGER + CARP_YUVARLA(AL, C, 4);
    KALAN = KALAN - AL;
    UPDATE STOK_FIFO_KATMAN K SET K.MIKTAR = K.MIKTAR - :AL WHERE K.ANAHTAR = :ANAHTAR AND K.SIRA = :SIRA;
    IF (AL = M) THEN
      BAS = SIRA + 1;
    IF (KALAN = 0) THEN
      LEAVE;
  END
  IF (KALAN > 0) THEN
    DEGER = DEGER + CARP_YUVARLA(KALAN, SON, 4);
  UPDATE STOK_FIFO_DURUM D SET D.BAS = :BAS, D.ACIK = D.ACIK + :KALAN, D.SON_CIKIS = BOL_YUVARLA(:DEGER, :Q, 4)
   WHERE D.ANAHTAR = :ANAHTAR;
  SUSPEND;
END^

-- The cost the key's next unit out would go at (10^-6).
CREATE PROCEDURE STOK_FIFO_BAS_MALIYET (ANAHTAR SMALLINT)
RETURNS (MALIYET BIGINT)
AS
  DECLARE BAS INTEGER;
BEGIN
  SELECT D.BAS, D.SON_GIRIS FROM STOK_FIFO_DURUM D WHERE D.ANAHTAR = :ANAHTAR INTO :BAS, :MALIYET;
  SELECT FIRST 1 K.MALIYET FROM STOK_FIFO_KATMAN K
   WHERE K.ANAHTAR = :ANAHTAR AND K.SIRA >= :BAS AND K.MIKTAR > 0
   ORDER BY K.ANAHTAR, K.SIRA
    INTO :MALIYET;
  SUSPEND;
END^

/* ------------------------------------------------------------ the runs */

/*
 * Moving weighted average cost of a stock, or of every stock when STOK is
 * empty. Per movement, in the card's order:
 *   - an entry or opening at its own value (MIKTAR x TL_FIYAT) adds to the
 *     stock's quantity and value, and the average is value / quantity; an
 *     entry into a stock at or below zero sets the average to its own unit
 *     cost (the shortage went out at the old average and is not re-costed);
 *   - an exit goes out at the average, which it leaves as it was;
 *   - a sales return (entry, IADE 1) comes back at the average; a purchase
 *     return (exit, IADE 1) goes back at its own price and the average of
 *     what stays is worked out again;
 *   - a transfer (ISLEMTURU 10) moves no cost and shows the average;
 *   - before the first entry the average is the card's purchase price in
 *     lira (TL_ALISFIYATI).
 * Each row gets the average after it: MALIYETORT per unit of the row,
 * DOVIZ_MALIYETORT the same at the row's rate, Y_ORT_MALIYET per main unit.
 * The card's MALIYETORT is the average after the last row.
 */
CREATE PROCEDURE STOK_ORTALAMA_MALIYET_RUN (STOK VARCHAR(30))
AS
  DECLARE K VARCHAR(30);
  DECLARE I BIGINT;
  DECLARE TIPI SMALLINT;
  DECLARE TUR SMALLINT;
  DECLARE IADE SMALLINT;
  DECLARE MIKTAR NUMERIC(18, 4);
  DECLARE SM NUMERIC(18, 4);
  DECLARE TLF NUMERIC(18, 6);
  DECLARE KUR NUMERIC(18, 8);
  DECLARE E_ORT NUMERIC(18, 6);
  DECLARE E_DOV NUMERIC(18, 6);
  DECLARE E_Y NUMERIC(18, 6);
  DECLARE ORT NUMERIC(18, 6);
  DECLARE DOV NUMERIC(18, 6);
  DECLARE Y NUMERIC(18, 6);
  DECLARE Q BIGINT = 0;
  DECLARE V BIGINT = 0;
  DECLARE C BIGINT;
  DECLARE S BIGINT;
  DECLARE D BIGINT;
BEGIN
  STOK = NULLIF(TRIM(STOK), '');
  IF (STOK IS NULL) THEN
  BEGIN
    FOR SELECT S.STOKKODU FROM STOK S ORDER BY S.STOKKODU INTO :K DO
      EXECUTE PROCEDURE STOK_ORTALAMA_MALIYET_RUN (:K);
    EXIT;
  END

  C = NULL;
  SELECT OLCEKLI(COALESCE(S.TL_ALISFIYATI, 0), 6) FROM STOK S WHERE S.STOKKODU = :STOK INTO :C;
  IF (C IS NULL) THEN
    EXCEPTION STOK_TANIMSIZ;

  FOR SELECT H.INDEXNO, H.TIPI, H.ISLEMTURU, H.IADE, H.MIKTAR, H.STOKMIKTAR, H.TL_FIYAT, H.PARAKUR,
             H.MALIYETORT, H.DOVIZ_MALIYETORT, H.Y_ORT_MALIYET
        FROM STOK_HAREKET H
       WHERE H.STOKKODU = :STOK
       ORDER BY H.STOKKODU, H.TARIH, H.TIPI, H.INDEXNO
      INTO :I, :TIPI, :TUR, :IADE, :MIKTAR, :SM, :TLF, :KUR, :E_ORT, :E_DOV, :E_Y DO
  BEGIN
    S = OLCEKLI(COALESCE(SM, 0), 4);
    IF (TUR IS DISTINCT FROM 10 AND S <> 0) THEN
    BEGIN
      IF (TIPI = 2) THEN
      BEGIN
        IF (IADE = 1) THEN
        BEGIN
          -- Back to the supplier at its price; the average of the rest anew.
          Q = Q - S;
          V = V - STOK_SATIR_DEGERI(MIKTAR, TLF);
          IF (Q > 0 AND V >= 0) THEN
            C = BOL_YUVARLA(V, Q, 4);
          ELSE IF (Q > 0) THEN
          BEGIN
            C = 0;
            V = 0;
          END
        END
        ELSE
        BEGIN
          Q = Q - S;
          V = V - CARP_YUVARLA(S, C, 4);
        END
        IF (Q <= 0) THEN
          V = CARP_YUVARLA(Q, C, 4);
      END
      ELSE IF (IADE = 1) THEN
      BEGIN
        -- Back from a customer at the average: the average stays.
        Q = Q + S;
        V = CARP_YUVARLA(Q, C, 4);
      END
      ELSE
      BEGIN
        D = STOK_SATIR_DEGERI(MIKTAR, TLF);
        IF (Q <= 0) THEN
        BEGIN
          C = BOL_YUVARLA(D, S, 4);
          Q = Q + S;
          V = CARP_YUVARLA(Q, C, 4);
        END
        ELSE
        BEGIN
          Q = Q + S;
          V = V + D;
          IF (Q > 0 AND V >= 0) THEN
            C = BOL_YUVARLA(V, Q, 4);
          ELSE IF (Q > 0) THEN
          BEGIN
            C = 0;
            V = 0;
          END
          ELSE
            V = CARP_YUVARLA(Q, C, 4);
        END
      END
    END

    ORT = MALIYET_SATIR_BIRIMI(C, SM, MIKTAR);
    DOV = MALIYET_KURA(ORT, KUR);
    Y = C * CAST(0.000001 AS NUMERIC(18, 6));
    IF (ORT IS DISTINCT FROM E_ORT OR DOV IS DISTINCT FROM E_DOV OR Y IS DISTINCT FROM E_Y) THEN
      UPDATE STOK_HAREKET H SET H.MALIYETORT = :ORT, H.DOVIZ_MALIYETORT = :DOV, H.Y_ORT_MALIYET = :Y
       WHERE H.INDEXNO = :I;
  END

  Y = C * CAST(0.000001 AS NUMERIC(18, 6));
  UPDATE STOK S SET S.MALIYETORT = :Y WHERE S.STOKKODU = :STOK AND S.MALIYETORT IS DISTINCT FROM :Y;
END^

/*
 * LIFO cost in the FIFO run's walk (docs/STOCK.md, "Cost runs"): the same
 * pass over a stock's movements that costs them FIFO also keeps a set of
 * layers whose newest is taken first, and writes the card's MALIYETLIFO and
 * the movements' MALIYETLIFO and LIFOADET.
 *
 * The LIFO layers are the stock's as a whole (no warehouse has layers of its
 * own): key -2 of the FIFO run's working tables. A layer used up is removed
 * at once, so an exit reads only layers that still hold something, newest
 * first down STOK_FIFO_KATMAN_GERI, and the walk stays linear.
 */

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
CREATE PROCEDURE STOK_FIFO_MALIYET_RUN (STOK VARCHAR(30))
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

/*
 * Last purchase cost of a stock, or of every stock when STOK is empty: each
 * row gets the unit cost of the newest priced entry at or before it
 * (TIPI 0 or 1, not a return, not a transfer, TL_FIYAT above zero; before
 * any, the card's TL_ALISFIYATI): SONMALIYET per unit of the row,
 * DOVIZ_SONMALIYET the same at the row's rate.
 */
CREATE PROCEDURE STOK_SON_MALIYET_RUN (STOK VARCHAR(30))
AS
  DECLARE K VARCHAR(30);
  DECLARE I BIGINT;
  DECLARE TIPI SMALLINT;
  DECLARE TUR SMALLINT;
  DECLARE IADE SMALLINT;
  DECLARE MIKTAR NUMERIC(18, 4);
  DECLARE SM NUMERIC(18, 4);
  DECLARE TLF NUMERIC(18, 6);
  DECLARE KUR NUMERIC(18, 8);
  DECLARE E_SON NUMERIC(18, 6);
  DECLARE E_DOV NUMERIC(18, 6);
  DECLARE SON NUMERIC(18, 6);
  DECLARE DOV NUMERIC(18, 6);
  DECLARE C BIGINT;
BEGIN
  STOK = NULLIF(TRIM(STOK), '');
  IF (STOK IS NULL) THEN
  BEGIN
    FOR SELECT S.STOKKODU FROM STOK S ORDER BY S.STOKKODU INTO :K DO
      EXECUTE PROCEDURE STOK_SON_MALIYET_RUN (:K);
    EXIT;
  END

  C = NULL;
  SELECT OLCEKLI(COALESCE(S.TL_ALISFIYATI, 0), 6) FROM STOK S WHERE S.STOKKODU = :STOK INTO :C;
  IF (C IS NULL) THEN
    EXCEPTION STOK_TANIMSIZ;

  FOR SELECT H.INDEXNO, H.TIPI, H.ISLEMTURU, H.IADE, H.MIKTAR, H.STOKMIKTAR, H.TL_FIYAT, H.PARAKUR,
             H.SONMALIYET, H.DOVIZ_SONMALIYET
        FROM STOK_HAREKET H
       WHERE H.STOKKODU = :STOK
       ORDER BY H.STOKKODU, H.TARIH, H.TIPI, H.INDEXNO
      INTO :I, :TIPI, :TUR, :IADE, :MIKTAR, :SM, :TLF, :KUR, :E_SON, :E_DOV DO
  BEGIN
    IF (TIPI IN (0, 1) AND TUR IS DISTINCT FROM 10 AND IADE = 0 AND SM > 0 AND TLF > 0) THEN
      C = BOL_YUVARLA(STOK_SATIR_DEGERI(MIKTAR, TLF), OLCEKLI(SM, 4), 4);
    SON = MALIYET_SATIR_BIRIMI(C, SM, MIKTAR);
    DOV = MALIYET_KURA(SON, KUR);
    IF (SON IS DISTINCT FROM E_SON OR DOV IS DISTINCT FROM E_DOV) THEN
      UPDATE STOK_HAREKET H SET H.SONMALIYET = :SON, H.DOVIZ_SONMALIYET = :DOV WHERE H.INDEXNO = :I;
  END
END^

/*
 * Average quantity sold per calendar month (AY1 .. AY12) and per year (YIL)
 * of a stock, or of every stock when STOKKOD is '0' or empty, in the main
 * unit rounded to whole units. Sold is what left through a sales document
 * (dispatch note, invoice, stock slip, restaurant bill, order delivery:
 * ISLEMTURU 0, 1, 2, 4, 6) less what came back through one (sales returns);
 * purchase returns, waste, consumption, production and transfers are not
 * sales. The averages are over the years in which the stock has movements.
 */
CREATE PROCEDURE STOK_ORTALMA_MIKTAR (STOKKOD VARCHAR(30))
AS
  DECLARE K VARCHAR(30);
  DECLARE N INTEGER;
  DECLARE AY SMALLINT;
  DECLARE Q NUMERIC(18, 4);
  DECLARE T NUMERIC(18, 4) = 0;
  DECLARE A1 INTEGER = 0; DECLARE A2 INTEGER = 0; DECLARE A3 INTEGER = 0; DECLARE A4 INTEGER = 0;
  DECLARE A5 INTEGER = 0; DECLARE A6 INTEGER = 0; DECLARE A7 INTEGER = 0; DECLARE A8 INTEGER = 0;
  DECLARE A9 INTEGER = 0; DECLARE A10 INTEGER = 0; DECLARE A11 INTEGER = 0; DECLARE A12 INTEGER = 0;
  DECLARE R INTEGER;
BEGIN
  STOKKOD = NULLIF(NULLIF(TRIM(STOKKOD), ''), '0');
  IF (STOKKOD IS NULL) THEN
  BEGIN
    FOR SELECT S.STOKKODU FROM STOK S ORDER BY S.STOKKODU INTO :K DO
      EXECUTE PROCEDURE STOK_ORTALMA_MIKTAR (:K);
    EXIT;
  END
  IF (NOT EXISTS (SELECT 1 FROM STOK S WHERE S.STOKKODU = :STOKKOD)) THEN
    EXCEPTION STOK_TANIMSIZ;

  SELECT COUNT(DISTINCT EXTRACT(YEAR FROM H.TARIH)) FROM STOK_HAREKET H WHERE H.STOKKODU = :STOKKOD INTO :N;
  IF (N > 0) THEN
    FOR SELECT EXTRACT(MONTH FROM H.TARIH), SUM(IIF(H.TIPI = 2, H.STOKMIKTAR, -H.STOKMIKTAR))
          FROM STOK_HAREKET H
         WHERE H.STOKKODU = :STOKKOD AND H.ISLEMTURU IN (0, 1, 2, 4, 6)
           AND ((H.TIPI = 2 AND H.IADE = 0) OR (H.TIPI = 1 AND H.IADE = 1))
         GROUP BY 1
        INTO :AY, :Q DO
    BEGIN
      T = T + Q;
      R = ROUND(Q / N, 0);
      IF (AY = 1) THEN A1 = R; ELSE IF (AY = 2) THEN A2 = R; ELSE IF (AY = 3) THEN A3 = R;
      ELSE IF (AY = 4) THEN A4 = R; ELSE IF (AY = 5) THEN A5 = R; ELSE IF (AY = 6) THEN A6 = R;
      ELSE IF (AY = 7) THEN A7 = R; ELSE IF (AY = 8) THEN A8 = R; ELSE IF (AY = 9) THEN A9 = R;
      ELSE IF (AY = 10) THEN A10 = R; ELSE IF (AY = 11) THEN A11 = R; ELSE A12 = R;
    END
  UPDATE OR INSERT INTO STOK_ORTALAMA_HESAP (STOKKODU, AY1, AY2, AY3, AY4, AY5, AY6, AY7, AY8, AY9, AY10, AY11,
                                            AY12, YIL)
  VALUES (:STOKKOD, :A1, :A2, :A3, :A4, :A5, :A6, :A7, :A8, :A9, :A10, :A11, :A12,
          IIF(:N > 0, ROUND(:T / :N, 0), 0))
  MATCHING (STOKKODU);
END^

SET TERM ; ^

COMMIT;
