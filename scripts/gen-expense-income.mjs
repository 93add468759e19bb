#!/usr/bin/env node
// Writes schema/0100_expenses_income.sql: the general-expense and the
// service/income halves from one text.
//
// The two halves are the same rules over different tables (GIDER_* and
// GELIR_*), with a different account code and side. What can be shared
// lives in one procedure of the current-account script (CARI_HAREKET_YAZ,
// CARI_AYRINTI_YAZ); what cannot, because PSQL takes no table as a
// parameter, is written here once and rendered for each half. Change the
// text below and run
//
//   node scripts/gen-expense-income.mjs
//
// never the schema file by hand: a test renders it into a temporary file and
// compares. An optional argument names another output file.

import { writeFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const target = process.argv[2] ?? resolve(here, '..', 'schema', '0100_expenses_income.sql');

// What tells the halves apart. `sides(x)` gives the account movement's
// debit and credit for an amount x: an expense is owed to the account
// (credit), an income is owed by it (debit).
const halves = [
  {
    title: 'general expenses',
    T: 'GIDER',
    kind: 'expense',
    Kind: 'Expense',
    cariKodu: 14,
    tipi: 1,
    islemTuru: 6,
    sides: (x) => `0, ${x}`,
    // A slip made from a purchase invoice (Ctrl+F7 there): its lines name
    // the invoice's expense lines, which the invoice has posted already.
    fromInvoice: true,
  },
  {
    title: 'services and other income',
    T: 'GELIR',
    kind: 'income',
    Kind: 'Income',
    cariKodu: 24,
    tipi: 2,
    islemTuru: 7,
    sides: (x) => `${x}, 0`,
  },
];

const header = `/*
 * General expenses and service/income: the cards' special-code lists, the
 * movements of the cards, and the expense and service/income slips with the
 * rules that post them.
 *
 * Written by scripts/gen-expense-income.mjs, one text for both halves: edit
 * the script and run it, not this file.
 *
 * The cards themselves (GIDER_BASLIK, GELIR_BASLIK) come from the current
 * accounts script; this one adds the rules that keep their totals.
 *
 * What a slip posts, all inside the statement that writes the slip or line,
 * each movement through the one posting procedure of its table
 * (docs/POSTING.md):
 *   - each line is a movement of its card (GIDER_HAREKET / GELIR_HAREKET
 *     through GIDER_HAREKET_YAZ / GELIR_HAREKET_YAZ, ISLEMKODU 1,
 *     ISLEMNO = the line, DOSYANO = the slip's BORDRONO);
 *   - each line is a detail row of the slip's account (CARI_HAREKET_AYRINTI
 *     through CARI_AYRINTI_YAZ, ISLEMKODU 14 / 24, ISLEMNO = the line,
 *     payment form 6 "Gider" / 7 "Gelir");
 *   - the slip is one movement of its account (CARI_HAREKET through
 *     CARI_HAREKET_YAZ, ISLEMKODU 14 / 24, ISLEMNO = the slip, DOSYANO =
 *     BORDRONO) for its total: an expense is owed to the account (credit,
 *     TIPI 1), an income is owed by it (debit, TIPI 2);
 *   - the slip's TOPLAMTUTAR and every card's TOPLAMTUTAR follow.
 * Amounts of the lines are in the firm's currency; PARABIRIMI and PARAKUR
 * tell the currency the amount was agreed in and go onto the detail row.
 */
`;

const half = (h) => `
/* ============================================================ ${h.title} */

/*
 * The value lists of the cards' special-code fields OZELKOD1 and OZELKOD2.
 */
CREATE TABLE ${h.T}_KOD1 (
  KOD VARCHAR(10) NOT NULL,
  CONSTRAINT PK_${h.T}_KOD1 PRIMARY KEY (KOD)
);

CREATE TABLE ${h.T}_KOD2 (
  KOD VARCHAR(10) NOT NULL,
  CONSTRAINT PK_${h.T}_KOD2 PRIMARY KEY (KOD)
);

/*
 * ${h.Kind} movements of the cards, written only by the database through
 * ${h.T}_HAREKET_YAZ: the slips below (ISLEMKODU 1, ISLEMNO = the slip line)
 * and the documents of other subsystems, each with its own ISLEMKODU.
 */
CREATE TABLE ${h.T}_HAREKET (
  INDEXNO   BIGINT NOT NULL,
  TARIH     TIMESTAMP,
  ${h.T}KODU VARCHAR(15),
  TUTAR     NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ISLEMKODU SMALLINT,
  ISLEMNO   BIGINT,
  DOSYANO   VARCHAR(30),  -- a slip's number, or an invoice's (FATNO) whole
  ACIKLAMA  VARCHAR(40),
  CARIKOD   VARCHAR(17),
  S_MERKEZI SMALLINT,
  CONSTRAINT PK_${h.T}_HAREKET PRIMARY KEY (INDEXNO)
);

CREATE INDEX ${h.T}_HAREKETINDEX1 ON ${h.T}_HAREKET (TARIH, INDEXNO);
CREATE INDEX ${h.T}_HAREKET_KOD ON ${h.T}_HAREKET (${h.T}KODU, TARIH);
CREATE INDEX ${h.T}_HAREKET_KAYNAK ON ${h.T}_HAREKET (ISLEMKODU, ISLEMNO);
-- A responsibility centre's delete asks whether a row names it (schema/0231).
CREATE INDEX ${h.T}_HAREKET_SM ON ${h.T}_HAREKET (S_MERKEZI);

/*
 * The slips. BORDRONO is the visible number, series followed by number,
 * made by the database; TOPLAMTUTAR is the sum of the lines, kept by the
 * database. A series and number, and a visible number, belong to one slip
 * only: those two keys are what stops two workstations from saving the
 * same number at the same moment.
 */
CREATE TABLE ${h.T}_BORDRO (
  INDEXNO     BIGINT NOT NULL,
  BORDRONO    VARCHAR(10),
  BORNOSOL    VARCHAR(2) NOT NULL,
  BORNOSAG    INTEGER NOT NULL,
  TARIH       TIMESTAMP NOT NULL,
  ACIKLAMA    VARCHAR(40),
  OZELKOD     VARCHAR(10),
  TOPLAMTUTAR NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ACIKKAPALI  SMALLINT DEFAULT 0,
  CARIKOD     VARCHAR(17) NOT NULL,
  S_MERKEZI   SMALLINT,
  CONSTRAINT PK_${h.T}_BORDRO PRIMARY KEY (INDEXNO),
  CONSTRAINT UQ_${h.T}_BORDRO_SERINO UNIQUE (BORNOSOL, BORNOSAG),
  CONSTRAINT UQ_${h.T}_BORDRO_BORDRONO UNIQUE (BORDRONO),
  CONSTRAINT CK_${h.T}_BORDRO_BORNOSAG CHECK (BORNOSAG BETWEEN 1 AND 99999999),
  CONSTRAINT CK_${h.T}_BORDRO_BORNOSOL CHECK (TRIM(BORNOSOL) <> '')
);

CREATE INDEX ${h.T}_BORDRO_TARIH ON ${h.T}_BORDRO (TARIH);

CREATE TABLE ${h.T}_BORDRO_HAREKET (
  INDEXNO    BIGINT NOT NULL,
  LINEINDEX  BIGINT NOT NULL,
  ${h.T}KODU  VARCHAR(15) NOT NULL,
  ACIKLAMA   VARCHAR(40),
  TUTARI     NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  PARABIRIMI SMALLINT DEFAULT 0,
  PARAKUR    NUMERIC(18, 8),${h.fromInvoice ? `
  FATURA_MASRAF_NO BIGINT,` : ''}
  CONSTRAINT PK_${h.T}_BORDRO_HAREKET PRIMARY KEY (INDEXNO),
  CONSTRAINT FK_${h.T}_BORDRO_HAREKET_FIS FOREIGN KEY (LINEINDEX) REFERENCES ${h.T}_BORDRO (INDEXNO),
  CONSTRAINT FK_${h.T}_BORDRO_HAREKET_KART FOREIGN KEY (${h.T}KODU) REFERENCES ${h.T}_BASLIK (${h.T}KODU)
);

CREATE GENERATOR ${h.T}_HAREKET;
CREATE GENERATOR ${h.T}_BORDRO;
${h.fromInvoice ? `/*
 * A line of a slip made from a purchase invoice names the invoice's expense
 * line it came from (FATURA_MASRAF_NO = FATURA_MASRAF.INDEXNO). The invoice
 * has posted that line already (a movement of its card, part of what the
 * invoice owes the supplier), so such a line posts nothing again: no card
 * movement, no detail row, and the slip's account movement counts only the
 * lines typed on the slip. The slip's TOPLAMTUTAR is still all its lines.
 * The link also tells that an invoice was transferred already. No foreign
 * key: the invoices' own trigger (FATURA_MASRAF_BD) refuses to delete a
 * line carried here, and so the invoice, while this slip holds it; the
 * slip is deleted first.
 */
CREATE INDEX ${h.T}_BORDRO_HAREKET_FATURA ON ${h.T}_BORDRO_HAREKET (FATURA_MASRAF_NO);

` : ''}CREATE GENERATOR ${h.T}_BORDRO_HAREKET;

SET TERM ^ ;

/*
 * The posting procedure of ${h.T}_HAREKET, the one way a document writes a
 * movement of an ${h.kind} card. The movement is named by the document kind's
 * code and the line's number (ISLEMKODU, ISLEMNO): written in place when it
 * exists, made when it does not, removed when called without a card
 * (EXECUTE PROCEDURE ${h.T}_HAREKET_YAZ (code, number)). The card's total
 * follows through ${h.T}_HAREKET_AIUD.
 */
CREATE PROCEDURE ${h.T}_HAREKET_YAZ (
  ISLEMKODU SMALLINT, ISLEMNO BIGINT,
  ${h.T}KODU VARCHAR(15) = NULL, TARIH TIMESTAMP = NULL, TUTAR NUMERIC(18, 2) = 0,
  DOSYANO VARCHAR(30) = NULL, ACIKLAMA VARCHAR(40) = NULL, CARIKOD VARCHAR(17) = NULL,
  S_MERKEZI SMALLINT = NULL)
AS
BEGIN
  IF (${h.T}KODU IS NULL) THEN
  BEGIN
    DELETE FROM ${h.T}_HAREKET M WHERE M.ISLEMKODU = :ISLEMKODU AND M.ISLEMNO = :ISLEMNO;
    EXIT;
  END
  UPDATE ${h.T}_HAREKET M
     SET TARIH = :TARIH, ${h.T}KODU = :${h.T}KODU, TUTAR = :TUTAR, DOSYANO = :DOSYANO, ACIKLAMA = :ACIKLAMA,
         CARIKOD = :CARIKOD, S_MERKEZI = :S_MERKEZI
   WHERE M.ISLEMKODU = :ISLEMKODU AND M.ISLEMNO = :ISLEMNO;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO ${h.T}_HAREKET (TARIH, ${h.T}KODU, TUTAR, ISLEMKODU, ISLEMNO, DOSYANO, ACIKLAMA, CARIKOD, S_MERKEZI)
    VALUES (:TARIH, :${h.T}KODU, :TUTAR, :ISLEMKODU, :ISLEMNO, :DOSYANO, :ACIKLAMA, :CARIKOD, :S_MERKEZI);
END^

/*
 * Writes the movements of one slip line from the line and its slip: the
 * ${h.kind} movement of its card (ISLEMKODU 1) and its detail row on the
 * slip's current account (ISLEMKODU ${h.cariKodu}, ISLEMNO = the line). A line
 * that no longer exists takes its movements with it.
 */
CREATE PROCEDURE ${h.T}_FISI_SATIR_ISLE (SATIR BIGINT)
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
  DECLARE KUR NUMERIC(18, 8);${h.fromInvoice ? `
  DECLARE FMN BIGINT;` : ''}
BEGIN
  SELECT H.INDEXNO, H.BORDRONO, H.TARIH, H.CARIKOD, H.S_MERKEZI, H.ACIKLAMA,
         L.${h.T}KODU, L.TUTARI, L.ACIKLAMA, COALESCE(L.PARABIRIMI, 0), L.PARAKUR${h.fromInvoice ? ', L.FATURA_MASRAF_NO' : ''}
    FROM ${h.T}_BORDRO_HAREKET L JOIN ${h.T}_BORDRO H ON H.INDEXNO = L.LINEINDEX
   WHERE L.INDEXNO = :SATIR
    INTO :FIS, :BNO, :TAR, :CARI, :MRK, :FISNOTU, :KOD, :TUT, :ACK, :PB, :KUR${h.fromInvoice ? ', :FMN' : ''};
  IF (ROW_COUNT = 0${h.fromInvoice ? ' OR FMN IS NOT NULL' : ''}) THEN
  BEGIN
    EXECUTE PROCEDURE ${h.T}_HAREKET_YAZ (1, :SATIR);
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (${h.cariKodu}, :SATIR);
    EXIT;
  END
  -- A line without its own description is described by its slip.
  ACK = COALESCE(NULLIF(TRIM(ACK), ''), FISNOTU);
  IF (PB = 0 OR KUR <= 0) THEN
    KUR = NULL;

  EXECUTE PROCEDURE ${h.T}_HAREKET_YAZ (1, :SATIR, :KOD, :TAR, :TUT, :BNO, :ACK, :CARI, :MRK);
  EXECUTE PROCEDURE CARI_AYRINTI_YAZ (${h.cariKodu}, :SATIR, :CARI, :TAR, :TAR, :BNO, ${h.sides(':TUT')}, NULL, NULL,
                                      :PB, :KUR, ${h.tipi}, ${h.islemTuru}, 0, :ACK, :MRK);
END^

/*
 * Keeps a slip's total and its current-account movement (ISLEMKODU ${h.cariKodu},
 * ISLEMNO = the slip, DOSYANO = BORDRONO) equal to its lines. A slip
 * without lines has no movement. While the slip itself is being deleted
 * (its lines go first), only the movement is taken away.
 */
CREATE PROCEDURE ${h.T}_FISI_TOPLAM (FIS BIGINT)
AS
  DECLARE ADET INTEGER;
  DECLARE TOPLAM NUMERIC(18, 2);
  DECLARE BNO VARCHAR(10);
  DECLARE TAR TIMESTAMP;
  DECLARE CARI VARCHAR(17);
  DECLARE MRK SMALLINT;
  DECLARE FISNOTU VARCHAR(40);
  DECLARE X INTEGER;${h.fromInvoice ? `
  DECLARE CARI_ADET INTEGER;
  DECLARE CARI_TOPLAM NUMERIC(18, 2);` : ''}
BEGIN${h.fromInvoice ? `
  SELECT COUNT(*), COALESCE(SUM(L.TUTARI), 0), COUNT(*) - COUNT(L.FATURA_MASRAF_NO),
         COALESCE(SUM(IIF(L.FATURA_MASRAF_NO IS NULL, L.TUTARI, 0)), 0)
    FROM ${h.T}_BORDRO_HAREKET L WHERE L.LINEINDEX = :FIS
    INTO :ADET, :TOPLAM, :CARI_ADET, :CARI_TOPLAM;` : `
  SELECT COUNT(*), COALESCE(SUM(L.TUTARI), 0) FROM ${h.T}_BORDRO_HAREKET L
   WHERE L.LINEINDEX = :FIS
    INTO :ADET, :TOPLAM;`}

  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_${h.T}_FISI_SILINIYOR') IS DISTINCT FROM CAST(:FIS AS VARCHAR(20))) THEN
  BEGIN
    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_${h.T}_FISI_TOPLAM', '1');
    UPDATE ${h.T}_BORDRO SET TOPLAMTUTAR = :TOPLAM
     WHERE INDEXNO = :FIS AND TOPLAMTUTAR IS DISTINCT FROM :TOPLAM;
    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_${h.T}_FISI_TOPLAM', NULL);
  END

  SELECT H.BORDRONO, H.TARIH, H.CARIKOD, H.S_MERKEZI, H.ACIKLAMA FROM ${h.T}_BORDRO H
   WHERE H.INDEXNO = :FIS
    INTO :BNO, :TAR, :CARI, :MRK, :FISNOTU;
  IF (ROW_COUNT = 0 OR ${h.fromInvoice ? 'CARI_ADET' : 'ADET'} = 0
      OR RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_${h.T}_FISI_SILINIYOR') = CAST(:FIS AS VARCHAR(20))) THEN
  BEGIN
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (${h.cariKodu}, :FIS);
    EXIT;
  END

  EXECUTE PROCEDURE CARI_HAREKET_YAZ (${h.cariKodu}, :FIS, :CARI, :TAR, :TAR, :BNO, ${h.sides(h.fromInvoice ? ':CARI_TOPLAM' : ':TOPLAM')}, ${h.tipi},
                                      ${h.islemTuru}, 0, :FISNOTU, :MRK);
END^

/*
 * Keeps true for a card: its code is unique (the key), its total is the sum
 * of its movements and nobody writes it from outside; a card that has
 * movements keeps its code (GENEL_DEGISTIRILEMEZ).
 */
CREATE TRIGGER ${h.T}_BASLIK_BIU FOR ${h.T}_BASLIK
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (INSERTING) THEN
    NEW.TOPLAMTUTAR = (SELECT COALESCE(SUM(M.TUTAR), 0) FROM ${h.T}_HAREKET M WHERE M.${h.T}KODU = NEW.${h.T}KODU);
  ELSE
  BEGIN
    IF (NEW.${h.T}KODU IS DISTINCT FROM OLD.${h.T}KODU) THEN
      IF (EXISTS (SELECT 1 FROM ${h.T}_HAREKET M WHERE M.${h.T}KODU = OLD.${h.T}KODU)) THEN
        EXCEPTION GENEL_DEGISTIRILEMEZ;
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_${h.T}_KART_TOPLAM') IS NULL) THEN
      NEW.TOPLAMTUTAR = OLD.TOPLAMTUTAR;
  END
END^

-- Keeps true: a card with movements stays, or its movements would lose it.
CREATE TRIGGER ${h.T}_BASLIK_BD FOR ${h.T}_BASLIK
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM ${h.T}_HAREKET M WHERE M.${h.T}KODU = OLD.${h.T}KODU)) THEN
    EXCEPTION GENEL_SILINEMEZ;
END^

-- Keeps true: every movement has a number from its generator.
CREATE TRIGGER ${h.T}_HAREKET_BI FOR ${h.T}_HAREKET
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR ${h.T}_HAREKET;
  ELSE
  BEGIN
    SON = GEN_ID(${h.T}_HAREKET, 0);
    IF (NEW.INDEXNO > SON) THEN
      SON = GEN_ID(${h.T}_HAREKET, NEW.INDEXNO - SON);
  END
  NEW.TUTAR = COALESCE(NEW.TUTAR, 0);
END^

/*
 * Keeps true after a movement is written, moved or removed: each card's
 * TOPLAMTUTAR is the sum of its movements. An addition rather than a
 * recount, so the card is read and written in one statement.
 */
CREATE TRIGGER ${h.T}_HAREKET_AIUD FOR ${h.T}_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
  DECLARE X INTEGER;
BEGIN
  IF (UPDATING) THEN
    IF (NEW.${h.T}KODU IS NOT DISTINCT FROM OLD.${h.T}KODU AND NEW.TUTAR = OLD.TUTAR) THEN
      EXIT;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_${h.T}_KART_TOPLAM', '1');
  IF (UPDATING AND NEW.${h.T}KODU IS NOT DISTINCT FROM OLD.${h.T}KODU) THEN
    UPDATE ${h.T}_BASLIK SET TOPLAMTUTAR = TOPLAMTUTAR + NEW.TUTAR - OLD.TUTAR WHERE ${h.T}KODU = NEW.${h.T}KODU;
  ELSE
  BEGIN
    IF (DELETING OR UPDATING) THEN
      UPDATE ${h.T}_BASLIK SET TOPLAMTUTAR = TOPLAMTUTAR - OLD.TUTAR WHERE ${h.T}KODU = OLD.${h.T}KODU;
    IF (INSERTING OR UPDATING) THEN
      UPDATE ${h.T}_BASLIK SET TOPLAMTUTAR = TOPLAMTUTAR + NEW.TUTAR WHERE ${h.T}KODU = NEW.${h.T}KODU;
  END
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_${h.T}_KART_TOPLAM', NULL);
END^

/*
 * Keeps true for a slip:
 *   - its number comes from the generator ${h.T}_BORDRO, advanced for every
 *     slip (one brought along pulls the generator up);
 *   - BORDRONO is the series followed by the number;
 *   - TOPLAMTUTAR is the database's (see ${h.T}_FISI_TOPLAM): a new slip starts
 *     at 0 and a write from outside leaves it as it was;
 *   - it belongs to an existing account (CARI_TANIMSIZ) that is not passive
 *     (CARI_PASIF), checked when the account is given or changed.
 */
CREATE TRIGGER ${h.T}_BORDRO_BIU FOR ${h.T}_BORDRO
ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
  DECLARE SON BIGINT;
  DECLARE AKT SMALLINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR ${h.T}_BORDRO;
    ELSE
    BEGIN
      SON = GEN_ID(${h.T}_BORDRO, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(${h.T}_BORDRO, NEW.INDEXNO - SON);
    END
    NEW.TOPLAMTUTAR = 0;
  END
  ELSE
  BEGIN
    IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO) THEN
      EXCEPTION GENEL_DEGISTIRILEMEZ;
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_${h.T}_FISI_TOPLAM') IS NULL) THEN
      NEW.TOPLAMTUTAR = OLD.TOPLAMTUTAR;
  END
  NEW.ACIKKAPALI = COALESCE(NEW.ACIKKAPALI, 0);
  NEW.BORDRONO = TRIM(NEW.BORNOSOL) || CAST(NEW.BORNOSAG AS VARCHAR(8));

  IF (INSERTING OR NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD) THEN
  BEGIN
    SELECT C.AKTIF FROM CARI_BASLIK C WHERE C.CARIKOD = NEW.CARIKOD INTO :AKT;
    IF (ROW_COUNT = 0) THEN
      EXCEPTION CARI_TANIMSIZ;
    IF (AKT = 0) THEN
      EXCEPTION CARI_PASIF;
  END
END^

/*
 * Keeps true after a slip's number, date, account, centre or note changed:
 * every movement of its lines and its own current-account movement say the
 * same.
 */
CREATE TRIGGER ${h.T}_BORDRO_AU FOR ${h.T}_BORDRO
ACTIVE AFTER UPDATE POSITION 0
AS
  DECLARE SATIR BIGINT;
BEGIN
  IF (NEW.BORDRONO IS NOT DISTINCT FROM OLD.BORDRONO AND NEW.TARIH IS NOT DISTINCT FROM OLD.TARIH
      AND NEW.CARIKOD IS NOT DISTINCT FROM OLD.CARIKOD AND NEW.S_MERKEZI IS NOT DISTINCT FROM OLD.S_MERKEZI
      AND NEW.ACIKLAMA IS NOT DISTINCT FROM OLD.ACIKLAMA) THEN
    EXIT;
  FOR SELECT L.INDEXNO FROM ${h.T}_BORDRO_HAREKET L WHERE L.LINEINDEX = NEW.INDEXNO INTO :SATIR DO
    EXECUTE PROCEDURE ${h.T}_FISI_SATIR_ISLE (:SATIR);
  EXECUTE PROCEDURE ${h.T}_FISI_TOPLAM (NEW.INDEXNO);
END^

/*
 * Keeps true when a slip is deleted: its lines, and with them every
 * movement the slip made, go too.
 */
CREATE TRIGGER ${h.T}_BORDRO_BD FOR ${h.T}_BORDRO
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_${h.T}_FISI_SILINIYOR', CAST(OLD.INDEXNO AS VARCHAR(20)));
  DELETE FROM ${h.T}_BORDRO_HAREKET L WHERE L.LINEINDEX = OLD.INDEXNO;
  EXECUTE PROCEDURE CARI_HAREKET_YAZ (${h.cariKodu}, OLD.INDEXNO);
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_${h.T}_FISI_SILINIYOR', NULL);
END^

/*
 * Keeps true for a line: its number comes from the generator
 * ${h.T}_BORDRO_HAREKET and never changes; a line in the firm's currency is
 * at rate 1.
 */
CREATE TRIGGER ${h.T}_BORDRO_HAREKET_BIU FOR ${h.T}_BORDRO_HAREKET
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR ${h.T}_BORDRO_HAREKET;
    ELSE
    BEGIN
      SON = GEN_ID(${h.T}_BORDRO_HAREKET, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(${h.T}_BORDRO_HAREKET, NEW.INDEXNO - SON);
    END
  END
  ELSE IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO) THEN
    EXCEPTION GENEL_DEGISTIRILEMEZ;
  NEW.TUTARI = COALESCE(NEW.TUTARI, 0);
  NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);
  IF (NEW.PARABIRIMI = 0) THEN
    NEW.PARAKUR = 1;
  -- A foreign line at the lira's rate, or at none, would book its amount as
  -- lira or as nothing: every path that writes a line carries its rate.
  IF (NEW.PARABIRIMI <> 0 AND (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0 OR NEW.PARAKUR = 1)) THEN
    EXCEPTION DOVIZLI_SATIR_KURSUZ;
END^

/*
 * Keeps true after a line is written, changed or removed: its movements
 * say what the line says, and the slip's total and current-account
 * movement match its lines (also the slip a line was moved away from).
 */
CREATE TRIGGER ${h.T}_BORDRO_HAREKET_AIUD FOR ${h.T}_BORDRO_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (DELETING) THEN
  BEGIN
    EXECUTE PROCEDURE ${h.T}_FISI_SATIR_ISLE (OLD.INDEXNO);
    EXECUTE PROCEDURE ${h.T}_FISI_TOPLAM (OLD.LINEINDEX);
    EXIT;
  END
  EXECUTE PROCEDURE ${h.T}_FISI_SATIR_ISLE (NEW.INDEXNO);
  EXECUTE PROCEDURE ${h.T}_FISI_TOPLAM (NEW.LINEINDEX);
  IF (UPDATING) THEN
    IF (NEW.LINEINDEX <> OLD.LINEINDEX) THEN
      EXECUTE PROCEDURE ${h.T}_FISI_TOPLAM (OLD.LINEINDEX);
END^

SET TERM ; ^
`;

writeFileSync(target, header + halves.map(half).join('\n') + '\nCOMMIT;\n');
