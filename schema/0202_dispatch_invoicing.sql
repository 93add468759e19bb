/*
 * Dispatch notes made into invoices: what an invoice line carried from a
 * note line (FATURA_HAREKET.IRS_NO) keeps true.
 *
 *   - Its goods moved with the note: the line posts no stock movement
 *     (FATURA_SATIR_ISLE, schema/0140) but posts the account's side as any
 *     invoice line.
 *   - It stays what the note says: its stock, quantity, unit and warehouse
 *     are not changed, nor is its note; it is not deleted but with its
 *     invoice (BIRLESTIRILMIS_IRSALIYE). A hand-typed line never becomes a
 *     carried one, nor the other way round: either would move the goods
 *     twice or not at all.
 *   - Merging a further note line into it adds that line's quantity and
 *     names it: the one write that changes a carried line's quantity and
 *     note, told by the program in the transaction's DARVO_IRSALIYE_BIRLESTIR
 *     (the line's key) around it (invoices/FaturalastirmaOnayi.cpp).
 *   - FATURA_HAREKET_IRSALIYE names every note line the invoice line
 *     carries (one row each; the rows go with the invoice line).
 *   - Deleting the invoice gives its notes back: they are uninvoiced again
 *     (FATURALASTIMI 0, FATURANO empty).
 */

SET TERM ^ ;

CREATE TRIGGER FATURA_HAREKET_IRSALIYE_BUD FOR FATURA_HAREKET
ACTIVE BEFORE UPDATE OR DELETE POSITION 5
AS
BEGIN
  IF (DELETING) THEN
  BEGIN
    IF (OLD.IRS_NO IS NOT NULL
        AND RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_SILINIYOR') IS DISTINCT FROM CAST(OLD.LINEINDEX AS VARCHAR(20))) THEN
      EXCEPTION BIRLESTIRILMIS_IRSALIYE;
  END
  ELSE IF (NEW.IRS_NO IS DISTINCT FROM OLD.IRS_NO
           OR (OLD.IRS_NO IS NOT NULL
               AND (NEW.STOKKODU IS DISTINCT FROM OLD.STOKKODU OR NEW.MIKTAR IS DISTINCT FROM OLD.MIKTAR
                    OR NEW.BIRIM IS DISTINCT FROM OLD.BIRIM OR NEW.DEPONO IS DISTINCT FROM OLD.DEPONO))) THEN
  BEGIN
    -- Only the merge below changes a carried line's quantity and note.
    IF (OLD.IRS_NO IS NULL OR NEW.IRS_NO IS NULL
        OR NEW.STOKKODU IS DISTINCT FROM OLD.STOKKODU OR NEW.BIRIM IS DISTINCT FROM OLD.BIRIM
        OR NEW.DEPONO IS DISTINCT FROM OLD.DEPONO
        OR RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_IRSALIYE_BIRLESTIR') IS DISTINCT FROM CAST(NEW.INDEXNO AS VARCHAR(20))) THEN
      EXCEPTION BIRLESTIRILMIS_IRSALIYE;
  END
END^

CREATE TRIGGER FATURA_HAREKET_IRSALIYE_AIU FOR FATURA_HAREKET
ACTIVE AFTER INSERT OR UPDATE POSITION 5
AS
BEGIN
  IF (NEW.IRS_NO IS NOT NULL AND (INSERTING OR NEW.IRS_NO IS DISTINCT FROM OLD.IRS_NO)) THEN
    UPDATE OR INSERT INTO FATURA_HAREKET_IRSALIYE (FATURA_HAREKET_INDEXNO, IRSALIYE_HAREKET_INDEXNO)
      VALUES (NEW.INDEXNO, NEW.IRS_NO)
      MATCHING (FATURA_HAREKET_INDEXNO, IRSALIYE_HAREKET_INDEXNO);
END^

CREATE TRIGGER FATURA_IRSALIYE_AD FOR FATURA
ACTIVE AFTER DELETE POSITION 5
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_IRSALIYE_FATURASI_SILINIYOR', CAST(OLD.INDEXNO AS VARCHAR(20)));
  UPDATE IRSALIYE I SET I.FATURALASTIMI = 0, I.FATURANO = NULL WHERE I.FATURANO = OLD.INDEXNO;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_IRSALIYE_FATURASI_SILINIYOR', NULL);
END^

SET TERM ; ^

COMMIT;
