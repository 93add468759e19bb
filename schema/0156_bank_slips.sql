/*
 * The bank entry and exit slips: one header table and one line table for
 * both (BORDROTIPI 1 entry, 2 exit), and the rules that post them.
 *
 * What a line posts, inside the statement that writes it, each movement
 * through the posting procedure of its table (docs/POSTING.md), with
 * K = the slip's BORDROTIPI, DOSYANO = the slip's BORDRONO and the line's
 * key as ISLEMNO:
 *   - the slip's bank: BANKA_HAREKET (K, line), TIPI K, the amount in the
 *     firm's currency in BORC on an entry and in ALACAK on an exit (none
 *     for a cheque or note: it is money when the bank collects it), and the
 *     payment form the bank card filters by in ISLEMTURU: the line's kind,
 *     but 5 (transfer) for a payment to an employee and 3 (bank advice) for
 *     an expense;
 *   - the counterpart, by the line's kind (ISLEMKODU):
 *       0 cash box        KASA_HAREKET (15 + K, line): the box pays the
 *                         deposit (ALACAK) or takes the withdrawal (BORC);
 *       1 cheque, 2 note  the item: an entry lodges it for collection
 *                         (status 3, VERILENBANKAKODU, VERILENBANKATARIHI)
 *                         from the portfolio, an exit takes it back into the
 *                         portfolio (status 0); its history row names the
 *                         slip; and KASA_HAREKET (26 + K, line) on the item's
 *                         portfolio account, out on an entry, in on an exit;
 *       3 bank advice     nothing;
 *       4 other account   BANKA_HAREKET (4, line), the opposite side
 *                         (TIPI 2 from an entry, 1 from an exit);
 *       5 current account CARI_HAREKET and CARI_HAREKET_AYRINTI (6, line),
 *                         TIPI 1 and credited from an entry, TIPI 2 and
 *                         debited from an exit;
 *       6 employee        PERSONEL_HAREKET (11, line), exit slips only;
 *       7 expense card    GIDER_HAREKET (4, line), exit slips only.
 * A cheque or note line takes amount, due date and currency from its item.
 * Changing a line, the slip's number, date or note moves every movement
 * with it; deleting a line removes its movements and puts its item back
 * where it was; deleting a slip deletes its lines.
 *
 * The header keeps TOPLAMTUTAR (sum of the lines), and ORT_GUN and ORT_VADE:
 * the amount-weighted mean of whole days from the slip's date to the lines'
 * due dates, rounded, and the date that many days after the slip's; empty
 * while the lines add up to nothing. The slip's date stands for "today" so
 * that the stored figures do not age.
 */

CREATE EXCEPTION BANKA_FISI_SATIR_TURU 'Banka Fişinde Tanımsız İşlem Türü !';
CREATE EXCEPTION BANKA_FISI_GIRISTE_YOK 'Banka Giriş Fişi ile Personel ve Genel Gider İşlemi Yapılamaz';
CREATE EXCEPTION BANKA_FISI_BANKA_TANIMSIZ 'Banka Kodu Tanımsız !';
CREATE EXCEPTION BANKA_FISI_VIRMAN 'Aynı Bankaya Virman Yapılamaz! Banka Seçimini Kontrol Ediniz';
CREATE EXCEPTION BANKA_FISI_EVRAK_YERINDE_DEGIL 'Seçilen Çek / Senet Artık Listelendiği Yerde Değil (Başka Bir Kullanıcı İşlem Yapmış). Listeyi Yenileyiniz !';
CREATE EXCEPTION BANKA_FISI_BANKA_DEGISMEZ 'Çek / Senet Satırı Olan Fişin Bankası Değiştirilemez !';

/*
 * BORDRONO is the visible number, series followed by number, made by the
 * database; it is unique over both kinds, so an entry and an exit slip
 * never share a number (the drill-downs find a slip by it alone).
 */
