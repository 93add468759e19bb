/*
 * E-documents: the integrator settings, the status history of e-invoices and
 * the two small code lists of the settings form (output forms, scenarios).
 *
 * Every key comes from a generator in a BEFORE INSERT trigger when the row
 * arrives without one (NULL or 0); a key given by the program moves the
 * generator up to it, so a later row never takes the same number. Two users
 * adding at the same moment therefore never collide on a key.
 */

/* One row per integrator: "Edm" is the integrator, "Tessal" e-invoicing off. */
CREATE TABLE EFATURA_ARSIV_TANIMLAR (
  INDEXNO                    INTEGER NOT NULL,
  ENTEGRATOR_ADI             VARCHAR(200),
  FAALMI                     VARCHAR(5),
  WEB_PORTAL_ADRESI          VARCHAR(200),
  WEB_PORTAL_ADRESI_IRSALIYE VARCHAR(200),
  KULLANICI_ADI              VARCHAR(200),
  -- Holds no password: the integrator's is kept in the system's secret
  -- store, or for a served firm in EFATURA_ENTEGRATOR_SIFRE
  -- (src/edocs/IntegratorPassword.h). A clear one an earlier version left
  -- here is moved there at the first read and emptied.
  SIFRE                      VARCHAR(200),
  GONDERICI_BIRIM_ETIKETI    VARCHAR(200),
  POSTA_KUTUSU_ETIKETI       VARCHAR(200),
  VKN                        VARCHAR(100),
  STOKKODU                   SMALLINT DEFAULT 0,
  STOKADI                    SMALLINT DEFAULT 0,
  STOKHAREKETACIKLAMA        SMALLINT DEFAULT 0,
  STOKBILGIKARTIACIKLAMA     SMALLINT DEFAULT 0,
  STOKACIKLAMA               SMALLINT,
  STOK_BARKOD                SMALLINT DEFAULT 0,
  FATURA_SON_BAKIYE          SMALLINT DEFAULT 0,
  FATURANOTUNUGOSTER         SMALLINT DEFAULT 0,
  FATURA_NOTU                VARCHAR(255),
  FATURA_NOTU2               VARCHAR(255),
  OTOMATIKMUKELLEFSORGU      SMALLINT DEFAULT 0,
  OTOMATIK_GONDER            SMALLINT DEFAULT 0,
  GONDERIM_ARALIGI           INTEGER,
  -- The integrator's web service: the three namespaces of its service
  -- description, the host name and the product phrase sent in the request
  -- header, and how long a call waits to connect and for the answer
  -- (seconds). An empty value means the program's default.
  SOAP_SERVIS_NS             VARCHAR(200) DEFAULT 'http://schemas.i2i.com/ei/wsdl',
  SOAP_ORTAK_NS              VARCHAR(200) DEFAULT 'http://schemas.i2i.com/ei/common',
  SOAP_GIB_NS                VARCHAR(200) DEFAULT 'http://gib.gov.tr/vedop3/eFatura',
  SOAP_HOSTNAME              VARCHAR(200) DEFAULT 'darvo.com.tr',
  SOAP_URUN_IFADESI          VARCHAR(100) DEFAULT 'DARVO Ticari',
  SOAP_BAGLANTI_SURESI       INTEGER DEFAULT 15,
  SOAP_CEVAP_SURESI          INTEGER DEFAULT 60,
  CONSTRAINT EFATURA_ARSIV_TANIMLAR_PK PRIMARY KEY (INDEXNO)
);

/* Every reader picks its row by the integrator's name. */
CREATE UNIQUE INDEX EFATURA_ARSIV_TANIMLAR_ADI ON EFATURA_ARSIV_TANIMLAR (ENTEGRATOR_ADI);

/*
 * The integrator's service password of a firm served by a server
 * (src/edocs/IntegratorPassword.h). Only the users whose rights let them
 * send e-documents may read it (the rights map grants them SELECT; the
 * work role does not read it, schema/0990); the e-document settings' change
 * right replaces it. An embedded firm keeps it in the machine's secret
 * store instead, and leaves this table empty.
 */
CREATE TABLE EFATURA_ENTEGRATOR_SIFRE (
  ENTEGRATOR_ADI VARCHAR(200) NOT NULL,
  SIFRE          VARCHAR(200) NOT NULL,
  CONSTRAINT EFATURA_ENTEGRATOR_SIFRE_PK PRIMARY KEY (ENTEGRATOR_ADI)
);

/*
 * One row per status reading of an e-invoice at the integrator. INDEXNO is
 * the invoice's key (FATURA.INDEXNO), not this table's: a row has its own
 * key SIRANO. TARIHSAAT is the moment the reading was stored. ID is the
 * document number at the integrator, with each status reading.
 */
