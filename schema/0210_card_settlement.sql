/*
 * The card settlement slips: one header table and one line table for both
 * kinds (BORDROTIPI 1 customer card receipts paid out by a POS account,
 * 2 company-card charges paid to the bank), and the rules that post them.
 *
 * The header's DOSYANO is the visible number, given by the database on
 * every insert (a typed or proposed number is replaced): the largest plus
 * one, read under the lock of the table's series row
 * (0180_document_numbers.sql), so both kinds share one numbering, two
 * workstations never get the same number, and a save rolled back or killed
 * takes none.
 *
 * A line names a pending item of the slip's account by its PORTFOYNO
 * (BANKA_VISA on a receipt slip, BANKA_FIRMA_VISA on a company-card slip).
 * What a line does, inside the statement that writes it, each movement
 * through the posting procedure of its table (docs/POSTING.md), with
 * DOSYANO = the slip's number and ISLEMNO = the line's key:
 *   - the item leaves status 0: 1 when the slip's date is on or after its
 *     due date, 2 before it; its settlement date (TAHSILTARIHI /
 *     ODEMETARIHI) is the slip's date. The line keeps the item's key
 *     (VISAINDEXNO) to give it back: a line deleted or naming another item
 *     puts it back to status 0 without a settlement date;
 *   - the line carries the item's amount and due date (and its description
 *     when it has none);
 *   - BANKA_HAREKET (3, line) for the amount: a receipt in (TIPI 1, BORC),
 *     a company-card payment out (TIPI 2, ALACAK);
 *   - with a commission rate above 0, the commission, TUTAR x KOMISYON / 100
 *     rounded once to kurus half away from zero and kept in KOMISYONTUTARI:
 *     BANKA_HAREKET (7, -line) out of the account (TIPI 2, ALACAK) and
 *     GIDER_HAREKET (5, line) on the account's KOMISYON_GIDER_KODU;
 *   - the header's TOPLAMTUTAR (the lines' amounts) follows by difference.
 * An item that is not pending (settled by another line, or by another
 * workstation that has not committed yet), that belongs to another account
 * or does not exist is refused in Turkish before anything is written.
 * Changing the slip's date or note moves every line's movements and the
 * items' status and date with it; deleting a slip deletes its lines.
 */

CREATE EXCEPTION VISA_FISI_BANKA_TANIMSIZ 'Banka Kodu Tanımsız !';
CREATE EXCEPTION VISA_FISI_BANKA_TURU 'Seçilen Banka Hesabı Bu Fiş Türüne Uygun Değil !';
CREATE EXCEPTION VISA_FISI_BANKA_DEGISMEZ 'Satırı Olan Visa Fişinin Bankası Değiştirilemez !';
CREATE EXCEPTION VISA_FISI_KAYIT_YOK 'Seçilen Visa Kaydı Bulunamadı !';
CREATE EXCEPTION VISA_FISI_BASKA_BANKA 'Seçilen Visa Kaydı Fişin Bankasına Ait Değil !';
CREATE EXCEPTION VISA_FISI_BEKLEMIYOR 'Seçilen Visa Kaydı Artık Beklemede Değil (Başka Bir Kullanıcı İşlem Yapmış). Listeyi Yenileyiniz !';
CREATE EXCEPTION VISA_FISI_KOMISYON 'Komisyon Oranı Geçersiz !';
CREATE EXCEPTION VISA_FISI_GIDER_KODU 'Bankanın Visa Komisyon Gider Kodu Boş, Komisyon Yazılamaz !';

CREATE TABLE BANKA_VISA_ISLEMLERI (
  DOSYANO     BIGINT NOT NULL,
  TARIH       TIMESTAMP NOT NULL,
  BANKAKOD    VARCHAR(17) NOT NULL,
  OZELKOD     VARCHAR(10),
  ACIKLAMA    VARCHAR(40),
  TOPLAMTUTAR NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  BORDROTIPI  SMALLINT NOT NULL,
  CONSTRAINT PK_BANKA_VISA_ISLEMLERI PRIMARY KEY (DOSYANO),
  CONSTRAINT CK_BANKA_VISA_ISLEMLERI_TIPI CHECK (BORDROTIPI IN (1, 2))
);
CREATE INDEX BANKA_VISA_ISLEMLERI_TARIH ON BANKA_VISA_ISLEMLERI (TARIH);
CREATE INDEX BANKA_VISA_ISLEMLERI_BANKA ON BANKA_VISA_ISLEMLERI (BANKAKOD);

