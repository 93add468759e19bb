/*
 * The rules that post dispatch notes (docs/DISPATCH.md, docs/POSTING.md).
 * The program writes header and line rows only; everything else follows in
 * the statement that writes them:
 *   - IRSNO is the series followed by the number;
 *   - the line amounts, by the invoice lines' formulas, and the note's
 *     totals, kept by the difference a line makes, never recounted;
 *   - one STOK_HAREKET row per line through STOK_HAREKET_YAZ: ISLEMTURU 0,
 *     LINEINDEX = the line, TIPI 2 out on a sale and 1 in on a purchase (a
 *     return turns both round, IADE 1), BELGENO = IRSNO, the line's lot;
 *   - no account movement: the invoice made from the note posts the account;
 *   - a note's special code joins IRSALIYE_OZELKOD;
 *   - an invoiced note (FATURALASTIMI 1) is neither changed nor deleted, nor
 *     are its lines.
 * Every lookup a trigger makes is by a key or an index.
 *
 * The triggers are the skeleton every document with stock lines shares,
 * written by scripts/gen-document-triggers.mjs between its marks: edit the
 * script and run it, not that text.
 */

/* -------------------------------------------------------------- exceptions */

CREATE EXCEPTION IRSALIYE_FATURALASMIS 'İrsaliye Faturalaşmış Değişiklik Yapılamaz';
CREATE EXCEPTION IRSALIYE_FATURALASMIS_SILINEMEZ 'İrsaliye Faturalaşmış Silinemez';

/* ------------------------------------------------------------- procedures */

SET TERM ^ ;

/*
 * Writes the stock movement of one note line from the line and its note
 * (ISLEMTURU 0, LINEINDEX = the line; its direction by STOK_FIS_YONU: a
 * purchase in, a sale out, a return the other way). ESKI_YON is the
 * direction the line was posted in when its note's direction may have
 * changed; that movement goes. A line that no longer exists takes its
 * movement (of direction ESKI_YON) with it.
 */
CREATE PROCEDURE IRSALIYE_SATIR_ISLE (SATIR BIGINT, ESKI_YON SMALLINT = NULL)
AS
  DECLARE TIP SMALLINT;
  DECLARE IADE SMALLINT;
  DECLARE YON SMALLINT;
  DECLARE INO VARCHAR(30);
  DECLARE TAR TIMESTAMP;
  DECLARE CARI VARCHAR(17);
  DECLARE MRK SMALLINT;
  DECLARE KOD VARCHAR(30);
  DECLARE BRM SMALLINT;
  DECLARE MIK NUMERIC(18, 4);
  DECLARE MAT NUMERIC(18, 2);
  DECLARE TL NUMERIC(18, 2);
  DECLARE KF NUMERIC(18, 6);
  DECLARE GF NUMERIC(18, 6);
  DECLARE PB SMALLINT;
  DECLARE KUR NUMERIC(18, 8);
  DECLARE DEPO SMALLINT;
  DECLARE PARTI VARCHAR(30);
  DECLARE I1 NUMERIC(9, 4);
  DECLARE I2 NUMERIC(9, 4);
BEGIN
  SELECT H.TIP, H.IADE, H.IRSNO, H.TARIH, H.CARIKOD, COALESCE(L.S_MERKEZI, H.S_MERKEZI),
         L.STOKKODU, L.BIRIM, L.MIKTAR, L.KDVMATRAHI, L.TOPLAMFIYAT, L.PARABIRIMI, L.PARAKUR, L.DEPONO, L.PARTINO,
         L.ISK1, L.ISK2
    FROM IRSALIYE_HAREKET L JOIN IRSALIYE H ON H.INDEXNO = L.LINEINDEX
   WHERE L.INDEXNO = :SATIR
    INTO :TIP, :IADE, :INO, :TAR, :CARI, :MRK, :KOD, :BRM, :MIK, :MAT, :TL, :PB, :KUR, :DEPO, :PARTI, :I1, :I2;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    IF (ESKI_YON IS NOT NULL) THEN
      EXECUTE PROCEDURE STOK_HAREKET_YAZ (0, :SATIR, :ESKI_YON);
    EXIT;
  END
  YON = STOK_FIS_YONU(TIP, IADE);
  IF (ESKI_YON IS NOT NULL AND ESKI_YON <> YON) THEN
    EXECUTE PROCEDURE STOK_HAREKET_YAZ (0, :SATIR, :ESKI_YON);
  -- The unit prices the movement carries, in the line's currency, as an
  -- invoice line's: with VAT as the note shows it, and the VAT base that
  -- costs use.
  KF = TUTAR_BOL_MIKTAR(IIF(KUR = 1, MAT, TUTAR_BOL_KUR(MAT, KUR)), MIK);
  GF = TUTAR_BOL_MIKTAR(IIF(KUR = 1, TL, TUTAR_BOL_KUR(TL, KUR)), MIK);
  EXECUTE PROCEDURE STOK_HAREKET_YAZ (0, :SATIR, :YON, :KOD, :INO, :TAR, :CARI, :DEPO, :BRM, NULL,
                                      :MIK, :GF, :KF, :PB, :KUR, :IADE, 0, :MRK, :PARTI, :I1, :I2);
