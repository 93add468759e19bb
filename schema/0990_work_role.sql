/*
 * Who may do what with the firm's objects. Last of the scripts, so every
 * object exists; an object a later version adds is granted by this script
 * as it stands then.
 *
 * The work role DARVO_KULLANICI (schema/0030), which every user's own login
 * works in, holds only what every user needs: it reads every firm table but
 * the secrets (the password hashes, the login failures, the integrator's
 * password, which only the senders' rights read), runs the functions and
 * procedures, and uses the sequences and exceptions. It writes nothing but
 * its own USERS row (the user parameters; trigger USERS_KENDI_SATIRI):
 * USER_RIGHT and USER_MENU it only reads, USER_PASSWORD and
 * USER_LOGIN_FAILURE it neither reads nor writes (failures go through the
 * login procedures of schema/0031). The users window, from the program's
 * map of rights to tables (core/RightsTables.h, shell/Kullanicilar.h),
 * gives the role the code tables every user writes and narrows its
 * procedures to those every user's windows call (the number series' lock
 * among them), and gives each user the writes and procedures of his rights.
 *
 * The movements, totals and number series are written by the documents'
 * triggers and procedures only: each trigger, procedure, function and view
 * holds the privileges on what it depends on, so it posts whoever fires it,
 * while no user or role holds a write privilege on those tables.
 */

SET TERM ^ ;

EXECUTE BLOCK
AS
  DECLARE VARIABLE N VARCHAR(63);
  DECLARE VARIABLE T SMALLINT;
  DECLARE VARIABLE D VARCHAR(63);
  DECLARE VARIABLE DT SMALLINT;
  DECLARE VARIABLE GRANTEE VARCHAR(80);
BEGIN
  FOR SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R
       WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0
         AND R.RDB$RELATION_NAME NOT IN ('USER_PASSWORD', 'USER_LOGIN_FAILURE', 'EFATURA_ENTEGRATOR_SIFRE')
      INTO :N
  DO
    EXECUTE STATEMENT 'GRANT SELECT ON "' || N || '" TO ROLE DARVO_KULLANICI';
  EXECUTE STATEMENT 'GRANT UPDATE ON USERS TO ROLE DARVO_KULLANICI';
  FOR SELECT TRIM(P.RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES P
       WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0 AND P.RDB$PACKAGE_NAME IS NULL
      INTO :N
  DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || N || '" TO ROLE DARVO_KULLANICI';
  FOR SELECT TRIM(F.RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS F
       WHERE COALESCE(F.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$PACKAGE_NAME IS NULL
      INTO :N
  DO
    EXECUTE STATEMENT 'GRANT EXECUTE ON FUNCTION "' || N || '" TO ROLE DARVO_KULLANICI';
  FOR SELECT TRIM(G.RDB$GENERATOR_NAME) FROM RDB$GENERATORS G
       WHERE COALESCE(G.RDB$SYSTEM_FLAG, 0) = 0
      INTO :N
  DO
    EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || N || '" TO ROLE DARVO_KULLANICI';
  FOR SELECT TRIM(E.RDB$EXCEPTION_NAME) FROM RDB$EXCEPTIONS E
       WHERE COALESCE(E.RDB$SYSTEM_FLAG, 0) = 0
      INTO :N
  DO
    EXECUTE STATEMENT 'GRANT USAGE ON EXCEPTION "' || N || '" TO ROLE DARVO_KULLANICI';

  /* Each PSQL object and view: what it depends on. Dependency types:
     0 table, 1 view, 2 trigger, 5 procedure, 7 exception, 14 sequence,
     15 function. The triggers of CHECK constraints are the engine's. */
  FOR SELECT DISTINCT TRIM(D.RDB$DEPENDENT_NAME), D.RDB$DEPENDENT_TYPE,
                      TRIM(D.RDB$DEPENDED_ON_NAME), D.RDB$DEPENDED_ON_TYPE
        FROM RDB$DEPENDENCIES D
       WHERE D.RDB$DEPENDENT_TYPE IN (1, 2, 5, 15)
         AND D.RDB$DEPENDED_ON_TYPE IN (0, 1, 5, 7, 14, 15)
         AND D.RDB$PACKAGE_NAME IS NULL
         AND NOT EXISTS (SELECT 1 FROM RDB$CHECK_CONSTRAINTS C WHERE C.RDB$TRIGGER_NAME = D.RDB$DEPENDENT_NAME)
         AND NOT EXISTS (SELECT 1 FROM RDB$TRIGGERS S
                          WHERE S.RDB$TRIGGER_NAME = D.RDB$DEPENDENT_NAME AND COALESCE(S.RDB$SYSTEM_FLAG, 0) <> 0)
         AND NOT EXISTS (SELECT 1 FROM RDB$RELATIONS S
                          WHERE S.RDB$RELATION_NAME = D.RDB$DEPENDED_ON_NAME AND COALESCE(S.RDB$SYSTEM_FLAG, 0) <> 0)
         AND NOT (D.RDB$DEPENDENT_NAME = D.RDB$DEPENDED_ON_NAME AND D.RDB$DEPENDENT_TYPE = D.RDB$DEPENDED_ON_TYPE)
      INTO :N, :T, :D, :DT
  DO
  BEGIN
    GRANTEE = CASE T WHEN 1 THEN 'VIEW' WHEN 2 THEN 'TRIGGER' WHEN 5 THEN 'PROCEDURE' ELSE 'FUNCTION' END
              || ' "' || N || '"';
    IF (DT IN (0, 1)) THEN
      EXECUTE STATEMENT 'GRANT ALL ON "' || D || '" TO ' || GRANTEE;
    ELSE IF (DT = 5) THEN
      EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || D || '" TO ' || GRANTEE;
    ELSE IF (DT = 15) THEN
      EXECUTE STATEMENT 'GRANT EXECUTE ON FUNCTION "' || D || '" TO ' || GRANTEE;
    ELSE IF (DT = 14) THEN
      EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || D || '" TO ' || GRANTEE;
    ELSE
      EXECUTE STATEMENT 'GRANT USAGE ON EXCEPTION "' || D || '" TO ' || GRANTEE;
  END
END^

SET TERM ; ^

COMMIT;