CREATE TABLE BANKA_VISA_ISLEMLERI_H (
  INDEXNO        BIGINT NOT NULL,
  DOSYANO        BIGINT NOT NULL,
  ISLEMTIPI      SMALLINT,
  PORTFOYNO      VARCHAR(17) NOT NULL,
  TUTAR          NUMERIC(18, 2) DEFAULT 0,
  VADE           TIMESTAMP,
  KOMISYON       NUMERIC(9, 4) DEFAULT 0,
  ACIKLAMA       VARCHAR(50),
  VISAINDEXNO    BIGINT,
  KOMISYONTUTARI NUMERIC(18, 2) DEFAULT 0,
  CONSTRAINT PK_BANKA_VISA_ISLEMLERI_H PRIMARY KEY (INDEXNO),
  CONSTRAINT FK_BANKA_VISA_ISLEMLERI_H_FIS FOREIGN KEY (DOSYANO) REFERENCES BANKA_VISA_ISLEMLERI (DOSYANO)
);
CREATE INDEX BANKA_VISA_ISLEMLERI_H_FIS ON BANKA_VISA_ISLEMLERI_H (DOSYANO, INDEXNO);

-- The largest number, read under the series lock for the next slip.
CREATE DESCENDING INDEX BANKA_VISA_ISLEMLERI_SON ON BANKA_VISA_ISLEMLERI (DOSYANO);
CREATE GENERATOR BANKA_VISA_ISLEMLERI_H;

COMMIT;

SET TERM ^ ;

/*
 * Puts the item ITEM of kind K (1 BANKA_VISA, 2 BANKA_FIRMA_VISA) into
 * status DURUM with the settlement date TARIH, or back to 0 without a date
 * (GERI = 1). Settling needs the item pending (ISTE = 1) or held already
 * (ISTE = 0, a slip's date changed); an item another workstation holds
 * uncommitted counts as not pending. N returns the rows moved.
 */
CREATE PROCEDURE VISA_FISI_KAYIT (K SMALLINT, ITEM BIGINT, DURUM SMALLINT, TARIH TIMESTAMP, GERI SMALLINT,
                                  ISTE SMALLINT)
RETURNS (N INTEGER)
AS
BEGIN
  N = 0;
  BEGIN
    IF (K = 1) THEN
    BEGIN
      IF (GERI = 1) THEN
        UPDATE BANKA_VISA V SET DURUMU = 0, TAHSILTARIHI = NULL WHERE V.INDEXNO = :ITEM;
      ELSE IF (ISTE = 1) THEN
        UPDATE BANKA_VISA V SET DURUMU = :DURUM, TAHSILTARIHI = CAST(:TARIH AS DATE)
         WHERE V.INDEXNO = :ITEM AND V.DURUMU = 0;
      ELSE
        UPDATE BANKA_VISA V SET DURUMU = :DURUM, TAHSILTARIHI = CAST(:TARIH AS DATE) WHERE V.INDEXNO = :ITEM;
      N = ROW_COUNT;
    END
    ELSE
    BEGIN
      IF (GERI = 1) THEN
        UPDATE BANKA_FIRMA_VISA V SET DURUMU = 0, ODEMETARIHI = NULL WHERE V.INDEXNO = :ITEM;
      ELSE IF (ISTE = 1) THEN
        UPDATE BANKA_FIRMA_VISA V SET DURUMU = :DURUM, ODEMETARIHI = CAST(:TARIH AS DATE)
         WHERE V.INDEXNO = :ITEM AND V.DURUMU = 0;
      ELSE
        UPDATE BANKA_FIRMA_VISA V SET DURUMU = :DURUM, ODEMETARIHI = CAST(:TARIH AS DATE) WHERE V.INDEXNO = :ITEM;
      N = ROW_COUNT;
    END
    WHEN GDSCODE LOCK_CONFLICT, GDSCODE UPDATE_CONFLICT, GDSCODE DEADLOCK DO
      N = 0;
  END
  SUSPEND;
END^

/*
 * Writes the movements of one line as it stands with its slip, and the
 * status and settlement date of its item by the slip's date.
 */
