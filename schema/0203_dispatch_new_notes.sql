/*
 * Dispatch notes among the new slips of schema/0180: a new IRSALIYE header
 * names the attachment that wrote it until its first line is saved or the
 * note is closed, so a note left without lines by a killed session is
 * removed when the program starts again, like the other documents.
 */

INSERT INTO BELGE_TABLOLARI (TABLO, SATIR_TABLOSU) VALUES ('IRSALIYE', 'IRSALIYE_HAREKET');

COMMIT;

SET TERM ^ ;

CREATE TRIGGER IRSALIYE_BELGENO_AI FOR IRSALIYE
ACTIVE AFTER INSERT POSITION 30
AS
BEGIN
  INSERT INTO BELGE_YENI (TABLO, ANAHTAR, BAGLANTI) VALUES ('IRSALIYE', NEW.INDEXNO, CURRENT_CONNECTION);
END^

SET TERM ; ^
