#!/usr/bin/env node
// Writes the triggers of the documents with stock lines: the header/line
// skeleton every such document shares (docs/POSTING.md, "The triggers of a
// document with stock lines"), rendered for each header and line table.
//
// PSQL takes no table as a parameter, so the skeleton is written here once
// and rendered per document into its owner's script, between the marks
//
//   /* >>> written by scripts/gen-document-triggers.mjs ...
//   /* <<< end of the text written by scripts/gen-document-triggers.mjs */
//
// What the skeleton keeps for every document:
//   - the keys: a header's and a line's key come from their generator (one
//     brought along pulls it up) and never change;
//   - the totals: the header's totals are the database's; a line moves them
//     by its difference under the flag DARVO_<H>_TOPLAM, which the header's
//     before trigger reads to let the write through, and not while the header
//     itself is being deleted (DARVO_<H>_SILINIYOR);
//   - the batch (a document with `batch`): lines written at once (a carry,
//     a copy) between <H>_TOPLU_BASLA and <H>_TOPLU_BITIR leave the header
//     alone while DARVO_<H>_TOPLU names it, and the header's totals are set
//     once from its lines' sums at the end; a batch still open when the
//     transaction commits is ended then, so no header stays behind its lines;
//   - the lock: a line of a locked header (invoiced, accounted) is not
//     deleted, nor is the header (the line's own text refuses its writes,
//     with the header it reads anyway);
//   - the posting: a line's movements are written by <L>'s procedure (for
//     the stock slips <H>_SATIR_ISLE), given what the line was posted under
//     (the old header's direction or code) when it left its header; a header
//     whose fields its lines' movements carry changed has every line posted
//     again; the header's own movements are <H>_CARI_ISLE's, removed with
//     SIL = 1 when the header goes. A document that posts nothing (the
//     orders) names no procedure: its lines move its totals only.
// What is the document's own (its checks, its amounts, which fields repost
// its lines) is given below with each document, as PSQL text.
//
// Change the text below and run
//
//   node scripts/gen-document-triggers.mjs
//
// never the marked text of the scripts by hand: a test renders the scripts
// into a temporary folder and compares. An optional argument names that
// folder (the scripts are then read from schema/ and written there).

import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, resolve, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const schemaDir = resolve(here, '..', 'schema');
const outDir = process.argv[2] ?? schemaDir;

// ------------------------------------------------------------------ helpers

const indent = (text, n) =>
  text
    .split('\n')
    .map((l) => (l.length ? ' '.repeat(n) + l : l))
    .join('\n');

// A block of lines; parts left out (undefined, null, false) leave no line,
// an empty string leaves an empty one.
const lines = (...parts) =>
  parts
    .flat()
    .filter((p) => p !== undefined && p !== null && p !== false)
    .join('\n');

const comment = (text) => {
  const rows = text.trim().split('\n');
  if (rows.length === 1 && rows[0].length <= 100) return `-- ${rows[0]}`;
  return ['/*', ...rows.map((r) => (r.length ? ` * ${r}` : ' *')), ' */'].join('\n');
};

const declares = (vars) => vars.map(([name, type]) => `  DECLARE ${name} ${type};`);

// The key of a new row from generator `gen`; `unique` is a check of a given
// key against a table sharing the generator.
const newKey = (gen, unique) =>
  lines(
    '    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN',
    `      NEW.INDEXNO = NEXT VALUE FOR ${gen};`,
    '    ELSE',
    '    BEGIN',
    unique && indent(unique, 6),
    `      SON = GEN_ID(${gen}, 0);`,
    '      IF (NEW.INDEXNO > SON) THEN',
    `        SON = GEN_ID(${gen}, NEW.INDEXNO - SON);`,
    '    END',
  );

const changedAny = (fields) => fields.map((f) => `NEW.${f} IS DISTINCT FROM OLD.${f}`);

// "A OR B OR ..." wrapped to lines of at most `width`, continuation lines
// indented by `pad`.
const joinWrapped = (parts, op, first, pad, width = 110) => {
  const out = [];
  let line = first;
  parts.forEach((p, i) => {
    const piece = i === 0 ? p : ` ${op} ${p}`;
    if (i > 0 && line.length + piece.length > width) {
      out.push(line);
      line = ' '.repeat(pad) + `${op} ${p}`;
    } else line += piece;
  });
  out.push(line);
  return out.join('\n');
};

const flag = (H, name, value) =>
  `X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_${H}_${name}', ${value});`;

// A statement on one line when it fits at `pad`, else broken before
// `tail`, which goes on its own line indented by `more`.
const fit = (head, tail, pad, more, width = 112) =>
  pad + head.length + tail.length + 1 <= width ? `${head} ${tail}` : `${head}\n${' '.repeat(more)}${tail}`;

// A header's totals moved by a line: `term` gives what each total gets of
// its line column (+ NEW, - OLD, or the difference).
const totalsUpdate = (H, totals, term, where, pad) => {
  const sets = totals.map(([h, l]) => `${h} = ${h} ${term(l)}`);
  const head = `UPDATE ${H} SET `;
  return fit(`${head}${sets.join(`,\n${' '.repeat(head.length)}`)}`, `WHERE INDEXNO = ${where};`, pad, 1);
};

// ------------------------------------------------------------ the skeleton

function headerBeforeWrite(d) {
  const totals = d.totals ?? [];
  const keep =
    totals.length === 0
      ? []
      : [
          `    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_${d.H}_TOPLAM') IS NULL) THEN`,
          totals.length === 1
            ? `      NEW.${totals[0][0]} = OLD.${totals[0][0]};`
            : lines('    BEGIN', totals.map(([h]) => `      NEW.${h} = OLD.${h};`), '    END'),
        ];
  return lines(
    comment(d.header.comment),
    `CREATE TRIGGER ${d.H}_BIU FOR ${d.H}`,
    // A header numbered by the documents' series lock (schema/0180) takes
    // its number there first, at position 0; this trigger then makes the
    // visible number of it.
    `ACTIVE BEFORE INSERT OR UPDATE POSITION ${d.ownNumbering ? 0 : 1}`,
    'AS',
    '  DECLARE SON BIGINT;',
    declares(d.header.declare ?? []),
    'BEGIN',
    d.header.first && indent(d.header.first, 2),
    '  IF (INSERTING) THEN',
    '  BEGIN',
    newKey(d.generator),
    totals.map(([h]) => `    NEW.${h} = 0;`),
    '  END',
    '  ELSE',
    '  BEGIN',
    `    IF (${['NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO', ...changedAny(d.header.fixed ?? [])].join(' OR ')}) THEN`,
    '      EXCEPTION GENEL_DEGISTIRILEMEZ;',
    d.header.onUpdate && indent(d.header.onUpdate, 4),
    keep,
    '  END',
    indent(d.header.body, 2),
    'END^',
  );
}

// The header written: its lines posted again when a field their movements
// carry changed, then the header's own movements.
function headerAfterWrite(d) {
  const a = d.afterWrite;
  if (a.text) return a.text;
  const both = Boolean(a.own);
  const repost = lines(
    '  BEGIN',
    (a.oldKeys ?? []).map(([name, , expr]) => `    ${name} = ${expr};`),
    ...d.lines
      .filter((l) => l.posts)
      .map((l) =>
        lines(
          `    FOR SELECT ${l.alias}.INDEXNO FROM ${l.L} ${l.alias} WHERE ${l.alias}.LINEINDEX = NEW.INDEXNO INTO :SATIR DO`,
          `      EXECUTE PROCEDURE ${l.posts} (${[':SATIR', ...(a.oldKeys ?? []).map(([n]) => `:${n}`)].join(', ')});`,
        ),
      ),
    '  END',
  );
  const changed = joinWrapped(changedAny(a.repostWhen), 'OR', '', 6);
  let body;
  if (both) {
    body = lines(
      '  IF (INSERTING) THEN',
      '  BEGIN',
      indent(a.onInsert, 4),
      '  END',
      `  ELSE IF (${changed}) THEN`,
      repost,
      a.otherwise && `  ELSE ${a.otherwise.trim()}`,
      indent(a.own, 2),
    );
  } else {
    body = lines(`  IF (${changed}) THEN`, repost);
  }
  return lines(
    comment(a.comment),
    `CREATE TRIGGER ${d.H}_${both ? 'AIU' : 'AU'} FOR ${d.H}`,
    `ACTIVE AFTER ${both ? 'INSERT OR UPDATE' : 'UPDATE'} POSITION 0`,
    'AS',
    '  DECLARE SATIR BIGINT;',
    declares((a.oldKeys ?? []).map(([n, t]) => [n, t])),
    declares(a.declare ?? []),
    'BEGIN',
    body,
    'END^',
  );
}

// The header deleted: its lines, and with them their movements, go; its own
// movements go. A locked header stays.
function headerDelete(d) {
  const lock = d.lock;
  return lines(
    comment(d.deleteComment),
    `CREATE TRIGGER ${d.H}_BD FOR ${d.H}`,
    'ACTIVE BEFORE DELETE POSITION 0',
    'AS',
    '  DECLARE X INTEGER;',
    'BEGIN',
    lock && `  IF (${lock.when('OLD')}) THEN\n    EXCEPTION ${lock.onDelete};`,
    `  ${flag(d.H, 'SILINIYOR', 'CAST(OLD.INDEXNO AS VARCHAR(20))')}`,
    d.lines.map((l) => `  DELETE FROM ${l.L} ${l.alias} WHERE ${l.alias}.LINEINDEX = OLD.INDEXNO;`),
    d.ownMovements && `  EXECUTE PROCEDURE ${d.ownMovements} (OLD.INDEXNO, 1);`,
    `  ${flag(d.H, 'SILINIYOR', 'NULL')}`,
    'END^',
  );
}

function lineBeforeWrite(d, l) {
  return lines(
    comment(l.comment),
    `CREATE TRIGGER ${l.L}_BIU FOR ${l.L}`,
    'ACTIVE BEFORE INSERT OR UPDATE POSITION 0',
    'AS',
    '  DECLARE SON BIGINT;',
    declares(l.declare ?? []),
    'BEGIN',
    '  IF (INSERTING) THEN',
    '  BEGIN',
    newKey(l.generator, l.uniqueKey),
    '  END',
    `  ELSE IF (${['NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO', ...changedAny(l.fixed ?? [])].join(' OR ')}) THEN`,
    '    EXCEPTION GENEL_DEGISTIRILEMEZ;',
    indent(l.body, 2),
    'END^',
  );
}

// A line's own refusal of its delete, after the lock's, is the line's
// `deleteCheck` (its text, variables and comment), when it has one.
function lineDelete(d, l) {
  const lock = d.lock;
  const own = l.deleteCheck;
  return lines(
    comment(`Keeps true: a ${l.what} of ${lock.what} stays (${lock.onDelete}).${own ? '\n' + own.comment : ''}`),
    `CREATE TRIGGER ${l.L}_BD FOR ${l.L}`,
    'ACTIVE BEFORE DELETE POSITION 0',
    'AS',
    own && declares(own.declare ?? []),
    'BEGIN',
    `  IF (EXISTS (SELECT 1 FROM ${d.H} H WHERE H.INDEXNO = OLD.LINEINDEX AND ${lock.when('H')})) THEN`,
    `    EXCEPTION ${lock.onDelete};`,
    own && indent(own.body.trim(), 2),
    'END^',
  );
}

