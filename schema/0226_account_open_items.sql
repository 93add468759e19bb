/*
 * The open items of one account: which unpaid documents make up its
 * balance. Payments settle the oldest debts first, so what is still open is
 * the newest debts that together make up the balance: the walk goes from
 * the newest movement of the side backwards, taking from each the smaller
 * of its amount and what is left of the balance, until what is left is 1
 * or less.
 *
 *   CARI   the account
 *   TARAF  1 debit movements (what the account owes the firm: collections),
 *          2 credit movements (what the firm owes: payments)
 *   SIRA   0 newest first in the card's order (TARIHSAAT, DOSYANO, INDEXNO
 *          down CARI_HAREKET_IDX1_GERI: only the rows taken are read),
 *          1 latest due date first (the side's rows of the account sorted)
 *   BUGUN  the day ages count from
 *   BAKIYE the account's balance when the caller has read its card (a
 *          report joining the accounts passes C.BAKIYE); NULL: the card's
 *          BAKIYE is read here
 *
 * A side's amount left R starts at the balance (its negation for credits);
 * while R is above 1 the next movement gives a = min(its amount, R) and
 * R = R - a. So an account within 1 of zero, or owing the other way, gives
 * nothing, and a rest of up to 1 is left out.
 *
 * A movement that belongs to a closed document is never open: the invoice
 * codes (1, 2 and their settlements 20, 21) are matched against FATURA with
 * ACIKKAPALI = 1, the stock slip codes (10, 11 and their settlements 22, 23)
 * against STOK_FIS with KAPALI = 1. Other codes keep their rows, whatever
 * their ISLEMNO (a slip's number is no invoice's).
 *
 * A movement without a due date is due on its date. Its age is the whole
 * days from the due date to BUGUN (positive when overdue).
 *
 * Rows, in order: one per movement taken (OZET 0, SATIR 1, 2, ...):
 * DOSYANO, TARIH (its day), VADE (its due day), GUN (days until due, minus
 * the age), TUTAR (a), ISLEMKODU; then, when anything was taken, the
 * summary (OZET 1, SATIR one more): EVRAK (rows taken), TUTAR (their sum
 * T), AGIRLIK (the sum of a x age, rounded to a whole number), GUN (minus
 * the average age A = sum of a x age / T, rounded half away from zero) and
 * VADE (BUGUN less A days). Sums are exact: amounts in kuruş, divisions by
 * BOL_YUVARLA.
 */

SET TERM ^ ;

CREATE PROCEDURE ACIK_KALEMLER (CARI VARCHAR(17), TARAF SMALLINT, SIRA SMALLINT, BUGUN DATE,
                                BAKIYE NUMERIC(18, 2) = NULL)
RETURNS (
  SATIR INTEGER, OZET SMALLINT, DOSYANO VARCHAR(30), TARIH DATE, VADE DATE, GUN INTEGER,
  TUTAR NUMERIC(18, 2), ISLEMKODU SMALLINT, EVRAK INTEGER, AGIRLIK BIGINT)
