/*
 * Posting of the current-account collection (BORDROTIPI 1) and payment
 * (BORDROTIPI 2) slips: CARI_BORDRO headers and their CARI_BORDRO_HAREKET
 * lines. docs/ACCOUNT_SLIPS.md tells the
 * rules and the header's formulas.
 *
 * What a line posts, inside the statement that writes it, each movement
 * through its table's posting procedure (docs/POSTING.md), with K = the
 * slip's BORDROTIPI, SATIR = the line's key, DOSYANO = the slip's BORDRONO:
 *   - the slip's account: CARI_HAREKET and CARI_HAREKET_AYRINTI
 *     (4 collection / 3 payment, SATIR), ISLEMTURU = the line's kind, in the
 *     firm's currency (the detail row also in the line's): credited by a
 *     collection, debited by a payment;
 *   - a line with a KASAKODU: KASA_HAREKET (3 / 4, SATIR) on that cash or
 *     portfolio account, in, or out for a payment;
 *   - by kind (ISLEMKODU):
 *       0 cash             nothing more;
 *       1 cheque, 2 note   collection: the received item named by PORTFOYNO
 *                          is completed (amount, due date, currency, KASA,
 *                          ALINANKISI) with its first history row;
 *                          payment, line BORDROTIPI 1: the received item is
 *                          endorsed to the account (status 1, CIROKISI,
 *                          CIROTARIHI); BORDROTIPI 0: the firm's own cheque
 *                          (CEKLER_VERILEN by CEKNO) or note (SENETLER_VERILEN
 *                          by INDEXNO) is completed with its first history row;
 *       3 memo             nothing more;
 *       4 transfer         CARI_HAREKET and detail row (5, SATIR) on the
 *                          account named by PORTFOYNO, on the other side;
 *       5 card             a BANKA_VISA (collection) or BANKA_FIRMA_VISA
 *                          (payment) item on the bank account named by
 *                          PORTFOYNO, its key kept in the line's VISANO,
 *                          commission from the bank account, due date from
 *                          the line.
 * Changing a line writes its movements again in place; a line that names
 * another item (kind, PORTFOYNO, BORDROTIPI) first undoes what it did to the
 * old one. Deleting a line or slip undoes everything. An item that has moved
 * on since the line touched it (endorsed, lodged, collected, settled) keeps
 * the line as it is: BORDRO_EVRAK_ILERLEMIS.
 *
 * A collection slip pays the account's open sales invoices and stock exit
 * slips oldest first (CARI_BORDRO_KAPAMA); their KALANTUTAR is what the
 * slips left open.
 */

CREATE EXCEPTION CARI_BORDRO_SATIR_TURU 'Cari Bordroda Tanımsız Hareket Türü !';
CREATE EXCEPTION CARI_BORDRO_VIRMAN 'Cari Kendi Hesabına Virman Yapılamaz !';

/* ------------------------------------------------------------------ tables */

/*
 * A series and number, and the visible number made of them, belong to one
 * slip of a kind (a collection and a payment slip may share them). The keys
 * stop two workstations from saving the same number at once; their names
 * start with UQ_CARI_BORDRO, which the document machinery reads as "number
 * taken".
 */
CREATE TABLE CARI_BORDRO (
  INDEXNO       BIGINT NOT NULL,
  BORDROTIPI    SMALLINT NOT NULL,
  CARIKOD       VARCHAR(17) NOT NULL,
  TARIH         TIMESTAMP,
  AYLIKVADE     INTEGER,
  ACIKLAMA      VARCHAR(40),
  TOPLAMTUTAR   NUMERIC(18, 2) DEFAULT 0,
  OZELKOD       VARCHAR(10),
  IADE          SMALLINT,
  YAZIILE       VARCHAR(150),
  FISINDEXNO    BIGINT,
  BORNOSOL      VARCHAR(2),
  BORNOSAG      BIGINT,
  BORDRONO      VARCHAR(10),
  KALANTUTAR    NUMERIC(18, 2),
  VADE_FARKI    NUMERIC(18, 2),
  GUNUDE_DEGER  NUMERIC(18, 2),
  ORT_GUN       INTEGER,
  ORT_VADE      TIMESTAMP,
  CEKTOPLAM     NUMERIC(18, 2) DEFAULT 0,
  SENETTOPLAM   NUMERIC(18, 2) DEFAULT 0,
  NAKITTOPLAM   NUMERIC(18, 2) DEFAULT 0,
  DEKONTTOPLAM  NUMERIC(18, 2) DEFAULT 0,
  VISATOPLAM    NUMERIC(18, 2) DEFAULT 0,
  VIRMANTOPLAM  NUMERIC(18, 2) DEFAULT 0,
  RESMI         SMALLINT DEFAULT 1,
  S_MERKEZI     SMALLINT,
  OLUSTURAN     VARCHAR(15),
  CONSTRAINT PK_CARI_BORDRO PRIMARY KEY (INDEXNO),
  CONSTRAINT UQ_CARI_BORDRO_SERINO UNIQUE (BORDROTIPI, BORNOSOL, BORNOSAG),
  CONSTRAINT UQ_CARI_BORDRO_BORDRONO UNIQUE (BORDROTIPI, BORDRONO),
  CONSTRAINT CK_CARI_BORDRO_TIPI CHECK (BORDROTIPI IN (1, 2)),
  CONSTRAINT CK_CARI_BORDRO_BORNOSAG CHECK (BORNOSAG IS NULL OR BORNOSAG BETWEEN 1 AND 99999999)
);
CREATE INDEX CARI_BORDRO_CARIKOD ON CARI_BORDRO (CARIKOD);
-- Numbers are proposed over both kinds of a series.
CREATE DESCENDING INDEX CARI_BORDRO_SERI_SON ON CARI_BORDRO (BORNOSOL, BORNOSAG);
-- The retail screen's day report: a user's collection slips of one day,
-- read each time a sale is paid.
CREATE INDEX CARI_BORDRO_OLUSTURAN_TARIH ON CARI_BORDRO (OLUSTURAN, TARIH);
CREATE GENERATOR Cari_Bordro;

CREATE TABLE CARI_BORDRO_HAREKET (
  INDEXNO    BIGINT NOT NULL,
  LINEINDEX  BIGINT NOT NULL,
  ISLEMKODU  SMALLINT NOT NULL,
  ACIKLAMA   VARCHAR(40),
  VADE       TIMESTAMP NOT NULL,
  TUTARI     NUMERIC(18, 2) NOT NULL,
  PORTFOYNO  VARCHAR(17),
  BORDROTIPI SMALLINT,
  PARABIRIMI SMALLINT DEFAULT 0,
  PARAKUR    NUMERIC(18, 6) DEFAULT 1,
  KASAKODU   VARCHAR(15),
  VISANO     BIGINT,
  S_MERKEZI  SMALLINT,
  CONSTRAINT PK_CARI_BORDRO_HAREKET PRIMARY KEY (INDEXNO)
);
-- A responsibility centre's delete asks whether a row names it (schema/0231).
CREATE INDEX CARI_BORDRO_HAREKET_SM ON CARI_BORDRO_HAREKET (S_MERKEZI);
CREATE INDEX CARI_BORDRO_HAREKET_LINE ON CARI_BORDRO_HAREKET (LINEINDEX, INDEXNO);
-- The line that names an item, found by the item (the login cleanup).
CREATE INDEX CARI_BORDRO_HAREKET_PORTFOY ON CARI_BORDRO_HAREKET (ISLEMKODU, PORTFOYNO);
CREATE GENERATOR CARI_BORDRO_HAREKET;

