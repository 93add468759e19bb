/*
 * The expense slip made from a purchase invoice (Ctrl+F7 of the purchase
 * invoice): each line of such a slip names the invoice's expense line it was
 * made from (FATURA_MASRAF_NO = FATURA_MASRAF.INDEXNO).
 *
 * The invoice has posted its expense lines already: each one is a movement
 * of its expense card (GIDER_HAREKET, ISLEMKODU 3) and part of what the
 * invoice owes the supplier. A slip line made from one therefore posts
 * nothing again: no card movement, no detail row on the account, and the
 * slip's account movement counts only the lines typed on the slip itself.
 * The slip's total (TOPLAMTUTAR) is still the sum of all its lines, as the
 * window shows them.
 *
 * The link also tells that an invoice was transferred already: a slip with a
 * line made from one of its expense lines exists.
 *
 * No foreign key: an invoice may be deleted; its slip stays as the record
 * of the transfer. These two procedures replace the general-expense half of
 * schema/0100's (the income half has no such lines).
 */

ALTER TABLE GIDER_BORDRO_HAREKET ADD FATURA_MASRAF_NO BIGINT;

CREATE INDEX GIDER_BORDRO_HAREKET_FATURA ON GIDER_BORDRO_HAREKET (FATURA_MASRAF_NO);

SET TERM ^ ;

/*
 * Writes the movements of one slip line from the line and its slip: the
 * expense movement of its card (ISLEMKODU 1) and its detail row on the
 * slip's current account (ISLEMKODU 14, ISLEMNO = the line). A line that
 * no longer exists, or that was made from an invoice's expense line, has
 * none.
 */
CREATE OR ALTER PROCEDURE GIDER_FISI_SATIR_ISLE (SATIR BIGINT)
AS
  DECLARE FIS BIGINT;
  DECLARE BNO VARCHAR(10);
  DECLARE TAR TIMESTAMP;
  DECLARE CARI VARCHAR(17);
  DECLARE MRK SMALLINT;
  DECLARE FISNOTU VARCHAR(40);
  DECLARE KOD VARCHAR(15);
  DECLARE TUT NUMERIC(18, 2);
  DECLARE ACK VARCHAR(40);
  DECLARE PB SMALLINT;
  DECLARE KUR NUMERIC(18, 8);
  DECLARE FMN BIGINT;
BEGIN
  SELECT H.INDEXNO, H.BORDRONO, H.TARIH, H.CARIKOD, H.S_MERKEZI, H.ACIKLAMA,
         L.GIDERKODU, L.TUTARI, L.ACIKLAMA, COALESCE(L.PARABIRIMI, 0), L.PARAKUR, L.FATURA_MASRAF_NO
    FROM GIDER_BORDRO_HAREKET L JOIN GIDER_BORDRO H ON H.INDEXNO = L.LINEINDEX
   WHERE L.INDEXNO = :SATIR
    INTO :FIS, :BNO, :TAR, :CARI, :MRK, :FISNOTU, :KOD, :TUT, :ACK, :PB, :KUR, :FMN;
  IF (ROW_COUNT = 0 OR FMN IS NOT NULL) THEN
  BEGIN
    EXECUTE PROCEDURE GIDER_HAREKET_YAZ (1, :SATIR);
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (14, :SATIR);
    EXIT;
  END
  -- A line without its own description is described by its slip.
  ACK = COALESCE(NULLIF(TRIM(ACK), ''), FISNOTU);
  IF (PB = 0 OR KUR <= 0) THEN
    KUR = NULL;

  EXECUTE PROCEDURE GIDER_HAREKET_YAZ (1, :SATIR, :KOD, :TAR, :TUT, :BNO, :ACK, :CARI, :MRK);
  EXECUTE PROCEDURE CARI_AYRINTI_YAZ (14, :SATIR, :CARI, :TAR, :TAR, :BNO, 0, :TUT, NULL, NULL,
                                      :PB, :KUR, 1, 6, 0, :ACK, :MRK);
END^

/*
 * Keeps a slip's total equal to its lines and its current-account movement
 * (ISLEMKODU 14, ISLEMNO = the slip, DOSYANO = BORDRONO) equal to the lines
 * that post (those not made from an invoice). A slip without such lines has
 * no movement. While the slip itself is being deleted (its lines go first),
 * only the movement is taken away.
 */
CREATE OR ALTER PROCEDURE GIDER_FISI_TOPLAM (FIS BIGINT)
AS
  DECLARE ADET INTEGER;
  DECLARE TOPLAM NUMERIC(18, 2);
  DECLARE CARI_ADET INTEGER;
  DECLARE CARI_TOPLAM NUMERIC(18, 2);
  DECLARE BNO VARCHAR(10);
  DECLARE TAR TIMESTAMP;
  DECLARE CARI VARCHAR(17);
  DECLARE MRK SMALLINT;
  DECLARE FISNOTU VARCHAR(40);
  DECLARE X INTEGER;
BEGIN
  SELECT COUNT(*), COALESCE(SUM(L.TUTARI), 0), COUNT(*) - COUNT(L.FATURA_MASRAF_NO),
         COALESCE(SUM(IIF(L.FATURA_MASRAF_NO IS NULL, L.TUTARI, 0)), 0)
    FROM GIDER_BORDRO_HAREKET L WHERE L.LINEINDEX = :FIS
    INTO :ADET, :TOPLAM, :CARI_ADET, :CARI_TOPLAM;

  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_GIDER_FISI_SILINIYOR') IS DISTINCT FROM CAST(:FIS AS VARCHAR(20))) THEN
  BEGIN
    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_GIDER_FISI_TOPLAM', '1');
    UPDATE GIDER_BORDRO SET TOPLAMTUTAR = :TOPLAM
     WHERE INDEXNO = :FIS AND TOPLAMTUTAR IS DISTINCT FROM :TOPLAM;
    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_GIDER_FISI_TOPLAM', NULL);
  END

  SELECT H.BORDRONO, H.TARIH, H.CARIKOD, H.S_MERKEZI, H.ACIKLAMA FROM GIDER_BORDRO H
   WHERE H.INDEXNO = :FIS
    INTO :BNO, :TAR, :CARI, :MRK, :FISNOTU;
  IF (ROW_COUNT = 0 OR CARI_ADET = 0
      OR RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_GIDER_FISI_SILINIYOR') = CAST(:FIS AS VARCHAR(20))) THEN
  BEGIN
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (14, :FIS);
    EXIT;
  END

  EXECUTE PROCEDURE CARI_HAREKET_YAZ (14, :FIS, :CARI, :TAR, :TAR, :BNO, 0, :CARI_TOPLAM, 1,
                                      6, 0, :FISNOTU, :MRK);
END^

SET TERM ; ^