// The line written, changed or removed: the header's totals by its
// difference, then its movements.
function lineAfterWrite(d, l) {
  const totals = d.totals ?? [];
  const keys = l.oldKeys ?? [];
  // A header in a batch (DARVO_<H>_TOPLU names it) takes its totals once
  // at the batch's end: its lines leave it alone meanwhile.
  const notBatched = (row) => (d.batch ? ` AND TOPLU IS DISTINCT FROM ${row}.LINEINDEX` : '');
  const totalsText = l.totals
    ? l.totals
    : lines(
        d.batch && `TOPLU = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_${d.H}_TOPLU') AS BIGINT);`,
        flag(d.H, 'TOPLAM', "'1'"),
        'IF (UPDATING AND NEW.LINEINDEX = OLD.LINEINDEX) THEN',
        'BEGIN',
        d.batch
          ? `  IF (TOPLU IS DISTINCT FROM NEW.LINEINDEX\n      AND (${joinWrapped(
              totals.map(([, c]) => `NEW.${c} <> OLD.${c}`),
              'OR',
              '',
              11,
              100,
            )})) THEN`
          : `  IF (${joinWrapped(
              totals.map(([, c]) => `NEW.${c} <> OLD.${c}`),
              'OR',
              '',
              6,
              104,
            )}) THEN`,
        indent(totalsUpdate(d.H, totals, (c) => `+ NEW.${c} - OLD.${c}`, 'NEW.LINEINDEX', 6), 4),
        'END',
        'ELSE',
        'BEGIN',
        `  IF ((DELETING OR UPDATING) AND RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_${d.H}_SILINIYOR')`,
        `                                 IS DISTINCT FROM CAST(OLD.LINEINDEX AS VARCHAR(20))${
          d.batch ? `\n      ${notBatched('OLD').trim()}` : ''
        }) THEN`,
        indent(totalsUpdate(d.H, totals, (c) => `- OLD.${c}`, 'OLD.LINEINDEX', 6), 4),
        d.batch ? `  IF ((INSERTING OR UPDATING)${notBatched('NEW')}) THEN` : '  IF (INSERTING OR UPDATING) THEN',
        indent(totalsUpdate(d.H, totals, (c) => `+ NEW.${c}`, 'NEW.LINEINDEX', 6), 4),
        'END',
        flag(d.H, 'TOPLAM', 'NULL'),
      );
  // A procedure that takes it is told a line is new: it has nothing posted to look for.
  const args = (row) =>
    [`${row}.INDEXNO`, ...keys.map(([n]) => `:${n}`), ...(l.postsNew && row === 'NEW' ? ['IIF(INSERTING, 1, 0)'] : [])].join(', ');
  return lines(
    comment(l.afterComment),
    `CREATE TRIGGER ${l.L}_AIUD FOR ${l.L}`,
    'ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0',
    'AS',
    !l.totals && '  DECLARE X INTEGER;',
    !l.totals && d.batch && '  DECLARE TOPLU BIGINT;',
    declares(keys.map(([n, t]) => [n, t])),
    'BEGIN',
    indent(totalsText, 2),
    keys.length > 0 &&
      lines(
        '',
        l.oldKeysComment && indent(l.oldKeysComment, 2),
        '  IF (DELETING OR UPDATING) THEN',
        '    IF (DELETING OR NEW.LINEINDEX <> OLD.LINEINDEX) THEN',
        indent(
          fit(
            `SELECT ${keys.map(([, , e]) => e).join(', ')} FROM ${d.H} H WHERE H.INDEXNO = OLD.LINEINDEX`,
            `INTO ${keys.map(([n]) => `:${n}`).join(', ')};`,
            6,
            2,
          ),
          6,
        ),
      ),
    // A document that posts nothing (an order) moves its totals only.
    l.posts &&
      lines(
        '  IF (DELETING) THEN',
        `    EXECUTE PROCEDURE ${l.posts} (${args('OLD')});`,
        '  ELSE',
        `    EXECUTE PROCEDURE ${l.posts} (${args('NEW')});`,
      ),
    'END^',
  );
}

// Lines written at once: the batch's end sets the header's totals from its
// lines (or, for a document whose totals are its own text, has them worked
// out again by `batch.recompute`); its start ends a batch of another header
// still open; the commit ends one left open.
function batchProcedures(d) {
  const b = d.batch;
  const mark = `'DARVO_${d.H}_TOPLU'`;
  const get = `RDB$GET_CONTEXT('USER_TRANSACTION', ${mark})`;
  const totals = d.totals ?? [];
  const l = d.lines[0];
  const sums =
    b.recompute ??
    lines(
      `SELECT ${totals
        .map(([, c]) => `COALESCE(SUM(${l.alias}.${c}), 0)`)
        .reduce((acc, p) => {
          const rows = acc.split('\n');
          const last = rows[rows.length - 1];
          return last.length + p.length + 2 > 104 ? `${acc},\n       ${p}` : acc ? `${acc}, ${p}` : p;
        }, '')}`,
      `  FROM ${l.L} ${l.alias} WHERE ${l.alias}.LINEINDEX = :BELGE`,
      `  INTO ${totals.map((_, i) => `:T${i + 1}`).join(', ')};`,
      flag(d.H, 'TOPLAM', "'1'"),
      fit(
        `UPDATE ${d.H} SET ${totals.map(([h], i) => `${h} = :T${i + 1}`).join(`,\n${' '.repeat(d.H.length + 12)}`)}`,
        'WHERE INDEXNO = :BELGE;',
        2,
        1,
      ),
      flag(d.H, 'TOPLAM', 'NULL'),
    );
  return lines(
    comment(`The end of a batch of lines of ${b.what} BELGE (${d.H}_TOPLU_BASLA), or of
the batch open now when BELGE is NULL: the batch is closed and the
${b.what}'s totals follow its lines once.`),
    `CREATE PROCEDURE ${d.H}_TOPLU_BITIR (BELGE BIGINT)`,
    'AS',
    '  DECLARE X INTEGER;',
    b.recompute ? [] : totals.map(([h], i) => `  DECLARE T${i + 1} TYPE OF COLUMN ${d.H}.${h};`),
    'BEGIN',
    '  IF (BELGE IS NULL) THEN',
    `    BELGE = CAST(${get} AS BIGINT);`,
    '  IF (BELGE IS NULL) THEN',
    '    EXIT;',
    `  IF (${get} = CAST(:BELGE AS VARCHAR(20))) THEN`,
    `    X = RDB$SET_CONTEXT('USER_TRANSACTION', ${mark}, NULL);`,
    indent(sums, 2),
    'END^',
    '',
    comment(`Lines of ${b.what} BELGE written at once (a carry, a copy) leave its
totals alone until ${d.H}_TOPLU_BITIR sets them once from the lines; a
line typed on any other ${b.what} moves its totals as it is written. A
batch of another ${b.what} still open is ended first: one is open at a time.`),
    `CREATE PROCEDURE ${d.H}_TOPLU_BASLA (BELGE BIGINT)`,
    'AS',
    '  DECLARE ACIK VARCHAR(255);',
    '  DECLARE X INTEGER;',
    'BEGIN',
    `  ACIK = ${get};`,
    '  IF (ACIK IS NOT NULL AND ACIK <> CAST(:BELGE AS VARCHAR(20))) THEN',
    `    EXECUTE PROCEDURE ${d.H}_TOPLU_BITIR (CAST(:ACIK AS BIGINT));`,
    `  X = RDB$SET_CONTEXT('USER_TRANSACTION', ${mark}, CAST(:BELGE AS VARCHAR(20)));`,
    'END^',
    '',
    comment(`Keeps true at commit: a batch left open (its writer failed to end it, or
wrote the lines by hand) is ended, so no ${b.what} is committed with
totals behind its lines. A failed batch is rolled back whole with its transaction.`),
    `CREATE TRIGGER ${d.H}_TOPLU_KAPAT`,
    'ACTIVE ON TRANSACTION COMMIT POSITION 0',
    'AS',
    'BEGIN',
    `  IF (${get} IS NOT NULL) THEN`,
    `    EXECUTE PROCEDURE ${d.H}_TOPLU_BITIR (NULL);`,
    'END^',
  );
}

function render(d) {
  const parts = [headerBeforeWrite(d), headerAfterWrite(d), headerDelete(d)];
  for (const l of d.lines) {
    parts.push(lineBeforeWrite(d, l));
    if (d.lock) parts.push(lineDelete(d, l));
    parts.push(lineAfterWrite(d, l));
  }
  if (d.batch) parts.push(batchProcedures(d));
  return lines(`/* ${'-'.repeat(72 - d.title.length)} ${d.title} */`, '', parts.join('\n\n'));
}

// -------------------------------------------------- what each line does

// A foreign line at the lira's rate, or at none, would book its amount as
// lira or as nothing: every path that writes a line carries its rate. The
// other line tables (cash, bank, account, expense and income slips) say the
// same in their own scripts.
const lineRateRefused = lines(
  '-- A foreign line at the lira\'s rate, or at none, would book its amount as',
  '-- lira or as nothing: every path that writes a line carries its rate.',
  'IF (NEW.PARABIRIMI <> 0 AND (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0 OR NEW.PARAKUR = 1)) THEN',
  '  EXCEPTION DOVIZLI_SATIR_KURSUZ;',
);

// The line's rate: a lira line is at 1, a foreign one without a rate takes
// the rate of its header's day, read from :TAR (`lookup` reads it when the
// line needs it and the header was not read before); a foreign one at the
// lira's 1 is refused (DOVIZLI_SATIR_KURSUZ).
const lineRate = (lookup) =>
  lines(
    'NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);',
    'IF (NEW.PARABIRIMI = 0) THEN',
    '  NEW.PARAKUR = 1;',
    'ELSE IF (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0) THEN',
    lookup
      ? lines(
          'BEGIN',
          `  ${lookup}`,
          '  EXECUTE PROCEDURE GUNUN_KURU (NEW.PARABIRIMI, CAST(:TAR AS DATE)) RETURNING_VALUES NEW.PARAKUR;',
          'END',
        )
      : '  EXECUTE PROCEDURE GUNUN_KURU (NEW.PARABIRIMI, CAST(:TAR AS DATE)) RETURNING_VALUES NEW.PARAKUR;',
    lineRateRefused,
  );

// The slip number of the stock slips: the series followed by the number.
const slipNumber = lines(
  "NEW.FISSOL = COALESCE(TRIM(NEW.FISSOL), '');",
  'NEW.FISNO = NEW.FISSOL || CAST(NEW.FISSAG AS VARCHAR(8));',
);

// A header of an account: the account exists and is active (CARI_TANIMSIZ,
// CARI_PASIF), checked when it is given or changed; needs AKT SMALLINT.
const activeAccount = lines(
  'IF (INSERTING OR NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD) THEN',
  'BEGIN',
  '  SELECT C.AKTIF FROM CARI_BASLIK C WHERE C.CARIKOD = NEW.CARIKOD INTO :AKT;',
  '  IF (ROW_COUNT = 0) THEN',
  '    EXCEPTION CARI_TANIMSIZ;',
  '  IF (AKT = 0) THEN',
  '    EXCEPTION CARI_PASIF;',
  'END',
);

// A stock line's VAT rate V and ÖTV (OTIP, ORAN) from its stock card.
const stockTaxes = `V = NULL;
SELECT K.KDVORAN, COALESCE(S.OTVTIPI, 0), COALESCE(S.OTVORAN, 0)
  FROM STOK S LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV
 WHERE S.STOKKODU = NEW.STOKKODU
  INTO :V, :OTIP, :ORAN;`;

// A stock line's VAT base, VAT and total in lira from its discounted amount
// N, its VAT rate NEW.KDV, its stock's ÖTV (OTIP, ORAN) and its header's VAT
// inclusion DAHIL (docs/INVOICES.md); leaves the ÖTV in O. Invoices and
// dispatch notes work their lines out alike.
const vatAmounts = `IF (COALESCE(DAHIL, 0) = 0) THEN
BEGIN
  -- Prices without VAT: the ÖTV goes on the discounted amount, the VAT
  -- on both.
  O = 0;
  IF (OTIP = 1) THEN
    O = MIKTAR_CARP_FIYAT(NEW.MIKTAR, ORAN);
  ELSE IF (OTIP = 2) THEN
    O = TUTAR_YUZDE(N, CAST(ORAN AS NUMERIC(9, 4)));
  NEW.KDVMATRAHI = N + O;
  NEW.KDVTUTARI = TUTAR_YUZDE(NEW.KDVMATRAHI, NEW.KDV);
  NEW.TOPLAMFIYAT = NEW.KDVMATRAHI + NEW.KDVTUTARI;
END
ELSE
BEGIN
  -- Prices with VAT: the discounted amount holds the VAT, and the VAT
  -- base holds the ÖTV.
  NEW.TOPLAMFIYAT = N;
  NEW.KDVMATRAHI = TUTAR_ICINDEN(N, NEW.KDV);
  NEW.KDVTUTARI = N - NEW.KDVMATRAHI;
  O = 0;
  IF (OTIP = 1) THEN
    O = MIKTAR_CARP_FIYAT(NEW.MIKTAR, ORAN);
  ELSE IF (OTIP = 2) THEN
    O = NEW.KDVMATRAHI - TUTAR_ICINDEN(NEW.KDVMATRAHI, CAST(ORAN AS NUMERIC(9, 4)));
END`;