CREATE TABLE CARI_BORDRO_TIPLERI (
  TIP SMALLINT NOT NULL,
  ADI VARCHAR(8),
  CONSTRAINT PK_CARI_BORDRO_TIPLERI PRIMARY KEY (TIP)
);

INSERT INTO CARI_BORDRO_TIPLERI (TIP, ADI) VALUES (0, 'Nakit');
INSERT INTO CARI_BORDRO_TIPLERI (TIP, ADI) VALUES (1, 'Çek');
INSERT INTO CARI_BORDRO_TIPLERI (TIP, ADI) VALUES (2, 'Senet');
INSERT INTO CARI_BORDRO_TIPLERI (TIP, ADI) VALUES (3, 'Dekont');
INSERT INTO CARI_BORDRO_TIPLERI (TIP, ADI) VALUES (4, 'Virman');
INSERT INTO CARI_BORDRO_TIPLERI (TIP, ADI) VALUES (5, 'Visa');

/*
 * What each collection slip has paid of which document: BELGE_TURU 1 a
 * sales invoice (FATURA), 2 a stock exit slip (STOK_FIS).
 */
CREATE TABLE CARI_BORDRO_KAPAMA (
  BORDRO     BIGINT NOT NULL,
  BELGE_TURU SMALLINT NOT NULL,
  BELGE      BIGINT NOT NULL,
  TUTAR      NUMERIC(18, 2) NOT NULL,
  CONSTRAINT PK_CARI_BORDRO_KAPAMA PRIMARY KEY (BORDRO, BELGE_TURU, BELGE),
  CONSTRAINT CK_CARI_BORDRO_KAPAMA_TURU CHECK (BELGE_TURU IN (1, 2))
);
CREATE INDEX CARI_BORDRO_KAPAMA_BELGE ON CARI_BORDRO_KAPAMA (BELGE_TURU, BELGE);


COMMIT;

SET TERM ^ ;

/* ================================================================ matching */

/*
 * A document's KALANTUTAR brought up to date from its matches: the owner's
 * procedure writes the document, which runs its triggers (FATURA_KAPAMA_BIU,
 * STOK_FIS_KAPAMA_BIU), under a flag that keeps the balances it printed.
 */
CREATE PROCEDURE CARI_BORDRO_BELGE_YENILE (TUR SMALLINT, BELGE BIGINT)
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_KAPAMA_YENILE', '1');
  IF (TUR = 1) THEN
    EXECUTE PROCEDURE FATURA_KALAN_YENILE (:BELGE);
  ELSE
    EXECUTE PROCEDURE STOK_FIS_KALAN_YENILE (:BELGE);
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_KAPAMA_YENILE', NULL);
END^

/*
 * Pays TUTAR more of slip FIS against the account's open sales invoices and
 * stock exit slips, oldest first (date, then invoices before slips, then
 * key). What finds nothing open stays unmatched.
 */
CREATE PROCEDURE CARI_BORDRO_KAPAT_EKLE (FIS BIGINT, CARI VARCHAR(17), TUTAR NUMERIC(18, 2))
AS
  DECLARE KALAN NUMERIC(18, 2);
  DECLARE TUR SMALLINT;
  DECLARE BELGE BIGINT;
  DECLARE TAR TIMESTAMP;
  DECLARE ACIK NUMERIC(18, 2);
  DECLARE AL NUMERIC(18, 2);
BEGIN
  KALAN = TUTAR;
  IF (KALAN IS NULL OR KALAN <= 0) THEN
    EXIT;
  FOR SELECT 1, F.INDEXNO, F.TARIH, F.KALANTUTAR FROM FATURA F
       WHERE F.CARIKOD = :CARI AND F.KALANTUTAR > 0 AND F.TIP = 2 AND F.IADE = 0 AND F.ACIKKAPALI = 0
      UNION ALL
      SELECT 2, S.INDEXNO, S.TARIH, S.KALANTUTAR FROM STOK_FIS S
       WHERE S.CARIKOD = :CARI AND S.KALANTUTAR > 0 AND S.TIP = 2 AND S.IADE = 0 AND S.KAPALI = 0
         AND S.FATURANO IS NULL
      ORDER BY 3, 1, 2
      INTO :TUR, :BELGE, :TAR, :ACIK DO
  BEGIN
    IF (KALAN <= 0) THEN
      LEAVE;
    AL = MINVALUE(KALAN, ACIK);
    UPDATE CARI_BORDRO_KAPAMA K SET K.TUTAR = K.TUTAR + :AL
     WHERE K.BORDRO = :FIS AND K.BELGE_TURU = :TUR AND K.BELGE = :BELGE;
    IF (ROW_COUNT = 0) THEN
      INSERT INTO CARI_BORDRO_KAPAMA (BORDRO, BELGE_TURU, BELGE, TUTAR) VALUES (:FIS, :TUR, :BELGE, :AL);
    EXECUTE PROCEDURE CARI_BORDRO_BELGE_YENILE (:TUR, :BELGE);
    KALAN = KALAN - AL;
  END
END^

/*
 * Gives back TUTAR of what slip FIS has paid, newest document first.
 */
CREATE PROCEDURE CARI_BORDRO_KAPAT_AZALT (FIS BIGINT, TUTAR NUMERIC(18, 2))
AS
  DECLARE KALAN NUMERIC(18, 2);
  DECLARE TUR SMALLINT;
  DECLARE BELGE BIGINT;
  DECLARE ESKI NUMERIC(18, 2);
  DECLARE TAR TIMESTAMP;
  DECLARE VER NUMERIC(18, 2);
BEGIN
  KALAN = TUTAR;
  FOR SELECT K.BELGE_TURU, K.BELGE, K.TUTAR, COALESCE(F.TARIH, S.TARIH) FROM CARI_BORDRO_KAPAMA K
        LEFT JOIN FATURA F ON K.BELGE_TURU = 1 AND F.INDEXNO = K.BELGE
        LEFT JOIN STOK_FIS S ON K.BELGE_TURU = 2 AND S.INDEXNO = K.BELGE
       WHERE K.BORDRO = :FIS
       ORDER BY 4 DESC, 1 DESC, 2 DESC
      INTO :TUR, :BELGE, :ESKI, :TAR DO
  BEGIN
    IF (KALAN <= 0) THEN
      LEAVE;
    VER = MINVALUE(KALAN, ESKI);
    IF (VER = ESKI) THEN
      DELETE FROM CARI_BORDRO_KAPAMA K WHERE K.BORDRO = :FIS AND K.BELGE_TURU = :TUR AND K.BELGE = :BELGE;
    ELSE
      UPDATE CARI_BORDRO_KAPAMA K SET K.TUTAR = K.TUTAR - :VER
       WHERE K.BORDRO = :FIS AND K.BELGE_TURU = :TUR AND K.BELGE = :BELGE;
    EXECUTE PROCEDURE CARI_BORDRO_BELGE_YENILE (:TUR, :BELGE);
    KALAN = KALAN - VER;
  END