AS
  DECLARE R NUMERIC(18, 2);
  DECLARE M NUMERIC(18, 2);
  DECLARE T NUMERIC(18, 2);
  DECLARE W NUMERIC(18, 2);
  DECLARE N INTEGER;
  DECLARE YAS INTEGER;
  DECLARE A BIGINT;
  DECLARE TS TIMESTAMP;
  DECLARE VD TIMESTAMP;
  DECLARE DNO VARCHAR(30);
  DECLARE IK SMALLINT;
  DECLARE TARIHLE CURSOR FOR (
    SELECT IIF(:TARAF = 1, H.BORC, H.ALACAK) AS MIKTAR, H.DOSYANO, H.TARIHSAAT, COALESCE(H.VADE, H.TARIHSAAT) AS SONGUN,
           H.ISLEMKODU
      FROM CARI_HAREKET H
     WHERE H.CARIKOD = :CARI
       AND ((:TARAF = 1 AND H.BORC > 0) OR (:TARAF = 2 AND H.ALACAK > 0))
       AND (H.ISLEMKODU IS NULL OR H.ISLEMKODU NOT IN (1, 2, 20, 21)
            OR NOT EXISTS (SELECT 1 FROM FATURA F
                            WHERE F.INDEXNO = H.ISLEMNO AND F.CARIKOD = H.CARIKOD AND F.ACIKKAPALI = 1))
       AND (H.ISLEMKODU IS NULL OR H.ISLEMKODU NOT IN (10, 11, 22, 23)
            OR NOT EXISTS (SELECT 1 FROM STOK_FIS S
                            WHERE S.INDEXNO = H.ISLEMNO AND S.CARIKOD = H.CARIKOD AND S.KAPALI = 1))
     PLAN (H ORDER CARI_HAREKET_IDX1_GERI)
     ORDER BY H.CARIKOD DESC, H.TARIHSAAT DESC, H.DOSYANO DESC, H.INDEXNO DESC);
  DECLARE VADEYLE CURSOR FOR (
    SELECT IIF(:TARAF = 1, H.BORC, H.ALACAK) AS MIKTAR, H.DOSYANO, H.TARIHSAAT, COALESCE(H.VADE, H.TARIHSAAT) AS SONGUN,
           H.ISLEMKODU
      FROM CARI_HAREKET H
     WHERE H.CARIKOD = :CARI
       AND ((:TARAF = 1 AND H.BORC > 0) OR (:TARAF = 2 AND H.ALACAK > 0))
       AND (H.ISLEMKODU IS NULL OR H.ISLEMKODU NOT IN (1, 2, 20, 21)
            OR NOT EXISTS (SELECT 1 FROM FATURA F
                            WHERE F.INDEXNO = H.ISLEMNO AND F.CARIKOD = H.CARIKOD AND F.ACIKKAPALI = 1))
       AND (H.ISLEMKODU IS NULL OR H.ISLEMKODU NOT IN (10, 11, 22, 23)
            OR NOT EXISTS (SELECT 1 FROM STOK_FIS S
                            WHERE S.INDEXNO = H.ISLEMNO AND S.CARIKOD = H.CARIKOD AND S.KAPALI = 1))
     ORDER BY COALESCE(H.VADE, H.TARIHSAAT) DESC, H.INDEXNO DESC);
BEGIN
  R = BAKIYE;
  IF (R IS NULL) THEN
    SELECT C.BAKIYE FROM CARI_BASLIK C WHERE C.CARIKOD = :CARI INTO :R;
  R = COALESCE(R, 0);
  IF (TARAF = 2) THEN
    R = -R;
  IF (R <= 1) THEN
    EXIT;

  N = 0;
  T = 0;
  W = 0;
  OZET = 0;
  IF (SIRA = 1) THEN
    OPEN VADEYLE;
  ELSE
    OPEN TARIHLE;
  WHILE (R > 1) DO
  BEGIN
    IF (SIRA = 1) THEN
      FETCH VADEYLE INTO :M, :DNO, :TS, :VD, :IK;
    ELSE
      FETCH TARIHLE INTO :M, :DNO, :TS, :VD, :IK;
    IF (ROW_COUNT = 0) THEN
      LEAVE;
    TUTAR = IIF(M < R, M, R);
    YAS = DATEDIFF(DAY FROM CAST(VD AS DATE) TO BUGUN);
    R = R - TUTAR;
    N = N + 1;
    T = T + TUTAR;
    W = W + TUTAR * YAS;
    SATIR = N;
    DOSYANO = DNO;
    TARIH = CAST(TS AS DATE);
    VADE = CAST(VD AS DATE);
    GUN = -YAS;
    ISLEMKODU = IK;
    SUSPEND;
  END
  IF (SIRA = 1) THEN
    CLOSE VADEYLE;
  ELSE
    CLOSE TARIHLE;

  IF (T > 0) THEN
  BEGIN
    A = BOL_YUVARLA(CAST(W * 100 AS BIGINT), CAST(T * 100 AS BIGINT), 0);
    SATIR = N + 1;
    OZET = 1;
    DOSYANO = NULL;
    TARIH = NULL;
    VADE = DATEADD(-A DAY TO BUGUN);
    GUN = -A;
    TUTAR = T;
    ISLEMKODU = NULL;
    EVRAK = N;
    AGIRLIK = BOL_YUVARLA(CAST(W * 100 AS BIGINT), 100, 0);
    SUSPEND;
  END
END^

SET TERM ; ^

COMMIT;
