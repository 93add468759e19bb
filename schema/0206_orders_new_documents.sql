/*
 * Orders among the new slips of schema/0180: a new SIPARIS_FIS header names
 * the attachment that wrote it until its first line is saved or the order
 * is closed, so an order left without lines by a killed session is removed
 * when the program starts again, like the other documents. An order the
 * year-end transfer carries (DARVO_DEVIR) comes with its lines and is not
 * a new slip.
 */

INSERT INTO BELGE_TABLOLARI (TABLO, SATIR_TABLOSU) VALUES ('SIPARIS_FIS', 'SIPARIS_FIS_HAREKET');

COMMIT;

SET TERM ^ ;

CREATE TRIGGER SIPARIS_FIS_BELGENO_AI FOR SIPARIS_FIS
ACTIVE AFTER INSERT POSITION 30
AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_DEVIR') IS NULL) THEN
    INSERT INTO BELGE_YENI (TABLO, ANAHTAR, BAGLANTI) VALUES ('SIPARIS_FIS', NEW.INDEXNO, CURRENT_CONNECTION);
END^

SET TERM ; ^