// ----------------------------------------------------------- the documents

const stokFis = {
  title: 'triggers: entry/exit',
  H: 'STOK_FIS',
  generator: 'GEN_STOK_FIS',
  ownMovements: 'STOK_FIS_CARI_ISLE',
  totals: [
    ['ARATOPLAM', 'ARATOPLAM'],
    ['TOPISK1', 'ISK1TUTAR'],
    ['TOPISK2', 'ISK2TUTAR'],
    ['TOPLAMMASRAF', 'MASRAFTUTAR'],
  ],
  lock: {
    what: 'an invoiced slip',
    when: (h) => `${h}.FATURANO IS NOT NULL`,
    onDelete: 'STOK_FIS_FATURALASMIS_SILINEMEZ',
  },
  header: {
    comment: `Keeps true for an entry/exit slip:
  - its key comes from GEN_STOK_FIS (one brought along pulls it up) and
    never changes, nor does its kind;
  - FISNO is the series followed by the number; an empty series is '';
  - the totals are the database's: a write from outside leaves them as
    they were; GENELTOPLAM, TOPISKONTO and DOVIZ_GENELTOPLAM follow the
    line totals, the slip's expense and its correction discount;
  - PARAKUR is the slip currency's rate of the slip's day, 1 for lira;
  - it belongs to an existing, active account (CARI_TANIMSIZ,
    CARI_PASIF), checked when the account is given or changed;
  - CARIBAKIYE is the account's balance with this slip in it, worked out
    from the card's balance and what this write changes of the slip's
    movement (STOK_FIS_CARI_ISLE writes it after).`,
    fixed: ['TIP'],
    declare: [
      ['AKT', 'SMALLINT'],
      ['BAK', 'NUMERIC(18, 2)'],
      ['ESKI', 'NUMERIC(18, 2)'],
      ['YENI', 'NUMERIC(18, 2)'],
    ],
    body: `${slipNumber}
NEW.IADE = COALESCE(NEW.IADE, 0);
NEW.KAPALI = COALESCE(NEW.KAPALI, 0);
NEW.FATURALASTIMI = COALESCE(NEW.FATURALASTIMI, 0);
NEW.ALTMASRAF = COALESCE(NEW.ALTMASRAF, 0);
NEW.DUZLEME_ISKONTO = COALESCE(NEW.DUZLEME_ISKONTO, 0);
NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);
NEW.TOPISKONTO = NEW.TOPISK1 + NEW.TOPISK2;
NEW.GENELTOPLAM = NEW.ARATOPLAM - NEW.TOPISKONTO + NEW.TOPLAMMASRAF + NEW.ALTMASRAF - NEW.DUZLEME_ISKONTO;

IF (NEW.PARABIRIMI = 0) THEN
  NEW.PARAKUR = 1;
ELSE IF (INSERTING OR NEW.PARABIRIMI <> OLD.PARABIRIMI OR NEW.TARIH <> OLD.TARIH OR NEW.PARAKUR IS NULL) THEN
  EXECUTE PROCEDURE GUNUN_KURU (NEW.PARABIRIMI, CAST(NEW.TARIH AS DATE)) RETURNING_VALUES NEW.PARAKUR;
NEW.DOVIZ_GENELTOPLAM = IIF(NEW.PARAKUR = 1, NEW.GENELTOPLAM, TUTAR_BOL_KUR(NEW.GENELTOPLAM, NEW.PARAKUR));

${activeAccount}

IF (NEW.TIP = 0) THEN
  EXIT;
IF (INSERTING OR NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD OR NEW.GENELTOPLAM <> OLD.GENELTOPLAM
    OR NEW.IADE <> OLD.IADE OR NEW.CARIBAKIYE IS NULL) THEN
BEGIN
  SELECT C.BAKIYE FROM CARI_BASLIK C WHERE C.CARIKOD = NEW.CARIKOD INTO :BAK;
  YENI = IIF(STOK_FIS_YONU(NEW.TIP, NEW.IADE) = 2, NEW.GENELTOPLAM, -NEW.GENELTOPLAM);
  ESKI = 0;
  IF (UPDATING) THEN
    IF (OLD.CARIKOD = NEW.CARIKOD) THEN
      ESKI = IIF(STOK_FIS_YONU(OLD.TIP, OLD.IADE) = 2, OLD.GENELTOPLAM, -OLD.GENELTOPLAM);
  NEW.CARIBAKIYE = COALESCE(BAK, 0) - ESKI + YENI;
END`,
  },
  afterWrite: {
    comment: `Keeps true after a slip is written: its account movements say what it
says, and when its number, date, account, direction, centre or note
changed, every line's movements say the same.`,
    repostWhen: ['FISNO', 'TARIH', 'CARIKOD', 'IADE', 'S_MERKEZI', 'ACIKLAMA', 'ODEME_TARIHI'],
    oldKeys: [['ESKI_YON', 'SMALLINT', 'STOK_FIS_YONU(OLD.TIP, OLD.IADE)']],
    declare: [['EK_YAZ', 'SMALLINT = 1']],
    onInsert: `-- A new slip's total is its own expense less its correction, no lines yet.
IF (NEW.GENELTOPLAM = 0) THEN
  EXIT;`,
    otherwise: `IF (NEW.ALTMASRAF = OLD.ALTMASRAF AND NEW.DUZLEME_ISKONTO = OLD.DUZLEME_ISKONTO) THEN
  BEGIN
    -- Only the lines' totals moved: the general movement follows them.
    IF (NEW.GENELTOPLAM = OLD.GENELTOPLAM) THEN
      EXIT;
    EK_YAZ = 0;
  END`,
    own: 'EXECUTE PROCEDURE STOK_FIS_CARI_ISLE (NEW.INDEXNO, 0, :EK_YAZ);',
  },
  deleteComment: `Keeps true when a slip goes: its lines, and with them every movement the
slip made, go too. An invoiced slip stays (STOK_FIS_FATURALASMIS_SILINEMEZ).`,
  lines: [
    {
      L: 'STOK_FIS_HAREKET',
      alias: 'L',
      what: 'line',
      generator: 'GEN_STOK_FIS',
      posts: 'STOK_FIS_SATIR_ISLE',
      comment: `Keeps true for a line of an entry/exit slip:
  - its key comes from GEN_STOK_FIS, as the slips', and never changes;
  - the slip is not invoiced, nor the one a moved line leaves
    (STOK_FIS_FATURALASMIS);
  - a lira line is at rate 1, a foreign one without a rate takes the rate
    of the slip's day;
  - its amounts follow its quantity, price, discounts, expense and rate
    (see the top of this script).`,
      declare: [
        ['TAR', 'TIMESTAMP'],
        ['FAT', 'BIGINT'],
        ['A', 'NUMERIC(18, 2)'],
        ['I1', 'NUMERIC(18, 2)'],
        ['I2', 'NUMERIC(18, 2)'],
        ['M', 'NUMERIC(18, 2)'],
      ],
      body: `
SELECT H.TARIH, H.FATURANO FROM STOK_FIS H WHERE H.INDEXNO = NEW.LINEINDEX INTO :TAR, :FAT;
IF (FAT IS NOT NULL) THEN
  EXCEPTION STOK_FIS_FATURALASMIS;
IF (UPDATING) THEN
  IF (NEW.LINEINDEX <> OLD.LINEINDEX) THEN
    IF (EXISTS (SELECT 1 FROM STOK_FIS H WHERE H.INDEXNO = OLD.LINEINDEX AND H.FATURANO IS NOT NULL)) THEN
      EXCEPTION STOK_FIS_FATURALASMIS;

NEW.MIKTAR = COALESCE(NEW.MIKTAR, 0);
NEW.FIYAT = COALESCE(NEW.FIYAT, 0);
NEW.ISK1 = COALESCE(NEW.ISK1, 0);
NEW.ISK2 = COALESCE(NEW.ISK2, 0);
NEW.MASRAF = COALESCE(NEW.MASRAF, 0);
NEW.DEPONO = COALESCE(NEW.DEPONO, 0);
NEW.KAR = COALESCE(NEW.KAR, 0);
${lineRate()}

IF (INSERTING OR NEW.MIKTAR <> OLD.MIKTAR OR NEW.FIYAT <> OLD.FIYAT OR NEW.ISK1 <> OLD.ISK1
    OR NEW.ISK2 <> OLD.ISK2 OR NEW.MASRAF <> OLD.MASRAF OR NEW.PARAKUR <> OLD.PARAKUR
    OR NEW.NETFIYAT IS NULL) THEN
BEGIN
  A = MIKTAR_CARP_FIYAT(NEW.MIKTAR, NEW.FIYAT);
  I1 = TUTAR_YUZDE(A, NEW.ISK1);
  I2 = TUTAR_YUZDE(A - I1, NEW.ISK2);
  M = TUTAR_YUZDE(A - I1 - I2, NEW.MASRAF);
  NEW.DOVIZ_TOPLAMTUTAR = A - I1 - I2 + M;
  NEW.NETFIYAT = FIYAT_YUZDE(FIYAT_YUZDE(FIYAT_YUZDE(NEW.FIYAT, 100 - NEW.ISK1), 100 - NEW.ISK2),
                             100 + NEW.MASRAF);
  IF (NEW.PARAKUR = 1) THEN
  BEGIN
    NEW.ARATOPLAM = A;
    NEW.ISK1TUTAR = I1;
    NEW.ISK2TUTAR = I2;
    NEW.MASRAFTUTAR = M;
  END
  ELSE
  BEGIN
    NEW.ARATOPLAM = TUTAR_CARP_KUR(A, NEW.PARAKUR);
    NEW.ISK1TUTAR = TUTAR_CARP_KUR(I1, NEW.PARAKUR);
    NEW.ISK2TUTAR = TUTAR_CARP_KUR(I2, NEW.PARAKUR);
    NEW.MASRAFTUTAR = TUTAR_CARP_KUR(M, NEW.PARAKUR);
  END
  NEW.ISKTOPLAM = NEW.ISK1TUTAR + NEW.ISK2TUTAR;
  NEW.TOPLAMTUTAR = NEW.ARATOPLAM - NEW.ISKTOPLAM + NEW.MASRAFTUTAR;
END
ELSE
BEGIN
  NEW.DOVIZ_TOPLAMTUTAR = OLD.DOVIZ_TOPLAMTUTAR;
  NEW.NETFIYAT = OLD.NETFIYAT;
  NEW.ARATOPLAM = OLD.ARATOPLAM;
  NEW.ISK1TUTAR = OLD.ISK1TUTAR;
  NEW.ISK2TUTAR = OLD.ISK2TUTAR;
  NEW.MASRAFTUTAR = OLD.MASRAFTUTAR;
  NEW.ISKTOPLAM = OLD.ISKTOPLAM;
  NEW.TOPLAMTUTAR = OLD.TOPLAMTUTAR;
END`,
      afterComment: `Keeps true after a line is written, changed or removed: the slip's totals
move by the difference the line makes (also the slip a line was moved
away from), and the line's movements say what the line says.`,
      oldKeysComment: `-- The direction and account code the line was posted under, from its
-- (old) slip: a line moved to another slip or removed takes its rows.`,
      oldKeys: [
        ['ESKI_YON', 'SMALLINT', 'STOK_FIS_YONU(H.TIP, H.IADE)'],
        ['ESKI_KOD', 'SMALLINT', 'DECODE(H.TIP, 1, 10, 2, 11)'],
      ],
    },
  ],
};