END^

/*
 * Brings what slip FIS has paid to HEDEF (its total): more is matched
 * against open documents, less is given back from the newest. Only the
 * documents whose share changes are written.
 */
CREATE PROCEDURE CARI_BORDRO_KAPAT_ESITLE (FIS BIGINT, CARI VARCHAR(17), HEDEF NUMERIC(18, 2))
AS
  DECLARE M NUMERIC(18, 2);
BEGIN
  HEDEF = MAXVALUE(COALESCE(HEDEF, 0), 0);
  SELECT COALESCE(SUM(K.TUTAR), 0) FROM CARI_BORDRO_KAPAMA K WHERE K.BORDRO = :FIS INTO :M;
  IF (HEDEF > M) THEN
    EXECUTE PROCEDURE CARI_BORDRO_KAPAT_EKLE (:FIS, :CARI, :HEDEF - :M);
  ELSE IF (HEDEF < M) THEN
    EXECUTE PROCEDURE CARI_BORDRO_KAPAT_AZALT (:FIS, :M - :HEDEF);
END^

-- Undoes every match of one collection slip: its documents are open again.
CREATE PROCEDURE FATURA_STOKFISI_KAPAT_IPTAL (INDEXNO BIGINT)
AS
  DECLARE TUR SMALLINT;
  DECLARE BELGE BIGINT;
BEGIN
  FOR SELECT K.BELGE_TURU, K.BELGE FROM CARI_BORDRO_KAPAMA K WHERE K.BORDRO = :INDEXNO
      INTO :TUR, :BELGE DO
  BEGIN
    DELETE FROM CARI_BORDRO_KAPAMA K WHERE K.BORDRO = :INDEXNO AND K.BELGE_TURU = :TUR AND K.BELGE = :BELGE;
    EXECUTE PROCEDURE CARI_BORDRO_BELGE_YENILE (:TUR, :BELGE);
  END
END^

/*
 * Matches one collection slip again from nothing: TOPLAMTUTAR of it paid
 * against the open documents of CARIKOD, oldest first.
 */
CREATE PROCEDURE FATURA_SOKFISI_KAPAT (CARIKOD VARCHAR(17), TOPLAMTUTAR NUMERIC(18, 2), INDEXNO BIGINT)
AS
BEGIN
  EXECUTE PROCEDURE FATURA_STOKFISI_KAPAT_IPTAL (:INDEXNO);
  EXECUTE PROCEDURE CARI_BORDRO_KAPAT_ESITLE (:INDEXNO, :CARIKOD, :TOPLAMTUTAR);
END^

/* ============================================================ slip header */

/*
 * The header's database values from its lines, each line in the firm's
 * currency (TUTARI x PARAKUR, the lira as it is): TOPLAMTUTAR and the six
 * kind totals; ORT_GUN the days from the slip's date to the lines' due
 * dates weighted by amount, ORT_VADE the slip's date plus those days;
 * VADE_FARKI the account's monthly rate (CARI_BASLIK.VADE_FARKI, percent)
 * on the total for ORT_GUN days (a month of 30), none when ORT_GUN is not
 * above 0; GUNUDE_DEGER the total less VADE_FARKI. Reads the slip's own
 * lines only, never the account's history.
 */
CREATE PROCEDURE CARI_BORDRO_TOPLAMLAR (FIS BIGINT)
AS
  DECLARE TAR DATE;
  DECLARE ORAN NUMERIC(9, 4);
  DECLARE T NUMERIC(18, 2);
  DECLARE T0 NUMERIC(18, 2);
  DECLARE T1 NUMERIC(18, 2);
  DECLARE T2 NUMERIC(18, 2);
  DECLARE T3 NUMERIC(18, 2);
  DECLARE T4 NUMERIC(18, 2);
  DECLARE T5 NUMERIC(18, 2);
  DECLARE KT BIGINT;
  DECLARE KG BIGINT;
  DECLARE GUN INTEGER;
  DECLARE OV TIMESTAMP;
  DECLARE VF NUMERIC(18, 2);
  DECLARE X INTEGER;
BEGIN
  SELECT CAST(H.TARIH AS DATE), COALESCE(C.VADE_FARKI, 0) FROM CARI_BORDRO H
    LEFT JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD
   WHERE H.INDEXNO = :FIS
    INTO :TAR, :ORAN;
  IF (ROW_COUNT = 0) THEN
    EXIT;
  SELECT COALESCE(SUM(X.TL), 0), COALESCE(SUM(IIF(X.TUR = 0, X.TL, 0)), 0), COALESCE(SUM(IIF(X.TUR = 1, X.TL, 0)), 0),
         COALESCE(SUM(IIF(X.TUR = 2, X.TL, 0)), 0), COALESCE(SUM(IIF(X.TUR = 3, X.TL, 0)), 0),
         COALESCE(SUM(IIF(X.TUR = 4, X.TL, 0)), 0), COALESCE(SUM(IIF(X.TUR = 5, X.TL, 0)), 0),
         COALESCE(SUM(CAST(X.TL * 100 AS BIGINT)), 0),
         COALESCE(SUM(CAST(X.TL * 100 AS BIGINT) * DATEDIFF(DAY FROM :TAR TO CAST(X.VADE AS DATE))), 0)
    FROM (SELECT L.ISLEMKODU AS TUR, L.VADE AS VADE,
                 IIF(L.PARABIRIMI = 0, L.TUTARI, TUTAR_CARP_KUR(L.TUTARI, L.PARAKUR)) AS TL
            FROM CARI_BORDRO_HAREKET L WHERE L.LINEINDEX = :FIS) X
    INTO :T, :T0, :T1, :T2, :T3, :T4, :T5, :KT, :KG;
  GUN = NULL;
  OV = NULL;
  VF = 0;
  IF (KT <> 0) THEN
  BEGIN
    GUN = BOL_YUVARLA(KG, KT, 0);
    OV = CAST(DATEADD(GUN DAY TO TAR) AS TIMESTAMP);
    -- T x ORAN % x GUN / 30 in kuruş: KT x (ORAN x 10^4) x GUN / (100 x 10^4 x 30) x 100.
    IF (GUN > 0 AND ORAN > 0) THEN
      VF = CAST(BOL_YUVARLA(KT * GUN * CAST(ORAN * 10000 AS BIGINT), 30000000, 0) AS NUMERIC(18, 2)) / 100;
  END
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_BORDRO_TOPLAM', '1');
  UPDATE CARI_BORDRO H
     SET TOPLAMTUTAR = :T, NAKITTOPLAM = :T0, CEKTOPLAM = :T1, SENETTOPLAM = :T2, DEKONTTOPLAM = :T3,
         VIRMANTOPLAM = :T4, VISATOPLAM = :T5, ORT_GUN = :GUN, ORT_VADE = :OV, VADE_FARKI = :VF,
         GUNUDE_DEGER = :T - :VF
   WHERE H.INDEXNO = :FIS;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_BORDRO_TOPLAM', NULL);
