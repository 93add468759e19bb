/*
 * Stock items, their movements and the quantities the database keeps.
 *
 * Amounts are exact decimals as in the current-account script:
 * NUMERIC(18,4) quantities, NUMERIC(18,6) unit prices and costs,
 * NUMERIC(18,2) amounts, NUMERIC(18,8) exchange rates, NUMERIC(9,4) rates.
 *
 * Who writes what:
 *   - the program writes STOK (except the columns the database keeps, see
 *     STOK_BU), the opening rows of STOK_HAREKET (TIPI 0, ISLEMTURU 3) and
 *     the side lists of a card (special prices, equivalents, part numbers);
 *   - a document's posting trigger writes its STOK_HAREKET rows through
 *     STOK_HAREKET_YAZ, the one posting procedure of the table;
 *   - whoever writes STOK_HAREKET, STOK_HAREKET_AIUD keeps STOK.MIKTAR,
 *     TOPGIREN, TOPCIKAN, DEVIR_MIKTAR, the warehouse totals
 *     STOK_DEPO_TOPLAM.MIKTAR and the lot quantities by the difference of
 *     the row written, changed or removed; nothing recounts a stock's
 *     movements on a posting;
 *   - the cost columns are written by the cost runs (schema/0122), which
 *     the user starts.
 *
 * A movement counts in the stock's main unit: STOKMIKTAR is MIKTAR times the
 * factor of the row's unit (1 for the main unit, BCARPAN2 or BCARPAN3),
 * fixed when the row is written, so that removing the row takes back exactly
 * what it added even after the card's factors changed. A warehouse transfer
 * (ISLEMTURU 10) moves warehouse totals only; the stock's own totals stay.
 */

/* -------------------------------------------------------------- exceptions */

CREATE EXCEPTION STOK_TANIMSIZ 'Stok Kartı Tanımlı Değil !';

/* ------------------------------------------------------------------ tables */

/*
 * One row per stock item, keyed by its code.
 *
 * ARA_KOD and ARA_AD are the code and the name upper-cased the Turkish way
 * (TR_BUYUK), kept by STOK_BIU, for prefix searches that use their indexes
 * (see CARI_BASLIK). TL_ALISFIYATI is the purchase price in Turkish lira at
 * the newest rate of the price's currency, kept by STOK_BIU.
 *
 * GTIP_NO is the customs tariff number (GTİP) of an item that is exported.
 * HAREKET_SAYISI, GIRIS_* and KAR_* are the card's amount totals, kept by
 * the movements' trigger (what a movement adds: STOK_HAREKET_TUTARLARI). FIYAT is
 * the price a card was carried into this year at, as the year-end transfer
 * sets it on the cards it makes (the price of the card's opening movement);
 * restaurant menus and the next transfer read it. Empty on a card made any
 * other way. An exact decimal as the card's other prices.
 */
CREATE TABLE STOK (
  STOKKODU           VARCHAR(30) NOT NULL,
  STOKAD             VARCHAR(50) NOT NULL,
  URETISISTOKKODU    VARCHAR(30),
  BARKODTIPI         SMALLINT,
  BARKODNO           VARCHAR(15),
  ACIKLAMA           VARCHAR(250),
  BIRIM              SMALLINT DEFAULT 0,
  BIRIM2             SMALLINT,
  BCARPAN2           NUMERIC(18, 6),
  BIRIM3             SMALLINT,
  BCARPAN3           NUMERIC(18, 6),
  AKTIF              SMALLINT DEFAULT 1 NOT NULL,
  SATISFIYATI1       NUMERIC(18, 6) DEFAULT 0,
  SATISFIYATI2       NUMERIC(18, 6) DEFAULT 0,
  SATISFIYATI3       NUMERIC(18, 6) DEFAULT 0,
  ESKSATISFIYAT      NUMERIC(18, 6),
  FIYATDEGISIMTARIHI TIMESTAMP,
  ALISFIYATI         NUMERIC(18, 6) DEFAULT 0,
  SONALISTARIHI      TIMESTAMP,
  ALISISKONTOSU      NUMERIC(9, 4) DEFAULT 0,
  SATISISKONTOSU     NUMERIC(9, 4) DEFAULT 0,
  MALIYETORT         NUMERIC(18, 6) DEFAULT 0,
  MALIYETLIFO        NUMERIC(18, 6) DEFAULT 0,
  MALIYETFIFO        NUMERIC(18, 6) DEFAULT 0,
  PARABIRIMI         SMALLINT DEFAULT 0 NOT NULL,
  KDV                SMALLINT,
  KDVDAHIL           SMALLINT DEFAULT 0,
  OTVTIPI            SMALLINT DEFAULT 0,
  OTVORAN            NUMERIC(18, 6) DEFAULT 0,
  OTVBIRIM           SMALLINT,
  OTV_KODU           VARCHAR(10),
  EK_MALIYET         NUMERIC(18, 6) DEFAULT 0,
  DEVIR_MIKTAR       NUMERIC(18, 4) DEFAULT 0,
  DEVIRALISFIYATI    NUMERIC(18, 6) DEFAULT 0,
  MIKTAR             NUMERIC(18, 4) DEFAULT 0 NOT NULL,
  TOPGIREN           NUMERIC(18, 4) DEFAULT 0 NOT NULL,
  TOPCIKAN           NUMERIC(18, 4) DEFAULT 0 NOT NULL,
  ZORUNLUMIKTAR      NUMERIC(18, 4) DEFAULT 0,
  MINMIKTAR          NUMERIC(18, 4) DEFAULT 0,
  MAXMIKTAR          NUMERIC(18, 4) DEFAULT 0,
  ALISSIFARIS        NUMERIC(18, 4) DEFAULT 0,
  SATISSIFARIS       NUMERIC(18, 4) DEFAULT 0,
  REZERVE            NUMERIC(18, 4) DEFAULT 0,
  RAFNO              INTEGER,
  DEPO               SMALLINT DEFAULT 0,
  URETICIKODU        SMALLINT,
  STOKGURUBU         SMALLINT,
  OZELKOD1           VARCHAR(15),
  OZELKOD2           VARCHAR(15),
  OZELKOD3           VARCHAR(15),
  OZELKOD4           VARCHAR(15),
  RENK               VARCHAR(30),
  EKSIYE_DUSMESIN    SMALLINT DEFAULT 0,
  STOK_BIRIM_ID      SMALLINT,
  STOK_TIPI          SMALLINT,
  PARTINO_TAKIP      SMALLINT DEFAULT 0,
  SERINO_TAKIP       SMALLINT DEFAULT 0,
  ALISMUHKODU        VARCHAR(30),
  SATISMUHKODU       VARCHAR(30),
  SONSATISFIYATI     NUMERIC(18, 6),
  TL_ALISFIYATI      NUMERIC(18, 6),
  WEB_DURUM          SMALLINT,
  WEB_ID             BIGINT,
  WEB_UPDATE         SMALLINT,
  ARA_KOD            VARCHAR(40) CHARACTER SET UTF8 COLLATE UTF8,
  ARA_AD             VARCHAR(60) CHARACTER SET UTF8 COLLATE UTF8,
  GTIP_NO            VARCHAR(12),
  HAREKET_SAYISI     INTEGER DEFAULT 0 NOT NULL,
  GIRIS_MIKTAR       NUMERIC(18, 4) DEFAULT 0 NOT NULL,
  GIRIS_TL           NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  GIRIS_TL_ALT       BIGINT DEFAULT 0 NOT NULL,
  GIRIS_DOVIZ        NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  GIRIS_DOVIZ_ALT    BIGINT DEFAULT 0 NOT NULL,
  KAR_CIKIS_MIKTAR   NUMERIC(18, 4) DEFAULT 0 NOT NULL,
  KAR_CIKIS_TL       NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KAR_CIKIS_TL_ALT   BIGINT DEFAULT 0 NOT NULL,
  KAR_CIKIS_DOVIZ    NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KAR_CIKIS_DOVIZ_ALT BIGINT DEFAULT 0 NOT NULL,
  KAR_TL_ORT         NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KAR_TL_ORT_ALT     BIGINT DEFAULT 0 NOT NULL,
  KAR_TL_SON         NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KAR_TL_SON_ALT     BIGINT DEFAULT 0 NOT NULL,
  KAR_SBF_ORT        NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KAR_SBF_ORT_ALT    BIGINT DEFAULT 0 NOT NULL,
  KAR_SBF_SON        NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KAR_SBF_SON_ALT    BIGINT DEFAULT 0 NOT NULL,
  KAR_TL_FIFO        NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KAR_TL_FIFO_ALT    BIGINT DEFAULT 0 NOT NULL,
  FIYAT              NUMERIC(18, 6),
  CONSTRAINT PK_STOK PRIMARY KEY (STOKKODU) USING INDEX STOKPRIMARYKEYKOD,
  CONSTRAINT FK_STOK_BARKODTIPI FOREIGN KEY (BARKODTIPI) REFERENCES STOK_BARKODU_TIPLERI (KOD),
  CONSTRAINT FK_STOK_BIRIM FOREIGN KEY (BIRIM) REFERENCES STOK_BIRIMLER (BIRIMKODU) ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_BIRIM2 FOREIGN KEY (BIRIM2) REFERENCES STOK_BIRIMLER (BIRIMKODU) ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_BIRIM3 FOREIGN KEY (BIRIM3) REFERENCES STOK_BIRIMLER (BIRIMKODU) ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_OTVBIRIM FOREIGN KEY (OTVBIRIM) REFERENCES STOK_BIRIMLER (BIRIMKODU) ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_PARABIRIMI FOREIGN KEY (PARABIRIMI) REFERENCES KUR_BASLIK (KURNO) ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_KDV FOREIGN KEY (KDV) REFERENCES KDVTIPLERI (KDVGRUP) ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_OTV_KODU FOREIGN KEY (OTV_KODU) REFERENCES STOK_OTV_KOD_LISTESI (OTV_KODU),
  CONSTRAINT FK_STOK_RAFNO FOREIGN KEY (RAFNO) REFERENCES STOK_RAF (INDEXNO),
  CONSTRAINT FK_STOK_DEPO FOREIGN KEY (DEPO) REFERENCES STOK_DEPO (DEPONO) ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_URETICIKODU FOREIGN KEY (URETICIKODU) REFERENCES STOK_URETICI_FIRMA (FIRMAKODU)
    ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_STOKGURUBU FOREIGN KEY (STOKGURUBU) REFERENCES STOK_STOKGRUBU (STOKGRUBU)
    ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_STOK_BIRIM_ID FOREIGN KEY (STOK_BIRIM_ID) REFERENCES STOK_BIRIM (INDEXNO),
  CONSTRAINT FK_STOK_STOK_TIPI FOREIGN KEY (STOK_TIPI) REFERENCES STOK_TIPI (INDEXNO),
  CONSTRAINT CHK_STOK_AKTIF CHECK (AKTIF IN (0, 1)),
  CONSTRAINT CHK_STOK_OTVTIPI CHECK (OTVTIPI IS NULL OR OTVTIPI IN (0, 1, 2)),
  CONSTRAINT CHK_STOK_ISKONTO CHECK ((ALISISKONTOSU IS NULL OR ALISISKONTOSU BETWEEN 0 AND 100)
                                     AND (SATISISKONTOSU IS NULL OR SATISISKONTOSU BETWEEN 0 AND 100))
);

CREATE INDEX STOKBARKOD ON STOK (BARKODNO);
-- By name and then code, as the lists and the valuation by name read the
-- cards: walked in that order, they need no sort of every card's name.
CREATE INDEX STOKINDEXAD ON STOK (STOKAD, STOKKODU);
CREATE INDEX STOK_ARA_KOD ON STOK (ARA_KOD);
CREATE INDEX STOK_ARA_AD ON STOK (ARA_AD);
CREATE INDEX STOK_OZELKOD1_IDX ON STOK (OZELKOD1);
CREATE INDEX STOK_OZELKOD2_IDX ON STOK (OZELKOD2);
CREATE INDEX STOK_OZELKOD3_IDX ON STOK (OZELKOD3);
CREATE INDEX STOK_OZELKOD4_IDX ON STOK (OZELKOD4);

/*
 * Quantity of a stock per warehouse, in its main unit; kept by
 * STOK_HAREKET_AIUD. Every stock has the row of its default warehouse from
 * the moment it is saved (the stock picker lists stocks through these rows).
 * RAFNO is the shelf of the stock in that warehouse.
 */
CREATE TABLE STOK_DEPO_TOPLAM (
  STOKKODU VARCHAR(30) NOT NULL,
  DEPONO   SMALLINT    NOT NULL,
  MIKTAR   NUMERIC(18, 4) DEFAULT 0 NOT NULL,
  RAFNO    INTEGER,
  CONSTRAINT PK_STOK_DEPO_TOPLAM PRIMARY KEY (STOKKODU, DEPONO),
  CONSTRAINT FK_STOK_DEPO_TOPLAM_STOK FOREIGN KEY (STOKKODU) REFERENCES STOK (STOKKODU)
    ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_DEPO_TOPLAM_DEPO FOREIGN KEY (DEPONO) REFERENCES STOK_DEPO (DEPONO) ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_DEPO_TOPLAM_RAF FOREIGN KEY (RAFNO) REFERENCES STOK_RAF (INDEXNO)
);

