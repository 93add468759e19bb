/*
 * Cash movements: one row per movement of a cash account. The documents of
 * every money-handling form post them; the cash subsystem adds its cards,
 * kinds and posting rules beside this table.
 *
 * Documents read the newest TARIHSAAT of all rows as their back-date limit,
 * hence the descending index on it.
 */

CREATE TABLE KASA_HAREKET (
  INDEXNO       BIGINT NOT NULL,
  KASAKODU      VARCHAR(17) NOT NULL,
  TARIHSAAT     TIMESTAMP NOT NULL,
  ISLEMKODU     SMALLINT,
  TIPI          SMALLINT,
  ISLEMNO       BIGINT,
  DOSYANO       VARCHAR(15),
  BORC          NUMERIC(18, 2) DEFAULT 0,
  ALACAK        NUMERIC(18, 2) DEFAULT 0,
  ACIKLAMA      VARCHAR(40),
  ILGILI        VARCHAR(20),
  S_MERKEZI     SMALLINT,
  IADE          SMALLINT,
  KAYITSEKLI    SMALLINT,
  MUHASEBEDURUM SMALLINT,
  CONSTRAINT PK_KASA_HAREKET PRIMARY KEY (INDEXNO)
);

CREATE INDEX KASA_HAREKETINDEX1 ON KASA_HAREKET (KASAKODU, TARIHSAAT, INDEXNO);
CREATE DESCENDING INDEX KASA_HAREKET_TARIHSAAT_DESC ON KASA_HAREKET (TARIHSAAT);

COMMIT;