CREATE TABLE BANKA_BORDRO (
  INDEXNO     BIGINT NOT NULL,
  BORDROTIPI  SMALLINT NOT NULL,
  BORDRONO    VARCHAR(10),
  BANKAKOD    VARCHAR(17) NOT NULL,
  TARIH       TIMESTAMP NOT NULL,
  AYLIKVADE   INTEGER,
  ACIKLAMA    VARCHAR(40),
  TOPLAMTUTAR NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  OZELKOD     VARCHAR(10),
  IADE        SMALLINT,
  KALANTUTAR  NUMERIC(18, 2),
  YAZIILE     VARCHAR(150),
  FISINDEXNO  BIGINT,
  BORNOSOL    VARCHAR(2) NOT NULL,
  BORNOSAG    INTEGER NOT NULL,
  ORT_GUN     INTEGER,
  ORT_VADE    TIMESTAMP,
  PERSONEL    VARCHAR(20),
  CONSTRAINT PK_BANKA_BORDRO PRIMARY KEY (INDEXNO) USING INDEX BANKA_BORDROINDEX,
  CONSTRAINT UQ_BANKA_BORDRO_BORDRONO UNIQUE (BORDRONO) USING INDEX BANKA_BORDROUNIGUE,
  CONSTRAINT CK_BANKA_BORDRO_TIPI CHECK (BORDROTIPI IN (1, 2)),
  CONSTRAINT CK_BANKA_BORDRO_BORNOSAG CHECK (BORNOSAG BETWEEN 1 AND 99999999),
  CONSTRAINT CK_BANKA_BORDRO_BORNOSOL CHECK (TRIM(BORNOSOL) <> '')
);
CREATE INDEX BANKA_BORDROTARIH ON BANKA_BORDRO (TARIH);
-- Numbers are proposed over both kinds of a series.
CREATE INDEX BANKA_BORDRO_SERI ON BANKA_BORDRO (BORNOSOL, BORNOSAG);
CREATE INDEX BANKA_BORDRO_BANKA ON BANKA_BORDRO (BANKAKOD);

/*
 * PORTFOYNO names the counterpart by the line's kind (a cheque's or note's
 * portfolio number, another bank account, a current account, an employee,
 * an expense card); KASAKODU the cash box of a cash line. ONCEKI_DURUM is
 * the status a lodged item had before this line, to give it back.
 */
CREATE TABLE BANKA_BORDRO_HAREKET (
  INDEXNO      BIGINT NOT NULL,
  LINEINDEX    BIGINT NOT NULL,
  ISLEMKODU    SMALLINT NOT NULL,
  ACIKLAMA     VARCHAR(40),
  VADE         TIMESTAMP NOT NULL,
  TUTARI       NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  PORTFOYNO    VARCHAR(17),
  KASAKODU     VARCHAR(15),
  PARABIRIMI   SMALLINT DEFAULT 0,
  PARAKUR      NUMERIC(18, 8),
  S_MERKEZI    SMALLINT,
  BORDROTIPI   SMALLINT,
  ORT_GUN      INTEGER,
  ORT_VADE     TIMESTAMP,
  ONCEKI_DURUM SMALLINT,
  CONSTRAINT PK_BANKA_BORDRO_HAREKET PRIMARY KEY (INDEXNO),
  CONSTRAINT FK_BANKA_BORDRO_HAREKET_FIS FOREIGN KEY (LINEINDEX) REFERENCES BANKA_BORDRO (INDEXNO)
);
-- A responsibility centre's delete asks whether a row names it (schema/0231).
CREATE INDEX BANKA_BORDRO_HAREKET_SM ON BANKA_BORDRO_HAREKET (S_MERKEZI);
CREATE INDEX BANKA_BORDRO_HAREKET_LINE ON BANKA_BORDRO_HAREKET (LINEINDEX, INDEXNO);

CREATE GENERATOR BANKA_BORDRO;
CREATE GENERATOR BANKA_BORDRO_HAREKET;


COMMIT;

SET TERM ^ ;