CREATE PROCEDURE VISA_FISI_SATIR_ISLE (SATIR BIGINT)
AS
  DECLARE K SMALLINT;
  DECLARE BANKA VARCHAR(17);
  DECLARE TAR TIMESTAMP;
  DECLARE FNO BIGINT;
  DECLARE FISNOTU VARCHAR(40);
  DECLARE GIDER VARCHAR(15);
  DECLARE ITEM BIGINT;
  DECLARE TUT NUMERIC(18, 2);
  DECLARE VADE TIMESTAMP;
  DECLARE KOM NUMERIC(18, 2);
  DECLARE ACK VARCHAR(50);
  DECLARE CARI VARCHAR(40);
  DECLARE MRK SMALLINT;
  DECLARE N INTEGER;
BEGIN
  SELECT H.BORDROTIPI, H.BANKAKOD, H.TARIH, H.DOSYANO, H.ACIKLAMA, B.KOMISYON_GIDER_KODU, L.VISAINDEXNO, L.TUTAR,
         L.VADE, L.KOMISYONTUTARI, L.ACIKLAMA
    FROM BANKA_VISA_ISLEMLERI_H L JOIN BANKA_VISA_ISLEMLERI H ON H.DOSYANO = L.DOSYANO
    LEFT JOIN BANKA B ON B.BANKAKODU = H.BANKAKOD
   WHERE L.INDEXNO = :SATIR
    INTO :K, :BANKA, :TAR, :FNO, :FISNOTU, :GIDER, :ITEM, :TUT, :VADE, :KOM, :ACK;
  IF (ROW_COUNT = 0) THEN
    EXIT;
  IF (K = 1) THEN
    SELECT V.CARI, V.S_MERKEZI FROM BANKA_VISA V WHERE V.INDEXNO = :ITEM INTO :CARI, :MRK;
  ELSE
    SELECT V.CARI, V.S_MERKEZI FROM BANKA_FIRMA_VISA V WHERE V.INDEXNO = :ITEM INTO :CARI, :MRK;

  SELECT N FROM VISA_FISI_KAYIT (:K, :ITEM, IIF(:VADE IS NULL OR CAST(:TAR AS DATE) >= CAST(:VADE AS DATE), 1, 2),
                                 :TAR, 0, 0) INTO :N;
  -- A line without its own description is described by its slip.
  ACK = LEFT(COALESCE(NULLIF(TRIM(ACK), ''), FISNOTU), 40);
  EXECUTE PROCEDURE BANKA_HAREKET_YAZ (3, :SATIR, :BANKA, :TAR, :K, 3, :FNO, IIF(:K = 1, :TUT, 0),
                                       IIF(:K = 2, :TUT, 0), :ACK, :MRK);
  IF (KOM > 0) THEN
  BEGIN
    IF (GIDER IS NULL OR TRIM(GIDER) = '') THEN
      EXCEPTION VISA_FISI_GIDER_KODU;
    EXECUTE PROCEDURE BANKA_HAREKET_YAZ (7, -:SATIR, :BANKA, :TAR, 2, 3, :FNO, 0, :KOM, :ACK, :MRK);
    EXECUTE PROCEDURE GIDER_HAREKET_YAZ (5, :SATIR, :GIDER, :TAR, :KOM, :FNO, :ACK, LEFT(:CARI, 17), :MRK);
  END
  ELSE
  BEGIN
    EXECUTE PROCEDURE BANKA_HAREKET_YAZ (7, -:SATIR);
    EXECUTE PROCEDURE GIDER_HAREKET_YAZ (5, :SATIR);
  END
END^

/*
 * Keeps true for a slip:
 *   - its number is the largest plus one under the series lock, whatever
 *     was sent, and never changes; nor does its kind;
 *   - its date has no time of day (today when none);
 *   - its account exists and is of the slip's kind (a POS account for
 *     receipts, a company-card account for charges), and stays while the
 *     slip has lines;
 *   - TOPLAMTUTAR is its lines' sum, moved only by them.
 */
