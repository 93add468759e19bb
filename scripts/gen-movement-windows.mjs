#!/usr/bin/env node
// Writes the per-account part of schema/0143_cash_bank_personnel.sql:
// the totals procedure, the movement trigger, the movement count of the card
// and the window procedure of the cash, bank and personnel accounts, which
// are the same rules over different tables (PSQL takes no table as a
// parameter), from one text.
//
// Change the text below and run
//
//   node scripts/gen-movement-windows.mjs
//
// never the marked text of the script by hand: a test renders the script
// into a temporary folder and compares. An optional argument names that
// folder (the script is then read from schema/ and written there).

import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, resolve, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const schemaDir = resolve(here, '..', 'schema');
const outDir = process.argv[2] ?? schemaDir;
const file = '0143_cash_bank_personnel.sql';

// What tells the accounts apart: the card table C with its code column and
// type (the movements' table is C_HAREKET), and the one column of the
// movements the tab shows that the others do not have.
const accounts = [
  { C: 'KASA', kod: 'KASAKODU', kodTip: 'VARCHAR(17)', ek: 'ILGILI', ekTip: 'VARCHAR(20)' },
  { C: 'BANKA', kod: 'BANKAKODU', kodTip: 'VARCHAR(17)', ek: 'ISLEMTURU', ekTip: 'SMALLINT' },
  { C: 'PERSONEL', kod: 'PERSONELKODU', kodTip: 'VARCHAR(20)', ek: 'MAASAYI', ekTip: 'SMALLINT' },
];

