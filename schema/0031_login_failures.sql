/*
 * Failed logins, kept in the firm so that the wait after repeated failures
 * outlives the program that counted them: a new start, or another
 * workstation of the office, waits just the same.
 */

/* ------------------------------------------------------------------ tables */

/*
 * One row per login name that failed since its last success, the name as
 * the login compares it (Turkish upper case, as USERS keeps names). A name
 * is counted whether or not USERS has it, so the count tells nobody which
 * names exist. SON_HATA is the time of the last failure in milliseconds
 * since 1970 (UTC), as the workstation that failed read its clock. A
 * success deletes the row.
 */
CREATE TABLE USER_LOGIN_FAILURE (
  USERNAME    D_KULLANICI NOT NULL,
  HATA_SAYISI INTEGER     NOT NULL,
  SON_HATA    BIGINT      NOT NULL,
  CONSTRAINT PK_USER_LOGIN_FAILURE PRIMARY KEY (USERNAME)
);

COMMIT;