const stokDepoFis = {
  title: 'triggers: transfer',
  H: 'STOK_DEPO_FIS',
  generator: 'GEN_STOK_DEPO_FIS',
  totals: [['TOPLAM_TUTAR', 'TL_TUTAR']],
  header: {
    comment: `Keeps true for a transfer slip: its key comes from its generator and
never changes; FISNO is the series followed by the number; TOPLAM_TUTAR
is the database's.`,
    body: `NEW.BASLANGICDEPO = COALESCE(NEW.BASLANGICDEPO, 0);
${slipNumber}`,
  },
  afterWrite: {
    comment: "Keeps true after a slip's number, date or centre changed: its lines' movements follow.",
    repostWhen: ['FISNO', 'TARIH', 'S_MERKEZI'],
  },
  deleteComment: 'Keeps true when a slip goes: its lines and their movements go too.',
  lines: [
    {
      L: 'STOK_DEPO_FIS_HAREKET',
      alias: 'L',
      what: 'line',
      generator: 'GEN_STOK_DEPO_FIS_HAREKET',
      posts: 'STOK_DEPO_FIS_SATIR_ISLE',
      comment: `Keeps true for a transfer line: its key comes from its generator; it
moves stock between two different warehouses (DEPO_AKTARIM_HATALI); a
lira line is at rate 1, a foreign one without a rate takes the rate of
the slip's day; TUTAR is MIKTAR x FIYAT and TL_TUTAR that in lira.`,
      declare: [['TAR', 'TIMESTAMP']],
      body: `IF (NEW.BASLANGICDEPO = NEW.HEDEFDEPO) THEN
  EXCEPTION DEPO_AKTARIM_HATALI;
NEW.MIKTAR = COALESCE(NEW.MIKTAR, 0);
NEW.FIYAT = COALESCE(NEW.FIYAT, 0);
${lineRate('SELECT H.TARIH FROM STOK_DEPO_FIS H WHERE H.INDEXNO = NEW.LINEINDEX INTO :TAR;')}
NEW.TUTAR = MIKTAR_CARP_FIYAT(NEW.MIKTAR, NEW.FIYAT);
NEW.TL_TUTAR = TUTAR_CARP_KUR(NEW.TUTAR, NEW.PARAKUR);`,
      afterComment: `Keeps true after a transfer line is written, changed or removed: the
slip's total moves by the line's difference and its two movements say
what it says.`,
    },
  ],
};

const stokZaiSarf = {
  title: 'triggers: waste, consumption, other',
  H: 'STOK_ZAI_SARF',
  generator: 'GEN_STOK_ZAI_SARF',
  totals: [['GENELTOPLAM', 'TOPLAMTUTAR']],
  header: {
    comment: `Keeps true for a waste/consumption/other-entry slip: its key comes from
its generator and never changes; FISNO is the series followed by the
number; GENELTOPLAM is the database's.`,
    body: slipNumber,
  },
  afterWrite: {
    comment: "Keeps true after a slip's kind, number, date or centre changed: its lines' movements follow.",
    repostWhen: ['TIP', 'FISNO', 'TARIH', 'S_MERKEZI'],
    oldKeys: [['ESKI_TUR', 'SMALLINT', 'DECODE(OLD.TIP, 2, 7, 1, 8, 9)']],
  },
  deleteComment: 'Keeps true when a slip goes: its lines and their movements go too.',
  lines: [
    {
      L: 'STOK_ZAI_SARF_HAREKET',
      alias: 'L',
      what: 'line',
      generator: 'GEN_STOK_ZAI_SARF_HAREKET',
      posts: 'STOK_ZAI_SARF_SATIR_ISLE',
      comment: `Keeps true for a waste/consumption/other-entry line: its key comes from
its generator; a lira line is at rate 1, a foreign one without a rate
takes the rate of the slip's day; TOPLAMTUTAR is MIKTAR x FIYAT in lira.`,
      declare: [['TAR', 'TIMESTAMP']],
      body: `NEW.MIKTAR = COALESCE(NEW.MIKTAR, 0);
NEW.FIYAT = COALESCE(NEW.FIYAT, 0);
NEW.DEPONO = COALESCE(NEW.DEPONO, 0);
${lineRate('SELECT H.TARIH FROM STOK_ZAI_SARF H WHERE H.INDEXNO = NEW.LINEINDEX INTO :TAR;')}
NEW.TOPLAMTUTAR = TUTAR_CARP_KUR(MIKTAR_CARP_FIYAT(NEW.MIKTAR, NEW.FIYAT), NEW.PARAKUR);`,
      afterComment: `Keeps true after a line is written, changed or removed: the slip's total
moves by the line's difference and its movement says what it says.`,
      oldKeys: [['ESKI_TUR', 'SMALLINT', 'DECODE(H.TIP, 2, 7, 1, 8, 9)']],
    },
  ],
};

// The invoice posts its lines again by writing them again (each line's
// values follow the header's VAT inclusion), so its after trigger is its own.
// An invoice line's sums per rate and header moved by the line, unless
// the line is written at once into the invoice (FATURA_TOPLU_BASLA): the
// batch's end then sums them once.
const invoiceLineTotals = (text) =>
  lines(
    "-- Lines written at once into the invoice (FATURA_TOPLU_BASLA) leave its",
    "-- sums and header to the batch's end.",
    "IF (CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TOPLU') AS BIGINT)",
    '    IS DISTINCT FROM COALESCE(NEW.LINEINDEX, OLD.LINEINDEX)) THEN',
    'BEGIN',
    indent(text, 2),
    'END',
  );