CREATE TRIGGER BANKA_VISA_ISLEMLERI_BIU FOR BANKA_VISA_ISLEMLERI
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE V SMALLINT;
  DECLARE F SMALLINT;
  DECLARE SON BIGINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    EXECUTE PROCEDURE BELGE_SERISI_KILITLE('BANKA_VISA_ISLEMLERI', 0, '');
    SELECT MAX(DOSYANO) FROM BANKA_VISA_ISLEMLERI INTO :SON;
    NEW.DOSYANO = COALESCE(SON, 0) + 1;
    NEW.TOPLAMTUTAR = 0;
  END
  ELSE
  BEGIN
    IF (NEW.DOSYANO IS DISTINCT FROM OLD.DOSYANO OR NEW.BORDROTIPI IS DISTINCT FROM OLD.BORDROTIPI) THEN
      EXCEPTION GENEL_DEGISTIRILEMEZ;
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_VISA_FISI_TOPLAM') IS NULL) THEN
      NEW.TOPLAMTUTAR = OLD.TOPLAMTUTAR;
  END
  NEW.TARIH = CAST(CAST(COALESCE(NEW.TARIH, CURRENT_TIMESTAMP) AS DATE) AS TIMESTAMP);
  IF (INSERTING OR NEW.BANKAKOD IS DISTINCT FROM OLD.BANKAKOD) THEN
  BEGIN
    SELECT COALESCE(B.VISA, 0), COALESCE(B.FIRMA_VIZA, 0) FROM BANKA B WHERE B.BANKAKODU = NEW.BANKAKOD INTO :V, :F;
    IF (ROW_COUNT = 0) THEN
      EXCEPTION VISA_FISI_BANKA_TANIMSIZ;
    IF ((NEW.BORDROTIPI = 1 AND V <> 1) OR (NEW.BORDROTIPI = 2 AND F <> 1)) THEN
      EXCEPTION VISA_FISI_BANKA_TURU;
    IF (UPDATING) THEN
      IF (EXISTS (SELECT 1 FROM BANKA_VISA_ISLEMLERI_H L WHERE L.DOSYANO = OLD.DOSYANO)) THEN
        EXCEPTION VISA_FISI_BANKA_DEGISMEZ;
  END
END^

/*
 * Keeps true after a slip's date or note changed: every line's movements
 * and item say the same.
 */
CREATE TRIGGER BANKA_VISA_ISLEMLERI_AU FOR BANKA_VISA_ISLEMLERI
ACTIVE AFTER UPDATE POSITION 0
AS
  DECLARE SATIR BIGINT;
BEGIN
  IF (NEW.TARIH IS NOT DISTINCT FROM OLD.TARIH AND NEW.ACIKLAMA IS NOT DISTINCT FROM OLD.ACIKLAMA) THEN
    EXIT;
  FOR SELECT L.INDEXNO FROM BANKA_VISA_ISLEMLERI_H L WHERE L.DOSYANO = NEW.DOSYANO INTO :SATIR DO
    EXECUTE PROCEDURE VISA_FISI_SATIR_ISLE (:SATIR);
END^

-- Keeps true when a slip is deleted: its lines go, and with them their movements.
CREATE TRIGGER BANKA_VISA_ISLEMLERI_BD FOR BANKA_VISA_ISLEMLERI
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_VISA_FISI_SILINIYOR', CAST(OLD.DOSYANO AS VARCHAR(20)));
  DELETE FROM BANKA_VISA_ISLEMLERI_H L WHERE L.DOSYANO = OLD.DOSYANO;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_VISA_FISI_SILINIYOR', NULL);
END^

/*
 * Keeps true for a line:
 *   - its key comes from the generator BANKA_VISA_ISLEMLERI_H and, with
 *     its slip, never changes; ISLEMTIPI is its slip's kind;
 *   - it names a pending item of the slip's account, which it holds
 *     (settled) from then on; naming another item gives the old one back;
 *   - it carries its item's amount and due date, and the commission its
 *     rate makes, rounded once to kurus.
 */