/*
 * One movement of one stock: TIPI 0 opening, 1 in, 2 out; ISLEMTURU the
 * kind of document (0 dispatch note, 1 invoice, 2 stock slip, 3 opening,
 * 4 restaurant bill, 5 production, 6 order delivery, 7 waste,
 * 8 consumption, 9 other entry, 10 warehouse transfer); LINEINDEX the
 * document line it comes from.
 *
 * FIYAT is the unit price as the document shows it (VAT included),
 * KUR_FIYAT the unit price without VAT in the document's currency (FIYAT
 * when the document gives none); STOK_HAREKET_BIU works out TL_FIYAT,
 * TUTAR, TL_TUTAR, DOVIZ_TUTAR and STOKMIKTAR. The cost columns belong to
 * the cost runs.
 *
 * No foreign key to STOK: STOK_HAREKET_BIU reads the stock anyway and names
 * what is wrong (STOK_TANIMSIZ, STOK_PASIF, BIRIM_TANIMSIZ), and STOK_BD
 * keeps a stock with movements.
 */
CREATE TABLE STOK_HAREKET (
  INDEXNO          BIGINT NOT NULL,
  STOKKODU         VARCHAR(30) NOT NULL,
  BELGENO          VARCHAR(30) DEFAULT '0' NOT NULL,
  LINEINDEX        BIGINT DEFAULT 0 NOT NULL,
  ISLEMTURU        SMALLINT,
  TIPI             SMALLINT NOT NULL,
  TARIH            TIMESTAMP NOT NULL,
  CARIKOD          VARCHAR(17),
  DEPOKODU         SMALLINT DEFAULT 0,
  BIRIM            SMALLINT,
  BIRIMADET        INTEGER,
  MIKTAR           NUMERIC(18, 4) NOT NULL,
  FIYAT            NUMERIC(18, 6) NOT NULL,
  PARABIRIMI       SMALLINT DEFAULT 0,
  PARAKUR          NUMERIC(18, 8) DEFAULT 1,
  KUR_FIYAT        NUMERIC(18, 6),
  TL_FIYAT         NUMERIC(18, 6),
  TL_TUTAR         NUMERIC(18, 2),
  TUTAR            NUMERIC(18, 2),
  DOVIZ_TUTAR      NUMERIC(18, 2),
  DOVIZ_MALIYETORT NUMERIC(18, 6),
  DOVIZ_SONMALIYET NUMERIC(18, 6),
  MALIYETORT       NUMERIC(18, 6),
  MALIYETFIFO      NUMERIC(18, 6),
  MALIYETLIFO      NUMERIC(18, 6),
  SONMALIYET       NUMERIC(18, 6),
  Y_ORT_MALIYET    NUMERIC(18, 6),
  MALIYETFIFO_DEPO NUMERIC(18, 6),
  LIFOADET         NUMERIC(18, 4),
  FIFOADET         NUMERIC(18, 4),
  STOKMIKTAR       NUMERIC(18, 4),
  EK_MALIYET       NUMERIC(18, 6),
  ISK1             NUMERIC(9, 4),
  ISK2             NUMERIC(9, 4),
  IADE             SMALLINT DEFAULT 0,
  KAR              SMALLINT DEFAULT 0,
  S_MERKEZI        SMALLINT,
  PARTINO          VARCHAR(30),
  CONSTRAINT PK_STOK_HAREKET PRIMARY KEY (INDEXNO),
  CONSTRAINT CHK_STOK_HAREKET_TIPI CHECK (TIPI IN (0, 1, 2))
);
-- A responsibility centre's delete asks whether a row names it (schema/0231).
CREATE INDEX STOK_HAREKET_SM ON STOK_HAREKET (S_MERKEZI);

-- The card's movements in its order, and the cost runs' walk.
CREATE INDEX STOK_HAREKET_IDX1 ON STOK_HAREKET (STOKKODU, TARIH, TIPI, INDEXNO);
-- The card's movement page reads a window at a time in the card's order:
-- forwards down IDX1, backwards (the last rows, the rows before a window)
-- down its descending twin, so neither end of a long history is sorted
-- before its first rows show.
CREATE DESCENDING INDEX STOK_HAREKET_IDX1_GERI ON STOK_HAREKET (STOKKODU, TARIH, TIPI, INDEXNO);
-- A document line's movements (STOK_HAREKET_YAZ).
CREATE INDEX STOK_HAREKET_IDX2 ON STOK_HAREKET (ISLEMTURU, LINEINDEX, TIPI);
-- The movements of one document (lists, drill-down).
CREATE INDEX STOK_HAREKET_IDX3 ON STOK_HAREKET (BELGENO);
-- The general stock movement list: every stock's movements in date and
-- document order, a window at a time, without sorting the table.
CREATE INDEX STOK_HAREKET_IDX4 ON STOK_HAREKET (TARIH, BELGENO, INDEXNO);
-- The general stock movement list narrowed to one stock or to one account:
-- that code's movements in the list's order, walked from a window's edge
-- and left after the window (the descending twins for the last rows and the
-- rows before a window), so a long history is neither read whole nor sorted.
CREATE INDEX STOK_HAREKET_LISTE_STOK ON STOK_HAREKET (STOKKODU, TARIH, BELGENO, INDEXNO);
CREATE DESCENDING INDEX STOK_HAREKET_LISTE_STOK_GERI ON STOK_HAREKET (STOKKODU, TARIH, BELGENO, INDEXNO);
CREATE INDEX STOK_HAREKET_CARI ON STOK_HAREKET (CARIKOD, TARIH, BELGENO, INDEXNO);
CREATE DESCENDING INDEX STOK_HAREKET_CARI_GERI ON STOK_HAREKET (CARIKOD, TARIH, BELGENO, INDEXNO);

/*
 * The stock picker's found rows for "Getir" (stock::StokArama): the first
 * 5000 rows (stock and warehouse) its search finds in code order, numbered
 * as they came (SIRA). The search walks its stocks once to fill it; the
 * list then takes its first rows from here by SIRA and the part numbers of
 * its stocks from here, instead of walking the same stocks a second time.
 * Each connection sees its own rows, gone when the search's transaction
 * ends.
 */
CREATE GLOBAL TEMPORARY TABLE STOK_ARAMA_BULUNAN (
  SIRA     BIGINT GENERATED BY DEFAULT AS IDENTITY,
  STOKKODU VARCHAR(30) NOT NULL,
  DEPONO   SMALLINT    NOT NULL,
  CONSTRAINT PK_STOK_ARAMA_BULUNAN PRIMARY KEY (SIRA)
) ON COMMIT DELETE ROWS;

/*
 * Average quantity sold per month (AY1 .. AY12) and per year (YIL) of a
 * stock, written by STOK_ORTALMA_MIKTAR.
 */
CREATE TABLE STOK_ORTALAMA_HESAP (
  INDEXNO  INTEGER     NOT NULL,
  STOKKODU VARCHAR(30) NOT NULL,
  AY1  INTEGER, AY2  INTEGER, AY3  INTEGER, AY4  INTEGER,
  AY5  INTEGER, AY6  INTEGER, AY7  INTEGER, AY8  INTEGER,
  AY9  INTEGER, AY10 INTEGER, AY11 INTEGER, AY12 INTEGER,
  YIL  INTEGER,
  CONSTRAINT PK_STOK_ORTALAMA_HESAP PRIMARY KEY (INDEXNO),
  CONSTRAINT UQ_STOK_ORTALAMA_HESAP UNIQUE (STOKKODU),
  CONSTRAINT FK_STOK_ORTALAMA_HESAP_STOK FOREIGN KEY (STOKKODU) REFERENCES STOK (STOKKODU)
    ON DELETE CASCADE ON UPDATE CASCADE
);

-- Special prices of a stock by dimensions (width X, length Y, height Z).
CREATE TABLE STOK_FIYAT (
  INDEXNO  INTEGER     NOT NULL,
  STOKKODU VARCHAR(30) NOT NULL,
  X        NUMERIC(18, 4) NOT NULL,
  Y        NUMERIC(18, 4) NOT NULL,
  Z        NUMERIC(18, 4) NOT NULL,
  FIYAT    NUMERIC(18, 2),
  MALIYET  NUMERIC(18, 6),
  CONSTRAINT PK_STOK_FIYAT PRIMARY KEY (INDEXNO),
  CONSTRAINT UQ_STOK_FIYAT UNIQUE (STOKKODU, X, Y, Z),
  CONSTRAINT FK_STOK_FIYAT_STOK FOREIGN KEY (STOKKODU) REFERENCES STOK (STOKKODU)
    ON DELETE CASCADE ON UPDATE CASCADE
);

-- Equivalent stocks, offered in SIRA order when a stock runs short.
CREATE TABLE STOK_MUADIL (
  INDEXNO  INTEGER     NOT NULL,
  STOKKODU VARCHAR(30) NOT NULL,
  MUADIL   VARCHAR(30) NOT NULL,
  SIRA     SMALLINT,
  CONSTRAINT PK_STOK_MUADIL PRIMARY KEY (INDEXNO),
  CONSTRAINT UQ_STOK_MUADIL UNIQUE (STOKKODU, MUADIL),
  CONSTRAINT FK_STOK_MUADIL_STOK FOREIGN KEY (STOKKODU) REFERENCES STOK (STOKKODU)
    ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_STOK_MUADIL_MUADIL FOREIGN KEY (MUADIL) REFERENCES STOK (STOKKODU)
    ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT CHK_STOK_MUADIL_KENDISI CHECK (MUADIL <> STOKKODU)
);

-- Manufacturers' part numbers of a stock.
CREATE TABLE STOK_URETICI_PARCA_NO (
  ID       INTEGER     NOT NULL,
  STOKKODU VARCHAR(30) NOT NULL,
  PARCA_NO VARCHAR(30),
  CONSTRAINT PK_STOK_URETICI_PARCA_NO PRIMARY KEY (ID),
  CONSTRAINT FK_STOK_URETICI_PARCA_NO_STOK FOREIGN KEY (STOKKODU) REFERENCES STOK (STOKKODU)
    ON DELETE CASCADE ON UPDATE CASCADE
);
CREATE INDEX STOK_URETICI_PARCA_NO_IDX1 ON STOK_URETICI_PARCA_NO (PARCA_NO);

/*
 * Lots of a stock. ADET is the quantity of the lot in stock, kept by
 * STOK_HAREKET_AIUD from the movements that carry the lot (in adds, out
 * takes away; a lot never goes below zero: PARTI_ADET_EKSI_OLAMAZ).
 */
CREATE TABLE STOK_PARTINO_LISTESI (
  INDEXNO             INTEGER     NOT NULL,
  STOKKODU            VARCHAR(30) NOT NULL,
  PARTINO             VARCHAR(30) NOT NULL,
  URETIM_TARIHI       TIMESTAMP,
  SON_KULLANIM_TARIHI TIMESTAMP,
  ADET                NUMERIC(18, 4) DEFAULT 0 NOT NULL,
  CONSTRAINT PK_STOK_PARTINO_LISTESI PRIMARY KEY (INDEXNO),
  CONSTRAINT UQ_STOK_PARTINO_LISTESI UNIQUE (STOKKODU, PARTINO),
  CONSTRAINT FK_STOK_PARTINO_LISTESI_STOK FOREIGN KEY (STOKKODU) REFERENCES STOK (STOKKODU)
    ON UPDATE CASCADE
);

/* -------------------------------------------------------------- generators */

CREATE GENERATOR STOKHAREKET;
CREATE GENERATOR GEN_STOK_ORTALAMA_HESAP;
CREATE GENERATOR GEN_STOK_FIYAT;
CREATE GENERATOR GEN_STOK_MUADIL_ID;
CREATE GENERATOR GEN_STOK_URETICI_PARCA_NO;
CREATE GENERATOR GEN_STOK_PARTINO_LISTESI;

/* ------------------------------------------------- functions and procedures */

SET TERM ^ ;

/*
 * A x B / 10^K rounded half away from zero, for A and B scaled integers
 * (a quantity times 10^4, a price times 10^6, ...) and K from 4 to 12. The
 * engine's own NUMERIC product keeps the sum of both scales in 64 bits and
 * overflows on ordinary amounts (1,000 units at a million); here B is cut
 * into three four-digit groups, each partial product fits, and their
 * remainders are added up before the one rounding. Both factors under
 * 3,037,000,499 (a quantity under 303,700 at four places times a price
 * under 3,037 at six) make a product that fits in 64 bits: it is divided
 * at once.
 */
CREATE FUNCTION CARP_YUVARLA (A BIGINT, B BIGINT, K SMALLINT)
RETURNS BIGINT
AS
  DECLARE NEG SMALLINT;
  DECLARE P BIGINT;
  DECLARE T2 BIGINT;
  DECLARE T1 BIGINT;
  DECLARE T0 BIGINT;
  DECLARE Q BIGINT;
  DECLARE R BIGINT;
  DECLARE D BIGINT;