END^

/* ---------------------------------------------------------------- triggers */

/* Keeps true for a note's drivers and plates: a row saved without a key gets one. */
CREATE TRIGGER IRSALIYE_SOFOR_BILGILERI_BI FOR IRSALIYE_SOFOR_BILGILERI
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_IRSALIYE_SOFOR_BILGILERI;
END^

CREATE TRIGGER IRSALIYE_PLAKA_BI FOR IRSALIYE_PLAKA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_IRSALIYE_PLAKA;
END^

/*
 * A sales note's number is taken when it is saved (schema/0180): the insert
 * locks its series' row of BELGE_NUMARALARI, and a number the program
 * proposed and the user kept becomes the series' largest plus one, read
 * after the lock, as the program's own proposal reads it. A typed number
 * is kept, and the unique key refuses it when taken. A purchase note's
 * number is the supplier's: it is never proposed.
 */
CREATE TRIGGER IRSALIYE_BELGENO_BI FOR IRSALIYE
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SERI VARCHAR(10);
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.TIP IS DISTINCT FROM 2) THEN
    EXIT;
  SERI = TRIM(COALESCE(NEW.IRSNOSOL, ''));
  EXECUTE PROCEDURE BELGE_SERISI_KILITLE('IRSALIYE', 2, :SERI);
  IF (BELGE_NUMARASI_ONERILDI('IRSALIYE', NEW.IRSNOSAG)) THEN
  BEGIN
    SELECT MAX(IRSNOSAG) FROM IRSALIYE WHERE IRSNOSOL = :SERI INTO :SON;
    IF (SON IS NOT NULL) THEN
      NEW.IRSNOSAG = SON + 1;
  END
END^

/* >>> written by scripts/gen-document-triggers.mjs: edit the script and run it, not this text */
/* ---------------------------------------------------------------- triggers */

/*
 * Keeps true for a dispatch note header:
 *   - its key comes from the generator IRSALIYE (one brought along pulls it
 *     up) and never changes, nor does its kind;
 *   - IRSNO is the series followed by the number, none without a number;
 *     NUMARA_CARIKOD names the supplier of a purchase note for the unique
 *     number key ('' on a sales note);
 *   - it belongs to an existing, active account (CARI_TANIMSIZ, CARI_PASIF);
 *   - the totals are the database's: a write from outside leaves them as
 *     they were; KALEMISKONTOSU, ARATOPLAM (= KDVMATRAHI + KALEMISKONTOSU)
 *     and GENELTOPLAM (net of DUZLEME_ISKONTO) follow them;
 *   - an invoiced note keeps what it says (IRSALIYE_FATURALASMIS): only its
 *     invoicing marks, its total in words, its accounting mark and its
 *     e-dispatch columns move. The e-dispatch data (dispatch date and time,
 *     carrier, delivery address, order reference, type, scenario, currency)
 *     stays open so that a note invoiced before it went out can still be
 *     completed and sent; once it is being sent or was sent, what it carries
 *     is refused by IRSALIYE_EGONDERIM_BIU (0200).
 */