END^

/* ================================================================ items */

/*
 * Undoes what a line did (its values as they were: kind TUR, PORTFOYNO
 * PNO, line BORDROTIPI BTIP, VISANO) on a slip of kind K: a transfer's
 * movement of the other account goes; a cheque, note or card item is put
 * back by its owner (EVRAK_CARI_BORDRO_GERI, BANKA_VISA_GERI), refused
 * (BORDRO_EVRAK_ILERLEMIS) when the item is no longer where the line left
 * it.
 */
CREATE PROCEDURE CARI_BORDRO_SATIR_GERI (K SMALLINT, SATIR BIGINT, TUR SMALLINT, PNO VARCHAR(17),
                                         BTIP SMALLINT, VISANO BIGINT)
AS
BEGIN
  IF (TUR = 4) THEN
  BEGIN
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (5, :SATIR);
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (5, :SATIR);
    EXIT;
  END
  IF (TUR = 5) THEN
    EXECUTE PROCEDURE BANKA_VISA_GERI (:K, :VISANO);
  ELSE IF (TUR IN (1, 2)) THEN
    EXECUTE PROCEDURE EVRAK_CARI_BORDRO_GERI (:K, :SATIR, :TUR, :PNO, :BTIP);
END^

/* ================================================================= lines */

/*
 * Writes every posting of one line as it stands with its slip (table at
 * the top). YENI as in EVRAK_CARI_BORDRO_YAZ.
 */
CREATE PROCEDURE CARI_BORDRO_SATIR_ISLE (SATIR BIGINT, YENI SMALLINT)
AS
  DECLARE K SMALLINT;
  DECLARE CARI VARCHAR(17);
  DECLARE CARIADI VARCHAR(250);
  DECLARE TAR TIMESTAMP;
  DECLARE FNO VARCHAR(10);
  DECLARE MRK SMALLINT;
  DECLARE RSM SMALLINT;
  DECLARE FISNOTU VARCHAR(40);
  DECLARE TUR SMALLINT;
  DECLARE ACK VARCHAR(40);
  DECLARE VADE TIMESTAMP;
  DECLARE TUT NUMERIC(18, 2);
  DECLARE PB SMALLINT;
  DECLARE KUR NUMERIC(18, 6);
  DECLARE PNO VARCHAR(17);
  DECLARE BTIP SMALLINT;
  DECLARE KASA VARCHAR(15);
  DECLARE VISANO BIGINT;
  DECLARE TL NUMERIC(18, 2);
  DECLARE IK SMALLINT;
  DECLARE KK SMALLINT;
  DECLARE TP SMALLINT;
  DECLARE BRC NUMERIC(18, 2);
  DECLARE ALC NUMERIC(18, 2);
  DECLARE KBRC NUMERIC(18, 2);
  DECLARE KALC NUMERIC(18, 2);
BEGIN
  SELECT H.BORDROTIPI, H.CARIKOD, C.ADISOYADI, H.TARIH, H.BORDRONO, H.S_MERKEZI, H.RESMI, H.ACIKLAMA,
         L.ISLEMKODU, L.ACIKLAMA, L.VADE, L.TUTARI, L.PARABIRIMI, L.PARAKUR, L.PORTFOYNO, L.BORDROTIPI,
         L.KASAKODU, L.VISANO
    FROM CARI_BORDRO_HAREKET L JOIN CARI_BORDRO H ON H.INDEXNO = L.LINEINDEX
    LEFT JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD
   WHERE L.INDEXNO = :SATIR
    INTO :K, :CARI, :CARIADI, :TAR, :FNO, :MRK, :RSM, :FISNOTU, :TUR, :ACK, :VADE, :TUT, :PB, :KUR, :PNO, :BTIP,
         :KASA, :VISANO;
  IF (ROW_COUNT = 0) THEN
    EXIT;

  -- A line without its own description is described by its slip.
  ACK = COALESCE(NULLIF(TRIM(ACK), ''), FISNOTU);
  TL = IIF(PB = 0, TUT, TUTAR_CARP_KUR(TUT, KUR));
  IK = IIF(K = 1, 4, 3);
  KK = IIF(K = 1, 3, 4);
  -- A collection credits the account, a payment debits it.
  TP = IIF(K = 1, 1, 2);
  BRC = IIF(K = 2, TL, 0);
  ALC = IIF(K = 1, TL, 0);
  KBRC = IIF(K = 2, TUT, 0);
  KALC = IIF(K = 1, TUT, 0);

  EXECUTE PROCEDURE CARI_HAREKET_YAZ (:IK, :SATIR, :CARI, :TAR, :VADE, :FNO, :BRC, :ALC, :TP, :TUR, 0, :ACK,
                                      :MRK, :RSM);
  EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:IK, :SATIR, :CARI, :TAR, :VADE, :FNO, :BRC, :ALC, :KBRC, :KALC, :PB, :KUR,
                                      :TP, :TUR, 0, :ACK, :MRK, :RSM);
  IF (KASA IS NULL) THEN
    EXECUTE PROCEDURE KASA_HAREKET_YAZ (:KK, :SATIR);
  ELSE
    EXECUTE PROCEDURE KASA_HAREKET_YAZ (:KK, :SATIR, :KASA, :TAR, :TP, :FNO, :KALC, :KBRC, :ACK,
                                        SUBSTRING(:CARIADI FROM 1 FOR 20), :MRK);

  IF (TUR = 4) THEN
  BEGIN
    IF (TRIM(PNO) = TRIM(CARI)) THEN
      EXCEPTION CARI_BORDRO_VIRMAN;
    IF (NOT EXISTS (SELECT 1 FROM CARI_BASLIK C WHERE C.CARIKOD = :PNO)) THEN
      EXCEPTION CARI_TANIMSIZ;
    -- The other account takes the other side.
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (5, :SATIR, :PNO, :TAR, :VADE, :FNO, :ALC, :BRC, 3 - :TP, 4, 0, :ACK,
                                        :MRK, :RSM);
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (5, :SATIR, :PNO, :TAR, :VADE, :FNO, :ALC, :BRC, :KALC, :KBRC, :PB, :KUR,
                                        3 - :TP, 4, 0, :ACK, :MRK, :RSM);
  END
  ELSE IF (TUR IN (1, 2)) THEN
    EXECUTE PROCEDURE EVRAK_CARI_BORDRO_YAZ (:K, :SATIR, :YENI, :TUR, :PNO, :BTIP, :CARI, :TAR, :FNO, :VADE,
                                             :TUT, :PB, :KASA, :MRK);
  ELSE IF (TUR = 5) THEN
    EXECUTE PROCEDURE BANKA_VISA_YAZ (:K, :VISANO, :PNO, :CARI, :ACK, :TAR, :VADE, :TL, :MRK);