BEGIN
  IF (A IS NULL OR B IS NULL) THEN
    RETURN NULL;
  P = POWER(10, K);
  IF (A > -3037000499 AND A < 3037000499 AND B > -3037000499 AND B < 3037000499) THEN
  BEGIN
    Q = A * B;
    R = MOD(Q, P);
    Q = Q / P;
    IF (2 * ABS(R) >= P) THEN
      Q = Q + SIGN(R);
    RETURN Q;
  END
  NEG = IIF((A < 0 AND B > 0) OR (A > 0 AND B < 0), 1, 0);
  A = ABS(A);
  B = ABS(B);
  T2 = A * (B / 100000000);
  T1 = A * MOD(B / 10000, 10000);
  T0 = A * MOD(B, 10000);
  Q = 0;
  R = 0;
  IF (K >= 8) THEN
  BEGIN
    D = POWER(10, K - 8);
    Q = Q + T2 / D;
    R = R + MOD(T2, D) * 100000000;
  END
  ELSE
    -- POWER gives a double: the product is taken in integers.
    Q = Q + T2 * CAST(POWER(10, 8 - K) AS BIGINT);
  D = POWER(10, K - 4);
  Q = Q + T1 / D;
  R = R + MOD(T1, D) * 10000;
  Q = Q + T0 / P;
  R = R + MOD(T0, P);
  Q = Q + R / P;
  R = MOD(R, P);
  IF (R * 2 >= P) THEN
    Q = Q + 1;
  RETURN IIF(NEG = 1, -Q, Q);
END^

/*
 * X as an integer of K decimal places (X x 10^K), taking the whole part and
 * the fraction apart so that the engine's scaled product cannot overflow.
 */
CREATE FUNCTION OLCEKLI (X NUMERIC(18, 8), K SMALLINT)
RETURNS BIGINT
AS
  DECLARE W BIGINT;
BEGIN
  IF (X IS NULL) THEN
    RETURN NULL;
  W = CAST(TRUNC(X) AS BIGINT);
  RETURN W * CAST(POWER(10, K) AS BIGINT) + CAST(ROUND((X - W) * CAST(POWER(10, K) AS BIGINT), 0) AS BIGINT);
END^

-- A quantity times a unit price, in kuruş, exactly.
CREATE FUNCTION MIKTAR_CARP_FIYAT (MIKTAR NUMERIC(18, 4), FIYAT NUMERIC(18, 6))
RETURNS NUMERIC(18, 2)
AS
BEGIN
  IF (MIKTAR IS NULL OR FIYAT IS NULL) THEN
    RETURN NULL;
  RETURN CARP_YUVARLA(OLCEKLI(MIKTAR, 4), OLCEKLI(FIYAT, 6), 8) * CAST(0.01 AS NUMERIC(18, 2));
END^

-- A quantity times a unit factor, in the main unit, to four places.
CREATE FUNCTION MIKTAR_CARP_CARPAN (MIKTAR NUMERIC(18, 4), CARPAN NUMERIC(18, 6))
RETURNS NUMERIC(18, 4)
AS
BEGIN
  IF (MIKTAR IS NULL OR CARPAN IS NULL) THEN
    RETURN NULL;
  RETURN CARP_YUVARLA(OLCEKLI(MIKTAR, 4), OLCEKLI(CARPAN, 6), 6) * CAST(0.0001 AS NUMERIC(18, 4));
END^

/*
 * How many of a stock's main unit one of its unit BIRIM is: 1 for the main
 * unit (also for no unit, and for unit 0 on a card without a main unit),
 * BCARPAN2 or BCARPAN3 for the second and third (1 when left empty); NULL
 * when BIRIM is none of the card's units or there is no such card. The
 * movements count with it, and an e-document line in a second unit is
 * written in the unit the card's official unit names with it.
 */
CREATE FUNCTION STOK_BIRIM_CARPANI (STOKKODU VARCHAR(30), BIRIM SMALLINT)
RETURNS NUMERIC(18, 6)
AS
  DECLARE B1 SMALLINT;
  DECLARE B2 SMALLINT;
  DECLARE B3 SMALLINT;
  DECLARE C2 NUMERIC(18, 6);
  DECLARE C3 NUMERIC(18, 6);
  DECLARE BULUNDU SMALLINT = 0;
BEGIN
  FOR SELECT S.BIRIM, S.BIRIM2, S.BIRIM3, S.BCARPAN2, S.BCARPAN3 FROM STOK S WHERE S.STOKKODU = :STOKKODU
      INTO :B1, :B2, :B3, :C2, :C3 DO
    BULUNDU = 1;
  IF (BULUNDU = 0) THEN
    RETURN NULL;
  IF (BIRIM IS NULL OR BIRIM IS NOT DISTINCT FROM B1 OR (B1 IS NULL AND BIRIM = 0)) THEN
    RETURN 1;
  IF (BIRIM IS NOT DISTINCT FROM B2) THEN
    RETURN COALESCE(C2, 1);
  IF (BIRIM IS NOT DISTINCT FROM B3) THEN
    RETURN COALESCE(C3, 1);
  RETURN NULL;
END^

-- A unit price times an exchange rate, to six places.
CREATE FUNCTION FIYAT_CARP_KUR (FIYAT NUMERIC(18, 6), KUR NUMERIC(18, 8))
RETURNS NUMERIC(18, 6)
AS
BEGIN
  IF (FIYAT IS NULL OR KUR IS NULL) THEN
    RETURN NULL;
  IF (KUR = 1) THEN
    RETURN FIYAT;
  RETURN CARP_YUVARLA(OLCEKLI(FIYAT, 6), OLCEKLI(KUR, 8), 8) * CAST(0.000001 AS NUMERIC(18, 6));
END^

/*
 * The stock card's amount totals, kept on the card like its quantities.
 *
 * The card's movements page shows, for the whole history of a stock, the
 * count of its listed movements, the entries' quantity and amounts and the
 * profit exits' (invoice and slip exits marked KAR) quantity, amounts and
 * profits. Rather than one pass of the engine over every movement of the
 * stock, STOK_HAREKET_AIUD moves them by the difference of the row
 * written, changed or removed, in the same update of STOK that moves the
 * quantities (STOK_TOPLAM_EKLE), so a posting costs no extra statement.
 * The page reads them from the card when no filter is set; a filter is
 * still one pass over the rows it leaves.
 *
 * What a movement adds (STOK_HAREKET_TUTARLARI):
 *   - HAREKET_SAYISI: 1 when ISLEMTURU is set and not 10 (the rows the page
 *     lists with every kind ticked);
 *   - the entries (TIPI 0 or 1, ISLEMTURU set and not 10): GIRIS_MIKTAR
 *     MIKTAR, GIRIS_TL MIKTAR x FIYAT x PARAKUR, GIRIS_DOVIZ MIKTAR x
 *     KUR_FIYAT;
 *   - the profit exits (TIPI 2, ISLEMTURU 1 or 2, KAR 1): KAR_CIKIS_MIKTAR,
 *     KAR_CIKIS_TL and KAR_CIKIS_DOVIZ alike, and the profits MIKTAR x
 *     (TL_FIYAT - MALIYETORT) (KAR_TL_ORT), x (TL_FIYAT - SONMALIYET)
 *     (KAR_TL_SON), x (KUR_FIYAT - DOVIZ_MALIYETORT) (KAR_SBF_ORT),
 *     x (KUR_FIYAT - DOVIZ_SONMALIYET) (KAR_SBF_SON), x (TL_FIYAT -
 *     MALIYETFIFO) (KAR_TL_FIFO);
 *   - a product with a NULL operand adds nothing, as SQL's SUM has it.
 * The cost runs write the cost columns row by row, so the profits follow
 * them through the same trigger.
 *
 * The amounts are exact. A quantity times a price times a rate has 18
 * decimals, past what a 64-bit NUMERIC holds beside its whole part, so each
 * amount is two columns: X to two decimals, as wide as any amount column,
 * and X_ALT, the rest in units of 10^-18 (|X_ALT| < 10^16); the amount is
 * X + X_ALT / 10^18. A row's product is cut the same way (CARP_PARCALI
 * where it does not fit 64 bits) and the update carries what X_ALT gathers
 * past a kuruş into X.
 */

/*
 * A x B = UST x 10^K + ALT exactly, |ALT| < 10^K, for K from 1 to 16 and
 * |A| below 9.2 x 10^14 (a quantity of 10^-4 under 92 billion). The whole
 * of B / 10^K goes in at once; its remainder in four-digit groups, each
 * group's product fitting 64 bits.
 */
CREATE PROCEDURE CARP_PARCALI (A BIGINT, B BIGINT, K SMALLINT)
RETURNS (UST BIGINT, ALT BIGINT)
AS
  DECLARE P BIGINT;
  DECLARE F BIGINT;
  DECLARE T BIGINT;
  DECLARE D BIGINT;
  DECLARE E BIGINT;
BEGIN
  P = POWER(10, K);
  UST = A * (B / P);
  ALT = 0;
  F = MOD(B, P);
  E = 1;
  WHILE (F <> 0) DO
  BEGIN
    T = A * MOD(F, 10000);
    D = P / E;
    UST = UST + T / D;
    ALT = ALT + MOD(T, D) * E;
    F = F / 10000;
    E = E * 10000;
  END
  UST = UST + ALT / P;
  ALT = MOD(ALT, P);
END^

/*
 * MS x X x KS exactly, for a quantity MS and a rate KS as integers of 10^-4
 * and 10^-8: UST to two decimals, ALT the rest in units of 10^-18
 * (|ALT| < 10^16). Zero when an operand is NULL. A product that fits 64
 * bits is taken whole; CARP_PARCALI only for the others.
 */
CREATE PROCEDURE STOK_SATIR_TUTARI (MS BIGINT, X NUMERIC(18, 6), KS BIGINT = 100000000)
RETURNS (UST NUMERIC(18, 2), ALT BIGINT)
AS
  DECLARE XS BIGINT;
  DECLARE T BIGINT;
  DECLARE U1 BIGINT;
  DECLARE A1 BIGINT;
  DECLARE U2 BIGINT;
  DECLARE A2 BIGINT;
  DECLARE U3 BIGINT;
  DECLARE A3 BIGINT;
BEGIN
  UST = 0;
  ALT = 0;
  IF (MS IS NULL OR X IS NULL OR KS IS NULL OR MS = 0 OR X = 0 OR KS = 0) THEN
    EXIT;
  T = CAST(TRUNC(X) AS BIGINT);
  XS = T * 1000000 + CAST((X - T) * 1000000 AS BIGINT);
  IF (KS = 100000000) THEN
  BEGIN
    -- MS x XS has ten decimals: UST two, ALT eight, moved to 10^-18.
    IF (ABS(MS) <= 9000000000000000000 / ABS(XS)) THEN
    BEGIN
      T = MS * XS;
      U2 = T / 100000000;
      A2 = MOD(T, 100000000);
    END
    ELSE
      EXECUTE PROCEDURE CARP_PARCALI (MS, XS, 8) RETURNING_VALUES :U2, :A2;
    UST = U2 * CAST(0.01 AS NUMERIC(18, 2));
    ALT = A2 * 100000000;
    EXIT;
  END
  -- MS x KS = U1 x 10^8 + A1; U1 x XS = U2 x 10^8 + A2; A1 x XS = U3 x 10^16 + A3,
  -- so MS x XS x KS (18 decimals) = (U2 + U3) x 10^16 + A2 x 10^8 + A3.
  IF (ABS(MS) <= 9000000000000000000 / ABS(KS)) THEN
  BEGIN
    T = MS * KS;
    U1 = T / 100000000;
    A1 = MOD(T, 100000000);
  END
  ELSE
    EXECUTE PROCEDURE CARP_PARCALI (MS, KS, 8) RETURNING_VALUES :U1, :A1;
  IF (ABS(U1) <= 9000000000000000000 / ABS(XS)) THEN
  BEGIN
    T = U1 * XS;
    U2 = T / 100000000;
    A2 = MOD(T, 100000000);
  END
  ELSE
    EXECUTE PROCEDURE CARP_PARCALI (U1, XS, 8) RETURNING_VALUES :U2, :A2;
  IF (A1 = 0) THEN
  BEGIN
    U3 = 0;
    A3 = 0;
  END
  ELSE
    IF (ABS(A1) <= 9000000000000000000 / ABS(XS)) THEN
    BEGIN
      T = A1 * XS;
      U3 = T / 10000000000000000;
      A3 = MOD(T, 10000000000000000);
    END
    ELSE
      EXECUTE PROCEDURE CARP_PARCALI (A1, XS, 16) RETURNING_VALUES :U3, :A3;
  A2 = A2 * 100000000 + A3;
  UST = (U2 + U3 + A2 / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2));
  ALT = MOD(A2, 10000000000000000);
END^

/*
 * What one movement adds to its card's amount totals (see the head of this
 * script).
 */
CREATE PROCEDURE STOK_HAREKET_TUTARLARI (
  ISLEMTURU SMALLINT, TIPI SMALLINT, KAR SMALLINT, MIKTAR NUMERIC(18, 4), FIYAT NUMERIC(18, 6),
  PARAKUR NUMERIC(18, 8), KUR_FIYAT NUMERIC(18, 6), TL_FIYAT NUMERIC(18, 6), MALIYETORT NUMERIC(18, 6),
  SONMALIYET NUMERIC(18, 6), DOVIZ_MALIYETORT NUMERIC(18, 6), DOVIZ_SONMALIYET NUMERIC(18, 6),
  MALIYETFIFO NUMERIC(18, 6))
