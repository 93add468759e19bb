/*
 * The cash receipt and payment slips: one header table and one line table
 * for both (FISTIPI 1 receipt, 2 payment), the slips' special-code list, and
 * the rules that post them.
 *
 * What a line posts, inside the statement that writes it, each movement
 * through the one posting procedure of its table (docs/POSTING.md), with
 * K = the slip's FISTIPI and DOSYANO = the slip's FISNO:
 *   - the slip's cash box: KASA_HAREKET (K, line), TIPI K, the amount in
 *     BORC on a receipt and in ALACAK on a payment;
 *   - the counterpart, by the line's kind (ISLEMKODU):
 *       0 current account  CARI_HAREKET and CARI_HAREKET_AYRINTI (11 + K, line):
 *                          credited by a receipt, debited by a payment;
 *       1 bank account     BANKA_HAREKET (7 + K, line), the opposite side;
 *       2 employee         PERSONEL_HAREKET (2 + K, line), the opposite side;
 *       3 expense card     GIDER_HAREKET (2, line), payments only;
 *       4 other cash box   KASA_HAREKET (K, -line): the slip's own code with
 *                          the opposite direction, so its drill-down opens
 *                          this slip;
 *       5 voucher          nothing;
 *       6 income card      GELIR_HAREKET (2, line), receipts only.
 * The cash boxes move in the box's currency (TUTARI); the counterparts keep
 * the firm's, so they get TUTARI x PARAKUR (the current account's detail
 * row keeps both). Changing a line, the slip's number, date, box, centre or
 * note moves every movement with it; deleting a line removes its
 * movements, deleting a slip its lines.
 */

CREATE EXCEPTION KASA_FISI_VIRMAN 'Ayın Kasaya Virman Yapılamaz! Kasa Seçimini Kotrol Ediniz';
CREATE EXCEPTION KASA_FISI_PARA_BIRIMI 'Para Birimleri Uyumsuz';
CREATE EXCEPTION KASA_FISI_GIDER 'Kasa Tahsilat Fişi ile  Genel Gider İşlemi Yapılamaz';
CREATE EXCEPTION KASA_FISI_GELIR 'Kasa Tediye Fişi ile Gelir İşlemi Yapılamaz';
CREATE EXCEPTION KASA_FISI_SATIR_TURU 'Kasa Fişinde Tanımsız İşlem Türü !';
CREATE EXCEPTION KASA_FISI_ILGILI_TANIMSIZ 'İlgili Kodu Tanımsız !';
CREATE EXCEPTION KASA_FISI_KASA_TANIMSIZ 'Kasa Kodu Tanımsız !';

-- The special codes offered on the slips of the cash, bank and current-account books.
CREATE TABLE BORDRO_OZELKODLARI (
  OZELKOD VARCHAR(10) NOT NULL,
  CONSTRAINT PK_BORDRO_OZELKODLARI PRIMARY KEY (OZELKOD)
);

/*
 * FISNO is the visible number, series followed by number, made by the
 * database. A series and number, and a visible number, belong to one slip
 * of a kind: a receipt and a payment may share them. TOPLAMTUTAR is the sum
 * of the lines, kept by the database.
 */
CREATE TABLE KASA_FISI (
  INDEXNO     BIGINT NOT NULL,
  FISTIPI     SMALLINT NOT NULL,
  KASAKODU    VARCHAR(17) NOT NULL,
  TARIH       TIMESTAMP NOT NULL,
  FISNOSOL    VARCHAR(2) NOT NULL,
  FISNOSAG    INTEGER NOT NULL,
  FISNO       VARCHAR(10),
  ACIKLAMA    VARCHAR(40),
  OZELKOD     VARCHAR(10),
  S_MERKEZI   SMALLINT,
  TOPLAMTUTAR NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  YAZIILE     VARCHAR(150),
  FISINDEXNO  BIGINT,
  CONSTRAINT PK_KASA_FISI PRIMARY KEY (INDEXNO),
  CONSTRAINT UQ_KASA_FISI_SERINO UNIQUE (FISTIPI, FISNOSOL, FISNOSAG),
  CONSTRAINT UQ_KASA_FISI_FISNO UNIQUE (FISTIPI, FISNO),
  CONSTRAINT CK_KASA_FISI_FISTIPI CHECK (FISTIPI IN (1, 2)),
  CONSTRAINT CK_KASA_FISI_FISNOSAG CHECK (FISNOSAG BETWEEN 1 AND 99999999),
  CONSTRAINT CK_KASA_FISI_FISNOSOL CHECK (TRIM(FISNOSOL) <> '')
);