END^

/* ======================================== slips and lines of other areas */

/*
 * What the areas above the accounts ask of the slips; they never write the
 * slip tables themselves. The slip's and the lines' own triggers post them
 * as any other.
 *
 * CARI_BORDRO_AC: a slip's header (the retail sale's collection slip); a
 * number another workstation took meanwhile fails on UQ_CARI_BORDRO_* as
 * the table's own insert does.
 * CARI_BORDRO_SATIR_EKLE: a line of the slip LINEINDEX (the instalment
 * planner's items, the firm's cheques in bulk, card instalments, the
 * retail payment).
 */
CREATE PROCEDURE CARI_BORDRO_AC (
  BORDROTIPI SMALLINT, BORNOSOL VARCHAR(2), BORNOSAG BIGINT, CARIKOD VARCHAR(17), TARIH TIMESTAMP,
  ACIKLAMA VARCHAR(40), RESMI SMALLINT, S_MERKEZI SMALLINT, OLUSTURAN VARCHAR(15))
RETURNS (INDEXNO BIGINT)
AS
BEGIN
  INSERT INTO CARI_BORDRO (INDEXNO, BORNOSOL, BORNOSAG, BORDROTIPI, ACIKLAMA, RESMI, S_MERKEZI, TARIH, OLUSTURAN,
                           CARIKOD)
  VALUES (NULL, :BORNOSOL, :BORNOSAG, :BORDROTIPI, :ACIKLAMA, :RESMI, :S_MERKEZI, :TARIH, :OLUSTURAN, :CARIKOD)
  RETURNING INDEXNO INTO :INDEXNO;
END^

CREATE PROCEDURE CARI_BORDRO_SATIR_EKLE (
  LINEINDEX BIGINT, ISLEMKODU SMALLINT, BORDROTIPI SMALLINT, TUTARI NUMERIC(18, 2), VADE TIMESTAMP,
  ACIKLAMA VARCHAR(40), PORTFOYNO VARCHAR(17), KASAKODU VARCHAR(15), PARABIRIMI SMALLINT = 0,
  PARAKUR NUMERIC(18, 6) = 1, S_MERKEZI SMALLINT = NULL)
RETURNS (INDEXNO BIGINT)
AS
BEGIN
  INSERT INTO CARI_BORDRO_HAREKET (INDEXNO, LINEINDEX, ISLEMKODU, BORDROTIPI, TUTARI, VADE, ACIKLAMA, PORTFOYNO,
                                   KASAKODU, PARABIRIMI, PARAKUR, S_MERKEZI)
  VALUES (NULL, :LINEINDEX, :ISLEMKODU, :BORDROTIPI, :TUTARI, :VADE, :ACIKLAMA, :PORTFOYNO,
          :KASAKODU, :PARABIRIMI, :PARAKUR, :S_MERKEZI)
  RETURNING INDEXNO INTO :INDEXNO;
END^

/* =============================================================== triggers */

/*
 * Keeps true for a slip:
 *   - its key comes from the generator Cari_Bordro: a key sent as 0, or one
 *     the generator has passed already (a proposal another workstation
 *     took meanwhile), is replaced by the next value; a key beyond the
 *     generator (a slip brought along) pulls it up, and is kept only when
 *     nobody moved the generator at the same moment;
 *   - its kind never changes; its date has no time of day (today when
 *     none);
 *   - BORDRONO is the series followed by the number;
 *   - its account exists and is active;
 *   - the totals and the values made from the lines are the database's: a
 *     new slip starts without them and a write from outside leaves them.
 */
CREATE TRIGGER CARI_BORDRO_BI FOR CARI_BORDRO
ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
  DECLARE SON BIGINT;
  DECLARE AKT SMALLINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    SON = GEN_ID(Cari_Bordro, 0);
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO <= SON) THEN
      NEW.INDEXNO = NEXT VALUE FOR Cari_Bordro;
    ELSE IF (GEN_ID(Cari_Bordro, NEW.INDEXNO - SON) <> NEW.INDEXNO) THEN
      NEW.INDEXNO = NEXT VALUE FOR Cari_Bordro;
    NEW.TOPLAMTUTAR = 0;
    NEW.NAKITTOPLAM = 0;
    NEW.CEKTOPLAM = 0;
    NEW.SENETTOPLAM = 0;
    NEW.DEKONTTOPLAM = 0;
    NEW.VIRMANTOPLAM = 0;
    NEW.VISATOPLAM = 0;
    NEW.ORT_GUN = NULL;
    NEW.ORT_VADE = NULL;
    NEW.VADE_FARKI = 0;
    NEW.GUNUDE_DEGER = 0;
  END
  ELSE
  BEGIN
    IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO OR NEW.BORDROTIPI IS DISTINCT FROM OLD.BORDROTIPI) THEN
      EXCEPTION GENEL_DEGISTIRILEMEZ;
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_BORDRO_TOPLAM') IS NULL) THEN
    BEGIN
      NEW.TOPLAMTUTAR = OLD.TOPLAMTUTAR;
      NEW.NAKITTOPLAM = OLD.NAKITTOPLAM;
      NEW.CEKTOPLAM = OLD.CEKTOPLAM;
      NEW.SENETTOPLAM = OLD.SENETTOPLAM;
      NEW.DEKONTTOPLAM = OLD.DEKONTTOPLAM;
      NEW.VIRMANTOPLAM = OLD.VIRMANTOPLAM;
      NEW.VISATOPLAM = OLD.VISATOPLAM;
      NEW.ORT_GUN = OLD.ORT_GUN;
      NEW.ORT_VADE = OLD.ORT_VADE;
      NEW.VADE_FARKI = OLD.VADE_FARKI;
      NEW.GUNUDE_DEGER = OLD.GUNUDE_DEGER;
    END
  END
  NEW.TARIH = CAST(CAST(COALESCE(NEW.TARIH, CURRENT_TIMESTAMP) AS DATE) AS TIMESTAMP);
  NEW.BORNOSOL = COALESCE(TRIM(NEW.BORNOSOL), '');
  NEW.BORDRONO = IIF(NEW.BORNOSAG IS NULL, NULL, NEW.BORNOSOL || CAST(NEW.BORNOSAG AS VARCHAR(8)));
  NEW.RESMI = COALESCE(NEW.RESMI, 1);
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
 * Keeps true after a slip changed:
 *   - when its account, date, number, centre, note or official flag
 *     changed, every movement and item of its lines says the same, and the
 *     values made from the lines follow the date and the account's rate;
 *   - a collection slip has paid as much of its account's open documents
 *     as its total, oldest first (a new account: matched again from
 *     nothing).
 */