RETURNS (
  SAYI INTEGER,
  GM NUMERIC(18, 4),
  GTL NUMERIC(18, 2),
  GTL_A BIGINT,
  GDV NUMERIC(18, 2),
  GDV_A BIGINT,
  CM NUMERIC(18, 4),
  CTL NUMERIC(18, 2),
  CTL_A BIGINT,
  CDV NUMERIC(18, 2),
  CDV_A BIGINT,
  KTO NUMERIC(18, 2),
  KTO_A BIGINT,
  KTS NUMERIC(18, 2),
  KTS_A BIGINT,
  KSO NUMERIC(18, 2),
  KSO_A BIGINT,
  KSS NUMERIC(18, 2),
  KSS_A BIGINT,
  KTF NUMERIC(18, 2),
  KTF_A BIGINT)
AS
  DECLARE MS BIGINT;
  DECLARE KS BIGINT;
BEGIN
  SAYI = 0;
  GM = 0;
  GTL = 0;
  GTL_A = 0;
  GDV = 0;
  GDV_A = 0;
  CM = 0;
  CTL = 0;
  CTL_A = 0;
  CDV = 0;
  CDV_A = 0;
  KTO = 0;
  KTO_A = 0;
  KTS = 0;
  KTS_A = 0;
  KSO = 0;
  KSO_A = 0;
  KSS = 0;
  KSS_A = 0;
  KTF = 0;
  KTF_A = 0;
  IF (ISLEMTURU <> 10) THEN
  BEGIN
    SAYI = 1;
    MS = OLCEKLI(MIKTAR, 4);
    KS = OLCEKLI(PARAKUR, 8);
    IF (TIPI IN (0, 1)) THEN
    BEGIN
      GM = MIKTAR;
      EXECUTE PROCEDURE STOK_SATIR_TUTARI (MS, FIYAT, KS) RETURNING_VALUES :GTL, :GTL_A;
      EXECUTE PROCEDURE STOK_SATIR_TUTARI (MS, KUR_FIYAT) RETURNING_VALUES :GDV, :GDV_A;
    END
    ELSE IF (TIPI = 2 AND ISLEMTURU IN (1, 2) AND KAR = 1) THEN
    BEGIN
      CM = MIKTAR;
      EXECUTE PROCEDURE STOK_SATIR_TUTARI (MS, FIYAT, KS) RETURNING_VALUES :CTL, :CTL_A;
      EXECUTE PROCEDURE STOK_SATIR_TUTARI (MS, KUR_FIYAT) RETURNING_VALUES :CDV, :CDV_A;
      EXECUTE PROCEDURE STOK_SATIR_TUTARI (MS, TL_FIYAT - MALIYETORT) RETURNING_VALUES :KTO, :KTO_A;
      EXECUTE PROCEDURE STOK_SATIR_TUTARI (MS, TL_FIYAT - SONMALIYET) RETURNING_VALUES :KTS, :KTS_A;
      EXECUTE PROCEDURE STOK_SATIR_TUTARI (MS, KUR_FIYAT - DOVIZ_MALIYETORT) RETURNING_VALUES :KSO, :KSO_A;
      EXECUTE PROCEDURE STOK_SATIR_TUTARI (MS, KUR_FIYAT - DOVIZ_SONMALIYET) RETURNING_VALUES :KSS, :KSS_A;
      EXECUTE PROCEDURE STOK_SATIR_TUTARI (MS, TL_FIYAT - MALIYETFIFO) RETURNING_VALUES :KTF, :KTF_A;
    END
  END
END^

/*
 * An item's opening balance, as the stock card's "Devir Bilgilerini
 * Değiştir" writes it (under the card's change right; no user writes the
 * movements themselves): every opening row of the item goes, and the new
 * one takes their place, in the caller's transaction.
 */
CREATE PROCEDURE STOK_DEVIR_YAZ (
  STOKKODU VARCHAR(30), MIKTAR NUMERIC(18, 4), FIYAT NUMERIC(18, 6), TARIH TIMESTAMP, DEPOKODU SMALLINT,
  BIRIM SMALLINT, PARABIRIMI SMALLINT, PARAKUR NUMERIC(18, 8))
AS
BEGIN
  DELETE FROM STOK_HAREKET H WHERE H.TIPI = 0 AND H.STOKKODU = :STOKKODU;
  INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, MIKTAR, FIYAT, TIPI, TARIH, CARIKOD, DEPOKODU,
                            BIRIM, IADE, PARABIRIMI, PARAKUR)
  VALUES (:STOKKODU, '0', 0, 3, :MIKTAR, :FIYAT, 0, :TARIH, 'Devir', :DEPOKODU, :BIRIM, 0, :PARABIRIMI, :PARAKUR);
END^

/*
 * Moves a stock's own totals by a movement's difference: MIKTAR by the
 * signed quantity, TOPGIREN by what came in (openings included), TOPCIKAN
 * by what went out, DEVIR_MIKTAR by the openings, the last purchase date
 * forward to ALIS, and the amount totals by what STOK_HAREKET_TUTARLARI
 * gives the new row less the old (an amount's _ALT part carried into it
 * past a kuruş). The transaction's flag lets STOK_BU and STOK_BU_TUTAR take the
 * change.
 */
CREATE PROCEDURE STOK_TOPLAM_EKLE (
  STOK VARCHAR(30), GIREN NUMERIC(18, 4), CIKAN NUMERIC(18, 4), DEVIR NUMERIC(18, 4), ALIS TIMESTAMP = NULL,
  SAYI INTEGER = 0, GM NUMERIC(18, 4) = 0, GTL NUMERIC(18, 2) = 0, GTL_A BIGINT = 0, GDV NUMERIC(18, 2) = 0, GDV_A BIGINT = 0, CM NUMERIC(18, 4) = 0, CTL NUMERIC(18, 2) = 0, CTL_A BIGINT = 0, CDV NUMERIC(18, 2) = 0, CDV_A BIGINT = 0, KTO NUMERIC(18, 2) = 0, KTO_A BIGINT = 0, KTS NUMERIC(18, 2) = 0, KTS_A BIGINT = 0, KSO NUMERIC(18, 2) = 0, KSO_A BIGINT = 0, KSS NUMERIC(18, 2) = 0, KSS_A BIGINT = 0, KTF NUMERIC(18, 2) = 0, KTF_A BIGINT = 0)
AS
  DECLARE X INTEGER;
BEGIN
  IF (GIREN = 0 AND CIKAN = 0 AND DEVIR = 0 AND ALIS IS NULL
      AND SAYI = 0 AND GM = 0 AND GTL = 0 AND GTL_A = 0 AND GDV = 0 AND GDV_A = 0 AND CM = 0 AND CTL = 0 AND CTL_A = 0 AND CDV = 0 AND CDV_A = 0 AND KTO = 0 AND KTO_A = 0 AND KTS = 0 AND KTS_A = 0 AND KSO = 0 AND KSO_A = 0 AND KSS = 0 AND KSS_A = 0 AND KTF = 0 AND KTF_A = 0) THEN
    EXIT;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_TOPLAM', 1);
  UPDATE STOK S
     SET S.MIKTAR = S.MIKTAR + :GIREN - :CIKAN,
         S.TOPGIREN = S.TOPGIREN + :GIREN,
         S.TOPCIKAN = S.TOPCIKAN + :CIKAN,
         S.DEVIR_MIKTAR = COALESCE(S.DEVIR_MIKTAR, 0) + :DEVIR,
         S.HAREKET_SAYISI = S.HAREKET_SAYISI + :SAYI,
         S.GIRIS_MIKTAR = S.GIRIS_MIKTAR + :GM,
         S.GIRIS_TL = S.GIRIS_TL + :GTL + ((S.GIRIS_TL_ALT + :GTL_A) / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2)),
         S.GIRIS_TL_ALT = MOD(S.GIRIS_TL_ALT + :GTL_A, 10000000000000000),
         S.GIRIS_DOVIZ = S.GIRIS_DOVIZ + :GDV + ((S.GIRIS_DOVIZ_ALT + :GDV_A) / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2)),
         S.GIRIS_DOVIZ_ALT = MOD(S.GIRIS_DOVIZ_ALT + :GDV_A, 10000000000000000),
         S.KAR_CIKIS_MIKTAR = S.KAR_CIKIS_MIKTAR + :CM,
         S.KAR_CIKIS_TL = S.KAR_CIKIS_TL + :CTL + ((S.KAR_CIKIS_TL_ALT + :CTL_A) / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2)),
         S.KAR_CIKIS_TL_ALT = MOD(S.KAR_CIKIS_TL_ALT + :CTL_A, 10000000000000000),
         S.KAR_CIKIS_DOVIZ = S.KAR_CIKIS_DOVIZ + :CDV + ((S.KAR_CIKIS_DOVIZ_ALT + :CDV_A) / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2)),
         S.KAR_CIKIS_DOVIZ_ALT = MOD(S.KAR_CIKIS_DOVIZ_ALT + :CDV_A, 10000000000000000),
         S.KAR_TL_ORT = S.KAR_TL_ORT + :KTO + ((S.KAR_TL_ORT_ALT + :KTO_A) / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2)),
         S.KAR_TL_ORT_ALT = MOD(S.KAR_TL_ORT_ALT + :KTO_A, 10000000000000000),
         S.KAR_TL_SON = S.KAR_TL_SON + :KTS + ((S.KAR_TL_SON_ALT + :KTS_A) / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2)),
         S.KAR_TL_SON_ALT = MOD(S.KAR_TL_SON_ALT + :KTS_A, 10000000000000000),
         S.KAR_SBF_ORT = S.KAR_SBF_ORT + :KSO + ((S.KAR_SBF_ORT_ALT + :KSO_A) / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2)),
         S.KAR_SBF_ORT_ALT = MOD(S.KAR_SBF_ORT_ALT + :KSO_A, 10000000000000000),
         S.KAR_SBF_SON = S.KAR_SBF_SON + :KSS + ((S.KAR_SBF_SON_ALT + :KSS_A) / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2)),
         S.KAR_SBF_SON_ALT = MOD(S.KAR_SBF_SON_ALT + :KSS_A, 10000000000000000),
         S.KAR_TL_FIFO = S.KAR_TL_FIFO + :KTF + ((S.KAR_TL_FIFO_ALT + :KTF_A) / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2)),
         S.KAR_TL_FIFO_ALT = MOD(S.KAR_TL_FIFO_ALT + :KTF_A, 10000000000000000),
         S.SONALISTARIHI = IIF(:ALIS IS NOT NULL AND (S.SONALISTARIHI IS NULL OR S.SONALISTARIHI < :ALIS),
                               :ALIS, S.SONALISTARIHI)
   WHERE S.STOKKODU = :STOK;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_TOPLAM', NULL);
END^

/*
 * Moves a stock's quantity in one warehouse by D, making the warehouse's
 * row when it is the first movement there. TIPI is the direction of the
 * movement that causes it: an exit (2) may not take a warehouse of a stock
 * that must not go negative below zero (DEPO_YETERSIZ).
 */
CREATE PROCEDURE STOK_DEPO_EKLE (STOK VARCHAR(30), DEPO SMALLINT, D NUMERIC(18, 4), TIPI SMALLINT)
AS
  DECLARE KALAN NUMERIC(18, 4);
  DECLARE EKSI SMALLINT;
BEGIN
  IF (D = 0) THEN
    EXIT;
  DEPO = COALESCE(DEPO, 0);
  KALAN = NULL;
  UPDATE STOK_DEPO_TOPLAM T SET T.MIKTAR = T.MIKTAR + :D
   WHERE T.STOKKODU = :STOK AND T.DEPONO = :DEPO
  RETURNING T.MIKTAR INTO :KALAN;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    INSERT INTO STOK_DEPO_TOPLAM (STOKKODU, DEPONO, MIKTAR) VALUES (:STOK, :DEPO, :D);
    KALAN = D;
  END
  IF (TIPI = 2 AND D < 0 AND KALAN < 0) THEN
  BEGIN
    EKSI = 0;
    SELECT S.EKSIYE_DUSMESIN FROM STOK S WHERE S.STOKKODU = :STOK INTO :EKSI;
    IF (EKSI = 1) THEN
      EXCEPTION DEPO_YETERSIZ;
  END
END^

/*
 * Moves a lot's quantity by D, making the lot when stock comes in under a
 * lot not listed yet. A lot never goes below zero.
 */
CREATE PROCEDURE STOK_PARTI_EKLE (STOK VARCHAR(30), PARTI VARCHAR(30), D NUMERIC(18, 4))
AS
  DECLARE KALAN NUMERIC(18, 4);