/*
 * Puts a lodged item where a line moves it, or back (GERI = 1), with the
 * history row naming the slip and line. An entry lodges an item that is in
 * the portfolio (0) or bounced (5) and gives that status back; an exit
 * takes back an item lodged at this bank (3). DURUM returns the status the
 * item had before. An item that, as committed, is not where the line
 * expects it (moved by another workstation since it was listed) is
 * refused, so nothing of the line is written; one another workstation
 * holds uncommitted is the engine's write conflict, which the program tries
 * again whole. The item is the portfolio's, moved by its
 * ALINAN_EVRAK_BANKA_YAZ.
 */
CREATE PROCEDURE BANKA_FISI_EVRAK (TUR SMALLINT, K SMALLINT, PORTFOY VARCHAR(17), BANKA VARCHAR(17),
                                   TARIH TIMESTAMP, DOSYANO VARCHAR(15), SATIR BIGINT, GERI SMALLINT,
                                   ONCEKI SMALLINT)
RETURNS (DURUM SMALLINT)
AS
  DECLARE N INTEGER;
BEGIN
  EXECUTE PROCEDURE ALINAN_EVRAK_BANKA_YAZ (:TUR, :K, :PORTFOY, :BANKA, :TARIH, :DOSYANO, :SATIR, :GERI, :ONCEKI)
    RETURNING_VALUES :DURUM, :N;
  IF (N = 0 AND GERI = 0) THEN
    EXCEPTION BANKA_FISI_EVRAK_YERINDE_DEGIL;
  IF (N = 0) THEN
    EXCEPTION EVRAK_ISLEM_GORMUS;
  SUSPEND;
END^

/*
 * Removes the counterpart movement a line of kind TUR made on a slip of
 * kind K (the line went, or changed its kind).
 */
CREATE PROCEDURE BANKA_FISI_KARSI_KALDIR (TUR SMALLINT, K SMALLINT, SATIR BIGINT)
AS
BEGIN
  IF (TUR = 0) THEN
    EXECUTE PROCEDURE KASA_HAREKET_YAZ (15 + :K, :SATIR);
  ELSE IF (TUR IN (1, 2)) THEN
    EXECUTE PROCEDURE KASA_HAREKET_YAZ (26 + :K, :SATIR);
  ELSE IF (TUR = 4) THEN
    EXECUTE PROCEDURE BANKA_HAREKET_YAZ (4, :SATIR);
  ELSE IF (TUR = 5) THEN
  BEGIN
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (6, :SATIR);
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (6, :SATIR);
  END
  ELSE IF (TUR = 6) THEN
    EXECUTE PROCEDURE PERSONEL_HAREKET_YAZ (11, :SATIR);
  ELSE IF (TUR = 7) THEN
    EXECUTE PROCEDURE GIDER_HAREKET_YAZ (4, :SATIR);
END^

/*
 * Writes the movements of one line as it stands with its slip: the bank's
 * and the counterpart's (table above).
 */
CREATE PROCEDURE BANKA_FISI_SATIR_ISLE (SATIR BIGINT)
AS
  DECLARE K SMALLINT;
  DECLARE BANKA VARCHAR(17);
  DECLARE BANKAADI VARCHAR(20);
  DECLARE TAR TIMESTAMP;
  DECLARE FNO VARCHAR(10);
  DECLARE FISNOTU VARCHAR(40);
  DECLARE TUR SMALLINT;
  DECLARE KOD VARCHAR(17);
  DECLARE KASA VARCHAR(15);
  DECLARE ACK VARCHAR(40);
  DECLARE VADE TIMESTAMP;
  DECLARE TUT NUMERIC(18, 2);
  DECLARE PB SMALLINT;
  DECLARE KUR NUMERIC(18, 8);
  DECLARE MRK SMALLINT;
  DECLARE TL NUMERIC(18, 2);
  DECLARE PKASA VARCHAR(15);
  DECLARE P BIGINT;