-- Numbers are proposed over both kinds of a series.
CREATE INDEX KASA_FISI_SERI ON KASA_FISI (FISNOSOL, FISNOSAG);
CREATE INDEX KASA_FISI_TARIH ON KASA_FISI (TARIH);
CREATE INDEX KASA_FISI_KASA ON KASA_FISI (KASAKODU);

/*
 * CARI names the counterpart by the line's kind (a current-account, bank,
 * personnel, expense, cash or income code; "Dekont" for a voucher); ILGILI
 * is its name, filled by the database.
 */
CREATE TABLE KASA_FISI_HAREKET (
  INDEXNO    BIGINT NOT NULL,
  LINEINDEX  BIGINT NOT NULL,
  ISLEMKODU  SMALLINT NOT NULL,
  CARI       VARCHAR(40) NOT NULL,
  ILGILI     VARCHAR(50),
  ACIKLAMA   VARCHAR(40),
  VADE       TIMESTAMP,
  TUTARI     NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  PARABIRIMI SMALLINT DEFAULT 0,
  PARAKUR    NUMERIC(18, 8),
  CONSTRAINT PK_KASA_FISI_HAREKET PRIMARY KEY (INDEXNO),
  CONSTRAINT FK_KASA_FISI_HAREKET_FIS FOREIGN KEY (LINEINDEX) REFERENCES KASA_FISI (INDEXNO)
);

CREATE GENERATOR GEN_KASA_FISI;
CREATE GENERATOR GEN_KASA_FISI_HAREKET;

COMMIT;

SET TERM ^ ;

/*
 * The name of a line's counterpart by its kind, and whether the card
 * exists. A voucher names nobody.
 */
CREATE PROCEDURE KASA_FISI_ILGILI_ADI (TUR SMALLINT, KOD VARCHAR(40))
RETURNS (AD VARCHAR(82), VAR SMALLINT)
AS
BEGIN
  AD = NULL;
  VAR = 0;
  IF (TUR = 0) THEN
    SELECT C.ADISOYADI, 1 FROM CARI_BASLIK C WHERE C.CARIKOD = :KOD INTO :AD, :VAR;
  ELSE IF (TUR = 1) THEN
    SELECT B.BANKAADI, 1 FROM BANKA B WHERE B.BANKAKODU = :KOD INTO :AD, :VAR;
  ELSE IF (TUR = 2) THEN
    SELECT P.ADISOYADI, 1 FROM PERSONEL P WHERE P.PERSONELKODU = :KOD INTO :AD, :VAR;
  ELSE IF (TUR = 3) THEN
    SELECT G.GIDERAD, 1 FROM GIDER_BASLIK G WHERE G.GIDERKODU = :KOD INTO :AD, :VAR;
  ELSE IF (TUR = 4) THEN
    SELECT K.KASAADI, 1 FROM KASA K WHERE K.KASAKODU = :KOD INTO :AD, :VAR;
  ELSE IF (TUR = 5) THEN
  BEGIN
    AD = 'Dekont';
    VAR = 1;
  END
  ELSE IF (TUR = 6) THEN
    SELECT G.GELIRAD, 1 FROM GELIR_BASLIK G WHERE G.GELIRKODU = :KOD INTO :AD, :VAR;
  SUSPEND;
END^

/*
 * Removes the counterpart movement a line of kind TUR made on a slip of
 * kind K (the line went, or changed its kind).
 */
CREATE PROCEDURE KASA_FISI_KARSI_KALDIR (TUR SMALLINT, K SMALLINT, SATIR BIGINT)
AS
BEGIN
  IF (TUR = 0) THEN
  BEGIN
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (11 + :K, :SATIR);
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (11 + :K, :SATIR);
  END
  ELSE IF (TUR = 1) THEN
    EXECUTE PROCEDURE BANKA_HAREKET_YAZ (7 + :K, :SATIR);
  ELSE IF (TUR = 2) THEN
    EXECUTE PROCEDURE PERSONEL_HAREKET_YAZ (2 + :K, :SATIR);
  ELSE IF (TUR = 3) THEN
    EXECUTE PROCEDURE GIDER_HAREKET_YAZ (2, :SATIR);
  ELSE IF (TUR = 4) THEN
    EXECUTE PROCEDURE KASA_HAREKET_YAZ (:K, -:SATIR);
  ELSE IF (TUR = 6) THEN
    EXECUTE PROCEDURE GELIR_HAREKET_YAZ (2, :SATIR);
