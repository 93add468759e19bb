/*
 * A bank's cheque and note totals (BANKA.CEK_TOPLAM, SENET_TOPLAM) are the
 * received items lodged there for collection (status 3). The items'
 * triggers keep them while the bank exists (BANKA_CEKSENET_EKLE); a bank
 * account written after its items (the year-end transfer carries open items
 * and bank cards in either order, a bank card restored later) starts from
 * the items already lodged there, not from zero; and no other writer of the
 * card (its window, a copy of the row with the old year's figures) changes
 * them.
 */

SET TERM ^ ;

CREATE TRIGGER BANKA_CEKSENET_BI FOR BANKA
ACTIVE BEFORE INSERT POSITION 2
AS
BEGIN
  NEW.CEK_TOPLAM = COALESCE((SELECT SUM(C.TUTAR) FROM CEKLER_ALINAN C
                              WHERE C.VERILENBANKAKODU = NEW.BANKAKODU AND C.CEKDURUMU = 3), 0);
  NEW.SENET_TOPLAM = COALESCE((SELECT SUM(S.TUTAR) FROM SENETLER_ALINAN S
                                WHERE S.VERILENBANKAKODU = NEW.BANKAKODU AND S.SENETDURUMU = 3), 0);
END^

CREATE TRIGGER BANKA_CEKSENET_BU FOR BANKA
ACTIVE BEFORE UPDATE POSITION 2
AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_BANKA_CEKSENET') IS NULL) THEN
  BEGIN
    NEW.CEK_TOPLAM = OLD.CEK_TOPLAM;
    NEW.SENET_TOPLAM = OLD.SENET_TOPLAM;
  END
END^

SET TERM ; ^

COMMIT;