BEGIN
  IF (PARTI IS NULL OR TRIM(PARTI) = '' OR D = 0) THEN
    EXIT;
  KALAN = NULL;
  UPDATE STOK_PARTINO_LISTESI L SET L.ADET = L.ADET + :D
   WHERE L.STOKKODU = :STOK AND L.PARTINO = :PARTI
  RETURNING L.ADET INTO :KALAN;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    INSERT INTO STOK_PARTINO_LISTESI (STOKKODU, PARTINO, ADET) VALUES (:STOK, :PARTI, :D);
    KALAN = D;
  END
  IF (KALAN < 0) THEN
    EXCEPTION PARTI_ADET_EKSI_OLAMAZ;
END^

/*
 * The posting procedure of STOK_HAREKET, the one way a document writes a
 * movement: named by the document kind, the line and the direction
 * (ISLEMTURU, LINEINDEX, TIPI), written in place when it exists and made
 * otherwise; called without a stock it removes the movement. A warehouse
 * transfer line makes two movements, its exit (TIPI 2) and its entry
 * (TIPI 1).
 */
CREATE PROCEDURE STOK_HAREKET_YAZ (
  ISLEMTURU SMALLINT, LINEINDEX BIGINT, TIPI SMALLINT,
  STOKKODU VARCHAR(30) = NULL, BELGENO VARCHAR(30) = NULL, TARIH TIMESTAMP = NULL,
  CARIKOD VARCHAR(17) = NULL, DEPOKODU SMALLINT = 0, BIRIM SMALLINT = NULL, BIRIMADET INTEGER = NULL,
  MIKTAR NUMERIC(18, 4) = 0, FIYAT NUMERIC(18, 6) = 0, KUR_FIYAT NUMERIC(18, 6) = NULL,
  PARABIRIMI SMALLINT = 0, PARAKUR NUMERIC(18, 8) = 1, IADE SMALLINT = 0, KAR SMALLINT = 0,
  S_MERKEZI SMALLINT = NULL, PARTINO VARCHAR(30) = NULL, ISK1 NUMERIC(9, 4) = NULL,
  ISK2 NUMERIC(9, 4) = NULL, EK_MALIYET NUMERIC(18, 6) = NULL, YENI SMALLINT = 0)
AS
BEGIN
  IF (STOKKODU IS NULL) THEN
  BEGIN
    DELETE FROM STOK_HAREKET H
     WHERE H.ISLEMTURU = :ISLEMTURU AND H.LINEINDEX = :LINEINDEX AND H.TIPI = :TIPI;
    EXIT;
  END
  -- YENI 1: the caller's line was just made, so it has no movement to
  -- write in place and the lookup by its source is skipped.
  IF (YENI = 0) THEN
  BEGIN
    UPDATE STOK_HAREKET H
       SET STOKKODU = :STOKKODU, BELGENO = COALESCE(:BELGENO, '0'), TARIH = :TARIH, CARIKOD = :CARIKOD,
           DEPOKODU = :DEPOKODU, BIRIM = :BIRIM, BIRIMADET = :BIRIMADET, MIKTAR = :MIKTAR, FIYAT = :FIYAT,
           KUR_FIYAT = :KUR_FIYAT, PARABIRIMI = :PARABIRIMI, PARAKUR = :PARAKUR, IADE = :IADE, KAR = :KAR,
           S_MERKEZI = :S_MERKEZI, PARTINO = :PARTINO, ISK1 = :ISK1, ISK2 = :ISK2, EK_MALIYET = :EK_MALIYET
     WHERE H.ISLEMTURU = :ISLEMTURU AND H.LINEINDEX = :LINEINDEX AND H.TIPI = :TIPI;
    IF (ROW_COUNT > 0) THEN
      EXIT;
  END
  INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, TARIH, CARIKOD, DEPOKODU,
                            BIRIM, BIRIMADET, MIKTAR, FIYAT, KUR_FIYAT, PARABIRIMI, PARAKUR, IADE, KAR,
                            S_MERKEZI, PARTINO, ISK1, ISK2, EK_MALIYET)
  VALUES (:STOKKODU, COALESCE(:BELGENO, '0'), :LINEINDEX, :ISLEMTURU, :TIPI, :TARIH, :CARIKOD, :DEPOKODU,
          :BIRIM, :BIRIMADET, :MIKTAR, :FIYAT, :KUR_FIYAT, :PARABIRIMI, :PARAKUR, :IADE, :KAR,
          :S_MERKEZI, :PARTINO, :ISK1, :ISK2, :EK_MALIYET);
END^

/*
 * Works a stock's amount totals out anew from its movements, or every
 * stock's when STOK is empty: a repair. Walks the stock's movements
 * once down STOK_HAREKET_IDX1.
 */
CREATE PROCEDURE STOK_TUTAR_TOPLAM_DOLDUR (STOK VARCHAR(30))
AS
  DECLARE K VARCHAR(30);
  DECLARE ISLEMTURU SMALLINT;
  DECLARE TIPI SMALLINT;
  DECLARE KAR SMALLINT;
  DECLARE MIKTAR NUMERIC(18, 4);
  DECLARE FIYAT NUMERIC(18, 6);
  DECLARE PARAKUR NUMERIC(18, 8);
  DECLARE KUR_FIYAT NUMERIC(18, 6);
  DECLARE TL_FIYAT NUMERIC(18, 6);
  DECLARE MALIYETORT NUMERIC(18, 6);
  DECLARE SONMALIYET NUMERIC(18, 6);
  DECLARE DOVIZ_MALIYETORT NUMERIC(18, 6);
  DECLARE DOVIZ_SONMALIYET NUMERIC(18, 6);
  DECLARE MALIYETFIFO NUMERIC(18, 6);
  DECLARE X INTEGER;
  DECLARE T_SAYI INTEGER = 0;
  DECLARE R_SAYI INTEGER;
  DECLARE T_GM NUMERIC(18, 4) = 0;
  DECLARE R_GM NUMERIC(18, 4);
  DECLARE T_GTL NUMERIC(18, 2) = 0;
  DECLARE R_GTL NUMERIC(18, 2);
  DECLARE T_GTL_A BIGINT = 0;
  DECLARE R_GTL_A BIGINT;
  DECLARE T_GDV NUMERIC(18, 2) = 0;
  DECLARE R_GDV NUMERIC(18, 2);
  DECLARE T_GDV_A BIGINT = 0;
  DECLARE R_GDV_A BIGINT;
  DECLARE T_CM NUMERIC(18, 4) = 0;
  DECLARE R_CM NUMERIC(18, 4);
  DECLARE T_CTL NUMERIC(18, 2) = 0;
  DECLARE R_CTL NUMERIC(18, 2);
  DECLARE T_CTL_A BIGINT = 0;
  DECLARE R_CTL_A BIGINT;
  DECLARE T_CDV NUMERIC(18, 2) = 0;
  DECLARE R_CDV NUMERIC(18, 2);
  DECLARE T_CDV_A BIGINT = 0;
  DECLARE R_CDV_A BIGINT;
  DECLARE T_KTO NUMERIC(18, 2) = 0;
  DECLARE R_KTO NUMERIC(18, 2);
  DECLARE T_KTO_A BIGINT = 0;
  DECLARE R_KTO_A BIGINT;
  DECLARE T_KTS NUMERIC(18, 2) = 0;
  DECLARE R_KTS NUMERIC(18, 2);
  DECLARE T_KTS_A BIGINT = 0;
  DECLARE R_KTS_A BIGINT;
  DECLARE T_KSO NUMERIC(18, 2) = 0;
  DECLARE R_KSO NUMERIC(18, 2);
  DECLARE T_KSO_A BIGINT = 0;
  DECLARE R_KSO_A BIGINT;
  DECLARE T_KSS NUMERIC(18, 2) = 0;
  DECLARE R_KSS NUMERIC(18, 2);
  DECLARE T_KSS_A BIGINT = 0;
  DECLARE R_KSS_A BIGINT;
  DECLARE T_KTF NUMERIC(18, 2) = 0;
  DECLARE R_KTF NUMERIC(18, 2);
  DECLARE T_KTF_A BIGINT = 0;
  DECLARE R_KTF_A BIGINT;
BEGIN
  STOK = NULLIF(TRIM(STOK), '');
  IF (STOK IS NULL) THEN
  BEGIN
    FOR SELECT S.STOKKODU FROM STOK S ORDER BY S.STOKKODU INTO :K DO
      EXECUTE PROCEDURE STOK_TUTAR_TOPLAM_DOLDUR (:K);
    EXIT;
  END

  FOR SELECT H.ISLEMTURU, H.TIPI, H.KAR, H.MIKTAR, H.FIYAT, H.PARAKUR, H.KUR_FIYAT, H.TL_FIYAT, H.MALIYETORT,
             H.SONMALIYET, H.DOVIZ_MALIYETORT, H.DOVIZ_SONMALIYET, H.MALIYETFIFO
        FROM STOK_HAREKET H
       WHERE H.STOKKODU = :STOK
      INTO :ISLEMTURU, :TIPI, :KAR, :MIKTAR, :FIYAT, :PARAKUR, :KUR_FIYAT, :TL_FIYAT, :MALIYETORT,
           :SONMALIYET, :DOVIZ_MALIYETORT, :DOVIZ_SONMALIYET, :MALIYETFIFO DO
  BEGIN
    EXECUTE PROCEDURE STOK_HAREKET_TUTARLARI (ISLEMTURU, TIPI, KAR, MIKTAR, FIYAT, PARAKUR, KUR_FIYAT, TL_FIYAT,
      MALIYETORT, SONMALIYET, DOVIZ_MALIYETORT, DOVIZ_SONMALIYET, MALIYETFIFO)
      RETURNING_VALUES       :R_SAYI, :R_GM, :R_GTL, :R_GTL_A, :R_GDV, :R_GDV_A, :R_CM, :R_CTL, :R_CTL_A, :R_CDV, :R_CDV_A, :R_KTO,
      :R_KTO_A, :R_KTS, :R_KTS_A, :R_KSO, :R_KSO_A, :R_KSS, :R_KSS_A, :R_KTF, :R_KTF_A;
    T_SAYI = T_SAYI + R_SAYI;
    T_GM = T_GM + R_GM;
    T_GTL_A = T_GTL_A + R_GTL_A;
    T_GTL = T_GTL + R_GTL + (T_GTL_A / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2));
    T_GTL_A = MOD(T_GTL_A, 10000000000000000);
    T_GDV_A = T_GDV_A + R_GDV_A;
    T_GDV = T_GDV + R_GDV + (T_GDV_A / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2));
    T_GDV_A = MOD(T_GDV_A, 10000000000000000);
    T_CM = T_CM + R_CM;
    T_CTL_A = T_CTL_A + R_CTL_A;
    T_CTL = T_CTL + R_CTL + (T_CTL_A / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2));
    T_CTL_A = MOD(T_CTL_A, 10000000000000000);
    T_CDV_A = T_CDV_A + R_CDV_A;
    T_CDV = T_CDV + R_CDV + (T_CDV_A / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2));
    T_CDV_A = MOD(T_CDV_A, 10000000000000000);
    T_KTO_A = T_KTO_A + R_KTO_A;
    T_KTO = T_KTO + R_KTO + (T_KTO_A / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2));
    T_KTO_A = MOD(T_KTO_A, 10000000000000000);
    T_KTS_A = T_KTS_A + R_KTS_A;
    T_KTS = T_KTS + R_KTS + (T_KTS_A / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2));
    T_KTS_A = MOD(T_KTS_A, 10000000000000000);
    T_KSO_A = T_KSO_A + R_KSO_A;
    T_KSO = T_KSO + R_KSO + (T_KSO_A / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2));
    T_KSO_A = MOD(T_KSO_A, 10000000000000000);
    T_KSS_A = T_KSS_A + R_KSS_A;
    T_KSS = T_KSS + R_KSS + (T_KSS_A / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2));
    T_KSS_A = MOD(T_KSS_A, 10000000000000000);
    T_KTF_A = T_KTF_A + R_KTF_A;
    T_KTF = T_KTF + R_KTF + (T_KTF_A / 10000000000000000) * CAST(0.01 AS NUMERIC(18, 2));
    T_KTF_A = MOD(T_KTF_A, 10000000000000000);
  END

  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_TOPLAM', 1);
  UPDATE STOK S
     SET S.HAREKET_SAYISI = :T_SAYI,
         S.GIRIS_MIKTAR = :T_GM,
         S.GIRIS_TL = :T_GTL,
         S.GIRIS_TL_ALT = :T_GTL_A,
         S.GIRIS_DOVIZ = :T_GDV,
         S.GIRIS_DOVIZ_ALT = :T_GDV_A,
         S.KAR_CIKIS_MIKTAR = :T_CM,
         S.KAR_CIKIS_TL = :T_CTL,
         S.KAR_CIKIS_TL_ALT = :T_CTL_A,
         S.KAR_CIKIS_DOVIZ = :T_CDV,
         S.KAR_CIKIS_DOVIZ_ALT = :T_CDV_A,
         S.KAR_TL_ORT = :T_KTO,
         S.KAR_TL_ORT_ALT = :T_KTO_A,
         S.KAR_TL_SON = :T_KTS,
         S.KAR_TL_SON_ALT = :T_KTS_A,
         S.KAR_SBF_ORT = :T_KSO,
         S.KAR_SBF_ORT_ALT = :T_KSO_A,
         S.KAR_SBF_SON = :T_KSS,
         S.KAR_SBF_SON_ALT = :T_KSS_A,
         S.KAR_TL_FIFO = :T_KTF,
         S.KAR_TL_FIFO_ALT = :T_KTF_A
   WHERE S.STOKKODU = :STOK;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_TOPLAM', NULL);
