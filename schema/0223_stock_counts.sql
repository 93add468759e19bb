/*
 * Stock count sheets: STOK_SAYIM_BASLIK, one row per sheet with the
 * selection its rows were built from, and STOK_SAYIM_AYRINTI, one row per
 * stock of a sheet with the quantity on hand when the sheet was built and up
 * to three counts.
 *
 * The database keeps true:
 *   - keys come from the generators; a row inserted with its own key keeps
 *     it (and pulls the generator up), a sheet inserted with INDEXNO 0 or
 *     none gets the next one;
 *   - a posted sheet (ISLENMIS 1) and its rows are never changed or
 *     deleted again (SAYIM_AKTARILMIS); marking a sheet posted (ISLENMIS 0
 *     to 1) is the last change it takes. The posting itself changes the
 *     rows of the sheet it marks inside its own transaction: it names the
 *     sheet in DARVO_SAYIM_AKTARIM first;
 *   - the rows of a sheet are built once: the first row a transaction
 *     writes for a sheet that has rows is refused (SAYIM_LISTESI_VAR); the
 *     rest of that build pass. The first row also takes the sheet's row
 *     lock, so two workstations building one sheet do not both get in.
 *
 * Posting a sheet writes no stock here: it writes the waste and other-entry
 * slips of schema/0130, whose triggers post them.
 */

CREATE EXCEPTION SAYIM_AKTARILMIS  'Fiş Aktarılmış Değişiklik Yapılamaz';
CREATE EXCEPTION SAYIM_LISTESI_VAR 'Sayım Listesi Daha Önce Oluşturulmuş Yeni Satır Eklenemez !';

CREATE TABLE STOK_SAYIM_BASLIK (
  INDEXNO     BIGINT NOT NULL,
  TARIH       TIMESTAMP,
  ACIKLAMA    VARCHAR(100),
  AKTIF       SMALLINT DEFAULT 1,
  MIKTAR      NUMERIC(18, 4),
  DEPO        SMALLINT,
  STOKGURUBU  SMALLINT,
  URETICIKODU SMALLINT,
  OZELKOD1    VARCHAR(15),
  OZELKOD2    VARCHAR(15),
  OZELKOD3    VARCHAR(15),
  OZELKOD4    VARCHAR(15),
  STOKKODU    VARCHAR(30),
  ISLENMIS    SMALLINT DEFAULT 0 NOT NULL,
  CONSTRAINT PK_STOK_SAYIM_BASLIK PRIMARY KEY (INDEXNO)
);

CREATE TABLE STOK_SAYIM_AYRINTI (
  INDEXNO    BIGINT NOT NULL,
  LINEINDEX  BIGINT NOT NULL,
  STOKKODU   VARCHAR(30) NOT NULL,
  STOKAD     VARCHAR(50),
  MIKTAR     NUMERIC(18, 4) DEFAULT 0,
  DEPO       SMALLINT,
  RAF        VARCHAR(30),
  SAYIM1     NUMERIC(18, 4),
  SAYIM2     NUMERIC(18, 4),
  SAYIM3     NUMERIC(18, 4),
  ISLEM      NUMERIC(18, 4),
  FIYAT      NUMERIC(18, 6),
  PARABIRIMI SMALLINT,
  CONSTRAINT PK_STOK_SAYIM_AYRINTI PRIMARY KEY (INDEXNO),
  CONSTRAINT FK_STOK_SAYIM_AYRINTI_FIS FOREIGN KEY (LINEINDEX) REFERENCES STOK_SAYIM_BASLIK (INDEXNO)
);

-- The sheet's rows as the form and the print list them (by shelf, then
-- code), and a stock's rows on every sheet.
CREATE INDEX STOK_SAYIM_AYRINTI_SIRA ON STOK_SAYIM_AYRINTI (LINEINDEX, RAF, STOKKODU);
CREATE INDEX STOK_SAYIM_AYRINTI_STOK ON STOK_SAYIM_AYRINTI (STOKKODU);

CREATE GENERATOR GEN_STOK_SAYIM_BASLIK;
CREATE GENERATOR GEN_STOK_SAYIM_AYRINTI;

COMMIT;

SET TERM ^ ;

-- Keeps true: the sheet's key comes from its generator and never changes;
-- a posted sheet is not changed.
CREATE TRIGGER STOK_SAYIM_BASLIK_BIU FOR STOK_SAYIM_BASLIK
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR GEN_STOK_SAYIM_BASLIK;
    ELSE
    BEGIN
      SON = GEN_ID(GEN_STOK_SAYIM_BASLIK, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(GEN_STOK_SAYIM_BASLIK, NEW.INDEXNO - SON);
    END
    NEW.ISLENMIS = COALESCE(NEW.ISLENMIS, 0);
  END
  ELSE
  BEGIN
    IF (OLD.ISLENMIS = 1) THEN
      EXCEPTION SAYIM_AKTARILMIS;
    IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO) THEN
      EXCEPTION GENEL_DEGISTIRILEMEZ;
    NEW.ISLENMIS = COALESCE(NEW.ISLENMIS, 0);
  END
END^

-- Keeps true: a posted sheet is not deleted.
CREATE TRIGGER STOK_SAYIM_BASLIK_BD FOR STOK_SAYIM_BASLIK
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (OLD.ISLENMIS = 1) THEN
    EXCEPTION SAYIM_AKTARILMIS;
END^

/*
 * Keeps true for a row: its key comes from its generator and never
 * changes, nor does its sheet; the rows of a posted sheet stay as they are
 * (except for the posting of that sheet); a sheet's rows are built once.
 */
CREATE TRIGGER STOK_SAYIM_AYRINTI_BIUD FOR STOK_SAYIM_AYRINTI
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
  DECLARE SON BIGINT;
  DECLARE FIS BIGINT;
  DECLARE X INTEGER;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR GEN_STOK_SAYIM_AYRINTI;
    ELSE
    BEGIN
      SON = GEN_ID(GEN_STOK_SAYIM_AYRINTI, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(GEN_STOK_SAYIM_AYRINTI, NEW.INDEXNO - SON);
    END
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_SAYIM_OLUSTURULAN') IS DISTINCT FROM
        CAST(NEW.LINEINDEX AS VARCHAR(20))) THEN
    BEGIN
      -- The first row of this build: the sheet's lock (a posted sheet
      -- refuses it), then the sheet must have no rows yet.
      UPDATE STOK_SAYIM_BASLIK SET ISLENMIS = ISLENMIS WHERE INDEXNO = NEW.LINEINDEX;
      IF (EXISTS (SELECT 1 FROM STOK_SAYIM_AYRINTI A WHERE A.LINEINDEX = NEW.LINEINDEX)) THEN
        EXCEPTION SAYIM_LISTESI_VAR;
      X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_SAYIM_OLUSTURULAN', CAST(NEW.LINEINDEX AS VARCHAR(20)));
    END
    EXIT;
  END
  IF (UPDATING) THEN
  BEGIN
    IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO OR NEW.LINEINDEX IS DISTINCT FROM OLD.LINEINDEX) THEN
      EXCEPTION GENEL_DEGISTIRILEMEZ;
  END
  FIS = OLD.LINEINDEX;
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_SAYIM_AKTARIM') IS DISTINCT FROM CAST(:FIS AS VARCHAR(20))
      AND EXISTS (SELECT 1 FROM STOK_SAYIM_BASLIK B WHERE B.INDEXNO = :FIS AND B.ISLENMIS = 1)) THEN
    EXCEPTION SAYIM_AKTARILMIS;
END^

SET TERM ; ^

COMMIT;