CREATE TRIGGER IRSALIYE_BIU FOR IRSALIYE
ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
  DECLARE SON BIGINT;
  DECLARE AKT SMALLINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR IRSALIYE;
    ELSE
    BEGIN
      SON = GEN_ID(IRSALIYE, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(IRSALIYE, NEW.INDEXNO - SON);
    END
    NEW.TOPLAMTUTAR = 0;
    NEW.ISK1_TOPLAM = 0;
    NEW.ISK2_TOPLAM = 0;
    NEW.KDVMATRAHI = 0;
    NEW.KDVTUTARI = 0;
  END
  ELSE
  BEGIN
    IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO OR NEW.TIP IS DISTINCT FROM OLD.TIP) THEN
      EXCEPTION GENEL_DEGISTIRILEMEZ;
    IF (OLD.FATURALASTIMI = 1 AND NEW.FATURALASTIMI = 1
        AND (NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD OR NEW.TARIH IS DISTINCT FROM OLD.TARIH
             OR NEW.SAAT IS DISTINCT FROM OLD.SAAT
             OR NEW.IRSNOSOL IS DISTINCT FROM OLD.IRSNOSOL OR NEW.IRSNOSAG IS DISTINCT FROM OLD.IRSNOSAG
             OR NEW.KDVDAHIL IS DISTINCT FROM OLD.KDVDAHIL OR NEW.IADE IS DISTINCT FROM OLD.IADE
             OR NEW.DUZLEME_ISKONTO IS DISTINCT FROM OLD.DUZLEME_ISKONTO OR NEW.OZELKOD IS DISTINCT FROM OLD.OZELKOD
             OR NEW.ACIKLAMA IS DISTINCT FROM OLD.ACIKLAMA OR NEW.TESLIMALAN IS DISTINCT FROM OLD.TESLIMALAN
             OR NEW.TESLIM_TARIH IS DISTINCT FROM OLD.TESLIM_TARIH
             OR NEW.ODEMETARIHI IS DISTINCT FROM OLD.ODEMETARIHI OR NEW.S_MERKEZI IS DISTINCT FROM OLD.S_MERKEZI
             OR NEW.DEPO IS DISTINCT FROM OLD.DEPO OR NEW.MASRAFTUTARI IS DISTINCT FROM OLD.MASRAFTUTARI
             OR NEW.ACIKKAPALI IS DISTINCT FROM OLD.ACIKKAPALI OR NEW.GONDERIM_SEKLI IS DISTINCT FROM OLD.GONDERIM_SEKLI
             OR NEW.FATURANO IS DISTINCT FROM OLD.FATURANO)) THEN
      EXCEPTION IRSALIYE_FATURALASMIS;
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_IRSALIYE_TOPLAM') IS NULL) THEN
    BEGIN
      NEW.TOPLAMTUTAR = OLD.TOPLAMTUTAR;
      NEW.ISK1_TOPLAM = OLD.ISK1_TOPLAM;
      NEW.ISK2_TOPLAM = OLD.ISK2_TOPLAM;
      NEW.KDVMATRAHI = OLD.KDVMATRAHI;
      NEW.KDVTUTARI = OLD.KDVTUTARI;
    END
  END

  NEW.IRSNOSOL = COALESCE(TRIM(NEW.IRSNOSOL), '');
  NEW.IRSNO = IIF(NEW.IRSNOSAG IS NULL, NULL, NEW.IRSNOSOL || CAST(NEW.IRSNOSAG AS VARCHAR(13)));
  NEW.NUMARA_CARIKOD = IIF(NEW.TIP = 1, NEW.CARIKOD, '');
  NEW.KDVDAHIL = COALESCE(NEW.KDVDAHIL, 0);
  NEW.IADE = COALESCE(NEW.IADE, 0);
  NEW.FATURALASTIMI = COALESCE(NEW.FATURALASTIMI, 0);
  NEW.DUZLEME_ISKONTO = COALESCE(NEW.DUZLEME_ISKONTO, 0);
  NEW.OZELKOD = NULLIF(TRIM(NEW.OZELKOD), '');
  NEW.KALEMISKONTOSU = NEW.ISK1_TOPLAM + NEW.ISK2_TOPLAM;
  NEW.ARATOPLAM = NEW.KDVMATRAHI + NEW.KALEMISKONTOSU;
  NEW.GENELTOPLAM = NEW.KDVMATRAHI + NEW.KDVTUTARI - NEW.DUZLEME_ISKONTO;

  IF (INSERTING OR NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD) THEN
  BEGIN
    SELECT C.AKTIF FROM CARI_BASLIK C WHERE C.CARIKOD = NEW.CARIKOD INTO :AKT;
    IF (ROW_COUNT = 0) THEN
      EXCEPTION CARI_TANIMSIZ;
    IF (AKT = 0) THEN
      EXCEPTION CARI_PASIF;
  END