const fatura = {
  title: 'triggers',
  H: 'FATURA',
  generator: 'FATURA',
  // The lines leave the sums per VAT rate and the header alone while the
  // batch names the invoice; its end sums them from the lines once and
  // writes the header, which works out its totals from them and posts.
  batch: {
    what: 'invoice',
    recompute: `DELETE FROM FATURA_KDV_TOPLAM T WHERE T.FATURA = :BELGE;
INSERT INTO FATURA_KDV_TOPLAM (FATURA, KDV, SATIR, BRUT, ISKONTO, OTV, MATRAH, KDVTUTARI, HIZMET_MATRAH, HIZMET_KDV)
SELECT :BELGE, S.KDV, COUNT(*), SUM(S.BRUT), SUM(S.ISKONTO), SUM(S.OTV), SUM(S.MATRAH), SUM(S.KDVTUTARI),
       SUM(S.HIZMET_MATRAH), SUM(S.HIZMET_KDV)
  FROM (SELECT L.KDV, L.BRUTTUTAR BRUT, L.ISKTOPLAM ISKONTO, L.OTVTUTAR OTV, L.KDVMATRAHI MATRAH, L.KDVTUTARI,
               0 HIZMET_MATRAH, 0 HIZMET_KDV
          FROM FATURA_HAREKET L WHERE L.LINEINDEX = :BELGE
        UNION ALL
        SELECT M.KDV, 0, 0, 0, 0, 0, M.KDVMATRAHI, M.KDVTUTARI FROM FATURA_MASRAF M WHERE M.LINEINDEX = :BELGE) S
 GROUP BY S.KDV;
UPDATE FATURA H SET H.INDEXNO = H.INDEXNO WHERE H.INDEXNO = :BELGE;`,
  },
  ownMovements: 'FATURA_CARI_ISLE',
  lock: {
    what: 'an accounted invoice',
    when: (h) => `${h}.MUHASEBEDURUM = 1`,
    onDelete: 'GENEL_MUHASEBELESMIS',
  },
  header: {
    comment: `Keeps true for an invoice header:
  - its key comes from the generator FATURA (one brought along pulls it
    up) and never changes, nor does its kind;
  - FATNO is the series followed by the number, none without a number;
    NUMARA_CARIKOD names the supplier of a purchase invoice for the
    unique number key ('' on a sales invoice);
  - PARAKUR is the invoice currency's rate of its day, 1 for lira; the
    e-invoice's document rate E_FATURA_KURDEGERI is never empty, 0 or below
    (it is then 1);
  - it belongs to an existing, active account (CARI_TANIMSIZ,
    CARI_PASIF); a closed invoice names its cash account (FATURA_KASA_YOK);
    an accounted invoice keeps what was posted (FATURA_MUHASEBELESMIS);
  - every total is the database's, worked out from the per-rate sums of
    its lines whatever a writer puts in them (FATURA_TOPLAMLARI);
  - ONCEKI_BAKIYE is the account's balance without this invoice and
    CARIBAKIYE with it, as they stood when the invoice was last written;
    later invoices do not rewrite them.`,
    // Only the words change (FATURA_YAZI_YAZ): what was worked out and
    // posted when the header was last written stands.
    first: `IF (UPDATING) THEN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YAZI') = CAST(NEW.INDEXNO AS VARCHAR(20))) THEN
    EXIT;`,
    declare: [['AKT', 'SMALLINT'], ['BAK', 'NUMERIC(18, 2)'], ['ESKI', 'NUMERIC(18, 2)'], ['E', 'NUMERIC(18, 2)'], ['YENI', 'NUMERIC(18, 2)'], ['SATIRLAR', 'NUMERIC(18, 2)'], ['IK', 'SMALLINT'], ['KK', 'SMALLINT']],
    onUpdate: `IF (NEW.TIP IS DISTINCT FROM OLD.TIP) THEN
  EXCEPTION FATURA_TIP_DEGISTIRILEMEZ;
IF (OLD.MUHASEBEDURUM = 1 AND NEW.MUHASEBEDURUM = 1
    AND (NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD OR NEW.TARIH IS DISTINCT FROM OLD.TARIH
         OR NEW.IADE IS DISTINCT FROM OLD.IADE OR NEW.KDVDAHIL IS DISTINCT FROM OLD.KDVDAHIL
         OR NEW.KDVSIZ IS DISTINCT FROM OLD.KDVSIZ OR NEW.ISK1 IS DISTINCT FROM OLD.ISK1
         OR NEW.ISK2 IS DISTINCT FROM OLD.ISK2 OR NEW.ISK3 IS DISTINCT FROM OLD.ISK3
         OR NEW.ACIKKAPALI IS DISTINCT FROM OLD.ACIKKAPALI OR NEW.KASAKODU IS DISTINCT FROM OLD.KASAKODU
         OR NEW.FATNOSOL IS DISTINCT FROM OLD.FATNOSOL OR NEW.FATNOSAG IS DISTINCT FROM OLD.FATNOSAG
         OR NEW.TEV_ORAN_ID IS DISTINCT FROM OLD.TEV_ORAN_ID OR NEW.TEVORAN IS DISTINCT FROM OLD.TEVORAN
         OR NEW.KDVTEV IS DISTINCT FROM OLD.KDVTEV OR NEW.STOPAJ_ORAN IS DISTINCT FROM OLD.STOPAJ_ORAN
         OR NEW.DUZLEME_ISKONTO IS DISTINCT FROM OLD.DUZLEME_ISKONTO
         OR NEW.PARABIRIMI IS DISTINCT FROM OLD.PARABIRIMI)) THEN
  EXCEPTION FATURA_MUHASEBELESMIS;`,
    body: `
NEW.FATNOSOL = COALESCE(TRIM(NEW.FATNOSOL), '');
NEW.FATNO = IIF(NEW.FATNOSAG IS NULL, NULL, NEW.FATNOSOL || CAST(NEW.FATNOSAG AS VARCHAR(13)));
NEW.NUMARA_CARIKOD = IIF(NEW.TIP = 1, NEW.CARIKOD, '');
NEW.ACIKKAPALI = COALESCE(NEW.ACIKKAPALI, 0);
NEW.KDVDAHIL = COALESCE(NEW.KDVDAHIL, 0);
NEW.KDVSIZ = COALESCE(NEW.KDVSIZ, 0);
NEW.IADE = COALESCE(NEW.IADE, 0);
NEW.ISK1 = COALESCE(NEW.ISK1, 0);
NEW.ISK2 = COALESCE(NEW.ISK2, 0);
NEW.ISK3 = COALESCE(NEW.ISK3, 0);
NEW.STOPAJ_ORAN = COALESCE(NEW.STOPAJ_ORAN, 0);
NEW.DUZLEME_ISKONTO = COALESCE(NEW.DUZLEME_ISKONTO, 0);
NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);
NEW.KASAKODU = NULLIF(TRIM(NEW.KASAKODU), '');
IF (NEW.E_FATURA_KURDEGERI IS NULL OR NEW.E_FATURA_KURDEGERI <= 0) THEN
  NEW.E_FATURA_KURDEGERI = 1;
IF (NEW.ACIKKAPALI = 1 AND NEW.KASAKODU IS NULL) THEN
  EXCEPTION FATURA_KASA_YOK;

IF (NEW.PARABIRIMI = 0) THEN
  NEW.PARAKUR = 1;
ELSE IF (INSERTING OR NEW.PARABIRIMI <> OLD.PARABIRIMI OR NEW.TARIH <> OLD.TARIH
         OR NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0) THEN
  EXECUTE PROCEDURE GUNUN_KURU (NEW.PARABIRIMI, CAST(NEW.TARIH AS DATE)) RETURNING_VALUES NEW.PARAKUR;

${activeAccount}

EXECUTE PROCEDURE FATURA_TOPLAMLARI (NEW.INDEXNO, NEW.TIP, NEW.ISK1, NEW.ISK2, NEW.ISK3, NEW.TEV_ORAN_ID,
                                     NEW.KDVTEV, NEW.TEVORAN, NEW.STOPAJ_ORAN, NEW.DUZLEME_ISKONTO)
  RETURNING_VALUES NEW.TOPLAMTUTAR, NEW.KALEMISKONTOSU, NEW.ALTISKONTO, NEW.KDVMATRAHI, NEW.KDVTUTARI,
                   NEW.KDVTOPLAM, NEW.MASRAFTUTARI, NEW.OTVTUTAR, NEW.OTVSIZ_TUTAR, NEW.FATURATEV,
                   NEW.STOPAJ_TUTAR, NEW.TEVSIZ_GENELTOPLAM, NEW.GENELTOPLAM, :SATIRLAR,
                   NEW.KDV_ET_1, NEW.KDV_ET_2, NEW.KDV_ET_3, NEW.KDV_ET_4, NEW.KDV_ET_5,
                   NEW.KDV_1, NEW.KDV_2, NEW.KDV_3, NEW.KDV_4, NEW.KDV_5;
NEW.ARATOPLAM = NEW.KDVMATRAHI + NEW.KALEMISKONTOSU + NEW.ALTISKONTO;
NEW.DOVIZ_GENELTOPLAM = IIF(NEW.PARAKUR = 1, NEW.GENELTOPLAM, TUTAR_BOL_KUR(NEW.GENELTOPLAM, NEW.PARAKUR));
NEW.KALANTUTAR = IIF(NEW.ACIKKAPALI = 1, 0, NEW.GENELTOPLAM);

-- The account's balance: the card's, less what this invoice has posted
-- on it so far, plus what it posts now (nothing when it is closed).
SELECT C.BAKIYE FROM CARI_BASLIK C WHERE C.CARIKOD = NEW.CARIKOD INTO :BAK;
ESKI = 0;
IF (UPDATING AND RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TAM') IS DISTINCT FROM CAST(NEW.INDEXNO AS VARCHAR(20))) THEN
BEGIN
  -- The header as last written was posted by its own after trigger, so
  -- OLD says what is on the account: its grand total on its side, taken
  -- back by the settlement when it was closed; nothing on an account the
  -- write moves it away from.
  IF (NEW.CARIKOD = OLD.CARIKOD AND OLD.ACIKKAPALI = 0) THEN
    ESKI = IIF(STOK_FIS_YONU(OLD.TIP, OLD.IADE) = 2, OLD.GENELTOPLAM, -OLD.GENELTOPLAM);
END
ELSE IF (UPDATING) THEN
BEGIN
  -- The write that follows a change of VAT inclusion runs inside the
  -- after trigger of a write not posted yet: what is on the account is
  -- read by the movements' keys.
  IK = IIF(NEW.TIP = 2, 1, 2);
  KK = IIF(NEW.TIP = 2, 20, 21);
  -- Found by its source alone: the account's index beside it would walk
  -- every movement of the account.
  E = NULL;
  SELECT C.BORC - C.ALACAK FROM CARI_HAREKET C
   WHERE C.ISLEMKODU = :IK AND C.ISLEMNO = NEW.INDEXNO AND C.CARIKOD || '' = NEW.CARIKOD
    INTO :E;
  ESKI = ESKI + COALESCE(E, 0);
  -- And the settlement, if the invoice was closed when last posted: OLD
  -- is the outer write, not what was posted, so it cannot tell.
  E = NULL;
  SELECT C.BORC - C.ALACAK FROM CARI_HAREKET C
   WHERE C.ISLEMKODU = :KK AND C.ISLEMNO = NEW.INDEXNO AND C.CARIKOD || '' = NEW.CARIKOD
    INTO :E;
  ESKI = ESKI + COALESCE(E, 0);
END
YENI = IIF(NEW.ACIKKAPALI = 1, 0,
           IIF(STOK_FIS_YONU(NEW.TIP, NEW.IADE) = 2, NEW.GENELTOPLAM, -NEW.GENELTOPLAM));
NEW.ONCEKI_BAKIYE = COALESCE(BAK, 0) - ESKI;
NEW.CARIBAKIYE = NEW.ONCEKI_BAKIYE + YENI;`,
  },
  afterWrite: {
    text: `/*
 * Keeps true after an invoice is written: its own movements say what it
 * says, and when something its lines' values or movements follow changed
 * (prices with or without VAT, VAT-free, number, date, account, return,
 * centre, due date, note), every line is written again, and the totals
 * follow once at the end.
 */
CREATE TRIGGER FATURA_AIU FOR FATURA
ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
  DECLARE X INTEGER;
BEGIN
  -- The words of the total and the note change nothing the movements
  -- carry: a write of only those (after every line, FATURA_YAZI_YAZ)
  -- posts nothing again.
  IF (UPDATING) THEN
    IF ((NEW.YAZIILE IS DISTINCT FROM OLD.YAZIILE OR NEW.FATURANOTU IS DISTINCT FROM OLD.FATURANOTU)
        AND NEW.GENELTOPLAM = OLD.GENELTOPLAM AND NEW.IADE = OLD.IADE AND NEW.FATNO IS NOT DISTINCT FROM OLD.FATNO
        AND NEW.TARIH = OLD.TARIH AND NEW.ODEMETARIHI IS NOT DISTINCT FROM OLD.ODEMETARIHI
        AND NEW.CARIKOD = OLD.CARIKOD AND NEW.S_MERKEZI IS NOT DISTINCT FROM OLD.S_MERKEZI
        AND NEW.ACIKLAMA IS NOT DISTINCT FROM OLD.ACIKLAMA AND NEW.ACIKKAPALI = OLD.ACIKKAPALI
        AND NEW.KASAKODU IS NOT DISTINCT FROM OLD.KASAKODU AND NEW.KDVDAHIL = OLD.KDVDAHIL
        AND NEW.KDVSIZ = OLD.KDVSIZ AND NEW.ISK1 = OLD.ISK1 AND NEW.ISK2 = OLD.ISK2 AND NEW.ISK3 = OLD.ISK3
        AND NEW.STOPAJ_ORAN = OLD.STOPAJ_ORAN AND NEW.DUZLEME_ISKONTO = OLD.DUZLEME_ISKONTO
        AND NEW.TEV_ORAN_ID IS NOT DISTINCT FROM OLD.TEV_ORAN_ID AND NEW.TEVORAN IS NOT DISTINCT FROM OLD.TEVORAN
        AND NEW.KDVTEV IS NOT DISTINCT FROM OLD.KDVTEV AND NEW.PARABIRIMI = OLD.PARABIRIMI
        AND NEW.PARAKUR IS NOT DISTINCT FROM OLD.PARAKUR) THEN
      EXIT;
  IF (UPDATING) THEN
    IF (NEW.KDVDAHIL IS DISTINCT FROM OLD.KDVDAHIL OR NEW.KDVSIZ IS DISTINCT FROM OLD.KDVSIZ
        OR NEW.FATNO IS DISTINCT FROM OLD.FATNO OR NEW.TARIH IS DISTINCT FROM OLD.TARIH
        OR NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD OR NEW.IADE IS DISTINCT FROM OLD.IADE
        OR NEW.S_MERKEZI IS DISTINCT FROM OLD.S_MERKEZI OR NEW.ODEMETARIHI IS DISTINCT FROM OLD.ODEMETARIHI
        OR NEW.ACIKLAMA IS DISTINCT FROM OLD.ACIKLAMA) THEN
    BEGIN
      X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YAZILIYOR', CAST(NEW.INDEXNO AS VARCHAR(20)));
      UPDATE FATURA_HAREKET L SET L.KDV = L.KDV WHERE L.LINEINDEX = NEW.INDEXNO;
      UPDATE FATURA_MASRAF M SET M.KDV = M.KDV WHERE M.LINEINDEX = NEW.INDEXNO;
      X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YAZILIYOR', NULL);
      IF (NEW.KDVDAHIL IS DISTINCT FROM OLD.KDVDAHIL OR NEW.KDVSIZ IS DISTINCT FROM OLD.KDVSIZ) THEN
      BEGIN
        -- The lines' values moved: the header's totals follow, and that
        -- write posts the invoice's own movements in full.
        X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TAM', CAST(NEW.INDEXNO AS VARCHAR(20)));
        UPDATE FATURA H SET H.INDEXNO = H.INDEXNO WHERE H.INDEXNO = NEW.INDEXNO;
        X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TAM', NULL);
        EXIT;
      END
    END
    ELSE IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TAM') IS DISTINCT FROM CAST(NEW.INDEXNO AS VARCHAR(20))) THEN
    BEGIN
      -- Nothing the movements carry changed but the amounts and the
      -- invoice's own terms (a line written, a discount, the settlement),
      -- and what was posted is what OLD says: the general movement follows
      -- a new grand total only; without the invoice's discounts its lines'
      -- detail rows add up to the VAT inclusive total just worked out from
      -- the same sums; an invoice that was open made no settlement, and
      -- one without discounts whose grand total was its VAT inclusive
      -- total made no remainder row.
      EXECUTE PROCEDURE FATURA_CARI_YAZ (NEW.INDEXNO, NEW.TIP, NEW.IADE, NEW.FATNO, NEW.TARIH,
        COALESCE(NEW.ODEMETARIHI, NEW.TARIH), NEW.CARIKOD, NEW.S_MERKEZI, SUBSTRING(NEW.ACIKLAMA FROM 1 FOR 40),
        NEW.GENELTOPLAM, NEW.ACIKKAPALI, NEW.KASAKODU, IIF(NEW.GENELTOPLAM <> OLD.GENELTOPLAM, 1, 0),
        IIF(NEW.ISK1 = 0 AND NEW.ISK2 = 0 AND NEW.ISK3 = 0, NEW.KDVTOPLAM, NULL), OLD.ACIKKAPALI,
        IIF(OLD.ISK1 = 0 AND OLD.ISK2 = 0 AND OLD.ISK3 = 0 AND OLD.GENELTOPLAM = OLD.KDVTOPLAM, 0, 1));
      EXIT;
    END
  EXECUTE PROCEDURE FATURA_CARI_YAZ (NEW.INDEXNO, NEW.TIP, NEW.IADE, NEW.FATNO, NEW.TARIH,
    COALESCE(NEW.ODEMETARIHI, NEW.TARIH), NEW.CARIKOD, NEW.S_MERKEZI, SUBSTRING(NEW.ACIKLAMA FROM 1 FOR 40),
    NEW.GENELTOPLAM, NEW.ACIKKAPALI, NEW.KASAKODU);
END^`,
  },
  deleteComment: `Keeps true when an invoice goes: its lines and service lines, and with
them every movement the invoice made, go too. An accounted invoice stays
(GENEL_MUHASEBELESMIS).`,
  lines: [
    {
      L: 'FATURA_HAREKET',
      alias: 'L',
      what: 'line',
      generator: 'FATURAHAREKET',
      uniqueKey: `IF (EXISTS (SELECT 1 FROM FATURA_MASRAF M WHERE M.INDEXNO = NEW.INDEXNO)) THEN
  EXCEPTION KAYIT_TEKRARI;`,
      fixed: ['LINEINDEX'],
      posts: 'FATURA_SATIR_ISLE',
      postsNew: true,
      comment: `Keeps true for a stock line:
  - its key comes from FATURAHAREKET, as the service lines', and never
    changes; it stays on its invoice; a given key no service line has;
  - a line of an accounted invoice is not written (FATURA_MUHASEBELESMIS);
  - a lira line is at rate 1, a foreign one without a rate takes the rate
    of the invoice's day (KUR_GIRILMEMIS when the day has none);
  - its VAT rate is its stock's (0 on a VAT-free invoice), its amounts
    follow its quantity, price, discounts, the stock's ÖTV, the invoice's
    VAT inclusion and the rate (docs/INVOICES.md).`,
      declare: [['TAR', 'TIMESTAMP'], ['DAHIL', 'SMALLINT'], ['KDVSIZ', 'SMALLINT'], ['MUH', 'SMALLINT'], ['V', 'NUMERIC(9, 4)'], ['OTIP', 'SMALLINT'], ['ORAN', 'NUMERIC(18, 6)'], ['A', 'NUMERIC(18, 2)'], ['N', 'NUMERIC(18, 2)'], ['O', 'NUMERIC(18, 2)'], ['B', 'NUMERIC(18, 2)']],
      body: `
SELECT H.TARIH, H.KDVDAHIL, H.KDVSIZ, H.MUHASEBEDURUM FROM FATURA H WHERE H.INDEXNO = NEW.LINEINDEX
  INTO :TAR, :DAHIL, :KDVSIZ, :MUH;
IF (MUH = 1) THEN
  EXCEPTION FATURA_MUHASEBELESMIS;

NEW.MIKTAR = COALESCE(NEW.MIKTAR, 0);
NEW.FIYAT = COALESCE(NEW.FIYAT, 0);
NEW.ISK1 = COALESCE(NEW.ISK1, 0);
NEW.ISK2 = COALESCE(NEW.ISK2, 0);
NEW.DEPONO = COALESCE(NEW.DEPONO, 0);
NEW.KAR = COALESCE(NEW.KAR, 0);
${lineRate()}

${stockTaxes}
NEW.KDV = IIF(KDVSIZ = 1, 0, COALESCE(V, 0));

-- In the line's currency: the amount and the discounted unit price.
NEW.TUTAR = MIKTAR_CARP_FIYAT(NEW.MIKTAR, NEW.FIYAT);
NEW.NETFIYAT = FIYAT_YUZDE(FIYAT_YUZDE(NEW.FIYAT, 100 - NEW.ISK1), 100 - NEW.ISK2);
-- In lira from here on: each value worked out once from the amount.
A = IIF(NEW.PARAKUR = 1, NEW.TUTAR, TUTAR_CARP_KUR(NEW.TUTAR, NEW.PARAKUR));
NEW.BRUTTUTAR = A;
NEW.ISK1TUTAR = TUTAR_YUZDE(A, NEW.ISK1);
NEW.ISK2TUTAR = TUTAR_YUZDE(A - NEW.ISK1TUTAR, NEW.ISK2);
NEW.ISKTOPLAM = NEW.ISK1TUTAR + NEW.ISK2TUTAR;
N = A - NEW.ISKTOPLAM;
${vatAmounts}
NEW.OTVTUTAR = O;
B = NEW.KDVMATRAHI - O;
NEW.OTVSIZ_FIYAT = TUTAR_BOL_MIKTAR(B, NEW.MIKTAR);
NEW.DOVIZ_TOPLAMFIYAT = IIF(NEW.PARAKUR = 1, NEW.TOPLAMFIYAT, TUTAR_BOL_KUR(NEW.TOPLAMFIYAT, NEW.PARAKUR));`,
      afterComment: `Keeps true after a stock line is written, changed or removed: the
invoice's sums per VAT rate move by the difference the line makes, the
header's totals follow, and the line's movements say what it says.`,
      totals: invoiceLineTotals(`IF (UPDATING AND NEW.KDV = OLD.KDV) THEN
BEGIN
  IF (NEW.BRUTTUTAR <> OLD.BRUTTUTAR OR NEW.ISKTOPLAM <> OLD.ISKTOPLAM OR NEW.OTVTUTAR <> OLD.OTVTUTAR
      OR NEW.KDVMATRAHI <> OLD.KDVMATRAHI OR NEW.KDVTUTARI <> OLD.KDVTUTARI) THEN
  BEGIN
    EXECUTE PROCEDURE FATURA_KDV_EKLE (NEW.LINEINDEX, NEW.KDV, 0, NEW.BRUTTUTAR - OLD.BRUTTUTAR,
      NEW.ISKTOPLAM - OLD.ISKTOPLAM, NEW.OTVTUTAR - OLD.OTVTUTAR, NEW.KDVMATRAHI - OLD.KDVMATRAHI,
      NEW.KDVTUTARI - OLD.KDVTUTARI, 0, 0);
    EXECUTE PROCEDURE FATURA_YENILE (NEW.LINEINDEX);
  END
END
ELSE
BEGIN
  IF (DELETING OR UPDATING) THEN
    EXECUTE PROCEDURE FATURA_KDV_EKLE (OLD.LINEINDEX, OLD.KDV, -1, -OLD.BRUTTUTAR, -OLD.ISKTOPLAM,
      -OLD.OTVTUTAR, -OLD.KDVMATRAHI, -OLD.KDVTUTARI, 0, 0);
  IF (INSERTING OR UPDATING) THEN
    EXECUTE PROCEDURE FATURA_KDV_EKLE (NEW.LINEINDEX, NEW.KDV, 1, NEW.BRUTTUTAR, NEW.ISKTOPLAM,
      NEW.OTVTUTAR, NEW.KDVMATRAHI, NEW.KDVTUTARI, 0, 0);
  EXECUTE PROCEDURE FATURA_YENILE (IIF(DELETING, OLD.LINEINDEX, NEW.LINEINDEX));
END`),
      oldKeys: [['ESKI_TIP', 'SMALLINT', 'H.TIP']],
    },
    {
      L: 'FATURA_MASRAF',
      alias: 'M',
      what: 'service line',
      generator: 'FATURAHAREKET',
      uniqueKey: `IF (EXISTS (SELECT 1 FROM FATURA_HAREKET L WHERE L.INDEXNO = NEW.INDEXNO)) THEN
  EXCEPTION KAYIT_TEKRARI;`,
      fixed: ['LINEINDEX'],
      posts: 'FATURA_MASRAF_ISLE',
      deleteCheck: {
        comment: `So does one carried into an expense slip
("Genel Gidere Aktar"): that slip's line posts nothing because the
invoice posted the expense, so without the invoice's line the expense
would be in no ledger. The refusal names the slip to delete first; an
invoice deleted whole goes through here and stays whole too.`,
        declare: [['FISNO', 'VARCHAR(30)']],
        body: `
SELECT FIRST 1 TRIM(B.BORDRONO) FROM GIDER_BORDRO_HAREKET L JOIN GIDER_BORDRO B ON B.INDEXNO = L.LINEINDEX
  WHERE L.FATURA_MASRAF_NO = OLD.INDEXNO ORDER BY B.INDEXNO INTO :FISNO;
IF (ROW_COUNT > 0) THEN
  EXCEPTION FATURA_GIDERE_AKTARILMIS 'Fatura ' || COALESCE(:FISNO, '') || ' Nolu Gider Fişine Aktarılmış. '
    || 'Önce Gider Fişini Siliniz !';`,
      },
      comment: `Keeps true for a service line: its key comes from FATURAHAREKET, as the
stock lines', and never changes; it stays on its invoice; its VAT rate
is its card's (the income card's on a sales invoice, the expense card's
on a purchase invoice; 0 on a VAT-free invoice), its VAT and total follow
its typed amount without VAT.`,
      declare: [['TIP', 'SMALLINT'], ['KDVSIZ', 'SMALLINT'], ['MUH', 'SMALLINT'], ['V', 'NUMERIC(9, 4)']],
      body: `
SELECT H.TIP, H.KDVSIZ, H.MUHASEBEDURUM FROM FATURA H WHERE H.INDEXNO = NEW.LINEINDEX INTO :TIP, :KDVSIZ, :MUH;
IF (MUH = 1) THEN
  EXCEPTION FATURA_MUHASEBELESMIS;
V = NULL;
IF (TIP = 2) THEN
  SELECT K.KDVORAN FROM GELIR_BASLIK G LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = G.KDVGRUP
   WHERE G.GELIRKODU = NEW.MASRAFKODU INTO :V;
ELSE
  SELECT K.KDVORAN FROM GIDER_BASLIK G LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = G.KDVGRUP
   WHERE G.GIDERKODU = NEW.MASRAFKODU INTO :V;
IF (ROW_COUNT = 0) THEN
  EXCEPTION FATURA_HIZMET_TANIMSIZ;
NEW.KDV = IIF(KDVSIZ = 1, 0, COALESCE(V, 0));
NEW.KDVMATRAHI = COALESCE(NEW.KDVMATRAHI, 0);
NEW.KDVTUTARI = TUTAR_YUZDE(NEW.KDVMATRAHI, NEW.KDV);
NEW.TOPLAMFIYAT = NEW.KDVMATRAHI + NEW.KDVTUTARI;`,
      afterComment: `Keeps true after a service line is written, changed or removed: the
invoice's sums per VAT rate move by its difference, the header's totals
follow, and its movements say what it says.`,
      totals: invoiceLineTotals(`IF (UPDATING AND NEW.KDV = OLD.KDV) THEN
BEGIN
  IF (NEW.KDVMATRAHI <> OLD.KDVMATRAHI OR NEW.KDVTUTARI <> OLD.KDVTUTARI) THEN
  BEGIN
    EXECUTE PROCEDURE FATURA_KDV_EKLE (NEW.LINEINDEX, NEW.KDV, 0, 0, 0, 0, 0, 0,
      NEW.KDVMATRAHI - OLD.KDVMATRAHI, NEW.KDVTUTARI - OLD.KDVTUTARI);
    EXECUTE PROCEDURE FATURA_YENILE (NEW.LINEINDEX);
  END
END
ELSE
BEGIN
  IF (DELETING OR UPDATING) THEN
    EXECUTE PROCEDURE FATURA_KDV_EKLE (OLD.LINEINDEX, OLD.KDV, -1, 0, 0, 0, 0, 0, -OLD.KDVMATRAHI, -OLD.KDVTUTARI);
  IF (INSERTING OR UPDATING) THEN
    EXECUTE PROCEDURE FATURA_KDV_EKLE (NEW.LINEINDEX, NEW.KDV, 1, 0, 0, 0, 0, 0, NEW.KDVMATRAHI, NEW.KDVTUTARI);
  EXECUTE PROCEDURE FATURA_YENILE (IIF(DELETING, OLD.LINEINDEX, NEW.LINEINDEX));
END`),
      oldKeys: [['ESKI_TIP', 'SMALLINT', 'H.TIP']],
    },
  ],
};

