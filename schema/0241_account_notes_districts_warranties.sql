/*
 * Three lists the firm keeps from year to year; the year-end transfer
 * carries each of them over whole, keys included, so every key below is
 * drawn from its generator only when the writer leaves it empty or 0, and a
 * key given explicitly pulls the generator up to it.
 *
 * CARI_ISTIHBARAT: dated credit notes on an account (what was heard, from
 * whom), beside the card's single ISTIHBARAT memo. The notes belong to
 * their account: they follow a renamed code and go with a deleted card.
 *
 * CARI_ILCE2: a second district list of the same shape as CARI_ILCE, kept
 * by the firm itself (nothing is shipped in it). A name is unique within
 * its province.
 *
 * GARANTI: warranties of goods, one row per item (or per serial number of
 * a serial-tracked item): the stock, the account it was bought from or sold
 * to, the invoice, and the period. BITIS left empty is worked out from
 * BASLANGIC and SURE_AY. A warranty outlives the card and the invoice it
 * names (it is the firm's record of a promise), so neither is a foreign key.
 */

CREATE GENERATOR GEN_CARI_ISTIHBARAT;
CREATE GENERATOR GEN_CARI_ILCE2;
CREATE GENERATOR GEN_GARANTI;

CREATE TABLE CARI_ISTIHBARAT (
  INDEXNO  INTEGER     NOT NULL,
  CARIKOD  VARCHAR(17) NOT NULL,
  TARIH    DATE        DEFAULT CURRENT_DATE NOT NULL,
  KAYNAK   VARCHAR(50),
  ACIKLAMA BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_CARI_ISTIHBARAT PRIMARY KEY (INDEXNO),
  CONSTRAINT FK_CARI_ISTIHBARAT_CARI FOREIGN KEY (CARIKOD) REFERENCES CARI_BASLIK (CARIKOD)
    ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE INDEX CARI_ISTIHBARAT_CARI_TARIH ON CARI_ISTIHBARAT (CARIKOD, TARIH);

CREATE TABLE CARI_ILCE2 (
  ILCEID  SMALLINT    NOT NULL,
  ILKODU  SMALLINT    NOT NULL,
  ILCEADI VARCHAR(20) NOT NULL,
  CONSTRAINT PK_CARI_ILCE2 PRIMARY KEY (ILCEID),
  CONSTRAINT FK_CARI_ILCE2_IL FOREIGN KEY (ILKODU) REFERENCES CARI_IL (ILKODU) ON UPDATE CASCADE,
  CONSTRAINT UQ_CARI_ILCE2_AD UNIQUE (ILKODU, ILCEADI)
);

CREATE TABLE GARANTI (
  INDEXNO       INTEGER     NOT NULL,
  STOKKODU      VARCHAR(30) NOT NULL,
  SERINO        VARCHAR(30),
  CARIKOD       VARCHAR(17),
  FATURAINDEXNO BIGINT,
  BELGENO       VARCHAR(30),
  BASLANGIC     DATE        NOT NULL,
  SURE_AY       SMALLINT,
  BITIS         DATE,
  ACIKLAMA      VARCHAR(100),
  CONSTRAINT PK_GARANTI PRIMARY KEY (INDEXNO),
  CONSTRAINT CHK_GARANTI_SURE CHECK (SURE_AY IS NULL OR SURE_AY >= 0),
  CONSTRAINT CHK_GARANTI_BITIS CHECK (BITIS IS NULL OR BITIS >= BASLANGIC)
);

CREATE INDEX GARANTI_STOK_SERI ON GARANTI (STOKKODU, SERINO);
CREATE INDEX GARANTI_CARI ON GARANTI (CARIKOD);
CREATE INDEX GARANTI_FATURA ON GARANTI (FATURAINDEXNO);

SET TERM ^ ;

-- Keeps true: every note has a number; a given one pulls the generator up.
CREATE TRIGGER CARI_ISTIHBARAT_BI FOR CARI_ISTIHBARAT
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_CARI_ISTIHBARAT;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_CARI_ISTIHBARAT, 0);
    IF (NEW.INDEXNO > SON) THEN
      SON = GEN_ID(GEN_CARI_ISTIHBARAT, NEW.INDEXNO - SON);
  END
END^

-- Keeps true: every district of the second list has a number, as above.
CREATE TRIGGER CARI_ILCE2_BI FOR CARI_ILCE2
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.ILCEID IS NULL OR NEW.ILCEID = 0) THEN
    NEW.ILCEID = NEXT VALUE FOR GEN_CARI_ILCE2;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_CARI_ILCE2, 0);
    IF (NEW.ILCEID > SON) THEN
      SON = GEN_ID(GEN_CARI_ILCE2, NEW.ILCEID - SON);
  END
END^

-- Keeps true: every warranty has a number, as above.
CREATE TRIGGER GARANTI_BI FOR GARANTI
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_GARANTI;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_GARANTI, 0);
    IF (NEW.INDEXNO > SON) THEN
      SON = GEN_ID(GEN_GARANTI, NEW.INDEXNO - SON);
  END
END^

/*
 * Keeps true: a warranty with a start and a length in months and no end of
 * its own ends that many months after the start (the 31st of a month that
 * has none becomes the month's last day). An end of another date, written
 * by hand, is kept; one that was worked out follows a changed start or
 * length.
 */
CREATE TRIGGER GARANTI_BIU_BITIS FOR GARANTI
ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
BEGIN
  IF (NEW.SURE_AY IS NOT NULL
      AND (NEW.BITIS IS NULL
           OR (UPDATING AND NEW.BITIS IS NOT DISTINCT FROM OLD.BITIS
               AND OLD.BITIS IS NOT DISTINCT FROM DATEADD(OLD.SURE_AY MONTH TO OLD.BASLANGIC)
               AND (NEW.SURE_AY IS DISTINCT FROM OLD.SURE_AY OR NEW.BASLANGIC IS DISTINCT FROM OLD.BASLANGIC)))) THEN
    NEW.BITIS = DATEADD(NEW.SURE_AY MONTH TO NEW.BASLANGIC);
END^

SET TERM ; ^