BEGIN
  SELECT H.BORDROTIPI, H.BANKAKOD, B.BANKAADI, H.TARIH, H.BORDRONO, H.ACIKLAMA, L.ISLEMKODU, L.PORTFOYNO, L.KASAKODU, L.ACIKLAMA, L.VADE, L.TUTARI, COALESCE(L.PARABIRIMI, 0), L.PARAKUR, L.S_MERKEZI FROM BANKA_BORDRO_HAREKET L JOIN BANKA_BORDRO H ON H.INDEXNO = L.LINEINDEX LEFT JOIN BANKA B ON B.BANKAKODU = H.BANKAKOD WHERE L.INDEXNO = :SATIR
    INTO :K, :BANKA, :BANKAADI, :TAR, :FNO, :FISNOTU, :TUR, :KOD, :KASA, :ACK, :VADE, :TUT, :PB, :KUR, :MRK;
  IF (ROW_COUNT = 0) THEN
    EXIT;

  -- A line without its own description is described by its slip.
  ACK = COALESCE(NULLIF(TRIM(ACK), ''), FISNOTU);
  TL = IIF(PB = 0, TUT, TUTAR_CARP_KUR(TUT, KUR));

  -- A cheque or note lodged or taken back is on the bank's list as a
  -- cheque or note movement without an amount: the bank's balance takes it
  -- when it is collected (0208_cheque_operations.sql), once; until then it
  -- is in the bank's CEK_TOPLAM / SENET_TOPLAM, which its item keeps.
  EXECUTE PROCEDURE BANKA_HAREKET_YAZ (:K, :SATIR, :BANKA, :TAR, :K, DECODE(:TUR, 6, 5, 7, 3, :TUR), :FNO,
                                       IIF(:K = 1 AND :TUR NOT IN (1, 2), :TL, 0),
                                       IIF(:K = 2 AND :TUR NOT IN (1, 2), :TL, 0), :ACK, :MRK);
  IF (TUR = 0) THEN
    EXECUTE PROCEDURE KASA_HAREKET_YAZ (15 + :K, :SATIR, :KASA, :TAR, 3 - :K, :FNO, IIF(:K = 2, :TUT, 0),
                                        IIF(:K = 1, :TUT, 0), :ACK, :BANKAADI, :MRK);
  ELSE IF (TUR IN (1, 2)) THEN
  BEGIN
    P = CAST(TRIM(KOD) AS BIGINT);
    IF (TUR = 1) THEN
      SELECT C.KASA FROM CEKLER_ALINAN C WHERE C.PORTFOYNO = :P INTO :PKASA;
    ELSE
      SELECT S.KASA FROM SENETLER_ALINAN S WHERE S.PORTFOYNO = :P INTO :PKASA;
    IF (PKASA IS NULL) THEN
      EXECUTE PROCEDURE KASA_HAREKET_YAZ (26 + :K, :SATIR);
    ELSE
      EXECUTE PROCEDURE KASA_HAREKET_YAZ (26 + :K, :SATIR, :PKASA, :TAR, 3 - :K, :FNO, IIF(:K = 2, :TUT, 0),
                                          IIF(:K = 1, :TUT, 0), :ACK, :BANKAADI, :MRK);
  END
  ELSE IF (TUR = 4) THEN
    EXECUTE PROCEDURE BANKA_HAREKET_YAZ (4, :SATIR, :KOD, :TAR, 3 - :K, 4, :FNO, IIF(:K = 2, :TL, 0),
                                         IIF(:K = 1, :TL, 0), :ACK, :MRK);
  ELSE IF (TUR = 5) THEN
  BEGIN
    -- Money in from the account credits it; money out to it debits it.
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (6, :SATIR, :KOD, :TAR, :VADE, :FNO, IIF(:K = 2, :TL, 0),
                                        IIF(:K = 1, :TL, 0), :K, 0, 0, :ACK, :MRK);
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (6, :SATIR, :KOD, :TAR, :VADE, :FNO, IIF(:K = 2, :TL, 0),
                                        IIF(:K = 1, :TL, 0), IIF(:K = 2, :TUT, 0), IIF(:K = 1, :TUT, 0), :PB,
                                        IIF(:PB = 0, 1, :KUR), :K, 0, 0, :ACK, :MRK);
  END
  ELSE IF (TUR = 6) THEN
    EXECUTE PROCEDURE PERSONEL_HAREKET_YAZ (11, :SATIR, :KOD, :TAR, 1, :FNO, :TL, 0, :ACK, :MRK);
  ELSE IF (TUR = 7) THEN
    EXECUTE PROCEDURE GIDER_HAREKET_YAZ (4, :SATIR, :KOD, :TAR, :TL, :FNO, :ACK, NULL, :MRK);
