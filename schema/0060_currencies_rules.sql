/*
 * Rules of the currency tables: one rate per currency and day, the rate a
 * slip needs, and the code by which the central bank's daily list finds its
 * currencies.
 */

/* ------------------------------------------------------------------ tables */

/*
 * The currency's three-letter code in the central bank's list (USD, EUR,
 * JPY). Downloaded rates find their currency by it: names are typed by users
 * and spelt differently over the years, the code stays. A currency added by
 * hand has none until a download recognises it by its name and fills it in.
 * UNIQUE lets any number of rows go without a code.
 */
ALTER TABLE KUR_BASLIK ADD DOVIZKODU VARCHAR(3);
ALTER TABLE KUR_BASLIK ADD CONSTRAINT UQ_KUR_BASLIK_DOVIZKODU UNIQUE (DOVIZKODU);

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

UPDATE KUR_BASLIK SET DOVIZKODU = 'TRY' WHERE KURNO = 0;

COMMIT;