END^

/*
 * Writes the movements of one line as it stands with its slip: the slip's
 * cash movement and the counterpart's (table above). Refuses a line whose
 * currency is not its box's, and a transfer to the slip's own box; both
 * are checked here because a change of the slip's box can make them so.
 */
CREATE PROCEDURE KASA_FISI_SATIR_ISLE (SATIR BIGINT)
AS
  DECLARE K SMALLINT;
  DECLARE KASA VARCHAR(17);
  DECLARE KASAADI VARCHAR(30);
  DECLARE KPB SMALLINT;
  DECLARE TAR TIMESTAMP;
  DECLARE FNO VARCHAR(10);
  DECLARE MRK SMALLINT;
  DECLARE FISNOTU VARCHAR(40);
  DECLARE TUR SMALLINT;
  DECLARE KOD VARCHAR(40);
  DECLARE ILG VARCHAR(50);
  DECLARE ACK VARCHAR(40);
  DECLARE VADE TIMESTAMP;
  DECLARE TUT NUMERIC(18, 2);
  DECLARE PB SMALLINT;
  DECLARE KUR NUMERIC(18, 8);
  DECLARE TL NUMERIC(18, 2);
  DECLARE GIRIS NUMERIC(18, 2);
  DECLARE CIKIS NUMERIC(18, 2);
  DECLARE TLGIRIS NUMERIC(18, 2);
  DECLARE TLCIKIS NUMERIC(18, 2);
BEGIN
  SELECT H.FISTIPI, H.KASAKODU, K.KASAADI, COALESCE(K.PBIRIMI, 0), H.TARIH, H.FISNO, H.S_MERKEZI, H.ACIKLAMA,
         L.ISLEMKODU, L.CARI, L.ILGILI, L.ACIKLAMA, L.VADE, L.TUTARI, COALESCE(L.PARABIRIMI, 0), L.PARAKUR
    FROM KASA_FISI_HAREKET L JOIN KASA_FISI H ON H.INDEXNO = L.LINEINDEX LEFT JOIN KASA K ON K.KASAKODU = H.KASAKODU
   WHERE L.INDEXNO = :SATIR
    INTO :K, :KASA, :KASAADI, :KPB, :TAR, :FNO, :MRK, :FISNOTU, :TUR, :KOD, :ILG, :ACK, :VADE, :TUT, :PB, :KUR;
  IF (ROW_COUNT = 0) THEN
    EXIT;
  IF (PB <> KPB) THEN
    EXCEPTION KASA_FISI_PARA_BIRIMI;
  IF (TUR = 4 AND TRIM(KOD) = TRIM(KASA)) THEN
    EXCEPTION KASA_FISI_VIRMAN;

  -- A line without its own description is described by its slip.
  ACK = COALESCE(NULLIF(TRIM(ACK), ''), FISNOTU);
  VADE = COALESCE(VADE, TAR);
  TL = IIF(PB = 0, TUT, TUTAR_CARP_KUR(TUT, KUR));
  GIRIS = IIF(K = 1, TUT, 0);
  CIKIS = IIF(K = 2, TUT, 0);
  TLGIRIS = IIF(K = 1, TL, 0);
  TLCIKIS = IIF(K = 2, TL, 0);

  EXECUTE PROCEDURE KASA_HAREKET_YAZ (:K, :SATIR, :KASA, :TAR, :K, :FNO, :GIRIS, :CIKIS, :ACK,
                                      SUBSTRING(:ILG FROM 1 FOR 20), :MRK);
  IF (TUR = 0) THEN
  BEGIN
    -- Money in from the account credits it; money out to it debits it.
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (11 + :K, :SATIR, :KOD, :TAR, :VADE, :FNO, :TLCIKIS, :TLGIRIS, :K, 0, 0,
                                        :ACK, :MRK);
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (11 + :K, :SATIR, :KOD, :TAR, :VADE, :FNO, :TLCIKIS, :TLGIRIS, :CIKIS,
                                        :GIRIS, :PB, :KUR, :K, 0, 0, :ACK, :MRK);
  END
  ELSE IF (TUR = 1) THEN
    EXECUTE PROCEDURE BANKA_HAREKET_YAZ (7 + :K, :SATIR, :KOD, :TAR, 3 - :K, 0, :FNO, :TLCIKIS, :TLGIRIS, :ACK, :MRK);
  ELSE IF (TUR = 2) THEN
    EXECUTE PROCEDURE PERSONEL_HAREKET_YAZ (2 + :K, :SATIR, :KOD, :TAR, 3 - :K, :FNO, :TLCIKIS, :TLGIRIS, :ACK,
                                            :MRK);
  ELSE IF (TUR = 3) THEN
    EXECUTE PROCEDURE GIDER_HAREKET_YAZ (2, :SATIR, :KOD, :TAR, :TL, :FNO, :ACK, NULL, :MRK);
  ELSE IF (TUR = 4) THEN
    EXECUTE PROCEDURE KASA_HAREKET_YAZ (:K, -:SATIR, :KOD, :TAR, 3 - :K, :FNO, :CIKIS, :GIRIS, :ACK,
                                        SUBSTRING(:KASAADI FROM 1 FOR 20), :MRK);
  ELSE IF (TUR = 6) THEN
    EXECUTE PROCEDURE GELIR_HAREKET_YAZ (2, :SATIR, :KOD, :TAR, :TL, :FNO, :ACK, NULL, :MRK);