CREATE TRIGGER BANKA_VISA_ISLEMLERI_H_BIU FOR BANKA_VISA_ISLEMLERI_H
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
  DECLARE K SMALLINT;
  DECLARE BANKA VARCHAR(17);
  DECLARE TAR TIMESTAMP;
  DECLARE P BIGINT;
  DECLARE ITEM BIGINT;
  DECLARE D SMALLINT;
  DECLARE TUT NUMERIC(18, 2);
  DECLARE VADE DATE;
  DECLARE ACK VARCHAR(40);
  DECLARE N INTEGER;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    NEW.VISAINDEXNO = NULL;
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR BANKA_VISA_ISLEMLERI_H;
    ELSE
    BEGIN
      SON = GEN_ID(BANKA_VISA_ISLEMLERI_H, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(BANKA_VISA_ISLEMLERI_H, NEW.INDEXNO - SON);
    END
  END
  ELSE IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO OR NEW.DOSYANO IS DISTINCT FROM OLD.DOSYANO) THEN
    EXCEPTION GENEL_DEGISTIRILEMEZ;

  SELECT F.BORDROTIPI, F.BANKAKOD, F.TARIH FROM BANKA_VISA_ISLEMLERI F WHERE F.DOSYANO = NEW.DOSYANO
    INTO :K, :BANKA, :TAR;
  NEW.ISLEMTIPI = K;
  NEW.KOMISYON = COALESCE(NEW.KOMISYON, 0);
  IF (NEW.KOMISYON < 0 OR NEW.KOMISYON > 100) THEN
    EXCEPTION VISA_FISI_KOMISYON;

  NEW.PORTFOYNO = TRIM(NEW.PORTFOYNO);
  IF (NEW.PORTFOYNO IS NULL OR NEW.PORTFOYNO NOT SIMILAR TO '[0-9]{1,17}') THEN
    EXCEPTION VISA_FISI_KAYIT_YOK;
  P = CAST(NEW.PORTFOYNO AS BIGINT);

  IF (UPDATING) THEN
  BEGIN
    NEW.VISAINDEXNO = OLD.VISAINDEXNO;
    IF (NEW.PORTFOYNO IS NOT DISTINCT FROM OLD.PORTFOYNO) THEN
      ITEM = OLD.VISAINDEXNO;
  END

  IF (ITEM IS NULL) THEN
  BEGIN
    -- A new item: the pending one of the account first.
    IF (K = 1) THEN
      SELECT FIRST 1 V.INDEXNO, V.DURUMU FROM BANKA_VISA V WHERE V.PORTFOYNO = :P AND V.BANKAKODU = :BANKA
       ORDER BY V.DURUMU, V.INDEXNO INTO :ITEM, :D;
    ELSE
      SELECT FIRST 1 V.INDEXNO, V.DURUMU FROM BANKA_FIRMA_VISA V WHERE V.PORTFOYNO = :P AND V.BANKAKODU = :BANKA
       ORDER BY V.DURUMU, V.INDEXNO INTO :ITEM, :D;
    IF (ITEM IS NULL) THEN
    BEGIN
      IF ((K = 1 AND EXISTS (SELECT 1 FROM BANKA_VISA V WHERE V.PORTFOYNO = :P))
          OR (K = 2 AND EXISTS (SELECT 1 FROM BANKA_FIRMA_VISA V WHERE V.PORTFOYNO = :P))) THEN
        EXCEPTION VISA_FISI_BASKA_BANKA;
      EXCEPTION VISA_FISI_KAYIT_YOK;
    END
    IF (D <> 0) THEN
      EXCEPTION VISA_FISI_BEKLEMIYOR;
    -- The old item back first, then the new one held.
    IF (UPDATING AND OLD.VISAINDEXNO IS NOT NULL) THEN
      SELECT N FROM VISA_FISI_KAYIT (:K, OLD.VISAINDEXNO, 0, NULL, 1, 0) INTO :N;
  END

  IF (K = 1) THEN
    SELECT V.TUTAR, V.VADE, V.ACIKLAMA FROM BANKA_VISA V WHERE V.INDEXNO = :ITEM INTO :TUT, :VADE, :ACK;
  ELSE
    SELECT V.TUTAR, V.VADE, V.ACIKLAMA FROM BANKA_FIRMA_VISA V WHERE V.INDEXNO = :ITEM INTO :TUT, :VADE, :ACK;
  IF (ITEM IS DISTINCT FROM NEW.VISAINDEXNO) THEN
  BEGIN
    SELECT N FROM VISA_FISI_KAYIT (:K, :ITEM, IIF(:VADE IS NULL OR CAST(:TAR AS DATE) >= :VADE, 1, 2), :TAR, 0, 1)
      INTO :N;
    IF (N = 0) THEN
      EXCEPTION VISA_FISI_BEKLEMIYOR;
    NEW.VISAINDEXNO = ITEM;
  END
  NEW.TUTAR = COALESCE(TUT, 0);
  NEW.VADE = CAST(VADE AS TIMESTAMP);
  IF (K = 2 OR NEW.ACIKLAMA IS NULL OR TRIM(NEW.ACIKLAMA) = '') THEN
    NEW.ACIKLAMA = ACK;
  -- Rounded once: the exact product has six decimals, the quotient keeps
  -- them, so ROUND sees the true value (half away from zero).
  NEW.KOMISYONTUTARI = ROUND(NEW.TUTAR * NEW.KOMISYON / 100, 2);
