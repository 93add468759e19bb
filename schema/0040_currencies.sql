/*
 * Currencies and their daily exchange rates.
 */

/* ------------------------------------------------------------------ tables */

/*
 * One row per currency. Number 0 is the Turkish lira, the firm's own
 * currency; lists of foreign currencies leave it out. MERKEZBANKASI is the
 * currency's name in the central bank's daily list, by which downloaded
 * rates find their row.
 */
CREATE TABLE KUR_BASLIK (
  KURNO         SMALLINT    NOT NULL,
  KURADI        VARCHAR(10) NOT NULL,
  MERKEZBANKASI VARCHAR(50),
  CONSTRAINT PK_KUR_BASLIK PRIMARY KEY (KURNO)
);

/*
 * The Turkish-lira value of one unit of a currency on one day. One rate per
 * currency and day; the key says so, and the rules that name the offence to
 * the user live in the triggers of the currency movements.
 *
 * KUR is an exact decimal, as D_KUR is: the rate is typed or
 * downloaded as decimal text and must read back as the same digits. Eight
 * places hold every rate of the central bank's list exactly, including the
 * per-100 quotes turned into one unit (five places plus two).
 */
CREATE TABLE KUR_HAREKET (
  TARIH DATE     NOT NULL,
  KURNO SMALLINT NOT NULL,
  KUR   NUMERIC(18, 8),
  CONSTRAINT PK_KUR_HAREKET PRIMARY KEY (KURNO, TARIH),
  CONSTRAINT FK_KUR_HAREKET_KUR_BASLIK FOREIGN KEY (KURNO) REFERENCES KUR_BASLIK (KURNO)
    ON UPDATE CASCADE
);

-- The rate window and the picker show one day's rates of every currency.
CREATE INDEX KUR_HAREKET_TARIH ON KUR_HAREKET (TARIH);

/* -------------------------------------------------------------- generators */

CREATE GENERATOR GEN_KUR_BASLIK;

/* ---------------------------------------------------------------- triggers */

SET TERM ^ ;

/*
 * A new currency without a number gets the next one. A currency inserted with
 * its own number (the lira, a copy from last year's database) pulls the
 * generator up to it, so the next drawn number is always free.
 */
CREATE TRIGGER KUR_BASLIK_BI FOR KUR_BASLIK
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE VARIABLE SON BIGINT;
BEGIN
  IF (NEW.KURNO IS NULL) THEN
    NEW.KURNO = NEXT VALUE FOR GEN_KUR_BASLIK;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_KUR_BASLIK, 0);
    IF (NEW.KURNO > SON) THEN
      SON = GEN_ID(GEN_KUR_BASLIK, NEW.KURNO - SON);
  END
END^

SET TERM ; ^

/* ------------------------------------------------------------------- rows */

INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI) VALUES (0, 'TL', 'TURK LİRASI');

COMMIT;