// A dispatch note moves goods only: its lines post stock movements
// (ISLEMTURU 0) and no account movement. Its lines follow the header's VAT
// inclusion, so a change of it writes them again (its after trigger is its
// own); an invoiced note (FATURALASTIMI 1) keeps what it says.
const irsaliye = {
  title: 'triggers',
  H: 'IRSALIYE',
  generator: 'IRSALIYE',
  batch: { what: 'note' },
  totals: [
    ['TOPLAMTUTAR', 'TUTAR'],
    ['ISK1_TOPLAM', 'ISK1_TUTAR'],
    ['ISK2_TOPLAM', 'ISK2_TUTAR'],
    ['KDVMATRAHI', 'KDVMATRAHI'],
    ['KDVTUTARI', 'KDVTUTARI'],
  ],
  lock: {
    what: 'an invoiced note',
    when: (h) => `${h}.FATURALASTIMI = 1`,
    onDelete: 'IRSALIYE_FATURALASMIS_SILINEMEZ',
  },
  header: {
    comment: `Keeps true for a dispatch note header:
  - its key comes from the generator IRSALIYE (one brought along pulls it
    up) and never changes, nor does its kind;
  - IRSNO is the series followed by the number, none without a number;
    NUMARA_CARIKOD names the supplier of a purchase note for the unique
    number key ('' on a sales note);
  - it belongs to an existing, active account (CARI_TANIMSIZ, CARI_PASIF);
  - the totals are the database's: a write from outside leaves them as
    they were; KALEMISKONTOSU, ARATOPLAM (= KDVMATRAHI + KALEMISKONTOSU)
    and GENELTOPLAM (net of DUZLEME_ISKONTO) follow them;
  - an invoiced note keeps what it says (IRSALIYE_FATURALASMIS): only its
    invoicing marks, its total in words, its accounting mark and its
    e-dispatch columns move. The e-dispatch data (dispatch date and time,
    carrier, delivery address, order reference, type, scenario, currency)
    stays open so that a note invoiced before it went out can still be
    completed and sent; once it is being sent or was sent, what it carries
    is refused by IRSALIYE_EGONDERIM_BIU (0200).`,
    fixed: ['TIP'],
    declare: [['AKT', 'SMALLINT']],
    onUpdate: `IF (OLD.FATURALASTIMI = 1 AND NEW.FATURALASTIMI = 1
    AND (NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD OR NEW.TARIH IS DISTINCT FROM OLD.TARIH
         OR NEW.SAAT IS DISTINCT FROM OLD.SAAT
         OR NEW.IRSNOSOL IS DISTINCT FROM OLD.IRSNOSOL OR NEW.IRSNOSAG IS DISTINCT FROM OLD.IRSNOSAG
         OR NEW.KDVDAHIL IS DISTINCT FROM OLD.KDVDAHIL OR NEW.IADE IS DISTINCT FROM OLD.IADE
         OR NEW.DUZLEME_ISKONTO IS DISTINCT FROM OLD.DUZLEME_ISKONTO OR NEW.OZELKOD IS DISTINCT FROM OLD.OZELKOD
         OR NEW.ACIKLAMA IS DISTINCT FROM OLD.ACIKLAMA OR NEW.TESLIMALAN IS DISTINCT FROM OLD.TESLIMALAN
         OR NEW.TESLIM_TARIH IS DISTINCT FROM OLD.TESLIM_TARIH
         OR NEW.ODEMETARIHI IS DISTINCT FROM OLD.ODEMETARIHI OR NEW.S_MERKEZI IS DISTINCT FROM OLD.S_MERKEZI
         OR NEW.DEPO IS DISTINCT FROM OLD.DEPO OR NEW.MASRAFTUTARI IS DISTINCT FROM OLD.MASRAFTUTARI
         OR NEW.ACIKKAPALI IS DISTINCT FROM OLD.ACIKKAPALI OR NEW.GONDERIM_SEKLI IS DISTINCT FROM OLD.GONDERIM_SEKLI
         OR NEW.FATURANO IS DISTINCT FROM OLD.FATURANO)) THEN
  EXCEPTION IRSALIYE_FATURALASMIS;`,
    body: `
NEW.IRSNOSOL = COALESCE(TRIM(NEW.IRSNOSOL), '');
NEW.IRSNO = IIF(NEW.IRSNOSAG IS NULL, NULL, NEW.IRSNOSOL || CAST(NEW.IRSNOSAG AS VARCHAR(13)));
NEW.NUMARA_CARIKOD = IIF(NEW.TIP = 1, NEW.CARIKOD, '');
NEW.KDVDAHIL = COALESCE(NEW.KDVDAHIL, 0);
NEW.IADE = COALESCE(NEW.IADE, 0);
NEW.FATURALASTIMI = COALESCE(NEW.FATURALASTIMI, 0);
NEW.DUZLEME_ISKONTO = COALESCE(NEW.DUZLEME_ISKONTO, 0);
NEW.OZELKOD = NULLIF(TRIM(NEW.OZELKOD), '');
NEW.KALEMISKONTOSU = NEW.ISK1_TOPLAM + NEW.ISK2_TOPLAM;
NEW.ARATOPLAM = NEW.KDVMATRAHI + NEW.KALEMISKONTOSU;
NEW.GENELTOPLAM = NEW.KDVMATRAHI + NEW.KDVTUTARI - NEW.DUZLEME_ISKONTO;

${activeAccount}`,
  },
  afterWrite: {
    text: `/*
 * Keeps true after a note is written: its special code is in the list of
 * special codes; when the prices' VAT inclusion changed its lines are
 * written again (their amounts follow it, and the totals them); when
 * something its lines' movements carry changed (number, date, account,
 * return, centre), every line's movement says the same.
 */
CREATE TRIGGER IRSALIYE_AIU FOR IRSALIYE
ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
  DECLARE SATIR BIGINT;
  DECLARE ESKI_YON SMALLINT;
BEGIN
  IF (NEW.OZELKOD IS NOT NULL) THEN
    IF (INSERTING OR NEW.OZELKOD IS DISTINCT FROM OLD.OZELKOD) THEN
      UPDATE OR INSERT INTO IRSALIYE_OZELKOD (OZELKOD) VALUES (NEW.OZELKOD) MATCHING (OZELKOD);
  IF (INSERTING) THEN
    EXIT;
  IF (NEW.KDVDAHIL <> OLD.KDVDAHIL) THEN
    UPDATE IRSALIYE_HAREKET L SET L.KDV = L.KDV WHERE L.LINEINDEX = NEW.INDEXNO;
  IF (NEW.IRSNO IS DISTINCT FROM OLD.IRSNO OR NEW.TARIH <> OLD.TARIH OR NEW.CARIKOD <> OLD.CARIKOD
      OR NEW.IADE <> OLD.IADE OR NEW.S_MERKEZI IS DISTINCT FROM OLD.S_MERKEZI) THEN
  BEGIN
    ESKI_YON = STOK_FIS_YONU(OLD.TIP, OLD.IADE);
    FOR SELECT L.INDEXNO FROM IRSALIYE_HAREKET L WHERE L.LINEINDEX = NEW.INDEXNO INTO :SATIR DO
      EXECUTE PROCEDURE IRSALIYE_SATIR_ISLE (:SATIR, :ESKI_YON);
  END
END^`,
  },
  deleteComment: `Keeps true when a note goes: its lines, and with them every movement the
note made, go too. An invoiced note stays (IRSALIYE_FATURALASMIS_SILINEMEZ).`,
  lines: [
    {
      L: 'IRSALIYE_HAREKET',
      alias: 'L',
      what: 'line',
      generator: 'IRSALIYE_HAREKET',
      fixed: [],
      posts: 'IRSALIYE_SATIR_ISLE',
      comment: `Keeps true for a dispatch note line:
  - its key comes from IRSALIYE_HAREKET and never changes;
  - a line of an invoiced note is not written, nor is one moved away from
    such a note (IRSALIYE_FATURALASMIS);
  - a lira line is at rate 1, a foreign one without a rate takes the rate
    of the note's day (KUR_GIRILMEMIS when the day has none);
  - its VAT rate is its stock's; its amounts follow its quantity, price,
    discounts, the stock's ÖTV, the note's VAT inclusion and the rate as
    an invoice line's do (docs/INVOICES.md); TUTAR is the amount before
    discounts in lira.`,
      declare: [['TAR', 'TIMESTAMP'], ['DAHIL', 'SMALLINT'], ['FAT', 'SMALLINT'], ['V', 'NUMERIC(9, 4)'], ['OTIP', 'SMALLINT'], ['ORAN', 'NUMERIC(18, 6)'], ['A', 'NUMERIC(18, 2)'], ['N', 'NUMERIC(18, 2)'], ['O', 'NUMERIC(18, 2)']],
      body: `
SELECT H.TARIH, H.KDVDAHIL, H.FATURALASTIMI FROM IRSALIYE H WHERE H.INDEXNO = NEW.LINEINDEX
  INTO :TAR, :DAHIL, :FAT;
IF (FAT = 1) THEN
  EXCEPTION IRSALIYE_FATURALASMIS;
IF (UPDATING) THEN
  IF (NEW.LINEINDEX <> OLD.LINEINDEX) THEN
    IF (EXISTS (SELECT 1 FROM IRSALIYE H WHERE H.INDEXNO = OLD.LINEINDEX AND H.FATURALASTIMI = 1)) THEN
      EXCEPTION IRSALIYE_FATURALASMIS;

NEW.MIKTAR = COALESCE(NEW.MIKTAR, 0);
NEW.FIYAT = COALESCE(NEW.FIYAT, 0);
NEW.ISK1 = COALESCE(NEW.ISK1, 0);
NEW.ISK2 = COALESCE(NEW.ISK2, 0);
NEW.DEPONO = COALESCE(NEW.DEPONO, 0);
${lineRate()}

${stockTaxes}
NEW.KDV = COALESCE(V, 0);

-- The discounted unit price in the line's currency; the rest in lira.
NEW.NETFIYAT = FIYAT_YUZDE(FIYAT_YUZDE(NEW.FIYAT, 100 - NEW.ISK1), 100 - NEW.ISK2);
A = MIKTAR_CARP_FIYAT(NEW.MIKTAR, NEW.FIYAT);
IF (NEW.PARAKUR <> 1) THEN
  A = TUTAR_CARP_KUR(A, NEW.PARAKUR);
NEW.TUTAR = A;
NEW.ISK1_TUTAR = TUTAR_YUZDE(A, NEW.ISK1);
NEW.ISK2_TUTAR = TUTAR_YUZDE(A - NEW.ISK1_TUTAR, NEW.ISK2);
NEW.ISKTOPLAM = NEW.ISK1_TUTAR + NEW.ISK2_TUTAR;
N = A - NEW.ISKTOPLAM;
${vatAmounts}`,
      afterComment: `Keeps true after a line is written, changed or removed: the note's totals
move by the difference the line makes (also the note a line was moved
away from), and the line's stock movement says what the line says.`,
      oldKeysComment: `-- The direction the line was posted in, from its (old) note: a line moved
-- to another note or removed takes its movement.`,
      oldKeys: [['ESKI_YON', 'SMALLINT', 'STOK_FIS_YONU(H.TIP, H.IADE)']],
    },
  ],
};