END^

/*
 * Keeps true after a note is written: its special code is in the list of
 * special codes; when the prices' VAT inclusion changed its lines are
 * written again (their amounts follow it, and the totals them); when
 * something its lines' movements carry changed (number, date, account,
 * return, centre), every line's movement says the same.
 */
CREATE TRIGGER IRSALIYE_AIU FOR IRSALIYE
ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
  DECLARE SATIR BIGINT;
  DECLARE ESKI_YON SMALLINT;
BEGIN
  IF (NEW.OZELKOD IS NOT NULL) THEN
    IF (INSERTING OR NEW.OZELKOD IS DISTINCT FROM OLD.OZELKOD) THEN
      UPDATE OR INSERT INTO IRSALIYE_OZELKOD (OZELKOD) VALUES (NEW.OZELKOD) MATCHING (OZELKOD);
  IF (INSERTING) THEN
    EXIT;
  IF (NEW.KDVDAHIL <> OLD.KDVDAHIL) THEN
    UPDATE IRSALIYE_HAREKET L SET L.KDV = L.KDV WHERE L.LINEINDEX = NEW.INDEXNO;
  IF (NEW.IRSNO IS DISTINCT FROM OLD.IRSNO OR NEW.TARIH <> OLD.TARIH OR NEW.CARIKOD <> OLD.CARIKOD
      OR NEW.IADE <> OLD.IADE OR NEW.S_MERKEZI IS DISTINCT FROM OLD.S_MERKEZI) THEN
  BEGIN
    ESKI_YON = STOK_FIS_YONU(OLD.TIP, OLD.IADE);
    FOR SELECT L.INDEXNO FROM IRSALIYE_HAREKET L WHERE L.LINEINDEX = NEW.INDEXNO INTO :SATIR DO
      EXECUTE PROCEDURE IRSALIYE_SATIR_ISLE (:SATIR, :ESKI_YON);
  END
END^

/*
 * Keeps true when a note goes: its lines, and with them every movement the
 * note made, go too. An invoiced note stays (IRSALIYE_FATURALASMIS_SILINEMEZ).
 */
CREATE TRIGGER IRSALIYE_BD FOR IRSALIYE
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE X INTEGER;
BEGIN
  IF (OLD.FATURALASTIMI = 1) THEN
    EXCEPTION IRSALIYE_FATURALASMIS_SILINEMEZ;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_IRSALIYE_SILINIYOR', CAST(OLD.INDEXNO AS VARCHAR(20)));
  DELETE FROM IRSALIYE_HAREKET L WHERE L.LINEINDEX = OLD.INDEXNO;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_IRSALIYE_SILINIYOR', NULL);
END^

/*
 * Keeps true for a dispatch note line:
 *   - its key comes from IRSALIYE_HAREKET and never changes;
 *   - a line of an invoiced note is not written, nor is one moved away from
 *     such a note (IRSALIYE_FATURALASMIS);
 *   - a lira line is at rate 1, a foreign one without a rate takes the rate
 *     of the note's day (KUR_GIRILMEMIS when the day has none);
 *   - its VAT rate is its stock's; its amounts follow its quantity, price,
 *     discounts, the stock's ÖTV, the note's VAT inclusion and the rate as
 *     an invoice line's do (docs/INVOICES.md); TUTAR is the amount before
 *     discounts in lira.
 */