END^

/*
 * The header's figures after its lines changed: TOPLAMTUTAR by the
 * difference D, the average days and due date from the lines.
 */
CREATE PROCEDURE BANKA_FISI_TOPLAM (FIS BIGINT, D NUMERIC(18, 2))
AS
  DECLARE TAR TIMESTAMP;
  DECLARE T NUMERIC(18, 2);
  DECLARE G NUMERIC(18, 2);
  DECLARE GUN INTEGER;
  DECLARE X INTEGER;
BEGIN
  SELECT F.TARIH FROM BANKA_BORDRO F WHERE F.INDEXNO = :FIS INTO :TAR;
  SELECT SUM(L.TUTARI), SUM(DATEDIFF(DAY FROM CAST(:TAR AS DATE) TO CAST(L.VADE AS DATE)) * L.TUTARI) FROM BANKA_BORDRO_HAREKET L WHERE L.LINEINDEX = :FIS
    INTO :T, :G;
  GUN = IIF(COALESCE(T, 0) = 0, NULL, ROUND(G / T, 0));
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_BANKA_FISI_TOPLAM', '1');
  UPDATE BANKA_BORDRO F
     SET TOPLAMTUTAR = TOPLAMTUTAR + :D, ORT_GUN = :GUN, ORT_VADE = DATEADD(DAY, :GUN, F.TARIH)
   WHERE F.INDEXNO = :FIS;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_BANKA_FISI_TOPLAM', NULL);
END^

/*
 * Keeps true for a slip:
 *   - its key comes from the generator BANKA_BORDRO, advanced for every
 *     slip (one brought along pulls the generator up);
 *   - its kind never changes, its date has no time of day;
 *   - BORDRONO is the series followed by the number;
 *   - its bank exists, and stays while cheques or notes are lodged by it;
 *   - TOPLAMTUTAR, ORT_GUN and ORT_VADE are the database's.
 */
CREATE TRIGGER BANKA_BORDRO_BIU FOR BANKA_BORDRO
ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
  DECLARE SON BIGINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR BANKA_BORDRO;
    ELSE
    BEGIN
      SON = GEN_ID(BANKA_BORDRO, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(BANKA_BORDRO, NEW.INDEXNO - SON);
    END
    NEW.TOPLAMTUTAR = 0;
    NEW.ORT_GUN = NULL;
    NEW.ORT_VADE = NULL;
  END
  ELSE
  BEGIN
    IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO OR NEW.BORDROTIPI IS DISTINCT FROM OLD.BORDROTIPI) THEN
      EXCEPTION GENEL_DEGISTIRILEMEZ;
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_BANKA_FISI_TOPLAM') IS NULL) THEN
    BEGIN
      NEW.TOPLAMTUTAR = OLD.TOPLAMTUTAR;
      NEW.ORT_GUN = OLD.ORT_GUN;
      NEW.ORT_VADE = OLD.ORT_VADE;
    END
  END
  NEW.TARIH = CAST(COALESCE(CAST(NEW.TARIH AS DATE), CURRENT_DATE) AS TIMESTAMP);
  NEW.BORDRONO = TRIM(NEW.BORNOSOL) || CAST(NEW.BORNOSAG AS VARCHAR(8));
  IF (INSERTING OR NEW.BANKAKOD IS DISTINCT FROM OLD.BANKAKOD) THEN
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM BANKA B WHERE B.BANKAKODU = NEW.BANKAKOD)) THEN
      EXCEPTION BANKA_FISI_BANKA_TANIMSIZ;
    IF (UPDATING) THEN
      IF (EXISTS (SELECT 1 FROM BANKA_BORDRO_HAREKET L WHERE L.LINEINDEX = OLD.INDEXNO AND L.ISLEMKODU IN (1, 2))) THEN
        EXCEPTION BANKA_FISI_BANKA_DEGISMEZ;
  END
