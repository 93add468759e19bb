/*
 * The firm's own cheques: a number is given once and never empty.
 *
 * The primary key refuses a second cheque with a number already issued in
 * the engine's words; refused here first, the user reads the firm's own
 * message (CEKNO_MEVCUT), whichever window or slip wrote the cheque. An
 * empty number would stand on a payment line as "no item" (PORTFOYNO_BOS).
 */

SET TERM ^ ;

CREATE TRIGGER CEKLER_VERILEN_NO_BI FOR CEKLER_VERILEN
ACTIVE BEFORE INSERT POSITION 1
AS
BEGIN
  IF (TRIM(COALESCE(NEW.CEKNO, '')) = '') THEN
    EXCEPTION PORTFOYNO_BOS;
  IF (EXISTS (SELECT 1 FROM CEKLER_VERILEN C WHERE C.CEKNO = NEW.CEKNO)) THEN
    EXCEPTION CEKNO_MEVCUT;
END^

SET TERM ; ^

COMMIT;