CREATE TRIGGER IRSALIYE_HAREKET_BIU FOR IRSALIYE_HAREKET
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
  DECLARE TAR TIMESTAMP;
  DECLARE DAHIL SMALLINT;
  DECLARE FAT SMALLINT;
  DECLARE V NUMERIC(9, 4);
  DECLARE OTIP SMALLINT;
  DECLARE ORAN NUMERIC(18, 6);
  DECLARE A NUMERIC(18, 2);
  DECLARE N NUMERIC(18, 2);
  DECLARE O NUMERIC(18, 2);
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR IRSALIYE_HAREKET;
    ELSE
    BEGIN
      SON = GEN_ID(IRSALIYE_HAREKET, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(IRSALIYE_HAREKET, NEW.INDEXNO - SON);
    END
  END
  ELSE IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO) THEN
    EXCEPTION GENEL_DEGISTIRILEMEZ;

  SELECT H.TARIH, H.KDVDAHIL, H.FATURALASTIMI FROM IRSALIYE H WHERE H.INDEXNO = NEW.LINEINDEX
    INTO :TAR, :DAHIL, :FAT;
  IF (FAT = 1) THEN
    EXCEPTION IRSALIYE_FATURALASMIS;
  IF (UPDATING) THEN
    IF (NEW.LINEINDEX <> OLD.LINEINDEX) THEN
      IF (EXISTS (SELECT 1 FROM IRSALIYE H WHERE H.INDEXNO = OLD.LINEINDEX AND H.FATURALASTIMI = 1)) THEN
        EXCEPTION IRSALIYE_FATURALASMIS;

  NEW.MIKTAR = COALESCE(NEW.MIKTAR, 0);
  NEW.FIYAT = COALESCE(NEW.FIYAT, 0);
  NEW.ISK1 = COALESCE(NEW.ISK1, 0);
  NEW.ISK2 = COALESCE(NEW.ISK2, 0);
  NEW.DEPONO = COALESCE(NEW.DEPONO, 0);
  NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);
  IF (NEW.PARABIRIMI = 0) THEN
    NEW.PARAKUR = 1;
  ELSE IF (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0) THEN
    EXECUTE PROCEDURE GUNUN_KURU (NEW.PARABIRIMI, CAST(:TAR AS DATE)) RETURNING_VALUES NEW.PARAKUR;

  V = NULL;
  SELECT K.KDVORAN, COALESCE(S.OTVTIPI, 0), COALESCE(S.OTVORAN, 0)
    FROM STOK S LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV
   WHERE S.STOKKODU = NEW.STOKKODU
    INTO :V, :OTIP, :ORAN;
  NEW.KDV = COALESCE(V, 0);

  -- The discounted unit price in the line's currency; the rest in lira.
  NEW.NETFIYAT = FIYAT_YUZDE(FIYAT_YUZDE(NEW.FIYAT, 100 - NEW.ISK1), 100 - NEW.ISK2);
  A = MIKTAR_CARP_FIYAT(NEW.MIKTAR, NEW.FIYAT);
  IF (NEW.PARAKUR <> 1) THEN
    A = TUTAR_CARP_KUR(A, NEW.PARAKUR);
  NEW.TUTAR = A;
  NEW.ISK1_TUTAR = TUTAR_YUZDE(A, NEW.ISK1);
  NEW.ISK2_TUTAR = TUTAR_YUZDE(A - NEW.ISK1_TUTAR, NEW.ISK2);
  NEW.ISKTOPLAM = NEW.ISK1_TUTAR + NEW.ISK2_TUTAR;
  N = A - NEW.ISKTOPLAM;
  IF (COALESCE(DAHIL, 0) = 0) THEN
  BEGIN
    -- Prices without VAT: the ÖTV goes on the discounted amount, the VAT
    -- on both.
    O = 0;
    IF (OTIP = 1) THEN
      O = MIKTAR_CARP_FIYAT(NEW.MIKTAR, ORAN);
    ELSE IF (OTIP = 2) THEN
      O = TUTAR_YUZDE(N, CAST(ORAN AS NUMERIC(9, 4)));
    NEW.KDVMATRAHI = N + O;
    NEW.KDVTUTARI = TUTAR_YUZDE(NEW.KDVMATRAHI, NEW.KDV);
    NEW.TOPLAMFIYAT = NEW.KDVMATRAHI + NEW.KDVTUTARI;
  END
  ELSE
  BEGIN
    -- Prices with VAT: the discounted amount holds the VAT, and the VAT
    -- base holds the ÖTV.
    NEW.TOPLAMFIYAT = N;
    NEW.KDVMATRAHI = TUTAR_ICINDEN(N, NEW.KDV);
    NEW.KDVTUTARI = N - NEW.KDVMATRAHI;
    O = 0;
    IF (OTIP = 1) THEN
      O = MIKTAR_CARP_FIYAT(NEW.MIKTAR, ORAN);
    ELSE IF (OTIP = 2) THEN
      O = NEW.KDVMATRAHI - TUTAR_ICINDEN(NEW.KDVMATRAHI, CAST(ORAN AS NUMERIC(9, 4)));
  END
END^

