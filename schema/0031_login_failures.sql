/*
 * Failed logins, kept in the firm so that the wait after repeated failures
 * outlives the program that counted them: a new start, or another
 * workstation of the office, waits just the same.
 *
 * Nobody but SYSDBA writes the table itself: a failure is added, and one's
 * own count cleared at a successful login, through the procedures below.
 * Through a server a failed password never reaches the firm (the server
 * refuses the connection), so the program counts it through the server
 * login DARVO_GIRIS, which may run GIRIS_DURUMU and GIRIS_HATASI and
 * nothing else.
 */

/* ------------------------------------------------------------------ tables */

/*
 * One row per login name that failed since its last success, the name as
 * the login compares it (Turkish upper case, as USERS keeps names). A name
 * is counted whether or not USERS has it, so the count tells nobody which
 * names exist. SON_HATA is the time of the last failure in milliseconds
 * since 1970 by the database's own clock (its local time), never by a
 * caller's: a caller that dated a failure in the future could hold a name
 * up for as long as it liked. A success deletes the row.
 */
CREATE TABLE USER_LOGIN_FAILURE (
  USERNAME    D_KULLANICI NOT NULL,
  HATA_SAYISI INTEGER     NOT NULL,
  SON_HATA    BIGINT      NOT NULL,
  CONSTRAINT PK_USER_LOGIN_FAILURE PRIMARY KEY (USERNAME)
);

/* -------------------------------------------------------------- procedures */

SET TERM ^ ;

/* The database's clock now, in milliseconds since 1970 (its local time). */
CREATE FUNCTION GIRIS_SAATI
RETURNS BIGINT
AS
BEGIN
  RETURN DATEDIFF(MILLISECOND FROM TIMESTAMP '1970-01-01 00:00:00' TO CURRENT_TIMESTAMP);
END^

/*
 * The count of a name, the time of its last failure and how long ago that
 * was by the database's clock, GECEN (0, 0 and 0: none). A workstation
 * measures its wait from GECEN: its own clock and time zone need not agree
 * with the server's.
 */
CREATE PROCEDURE GIRIS_DURUMU (ADI D_KULLANICI)
RETURNS (HATA_SAYISI INTEGER, SON_HATA BIGINT, GECEN BIGINT)
AS
BEGIN
  HATA_SAYISI = 0;
  SON_HATA = 0;
  GECEN = 0;
  SELECT F.HATA_SAYISI, F.SON_HATA, MAXVALUE(GIRIS_SAATI() - F.SON_HATA, 0) FROM USER_LOGIN_FAILURE F
   WHERE F.USERNAME = :ADI
    INTO :HATA_SAYISI, :SON_HATA, :GECEN;
  SUSPEND;
END^

/*
 * One failure more for a name, now by the database's clock. ZAMAN, the
 * moment a caller may still hand over, is not read: no caller dates a
 * failure.
 */
CREATE PROCEDURE GIRIS_HATASI (ADI D_KULLANICI, ZAMAN BIGINT = NULL)
AS
  DECLARE SIMDI BIGINT;
BEGIN
  SIMDI = GIRIS_SAATI();
  UPDATE USER_LOGIN_FAILURE F SET F.HATA_SAYISI = F.HATA_SAYISI + 1, F.SON_HATA = :SIMDI
   WHERE F.USERNAME = :ADI;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO USER_LOGIN_FAILURE (USERNAME, HATA_SAYISI, SON_HATA) VALUES (:ADI, 1, :SIMDI);
END^

/*
 * A successful login clears its own name's count: a server login only its
 * own, SYSDBA (every login on a firm opened by this machine's own engine)
 * any.
 */
CREATE PROCEDURE GIRIS_BASARILI (ADI D_KULLANICI)
AS
BEGIN
  IF (ADI = CURRENT_USER OR CURRENT_USER = 'SYSDBA') THEN
    DELETE FROM USER_LOGIN_FAILURE F WHERE F.USERNAME = :ADI;
END^

SET TERM ; ^

GRANT SELECT ON USER_LOGIN_FAILURE TO PROCEDURE GIRIS_DURUMU;
GRANT EXECUTE ON FUNCTION GIRIS_SAATI TO PROCEDURE GIRIS_DURUMU;
GRANT EXECUTE ON FUNCTION GIRIS_SAATI TO PROCEDURE GIRIS_HATASI;
GRANT SELECT, INSERT, UPDATE ON USER_LOGIN_FAILURE TO PROCEDURE GIRIS_HATASI;
GRANT SELECT, DELETE ON USER_LOGIN_FAILURE TO PROCEDURE GIRIS_BASARILI;
GRANT EXECUTE ON PROCEDURE GIRIS_DURUMU TO USER DARVO_GIRIS;
GRANT EXECUTE ON PROCEDURE GIRIS_HATASI TO USER DARVO_GIRIS;

COMMIT;