END^

/*
 * Keeps true for a slip:
 *   - its key comes from GEN_KASA_FISI, advanced for every slip (one
 *     brought along pulls the generator up);
 *   - its kind never changes, its date has no time of day;
 *   - FISNO is the series followed by the number;
 *   - its cash box exists;
 *   - TOPLAMTUTAR is the database's: a new slip starts at 0 and a write
 *     from outside leaves it as it was.
 */
CREATE TRIGGER KASA_FISI_BIU FOR KASA_FISI
ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
  DECLARE SON BIGINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR GEN_KASA_FISI;
    ELSE
    BEGIN
      SON = GEN_ID(GEN_KASA_FISI, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(GEN_KASA_FISI, NEW.INDEXNO - SON);
    END
    NEW.TOPLAMTUTAR = 0;
  END
  ELSE
  BEGIN
    IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO OR NEW.FISTIPI IS DISTINCT FROM OLD.FISTIPI) THEN
      EXCEPTION GENEL_DEGISTIRILEMEZ;
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_KASA_FISI_TOPLAM') IS NULL) THEN
      NEW.TOPLAMTUTAR = OLD.TOPLAMTUTAR;
  END
  NEW.TARIH = CAST(CAST(NEW.TARIH AS DATE) AS TIMESTAMP);
  NEW.FISNO = TRIM(NEW.FISNOSOL) || CAST(NEW.FISNOSAG AS VARCHAR(8));
  IF (INSERTING OR NEW.KASAKODU IS DISTINCT FROM OLD.KASAKODU) THEN
    IF (NOT EXISTS (SELECT 1 FROM KASA K WHERE K.KASAKODU = NEW.KASAKODU)) THEN
      EXCEPTION KASA_FISI_KASA_TANIMSIZ;
END^

/*
 * Keeps true after a slip's number, date, box, centre or note changed:
 * every movement of its lines says the same.
 */
CREATE TRIGGER KASA_FISI_AU FOR KASA_FISI
ACTIVE AFTER UPDATE POSITION 0
AS
  DECLARE SATIR BIGINT;
BEGIN
  IF (NEW.FISNO IS NOT DISTINCT FROM OLD.FISNO AND NEW.TARIH IS NOT DISTINCT FROM OLD.TARIH
      AND NEW.KASAKODU IS NOT DISTINCT FROM OLD.KASAKODU AND NEW.S_MERKEZI IS NOT DISTINCT FROM OLD.S_MERKEZI
      AND NEW.ACIKLAMA IS NOT DISTINCT FROM OLD.ACIKLAMA) THEN
    EXIT;
  FOR SELECT L.INDEXNO FROM KASA_FISI_HAREKET L WHERE L.LINEINDEX = NEW.INDEXNO INTO :SATIR DO
    EXECUTE PROCEDURE KASA_FISI_SATIR_ISLE (:SATIR);
END^

/*
 * Keeps true when a slip is deleted: its lines, and with them every
 * movement the slip made, go too.
 */
CREATE TRIGGER KASA_FISI_BD FOR KASA_FISI
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_KASA_FISI_SILINIYOR', CAST(OLD.INDEXNO AS VARCHAR(20)));
  DELETE FROM KASA_FISI_HAREKET L WHERE L.LINEINDEX = OLD.INDEXNO;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_KASA_FISI_SILINIYOR', NULL);
END^

/*
 * Keeps true for a line:
 *   - its key comes from GEN_KASA_FISI_HAREKET and, with its slip, never
 *     changes;
 *   - its kind is one of the slip kind's (no expense on a receipt, no
 *     income on a payment);
 *   - its counterpart exists, and ILGILI is the counterpart's name; a
 *     voucher names "Dekont";
 *   - a line in the firm's currency is at rate 1, one in another currency
 *     has a rate.
 */