-- Keeps true: a line of an invoiced note stays (IRSALIYE_FATURALASMIS_SILINEMEZ).
CREATE TRIGGER IRSALIYE_HAREKET_BD FOR IRSALIYE_HAREKET
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM IRSALIYE H WHERE H.INDEXNO = OLD.LINEINDEX AND H.FATURALASTIMI = 1)) THEN
    EXCEPTION IRSALIYE_FATURALASMIS_SILINEMEZ;
END^

/*
 * Keeps true after a line is written, changed or removed: the note's totals
 * move by the difference the line makes (also the note a line was moved
 * away from), and the line's stock movement says what the line says.
 */
CREATE TRIGGER IRSALIYE_HAREKET_AIUD FOR IRSALIYE_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
  DECLARE X INTEGER;
  DECLARE ESKI_YON SMALLINT;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_IRSALIYE_TOPLAM', '1');
  IF (UPDATING AND NEW.LINEINDEX = OLD.LINEINDEX) THEN
  BEGIN
    IF (NEW.TUTAR <> OLD.TUTAR OR NEW.ISK1_TUTAR <> OLD.ISK1_TUTAR OR NEW.ISK2_TUTAR <> OLD.ISK2_TUTAR
        OR NEW.KDVMATRAHI <> OLD.KDVMATRAHI OR NEW.KDVTUTARI <> OLD.KDVTUTARI) THEN
      UPDATE IRSALIYE SET TOPLAMTUTAR = TOPLAMTUTAR + NEW.TUTAR - OLD.TUTAR,
                          ISK1_TOPLAM = ISK1_TOPLAM + NEW.ISK1_TUTAR - OLD.ISK1_TUTAR,
                          ISK2_TOPLAM = ISK2_TOPLAM + NEW.ISK2_TUTAR - OLD.ISK2_TUTAR,
                          KDVMATRAHI = KDVMATRAHI + NEW.KDVMATRAHI - OLD.KDVMATRAHI,
                          KDVTUTARI = KDVTUTARI + NEW.KDVTUTARI - OLD.KDVTUTARI
       WHERE INDEXNO = NEW.LINEINDEX;
  END
  ELSE
  BEGIN
    IF ((DELETING OR UPDATING) AND RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_IRSALIYE_SILINIYOR')
                                   IS DISTINCT FROM CAST(OLD.LINEINDEX AS VARCHAR(20))) THEN
      UPDATE IRSALIYE SET TOPLAMTUTAR = TOPLAMTUTAR - OLD.TUTAR,
                          ISK1_TOPLAM = ISK1_TOPLAM - OLD.ISK1_TUTAR,
                          ISK2_TOPLAM = ISK2_TOPLAM - OLD.ISK2_TUTAR,
                          KDVMATRAHI = KDVMATRAHI - OLD.KDVMATRAHI,
                          KDVTUTARI = KDVTUTARI - OLD.KDVTUTARI
       WHERE INDEXNO = OLD.LINEINDEX;
    IF (INSERTING OR UPDATING) THEN
      UPDATE IRSALIYE SET TOPLAMTUTAR = TOPLAMTUTAR + NEW.TUTAR,
                          ISK1_TOPLAM = ISK1_TOPLAM + NEW.ISK1_TUTAR,
                          ISK2_TOPLAM = ISK2_TOPLAM + NEW.ISK2_TUTAR,
                          KDVMATRAHI = KDVMATRAHI + NEW.KDVMATRAHI,
                          KDVTUTARI = KDVTUTARI + NEW.KDVTUTARI
       WHERE INDEXNO = NEW.LINEINDEX;
  END
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_IRSALIYE_TOPLAM', NULL);

  -- The direction the line was posted in, from its (old) note: a line moved
  -- to another note or removed takes its movement.
  IF (DELETING OR UPDATING) THEN
    IF (DELETING OR NEW.LINEINDEX <> OLD.LINEINDEX) THEN
      SELECT STOK_FIS_YONU(H.TIP, H.IADE) FROM IRSALIYE H WHERE H.INDEXNO = OLD.LINEINDEX INTO :ESKI_YON;
  IF (DELETING) THEN
    EXECUTE PROCEDURE IRSALIYE_SATIR_ISLE (OLD.INDEXNO, :ESKI_YON);
  ELSE
    EXECUTE PROCEDURE IRSALIYE_SATIR_ISLE (NEW.INDEXNO, :ESKI_YON);
END^

/* <<< end of the text written by scripts/gen-document-triggers.mjs */

SET TERM ; ^

COMMIT;
