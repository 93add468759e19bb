/*
 * The restaurant: menu items and their groups, the bill print's parameters,
 * the payment types, and the bills with their lines.
 *
 * A menu item (ADISYON_STOK) is what a waiter puts on a bill; it may stand
 * for a stock card (ASIL_STOK), whose stock a bill line then takes out.
 * ARA_KOD and ARA_AD are the code and the name upper-cased the Turkish way
 * (TR_BUYUK), kept by the database, for the menu searches by prefix.
 *
 * A bill (ADISYON_FIS) is numbered within its series (FIS_SOL, FIS_SAG);
 * FIS_NO is the series followed by the number, made by the database. A bill
 * of the table screen names its table (MASA 1..70); DURUM 1 marks the
 * table's open bill, and a table has at most one (ADISYON_FIS_ACIK_MASA).
 * ARA_TOPLAM is the sum of the lines' amounts and TUTAR the bill's total
 * after its discount, both kept by the database; a line's TOPLAMFIYAT is
 * kept by the database too.
 */

CREATE TABLE ADISYON_STOK_GRUP (
  INDEXNO SMALLINT NOT NULL,
  GRUP    VARCHAR(30),
  CONSTRAINT PK_ADISYON_STOK_GRUP PRIMARY KEY (INDEXNO)
);
CREATE GENERATOR GEN_ADISYON_STOK_GRUP;

CREATE TABLE ADISYON_STOK (
  STOKKODU      VARCHAR(15) NOT NULL,
  STOK_ADI      VARCHAR(50),
  FIYAT         NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ZORUNLUMIKTAR NUMERIC(18, 4) DEFAULT 1 NOT NULL,
  ASIL_STOK     VARCHAR(30),
  GRUP          SMALLINT,
  ARA_KOD       VARCHAR(15),
  ARA_AD        VARCHAR(50),
  CONSTRAINT PK_ADISYON_STOK PRIMARY KEY (STOKKODU),
  CONSTRAINT FK_ADISYON_STOK_ASIL FOREIGN KEY (ASIL_STOK) REFERENCES STOK (STOKKODU) ON UPDATE CASCADE,
  CONSTRAINT FK_ADISYON_STOK_GRUP FOREIGN KEY (GRUP) REFERENCES ADISYON_STOK_GRUP (INDEXNO) ON DELETE SET NULL
);
CREATE INDEX ADISYON_STOK_ARA_KOD ON ADISYON_STOK (ARA_KOD);
CREATE INDEX ADISYON_STOK_ARA_AD ON ADISYON_STOK (ARA_AD);

-- One row (ID 1).
CREATE TABLE ADISYON_PARAMETRE (
  ID           SMALLINT DEFAULT 1 NOT NULL,
  FIRMAAD1     VARCHAR(40),
  FIRMAAD2     VARCHAR(40),
  SATIR_SAYISI SMALLINT DEFAULT 30,
  SOLBOSLUK    SMALLINT DEFAULT 0,
  CONSTRAINT PK_ADISYON_PARAMETRE PRIMARY KEY (ID),
  CONSTRAINT CK_ADISYON_PARAMETRE_ID CHECK (ID = 1),
  CONSTRAINT CK_ADISYON_PARAMETRE_SATIR CHECK (SATIR_SAYISI IS NULL OR SATIR_SAYISI BETWEEN 0 AND 999),
  CONSTRAINT CK_ADISYON_PARAMETRE_SOL CHECK (SOLBOSLUK IS NULL OR SOLBOSLUK BETWEEN 0 AND 255)
);

CREATE TABLE ADISYON_ODEME_TIPLERI (
  TIP SMALLINT NOT NULL,
  ADI VARCHAR(30),
  CONSTRAINT PK_ADISYON_ODEME_TIPLERI PRIMARY KEY (TIP)
);

CREATE TABLE ADISYON_FIS (
  INDEXNO         BIGINT NOT NULL,
  FIS_NO          VARCHAR(10),
  FIS_SOL         VARCHAR(2) DEFAULT '' NOT NULL,
  FIS_SAG         INTEGER,
  TARIH           TIMESTAMP,
  ARA_TOPLAM      NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  TUTAR           NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ACIKLAMA        VARCHAR(150),
  ODEME_TIPI      SMALLINT DEFAULT 0,
  ODEME_LINEINDEX BIGINT,
  ISKONTO         SMALLINT DEFAULT 0 NOT NULL,
  MASA            SMALLINT,
  DURUM           SMALLINT DEFAULT 0 NOT NULL,
  ODENMEZ         BIGINT,
  PERSONEL        BIGINT,
  CONSTRAINT PK_ADISYON_FIS PRIMARY KEY (INDEXNO),
  CONSTRAINT UQ_ADISYON_FIS_SERINO UNIQUE (FIS_SOL, FIS_SAG),
  CONSTRAINT CK_ADISYON_FIS_FIS_SAG CHECK (FIS_SAG IS NULL OR FIS_SAG BETWEEN 1 AND 99999999),
  CONSTRAINT CK_ADISYON_FIS_ISKONTO CHECK (ISKONTO BETWEEN 0 AND 100),
  CONSTRAINT CK_ADISYON_FIS_MASA CHECK (MASA IS NULL OR MASA BETWEEN 1 AND 70),
  CONSTRAINT CK_ADISYON_FIS_DURUM CHECK (DURUM IN (0, 1) AND (DURUM = 0 OR MASA IS NOT NULL)),
  CONSTRAINT FK_ADISYON_FIS_ODEME FOREIGN KEY (ODEME_TIPI) REFERENCES ADISYON_ODEME_TIPLERI (TIP)
    ON UPDATE CASCADE,
  CONSTRAINT FK_ADISYON_FIS_ODENMEZ FOREIGN KEY (ODENMEZ) REFERENCES PERSONEL (INDEXNO) ON DELETE SET NULL,
  CONSTRAINT FK_ADISYON_FIS_PERSONEL FOREIGN KEY (PERSONEL) REFERENCES PERSONEL (INDEXNO) ON DELETE SET NULL
);
CREATE INDEX ADISYON_FIS_FIS_NO ON ADISYON_FIS (FIS_NO);
CREATE INDEX ADISYON_FIS_TARIH ON ADISYON_FIS (TARIH);
-- A series' largest number, read from the index's first entry of the
-- series instead of every number the series has.
CREATE DESCENDING INDEX ADISYON_FIS_SERI_SON ON ADISYON_FIS (FIS_SOL, FIS_SAG);
-- A table's open bill: one per table; the table screen reads every table's
-- state through this index (ACIK_MASA BETWEEN 1 AND 70).
CREATE UNIQUE INDEX ADISYON_FIS_ACIK_MASA ON ADISYON_FIS COMPUTED BY (IIF(DURUM = 1, MASA, NULL));
CREATE GENERATOR GEN_ADISYON_FIS;