// The sales and purchase orders post nothing: they take the skeleton's keys
// and totals by difference, and keep their deliveries (schema/0205, below
// the written text) apart from it.
const siparis = {
  title: 'triggers',
  H: 'SIPARIS_FIS',
  generator: 'GEN_SIPARIS_FIS',
  batch: { what: 'order' },
  totals: [
    ['ARATOPLAM', 'ARATOPLAM'],
    ['ISK1TOP', 'ISK1TUTAR'],
    ['ISK2TOP', 'ISK2TUTAR'],
    ['MASRAFTUTARI', 'MASRAFTUTAR'],
    ['KDVMATRAHI', 'KDVMATRAHI'],
    ['KDVTUTARI', 'KDVTUTARI'],
    ['ACIK_SATIR', 'ACIK'],
    ['TESLIMLI_SATIR', 'TESLIMLI'],
  ],
  header: {
    comment: `Keeps true for an order header:
  - its key comes from GEN_SIPARIS_FIS (one brought along pulls it up) and
    never changes, nor does its kind (1 purchase, 2 sales);
  - SIPARISNO is the series followed by the number; an empty series is '',
    so the unique key (TIP, SIPNOSOL, SIPNOSAG) holds;
  - it belongs to an existing, active account (CARI_TANIMSIZ, CARI_PASIF;
    an order the year-end transfer carries, under DARVO_DEVIR, may belong
    to a passive one);
  - the totals are the database's: a write from outside leaves them as
    they were; ISKTOPLAM, TOPLAMTUTAR (= KDVMATRAHI), GENELTOPLAM (net of
    DUZLEME_ISKONTO) and DOVIZ_GENELTOPLAM (at the order's rate) follow
    them;
  - DURUM follows its lines: 0 nothing delivered, 2 every line delivered
    in full, 1 between (ACIK_SATIR open lines, TESLIMLI_SATIR lines with a
    delivery, both moved by each line's difference).`,
    fixed: ['TIP'],
    declare: [['AKT', 'SMALLINT']],
    body: `
NEW.DUZLEME_ISKONTO = COALESCE(NEW.DUZLEME_ISKONTO, 0);
NEW.ISKTOPLAM = NEW.ISK1TOP + NEW.ISK2TOP;
NEW.TOPLAMTUTAR = NEW.KDVMATRAHI;
NEW.GENELTOPLAM = NEW.KDVMATRAHI + NEW.KDVTUTARI - NEW.DUZLEME_ISKONTO;
NEW.DURUM = IIF(NEW.TESLIMLI_SATIR = 0, 0, IIF(NEW.ACIK_SATIR = 0, 2, 1));
-- The write of a line's difference moves the totals alone: the number,
-- the currency and the account stand as last checked.
IF (UPDATING AND RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_SIPARIS_FIS_TOPLAM') IS NOT NULL) THEN
BEGIN
  NEW.DOVIZ_GENELTOPLAM = IIF(NEW.PARAKUR = 1, NEW.GENELTOPLAM, TUTAR_BOL_KUR(NEW.GENELTOPLAM, NEW.PARAKUR));
  EXIT;
END

NEW.SIPNOSOL = COALESCE(TRIM(NEW.SIPNOSOL), '');
NEW.SIPARISNO = NEW.SIPNOSOL || CAST(NEW.SIPNOSAG AS VARCHAR(18));
NEW.OZELKOD = NULLIF(TRIM(NEW.OZELKOD), '');
NEW.KDV = COALESCE(NEW.KDV, 1);
NEW.KABUL = COALESCE(NEW.KABUL, 0);
NEW.RED_EDILDI = COALESCE(NEW.RED_EDILDI, 0);
NEW.ISKONTO = COALESCE(NEW.ISKONTO, 0);
NEW.MASRAF = COALESCE(NEW.MASRAF, 0);

NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);
-- A currency changed without a rate of its own takes the order day's.
IF (NEW.PARABIRIMI = 0) THEN
  NEW.PARAKUR = 1;
ELSE IF (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0
         OR (UPDATING AND NEW.PARABIRIMI <> OLD.PARABIRIMI AND NEW.PARAKUR = OLD.PARAKUR)) THEN
  EXECUTE PROCEDURE GUNUN_KURU (NEW.PARABIRIMI, CAST(NEW.TARIH AS DATE)) RETURNING_VALUES NEW.PARAKUR;
NEW.DOVIZ_GENELTOPLAM = IIF(NEW.PARAKUR = 1, NEW.GENELTOPLAM, TUTAR_BOL_KUR(NEW.GENELTOPLAM, NEW.PARAKUR));

IF (INSERTING OR NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD) THEN
BEGIN
  SELECT C.AKTIF FROM CARI_BASLIK C WHERE C.CARIKOD = NEW.CARIKOD INTO :AKT;
  IF (ROW_COUNT = 0) THEN
    EXCEPTION CARI_TANIMSIZ;
  -- An open order carried into the next year keeps an account made passive since.
  IF (AKT = 0 AND RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_DEVIR') IS NULL) THEN
    EXCEPTION CARI_PASIF;
END`,
  },
  afterWrite: {
    text: `/*
 * Keeps true after an order is written: its special code is in the list of
 * order special codes; when "KDV Ekle" changed its lines are written again
 * (their VAT follows it, and the totals them).
 */
CREATE TRIGGER SIPARIS_FIS_AIU FOR SIPARIS_FIS
ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (NEW.OZELKOD IS NOT NULL) THEN
    IF (INSERTING OR NEW.OZELKOD IS DISTINCT FROM OLD.OZELKOD) THEN
      UPDATE OR INSERT INTO SIPARIS_OZELKOD (OZELKOD) VALUES (NEW.OZELKOD) MATCHING (OZELKOD);
  IF (UPDATING) THEN
    IF (NEW.KDV <> OLD.KDV) THEN
      UPDATE SIPARIS_FIS_HAREKET L SET L.KDV = L.KDV WHERE L.LINEINDEX = NEW.INDEXNO;
END^`,
  },
  deleteComment: `Keeps true when an order goes: its lines go too. A line with deliveries
stays, naming the delivering document (SIPARIS_FIS_HAREKET_TESLIM_BD).`,
  lines: [
    {
      L: 'SIPARIS_FIS_HAREKET',
      alias: 'L',
      what: 'line',
      generator: 'GEN_SIPARIS_FIS_HAREKET',
      fixed: [],
      comment: `Keeps true for an order line:
  - its key comes from GEN_SIPARIS_FIS_HAREKET and never changes;
  - its unit is one of its stock's (BIRIM_TANIMSIZ), the stock's main unit
    when none is given;
  - a lira line is at rate 1, a foreign one without a rate takes the rate
    of the order's day (KUR_GIRILMEMIS when the day has none);
  - ONAY and TESLIM_* are the deliveries' (SIPARIS_TESLIM_ISLE, which
    names the line in DARVO_SIPARIS_TESLIM): a write from outside leaves
    them, a new line starts undelivered (one the year-end transfer carries,
    under DARVO_DEVIR, keeps what was delivered of it in the old year); a
    delivered line keeps its stock and unit (SIPARIS_TESLIMLI);
  - its VAT rate is its stock's; its amounts are SIPARIS_SATIR_TUTARLARI's
    for its quantity (docs/ORDERS.md);
  - ACIK is 1 while MIKTAR > ONAY, TESLIMLI 1 once ONAY is not 0.`,
      declare: [
        ['TAR', 'TIMESTAMP'],
        ['EKLE', 'SMALLINT'],
        ['V', 'NUMERIC(9, 4)'],
        ['B1', 'SMALLINT'],
        ['B2', 'SMALLINT'],
        ['B3', 'SMALLINT'],
      ],
      body: `
SELECT H.TARIH, H.KDV FROM SIPARIS_FIS H WHERE H.INDEXNO = NEW.LINEINDEX INTO :TAR, :EKLE;
IF (INSERTING) THEN
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_DEVIR') IS NULL) THEN
  BEGIN
    NEW.ONAY = 0;
    NEW.TESLIM_TARIHI = NULL;
    NEW.TESLIM_TURU = NULL;
    NEW.TESLIM_BELGENO = NULL;
  END
  NEW.ONAY = COALESCE(NEW.ONAY, 0);
END
ELSE
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_SIPARIS_TESLIM') IS DISTINCT FROM CAST(NEW.INDEXNO AS VARCHAR(20))) THEN
  BEGIN
    NEW.ONAY = OLD.ONAY;
    NEW.TESLIM_TARIHI = OLD.TESLIM_TARIHI;
    NEW.TESLIM_TURU = OLD.TESLIM_TURU;
    NEW.TESLIM_BELGENO = OLD.TESLIM_BELGENO;
  END
  IF (OLD.ONAY <> 0 AND (NEW.STOKKODU <> OLD.STOKKODU OR NEW.BIRIM IS DISTINCT FROM OLD.BIRIM)) THEN
    EXCEPTION SIPARIS_TESLIMLI;
END

NEW.MIKTAR = COALESCE(NEW.MIKTAR, 0);
NEW.FIYAT = COALESCE(NEW.FIYAT, 0);
NEW.ISK1 = COALESCE(NEW.ISK1, 0);
NEW.ISK2 = COALESCE(NEW.ISK2, 0);
NEW.MASRAF = COALESCE(NEW.MASRAF, 0);
NEW.DEPONO = COALESCE(NEW.DEPONO, 0);
${lineRate()}

SELECT K.KDVORAN, S.BIRIM, S.BIRIM2, S.BIRIM3
  FROM STOK S LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV
 WHERE S.STOKKODU = NEW.STOKKODU
  INTO :V, :B1, :B2, :B3;
NEW.BIRIM = COALESCE(NEW.BIRIM, B1, 0);
IF (NEW.BIRIM IS DISTINCT FROM COALESCE(B1, 0) AND NEW.BIRIM IS DISTINCT FROM B2 AND NEW.BIRIM IS DISTINCT FROM B3) THEN
  EXCEPTION BIRIM_TANIMSIZ;
NEW.KDV = COALESCE(V, 0);

SELECT T.ARATOPLAM, T.ISK1TUTAR, T.ISK2TUTAR, T.MASRAFTUTAR, T.TOPLAMTUTAR, T.KDVMATRAHI, T.KDVTUTARI,
       T.GENELTOPLAM
  FROM SIPARIS_SATIR_TUTARLARI (NEW.MIKTAR, NEW.FIYAT, NEW.ISK1, NEW.ISK2, NEW.MASRAF, NEW.PARAKUR, NEW.KDV, :EKLE) T
  INTO NEW.ARATOPLAM, NEW.ISK1TUTAR, NEW.ISK2TUTAR, NEW.MASRAFTUTAR, NEW.TOPLAMTUTAR, NEW.KDVMATRAHI, NEW.KDVTUTARI,
       NEW.GENELTOPLAM;
NEW.ISKTOPLAM = NEW.ISK1TUTAR + NEW.ISK2TUTAR;
NEW.NETFIYAT = FIYAT_YUZDE(FIYAT_YUZDE(FIYAT_YUZDE(NEW.FIYAT, 100 - NEW.ISK1), 100 - NEW.ISK2), 100 + NEW.MASRAF);
NEW.ACIK = IIF(NEW.MIKTAR > NEW.ONAY, 1, 0);
NEW.TESLIMLI = IIF(NEW.ONAY <> 0, 1, 0);`,
      afterComment: `Keeps true after a line is written, changed or removed: the order's totals
and its counts of open and delivered lines move by the difference the
line makes (also the order a line was moved away from).`,
    },
  ],
};