CREATE TRIGGER KASA_FISI_HAREKET_BIU FOR KASA_FISI_HAREKET
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
  DECLARE K SMALLINT;
  DECLARE AD VARCHAR(82);
  DECLARE VAR SMALLINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR GEN_KASA_FISI_HAREKET;
    ELSE
    BEGIN
      SON = GEN_ID(GEN_KASA_FISI_HAREKET, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(GEN_KASA_FISI_HAREKET, NEW.INDEXNO - SON);
    END
  END
  ELSE IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO OR NEW.LINEINDEX IS DISTINCT FROM OLD.LINEINDEX) THEN
    EXCEPTION GENEL_DEGISTIRILEMEZ;

  SELECT F.FISTIPI FROM KASA_FISI F WHERE F.INDEXNO = NEW.LINEINDEX INTO :K;
  IF (NEW.ISLEMKODU IS NULL OR NEW.ISLEMKODU NOT BETWEEN 0 AND 6) THEN
    EXCEPTION KASA_FISI_SATIR_TURU;
  IF (NEW.ISLEMKODU = 3 AND K = 1) THEN
    EXCEPTION KASA_FISI_GIDER;
  IF (NEW.ISLEMKODU = 6 AND K = 2) THEN
    EXCEPTION KASA_FISI_GELIR;
  IF (NEW.ISLEMKODU = 5) THEN
    NEW.CARI = 'Dekont';
  SELECT AD, VAR FROM KASA_FISI_ILGILI_ADI (NEW.ISLEMKODU, NEW.CARI) INTO :AD, :VAR;
  IF (VAR = 0) THEN
    EXCEPTION KASA_FISI_ILGILI_TANIMSIZ;
  NEW.ILGILI = SUBSTRING(AD FROM 1 FOR 50);

  NEW.TUTARI = COALESCE(NEW.TUTARI, 0);
  NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);
  IF (NEW.PARABIRIMI = 0) THEN
    NEW.PARAKUR = 1;
  ELSE IF (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0) THEN
    EXCEPTION KUR_GIRILMEMIS;
  -- A foreign line at the lira's rate, or at none, would book its amount as
  -- lira or as nothing: every path that writes a line carries its rate.
  IF (NEW.PARABIRIMI <> 0 AND (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0 OR NEW.PARAKUR = 1)) THEN
    EXCEPTION DOVIZLI_SATIR_KURSUZ;
END^

/*
 * Keeps true after a line is written, changed or removed: its movements
 * say what the line says (a change of kind takes the old counterpart's
 * movement away), and the slip's TOPLAMTUTAR is the sum of its lines,
 * changed by the difference.
 */
CREATE TRIGGER KASA_FISI_HAREKET_AIUD FOR KASA_FISI_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
  DECLARE K SMALLINT;
  DECLARE FIS BIGINT;
  DECLARE D NUMERIC(18, 2);
  DECLARE X INTEGER;
BEGIN
  FIS = IIF(DELETING, OLD.LINEINDEX, NEW.LINEINDEX);
  SELECT F.FISTIPI FROM KASA_FISI F WHERE F.INDEXNO = :FIS INTO :K;
  IF (DELETING OR (UPDATING AND NEW.ISLEMKODU IS DISTINCT FROM OLD.ISLEMKODU)) THEN
    EXECUTE PROCEDURE KASA_FISI_KARSI_KALDIR (OLD.ISLEMKODU, :K, OLD.INDEXNO);
  IF (DELETING) THEN
    EXECUTE PROCEDURE KASA_HAREKET_YAZ (:K, OLD.INDEXNO);
  ELSE
    EXECUTE PROCEDURE KASA_FISI_SATIR_ISLE (NEW.INDEXNO);

  D = IIF(DELETING, 0, NEW.TUTARI) - IIF(INSERTING, 0, OLD.TUTARI);
  IF (D <> 0 AND RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_KASA_FISI_SILINIYOR') IS DISTINCT FROM
      CAST(:FIS AS VARCHAR(20))) THEN
  BEGIN
    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_KASA_FISI_TOPLAM', '1');
    UPDATE KASA_FISI F SET TOPLAMTUTAR = TOPLAMTUTAR + :D WHERE F.INDEXNO = :FIS;
    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_KASA_FISI_TOPLAM', NULL);
  END
END^

SET TERM ; ^

COMMIT;