END^

/*
 * Keeps true after a slip's number, date, bank or note changed: every
 * movement of its lines says the same, and so do the average figures.
 */
CREATE TRIGGER BANKA_BORDRO_AU FOR BANKA_BORDRO
ACTIVE AFTER UPDATE POSITION 0
AS
  DECLARE SATIR BIGINT;
BEGIN
  IF (NEW.BORDRONO IS NOT DISTINCT FROM OLD.BORDRONO AND NEW.TARIH IS NOT DISTINCT FROM OLD.TARIH
      AND NEW.BANKAKOD IS NOT DISTINCT FROM OLD.BANKAKOD AND NEW.ACIKLAMA IS NOT DISTINCT FROM OLD.ACIKLAMA) THEN
    EXIT;
  FOR SELECT L.INDEXNO FROM BANKA_BORDRO_HAREKET L WHERE L.LINEINDEX = NEW.INDEXNO INTO :SATIR DO
    EXECUTE PROCEDURE BANKA_FISI_SATIR_ISLE (:SATIR);
  IF (NEW.TARIH IS DISTINCT FROM OLD.TARIH) THEN
    EXECUTE PROCEDURE BANKA_FISI_TOPLAM (NEW.INDEXNO, 0);
END^

/*
 * Keeps true when a slip is deleted: its lines, and with them every
 * movement and every item move the slip made, go too.
 */
CREATE TRIGGER BANKA_BORDRO_BD FOR BANKA_BORDRO
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_BANKA_FISI_SILINIYOR', CAST(OLD.INDEXNO AS VARCHAR(20)));
  DELETE FROM BANKA_BORDRO_HAREKET L WHERE L.LINEINDEX = OLD.INDEXNO;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_BANKA_FISI_SILINIYOR', NULL);
END^

/*
 * Keeps true for a line:
 *   - its key comes from the generator BANKA_BORDRO_HAREKET and, with its
 *     slip, never changes; BORDROTIPI is its slip's;
 *   - its kind is one of the slip kind's (no employee or expense on an
 *     entry), and its counterpart exists;
 *   - a cheque or note line carries its item's amount, due date and
 *     currency, and its item is where the line put it (moved here, put
 *     back when the line goes or names another item);
 *   - a line in the firm's currency is at rate 1, one in another currency
 *     has a rate.
 */
