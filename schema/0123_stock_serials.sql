/*
 * Serial numbers of stock units.
 *
 * One row per unit of a serial-tracked stock (STOK.SERINO_TAKIP 1): the
 * receipt line that brought it in (GIRIS_LINEINDEX, GIRIS_TIPI) and, once it
 * went out, the issue line that took it (CIKIS_LINEINDEX, CIKIS_TIPI). The
 * kinds are the STOK_HAREKET.ISLEMTURU numbers of the documents: 0 dispatch
 * note, 1 invoice, 2 stock slip, 7 waste, 8 consumption, 9 other entry. A
 * unit is in stock while CIKIS_LINEINDEX is null.
 *
 * The program writes the rows of a document line in the same transaction as
 * the line itself (stock/SeriNo.h); nothing here posts a movement.
 *
 * One unit in stock per serial number of a stock. A serial number may come
 * back after it went out: a customer's return is a receipt line, which adds
 * a new row with the same number while the issued row stays as the history
 * of the sale. So the key is not (STOKKODU, SERINO) over all rows but over
 * the units in stock only, STOK_SERINO_STOKTA below: a second receipt of a
 * number still in stock, from this or another workstation, is refused by
 * the database whatever the program counted before, and so is taking an
 * issue back (clearing CIKIS_LINEINDEX) while the number has come in again.
 */

/* ------------------------------------------------------------------ tables */

CREATE TABLE STOK_SERINO (
  INDEXNO         INTEGER     NOT NULL,
  STOKKODU        VARCHAR(30) NOT NULL,
  SERINO          VARCHAR(30) NOT NULL,
  GIRIS_LINEINDEX BIGINT,
  GIRIS_TIPI      SMALLINT,
  CIKIS_LINEINDEX BIGINT,
  CIKIS_TIPI      SMALLINT,
  CONSTRAINT PK_STOK_SERINO PRIMARY KEY (INDEXNO),
  CONSTRAINT FK_STOK_SERINO_STOK FOREIGN KEY (STOKKODU) REFERENCES STOK (STOKKODU)
    ON UPDATE CASCADE
);

/*
 * The foreign key's index serves the lookups by stock alone. The dialog
 * lists a stock's numbers in (STOKKODU, SERINO) order; generating numbers
 * looks for the largest number of a prefix over all stocks (SERINO); a
 * line's numbers are found by its key and kind.
 */
CREATE INDEX STOK_SERINO_IDX1 ON STOK_SERINO (SERINO);
CREATE INDEX STOK_SERINO_IDX2 ON STOK_SERINO (STOKKODU, SERINO);
CREATE INDEX STOK_SERINO_GIRIS ON STOK_SERINO (GIRIS_LINEINDEX, GIRIS_TIPI);
CREATE INDEX STOK_SERINO_CIKIS ON STOK_SERINO (CIKIS_LINEINDEX, CIKIS_TIPI);

/*
 * The units in stock, one per serial number of a stock. An issued unit's
 * key is null, and nulls never clash. The code is padded to its full
 * length so that no two (code, number) pairs give the same key.
 */
CREATE UNIQUE INDEX STOK_SERINO_STOKTA ON STOK_SERINO
  COMPUTED BY (IIF(CIKIS_LINEINDEX IS NULL, CAST(STOKKODU AS CHAR(30)) || SERINO, NULL));

/* -------------------------------------------------------------- generators */

CREATE GENERATOR GEN_STOK_SERINO;

/* ---------------------------------------------------------------- triggers */

SET TERM ^ ;

CREATE TRIGGER STOK_SERINO_BI FOR STOK_SERINO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_STOK_SERINO;
END^

/*
 * Keeps true: a unit that went out keeps its number until its issue is
 * taken back; the sale would otherwise point at nothing.
 */
CREATE TRIGGER STOK_SERINO_BD FOR STOK_SERINO
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (OLD.CIKIS_LINEINDEX IS NOT NULL) THEN
    EXCEPTION SERINO_SATILMIS;
END^

SET TERM ; ^
