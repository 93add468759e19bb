/*
 * The card settlement slips among the new slips of schema/0180: a new
 * header of BANKA_VISA_ISLEMLERI (both kinds) names the attachment that
 * wrote it until its first line is saved or the slip is closed, so a slip
 * left without lines by a killed session is removed when the program
 * starts again, like the other documents. The header is keyed by DOSYANO,
 * which its lines also name it by; the database gives that number before
 * the row is stored (schema/0210), so the mark is made with the number the
 * header was stored under.
 *
 * A header deleted by any road (the window, the clean-up, a later tool)
 * takes its mark with it.
 */

INSERT INTO BELGE_TABLOLARI (TABLO, ANAHTAR_ALANI, BAG_ALANI, SATIR_TABLOSU)
  VALUES ('BANKA_VISA_ISLEMLERI', 'DOSYANO', 'DOSYANO', 'BANKA_VISA_ISLEMLERI_H');

COMMIT;

SET TERM ^ ;

CREATE TRIGGER BANKA_VISA_ISLEMLERI_YENI_AI FOR BANKA_VISA_ISLEMLERI
ACTIVE AFTER INSERT POSITION 30
AS
BEGIN
  INSERT INTO BELGE_YENI (TABLO, ANAHTAR, BAGLANTI) VALUES ('BANKA_VISA_ISLEMLERI', NEW.DOSYANO, CURRENT_CONNECTION);
END^

CREATE TRIGGER BANKA_VISA_ISLEMLERI_YENI_AD FOR BANKA_VISA_ISLEMLERI
ACTIVE AFTER DELETE POSITION 30
AS
BEGIN
  DELETE FROM BELGE_YENI WHERE TABLO = 'BANKA_VISA_ISLEMLERI' AND ANAHTAR = OLD.DOSYANO;
END^

SET TERM ; ^