END^

/* ---------------------------------------------------------------- triggers */

/*
 * Keeps true for the side lists of a card: a row saved without a key gets
 * the next number of its generator.
 */
CREATE TRIGGER STOK_ORTALAMA_HESAP_BI FOR STOK_ORTALAMA_HESAP
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_STOK_ORTALAMA_HESAP;
END^

CREATE TRIGGER STOK_FIYAT_BI FOR STOK_FIYAT
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_STOK_FIYAT;
END^

CREATE TRIGGER STOK_MUADIL_BI FOR STOK_MUADIL
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_STOK_MUADIL_ID;
END^

CREATE TRIGGER STOK_URETICI_PARCA_NO_BI FOR STOK_URETICI_PARCA_NO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ID IS NULL OR NEW.ID = 0) THEN
    NEW.ID = NEXT VALUE FOR GEN_STOK_URETICI_PARCA_NO;
END^

CREATE TRIGGER STOK_PARTINO_LISTESI_BI FOR STOK_PARTINO_LISTESI
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_STOK_PARTINO_LISTESI;
END^

/*
 * Keeps true: a special price is kept to the kuruş it is sold at.
 */
CREATE TRIGGER STOK_FIYAT_BIU FOR STOK_FIYAT
ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
BEGIN
  NEW.FIYAT = ROUND(NEW.FIYAT, 2);
END^


/*
 * Keeps true on every write of a card:
 *   - the search columns follow the code and the name;
 *   - TL_ALISFIYATI is the purchase price at the newest rate of its
 *     currency (the price itself for the Turkish lira);
 *   - a new card starts with the defaults the documents rely on, its
 *     official unit among them.
 */
CREATE TRIGGER STOK_BIU FOR STOK
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE KUR NUMERIC(18, 8);
BEGIN
  NEW.ARA_KOD = TR_BUYUK(NEW.STOKKODU);
  NEW.ARA_AD = TR_BUYUK(NEW.STOKAD);
  NEW.AKTIF = COALESCE(NEW.AKTIF, 1);
  NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);
  -- The official unit follows the card's unit: a new card without one, or
  -- a card whose unit changed while it still had the old unit's, takes its
  -- unit's (STOK_BIRIMLER.STOK_BIRIM_ID); one chosen on the card stays.
  IF (INSERTING AND NEW.STOK_BIRIM_ID IS NULL) THEN
    NEW.STOK_BIRIM_ID = (SELECT B.STOK_BIRIM_ID FROM STOK_BIRIMLER B WHERE B.BIRIMKODU = COALESCE(NEW.BIRIM, 0));
  ELSE IF (UPDATING AND NEW.BIRIM IS DISTINCT FROM OLD.BIRIM
           AND NEW.STOK_BIRIM_ID IS NOT DISTINCT FROM OLD.STOK_BIRIM_ID
           AND (OLD.STOK_BIRIM_ID IS NULL
                OR OLD.STOK_BIRIM_ID IS NOT DISTINCT FROM (SELECT B.STOK_BIRIM_ID FROM STOK_BIRIMLER B
                                                            WHERE B.BIRIMKODU = COALESCE(OLD.BIRIM, 0)))) THEN
    NEW.STOK_BIRIM_ID = (SELECT B.STOK_BIRIM_ID FROM STOK_BIRIMLER B WHERE B.BIRIMKODU = COALESCE(NEW.BIRIM, 0));
  IF (INSERTING OR NEW.ALISFIYATI IS DISTINCT FROM OLD.ALISFIYATI
      OR NEW.PARABIRIMI IS DISTINCT FROM OLD.PARABIRIMI) THEN
  BEGIN
    IF (NEW.PARABIRIMI = 0) THEN
      NEW.TL_ALISFIYATI = NEW.ALISFIYATI;
    ELSE
    BEGIN
      KUR = NULL;
      SELECT FIRST 1 H.KUR FROM KUR_HAREKET H
       WHERE H.KURNO = NEW.PARABIRIMI AND H.TARIH <= CURRENT_DATE
       ORDER BY H.TARIH DESC
        INTO :KUR;
      NEW.TL_ALISFIYATI = FIYAT_CARP_KUR(NEW.ALISFIYATI, KUR);
    END
  END
END^

/*
 * Keeps true on a new card: its quantities are those of its movements. A
 * quantity typed on a new card (the quantity on hand, else the opening
 * quantity) is what the stock brings in, so it becomes the card's opening
 * movement (STOK_AI) and comes back through it; here it is parked for that
 * trigger and the card starts at zero. A code already taken is named
 * (STOK_TANIMLI) rather than left to the key's refusal.
 */
CREATE TRIGGER STOK_BI FOR STOK
ACTIVE BEFORE INSERT POSITION 1
AS
  DECLARE X INTEGER;
BEGIN
  IF (EXISTS (SELECT 1 FROM STOK S WHERE S.STOKKODU = NEW.STOKKODU)) THEN
    EXCEPTION STOK_TANIMLI;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_DEVIR',
                      COALESCE(NULLIF(NEW.MIKTAR, 0), NEW.DEVIR_MIKTAR, 0));
  NEW.MIKTAR = 0;
  NEW.TOPGIREN = 0;
  NEW.TOPCIKAN = 0;
  NEW.DEVIR_MIKTAR = 0;
  NEW.ALISSIFARIS = COALESCE(NEW.ALISSIFARIS, 0);
  NEW.SATISSIFARIS = COALESCE(NEW.SATISSIFARIS, 0);
  NEW.REZERVE = COALESCE(NEW.REZERVE, 0);
END^

/*
 * Keeps true after a new card: it has the warehouse-total row of its
 * default warehouse, and a typed quantity is its opening movement, dated
 * 1 January of the working year, in the default warehouse and main unit,
 * at the opening purchase price (else the purchase price).
 */
CREATE TRIGGER STOK_AI FOR STOK
ACTIVE AFTER INSERT POSITION 0
AS
  DECLARE Q NUMERIC(18, 4);
  DECLARE YIL INTEGER;
  DECLARE X INTEGER;
BEGIN
  Q = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_DEVIR') AS NUMERIC(18, 4));
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_DEVIR', NULL);
  UPDATE OR INSERT INTO STOK_DEPO_TOPLAM (STOKKODU, DEPONO) VALUES (NEW.STOKKODU, COALESCE(NEW.DEPO, 0))
    MATCHING (STOKKODU, DEPONO);
  IF (COALESCE(Q, 0) <> 0) THEN
  BEGIN
    SELECT FIRST 1 F.CARIYIL FROM FIRMA F INTO :YIL;
    IF (YIL IS NULL OR YIL < 1900) THEN
      YIL = EXTRACT(YEAR FROM CURRENT_DATE);
    INSERT INTO STOK_HAREKET (STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, MIKTAR, FIYAT, TIPI, TARIH, CARIKOD,
                              DEPOKODU, BIRIM, IADE, PARABIRIMI, PARAKUR)
    VALUES (NEW.STOKKODU, '0', 0, 3, :Q, COALESCE(NULLIF(NEW.DEVIRALISFIYATI, 0), NEW.ALISFIYATI, 0), 0,
            CAST(:YIL || '-01-01' AS TIMESTAMP), 'Devir', COALESCE(NEW.DEPO, 0), NEW.BIRIM, 0,
            NEW.PARABIRIMI, 1);
  END
END^

/*
 * Keeps true on a change of a card:
 *   - a stock with movements keeps its code (GENEL_DEGISTIRILEMEZ);
 *   - the quantities are the database's: a write from outside leaves them
 *     as they were; only STOK_TOPLAM_EKLE, which sets the transaction's
 *     flag, changes them (the cost runs write the cost columns, which a
 *     card may also correct by hand);
 *   - a new sales price keeps the previous one and the day of the change.
 */
CREATE TRIGGER STOK_BU FOR STOK
ACTIVE BEFORE UPDATE POSITION 1
AS
BEGIN
  IF (NEW.STOKKODU IS DISTINCT FROM OLD.STOKKODU) THEN
    IF (EXISTS (SELECT 1 FROM STOK_HAREKET H WHERE H.STOKKODU = OLD.STOKKODU)) THEN
      EXCEPTION GENEL_DEGISTIRILEMEZ;

  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_TOPLAM') IS NULL) THEN
  BEGIN
    NEW.MIKTAR = OLD.MIKTAR;
    NEW.TOPGIREN = OLD.TOPGIREN;
    NEW.TOPCIKAN = OLD.TOPCIKAN;
    NEW.DEVIR_MIKTAR = OLD.DEVIR_MIKTAR;
  END

  IF (NEW.SATISFIYATI1 IS DISTINCT FROM OLD.SATISFIYATI1) THEN
  BEGIN
    NEW.ESKSATISFIYAT = OLD.SATISFIYATI1;
    NEW.FIYATDEGISIMTARIHI = CURRENT_TIMESTAMP;
  END
END^

/*
 * Keeps true: a stock has the warehouse-total row of its default warehouse
 * whatever warehouse it is moved to.
 */
CREATE TRIGGER STOK_AU FOR STOK
ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF (NEW.DEPO IS DISTINCT FROM OLD.DEPO OR NEW.STOKKODU IS DISTINCT FROM OLD.STOKKODU) THEN
    UPDATE OR INSERT INTO STOK_DEPO_TOPLAM (STOKKODU, DEPONO) VALUES (NEW.STOKKODU, COALESCE(NEW.DEPO, 0))
      MATCHING (STOKKODU, DEPONO);
END^

/*
 * Keeps true: a stock with movements is not deleted (GENEL_SILINEMEZ); its
 * movements would lose their stock. Its empty lots go with it.
 */
CREATE TRIGGER STOK_BD FOR STOK
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM STOK_HAREKET H WHERE H.STOKKODU = OLD.STOKKODU)) THEN
    EXCEPTION GENEL_SILINEMEZ;
  DELETE FROM STOK_PARTINO_LISTESI L WHERE L.STOKKODU = OLD.STOKKODU AND L.ADET = 0;
END^

/*
 * Keeps true on every movement written:
 *   - its stock exists (STOK_TANIMSIZ) and, for a new movement, is active
 *     (STOK_PASIF);
 *   - its unit is one of the stock's three (BIRIM_TANIMSIZ); no unit means
 *     the main unit;
 *   - STOKMIKTAR is the quantity in the main unit, and the price and amount
 *     columns follow the quantity, the prices and the rate. A change that
 *     keeps the stock, unit and quantity keeps STOKMIKTAR: the row goes on
 *     counting what it counted when it was written, whatever the card's
 *     factors have become since.
 */
CREATE TRIGGER STOK_HAREKET_BIU FOR STOK_HAREKET
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE AKTIF SMALLINT;
  DECLARE B1 SMALLINT;
  DECLARE CARPAN NUMERIC(18, 6);
BEGIN
  IF (INSERTING AND (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0)) THEN
    NEW.INDEXNO = NEXT VALUE FOR STOKHAREKET;

  NEW.DEPOKODU = COALESCE(NEW.DEPOKODU, 0);
  NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);
  NEW.PARAKUR = IIF(COALESCE(NEW.PARAKUR, 0) <= 0, 1, NEW.PARAKUR);
  NEW.IADE = COALESCE(NEW.IADE, 0);
  NEW.KAR = COALESCE(NEW.KAR, 0);
  NEW.KUR_FIYAT = COALESCE(NEW.KUR_FIYAT, NEW.FIYAT);

  -- A change that keeps the stock, unit and quantity (a cost run, a price
  -- or a description corrected) keeps the quantity the row counts with.
  IF (UPDATING AND NEW.STOKKODU = OLD.STOKKODU AND NEW.BIRIM IS NOT DISTINCT FROM OLD.BIRIM
      AND NEW.MIKTAR = OLD.MIKTAR) THEN
    NEW.STOKMIKTAR = OLD.STOKMIKTAR;
  ELSE
  BEGIN
    AKTIF = NULL;
    SELECT S.AKTIF, S.BIRIM FROM STOK S WHERE S.STOKKODU = NEW.STOKKODU INTO :AKTIF, :B1;
    IF (AKTIF IS NULL) THEN
      EXCEPTION STOK_TANIMSIZ;
    IF (INSERTING AND AKTIF = 0) THEN
      EXCEPTION STOK_PASIF;

    NEW.BIRIM = COALESCE(NEW.BIRIM, B1, 0);
    CARPAN = STOK_BIRIM_CARPANI(NEW.STOKKODU, NEW.BIRIM);
    IF (CARPAN IS NULL) THEN
      EXCEPTION BIRIM_TANIMSIZ;
    NEW.STOKMIKTAR = MIKTAR_CARP_CARPAN(NEW.MIKTAR, CARPAN);
  END

  IF (INSERTING OR NEW.MIKTAR <> OLD.MIKTAR OR NEW.FIYAT <> OLD.FIYAT
      OR NEW.KUR_FIYAT IS DISTINCT FROM OLD.KUR_FIYAT OR NEW.PARAKUR IS DISTINCT FROM OLD.PARAKUR
      OR NEW.TL_FIYAT IS NULL) THEN
  BEGIN
    NEW.TL_FIYAT = FIYAT_CARP_KUR(NEW.KUR_FIYAT, NEW.PARAKUR);
    NEW.TUTAR = MIKTAR_CARP_FIYAT(NEW.MIKTAR, NEW.FIYAT);
    NEW.DOVIZ_TUTAR = MIKTAR_CARP_FIYAT(NEW.MIKTAR, NEW.KUR_FIYAT);
    NEW.TL_TUTAR = MIKTAR_CARP_FIYAT(NEW.MIKTAR, NEW.TL_FIYAT);
  END