CREATE TABLE EFATURA_TARIHCESI (
  SIRANO                 BIGINT NOT NULL,
  INDEXNO                BIGINT NOT NULL,
  UUID                   VARCHAR(36),
  TARIHSAAT              TIMESTAMP,
  STATUS                 VARCHAR(100),
  STATUS_DESCRIPTION     VARCHAR(100),
  GIB_STATUS_CODE        INTEGER,
  GIB_STATUS_DESCRIPTION VARCHAR(100),
  DURUMYORUMU            VARCHAR(100),
  ID                     VARCHAR(50),
  CONSTRAINT PK_EFATURA_TARIHCESI PRIMARY KEY (SIRANO)
);

/* The history of one invoice, newest first, without a scan. */
CREATE DESCENDING INDEX EFATURA_TARIHCESI_FATURA ON EFATURA_TARIHCESI (INDEXNO, TARIHSAAT, SIRANO);

/* Names of the invoice output forms. */
CREATE TABLE EFATURA_CIKIS_SEKLI (
  INDEXNO INTEGER NOT NULL,
  TIPI    VARCHAR(100) NOT NULL,
  CONSTRAINT EFATURA_CIKIS_SEKLI_PK PRIMARY KEY (INDEXNO)
);
CREATE INDEX EFATURA_CIKIS_SEKLI_INDEXNO_IDX ON EFATURA_CIKIS_SEKLI (INDEXNO);

/* Names of the e-invoice scenarios. */
CREATE TABLE EFATURA_SENARYO (
  INDEXNO     INTEGER NOT NULL,
  SENARYO_ADI VARCHAR(100) NOT NULL,
  CONSTRAINT EFATURA_SENARYO_PK PRIMARY KEY (INDEXNO)
);
CREATE INDEX EFATURA_SENARYO_INDEXNO_IDX ON EFATURA_SENARYO (INDEXNO);

CREATE GENERATOR GEN_EFATURA_ARSIV_TANIMLAR;
CREATE GENERATOR GEN_EFATURA_TARIHCESI;
CREATE GENERATOR GEN_EFATURA_CIKIS_SEKLI;
CREATE GENERATOR GEN_EFATURA_SENARYO;

SET TERM ^ ;

CREATE TRIGGER EFATURA_ARSIV_TANIMLAR_BI FOR EFATURA_ARSIV_TANIMLAR
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_EFATURA_ARSIV_TANIMLAR;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_EFATURA_ARSIV_TANIMLAR, 0);
    IF (NEW.INDEXNO > SON) THEN
      SON = GEN_ID(GEN_EFATURA_ARSIV_TANIMLAR, NEW.INDEXNO - SON);
  END
END^

/*
 * Keeps true: an integrator's service address is https with a host, or
 * empty. The service account's password travels in the body of the login,
 * so an address in clear (http, even to this machine) is never kept
 * (ENTEGRATOR_ADRESI_HTTPS).
 */
CREATE TRIGGER EFATURA_ARSIV_TANIMLAR_BIU FOR EFATURA_ARSIV_TANIMLAR
ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
  DECLARE ADRES_F VARCHAR(200);
  DECLARE ADRES_I VARCHAR(200);
BEGIN
  ADRES_F = LOWER(TRIM(COALESCE(NEW.WEB_PORTAL_ADRESI, '')));
  ADRES_I = LOWER(TRIM(COALESCE(NEW.WEB_PORTAL_ADRESI_IRSALIYE, '')));
  IF ((ADRES_F <> '' AND (ADRES_F NOT STARTING WITH 'https://' OR CHAR_LENGTH(ADRES_F) <= 8))
      OR (ADRES_I <> '' AND (ADRES_I NOT STARTING WITH 'https://' OR CHAR_LENGTH(ADRES_I) <= 8))) THEN
    EXCEPTION ENTEGRATOR_ADRESI_HTTPS;
END^

/* The reading's moment is the database's, whatever the workstation's clock says. */
CREATE TRIGGER EFATURA_TARIHCESI_BI FOR EFATURA_TARIHCESI
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.SIRANO IS NULL OR NEW.SIRANO = 0) THEN
    NEW.SIRANO = NEXT VALUE FOR GEN_EFATURA_TARIHCESI;
  NEW.TARIHSAAT = CURRENT_TIMESTAMP;
END^

CREATE TRIGGER EFATURA_TARIHCESI_BU FOR EFATURA_TARIHCESI
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  NEW.TARIHSAAT = OLD.TARIHSAAT;
END^

CREATE TRIGGER EFATURA_CIKIS_SEKLI_BI FOR EFATURA_CIKIS_SEKLI
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_EFATURA_CIKIS_SEKLI;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_EFATURA_CIKIS_SEKLI, 0);
    IF (NEW.INDEXNO > SON) THEN
      SON = GEN_ID(GEN_EFATURA_CIKIS_SEKLI, NEW.INDEXNO - SON);
  END
END^

CREATE TRIGGER EFATURA_SENARYO_BI FOR EFATURA_SENARYO
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_EFATURA_SENARYO;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_EFATURA_SENARYO, 0);
    IF (NEW.INDEXNO > SON) THEN
      SON = GEN_ID(GEN_EFATURA_SENARYO, NEW.INDEXNO - SON);
  END
END^

SET TERM ; ^