// The restaurant bills: the lines move the bill's subtotal, the bill's
// total follows it and its discount, and each line whose menu item stands
// for a stock card takes that stock out (schema/0217). The numbering of a
// new bill is its own trigger in schema/0217.
const adisyon = {
  title: 'triggers',
  H: 'ADISYON_FIS',
  // Numbered by its own trigger (schema/0217), not by the documents' series lock.
  ownNumbering: true,
  generator: 'GEN_ADISYON_FIS',
  totals: [['ARA_TOPLAM', 'TOPLAMFIYAT']],
  header: {
    comment: `Keeps true for a restaurant bill:
  - its key comes from GEN_ADISYON_FIS (one brought along pulls it up) and
    never changes;
  - FIS_NO is the series followed by the number; an empty series is '';
  - a bill saved without a date is dated when it is saved, and keeps its
    date when one is taken away;
  - ARA_TOPLAM is the database's: a write from outside leaves it as it
    was; TUTAR is ARA_TOPLAM less the discount percent, rounded once to
    the kuruş, half away from zero.`,
    body: `
NEW.FIS_SOL = TRIM(COALESCE(NEW.FIS_SOL, ''));
NEW.FIS_NO = NEW.FIS_SOL || COALESCE(NEW.FIS_SAG, '');
IF (NEW.TARIH IS NULL) THEN
  NEW.TARIH = IIF(INSERTING, CURRENT_TIMESTAMP, OLD.TARIH);
NEW.ODEME_TIPI = COALESCE(NEW.ODEME_TIPI, 0);
NEW.ISKONTO = COALESCE(NEW.ISKONTO, 0);
NEW.DURUM = COALESCE(NEW.DURUM, 0);
NEW.TUTAR = TUTAR_YUZDE(NEW.ARA_TOPLAM, 100 - NEW.ISKONTO);`,
  },
  afterWrite: {
    comment: `Keeps true after a bill is written: when its number, date or discount
changed, every line's stock movement says the same.`,
    repostWhen: ['FIS_NO', 'TARIH', 'ISKONTO'],
  },
  deleteComment: `Keeps true when a bill goes: its lines, and with them their stock
movements, go too.`,
  lines: [
    {
      L: 'ADISYON_FIS_AYRINTI',
      alias: 'L',
      what: 'line',
      generator: 'GEN_ADISYON_FIS_AYRINTI',
      posts: 'ADISYON_FIS_SATIR_ISLE',
      postsNew: true,
      comment: `Keeps true for a line of a restaurant bill:
  - its key comes from GEN_ADISYON_FIS_AYRINTI and never changes;
  - TOPLAMFIYAT is FIYAT x MIKTAR rounded once to the kuruş, half away
    from zero, and 0 on a complimentary line (IKRAM 1), whatever was
    written.`,
      body: `
NEW.FIYAT = COALESCE(NEW.FIYAT, 0);
NEW.MIKTAR = COALESCE(NEW.MIKTAR, 0);
NEW.IKRAM = COALESCE(NEW.IKRAM, 0);
NEW.TOPLAMFIYAT = IIF(NEW.IKRAM = 1, 0, MIKTAR_CARP_FIYAT(NEW.MIKTAR, NEW.FIYAT));`,
      afterComment: `Keeps true after a line is written, changed or removed: the bill's
subtotal moves by the difference the line makes (also the bill a line was
moved away from), and the line's stock movement says what the line says.`,
    },
  ],
};

// ------------------------------------------------------------- the scripts

const scripts = [
  { file: '0130_stock_slips.sql', documents: [stokFis, stokDepoFis, stokZaiSarf] },
  { file: '0140_invoices.sql', documents: [fatura] },
  { file: '0200_dispatch_notes.sql', documents: [irsaliye] },
  { file: '0205_orders.sql', documents: [siparis] },
  { file: '0217_restaurant.sql', documents: [adisyon] },
];

const BEGIN = '/* >>> written by scripts/gen-document-triggers.mjs: edit the script and run it, not this text */';
const END = '/* <<< end of the text written by scripts/gen-document-triggers.mjs */';

for (const s of scripts) {
  const source = readFileSync(join(schemaDir, s.file), 'utf8');
  const from = source.indexOf(BEGIN);
  const to = source.indexOf(END);
  if (from < 0 || to < from) {
    console.error(`${s.file}: the marks of the written text are missing`);
    process.exit(1);
  }
  const text = s.documents.map(render).join('\n\n');
  const out = `${source.slice(0, from)}${BEGIN}\n${text}\n\n${source.slice(to)}`;
  writeFileSync(join(outDir, s.file), out);
}
