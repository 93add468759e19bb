/*
 * The rules that post restaurant bills (docs/RESTAURANT.md, docs/POSTING.md).
 * The program writes bill headers and lines only; everything else follows
 * in the statement that writes them:
 *   - a line's TOPLAMFIYAT is FIYAT x MIKTAR rounded once to the kuruş (half
 *     away from zero), 0 on a complimentary line;
 *   - the bill's ARA_TOPLAM moves by the difference each line makes, never
 *     recounted; TUTAR is ARA_TOPLAM less the discount percent (ISKONTO),
 *     rounded once;
 *   - a line whose menu item stands for a stock card (ADISYON_STOK.ASIL_STOK)
 *     takes that stock out of the central warehouse: one STOK_HAREKET row
 *     through STOK_HAREKET_YAZ, ISLEMTURU 4, LINEINDEX = the line, TIPI 2,
 *     BELGENO = FIS_NO, the bill's date, the line's quantity, its price (0
 *     when complimentary) and the bill's discount as ISK1;
 *   - nothing else: a bill makes no invoice, cash or account movement;
 *   - a menu item that bill lines name is not deleted (ADISYON_STOK_KULLANILMIS).
 * Every lookup a trigger makes is by a key or an index.
 *
 * The triggers of bills and lines are the skeleton every document with
 * stock lines shares, written by scripts/gen-document-triggers.mjs between
 * its marks: edit the script and run it, not that text.
 */

/* -------------------------------------------------------------- exceptions */

CREATE EXCEPTION ADISYON_STOK_KULLANILMIS 'Bu ürün adisyonlarda kullanılmış. Silinemez.';

/* ------------------------------------------------------------- procedures */

SET TERM ^ ;

/*
 * Writes the stock movement of one bill line from the line, its bill and
 * its menu item. A line that no longer exists, or whose item stands for no
 * stock card, has none: a movement it had goes. YENI 1: the line was just
 * made and has no movement to look for.
 */
CREATE PROCEDURE ADISYON_FIS_SATIR_ISLE (SATIR BIGINT, YENI SMALLINT = 0)
AS
  DECLARE FNO VARCHAR(10);
  DECLARE TAR TIMESTAMP;
  DECLARE ISK SMALLINT;
  DECLARE KOD VARCHAR(30);
  DECLARE MIK NUMERIC(18, 4);
  DECLARE FYT NUMERIC(18, 2);
BEGIN
  SELECT H.FIS_NO, H.TARIH, H.ISKONTO, S.ASIL_STOK, L.MIKTAR, IIF(L.IKRAM = 1, 0, L.FIYAT)
    FROM ADISYON_FIS_AYRINTI L JOIN ADISYON_FIS H ON H.INDEXNO = L.LINEINDEX
    JOIN ADISYON_STOK S ON S.STOKKODU = L.STOK
   WHERE L.INDEXNO = :SATIR
    INTO :FNO, :TAR, :ISK, :KOD, :MIK, :FYT;
  IF (ROW_COUNT = 0 OR KOD IS NULL) THEN
  BEGIN
    IF (YENI = 0) THEN
      EXECUTE PROCEDURE STOK_HAREKET_YAZ (4, :SATIR, 2);
    EXIT;
  END
  EXECUTE PROCEDURE STOK_HAREKET_YAZ (4, :SATIR, 2, :KOD, :FNO, :TAR, NULL, 0, NULL, NULL,
                                      :MIK, :FYT, NULL, 0, 1, 0, 0, NULL, NULL, :ISK, NULL, NULL, :YENI);
END^

/* -------------------------------------------------------------- menu items */

/*
 * Keeps true: a menu item that bill lines name stays, so that no bill or
 * report is left without its item's name (ADISYON_STOK_KULLANILMIS).
 */
CREATE TRIGGER ADISYON_STOK_BD FOR ADISYON_STOK
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM ADISYON_FIS_AYRINTI L WHERE L.STOK = OLD.STOKKODU)) THEN
    EXCEPTION ADISYON_STOK_KULLANILMIS;
END^

/* >>> written by scripts/gen-document-triggers.mjs: edit the script and run it, not this text */
/* ---------------------------------------------------------------- triggers */

/*
 * Keeps true for a restaurant bill:
 *   - its key comes from GEN_ADISYON_FIS (one brought along pulls it up) and
 *     never changes;
 *   - FIS_NO is the series followed by the number; an empty series is '';
 *   - a bill saved without a date is dated when it is saved, and keeps its
 *     date when one is taken away;
 *   - ARA_TOPLAM is the database's: a write from outside leaves it as it
 *     was; TUTAR is ARA_TOPLAM less the discount percent, rounded once to
 *     the kuruş, half away from zero.
 */
CREATE TRIGGER ADISYON_FIS_BIU FOR ADISYON_FIS
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR GEN_ADISYON_FIS;
    ELSE
    BEGIN
      SON = GEN_ID(GEN_ADISYON_FIS, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(GEN_ADISYON_FIS, NEW.INDEXNO - SON);
    END
    NEW.ARA_TOPLAM = 0;
  END
  ELSE
  BEGIN
    IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO) THEN
      EXCEPTION GENEL_DEGISTIRILEMEZ;
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_ADISYON_FIS_TOPLAM') IS NULL) THEN
      NEW.ARA_TOPLAM = OLD.ARA_TOPLAM;
  END

  NEW.FIS_SOL = TRIM(COALESCE(NEW.FIS_SOL, ''));
  NEW.FIS_NO = NEW.FIS_SOL || COALESCE(NEW.FIS_SAG, '');
  IF (NEW.TARIH IS NULL) THEN
    NEW.TARIH = IIF(INSERTING, CURRENT_TIMESTAMP, OLD.TARIH);
  NEW.ODEME_TIPI = COALESCE(NEW.ODEME_TIPI, 0);
  NEW.ISKONTO = COALESCE(NEW.ISKONTO, 0);
  NEW.DURUM = COALESCE(NEW.DURUM, 0);
  NEW.TUTAR = TUTAR_YUZDE(NEW.ARA_TOPLAM, 100 - NEW.ISKONTO);