CREATE TRIGGER BANKA_BORDRO_HAREKET_BIU FOR BANKA_BORDRO_HAREKET
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
  DECLARE K SMALLINT;
  DECLARE BANKA VARCHAR(17);
  DECLARE TAR TIMESTAMP;
  DECLARE FNO VARCHAR(10);
  DECLARE P BIGINT;
  DECLARE TUT NUMERIC(18, 2);
  DECLARE VADE DATE;
  DECLARE PB SMALLINT;
  DECLARE ACK VARCHAR(40);
  DECLARE VAR SMALLINT;
  DECLARE DURUM SMALLINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR BANKA_BORDRO_HAREKET;
    ELSE
    BEGIN
      SON = GEN_ID(BANKA_BORDRO_HAREKET, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(BANKA_BORDRO_HAREKET, NEW.INDEXNO - SON);
    END
  END
  ELSE IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO OR NEW.LINEINDEX IS DISTINCT FROM OLD.LINEINDEX) THEN
    EXCEPTION GENEL_DEGISTIRILEMEZ;

  SELECT F.BORDROTIPI, F.BANKAKOD, F.TARIH, F.BORDRONO FROM BANKA_BORDRO F WHERE F.INDEXNO = NEW.LINEINDEX
    INTO :K, :BANKA, :TAR, :FNO;
  NEW.BORDROTIPI = K;
  IF (NEW.ISLEMKODU IS NULL OR NEW.ISLEMKODU NOT BETWEEN 0 AND 7) THEN
    EXCEPTION BANKA_FISI_SATIR_TURU;
  IF (NEW.ISLEMKODU IN (6, 7) AND K = 1) THEN
    EXCEPTION BANKA_FISI_GIRISTE_YOK;
  NEW.TUTARI = COALESCE(NEW.TUTARI, 0);
  NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);

  VAR = 1;
  IF (NEW.ISLEMKODU = 0) THEN
  BEGIN
    IF (NOT EXISTS (SELECT 1 FROM KASA X WHERE X.KASAKODU = NEW.KASAKODU)) THEN
      EXCEPTION KASA_FISI_KASA_TANIMSIZ;
  END
  ELSE IF (NEW.ISLEMKODU IN (1, 2)) THEN
  BEGIN
    NEW.PORTFOYNO = TRIM(NEW.PORTFOYNO);
    IF (NEW.PORTFOYNO IS NULL OR NEW.PORTFOYNO NOT SIMILAR TO '[0-9]{1,17}') THEN
      EXCEPTION KASA_FISI_ILGILI_TANIMSIZ;
    P = CAST(NEW.PORTFOYNO AS BIGINT);
    VAR = 0;
    IF (NEW.ISLEMKODU = 1) THEN
      SELECT 1, C.TUTAR, C.VADE, C.PARABIRIMI, C.ACIKLAMA FROM CEKLER_ALINAN C WHERE C.PORTFOYNO = :P
        INTO :VAR, :TUT, :VADE, :PB, :ACK;
    ELSE
      SELECT 1, S.TUTAR, S.VADE, S.PARABIRIMI, S.ACIKLAMA FROM SENETLER_ALINAN S WHERE S.PORTFOYNO = :P
        INTO :VAR, :TUT, :VADE, :PB, :ACK;
    NEW.TUTARI = COALESCE(TUT, 0);
    NEW.VADE = COALESCE(CAST(VADE AS TIMESTAMP), NEW.VADE);
    NEW.PARABIRIMI = COALESCE(PB, 0);
    IF (NEW.ACIKLAMA IS NULL OR TRIM(NEW.ACIKLAMA) = '') THEN
      NEW.ACIKLAMA = ACK;
  END
  ELSE IF (NEW.ISLEMKODU = 4) THEN
  BEGIN
    VAR = IIF(EXISTS (SELECT 1 FROM BANKA B WHERE B.BANKAKODU = NEW.PORTFOYNO), 1, 0);
    IF (VAR = 1 AND NEW.PORTFOYNO = BANKA) THEN
      EXCEPTION BANKA_FISI_VIRMAN;
  END
  ELSE IF (NEW.ISLEMKODU = 5) THEN
    VAR = IIF(EXISTS (SELECT 1 FROM CARI_BASLIK C WHERE C.CARIKOD = NEW.PORTFOYNO), 1, 0);
  ELSE IF (NEW.ISLEMKODU = 6) THEN
    VAR = IIF(EXISTS (SELECT 1 FROM PERSONEL X WHERE X.PERSONELKODU = NEW.PORTFOYNO), 1, 0);
  ELSE IF (NEW.ISLEMKODU = 7) THEN
    VAR = IIF(EXISTS (SELECT 1 FROM GIDER_BASLIK G WHERE G.GIDERKODU = NEW.PORTFOYNO), 1, 0);
  IF (VAR = 0) THEN
    EXCEPTION KASA_FISI_ILGILI_TANIMSIZ;

  IF (NEW.PARABIRIMI = 0) THEN
    NEW.PARAKUR = 1;
  ELSE IF (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0) THEN
    EXCEPTION KUR_GIRILMEMIS;
  -- A foreign line at the lira's rate, or at none, would book its amount as
  -- lira or as nothing: every path that writes a line carries its rate.
  IF (NEW.PARABIRIMI <> 0 AND (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0 OR NEW.PARAKUR = 1)) THEN
    EXCEPTION DOVIZLI_SATIR_KURSUZ;

  -- The item: the old one back first, then the new one moved.
  IF (UPDATING) THEN
  BEGIN
    NEW.ONCEKI_DURUM = OLD.ONCEKI_DURUM;
    IF (OLD.ISLEMKODU IN (1, 2) AND (NEW.ISLEMKODU IS DISTINCT FROM OLD.ISLEMKODU
                                     OR NEW.PORTFOYNO IS DISTINCT FROM OLD.PORTFOYNO)) THEN
    BEGIN
      SELECT DURUM FROM BANKA_FISI_EVRAK (OLD.ISLEMKODU, :K, OLD.PORTFOYNO, :BANKA, :TAR, :FNO, OLD.INDEXNO, 1,
                                          OLD.ONCEKI_DURUM) INTO :DURUM;
      NEW.ONCEKI_DURUM = NULL;
    END
  END
  IF (NEW.ISLEMKODU IN (1, 2) AND (INSERTING OR NEW.ISLEMKODU IS DISTINCT FROM OLD.ISLEMKODU
                                   OR NEW.PORTFOYNO IS DISTINCT FROM OLD.PORTFOYNO)) THEN
  BEGIN
    SELECT DURUM FROM BANKA_FISI_EVRAK (NEW.ISLEMKODU, :K, NEW.PORTFOYNO, :BANKA, :TAR, :FNO, NEW.INDEXNO, 0, NULL)
      INTO :DURUM;
    NEW.ONCEKI_DURUM = DURUM;
  END
  IF (NEW.ISLEMKODU NOT IN (1, 2)) THEN
    NEW.ONCEKI_DURUM = NULL;