const render = (a) => `CREATE PROCEDURE ${a.C}_TOPLAM_EKLE (${a.kod} ${a.kodTip}, BORC NUMERIC(18, 2), ALACAK NUMERIC(18, 2), ADET INTEGER = 0)
AS
  DECLARE X INTEGER;
BEGIN
  IF (${a.kod} IS NULL OR (BORC = 0 AND ALACAK = 0 AND ADET = 0)) THEN
    EXIT;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_${a.C}_TOPLAM', '1');
  UPDATE ${a.C} K
     SET TOPLAMBORC = TOPLAMBORC + :BORC, TOPLAMALACAK = TOPLAMALACAK + :ALACAK,
         BAKIYE = BAKIYE + :BORC - :ALACAK, HAREKET_SAYISI = HAREKET_SAYISI + :ADET
   WHERE K.${a.kod} = :${a.kod};
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_${a.C}_TOPLAM', NULL);
END^

-- Keeps true: the account's totals and number are those of its movements.
CREATE TRIGGER ${a.C}_HAREKET_AIUD FOR ${a.C}_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.${a.kod} = OLD.${a.kod} AND NEW.BORC = OLD.BORC AND NEW.ALACAK = OLD.ALACAK) THEN
      EXIT;
  IF (UPDATING AND NEW.${a.kod} = OLD.${a.kod}) THEN
    EXECUTE PROCEDURE ${a.C}_TOPLAM_EKLE (NEW.${a.kod}, NEW.BORC - OLD.BORC, NEW.ALACAK - OLD.ALACAK, 0);
  ELSE
  BEGIN
    IF (DELETING OR UPDATING) THEN
      EXECUTE PROCEDURE ${a.C}_TOPLAM_EKLE (OLD.${a.kod}, -OLD.BORC, -OLD.ALACAK, -1);
    IF (INSERTING OR UPDATING) THEN
      EXECUTE PROCEDURE ${a.C}_TOPLAM_EKLE (NEW.${a.kod}, NEW.BORC, NEW.ALACAK, 1);
  END
END^

-- Keeps true: the card's number of movements belongs to them.
CREATE TRIGGER ${a.C}_SAYI_BIU FOR ${a.C}
ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
  DECLARE N INTEGER;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    SELECT COUNT(*) FROM ${a.C}_HAREKET H WHERE H.${a.kod} = NEW.${a.kod} INTO :N;
    NEW.HAREKET_SAYISI = N;
  END
  ELSE IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_${a.C}_TOPLAM') IS NULL) THEN
    NEW.HAREKET_SAYISI = OLD.HAREKET_SAYISI;
END^

CREATE PROCEDURE ${a.C}_HAREKET_PENCERE (
  KOD ${a.kodTip}, BASLANGIC TIMESTAMP, BITIS TIMESTAMP, GERI SMALLINT,
  KT TIMESTAMP, KI BIGINT, DAHIL SMALLINT, SINIR NUMERIC(18, 2))
RETURNS (
  INDEXNO BIGINT, TARIHSAAT TIMESTAMP, ISLEMKODU SMALLINT, TIPI SMALLINT, DOSYANO VARCHAR(30),
  ACIKLAMA VARCHAR(40), ${a.ek} ${a.ekTip}, BORC NUMERIC(18, 2), ALACAK NUMERIC(18, 2), S_MERKEZI SMALLINT,
  BAKIYE NUMERIC(18, 2))
AS
  DECLARE T TIMESTAMP;
  DECLARE U TIMESTAMP;
  DECLARE T0 TIMESTAMP;
  DECLARE U0 TIMESTAMP;
  DECLARE A TIMESTAMP;
  DECLARE E SMALLINT;
  DECLARE B NUMERIC(18, 2);
BEGIN
  T = COALESCE(BASLANGIC, TIMESTAMP '0001-01-01 00:00');
  U = COALESCE(BITIS, TIMESTAMP '9999-12-31 23:59');
  -- 1 when the row KT/KI itself is on the far side of the edge.
  E = IIF(GERI = 1 OR DAHIL = 1, 1, 0);
  B = SINIR;
  IF (B IS NULL) THEN
  BEGIN
    IF (KI IS NULL AND (BASLANGIC IS NOT NULL OR GERI = 1)) THEN
    BEGIN
      A = IIF(GERI = 0, T, U);
      SELECT COALESCE((SELECT C.BAKIYE FROM ${a.C} C WHERE C.${a.kod} = :KOD), 0)
             - COALESCE((SELECT SUM(H.BORC - H.ALACAK) FROM ${a.C}_HAREKET H WHERE H.${a.kod} = :KOD AND H.TARIHSAAT >= :A), 0)
        FROM RDB$DATABASE INTO :B;
    END
    ELSE IF (KI IS NULL) THEN
      B = 0;
    ELSE IF (BASLANGIC IS NOT NULL) THEN
    BEGIN
      A = IIF(KT > T, KT, T);
      SELECT COALESCE((SELECT C.BAKIYE FROM ${a.C} C WHERE C.${a.kod} = :KOD), 0)
             - COALESCE((SELECT SUM(H.BORC - H.ALACAK) FROM ${a.C}_HAREKET H
                          WHERE H.${a.kod} = :KOD AND H.TARIHSAAT >= :A AND (H.TARIHSAAT > :KT OR (H.TARIHSAAT = :KT AND (H.INDEXNO > :KI OR (:E = 1 AND H.INDEXNO = :KI))))), 0)
        FROM RDB$DATABASE INTO :B;
    END
    ELSE
      SELECT COALESCE(SUM(H.BORC - H.ALACAK), 0) FROM ${a.C}_HAREKET H
       WHERE H.${a.kod} = :KOD AND H.TARIHSAAT <= :KT AND (H.TARIHSAAT < :KT OR (H.TARIHSAAT = :KT AND (H.INDEXNO < :KI OR (:E = 0 AND H.INDEXNO = :KI))))
        INTO :B;
  END
  IF (GERI = 0) THEN
  BEGIN
    T0 = IIF(KT IS NOT NULL AND KT > T, KT, T);
    FOR SELECT H.INDEXNO, H.TARIHSAAT, H.ISLEMKODU, H.TIPI, H.DOSYANO, H.ACIKLAMA, H.${a.ek}, COALESCE(H.BORC, 0), COALESCE(H.ALACAK, 0), H.S_MERKEZI
          FROM ${a.C}_HAREKET H
         WHERE H.${a.kod} = :KOD AND H.TARIHSAAT >= :T0 AND H.TARIHSAAT < :U
           AND (:KI IS NULL OR (H.TARIHSAAT > :KT OR (H.TARIHSAAT = :KT AND (H.INDEXNO > :KI OR (:E = 1 AND H.INDEXNO = :KI)))))
         PLAN (H ORDER ${a.C}_HAREKETINDEX1)
         ORDER BY H.${a.kod}, H.TARIHSAAT, H.INDEXNO
          INTO :INDEXNO, :TARIHSAAT, :ISLEMKODU, :TIPI, :DOSYANO, :ACIKLAMA, :${a.ek}, :BORC, :ALACAK, :S_MERKEZI DO
    BEGIN
      B = B + BORC - ALACAK;
      BAKIYE = B;
      SUSPEND;
    END
  END
  ELSE
  BEGIN
    U0 = IIF(KT IS NOT NULL AND KT < U, KT, U);
    FOR SELECT H.INDEXNO, H.TARIHSAAT, H.ISLEMKODU, H.TIPI, H.DOSYANO, H.ACIKLAMA, H.${a.ek}, COALESCE(H.BORC, 0), COALESCE(H.ALACAK, 0), H.S_MERKEZI
          FROM ${a.C}_HAREKET H
         WHERE H.${a.kod} = :KOD AND H.TARIHSAAT >= :T AND H.TARIHSAAT <= :U0 AND H.TARIHSAAT < :U
           AND (:KI IS NULL OR H.TARIHSAAT < :KT OR (H.TARIHSAAT = :KT AND H.INDEXNO < :KI))
         PLAN (H ORDER ${a.C}_HAREKETINDEX1_GERI)
         ORDER BY H.${a.kod} DESC, H.TARIHSAAT DESC, H.INDEXNO DESC
          INTO :INDEXNO, :TARIHSAAT, :ISLEMKODU, :TIPI, :DOSYANO, :ACIKLAMA, :${a.ek}, :BORC, :ALACAK, :S_MERKEZI DO
    BEGIN
      BAKIYE = B;
      B = B - (BORC - ALACAK);
      SUSPEND;
    END
  END
END^`;

const BEGIN = '/* >>> written by scripts/gen-movement-windows.mjs: edit the script and run it, not this text */';
const END = '/* <<< end of the text written by scripts/gen-movement-windows.mjs */';

const source = readFileSync(join(schemaDir, file), 'utf8');
const from = source.indexOf(BEGIN);
const to = source.indexOf(END);
if (from < 0 || to < from) {
  console.error(`${file}: the marks of the written text are missing`);
  process.exit(1);
}
const text = accounts.map(render).join('\n\n');
writeFileSync(join(outDir, file), `${source.slice(0, from)}${BEGIN}\n${text}\n\n${source.slice(to)}`);