END^

/*
 * Keeps true after a bill is written: when its number, date or discount
 * changed, every line's stock movement says the same.
 */
CREATE TRIGGER ADISYON_FIS_AU FOR ADISYON_FIS
ACTIVE AFTER UPDATE POSITION 0
AS
  DECLARE SATIR BIGINT;
BEGIN
  IF (NEW.FIS_NO IS DISTINCT FROM OLD.FIS_NO OR NEW.TARIH IS DISTINCT FROM OLD.TARIH
      OR NEW.ISKONTO IS DISTINCT FROM OLD.ISKONTO) THEN
  BEGIN
    FOR SELECT L.INDEXNO FROM ADISYON_FIS_AYRINTI L WHERE L.LINEINDEX = NEW.INDEXNO INTO :SATIR DO
      EXECUTE PROCEDURE ADISYON_FIS_SATIR_ISLE (:SATIR);
  END
END^

/*
 * Keeps true when a bill goes: its lines, and with them their stock
 * movements, go too.
 */
CREATE TRIGGER ADISYON_FIS_BD FOR ADISYON_FIS
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_ADISYON_FIS_SILINIYOR', CAST(OLD.INDEXNO AS VARCHAR(20)));
  DELETE FROM ADISYON_FIS_AYRINTI L WHERE L.LINEINDEX = OLD.INDEXNO;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_ADISYON_FIS_SILINIYOR', NULL);
END^

/*
 * Keeps true for a line of a restaurant bill:
 *   - its key comes from GEN_ADISYON_FIS_AYRINTI and never changes;
 *   - TOPLAMFIYAT is FIYAT x MIKTAR rounded once to the kuruş, half away
 *     from zero, and 0 on a complimentary line (IKRAM 1), whatever was
 *     written.
 */
CREATE TRIGGER ADISYON_FIS_AYRINTI_BIU FOR ADISYON_FIS_AYRINTI
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR GEN_ADISYON_FIS_AYRINTI;
    ELSE
    BEGIN
      SON = GEN_ID(GEN_ADISYON_FIS_AYRINTI, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(GEN_ADISYON_FIS_AYRINTI, NEW.INDEXNO - SON);
    END
  END
  ELSE IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO) THEN
    EXCEPTION GENEL_DEGISTIRILEMEZ;

  NEW.FIYAT = COALESCE(NEW.FIYAT, 0);
  NEW.MIKTAR = COALESCE(NEW.MIKTAR, 0);
  NEW.IKRAM = COALESCE(NEW.IKRAM, 0);
  NEW.TOPLAMFIYAT = IIF(NEW.IKRAM = 1, 0, MIKTAR_CARP_FIYAT(NEW.MIKTAR, NEW.FIYAT));
END^

/*
 * Keeps true after a line is written, changed or removed: the bill's
 * subtotal moves by the difference the line makes (also the bill a line was
 * moved away from), and the line's stock movement says what the line says.
 */
CREATE TRIGGER ADISYON_FIS_AYRINTI_AIUD FOR ADISYON_FIS_AYRINTI
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_ADISYON_FIS_TOPLAM', '1');
  IF (UPDATING AND NEW.LINEINDEX = OLD.LINEINDEX) THEN
  BEGIN
    IF (NEW.TOPLAMFIYAT <> OLD.TOPLAMFIYAT) THEN
      UPDATE ADISYON_FIS SET ARA_TOPLAM = ARA_TOPLAM + NEW.TOPLAMFIYAT - OLD.TOPLAMFIYAT
       WHERE INDEXNO = NEW.LINEINDEX;
  END
  ELSE
  BEGIN
    IF ((DELETING OR UPDATING) AND RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_ADISYON_FIS_SILINIYOR')
                                   IS DISTINCT FROM CAST(OLD.LINEINDEX AS VARCHAR(20))) THEN
      UPDATE ADISYON_FIS SET ARA_TOPLAM = ARA_TOPLAM - OLD.TOPLAMFIYAT WHERE INDEXNO = OLD.LINEINDEX;
    IF (INSERTING OR UPDATING) THEN
      UPDATE ADISYON_FIS SET ARA_TOPLAM = ARA_TOPLAM + NEW.TOPLAMFIYAT WHERE INDEXNO = NEW.LINEINDEX;
  END
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_ADISYON_FIS_TOPLAM', NULL);
  IF (DELETING) THEN
    EXECUTE PROCEDURE ADISYON_FIS_SATIR_ISLE (OLD.INDEXNO);
  ELSE
    EXECUTE PROCEDURE ADISYON_FIS_SATIR_ISLE (NEW.INDEXNO, IIF(INSERTING, 1, 0));
END^

/* <<< end of the text written by scripts/gen-document-triggers.mjs */

SET TERM ; ^