CREATE TABLE ADISYON_FIS_AYRINTI (
  INDEXNO     BIGINT NOT NULL,
  LINEINDEX   BIGINT NOT NULL,
  STOK        VARCHAR(15) NOT NULL,
  FIYAT       NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  MIKTAR      NUMERIC(18, 4) DEFAULT 1 NOT NULL,
  TOPLAMFIYAT NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  IKRAM       SMALLINT DEFAULT 0 NOT NULL,
  CONSTRAINT PK_ADISYON_FIS_AYRINTI PRIMARY KEY (INDEXNO),
  CONSTRAINT FK_ADISYON_FIS_AYRINTI_FIS FOREIGN KEY (LINEINDEX) REFERENCES ADISYON_FIS (INDEXNO)
    ON DELETE CASCADE,
  CONSTRAINT FK_ADISYON_FIS_AYRINTI_STOK FOREIGN KEY (STOK) REFERENCES ADISYON_STOK (STOKKODU)
    ON UPDATE CASCADE,
  CONSTRAINT CK_ADISYON_FIS_AYRINTI_IKRAM CHECK (IKRAM IN (0, 1))
);
CREATE GENERATOR GEN_ADISYON_FIS_AYRINTI;

COMMIT;

SET TERM ^ ;

CREATE TRIGGER ADISYON_STOK_GRUP_BI FOR ADISYON_STOK_GRUP
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_ADISYON_STOK_GRUP;
END^

CREATE TRIGGER ADISYON_STOK_BIU FOR ADISYON_STOK
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  NEW.ARA_KOD = TR_BUYUK(NEW.STOKKODU);
  NEW.ARA_AD = TR_BUYUK(NEW.STOK_ADI);
  NEW.FIYAT = ROUND(COALESCE(NEW.FIYAT, 0), 2);
  NEW.ZORUNLUMIKTAR = COALESCE(NEW.ZORUNLUMIKTAR, 1);
END^

/*
 * Keeps true on every new bill: a key from the generator, and a number of
 * its series nobody has: the number given when it is free, otherwise (or
 * when none is given) the largest of the series + 1. Two workstations that
 * save at once meet at the unique key, and the one that waited is numbered
 * again by its next try. FIS_NO is the series followed by the number.
 */
CREATE TRIGGER ADISYON_FIS_BI FOR ADISYON_FIS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_ADISYON_FIS;
  NEW.FIS_SOL = TRIM(COALESCE(NEW.FIS_SOL, ''));
  IF (NEW.FIS_SAG IS NULL OR NEW.FIS_SAG <= 0
      OR EXISTS (SELECT 1 FROM ADISYON_FIS F WHERE F.FIS_SOL = NEW.FIS_SOL AND F.FIS_SAG = NEW.FIS_SAG)) THEN
    NEW.FIS_SAG = COALESCE((SELECT FIRST 1 F.FIS_SAG FROM ADISYON_FIS F WHERE F.FIS_SOL = NEW.FIS_SOL
                             ORDER BY F.FIS_SOL DESC, F.FIS_SAG DESC), 0) + 1;
  NEW.FIS_NO = NEW.FIS_SOL || NEW.FIS_SAG;
END^

/*
 * The bills' and the lines' other triggers (their keys past the numbering,
 * the totals, the stock movements) follow below.
 */

SET TERM ; ^

-- The print parameters' one row and the payment types every firm starts with.
INSERT INTO ADISYON_PARAMETRE (ID, FIRMAAD1, FIRMAAD2, SATIR_SAYISI, SOLBOSLUK) VALUES (1, '', '', 30, 0);
INSERT INTO ADISYON_ODEME_TIPLERI (TIP, ADI) VALUES (0, 'Nakit');
INSERT INTO ADISYON_ODEME_TIPLERI (TIP, ADI) VALUES (1, 'Kredi Kartı');

COMMIT;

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