CREATE TRIGGER CARI_BORDRO_AU FOR CARI_BORDRO
ACTIVE AFTER UPDATE POSITION 0
AS
  DECLARE SATIR BIGINT;
BEGIN
  IF (NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD OR NEW.TARIH IS DISTINCT FROM OLD.TARIH
      OR NEW.BORDRONO IS DISTINCT FROM OLD.BORDRONO OR NEW.S_MERKEZI IS DISTINCT FROM OLD.S_MERKEZI
      OR NEW.ACIKLAMA IS DISTINCT FROM OLD.ACIKLAMA OR NEW.RESMI IS DISTINCT FROM OLD.RESMI) THEN
  BEGIN
    FOR SELECT L.INDEXNO FROM CARI_BORDRO_HAREKET L WHERE L.LINEINDEX = NEW.INDEXNO INTO :SATIR DO
      EXECUTE PROCEDURE CARI_BORDRO_SATIR_ISLE (:SATIR, 0);
    IF (NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD OR NEW.TARIH IS DISTINCT FROM OLD.TARIH) THEN
      EXECUTE PROCEDURE CARI_BORDRO_TOPLAMLAR (NEW.INDEXNO);
  END
  IF (NEW.BORDROTIPI = 1) THEN
  BEGIN
    IF (NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD) THEN
      EXECUTE PROCEDURE FATURA_SOKFISI_KAPAT (NEW.CARIKOD, NEW.TOPLAMTUTAR, NEW.INDEXNO);
    ELSE IF (NEW.TOPLAMTUTAR IS DISTINCT FROM OLD.TOPLAMTUTAR) THEN
      EXECUTE PROCEDURE CARI_BORDRO_KAPAT_ESITLE (NEW.INDEXNO, NEW.CARIKOD, NEW.TOPLAMTUTAR);
  END
END^

/*
 * Keeps true when a slip is deleted: its lines, and with them every
 * movement and item change the slip made, go too, and the documents it
 * paid are open again.
 */
CREATE TRIGGER CARI_BORDRO_BD FOR CARI_BORDRO
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_BORDRO_SILINIYOR', CAST(OLD.INDEXNO AS VARCHAR(20)));
  DELETE FROM CARI_BORDRO_HAREKET L WHERE L.LINEINDEX = OLD.INDEXNO;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_BORDRO_SILINIYOR', NULL);
  EXECUTE PROCEDURE FATURA_STOKFISI_KAPAT_IPTAL (OLD.INDEXNO);
END^

/*
 * Keeps true for a line:
 *   - its key comes from the generator CARI_BORDRO_HAREKET as the slip's
 *     from Cari_Bordro; with its slip it never changes;
 *   - its kind is one of CARI_BORDRO_TIPLERI (0 to 5), and a cheque, note,
 *     transfer or card line names its document (PORTFOYNO_BOS);
 *   - a line in a foreign currency without a rate takes the rate of the
 *     slip's day (KUR_GIRILMEMIS when there is none);
 *   - a card line holds the key of its card item (VISANO), from the
 *     generator of BANKA_VISA on a collection and of BANKA_FIRMA_VISA on
 *     a payment, and keeps it while it stays a card line.
 * A line whose slip does not exist is kept as it is and posts nothing.
 */
CREATE TRIGGER CARI_BORDRO_HAREKET_BI FOR CARI_BORDRO_HAREKET
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
  DECLARE K SMALLINT;
  DECLARE TAR TIMESTAMP;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    SON = GEN_ID(CARI_BORDRO_HAREKET, 0);
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO <= SON) THEN
      NEW.INDEXNO = NEXT VALUE FOR CARI_BORDRO_HAREKET;
    ELSE IF (GEN_ID(CARI_BORDRO_HAREKET, NEW.INDEXNO - SON) <> NEW.INDEXNO) THEN
      NEW.INDEXNO = NEXT VALUE FOR CARI_BORDRO_HAREKET;
  END
  ELSE IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO OR NEW.LINEINDEX IS DISTINCT FROM OLD.LINEINDEX) THEN
    EXCEPTION GENEL_DEGISTIRILEMEZ;

  IF (NEW.ISLEMKODU IS NULL OR NEW.ISLEMKODU NOT BETWEEN 0 AND 5) THEN
    EXCEPTION CARI_BORDRO_SATIR_TURU;
  NEW.TUTARI = COALESCE(NEW.TUTARI, 0);
  NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);
  NEW.PORTFOYNO = NULLIF(TRIM(NEW.PORTFOYNO), '');
  NEW.KASAKODU = NULLIF(TRIM(NEW.KASAKODU), '');

  SELECT F.BORDROTIPI, F.TARIH FROM CARI_BORDRO F WHERE F.INDEXNO = NEW.LINEINDEX INTO :K, :TAR;
  IF (ROW_COUNT = 0) THEN
    EXIT;
  IF (NEW.PARABIRIMI <> 0 AND (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0)) THEN
    EXECUTE PROCEDURE GUNUN_KURU (NEW.PARABIRIMI, CAST(:TAR AS DATE)) RETURNING_VALUES NEW.PARAKUR;
  NEW.PARAKUR = COALESCE(NEW.PARAKUR, 1);
  -- A foreign line at the lira's rate, or at none, would book its amount as
  -- lira or as nothing: every path that writes a line carries its rate.
  IF (NEW.PARABIRIMI <> 0 AND (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0 OR NEW.PARAKUR = 1)) THEN
    EXCEPTION DOVIZLI_SATIR_KURSUZ;
  IF (NEW.ISLEMKODU IN (1, 2, 4, 5) AND NEW.PORTFOYNO IS NULL) THEN
    EXCEPTION PORTFOYNO_BOS;

  IF (NEW.ISLEMKODU <> 5) THEN
    NEW.VISANO = NULL;
  ELSE IF (UPDATING AND OLD.ISLEMKODU = 5 AND OLD.VISANO IS NOT NULL) THEN
    NEW.VISANO = OLD.VISANO;
  ELSE IF (K = 1) THEN
    NEW.VISANO = NEXT VALUE FOR BANKA_VISA;
  ELSE
    NEW.VISANO = NEXT VALUE FOR BANKA_FIRMA_VISA;
END^

/*
 * Keeps true after a line is written, changed or removed: its postings say
 * what the line says (a line that names another item first gives the old
 * one back), and its slip's totals and averages follow.
 */
CREATE TRIGGER CARI_BORDRO_HAREKET_AIUD FOR CARI_BORDRO_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
  DECLARE FIS BIGINT;
  DECLARE K SMALLINT;
  DECLARE YENI SMALLINT;