END^

/*
 * Keeps true: the amount totals are the database's, as the quantities are
 * (STOK_BI, STOK_BU): a new card starts at zero, and a change from outside
 * leaves them as they were; only STOK_TOPLAM_EKLE and
 * STOK_TUTAR_TOPLAM_DOLDUR, which set the transaction's flag, change them.
 */
CREATE TRIGGER STOK_BI_TUTAR FOR STOK
ACTIVE BEFORE INSERT POSITION 1
AS
BEGIN
  NEW.HAREKET_SAYISI = 0;
  NEW.GIRIS_MIKTAR = 0;
  NEW.GIRIS_TL = 0;
  NEW.GIRIS_TL_ALT = 0;
  NEW.GIRIS_DOVIZ = 0;
  NEW.GIRIS_DOVIZ_ALT = 0;
  NEW.KAR_CIKIS_MIKTAR = 0;
  NEW.KAR_CIKIS_TL = 0;
  NEW.KAR_CIKIS_TL_ALT = 0;
  NEW.KAR_CIKIS_DOVIZ = 0;
  NEW.KAR_CIKIS_DOVIZ_ALT = 0;
  NEW.KAR_TL_ORT = 0;
  NEW.KAR_TL_ORT_ALT = 0;
  NEW.KAR_TL_SON = 0;
  NEW.KAR_TL_SON_ALT = 0;
  NEW.KAR_SBF_ORT = 0;
  NEW.KAR_SBF_ORT_ALT = 0;
  NEW.KAR_SBF_SON = 0;
  NEW.KAR_SBF_SON_ALT = 0;
  NEW.KAR_TL_FIFO = 0;
  NEW.KAR_TL_FIFO_ALT = 0;
END^

CREATE TRIGGER STOK_BU_TUTAR FOR STOK
ACTIVE BEFORE UPDATE POSITION 2
AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_TOPLAM') IS NULL) THEN
  BEGIN
    NEW.HAREKET_SAYISI = OLD.HAREKET_SAYISI;
    NEW.GIRIS_MIKTAR = OLD.GIRIS_MIKTAR;
    NEW.GIRIS_TL = OLD.GIRIS_TL;
    NEW.GIRIS_TL_ALT = OLD.GIRIS_TL_ALT;
    NEW.GIRIS_DOVIZ = OLD.GIRIS_DOVIZ;
    NEW.GIRIS_DOVIZ_ALT = OLD.GIRIS_DOVIZ_ALT;
    NEW.KAR_CIKIS_MIKTAR = OLD.KAR_CIKIS_MIKTAR;
    NEW.KAR_CIKIS_TL = OLD.KAR_CIKIS_TL;
    NEW.KAR_CIKIS_TL_ALT = OLD.KAR_CIKIS_TL_ALT;
    NEW.KAR_CIKIS_DOVIZ = OLD.KAR_CIKIS_DOVIZ;
    NEW.KAR_CIKIS_DOVIZ_ALT = OLD.KAR_CIKIS_DOVIZ_ALT;
    NEW.KAR_TL_ORT = OLD.KAR_TL_ORT;
    NEW.KAR_TL_ORT_ALT = OLD.KAR_TL_ORT_ALT;
    NEW.KAR_TL_SON = OLD.KAR_TL_SON;
    NEW.KAR_TL_SON_ALT = OLD.KAR_TL_SON_ALT;
    NEW.KAR_SBF_ORT = OLD.KAR_SBF_ORT;
    NEW.KAR_SBF_ORT_ALT = OLD.KAR_SBF_ORT_ALT;
    NEW.KAR_SBF_SON = OLD.KAR_SBF_SON;
    NEW.KAR_SBF_SON_ALT = OLD.KAR_SBF_SON_ALT;
    NEW.KAR_TL_FIFO = OLD.KAR_TL_FIFO;
    NEW.KAR_TL_FIFO_ALT = OLD.KAR_TL_FIFO_ALT;
  END
END^

/*
 * Keeps true after every movement written, changed or removed: the stock's
 * totals, its warehouse totals and its lots move by the difference between
 * the old row and the new one (STOK_TOPLAM_EKLE, STOK_DEPO_EKLE,
 * STOK_PARTI_EKLE), and the amount totals by what STOK_HAREKET_TUTARLARI
 * gives each row; a change that keeps the stock, warehouse and lot moves
 * each by the net difference once, so correcting a line never sees a
 * passing negative. A transfer moves warehouses only. A purchase moves the
 * stock's last purchase date forward.
 */
CREATE TRIGGER STOK_HAREKET_AIUD FOR STOK_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
  DECLARE GIREN NUMERIC(18, 4) = 0;
  DECLARE CIKAN NUMERIC(18, 4) = 0;
  DECLARE DEVIR NUMERIC(18, 4) = 0;
  DECLARE ESKI NUMERIC(18, 4) = 0;
  DECLARE YENI NUMERIC(18, 4) = 0;
  DECLARE AYNI_STOK SMALLINT = 0;
  DECLARE YALNIZ_TUTAR SMALLINT = 0;
  DECLARE ALIS TIMESTAMP;
  DECLARE O_SAYI INTEGER = 0;
  DECLARE N_SAYI INTEGER = 0;
  DECLARE O_GM NUMERIC(18, 4) = 0;
  DECLARE N_GM NUMERIC(18, 4) = 0;
  DECLARE O_GTL NUMERIC(18, 2) = 0;
  DECLARE N_GTL NUMERIC(18, 2) = 0;
  DECLARE O_GTL_A BIGINT = 0;
  DECLARE N_GTL_A BIGINT = 0;
  DECLARE O_GDV NUMERIC(18, 2) = 0;
  DECLARE N_GDV NUMERIC(18, 2) = 0;
  DECLARE O_GDV_A BIGINT = 0;
  DECLARE N_GDV_A BIGINT = 0;
  DECLARE O_CM NUMERIC(18, 4) = 0;
  DECLARE N_CM NUMERIC(18, 4) = 0;
  DECLARE O_CTL NUMERIC(18, 2) = 0;
  DECLARE N_CTL NUMERIC(18, 2) = 0;
  DECLARE O_CTL_A BIGINT = 0;
  DECLARE N_CTL_A BIGINT = 0;
  DECLARE O_CDV NUMERIC(18, 2) = 0;
  DECLARE N_CDV NUMERIC(18, 2) = 0;
  DECLARE O_CDV_A BIGINT = 0;
  DECLARE N_CDV_A BIGINT = 0;
  DECLARE O_KTO NUMERIC(18, 2) = 0;
  DECLARE N_KTO NUMERIC(18, 2) = 0;
  DECLARE O_KTO_A BIGINT = 0;
  DECLARE N_KTO_A BIGINT = 0;
  DECLARE O_KTS NUMERIC(18, 2) = 0;
  DECLARE N_KTS NUMERIC(18, 2) = 0;
  DECLARE O_KTS_A BIGINT = 0;
  DECLARE N_KTS_A BIGINT = 0;
  DECLARE O_KSO NUMERIC(18, 2) = 0;
  DECLARE N_KSO NUMERIC(18, 2) = 0;
  DECLARE O_KSO_A BIGINT = 0;
  DECLARE N_KSO_A BIGINT = 0;
  DECLARE O_KSS NUMERIC(18, 2) = 0;
  DECLARE N_KSS NUMERIC(18, 2) = 0;
  DECLARE O_KSS_A BIGINT = 0;
  DECLARE N_KSS_A BIGINT = 0;
  DECLARE O_KTF NUMERIC(18, 2) = 0;
  DECLARE N_KTF NUMERIC(18, 2) = 0;
  DECLARE O_KTF_A BIGINT = 0;
  DECLARE N_KTF_A BIGINT = 0;
