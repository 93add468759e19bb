/*
 * Currencies and their daily exchange rates, with their rules: one rate per
 * currency and day, the rate a slip needs, and the code by which the central
 * bank's daily list finds its currencies.
 */

/* ------------------------------------------------------------------ tables */

/*
 * One row per currency. Number 0 is the Turkish lira, the firm's own
 * currency; lists of foreign currencies leave it out. MERKEZBANKASI is the
 * currency's name in the central bank's daily list, by which downloaded
 * rates find their row.
 *
 * DOVIZKODU is the currency's three-letter code in the central bank's list
 * (USD, EUR, JPY). Downloaded rates find their currency by it: names are
 * typed by users and spelt differently over the years, the code stays. A
 * currency added by hand has none until a download recognises it by its
 * name and fills it in. UNIQUE lets any number of rows go without a code.
 */
CREATE TABLE KUR_BASLIK (
  KURNO         SMALLINT    NOT NULL,
  KURADI        VARCHAR(10) NOT NULL,
  MERKEZBANKASI VARCHAR(50),
  DOVIZKODU     VARCHAR(3),
  CONSTRAINT PK_KUR_BASLIK PRIMARY KEY (KURNO),
  CONSTRAINT UQ_KUR_BASLIK_DOVIZKODU UNIQUE (DOVIZKODU)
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
 *
 * LISTETARIHI is the date the bank's daily list bears (its Tarih). A rate
 * stored under a day may come from the previous working day's list (the
 * bank publishes at 15:30 and not at weekends), so the two dates differ. A
 * download compares the list's date with the lists the day's rates came
 * from and never lets an older list replace them; a rate later corrected by
 * hand keeps the date of the list it replaced, so an older list does not
 * overwrite the correction either. Rates only typed or copied have none.
 */
CREATE TABLE KUR_HAREKET (
  TARIH       DATE     NOT NULL,
  KURNO       SMALLINT NOT NULL,
  KUR         NUMERIC(18, 8),
  LISTETARIHI DATE,
  CONSTRAINT PK_KUR_HAREKET PRIMARY KEY (KURNO, TARIH),
  CONSTRAINT FK_KUR_HAREKET_KUR_BASLIK FOREIGN KEY (KURNO) REFERENCES KUR_BASLIK (KURNO)
    ON UPDATE CASCADE
);

-- The rate window and the picker show one day's rates of every currency.
CREATE INDEX KUR_HAREKET_TARIH ON KUR_HAREKET (TARIH);

/* -------------------------------------------------------------- generators */

CREATE GENERATOR GEN_KUR_BASLIK;

/* -------------------------------------------------------------- procedures */

SET TERM ^ ;

/*
 * The rate of a currency on a day, for the triggers of slips that turn a
 * foreign-currency amount into lira:
 *     EXECUTE PROCEDURE GUNUN_KURU(NEW.PARABIRIMI, NEW.TARIH) RETURNING_VALUES :KUR;
 * The lira (number 0, or no currency at all) is 1. A foreign currency without
 * a rate above 0 on that day raises KUR_GIRILMEMIS: a zero rate is what
 * copying the last rates leaves for a currency that never had one, and
 * converting with it would book the amount as nothing.
 */
CREATE PROCEDURE GUNUN_KURU (KURNO SMALLINT, TARIH DATE)
RETURNS (KUR TYPE OF COLUMN KUR_HAREKET.KUR)
AS
BEGIN
  IF (COALESCE(:KURNO, 0) = 0) THEN
  BEGIN
    KUR = 1;
    EXIT;
  END
  KUR = NULL;
  SELECT H.KUR FROM KUR_HAREKET H
   WHERE H.KURNO = :KURNO AND H.TARIH = :TARIH
    INTO :KUR;
  IF (KUR IS NULL OR KUR <= 0) THEN
    EXCEPTION KUR_GIRILMEMIS;
END^

/* ---------------------------------------------------------------- triggers */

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

/*
 * One rate per currency and day, named to the user: a second rate, or a rate
 * moved onto a currency and day that already have one, raises KUR_GIRILMIS.
 * The key refuses the same rows, but only as a bare duplicate. Two
 * workstations writing the same rate at the same moment cannot see each
 * other's row here; the key refuses the later of the two.
 */
CREATE TRIGGER KUR_HAREKET_BIU FOR KUR_HAREKET
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (INSERTING OR NEW.KURNO IS DISTINCT FROM OLD.KURNO OR NEW.TARIH IS DISTINCT FROM OLD.TARIH) THEN
    IF (EXISTS (SELECT 1 FROM KUR_HAREKET H WHERE H.KURNO = NEW.KURNO AND H.TARIH = NEW.TARIH)) THEN
      EXCEPTION KUR_GIRILMIS;
END^

SET TERM ; ^

/* ------------------------------------------------------------------- rows */

INSERT INTO KUR_BASLIK (KURNO, KURADI, MERKEZBANKASI, DOVIZKODU) VALUES (0, 'TL', 'TURK LİRASI', 'TRY');

COMMIT;

/*
 * The program keeps these code tables' lists for the session
 * (KOD_TABLOSU_SAYACI): each change is counted.
 */

SET TERM ^ ;

CREATE TRIGGER KUR_BASLIK_KOD_AIUD FOR KUR_BASLIK
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  EXECUTE PROCEDURE KOD_TABLOSU_DEGISTI 'KUR_BASLIK';
END^

SET TERM ; ^

COMMIT;