BEGIN
  FIS = IIF(DELETING, OLD.LINEINDEX, NEW.LINEINDEX);
  SELECT F.BORDROTIPI FROM CARI_BORDRO F WHERE F.INDEXNO = :FIS INTO :K;
  IF (ROW_COUNT = 0) THEN
    EXIT;
  YENI = IIF(INSERTING, 1, 0);
  IF (UPDATING) THEN
    IF (NEW.ISLEMKODU IS DISTINCT FROM OLD.ISLEMKODU OR NEW.PORTFOYNO IS DISTINCT FROM OLD.PORTFOYNO
        OR COALESCE(NEW.BORDROTIPI, 0) IS DISTINCT FROM COALESCE(OLD.BORDROTIPI, 0)
        OR NEW.VISANO IS DISTINCT FROM OLD.VISANO) THEN
      YENI = 1;
  IF (DELETING OR (UPDATING AND YENI = 1)) THEN
    EXECUTE PROCEDURE CARI_BORDRO_SATIR_GERI (:K, OLD.INDEXNO, OLD.ISLEMKODU, OLD.PORTFOYNO, OLD.BORDROTIPI,
                                             OLD.VISANO);
  IF (DELETING) THEN
  BEGIN
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (IIF(:K = 1, 4, 3), OLD.INDEXNO);
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (IIF(:K = 1, 4, 3), OLD.INDEXNO);
    EXECUTE PROCEDURE KASA_HAREKET_YAZ (IIF(:K = 1, 3, 4), OLD.INDEXNO);
  END
  ELSE
    EXECUTE PROCEDURE CARI_BORDRO_SATIR_ISLE (NEW.INDEXNO, :YENI);

  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_BORDRO_SILINIYOR') IS DISTINCT FROM CAST(:FIS AS VARCHAR(20))) THEN
    IF (NOT UPDATING) THEN
      EXECUTE PROCEDURE CARI_BORDRO_TOPLAMLAR (:FIS);
    ELSE IF (NEW.TUTARI <> OLD.TUTARI OR NEW.PARABIRIMI <> OLD.PARABIRIMI OR NEW.PARAKUR IS DISTINCT FROM OLD.PARAKUR
             OR NEW.ISLEMKODU <> OLD.ISLEMKODU OR NEW.VADE IS DISTINCT FROM OLD.VADE) THEN
      EXECUTE PROCEDURE CARI_BORDRO_TOPLAMLAR (:FIS);
END^

/*
 * Keeps true for an open sales invoice: KALANTUTAR is its grand total less
 * what collection slips have paid of it (never below 0). Runs after
 * FATURA_BIU, which sets everything else. A write that only brings
 * KALANTUTAR up to date leaves the balances the invoice printed.
 */
CREATE TRIGGER FATURA_KAPAMA_BIU FOR FATURA
ACTIVE BEFORE INSERT OR UPDATE POSITION 10
AS
  DECLARE M NUMERIC(18, 2);
