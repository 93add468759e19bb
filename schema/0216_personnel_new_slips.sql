/*
 * The personnel payment and collection slips among the new slips of
 * schema/0180: a new header of PERSONEL_FISI (both kinds) names the
 * attachment that wrote it until its first line is saved or the slip is
 * kept (a collection kept by F2 without lines stays), so a slip left
 * without lines by a killed session is removed when the program starts
 * again, like the other documents.
 *
 * A header deleted by any road takes its mark with it.
 */

INSERT INTO BELGE_TABLOLARI (TABLO, SATIR_TABLOSU) VALUES ('PERSONEL_FISI', 'PERSONEL_FISI_HAREKET');

COMMIT;

SET TERM ^ ;

CREATE TRIGGER PERSONEL_FISI_YENI_AI FOR PERSONEL_FISI
ACTIVE AFTER INSERT POSITION 30
AS
BEGIN
  INSERT INTO BELGE_YENI (TABLO, ANAHTAR, BAGLANTI) VALUES ('PERSONEL_FISI', NEW.INDEXNO, CURRENT_CONNECTION);
END^

CREATE TRIGGER PERSONEL_FISI_YENI_AD FOR PERSONEL_FISI
ACTIVE AFTER DELETE POSITION 30
AS
BEGIN
  DELETE FROM BELGE_YENI WHERE TABLO = 'PERSONEL_FISI' AND ANAHTAR = OLD.INDEXNO;
END^

SET TERM ; ^