END^

-- Keeps true when a line goes: its item is pending again.
CREATE TRIGGER BANKA_VISA_ISLEMLERI_H_BD FOR BANKA_VISA_ISLEMLERI_H
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE N INTEGER;
BEGIN
  IF (OLD.VISAINDEXNO IS NOT NULL) THEN
    SELECT N FROM VISA_FISI_KAYIT (OLD.ISLEMTIPI, OLD.VISAINDEXNO, 0, NULL, 1, 0) INTO :N;
END^

/*
 * Keeps true after a line is written, changed or removed: its movements say
 * what the line says, and the slip's total follows.
 */
CREATE TRIGGER BANKA_VISA_ISLEMLERI_H_AIUD FOR BANKA_VISA_ISLEMLERI_H
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
  DECLARE FIS BIGINT;
  DECLARE D NUMERIC(18, 2);
  DECLARE X INTEGER;
BEGIN
  FIS = IIF(DELETING, OLD.DOSYANO, NEW.DOSYANO);
  IF (DELETING) THEN
  BEGIN
    EXECUTE PROCEDURE BANKA_HAREKET_YAZ (3, OLD.INDEXNO);
    EXECUTE PROCEDURE BANKA_HAREKET_YAZ (7, -OLD.INDEXNO);
    EXECUTE PROCEDURE GIDER_HAREKET_YAZ (5, OLD.INDEXNO);
  END
  ELSE
    EXECUTE PROCEDURE VISA_FISI_SATIR_ISLE (NEW.INDEXNO);

  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_VISA_FISI_SILINIYOR') IS DISTINCT FROM CAST(:FIS AS VARCHAR(20))) THEN
  BEGIN
    D = IIF(DELETING, 0, NEW.TUTAR) - IIF(INSERTING, 0, OLD.TUTAR);
    IF (D <> 0) THEN
    BEGIN
      X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_VISA_FISI_TOPLAM', '1');
      UPDATE BANKA_VISA_ISLEMLERI F SET TOPLAMTUTAR = TOPLAMTUTAR + :D WHERE F.DOSYANO = :FIS;
      X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_VISA_FISI_TOPLAM', NULL);
    END
  END
END^

SET TERM ; ^

COMMIT;

/*
 * The card settlement slips among the new slips of schema/0180: a new
 * header of BANKA_VISA_ISLEMLERI (both kinds) names the attachment that
 * wrote it until its first line is saved or the slip is closed, so a slip
 * left without lines by a killed session is removed when the program
 * starts again, like the other documents. The header is keyed by DOSYANO,
 * which its lines also name it by; the database gives that number before
 * the row is stored (schema/0210), so the mark is made with the number the
 * header was stored under.
 *
 * A header deleted by any road (the window, the clean-up, a later tool)
 * takes its mark with it.
 */

EXECUTE PROCEDURE BELGE_TABLOSU_YAZ ('BANKA_VISA_ISLEMLERI', 'BANKA_VISA_ISLEMLERI_H', 'DOSYANO', 'DOSYANO');

COMMIT;

SET TERM ^ ;

CREATE TRIGGER BANKA_VISA_ISLEMLERI_YENI_AI FOR BANKA_VISA_ISLEMLERI
ACTIVE AFTER INSERT POSITION 30
AS
BEGIN
  EXECUTE PROCEDURE BELGE_YENI_AC ('BANKA_VISA_ISLEMLERI', NEW.DOSYANO);
END^

CREATE TRIGGER BANKA_VISA_ISLEMLERI_YENI_AD FOR BANKA_VISA_ISLEMLERI
ACTIVE AFTER DELETE POSITION 30
AS
BEGIN
  EXECUTE PROCEDURE BELGE_YENI_SIL ('BANKA_VISA_ISLEMLERI', OLD.DOSYANO);
END^

SET TERM ; ^