BEGIN
  -- Only the words of the total (FATURA_YAZI_YAZ): the paid part stands.
  IF (UPDATING AND RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YAZI') = CAST(NEW.INDEXNO AS VARCHAR(20))) THEN
    EXIT;
  IF (UPDATING AND NEW.TIP = 2 AND NEW.IADE = 0 AND NEW.ACIKKAPALI = 0) THEN
  BEGIN
    SELECT COALESCE(SUM(K.TUTAR), 0) FROM CARI_BORDRO_KAPAMA K WHERE K.BELGE_TURU = 1 AND K.BELGE = NEW.INDEXNO
      INTO :M;
    NEW.KALANTUTAR = MAXVALUE(NEW.GENELTOPLAM - M, 0);
  END
  IF (UPDATING AND RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_KAPAMA_YENILE') IS NOT NULL) THEN
  BEGIN
    NEW.ONCEKI_BAKIYE = OLD.ONCEKI_BAKIYE;
    NEW.CARIBAKIYE = OLD.CARIBAKIYE;
  END
END^

-- Keeps true: what slips paid of a deleted invoice is no longer matched.
CREATE TRIGGER FATURA_KAPAMA_BD FOR FATURA
ACTIVE BEFORE DELETE POSITION 10
AS
BEGIN
  DELETE FROM CARI_BORDRO_KAPAMA K WHERE K.BELGE_TURU = 1 AND K.BELGE = OLD.INDEXNO;
END^

/*
 * Keeps true for a stock exit slip: an open one (not closed, not a return,
 * not carried into an invoice) has KALANTUTAR = its grand total less what
 * collection slips have paid of it; every other slip 0.
 */
CREATE TRIGGER STOK_FIS_KAPAMA_BIU FOR STOK_FIS
ACTIVE BEFORE INSERT OR UPDATE POSITION 10
AS
  DECLARE M NUMERIC(18, 2);
BEGIN
  IF (NEW.TIP = 2 AND NEW.IADE = 0 AND NEW.KAPALI = 0 AND NEW.FATURANO IS NULL) THEN
  BEGIN
    M = 0;
    IF (UPDATING) THEN
      SELECT COALESCE(SUM(K.TUTAR), 0) FROM CARI_BORDRO_KAPAMA K WHERE K.BELGE_TURU = 2 AND K.BELGE = NEW.INDEXNO
        INTO :M;
    NEW.KALANTUTAR = MAXVALUE(NEW.GENELTOPLAM - M, 0);
  END
  ELSE
    NEW.KALANTUTAR = 0;
  IF (UPDATING AND RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_KAPAMA_YENILE') IS NOT NULL) THEN
    NEW.CARIBAKIYE = OLD.CARIBAKIYE;
END^

CREATE TRIGGER STOK_FIS_KAPAMA_BD FOR STOK_FIS
ACTIVE BEFORE DELETE POSITION 10
AS
BEGIN
  DELETE FROM CARI_BORDRO_KAPAMA K WHERE K.BELGE_TURU = 2 AND K.BELGE = OLD.INDEXNO;
END^

SET TERM ; ^

COMMIT;

/*
 * What the templates and print-outs of the current-account slips read
 * (docs/ACCOUNT_SLIPS.md), by the dataset names the users' templates know:
 *
 *   VW_CARI_BORDRO_BASLIK  the slip header (by BB_INDEXNO): every CARI_BORDRO
 *                          column as BB_<column>, the slip's kind as text
 *                          (BB_FISADI), the account's name (BB_CARIADI) and
 *                          balance (BB_CARIBAKIYE)
 *   VW_CARI_BORDRO_DETAY   the lines (by BD_LINEINDEX): every
 *                          CARI_BORDRO_HAREKET column as BD_<column>, the
 *                          kind's name (BD_HAREKET, BD_HAREKETADI), the cash
 *                          account's and the currency's names and the amount
 *                          in the firm's currency (BD_NETTUTAR)
 *   VW_SENEL_ALINAN        the received notes: every SENETLER_ALINAN column as
 *                          SA_<column> (SA_PORTFOYNO as the text a slip line
 *                          names a note by), the customer's name
 *                          (SA_ALINANKISIADI, SA_ALINANADI) and the currency's
 *   VW_CARI                the account card with its currency's name and its
 *                          chosen address (HANGIADRES) as ADRES1..FAX
 *
 * Views only: they keep nothing and post nothing.
 */

CREATE VIEW VW_CARI_BORDRO_BASLIK (
  BB_INDEXNO, BB_BORDROTIPI, BB_CARIKOD, BB_TARIH, BB_AYLIKVADE, BB_ACIKLAMA, BB_TOPLAMTUTAR, BB_OZELKOD,
  BB_IADE, BB_YAZIILE, BB_FISINDEXNO, BB_BORNOSOL, BB_BORNOSAG, BB_BORDRONO, BB_KALANTUTAR, BB_VADE_FARKI,
  BB_GUNUDE_DEGER, BB_ORT_GUN, BB_ORT_VADE, BB_CEKTOPLAM, BB_SENETTOPLAM, BB_NAKITTOPLAM, BB_DEKONTTOPLAM,
  BB_VISATOPLAM, BB_VIRMANTOPLAM, BB_RESMI, BB_S_MERKEZI, BB_OLUSTURAN, BB_FISADI, BB_CARIADI, BB_CARIBAKIYE) AS
SELECT
  B.INDEXNO, B.BORDROTIPI, B.CARIKOD, B.TARIH, B.AYLIKVADE, B.ACIKLAMA, B.TOPLAMTUTAR, B.OZELKOD, B.IADE,
  B.YAZIILE, B.FISINDEXNO, B.BORNOSOL, B.BORNOSAG, B.BORDRONO, B.KALANTUTAR, B.VADE_FARKI, B.GUNUDE_DEGER,
  B.ORT_GUN, B.ORT_VADE, B.CEKTOPLAM, B.SENETTOPLAM, B.NAKITTOPLAM, B.DEKONTTOPLAM, B.VISATOPLAM,
  B.VIRMANTOPLAM, B.RESMI, B.S_MERKEZI, B.OLUSTURAN,
  IIF(B.BORDROTIPI = 1, 'Tahsilat Fişi', 'Tediye Fişi'), C.ADISOYADI, C.BAKIYE
FROM CARI_BORDRO B
LEFT JOIN CARI_BASLIK C ON C.CARIKOD = B.CARIKOD;

CREATE VIEW VW_CARI_BORDRO_DETAY (
  BD_INDEXNO, BD_LINEINDEX, BD_ISLEMKODU, BD_ACIKLAMA, BD_VADE, BD_TUTARI, BD_PORTFOYNO, BD_BORDROTIPI,
  BD_PARABIRIMI, BD_PARAKUR, BD_KASAKODU, BD_VISANO, BD_S_MERKEZI, BD_HAREKET, BD_HAREKETADI,
  BD_PARABIRIMIADI, BD_KASAADI, BD_NETTUTAR) AS
SELECT
  L.INDEXNO, L.LINEINDEX, L.ISLEMKODU, L.ACIKLAMA, L.VADE, L.TUTARI, L.PORTFOYNO, L.BORDROTIPI, L.PARABIRIMI,
  L.PARAKUR, L.KASAKODU, L.VISANO, L.S_MERKEZI, T.ADI, T.ADI, P.KURADI, K.KASAADI,
  IIF(L.PARABIRIMI = 0, L.TUTARI, TUTAR_CARP_KUR(L.TUTARI, L.PARAKUR))
FROM CARI_BORDRO_HAREKET L
LEFT JOIN CARI_BORDRO_TIPLERI T ON T.TIP = L.ISLEMKODU
LEFT JOIN KASA K ON K.KASAKODU = L.KASAKODU
LEFT JOIN KUR_BASLIK P ON P.KURNO = L.PARABIRIMI;

CREATE VIEW VW_SENEL_ALINAN (
  SA_PORTFOYNO, SA_SENETDURUMU, SA_SENETKESIDEEDEN, SA_SENETADRES1, SA_SENETADRES2, SA_SENETSEHIR,
  SA_SENETKESIDETARIHI, SA_SENETVERGIDAI, SA_TUTAR, SA_VADE, SA_PARABIRIMI, SA_ACIKLAMA, SA_TARIH,
  SA_ALINANKISI, SA_CIROKISI, SA_CIROTARIHI, SA_VERILENBANKAKODU, SA_VERILENBANKATARIHI, SA_TAHSILTARIHI,
  SA_IADETARIHI, SA_KASA, SA_S_MERKEZI, SA_RISKDENDUS, SA_YAZIILE, SA_VALOR, SA_PARA, SA_OLUSTURAN_BAGLANTI,
  SA_OLUSTURMA_ZAMANI, SA_ALINANKISIADI, SA_ALINANADI, SA_PARABIRIMIADI) AS
SELECT
  CAST(S.PORTFOYNO AS VARCHAR(17)), S.SENETDURUMU, S.SENETKESIDEEDEN, S.SENETADRES1, S.SENETADRES2, S.SENETSEHIR,
  S.SENETKESIDETARIHI, S.SENETVERGIDAI, S.TUTAR, S.VADE, S.PARABIRIMI, S.ACIKLAMA, S.TARIH, S.ALINANKISI,
  S.CIROKISI, S.CIROTARIHI, S.VERILENBANKAKODU, S.VERILENBANKATARIHI, S.TAHSILTARIHI, S.IADETARIHI, S.KASA,
  S.S_MERKEZI, S.RISKDENDUS, S.YAZIILE, S.VALOR, S.PARA, S.OLUSTURAN_BAGLANTI, S.OLUSTURMA_ZAMANI,
  C.ADISOYADI, C.ADISOYADI, P.KURADI
FROM SENETLER_ALINAN S
LEFT JOIN CARI_BASLIK C ON C.CARIKOD = S.ALINANKISI
LEFT JOIN KUR_BASLIK P ON P.KURNO = S.PARABIRIMI;

-- The currency's name is a subquery, not a join: a select of the view that
-- leaves the name out (the free report's usual columns) then reads the
-- account table alone, instead of a currency lookup per account.
CREATE VIEW VW_CARI AS
SELECT C.*, (SELECT P.KURADI FROM KUR_BASLIK P WHERE P.KURNO = C.PARABIRIMI) AS PARABIRIMIADI,
  IIF(C.HANGIADRES = 0, C.EVADRES1, C.ISADRES1) AS ADRES1, IIF(C.HANGIADRES = 0, C.EVADRES2, C.ISADRES2) AS ADRES2,
  IIF(C.HANGIADRES = 0, C.EVILGOS, C.ISILGOS) AS IL, IIF(C.HANGIADRES = 0, C.EVILCE, C.ISILCE) AS ILCE,
  IIF(C.HANGIADRES = 0, C.EVPOSTAKODU, C.ISPOSTAKODU) AS POSTAKODU, IIF(C.HANGIADRES = 0, C.EVTEL, C.ISTEL) AS TELEFON,
  C.ISFAX AS FAX
FROM CARI_BASLIK C;

COMMIT;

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