BEGIN
  -- Nothing the quantities, warehouses, lots or purchase date follow
  -- changed (a cost run, a price corrected): at most the amount totals
  -- move, and a cost only moves the profits of a profit exit.
  IF (UPDATING AND NEW.STOKKODU = OLD.STOKKODU AND NEW.STOKMIKTAR = OLD.STOKMIKTAR AND NEW.TIPI = OLD.TIPI
      AND NEW.ISLEMTURU IS NOT DISTINCT FROM OLD.ISLEMTURU AND NEW.DEPOKODU = OLD.DEPOKODU
      AND NEW.PARTINO IS NOT DISTINCT FROM OLD.PARTINO AND NEW.TARIH = OLD.TARIH
      AND NEW.IADE = OLD.IADE) THEN
  BEGIN
    YALNIZ_TUTAR = 1;
    IF (NEW.MIKTAR = OLD.MIKTAR AND NEW.FIYAT = OLD.FIYAT AND NEW.KAR IS NOT DISTINCT FROM OLD.KAR
        AND NEW.PARAKUR IS NOT DISTINCT FROM OLD.PARAKUR AND NEW.KUR_FIYAT IS NOT DISTINCT FROM OLD.KUR_FIYAT
        AND NEW.TL_FIYAT IS NOT DISTINCT FROM OLD.TL_FIYAT
        AND (NOT (NEW.TIPI = 2 AND NEW.ISLEMTURU IN (1, 2) AND NEW.KAR = 1)
             OR (NEW.MALIYETORT IS NOT DISTINCT FROM OLD.MALIYETORT
                 AND NEW.SONMALIYET IS NOT DISTINCT FROM OLD.SONMALIYET
                 AND NEW.DOVIZ_MALIYETORT IS NOT DISTINCT FROM OLD.DOVIZ_MALIYETORT
                 AND NEW.DOVIZ_SONMALIYET IS NOT DISTINCT FROM OLD.DOVIZ_SONMALIYET
                 AND NEW.MALIYETFIFO IS NOT DISTINCT FROM OLD.MALIYETFIFO))) THEN
      EXIT;
  END

  -- What the old row and the new one add to the amount totals.
  IF (NOT INSERTING) THEN
    EXECUTE PROCEDURE STOK_HAREKET_TUTARLARI (OLD.ISLEMTURU, OLD.TIPI, OLD.KAR, OLD.MIKTAR, OLD.FIYAT,
      OLD.PARAKUR, OLD.KUR_FIYAT, OLD.TL_FIYAT, OLD.MALIYETORT, OLD.SONMALIYET, OLD.DOVIZ_MALIYETORT,
      OLD.DOVIZ_SONMALIYET, OLD.MALIYETFIFO)
      RETURNING_VALUES :O_SAYI, :O_GM, :O_GTL, :O_GTL_A, :O_GDV, :O_GDV_A, :O_CM, :O_CTL, :O_CTL_A, :O_CDV,
      :O_CDV_A, :O_KTO, :O_KTO_A, :O_KTS, :O_KTS_A, :O_KSO, :O_KSO_A, :O_KSS, :O_KSS_A, :O_KTF, :O_KTF_A;
  IF (NOT DELETING) THEN
    EXECUTE PROCEDURE STOK_HAREKET_TUTARLARI (NEW.ISLEMTURU, NEW.TIPI, NEW.KAR, NEW.MIKTAR, NEW.FIYAT,
      NEW.PARAKUR, NEW.KUR_FIYAT, NEW.TL_FIYAT, NEW.MALIYETORT, NEW.SONMALIYET, NEW.DOVIZ_MALIYETORT,
      NEW.DOVIZ_SONMALIYET, NEW.MALIYETFIFO)
      RETURNING_VALUES :N_SAYI, :N_GM, :N_GTL, :N_GTL_A, :N_GDV, :N_GDV_A, :N_CM, :N_CTL, :N_CTL_A, :N_CDV,
      :N_CDV_A, :N_KTO, :N_KTO_A, :N_KTS, :N_KTS_A, :N_KSO, :N_KSO_A, :N_KSS, :N_KSS_A, :N_KTF, :N_KTF_A;

  IF (YALNIZ_TUTAR = 1) THEN
  BEGIN
    EXECUTE PROCEDURE STOK_TOPLAM_EKLE (NEW.STOKKODU, 0, 0, 0, NULL,
        N_SAYI - O_SAYI, N_GM - O_GM, N_GTL - O_GTL, N_GTL_A - O_GTL_A, N_GDV - O_GDV, N_GDV_A - O_GDV_A,
        N_CM - O_CM, N_CTL - O_CTL, N_CTL_A - O_CTL_A, N_CDV - O_CDV, N_CDV_A - O_CDV_A, N_KTO - O_KTO,
        N_KTO_A - O_KTO_A, N_KTS - O_KTS, N_KTS_A - O_KTS_A, N_KSO - O_KSO, N_KSO_A - O_KSO_A, N_KSS - O_KSS,
        N_KSS_A - O_KSS_A, N_KTF - O_KTF, N_KTF_A - O_KTF_A);
    EXIT;
  END

  IF (UPDATING) THEN
    AYNI_STOK = IIF(NEW.STOKKODU = OLD.STOKKODU, 1, 0);

  IF (NOT INSERTING) THEN
  BEGIN
    -- What the old row had done to its warehouse and lot, taken back.
    ESKI = IIF(OLD.TIPI = 2, OLD.STOKMIKTAR, -OLD.STOKMIKTAR);
    IF (OLD.ISLEMTURU IS DISTINCT FROM 10) THEN
    BEGIN
      IF (OLD.TIPI = 2) THEN
        CIKAN = CIKAN - OLD.STOKMIKTAR;
      ELSE
        GIREN = GIREN - OLD.STOKMIKTAR;
      IF (OLD.TIPI = 0) THEN
        DEVIR = DEVIR - OLD.STOKMIKTAR;
    END
  END

  IF (NOT DELETING) THEN
  BEGIN
    YENI = IIF(NEW.TIPI = 2, -NEW.STOKMIKTAR, NEW.STOKMIKTAR);
    IF (NEW.ISLEMTURU IS DISTINCT FROM 10) THEN
    BEGIN
      IF (NEW.TIPI = 2) THEN
        CIKAN = CIKAN + NEW.STOKMIKTAR;
      ELSE
        GIREN = GIREN + NEW.STOKMIKTAR;
      IF (NEW.TIPI = 0) THEN
        DEVIR = DEVIR + NEW.STOKMIKTAR;
      IF (NEW.TIPI = 1 AND NEW.ISLEMTURU IN (1, 2) AND NEW.IADE = 0) THEN
        ALIS = NEW.TARIH;
    END
  END

  IF (AYNI_STOK = 1 AND NEW.DEPOKODU = OLD.DEPOKODU) THEN
    EXECUTE PROCEDURE STOK_DEPO_EKLE (NEW.STOKKODU, NEW.DEPOKODU, ESKI + YENI, NEW.TIPI);
  ELSE
  BEGIN
    IF (NOT INSERTING) THEN
      EXECUTE PROCEDURE STOK_DEPO_EKLE (OLD.STOKKODU, OLD.DEPOKODU, ESKI, 0);
    IF (NOT DELETING) THEN
      EXECUTE PROCEDURE STOK_DEPO_EKLE (NEW.STOKKODU, NEW.DEPOKODU, YENI, NEW.TIPI);
  END

  IF (AYNI_STOK = 1 AND NEW.PARTINO IS NOT DISTINCT FROM OLD.PARTINO) THEN
    EXECUTE PROCEDURE STOK_PARTI_EKLE (NEW.STOKKODU, NEW.PARTINO, ESKI + YENI);
  ELSE
  BEGIN
    IF (NOT INSERTING) THEN
      EXECUTE PROCEDURE STOK_PARTI_EKLE (OLD.STOKKODU, OLD.PARTINO, ESKI);
    IF (NOT DELETING) THEN
      EXECUTE PROCEDURE STOK_PARTI_EKLE (NEW.STOKKODU, NEW.PARTINO, YENI);
  END

  IF (AYNI_STOK = 1 OR INSERTING) THEN
    EXECUTE PROCEDURE STOK_TOPLAM_EKLE (NEW.STOKKODU, GIREN, CIKAN, DEVIR, ALIS,
      N_SAYI - O_SAYI, N_GM - O_GM, N_GTL - O_GTL, N_GTL_A - O_GTL_A, N_GDV - O_GDV, N_GDV_A - O_GDV_A,
      N_CM - O_CM, N_CTL - O_CTL, N_CTL_A - O_CTL_A, N_CDV - O_CDV, N_CDV_A - O_CDV_A, N_KTO - O_KTO,
      N_KTO_A - O_KTO_A, N_KTS - O_KTS, N_KTS_A - O_KTS_A, N_KSO - O_KSO, N_KSO_A - O_KSO_A, N_KSS - O_KSS,
      N_KSS_A - O_KSS_A, N_KTF - O_KTF, N_KTF_A - O_KTF_A);
  ELSE IF (DELETING) THEN
    EXECUTE PROCEDURE STOK_TOPLAM_EKLE (OLD.STOKKODU, GIREN, CIKAN, DEVIR, NULL,
      N_SAYI - O_SAYI, N_GM - O_GM, N_GTL - O_GTL, N_GTL_A - O_GTL_A, N_GDV - O_GDV, N_GDV_A - O_GDV_A,
      N_CM - O_CM, N_CTL - O_CTL, N_CTL_A - O_CTL_A, N_CDV - O_CDV, N_CDV_A - O_CDV_A, N_KTO - O_KTO,
      N_KTO_A - O_KTO_A, N_KTS - O_KTS, N_KTS_A - O_KTS_A, N_KSO - O_KSO, N_KSO_A - O_KSO_A, N_KSS - O_KSS,
      N_KSS_A - O_KSS_A, N_KTF - O_KTF, N_KTF_A - O_KTF_A);
  ELSE
  BEGIN
    -- Moved to another stock: the old stock loses the old row, the new
    -- stock gains the new one.
    EXECUTE PROCEDURE STOK_TOPLAM_EKLE (OLD.STOKKODU,
      IIF(OLD.ISLEMTURU IS DISTINCT FROM 10 AND OLD.TIPI <> 2, -OLD.STOKMIKTAR, 0),
      IIF(OLD.ISLEMTURU IS DISTINCT FROM 10 AND OLD.TIPI = 2, -OLD.STOKMIKTAR, 0),
      IIF(OLD.ISLEMTURU IS DISTINCT FROM 10 AND OLD.TIPI = 0, -OLD.STOKMIKTAR, 0), NULL,
      -O_SAYI, -O_GM, -O_GTL, -O_GTL_A, -O_GDV, -O_GDV_A, -O_CM, -O_CTL, -O_CTL_A, -O_CDV, -O_CDV_A, -O_KTO,
      -O_KTO_A, -O_KTS, -O_KTS_A, -O_KSO, -O_KSO_A, -O_KSS, -O_KSS_A, -O_KTF, -O_KTF_A);
    EXECUTE PROCEDURE STOK_TOPLAM_EKLE (NEW.STOKKODU,
      IIF(NEW.ISLEMTURU IS DISTINCT FROM 10 AND NEW.TIPI <> 2, NEW.STOKMIKTAR, 0),
      IIF(NEW.ISLEMTURU IS DISTINCT FROM 10 AND NEW.TIPI = 2, NEW.STOKMIKTAR, 0),
      IIF(NEW.ISLEMTURU IS DISTINCT FROM 10 AND NEW.TIPI = 0, NEW.STOKMIKTAR, 0), ALIS,
      N_SAYI, N_GM, N_GTL, N_GTL_A, N_GDV, N_GDV_A, N_CM, N_CTL, N_CTL_A, N_CDV, N_CDV_A, N_KTO, N_KTO_A,
      N_KTS, N_KTS_A, N_KSO, N_KSO_A, N_KSS, N_KSS_A, N_KTF, N_KTF_A);
  END
END^

SET TERM ; ^

COMMIT;

/*
 * The stock side of the maintenance runs: a stock's kept quantities worked
 * out anew from its movements, as CARI_BAKIYE does for an account. The
 * postings keep them by the difference of each row (STOK_HAREKET_AIUD);
 * this repairs what a restore with the triggers off or a direct edit left
 * wrong, and writes only what differs:
 *   - STOK.MIKTAR, TOPGIREN, TOPCIKAN and DEVIR_MIKTAR, counted as the
 *     trigger counts them (main-unit STOKMIKTAR; a warehouse transfer,
 *     ISLEMTURU 10, left out);
 *   - STOK_DEPO_TOPLAM.MIKTAR per warehouse, transfers included; a
 *     warehouse a movement names and the stock has no row for gets its row,
 *     a row no movement names is set to 0 (it keeps its shelf);
 *   - STOK_PARTINO_LISTESI.ADET per lot, a missing lot added;
 *   - the amount totals, through STOK_TUTAR_TOPLAM_DOLDUR.
 * With an empty code every stock is repaired.
 */

SET TERM ^ ;

CREATE PROCEDURE STOK_BAKIYE (STOK VARCHAR(30))
AS
  DECLARE K VARCHAR(30);
  DECLARE G NUMERIC(18, 4);
  DECLARE C NUMERIC(18, 4);
  DECLARE D NUMERIC(18, 4);
  DECLARE DEPO SMALLINT;
  DECLARE PARTI VARCHAR(30);
  DECLARE M NUMERIC(18, 4);
  DECLARE X INTEGER;
BEGIN
  STOK = NULLIF(TRIM(STOK), '');
  IF (STOK IS NULL) THEN
  BEGIN
    FOR SELECT S.STOKKODU FROM STOK S INTO :K DO
      EXECUTE PROCEDURE STOK_BAKIYE (:K);
    EXIT;
  END
  IF (NOT EXISTS (SELECT 1 FROM STOK S WHERE S.STOKKODU = :STOK)) THEN
    EXIT;

  SELECT COALESCE(SUM(IIF(H.TIPI <> 2, H.STOKMIKTAR, 0)), 0),
         COALESCE(SUM(IIF(H.TIPI = 2, H.STOKMIKTAR, 0)), 0),
         COALESCE(SUM(IIF(H.TIPI = 0, H.STOKMIKTAR, 0)), 0)
    FROM STOK_HAREKET H
   WHERE H.STOKKODU = :STOK AND H.ISLEMTURU IS DISTINCT FROM 10
    INTO :G, :C, :D;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_TOPLAM', 1);
  UPDATE STOK S
     SET S.TOPGIREN = :G, S.TOPCIKAN = :C, S.MIKTAR = :G - :C, S.DEVIR_MIKTAR = :D
   WHERE S.STOKKODU = :STOK
     AND (S.TOPGIREN IS DISTINCT FROM :G OR S.TOPCIKAN IS DISTINCT FROM :C OR S.MIKTAR IS DISTINCT FROM :G - :C
          OR S.DEVIR_MIKTAR IS DISTINCT FROM :D);
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_STOK_TOPLAM', NULL);

  -- Warehouses: first every row to 0 where no movement names it, then
  -- each named warehouse to its sum.
  UPDATE STOK_DEPO_TOPLAM T SET T.MIKTAR = 0
   WHERE T.STOKKODU = :STOK AND T.MIKTAR <> 0
     AND NOT EXISTS (SELECT 1 FROM STOK_HAREKET H
                      WHERE H.STOKKODU = :STOK AND COALESCE(H.DEPOKODU, 0) = T.DEPONO);
  FOR SELECT COALESCE(H.DEPOKODU, 0), SUM(IIF(H.TIPI = 2, -H.STOKMIKTAR, H.STOKMIKTAR))
        FROM STOK_HAREKET H
       WHERE H.STOKKODU = :STOK
       GROUP BY 1
      INTO :DEPO, :M DO
  BEGIN
    M = COALESCE(M, 0);
    UPDATE STOK_DEPO_TOPLAM T SET T.MIKTAR = :M
     WHERE T.STOKKODU = :STOK AND T.DEPONO = :DEPO AND T.MIKTAR IS DISTINCT FROM :M;
    IF (ROW_COUNT = 0 AND NOT EXISTS (SELECT 1 FROM STOK_DEPO_TOPLAM T
                                       WHERE T.STOKKODU = :STOK AND T.DEPONO = :DEPO)) THEN
      INSERT INTO STOK_DEPO_TOPLAM (STOKKODU, DEPONO, MIKTAR) VALUES (:STOK, :DEPO, :M);
  END

  -- Lots, the same way.
  UPDATE STOK_PARTINO_LISTESI L SET L.ADET = 0
   WHERE L.STOKKODU = :STOK AND L.ADET <> 0
     AND NOT EXISTS (SELECT 1 FROM STOK_HAREKET H WHERE H.STOKKODU = :STOK AND H.PARTINO = L.PARTINO);
  FOR SELECT H.PARTINO, SUM(IIF(H.TIPI = 2, -H.STOKMIKTAR, H.STOKMIKTAR))
        FROM STOK_HAREKET H
       WHERE H.STOKKODU = :STOK AND H.PARTINO IS NOT NULL AND TRIM(H.PARTINO) <> ''
       GROUP BY 1
      INTO :PARTI, :M DO
  BEGIN
    M = COALESCE(M, 0);
    UPDATE STOK_PARTINO_LISTESI L SET L.ADET = :M
     WHERE L.STOKKODU = :STOK AND L.PARTINO = :PARTI AND L.ADET IS DISTINCT FROM :M;
    IF (ROW_COUNT = 0 AND NOT EXISTS (SELECT 1 FROM STOK_PARTINO_LISTESI L
                                       WHERE L.STOKKODU = :STOK AND L.PARTINO = :PARTI)) THEN
      INSERT INTO STOK_PARTINO_LISTESI (STOKKODU, PARTINO, ADET) VALUES (:STOK, :PARTI, :M);
  END

  EXECUTE PROCEDURE STOK_TUTAR_TOPLAM_DOLDUR (:STOK);
END^

SET TERM ; ^

COMMIT;