END^

-- Keeps true when a cheque or note line goes: its item goes back.
CREATE TRIGGER BANKA_BORDRO_HAREKET_BD FOR BANKA_BORDRO_HAREKET
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE BANKA VARCHAR(17);
  DECLARE TAR TIMESTAMP;
  DECLARE FNO VARCHAR(10);
  DECLARE DURUM SMALLINT;
BEGIN
  IF (OLD.ISLEMKODU NOT IN (1, 2)) THEN
    EXIT;
  SELECT F.BANKAKOD, F.TARIH, F.BORDRONO FROM BANKA_BORDRO F WHERE F.INDEXNO = OLD.LINEINDEX INTO :BANKA, :TAR, :FNO;
  SELECT DURUM FROM BANKA_FISI_EVRAK (OLD.ISLEMKODU, OLD.BORDROTIPI, OLD.PORTFOYNO, :BANKA, :TAR, :FNO, OLD.INDEXNO, 1,
                                      OLD.ONCEKI_DURUM) INTO :DURUM;
END^

/*
 * Keeps true after a line is written, changed or removed: its movements
 * say what the line says (a change of kind takes the old counterpart's
 * movement away), and the slip's figures follow.
 */
CREATE TRIGGER BANKA_BORDRO_HAREKET_AIUD FOR BANKA_BORDRO_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
  DECLARE FIS BIGINT;
  DECLARE K SMALLINT;
  DECLARE D NUMERIC(18, 2);
BEGIN
  FIS = IIF(DELETING, OLD.LINEINDEX, NEW.LINEINDEX);
  K = IIF(DELETING, OLD.BORDROTIPI, NEW.BORDROTIPI);
  IF (DELETING OR (UPDATING AND NEW.ISLEMKODU IS DISTINCT FROM OLD.ISLEMKODU)) THEN
    EXECUTE PROCEDURE BANKA_FISI_KARSI_KALDIR (OLD.ISLEMKODU, :K, OLD.INDEXNO);
  IF (DELETING) THEN
    EXECUTE PROCEDURE BANKA_HAREKET_YAZ (:K, OLD.INDEXNO);
  ELSE
    EXECUTE PROCEDURE BANKA_FISI_SATIR_ISLE (NEW.INDEXNO);

  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_BANKA_FISI_SILINIYOR') IS DISTINCT FROM CAST(:FIS AS VARCHAR(20))) THEN
  BEGIN
    D = IIF(DELETING, 0, NEW.TUTARI) - IIF(INSERTING, 0, OLD.TUTARI);
    IF (D <> 0 OR NOT INSERTING) THEN
      EXECUTE PROCEDURE BANKA_FISI_TOPLAM (:FIS, :D);
  END
END^

SET TERM ; ^

COMMIT;
