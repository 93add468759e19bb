/*
 * Current accounts: the account cards, their movements in three views
 * (per document, per document line and currency, in the account's own
 * currency), the totals the database keeps, the code tables that name a
 * movement, provinces, districts and tax offices, responsibility centres,
 * and the expense and income cards the item pickers read.
 *
 * Amounts are exact decimals: NUMERIC(18,2) for money, NUMERIC(18,8) for
 * exchange rates (as KUR_HAREKET.KUR), NUMERIC(18,4) for quantities and
 * NUMERIC(18,6) for unit prices.
 *
 * Who writes what:
 *   - the program writes CARI_BASLIK (except the columns the database keeps,
 *     see CARI_BASLIK_BU) and the opening rows of CARI_HAREKET_AYRINTI
 *     (TIPI 0, ISLEMKODU 0);
 *   - a document's posting trigger writes its CARI_HAREKET rows through
 *     CARI_HAREKET_YAZ and its CARI_HAREKET_AYRINTI rows through
 *     CARI_AYRINTI_YAZ, the one posting procedure of each table;
 *   - everything else here is kept by the triggers below: card totals, the
 *     per-currency totals, the rows valued in the account's own currency,
 *     and the general row of every opening row.
 * Running balances are computed when read (CARI_HAREKET_BAKIYELI and the
 * views VW_CARI_HAREKET, VW_CARI_HAREKET_AYRINTI, VW_CARI_HAREKET_KURLU);
 * a posting changes the rows it posts and the totals, never later rows.
 * docs/POSTING.md states these rules for every document kind;
 * docs/CURRENT_ACCOUNTS.md tells the balance and average-due algorithms.
 */

/* ------------------------------------------------------------------ tables */

/*
 * Responsibility centres. Documents and movements carry the number in
 * S_MERKEZI; lists show the active ones.
 */
CREATE TABLE SORUMLULUK_MERKEZI (
  INDEXNO  SMALLINT NOT NULL,
  ACIKLAMA VARCHAR(50),
  AKTIF    SMALLINT DEFAULT 1,
  CONSTRAINT PK_SORUMLULUK_MERKEZI PRIMARY KEY (INDEXNO)
);

/*
 * Provinces and districts: one set of rows. The province editor works on
 * CARI_IL and CARI_ILCE, the account card looks up CARI_ILX and CARI_ILCEX;
 * the latter two are views over the former, writable through their
 * triggers, so a province added in the editor is on the card at once.
 * ILKODU is the plate code for the 81 provinces the database is born with.
 */
CREATE TABLE CARI_IL (
  ILKODU SMALLINT    NOT NULL,
  ILADI  VARCHAR(20) NOT NULL,
  CONSTRAINT PK_CARI_IL PRIMARY KEY (ILKODU)
);

/*
 * A district has a number of its own (ILCEID), which the card stores in
 * CARI_BASLIK.ISILCEID. A name is unique within its province.
 */
CREATE TABLE CARI_ILCE (
  ILCEID  SMALLINT    NOT NULL,
  ILKODU  SMALLINT    NOT NULL,
  ILCEADI VARCHAR(20) NOT NULL,
  CONSTRAINT PK_CARI_ILCE PRIMARY KEY (ILCEID),
  CONSTRAINT FK_CARI_ILCE_IL FOREIGN KEY (ILKODU) REFERENCES CARI_IL (ILKODU) ON UPDATE CASCADE,
  CONSTRAINT UQ_CARI_ILCE_AD UNIQUE (ILKODU, ILCEADI)
);

CREATE INDEX CARI_ILCEINDEX1 ON CARI_ILCE (ILKODU);

/*
 * Tax offices, entered by the users (no list is shipped). The data module's
 * lookup reads CARI_VERGI_DAIRESI, the card CARI_VERGI_DAIRESIX, the view
 * over this table.
 */
CREATE TABLE CARI_VERGI_DAIRESI (
  CARI_VERGI_DAIRESI_ID SMALLINT NOT NULL,
  VERGI_DAIRESI_KODU    VARCHAR(20),
  VERGI_DAIRESI_IL      VARCHAR(50),
  VERGI_DAIRESI_ADI     VARCHAR(200),
  CONSTRAINT PK_CARI_VERGI_DAIRESI PRIMARY KEY (CARI_VERGI_DAIRESI_ID)
);

-- Taxpayer types of CARI_BASLIK.CARI_TIP.
CREATE TABLE CARI_TIP_ADI (
  INDEXNO SMALLINT NOT NULL,
  TIPI    SMALLINT,
  TIPADI  VARCHAR(100),
  CONSTRAINT PK_CARI_TIP_ADI PRIMARY KEY (INDEXNO)
);

/*
 * The names of the three code sets of a movement row, as the grids and the
 * prints show them. KART_ADI is the name on the account card's pages,
 * LISTE_ADI the name in the general movement lists (which leave the cheque
 * returns of the firm, 25 and 26, blank, and call the types "Giriş" and
 * "Çıkış").
 */
CREATE TABLE CARI_ISLEM_KODLARI (
  ISLEMKODU SMALLINT    NOT NULL,
  KART_ADI  VARCHAR(30) NOT NULL,
  LISTE_ADI VARCHAR(30),
  CONSTRAINT PK_CARI_ISLEM_KODLARI PRIMARY KEY (ISLEMKODU)
);

CREATE TABLE CARI_HAREKET_TIPLERI (
  TIPI      SMALLINT    NOT NULL,
  KART_ADI  VARCHAR(10) NOT NULL,
  LISTE_ADI VARCHAR(10) NOT NULL,
  CONSTRAINT PK_CARI_HAREKET_TIPLERI PRIMARY KEY (TIPI)
);

-- Payment form of a row; an empty ISLEMTURU means goods.
CREATE TABLE CARI_ISLEM_TURLERI (
  ISLEMTURU SMALLINT    NOT NULL,
  ADI       VARCHAR(10) NOT NULL,
  CONSTRAINT PK_CARI_ISLEM_TURLERI PRIMARY KEY (ISLEMTURU)
);

/*
 * One row per current account, keyed by its code.
 *
 * INDEXNO is a record number drawn from GEN_CARI_BASLIK, never "largest
 * plus one", which two workstations would draw alike.
 *
 * ARA_KOD, ARA_UNVAN1 and ARA_UNVAN2 are the code and the two title lines
 * upper-cased the Turkish way (i to İ, ı to I), kept by CARI_BASLIK_BIU.
 * The picker compares the typed text, upper-cased the same way by the
 * program, against them with STARTING WITH. They use the binary collation
 * so that the comparison is exact and the prefix can use their indexes;
 * LIKE and STARTING WITH on the Turkish collation fold case without the
 * locale. They are wider than their sources for the rare letter whose upper
 * case is longer.
 *
 * SOZLESME_DURUM depends on today's date, so it is computed when read rather
 * than stored: "Bitmiş" after the end date, "Bitecek" within 30 days of it,
 * "Devam" otherwise, empty without an end date.
 */
CREATE TABLE CARI_BASLIK (
  INDEXNO                  BIGINT NOT NULL,
  CARIKOD                  VARCHAR(17) NOT NULL,
  FIRMAUNVANI1             VARCHAR(100) NOT NULL,
  FIRMAUNVANI2             VARCHAR(100),
  ADISOYADI                VARCHAR(250),
  VERGIDAIRESI             VARCHAR(20),
  VERGINUMARASI            VARCHAR(15),
  VERGI_DAIRESI_ID         SMALLINT,
  VERGI_DAIRESI_EMAIL      VARCHAR(250),
  CARI_TIP                 SMALLINT,
  FATURA_GONDERI_TIPI      SMALLINT,
  CARI_GONDERIM_PK_ADDRESS VARCHAR(100),
  CARI_IRSALIYE_PK_ADDRESS VARCHAR(100),
  ISADRES1                 VARCHAR(50),
  ISADRES2                 VARCHAR(50),
  ISIL                     INTEGER,
  ISILCEID                 SMALLINT,
  ISILCE                   VARCHAR(20),
  ISILGOS                  VARCHAR(20),
  ISPOSTAKODU              VARCHAR(5),
  ISTEL                    VARCHAR(20),
  ISTEL_2                  VARCHAR(20),
  ISTEL_3                  VARCHAR(20),
  ISTEL_4                  VARCHAR(20),
  ISFAX                    VARCHAR(20),
  ISFAX2                   VARCHAR(20),
  MOBIL                    VARCHAR(20),
  EVADRES1                 VARCHAR(50),
  EVADRES2                 VARCHAR(50),
  EVIL                     INTEGER,
  EVILCE                   VARCHAR(20),
  EVILGOS                  VARCHAR(20),
  EVPOSTAKODU              VARCHAR(5),
  EVTEL                    VARCHAR(20),
  EVTEL2                   VARCHAR(20),
  HANGIADRES               SMALLINT DEFAULT 1,
  MUHATAPADI               VARCHAR(35),
  BABAADI                  VARCHAR(20),
  ANAADI                   VARCHAR(20),
  MESLEGI                  VARCHAR(15),
  DOGUMTARIHI              TIMESTAMP,
  CINSIYET                 SMALLINT,
  ISTIHBARAT               BLOB SUB_TYPE TEXT,
  KOD1                     VARCHAR(10),
  KOD2                     VARCHAR(10),
  KOD3                     VARCHAR(10),
  KOD4                     VARCHAR(10),
  E_POSTA                  VARCHAR(50),
  WEB_SITE                 VARCHAR(50),
  WEB_SIFRE                VARCHAR(10),
  PARABIRIMI               SMALLINT DEFAULT 0 NOT NULL,
  KREDI                    NUMERIC(18, 2) DEFAULT 0,
  RISK                     NUMERIC(18, 2) DEFAULT 0,
  VADEOPSIYON              SMALLINT,
  ISKONTOORAN              SMALLINT,
  ALISISKONTO              NUMERIC(9, 4) DEFAULT 0,
  SATISISKONTO             NUMERIC(9, 4) DEFAULT 0,
  VADE_FARKI               NUMERIC(9, 4) DEFAULT 0,
  FIYATGRUBU               SMALLINT DEFAULT 1,
  SON_ALIS_FIYATI_GOSTER   SMALLINT DEFAULT 0,
  SON_SATIS_FIYATI_GOSTER  SMALLINT DEFAULT 0,
  AKTIF                    SMALLINT DEFAULT 1 NOT NULL,
  ALISMUHASEBEKOD          INTEGER,
  SATISMUHASEBEKOD         INTEGER,
  BARKODU                  CHAR(20),
  TOPLAMBORC               NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  TOPLAMALACAK             NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  BAKIYE                   NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  HAREKET_SAYISI           INTEGER DEFAULT 0 NOT NULL,
  ORTVADE                  TIMESTAMP,
  ORTVADE_BORC             TIMESTAMP,
  ORTVADE_ALACAK           TIMESTAMP,
  ORTGUN                   INTEGER,
  BORC_ORTVADE             TIMESTAMP,
  BORC_ORTGUN              INTEGER,
  SOZ_TUTAR                NUMERIC(18, 2),
  SOZ_BAS_TAR              TIMESTAMP,
  SOZ_BIT_TAR              TIMESTAMP,
  SOZLESME_DURUM           COMPUTED BY (CAST(CASE
                             WHEN SOZ_BIT_TAR IS NULL THEN NULL
                             WHEN CAST(SOZ_BIT_TAR AS DATE) < CURRENT_DATE THEN 'Bitmiş'
                             WHEN CAST(SOZ_BIT_TAR AS DATE) < CURRENT_DATE + 30 THEN 'Bitecek'
                             ELSE 'Devam' END AS VARCHAR(7))),
  RESMI                    SMALLINT,
  SMS_DURUN                SMALLINT,
  WEB_DURUM                SMALLINT,
  WEB_UPDATE               SMALLINT,
  SMS_TEL                  VARCHAR(20),
  WEB_ID                   BIGINT,
  ARA_KOD                  VARCHAR(25)  CHARACTER SET UTF8 COLLATE UTF8,
  ARA_UNVAN1               VARCHAR(120) CHARACTER SET UTF8 COLLATE UTF8,
  ARA_UNVAN2               VARCHAR(120) CHARACTER SET UTF8 COLLATE UTF8,
  CONSTRAINT PK_CARI_BASLIK PRIMARY KEY (CARIKOD),
  CONSTRAINT UQ_CARI_BASLIK_INDEXNO UNIQUE (INDEXNO),
  CONSTRAINT CHK_CARI_BASLIK_AKTIF CHECK (AKTIF IN (0, 1)),
  CONSTRAINT CHK_CARI_BASLIK_HANGIADRES CHECK (HANGIADRES IS NULL OR HANGIADRES IN (0, 1)),
  CONSTRAINT CHK_CARI_BASLIK_ALISISKONTO CHECK (ALISISKONTO IS NULL OR ALISISKONTO BETWEEN 0 AND 100),
  CONSTRAINT CHK_CARI_BASLIK_SATISISKONTO CHECK (SATISISKONTO IS NULL OR SATISISKONTO BETWEEN 0 AND 100),
  CONSTRAINT CHK_CARI_BASLIK_VADE_FARKI CHECK (VADE_FARKI IS NULL OR VADE_FARKI BETWEEN 0 AND 100),
  CONSTRAINT CHK_CARI_BASLIK_FIYATGRUBU CHECK (FIYATGRUBU IS NULL OR FIYATGRUBU IN (1, 2, 3))
);

CREATE INDEX CARI_BASLIK_IDX1 ON CARI_BASLIK (FIRMAUNVANI1, FIRMAUNVANI2);
CREATE INDEX CARI_BASLIK_IDX2 ON CARI_BASLIK (ADISOYADI);
-- With the key after it, so the account list ordered by balance (as by
-- city, contact and risk below) walks the index instead of sorting every
-- card's row.
CREATE INDEX CARI_BASLIK_IDX3 ON CARI_BASLIK (BAKIYE, CARIKOD);
CREATE INDEX CARI_BASLIK_IDX4 ON CARI_BASLIK (KOD1);
CREATE INDEX CARI_BASLIK_IDX5 ON CARI_BASLIK (KOD2);
CREATE INDEX CARI_BASLIK_IDX6 ON CARI_BASLIK (KOD3);
CREATE INDEX CARI_BASLIK_IDX7 ON CARI_BASLIK (KOD4);
CREATE INDEX CARI_BASLIK_ARA_KOD ON CARI_BASLIK (ARA_KOD);
CREATE INDEX CARI_BASLIK_ARA_UNVAN1 ON CARI_BASLIK (ARA_UNVAN1);
CREATE INDEX CARI_BASLIK_ARA_UNVAN2 ON CARI_BASLIK (ARA_UNVAN2);
-- The account list's name prefix runs on from the first title line into the
-- second, as ADISOYADI joins them; the same expression, indexed, keeps that
-- search off a read of every card.
CREATE INDEX CARI_BASLIK_ARA_AD ON CARI_BASLIK COMPUTED BY (TRIM(ARA_UNVAN1) || ' ' || TRIM(ARA_UNVAN2));

/*
 * One debit or credit of one account caused by one document, in the firm's
 * currency, named by the document's code and number (ISLEMKODU, ISLEMNO).
 * The running balance after a row, in the order the card lists the rows
 * (TARIHSAAT, DOSYANO, INDEXNO), is computed when read (VW_CARI_HAREKET,
 * CARI_HAREKET_BAKIYELI). BAKIYE holds it as CARI_BAKIYE last wrote it: a
 * posting does not rewrite the later rows of the account.
 *
 * No foreign key to CARI_BASLIK: the triggers of both tables say what is
 * wrong by name (CARISILINEMEZ, CARIDEGISTIRILEMEZ, CARI_PASIF), which a
 * bare key violation would not.
 */
CREATE TABLE CARI_HAREKET (
  INDEXNO       BIGINT NOT NULL,
  CARIKOD       VARCHAR(17) NOT NULL,
  TARIHSAAT     TIMESTAMP NOT NULL,
  ISLEMKODU     SMALLINT,
  ISLEMNO       BIGINT,
  DOSYANO       VARCHAR(30),
  BORC          NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ALACAK        NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  BAKIYE        NUMERIC(18, 2),
  TIPI          SMALLINT,
  ISLEMTURU     SMALLINT,
  IADE          SMALLINT DEFAULT 0,
  VADE          TIMESTAMP,
  ACIKLAMA      VARCHAR(40),
  S_MERKEZI     SMALLINT,
  RESMI         SMALLINT,
  KAYITSEKLI    SMALLINT,
  MUHASEBEDURUM SMALLINT,
  ORTVADE       SMALLINT,
  CONSTRAINT PK_CARI_HAREKET PRIMARY KEY (INDEXNO)
);
-- The account's movement windows walking back (schema/0172).
CREATE DESCENDING INDEX CARI_HAREKET_IDX1_GERI ON CARI_HAREKET (CARIKOD, TARIHSAAT, DOSYANO, INDEXNO);

-- An account's rows in the card's order: also every lookup by the account
-- alone or by account and date (its leading columns). A movement by its
-- number is the primary key's. The movement tables keep no index that
-- another serves with the same leading columns: each costs every posting
-- a write and nothing a reader.
CREATE INDEX CARI_HAREKET_IDX1 ON CARI_HAREKET (CARIKOD, TARIHSAAT, DOSYANO, INDEXNO);
CREATE INDEX CARI_HAREKET_IDX2 ON CARI_HAREKET (S_MERKEZI);
CREATE INDEX CARI_HAREKET_IDX3 ON CARI_HAREKET (VADE);
-- The main window's monthly analyses read a year of movements by month;
-- tests/admin/monthly_analysis_test.cpp keeps them off a natural read.
CREATE INDEX CARI_HAREKET_TARIHSAAT ON CARI_HAREKET (TARIHSAAT);
-- The posting procedure and the documents find their movement by it.
CREATE INDEX CARI_HAREKET_KAYNAK ON CARI_HAREKET (ISLEMKODU, ISLEMNO);

/*
 * The movements per document line, currency and centre. BORC, ALACAK and
 * BAKIYE are in the firm's currency as in CARI_HAREKET; KBORC, KALACAK and
 * KBAKIYE in the row's currency (PARABIRIMI at PARAKUR). A writer gives
 * either side and the database works out the other (CARI_HAREKET_AYRINTI_BIU).
 * The running balances are computed when read (VW_CARI_HAREKET_AYRINTI,
 * CARI_AYRINTI_BAKIYELI): BAKIYE over all rows of the account, KBAKIYE over
 * the rows of the account in the row's currency. The stored columns hold
 * them as CARI_BAKIYE_AYRINTI last wrote them.
 */
CREATE TABLE CARI_HAREKET_AYRINTI (
  INDEXNO       BIGINT NOT NULL,
  CARIKOD       VARCHAR(17) NOT NULL,
  TARIHSAAT     TIMESTAMP NOT NULL,
  ISLEMKODU     SMALLINT,
  ISLEMNO       BIGINT,
  DOSYANO       VARCHAR(30),
  BORC          NUMERIC(18, 2),
  ALACAK        NUMERIC(18, 2),
  BAKIYE        NUMERIC(18, 2),
  IADE          SMALLINT DEFAULT 0,
  ACIKLAMA      VARCHAR(40),
  KAYITSEKLI    SMALLINT,
  MUHASEBEDURUM SMALLINT,
  TIPI          SMALLINT,
  ISLEMTURU     SMALLINT,
  VADE          TIMESTAMP,
  S_MERKEZI     SMALLINT,
  RESMI         SMALLINT,
  PARABIRIMI    SMALLINT DEFAULT 0 NOT NULL,
  PARAKUR       NUMERIC(18, 8),
  MIKTAR        NUMERIC(18, 4),
  BFIYAT        NUMERIC(18, 6),
  KBORC         NUMERIC(18, 2),
  KALACAK       NUMERIC(18, 2),
  KBAKIYE       NUMERIC(18, 2),
  URUNKODU      VARCHAR(30),
  WEB_DURUM     SMALLINT,
  WEB_UPDATE    SMALLINT,
  WEB_ID        BIGINT,
  CONSTRAINT PK_CARI_HAREKET_AYRINTI PRIMARY KEY (INDEXNO)
);
-- A responsibility centre's delete asks whether a row names it (schema/0231).
CREATE INDEX CARI_HAREKET_AYRINTI_SM ON CARI_HAREKET_AYRINTI (S_MERKEZI);
-- The account's movement windows walking back (schema/0172).
CREATE DESCENDING INDEX CARI_HAREKET_AYRINTI_IDX1_GERI ON CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, DOSYANO, INDEXNO);
-- The balance of one currency up to a row (CARI_AYRINTI_KBAKIYE).
CREATE INDEX CARI_HAREKET_AYRINTI_PB ON CARI_HAREKET_AYRINTI (CARIKOD, PARABIRIMI, TARIHSAAT, DOSYANO, INDEXNO);

-- As on CARI_HAREKET: the card's order serves the account and its dates.
CREATE INDEX CARI_HAREKET_AYRINTI_IDX1 ON CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, DOSYANO, INDEXNO);
CREATE INDEX CARI_HAREKET_AYRINTI_KAYNAK ON CARI_HAREKET_AYRINTI (ISLEMKODU, ISLEMNO);

/*
 * The detail rows valued in the account's own currency (CARI_BASLIK.
 * PARABIRIMI), one per CARI_HAREKET_AYRINTI row (AYRINTI_INDEXNO).
 * LINEINDEX is the document line, as ISLEMNO of the detail row. The running
 * balance is computed when read (VW_CARI_HAREKET_KURLU,
 * CARI_KURLU_BAKIYELI); BAKIYE holds it as CARI_BAKIYE_AYRINTI last wrote it.
 */
CREATE TABLE CARI_HAREKET_KURLU (
  INDEXNO         BIGINT NOT NULL,
  CARIKOD         VARCHAR(17) NOT NULL,
  TARIHSAAT       TIMESTAMP NOT NULL,
  ISLEMKODU       SMALLINT,
  ISLEMNO         BIGINT,
  DOSYANO         VARCHAR(30),
  BORC            NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ALACAK          NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  BAKIYE          NUMERIC(18, 2),
  IADE            SMALLINT,
  ACIKLAMA        VARCHAR(40),
  TIPI            SMALLINT,
  ISLEMTURU       SMALLINT,
  VADE            TIMESTAMP,
  MIKTAR          NUMERIC(18, 4),
  BFIYAT          NUMERIC(18, 6),
  S_MERKEZI       SMALLINT,
  RESMI           SMALLINT,
  LINEINDEX       BIGINT,
  AYRINTI_INDEXNO BIGINT,
  CONSTRAINT PK_CARI_HAREKET_KURLU PRIMARY KEY (INDEXNO)
);
-- A responsibility centre's delete asks whether a row names it (schema/0231).
CREATE INDEX CARI_HAREKET_KURLU_SM ON CARI_HAREKET_KURLU (S_MERKEZI);
-- The account's movement windows walking back (schema/0172).
CREATE DESCENDING INDEX CARI_HAREKET_KURLU_IDX1_GERI ON CARI_HAREKET_KURLU (CARIKOD, TARIHSAAT, DOSYANO, INDEXNO);

-- As on CARI_HAREKET: the card's order serves the account and its dates.
CREATE INDEX CARI_HAREKET_KURLU_IDX1 ON CARI_HAREKET_KURLU (CARIKOD, TARIHSAAT, DOSYANO, INDEXNO);
CREATE UNIQUE INDEX CARI_HAREKET_KURLU_AYRINTI ON CARI_HAREKET_KURLU (AYRINTI_INDEXNO);

/*
 * Totals of an account per currency and centre (S_MERKEZI 0: no centre).
 * BORC, ALACAK and BAKIYE are in that currency; TL_BORC and TL_ALACAK the
 * same rows in the firm's currency, from which ORT_KUR, the average rate of
 * the rows weighted by amount, follows; SAYI the number of those rows.
 */
CREATE TABLE CARI_HAREKET_AYRINTI_TOPLAM (
  CARIKOD    VARCHAR(17) NOT NULL,
  PARABIRIMI SMALLINT NOT NULL,
  S_MERKEZI  SMALLINT NOT NULL,
  BORC       NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ALACAK     NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  BAKIYE     NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  TL_BORC    NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  TL_ALACAK  NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ORT_KUR    NUMERIC(18, 8),
  SAYI       INTEGER DEFAULT 0 NOT NULL,
  CONSTRAINT PK_CARI_HAREKET_AYRINTI_TOPLAM PRIMARY KEY (CARIKOD, PARABIRIMI, S_MERKEZI)
);

/*
 * The sums of an account's general movements per calendar month (AY, the
 * month's first day), kept by CARI_HAREKET_AIUD by difference as the card's
 * totals are. A period's opening balance is the card's balance less the
 * months from the period's month on and less the rows of that month from
 * the period's start: it costs the months the account has and the rows of
 * one month, never the rows after the period. A month whose rows all went
 * away keeps a row of zeros.
 */
CREATE TABLE CARI_HAREKET_AY (
  CARIKOD VARCHAR(17) NOT NULL,
  AY      DATE NOT NULL,
  BORC    NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ALACAK  NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  CONSTRAINT PK_CARI_HAREKET_AY PRIMARY KEY (CARIKOD, AY)
);

/*
 * Expense cards and service/income cards: what the item pickers list and
 * the expense and income slips charge. TOPLAMTUTAR is the total of the
 * card's movements, kept by the movement scripts of those slips.
 * KDVGRUP is a VAT group of the stock script's KDVTIPLERI.
 */
CREATE TABLE GIDER_BASLIK (
  GIDERKODU   VARCHAR(15) NOT NULL,
  GIDERAD     VARCHAR(30),
  ACIKLAMA    VARCHAR(200),
  OZELKOD1    VARCHAR(10),
  OZELKOD2    VARCHAR(10),
  KDVGRUP     SMALLINT DEFAULT 4,
  TOPLAMTUTAR NUMERIC(18, 2) DEFAULT 0,
  CONSTRAINT PK_GIDER_BASLIK PRIMARY KEY (GIDERKODU)
);

CREATE TABLE GELIR_BASLIK (
  GELIRKODU   VARCHAR(15) NOT NULL,
  GELIRAD     VARCHAR(30),
  ACIKLAMA    VARCHAR(200),
  OZELKOD1    VARCHAR(10),
  OZELKOD2    VARCHAR(10),
  KDVGRUP     SMALLINT DEFAULT 4,
  TOPLAMTUTAR NUMERIC(18, 2) DEFAULT 0,
  CONSTRAINT PK_GELIR_BASLIK PRIMARY KEY (GELIRKODU) USING INDEX GELIR_BASLIKINDEX1
);

CREATE INDEX GIDER_BASLIK_AD ON GIDER_BASLIK (GIDERAD);
CREATE INDEX GELIR_BASLIK_AD ON GELIR_BASLIK (GELIRAD);

/* -------------------------------------------------------------- exceptions */

-- A movement filed under a code that no account has.
CREATE EXCEPTION CARI_TANIMSIZ 'Cari Kart Bulunamadı !';

/* -------------------------------------------------------------- generators */

CREATE GENERATOR GEN_CARI_BASLIK;
CREATE GENERATOR CARIHAREKET;
CREATE GENERATOR CARIHAREKET_AYRINTI;
CREATE GENERATOR CARIHAREKET_KURLU;
CREATE GENERATOR GEN_CARI_IL;
CREATE GENERATOR GEN_CARI_ILCE;
CREATE GENERATOR GEN_CARI_VERGI_DAIRESI;
CREATE GENERATOR GEN_SORUMLULUK_MERKEZI;

/* ------------------------------------------------------------------- views */

-- The card's province lookup: the same rows as CARI_IL.
CREATE VIEW CARI_ILX (ILKODU, ILADI) AS
  SELECT ILKODU, ILADI FROM CARI_IL;

-- The card's district lookup: the same rows as CARI_ILCE.
CREATE VIEW CARI_ILCEX (ILCEID, ILCEADI, ILKODU) AS
  SELECT ILCEID, ILCEADI, ILKODU FROM CARI_ILCE;

-- The card's tax-office lookup: the same rows as CARI_VERGI_DAIRESI.
CREATE VIEW CARI_VERGI_DAIRESIX (CARI_VERGI_DAIRESI_ID, VERGI_DAIRESI_KODU,
                                 VERGI_DAIRESI_IL, VERGI_DAIRESI_ADI) AS
  SELECT CARI_VERGI_DAIRESI_ID, VERGI_DAIRESI_KODU, VERGI_DAIRESI_IL, VERGI_DAIRESI_ADI
    FROM CARI_VERGI_DAIRESI;

/* -------------------------------------------------------------- procedures */

SET TERM ^ ;

/*
 * Text upper-cased the Turkish way: i becomes İ and ı becomes I before the
 * engine's own UPPER, which handles the other Turkish letters. The program
 * upper-cases typed search text with the same two rules.
 */
CREATE FUNCTION TR_BUYUK (METIN VARCHAR(250))
RETURNS VARCHAR(250) CHARACTER SET UTF8 COLLATE UTF8
AS
BEGIN
  RETURN UPPER(REPLACE(REPLACE(METIN, 'i', 'İ'), 'ı', 'I'));
END^

/*
 * PAY x 10^BASAMAK / PAYDA rounded half away from zero, by long division.
 * The engine's own division of scaled decimals drops digits once the
 * dividend is large (its 64-bit intermediate has no room for both scales),
 * and a rate of eight places leaves little room; this keeps every digit.
 * A dividend that still fits in 64 bits once scaled is divided at once.
 */
CREATE FUNCTION BOL_YUVARLA (PAY BIGINT, PAYDA BIGINT, BASAMAK SMALLINT)
RETURNS BIGINT
AS
  DECLARE NEG SMALLINT;
  DECLARE Q BIGINT;
  DECLARE R BIGINT;
  DECLARE I SMALLINT;
  DECLARE P BIGINT;
BEGIN
  IF (PAY IS NULL OR PAYDA IS NULL OR PAYDA = 0) THEN
    RETURN NULL;
  NEG = IIF((PAY < 0 AND PAYDA > 0) OR (PAY > 0 AND PAYDA < 0), 1, 0);
  PAY = ABS(PAY);
  PAYDA = ABS(PAYDA);
  IF (BASAMAK BETWEEN 0 AND 18) THEN
  BEGIN
    P = POWER(10, BASAMAK);
    IF (PAY <= 9223372036854775807 / P) THEN
    BEGIN
      PAY = PAY * P;
      Q = PAY / PAYDA;
      R = MOD(PAY, PAYDA);
      IF (R >= PAYDA - R) THEN
        Q = Q + 1;
      RETURN IIF(NEG = 1, -Q, Q);
    END
  END
  Q = PAY / PAYDA;
  R = MOD(PAY, PAYDA);
  I = 0;
  WHILE (I < BASAMAK) DO
  BEGIN
    R = R * 10;
    Q = Q * 10 + R / PAYDA;
    R = MOD(R, PAYDA);
    I = I + 1;
  END
  IF (R * 2 >= PAYDA) THEN
    Q = Q + 1;
  RETURN IIF(NEG = 1, -Q, Q);
END^

/*
 * An amount times a rate of eight places, rounded half away from zero to
 * kuruş, exactly. The engine's NUMERIC product carries ten places and
 * overflows past 922 million; here the rate is split into its whole part
 * and two four-digit halves of its fraction, each product fits in 64 bits,
 * and the remainders are added up before rounding.
 */
CREATE FUNCTION TUTAR_CARP_KUR (TUTAR NUMERIC(18, 2), KUR NUMERIC(18, 8))
RETURNS NUMERIC(18, 2)
AS
  DECLARE NEG SMALLINT;
  DECLARE A BIGINT;
  DECLARE RH BIGINT;
  DECLARE F BIGINT;
  DECLARE X BIGINT;
  DECLARE Y BIGINT;
  DECLARE C BIGINT;
  DECLARE REM BIGINT;
BEGIN
  IF (TUTAR IS NULL OR KUR IS NULL) THEN
    RETURN NULL;
  NEG = IIF((TUTAR < 0 AND KUR > 0) OR (TUTAR > 0 AND KUR < 0), 1, 0);
  A = CAST(ABS(TUTAR) * 100 AS BIGINT);
  KUR = ABS(KUR);
  RH = CAST(TRUNC(KUR) AS BIGINT);
  F = CAST((KUR - RH) * 100000000 AS BIGINT);
  X = A * (F / 10000);
  Y = A * MOD(F, 10000);
  C = A * RH + X / 10000 + Y / 100000000;
  REM = MOD(X, 10000) * 10000 + MOD(Y, 100000000);
  C = C + REM / 100000000;
  REM = MOD(REM, 100000000);
  IF (REM * 2 >= 100000000) THEN
    C = C + 1;
  RETURN CAST(IIF(NEG = 1, -C, C) AS NUMERIC(18, 2)) / 100;
END^

-- An amount divided by a rate of eight places, rounded to kuruş, exactly.
CREATE FUNCTION TUTAR_BOL_KUR (TUTAR NUMERIC(18, 2), KUR NUMERIC(18, 8))
RETURNS NUMERIC(18, 2)
AS
  DECLARE KA NUMERIC(18, 8);
  DECLARE RH BIGINT;
  DECLARE R BIGINT;
BEGIN
  IF (TUTAR IS NULL OR KUR IS NULL OR KUR = 0) THEN
    RETURN NULL;
  KA = ABS(KUR);
  RH = CAST(TRUNC(KA) AS BIGINT);
  R = RH * 100000000 + CAST((KA - RH) * 100000000 AS BIGINT);
  IF (KUR < 0) THEN
    R = -R;
  RETURN CAST(BOL_YUVARLA(CAST(TUTAR * 100 AS BIGINT), R, 8) AS NUMERIC(18, 2)) / 100;
END^

/*
 * The average rate of a set of rows: their total in the firm's currency
 * over their total in the row currency, to eight places.
 */
CREATE FUNCTION ORTALAMA_KUR (TL NUMERIC(18, 2), DOVIZ NUMERIC(18, 2))
RETURNS NUMERIC(18, 8)
AS
BEGIN
  IF (TL IS NULL OR DOVIZ IS NULL OR DOVIZ = 0) THEN
    RETURN NULL;
  RETURN CAST(BOL_YUVARLA(CAST(TL * 100 AS BIGINT), CAST(DOVIZ * 100 AS BIGINT), 8) AS NUMERIC(18, 0))
         * CAST(0.00000001 AS NUMERIC(18, 8));
END^

/*
 * Writes the card's own totals columns (the sums of its CARI_HAREKET rows
 * and their number, HAREKET_SAYISI). CARI_BASLIK_BU keeps those columns as
 * they were unless this flag is set for the transaction, so only the
 * database's own routines change them.
 */
CREATE PROCEDURE CARI_TOPLAM_YAZ (CARI VARCHAR(17), TB NUMERIC(18, 2), TA NUMERIC(18, 2), ADET INTEGER)
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM', '1');
  UPDATE CARI_BASLIK
     SET TOPLAMBORC = :TB, TOPLAMALACAK = :TA, BAKIYE = :TB - :TA, HAREKET_SAYISI = :ADET
   WHERE CARIKOD = :CARI
     AND (TOPLAMBORC IS DISTINCT FROM :TB OR TOPLAMALACAK IS DISTINCT FROM :TA
          OR BAKIYE IS DISTINCT FROM :TB - :TA OR HAREKET_SAYISI IS DISTINCT FROM :ADET);
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM', NULL);
END^

/*
 * Adds to the card's totals (a movement written or taken away: ADET 1 or
 * -1; a changed amount: 0), under the same flag as CARI_TOPLAM_YAZ. An
 * addition rather than a rewrite, so the row is read and written in one
 * statement; the count rides in the same statement and costs no write of
 * its own.
 */
CREATE PROCEDURE CARI_TOPLAM_EKLE (CARI VARCHAR(17), TB NUMERIC(18, 2), TA NUMERIC(18, 2), ADET INTEGER = 0)
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM', '1');
  UPDATE CARI_BASLIK
     SET TOPLAMBORC = TOPLAMBORC + :TB, TOPLAMALACAK = TOPLAMALACAK + :TA,
         BAKIYE = BAKIYE + :TB - :TA, HAREKET_SAYISI = HAREKET_SAYISI + :ADET
   WHERE CARIKOD = :CARI;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM', NULL);
END^

/*
 * The first day of the month of T: the key of CARI_HAREKET_AY. The days are
 * taken off at once, so the open ends of a period (the first day of year 1,
 * the last of year 9999) stay valid dates.
 */
CREATE FUNCTION CARI_AYI (T TIMESTAMP) RETURNS DATE
AS
BEGIN
  RETURN CAST(T AS DATE) - (EXTRACT(DAY FROM T) - 1);
END^

/*
 * Adds to the month's sums of the account, as CARI_TOPLAM_EKLE adds to the
 * card's. The trigger calls it after the card's row is written, so two
 * postings on one account never both find the month missing.
 */
CREATE PROCEDURE CARI_AY_EKLE (CARI VARCHAR(17), T TIMESTAMP, TB NUMERIC(18, 2), TA NUMERIC(18, 2))
AS
  DECLARE M DATE;
BEGIN
  M = CARI_AYI(T);
  UPDATE CARI_HAREKET_AY A SET BORC = BORC + :TB, ALACAK = ALACAK + :TA WHERE A.CARIKOD = :CARI AND A.AY = :M;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO CARI_HAREKET_AY (CARIKOD, AY, BORC, ALACAK) VALUES (:CARI, :M, :TB, :TA);
END^

/*
 * The month sums of one account (every account with an empty code) summed
 * again from its rows: what CARI_BAKIYE repairs besides the card's totals.
 * Writes only the months that differ.
 */
CREATE PROCEDURE CARI_AY_TOPLAMLARI_YAZ (CARI VARCHAR(17))
AS
  DECLARE ONEK VARCHAR(17);
BEGIN
  CARI = NULLIF(TRIM(CARI), '');
  -- The code as a prefix keeps one account's run on the account's index
  -- (a plain "empty or equal" test would read the whole table for it).
  ONEK = COALESCE(CARI, '');
  -- The month is CARI_AYI's expression written out: a function called for
  -- each of a million rows costs as much as the rest of the statement.
  MERGE INTO CARI_HAREKET_AY A
  USING (SELECT H.CARIKOD, CAST(H.TARIHSAAT AS DATE) - (EXTRACT(DAY FROM H.TARIHSAAT) - 1) AS AY,
                SUM(H.BORC) AS BORC, SUM(H.ALACAK) AS ALACAK
           FROM CARI_HAREKET H
          WHERE H.CARIKOD STARTING WITH :ONEK AND (:CARI IS NULL OR H.CARIKOD = :CARI)
          GROUP BY 1, 2) S
     ON A.CARIKOD = S.CARIKOD AND A.AY = S.AY
   WHEN MATCHED AND (A.BORC <> S.BORC OR A.ALACAK <> S.ALACAK) THEN
     UPDATE SET BORC = S.BORC, ALACAK = S.ALACAK
   WHEN NOT MATCHED THEN
     INSERT (CARIKOD, AY, BORC, ALACAK) VALUES (S.CARIKOD, S.AY, S.BORC, S.ALACAK);
  -- Months whose rows all went away, looked for on the account's index (the
  -- date's own index would read the month of every account).
  UPDATE CARI_HAREKET_AY A SET BORC = 0, ALACAK = 0
   WHERE A.CARIKOD STARTING WITH :ONEK AND (:CARI IS NULL OR A.CARIKOD = :CARI)
     AND (A.BORC <> 0 OR A.ALACAK <> 0)
     AND NOT EXISTS (SELECT 1 FROM CARI_HAREKET H WHERE H.CARIKOD = A.CARIKOD AND H.TARIHSAAT >= A.AY
                                                   AND H.TARIHSAAT < DATEADD(1 MONTH TO A.AY)
                                                 PLAN (H INDEX (CARI_HAREKET_IDX1)));
END^

/*
 * The account's balance before a place in the card's order: the card's
 * balance less every row at or after it. The place is the moment KT, or
 * with KI the row KT/KD/KI (E 1: that row is counted after the place, 0:
 * before). The rows from the place's month on come from CARI_HAREKET_AY,
 * those of that month before the place are added back one by one, so the
 * cost is the account's months and one month of rows.
 */
CREATE FUNCTION CARI_HAREKET_ONCESI (CARI VARCHAR(17), KT TIMESTAMP, KD VARCHAR(30), KI BIGINT, E SMALLINT)
RETURNS NUMERIC(18, 2)
AS
  DECLARE M DATE;
  DECLARE BAKIYE NUMERIC(18, 2);
BEGIN
  M = CARI_AYI(KT);
  SELECT COALESCE((SELECT C.BAKIYE FROM CARI_BASLIK C WHERE C.CARIKOD = :CARI), 0)
         - COALESCE(SUM(A.BORC - A.ALACAK), 0)
    FROM CARI_HAREKET_AY A
   WHERE A.CARIKOD = :CARI AND A.AY >= :M
    INTO :BAKIYE;
  SELECT :BAKIYE + COALESCE(SUM(H.BORC - H.ALACAK), 0) FROM CARI_HAREKET H
   WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :M AND H.TARIHSAAT <= :KT
     AND (H.TARIHSAAT < :KT OR (:KD IS NULL AND H.DOSYANO IS NULL AND (H.INDEXNO < :KI OR (:E = 0 AND H.INDEXNO = :KI)))
              OR (:KD IS NOT NULL AND (H.DOSYANO IS NULL OR H.DOSYANO < :KD OR (H.DOSYANO = :KD AND (H.INDEXNO < :KI OR (:E = 0 AND H.INDEXNO = :KI))))))
    -- The account's part of the month, not the month of every account.
    PLAN (H INDEX (CARI_HAREKET_IDX1))
    INTO :BAKIYE;
  RETURN BAKIYE;
END^

/*
 * Moves the card's stored cheque and note risk by TUTAR: the portfolio's
 * triggers call it as the received items an account gave change
 * (CARI_RISK_IZLE, schema/0147). An addition in one statement, like the
 * totals'.
 */
CREATE PROCEDURE CARI_RISK_EKLE (CARI VARCHAR(17), TUTAR NUMERIC(18, 2))
AS
BEGIN
  IF (CARI IS NOT NULL AND TUTAR <> 0) THEN
    UPDATE CARI_BASLIK SET RISK = COALESCE(RISK, 0) + :TUTAR WHERE CARIKOD = :CARI;
END^

/*
 * The running balance of each general movement of one account: the
 * account's balance after the row, in the order the card lists the rows
 * (TARIHSAAT, DOSYANO, INDEXNO). With BASLANGIC only the rows from that
 * moment on, the first starting from the card's balance less those rows
 * (CARI_HAREKET_ONCESI), so a period costs its own rows and not the history
 * on either side of it; without it, all rows from zero. One ordered walk of CARI_HAREKET_IDX1 that writes
 * nothing: the lists, statements and prints read balances through it
 * (VW_CARI_HAREKET) instead of a stored column that every back-dated
 * posting would have to rewrite.
 */
CREATE PROCEDURE CARI_HAREKET_BAKIYELI (CARI VARCHAR(17), BASLANGIC TIMESTAMP = NULL)
RETURNS (INDEXNO BIGINT, BAKIYE NUMERIC(18, 2))
AS
  DECLARE T TIMESTAMP;
  DECLARE D NUMERIC(18, 2);
BEGIN
  BAKIYE = 0;
  T = COALESCE(BASLANGIC, TIMESTAMP '0001-01-01 00:00');
  IF (BASLANGIC IS NOT NULL) THEN
    BAKIYE = CARI_HAREKET_ONCESI(:CARI, :T, NULL, NULL, 1);
  FOR SELECT H.INDEXNO, H.BORC - H.ALACAK FROM CARI_HAREKET H
       WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :T
       ORDER BY H.CARIKOD, H.TARIHSAAT, H.DOSYANO, H.INDEXNO
      INTO :INDEXNO, :D DO
  BEGIN
    BAKIYE = BAKIYE + D;
    SUSPEND;
  END
END^

/*
 * The running balances of each detail row of one account: BAKIYE over all
 * its rows in the firm's currency, KBAKIYE over its rows of the row's
 * currency in that currency, both in the card's order. With BASLANGIC only
 * the rows from then on, starting from the account's per-currency totals
 * (CARI_HAREKET_AYRINTI_TOPLAM) less those rows. The rows come in no
 * particular order.
 */
CREATE PROCEDURE CARI_AYRINTI_BAKIYELI (CARI VARCHAR(17), BASLANGIC TIMESTAMP = NULL)
RETURNS (INDEXNO BIGINT, BAKIYE NUMERIC(18, 2), KBAKIYE NUMERIC(18, 2))
AS
  DECLARE T TIMESTAMP;
  DECLARE B0 NUMERIC(18, 2);
  DECLARE PB SMALLINT;
  DECLARE ILK_PB SMALLINT;
  DECLARE SON_PB SMALLINT;
  DECLARE D NUMERIC(18, 2);
  DECLARE KD NUMERIC(18, 2);
  DECLARE YURUYEN NUMERIC(18, 2);
  DECLARE KYURUYEN NUMERIC(18, 2);
  DECLARE KSONRA NUMERIC(18, 2);
  DECLARE K0 NUMERIC(18, 2);
BEGIN
  B0 = 0;
  T = COALESCE(BASLANGIC, TIMESTAMP '0001-01-01 00:00');
  SELECT MIN(H.PARABIRIMI), MAX(H.PARABIRIMI), COALESCE(SUM(H.BORC - H.ALACAK), 0),
         COALESCE(SUM(H.KBORC - H.KALACAK), 0)
    FROM CARI_HAREKET_AYRINTI H
   WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :T
    INTO :ILK_PB, :SON_PB, :YURUYEN, :KSONRA;
  IF (ILK_PB IS NULL) THEN
    EXIT;
  IF (BASLANGIC IS NOT NULL) THEN
    SELECT COALESCE(SUM(X.TL_BORC - X.TL_ALACAK), 0) - :YURUYEN FROM CARI_HAREKET_AYRINTI_TOPLAM X
     WHERE X.CARIKOD = :CARI
      INTO :B0;

  IF (ILK_PB = SON_PB) THEN
  BEGIN
    -- Rows of one currency, as most accounts have: one ordered walk down
    -- CARI_HAREKET_AYRINTI_IDX1 carries both balances.
    K0 = 0;
    IF (BASLANGIC IS NOT NULL) THEN
      SELECT COALESCE(SUM(X.BORC - X.ALACAK), 0) - :KSONRA FROM CARI_HAREKET_AYRINTI_TOPLAM X
       WHERE X.CARIKOD = :CARI AND X.PARABIRIMI = :ILK_PB
        INTO :K0;
    BAKIYE = B0;
    KBAKIYE = K0;
    FOR SELECT H.INDEXNO, H.BORC - H.ALACAK, H.KBORC - H.KALACAK FROM CARI_HAREKET_AYRINTI H
         WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :T
         ORDER BY H.CARIKOD, H.TARIHSAAT, H.DOSYANO, H.INDEXNO
        INTO :INDEXNO, :D, :KD DO
    BEGIN
      BAKIYE = BAKIYE + D;
      KBAKIYE = KBAKIYE + KD;
      SUSPEND;
    END
    EXIT;
  END

  -- Several currencies: two running sums in two orders, one pass of the
  -- engine's window functions where a walk would need an accumulator per
  -- currency.
  FOR SELECT H.INDEXNO, H.PARABIRIMI,
             SUM(H.BORC - H.ALACAK) OVER (ORDER BY H.TARIHSAAT, H.DOSYANO, H.INDEXNO),
             SUM(H.KBORC - H.KALACAK) OVER (PARTITION BY H.PARABIRIMI ORDER BY H.TARIHSAAT, H.DOSYANO, H.INDEXNO),
             SUM(H.KBORC - H.KALACAK) OVER (PARTITION BY H.PARABIRIMI)
        FROM CARI_HAREKET_AYRINTI H
       WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :T
      INTO :INDEXNO, :PB, :YURUYEN, :KYURUYEN, :KSONRA DO
  BEGIN
    BAKIYE = B0 + YURUYEN;
    KBAKIYE = KYURUYEN;
    IF (BASLANGIC IS NOT NULL) THEN
    BEGIN
      -- The currency's balance before BASLANGIC: its total less its rows from then on.
      SELECT COALESCE(SUM(X.BORC - X.ALACAK), 0) FROM CARI_HAREKET_AYRINTI_TOPLAM X
       WHERE X.CARIKOD = :CARI AND X.PARABIRIMI = :PB
        INTO :K0;
      KBAKIYE = K0 - KSONRA + KYURUYEN;
    END
    SUSPEND;
  END
END^

/*
 * The running balance of each row of one account in the account's own
 * currency (CARI_HAREKET_KURLU), in the card's order. This table has no
 * totals of its own, so with BASLANGIC the balance before it is the sum of
 * the rows before it.
 */
CREATE PROCEDURE CARI_KURLU_BAKIYELI (CARI VARCHAR(17), BASLANGIC TIMESTAMP = NULL)
RETURNS (INDEXNO BIGINT, BAKIYE NUMERIC(18, 2))
AS
  DECLARE T TIMESTAMP;
  DECLARE D NUMERIC(18, 2);
BEGIN
  BAKIYE = 0;
  T = COALESCE(BASLANGIC, TIMESTAMP '0001-01-01 00:00');
  IF (BASLANGIC IS NOT NULL) THEN
    SELECT COALESCE(SUM(H.BORC - H.ALACAK), 0) FROM CARI_HAREKET_KURLU H
     WHERE H.CARIKOD = :CARI AND H.TARIHSAAT < :T
      INTO :BAKIYE;
  FOR SELECT H.INDEXNO, H.BORC - H.ALACAK FROM CARI_HAREKET_KURLU H
       WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :T
       ORDER BY H.CARIKOD, H.TARIHSAAT, H.DOSYANO, H.INDEXNO
      INTO :INDEXNO, :D DO
  BEGIN
    BAKIYE = BAKIYE + D;
    SUSPEND;
  END
END^

/*
 * The stored running balances of one account's rows, written from the
 * computed ones wherever they differ. Only the recomputation procedures
 * (CARI_BAKIYE, CARI_BAKIYE_AYRINTI) call these; postings leave the stored
 * columns alone. A change of the balance columns alone passes the movement
 * triggers without effect.
 */
CREATE PROCEDURE CARI_HAREKET_YURUT (CARI VARCHAR(17))
AS
  DECLARE I BIGINT;
  DECLARE B NUMERIC(18, 2);
BEGIN
  FOR SELECT Y.INDEXNO, Y.BAKIYE FROM CARI_HAREKET_BAKIYELI(:CARI) Y INTO :I, :B DO
    UPDATE CARI_HAREKET SET BAKIYE = :B WHERE INDEXNO = :I AND BAKIYE IS DISTINCT FROM :B;
END^

CREATE PROCEDURE CARI_AYRINTI_YURUT (CARI VARCHAR(17))
AS
  DECLARE I BIGINT;
  DECLARE B NUMERIC(18, 2);
  DECLARE KB NUMERIC(18, 2);
BEGIN
  FOR SELECT Y.INDEXNO, Y.BAKIYE, Y.KBAKIYE FROM CARI_AYRINTI_BAKIYELI(:CARI) Y INTO :I, :B, :KB DO
    UPDATE CARI_HAREKET_AYRINTI SET BAKIYE = :B, KBAKIYE = :KB
     WHERE INDEXNO = :I AND (BAKIYE IS DISTINCT FROM :B OR KBAKIYE IS DISTINCT FROM :KB);
END^

CREATE PROCEDURE CARI_KURLU_YURUT (CARI VARCHAR(17))
AS
  DECLARE I BIGINT;
  DECLARE B NUMERIC(18, 2);
BEGIN
  FOR SELECT Y.INDEXNO, Y.BAKIYE FROM CARI_KURLU_BAKIYELI(:CARI) Y INTO :I, :B DO
    UPDATE CARI_HAREKET_KURLU SET BAKIYE = :B WHERE INDEXNO = :I AND BAKIYE IS DISTINCT FROM :B;
END^

/*
 * Adds amounts to the account's totals per currency and centre (SIGN 1: a
 * detail row written, or the difference of a changed one; SIGN -1: one taken
 * away) and renews the average rate, in one statement on the one row. The
 * expressions of SET all see the row as it was. ADET 1 counts the row in
 * (SIGN 1) or out (SIGN -1); a changed row's difference passes 0.
 */
CREATE PROCEDURE CARI_AYRINTI_TOPLAM_EKLE (
  CARI VARCHAR(17), PB SMALLINT, SM SMALLINT,
  KB NUMERIC(18, 2), KA NUMERIC(18, 2), TB NUMERIC(18, 2), TA NUMERIC(18, 2), SIGN SMALLINT,
  ADET SMALLINT = 0)
AS
BEGIN
  SM = COALESCE(SM, 0);
  KB = SIGN * KB;
  KA = SIGN * KA;
  TB = SIGN * TB;
  TA = SIGN * TA;
  ADET = SIGN * ADET;
  UPDATE CARI_HAREKET_AYRINTI_TOPLAM X
     SET BORC = BORC + :KB, ALACAK = ALACAK + :KA, BAKIYE = BAKIYE + :KB - :KA,
         TL_BORC = TL_BORC + :TB, TL_ALACAK = TL_ALACAK + :TA,
         ORT_KUR = ORTALAMA_KUR(TL_BORC + TL_ALACAK + :TB + :TA, BORC + ALACAK + :KB + :KA),
         SAYI = SAYI + :ADET
   WHERE X.CARIKOD = :CARI AND X.PARABIRIMI = :PB AND X.S_MERKEZI = :SM;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO CARI_HAREKET_AYRINTI_TOPLAM (CARIKOD, PARABIRIMI, S_MERKEZI, BORC, ALACAK, BAKIYE, TL_BORC,
                                             TL_ALACAK, ORT_KUR, SAYI)
    VALUES (:CARI, :PB, :SM, :KB, :KA, :KB - :KA, :TB, :TA, ORTALAMA_KUR(:TB + :TA, :KB + :KA), :ADET);
END^

/*
 * The card's totals and month sums summed from its CARI_HAREKET rows and
 * the rows' stored running balances, for one account or, with an empty code, for every
 * account in one ordered pass. Repairs whatever is off (a restore with the
 * triggers off, a direct edit) and writes only what differs.
 */
CREATE PROCEDURE CARI_BAKIYE (CARI VARCHAR(17))
AS
  DECLARE K VARCHAR(17);
  DECLARE ONCEKI VARCHAR(17);
  DECLARE I BIGINT;
  DECLARE BRC NUMERIC(18, 2);
  DECLARE ALC NUMERIC(18, 2);
  DECLARE BK NUMERIC(18, 2);
  DECLARE B NUMERIC(18, 2);
  DECLARE TB NUMERIC(18, 2);
  DECLARE TA NUMERIC(18, 2);
  DECLARE N INTEGER;
BEGIN
  CARI = NULLIF(TRIM(CARI), '');
  IF (CARI IS NOT NULL) THEN
  BEGIN
    SELECT COALESCE(SUM(H.BORC), 0), COALESCE(SUM(H.ALACAK), 0), COUNT(*) FROM CARI_HAREKET H
     WHERE H.CARIKOD = :CARI INTO :TB, :TA, :N;
    EXECUTE PROCEDURE CARI_TOPLAM_YAZ (:CARI, :TB, :TA, :N);
    EXECUTE PROCEDURE CARI_AY_TOPLAMLARI_YAZ (:CARI);
    EXECUTE PROCEDURE CARI_HAREKET_YURUT (:CARI);
    EXIT;
  END

  ONCEKI = NULL;
  TB = 0; TA = 0; B = 0; N = 0;
  FOR SELECT H.CARIKOD, H.INDEXNO, H.BORC, H.ALACAK, H.BAKIYE FROM CARI_HAREKET H
       ORDER BY H.CARIKOD, H.TARIHSAAT, H.DOSYANO, H.INDEXNO
      INTO :K, :I, :BRC, :ALC, :BK DO
  BEGIN
    IF (K IS DISTINCT FROM ONCEKI) THEN
    BEGIN
      IF (ONCEKI IS NOT NULL) THEN
        EXECUTE PROCEDURE CARI_TOPLAM_YAZ (:ONCEKI, :TB, :TA, :N);
      ONCEKI = K;
      TB = 0; TA = 0; B = 0; N = 0;
    END
    N = N + 1;
    TB = TB + BRC;
    TA = TA + ALC;
    B = B + BRC - ALC;
    IF (BK IS DISTINCT FROM B) THEN
      UPDATE CARI_HAREKET SET BAKIYE = :B WHERE INDEXNO = :I;
  END
  IF (ONCEKI IS NOT NULL) THEN
    EXECUTE PROCEDURE CARI_TOPLAM_YAZ (:ONCEKI, :TB, :TA, :N);

  -- Accounts whose last movement went away.
  FOR SELECT C.CARIKOD FROM CARI_BASLIK C
       WHERE (C.TOPLAMBORC <> 0 OR C.TOPLAMALACAK <> 0 OR C.BAKIYE <> 0 OR C.HAREKET_SAYISI <> 0)
         AND NOT EXISTS (SELECT 1 FROM CARI_HAREKET H WHERE H.CARIKOD = C.CARIKOD)
      INTO :K DO
    EXECUTE PROCEDURE CARI_TOPLAM_YAZ (:K, 0, 0, 0);
  EXECUTE PROCEDURE CARI_AY_TOPLAMLARI_YAZ ('');
END^

/*
 * The per-currency totals of one account rebuilt from its detail rows, and
 * the stored running balances of its detail rows and of its rows in the
 * account's own currency. An empty code does it for every account.
 */
CREATE PROCEDURE CARI_BAKIYE_AYRINTI (CARI VARCHAR(17))
AS
  DECLARE K VARCHAR(17);
BEGIN
  CARI = NULLIF(TRIM(CARI), '');
  IF (CARI IS NULL) THEN
  BEGIN
    FOR SELECT C.CARIKOD FROM CARI_BASLIK C INTO :K DO
      EXECUTE PROCEDURE CARI_BAKIYE_AYRINTI (:K);
    EXIT;
  END

  DELETE FROM CARI_HAREKET_AYRINTI_TOPLAM WHERE CARIKOD = :CARI;
  INSERT INTO CARI_HAREKET_AYRINTI_TOPLAM (CARIKOD, PARABIRIMI, S_MERKEZI, BORC, ALACAK, BAKIYE,
                                           TL_BORC, TL_ALACAK, ORT_KUR, SAYI)
  SELECT H.CARIKOD, H.PARABIRIMI, COALESCE(H.S_MERKEZI, 0),
         SUM(H.KBORC), SUM(H.KALACAK), SUM(H.KBORC - H.KALACAK),
         SUM(H.BORC), SUM(H.ALACAK),
         ORTALAMA_KUR(SUM(H.BORC + H.ALACAK), SUM(H.KBORC + H.KALACAK)), COUNT(*)
    FROM CARI_HAREKET_AYRINTI H
   WHERE H.CARIKOD = :CARI
   GROUP BY H.CARIKOD, H.PARABIRIMI, COALESCE(H.S_MERKEZI, 0);
  EXECUTE PROCEDURE CARI_AYRINTI_YURUT (:CARI);
  EXECUTE PROCEDURE CARI_KURLU_YURUT (:CARI);
END^

/*
 * Average due dates of one account from its CARI_HAREKET rows; a row's due
 * date is VADE, or its date when it has none. Weighted by amount:
 *   ORTVADE_BORC / ORTVADE_ALACAK  over the debits / the credits;
 *   ORTVADE  over both, credits weighing negative: the date on which the
 *            balance as a whole falls due (empty for a zero balance);
 *   ORTGUN   the same weighting of the days between date and due date;
 *   BORC_ORTVADE / BORC_ORTGUN  over the debt still open when the credits
 *            have paid the debits in due-date order (empty when none is).
 * Days are counted from the account's earliest due date so the weighted
 * sums stay small enough for exact decimals.
 */
CREATE PROCEDURE ORTALAMA_VADE_CARI (CARIKOD VARCHAR(17))
AS
  DECLARE R DATE;
  DECLARE D BIGINT;
  DECLARE VG BIGINT;
  DECLARE BRC BIGINT;
  DECLARE ALC BIGINT;
  DECLARE SB BIGINT;
  DECLARE SA BIGINT;
  DECLARE SBD BIGINT;
  DECLARE SAD BIGINT;
  DECLARE SBV BIGINT;
  DECLARE SAV BIGINT;
  DECLARE KALAN BIGINT;
  DECLARE ACIK BIGINT;
  DECLARE SO BIGINT;
  DECLARE SOD BIGINT;
  DECLARE SOV BIGINT;
  DECLARE X INTEGER;
  DECLARE V_ORTVADE TIMESTAMP;
  DECLARE V_ORTVADE_BORC TIMESTAMP;
  DECLARE V_ORTVADE_ALACAK TIMESTAMP;
  DECLARE V_ORTGUN INTEGER;
  DECLARE V_BORC_ORTVADE TIMESTAMP;
  DECLARE V_BORC_ORTGUN INTEGER;
BEGIN
  SELECT MIN(CAST(COALESCE(H.VADE, H.TARIHSAAT) AS DATE)) FROM CARI_HAREKET H
   WHERE H.CARIKOD = :CARIKOD INTO :R;
  SB = 0; SA = 0; SBD = 0; SAD = 0; SBV = 0; SAV = 0;
  KALAN = 0; SO = 0; SOD = 0; SOV = 0;
  IF (R IS NOT NULL) THEN
  BEGIN
    -- Amounts in kuruş, days as whole numbers: every sum below is exact.
    FOR SELECT DATEDIFF(DAY FROM :R TO CAST(COALESCE(H.VADE, H.TARIHSAAT) AS DATE)),
               DATEDIFF(DAY FROM CAST(H.TARIHSAAT AS DATE) TO CAST(COALESCE(H.VADE, H.TARIHSAAT) AS DATE)),
               CAST(H.BORC * 100 AS BIGINT), CAST(H.ALACAK * 100 AS BIGINT)
          FROM CARI_HAREKET H WHERE H.CARIKOD = :CARIKOD
          INTO :D, :VG, :BRC, :ALC DO
    BEGIN
      SB = SB + BRC;    SBD = SBD + BRC * D;  SBV = SBV + BRC * VG;
      SA = SA + ALC;    SAD = SAD + ALC * D;  SAV = SAV + ALC * VG;
    END

    IF (SB <> 0) THEN
      V_ORTVADE_BORC = DATEADD(CAST(BOL_YUVARLA(SBD, SB, 0) AS INTEGER) DAY TO R);
    IF (SA <> 0) THEN
      V_ORTVADE_ALACAK = DATEADD(CAST(BOL_YUVARLA(SAD, SA, 0) AS INTEGER) DAY TO R);
    IF (SB - SA <> 0) THEN
    BEGIN
      V_ORTVADE = DATEADD(CAST(BOL_YUVARLA(SBD - SAD, SB - SA, 0) AS INTEGER) DAY TO R);
      V_ORTGUN = BOL_YUVARLA(SBV - SAV, SB - SA, 0);
    END

    -- The credits pay the debits with the earliest due dates first.
    KALAN = SA;
    FOR SELECT DATEDIFF(DAY FROM :R TO CAST(COALESCE(H.VADE, H.TARIHSAAT) AS DATE)),
               DATEDIFF(DAY FROM CAST(H.TARIHSAAT AS DATE) TO CAST(COALESCE(H.VADE, H.TARIHSAAT) AS DATE)),
               CAST(H.BORC * 100 AS BIGINT)
          FROM CARI_HAREKET H WHERE H.CARIKOD = :CARIKOD AND H.BORC > 0
          ORDER BY COALESCE(H.VADE, H.TARIHSAAT), H.INDEXNO
          INTO :D, :VG, :BRC DO
    BEGIN
      IF (KALAN >= BRC) THEN
        KALAN = KALAN - BRC;
      ELSE
      BEGIN
        ACIK = BRC - KALAN;
        KALAN = 0;
        SO = SO + ACIK; SOD = SOD + ACIK * D; SOV = SOV + ACIK * VG;
      END
    END
    IF (SO > 0) THEN
    BEGIN
      V_BORC_ORTVADE = DATEADD(CAST(BOL_YUVARLA(SOD, SO, 0) AS INTEGER) DAY TO R);
      V_BORC_ORTGUN = BOL_YUVARLA(SOV, SO, 0);
    END
  END

  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM', '1');
  UPDATE CARI_BASLIK C
     SET ORTVADE = :V_ORTVADE, ORTVADE_BORC = :V_ORTVADE_BORC, ORTVADE_ALACAK = :V_ORTVADE_ALACAK,
         ORTGUN = :V_ORTGUN, BORC_ORTVADE = :V_BORC_ORTVADE, BORC_ORTGUN = :V_BORC_ORTGUN
   WHERE C.CARIKOD = :CARIKOD
     AND (C.ORTVADE IS DISTINCT FROM :V_ORTVADE OR C.ORTVADE_BORC IS DISTINCT FROM :V_ORTVADE_BORC
          OR C.ORTVADE_ALACAK IS DISTINCT FROM :V_ORTVADE_ALACAK OR C.ORTGUN IS DISTINCT FROM :V_ORTGUN
          OR C.BORC_ORTVADE IS DISTINCT FROM :V_BORC_ORTVADE OR C.BORC_ORTGUN IS DISTINCT FROM :V_BORC_ORTGUN);
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM', NULL);
END^

-- The average due dates of every account.
CREATE PROCEDURE ORTALAMA_VADE_CARI_RUN
AS
  DECLARE K VARCHAR(17);
BEGIN
  FOR SELECT C.CARIKOD FROM CARI_BASLIK C INTO :K DO
    EXECUTE PROCEDURE ORTALAMA_VADE_CARI (:K);
END^

/*
 * The row of CARI_HAREKET_KURLU that mirrors one detail row: written, moved
 * or removed with it. The detail row's trigger gives the row as it now is
 * (an account K empty: the row is gone), so the mirror costs no read of the
 * detail row; YENI 1 says the detail row was just made and has no mirror
 * yet. The amount in the account's currency is the row's own when the
 * currencies agree, else the firm's-currency amount at the account
 * currency's rate of the row's day (KUR_GIRILMEMIS when there is none).
 */
CREATE PROCEDURE CARI_KURLU_YAZ (
  AYRINTI BIGINT, YENI SMALLINT = 0, K VARCHAR(17) = NULL, HPB SMALLINT = NULL, T TIMESTAMP = NULL,
  BRC NUMERIC(18, 2) = NULL, ALC NUMERIC(18, 2) = NULL, KB NUMERIC(18, 2) = NULL, KA NUMERIC(18, 2) = NULL,
  IK SMALLINT = NULL, INO BIGINT = NULL, DNO VARCHAR(30) = NULL, IAD SMALLINT = NULL, ACK VARCHAR(40) = NULL,
  TP SMALLINT = NULL, IT SMALLINT = NULL, VD TIMESTAMP = NULL, MK NUMERIC(18, 4) = NULL,
  BF NUMERIC(18, 6) = NULL, SM SMALLINT = NULL, RS SMALLINT = NULL)
AS
  DECLARE CPB SMALLINT;
  DECLARE KUR NUMERIC(18, 8);
BEGIN
  IF (K IS NULL) THEN
  BEGIN
    DELETE FROM CARI_HAREKET_KURLU WHERE AYRINTI_INDEXNO = :AYRINTI;
    EXIT;
  END
  SELECT C.PARABIRIMI FROM CARI_BASLIK C WHERE C.CARIKOD = :K INTO :CPB;
  CPB = COALESCE(CPB, 0);
  IF (CPB = HPB) THEN
  BEGIN
    BRC = KB;
    ALC = KA;
  END
  ELSE IF (CPB <> 0) THEN
  BEGIN
    EXECUTE PROCEDURE GUNUN_KURU (:CPB, CAST(:T AS DATE)) RETURNING_VALUES :KUR;
    BRC = TUTAR_BOL_KUR(BRC, KUR);
    ALC = TUTAR_BOL_KUR(ALC, KUR);
  END

  IF (YENI = 1) THEN
    INSERT INTO CARI_HAREKET_KURLU (CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, IADE, ACIKLAMA,
                                    TIPI, ISLEMTURU, VADE, MIKTAR, BFIYAT, S_MERKEZI, RESMI, LINEINDEX,
                                    AYRINTI_INDEXNO)
    VALUES (:K, :T, :IK, :INO, :DNO, :BRC, :ALC, :IAD, :ACK, :TP, :IT, :VD, :MK, :BF, :SM, :RS, :INO, :AYRINTI);
  ELSE
    UPDATE OR INSERT INTO CARI_HAREKET_KURLU (CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, BORC,
                                              ALACAK, IADE, ACIKLAMA, TIPI, ISLEMTURU, VADE, MIKTAR,
                                              BFIYAT, S_MERKEZI, RESMI, LINEINDEX, AYRINTI_INDEXNO)
    VALUES (:K, :T, :IK, :INO, :DNO, :BRC, :ALC, :IAD, :ACK, :TP, :IT, :VD, :MK, :BF, :SM, :RS,
            :INO, :AYRINTI)
    MATCHING (AYRINTI_INDEXNO);
END^

/*
 * The posting procedure of CARI_HAREKET, the one way a document writes an
 * account's general movement. The movement is named by the document kind's
 * code and the document's (or line's) number, ISLEMKODU and ISLEMNO; one
 * pair is one movement. Called with an account it writes the movement, in
 * place when it exists (a changed document keeps its row and number); called
 * without one (CARIKOD empty, as EXECUTE PROCEDURE CARI_HAREKET_YAZ (code,
 * number) leaves it) it removes it. KAYITSEKLI and MUHASEBEDURUM are set
 * when the movement is made and left to their own owners afterwards.
 * The card's totals follow through CARI_HAREKET_AIUD; no other row is read
 * or written, so the cost does not depend on the account's history.
 */
CREATE PROCEDURE CARI_HAREKET_YAZ (
  ISLEMKODU SMALLINT, ISLEMNO BIGINT,
  CARIKOD VARCHAR(17) = NULL, TARIHSAAT TIMESTAMP = NULL, VADE TIMESTAMP = NULL,
  DOSYANO VARCHAR(30) = NULL, BORC NUMERIC(18, 2) = 0, ALACAK NUMERIC(18, 2) = 0,
  TIPI SMALLINT = NULL, ISLEMTURU SMALLINT = NULL, IADE SMALLINT = 0, ACIKLAMA VARCHAR(40) = NULL,
  S_MERKEZI SMALLINT = NULL, RESMI SMALLINT = NULL, KAYITSEKLI SMALLINT = 0, MUHASEBEDURUM SMALLINT = 0)
AS
BEGIN
  IF (CARIKOD IS NULL) THEN
  BEGIN
    DELETE FROM CARI_HAREKET H WHERE H.ISLEMKODU = :ISLEMKODU AND H.ISLEMNO = :ISLEMNO;
    EXIT;
  END
  UPDATE CARI_HAREKET H
     SET CARIKOD = :CARIKOD, TARIHSAAT = :TARIHSAAT, VADE = :VADE, DOSYANO = :DOSYANO, BORC = :BORC,
         ALACAK = :ALACAK, TIPI = :TIPI, ISLEMTURU = :ISLEMTURU, IADE = :IADE, ACIKLAMA = :ACIKLAMA,
         S_MERKEZI = :S_MERKEZI, RESMI = :RESMI
   WHERE H.ISLEMKODU = :ISLEMKODU AND H.ISLEMNO = :ISLEMNO;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO CARI_HAREKET (CARIKOD, TARIHSAAT, VADE, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, TIPI,
                              ISLEMTURU, IADE, ACIKLAMA, S_MERKEZI, RESMI, KAYITSEKLI, MUHASEBEDURUM)
    VALUES (:CARIKOD, :TARIHSAAT, :VADE, :ISLEMKODU, :ISLEMNO, :DOSYANO, :BORC, :ALACAK, :TIPI,
            :ISLEMTURU, :IADE, :ACIKLAMA, :S_MERKEZI, :RESMI, :KAYITSEKLI, :MUHASEBEDURUM);
END^

/*
 * The posting procedure of CARI_HAREKET_AYRINTI, the one way a document
 * writes a detail row: as CARI_HAREKET_YAZ, named by (ISLEMKODU, ISLEMNO),
 * written in place or made, removed when called without an account. Of
 * each amount the document gives the side it knows (BORC in the firm's
 * currency or KBORC in PARABIRIMI, likewise ALACAK and KALACAK) or both;
 * a side left empty is worked out from the other at the rate, on a change
 * as on a new row (CARI_HAREKET_AYRINTI_BIU). The per-currency totals and
 * the row in the account's currency follow through CARI_HAREKET_AYRINTI_AIUD.
 */
CREATE PROCEDURE CARI_AYRINTI_YAZ (
  ISLEMKODU SMALLINT, ISLEMNO BIGINT,
  CARIKOD VARCHAR(17) = NULL, TARIHSAAT TIMESTAMP = NULL, VADE TIMESTAMP = NULL,
  DOSYANO VARCHAR(30) = NULL, BORC NUMERIC(18, 2) = NULL, ALACAK NUMERIC(18, 2) = NULL,
  KBORC NUMERIC(18, 2) = NULL, KALACAK NUMERIC(18, 2) = NULL, PARABIRIMI SMALLINT = 0,
  PARAKUR NUMERIC(18, 8) = NULL, TIPI SMALLINT = NULL, ISLEMTURU SMALLINT = NULL, IADE SMALLINT = 0,
  ACIKLAMA VARCHAR(40) = NULL, S_MERKEZI SMALLINT = NULL, RESMI SMALLINT = NULL,
  MIKTAR NUMERIC(18, 4) = NULL, BFIYAT NUMERIC(18, 6) = NULL, URUNKODU VARCHAR(30) = NULL,
  KAYITSEKLI SMALLINT = 0, MUHASEBEDURUM SMALLINT = 0, YENI SMALLINT = 0)
AS
BEGIN
  IF (CARIKOD IS NULL) THEN
  BEGIN
    DELETE FROM CARI_HAREKET_AYRINTI H WHERE H.ISLEMKODU = :ISLEMKODU AND H.ISLEMNO = :ISLEMNO;
    EXIT;
  END
  -- YENI 1: the caller's document or line was just made, so it has no row
  -- to write in place and the lookup by its source is skipped.
  IF (YENI = 0) THEN
  BEGIN
    UPDATE CARI_HAREKET_AYRINTI H
       SET CARIKOD = :CARIKOD, TARIHSAAT = :TARIHSAAT, VADE = :VADE, DOSYANO = :DOSYANO, BORC = :BORC,
           ALACAK = :ALACAK, KBORC = :KBORC, KALACAK = :KALACAK, PARABIRIMI = :PARABIRIMI,
           PARAKUR = :PARAKUR, TIPI = :TIPI, ISLEMTURU = :ISLEMTURU, IADE = :IADE, ACIKLAMA = :ACIKLAMA,
           S_MERKEZI = :S_MERKEZI, RESMI = :RESMI, MIKTAR = :MIKTAR, BFIYAT = :BFIYAT, URUNKODU = :URUNKODU
     WHERE H.ISLEMKODU = :ISLEMKODU AND H.ISLEMNO = :ISLEMNO;
    IF (ROW_COUNT > 0) THEN
      EXIT;
  END
  INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, VADE, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK,
                                    KBORC, KALACAK, PARABIRIMI, PARAKUR, TIPI, ISLEMTURU, IADE, ACIKLAMA,
                                    S_MERKEZI, RESMI, MIKTAR, BFIYAT, URUNKODU, KAYITSEKLI, MUHASEBEDURUM)
  VALUES (:CARIKOD, :TARIHSAAT, :VADE, :ISLEMKODU, :ISLEMNO, :DOSYANO, :BORC, :ALACAK,
          :KBORC, :KALACAK, :PARABIRIMI, :PARAKUR, :TIPI, :ISLEMTURU, :IADE, :ACIKLAMA,
          :S_MERKEZI, :RESMI, :MIKTAR, :BFIYAT, :URUNKODU, :KAYITSEKLI, :MUHASEBEDURUM);
END^

SET TERM ; ^

/* ------------------------------------------------- views with the balances */

/*
 * Views that carry the running balances, computed when read. Each starts
 * from the card: a query that names the account (WHERE CARIKOD = ...) finds
 * the card by its key and walks that account's rows alone; a query over
 * every account walks each in turn. The balance of a row is the account's
 * after it whatever else the query leaves out, so filters on dates, sides
 * or kinds keep the balances of the full card. Finding movements by
 * anything but the account belongs on the tables, not on these views.
 */

-- The general movements with their running balance BAKIYE.
CREATE VIEW VW_CARI_HAREKET (
  INDEXNO, CARIKOD, TARIHSAAT, ISLEMKODU, ISLEMNO, DOSYANO, BORC, ALACAK, BAKIYE, TIPI,
  ISLEMTURU, IADE, VADE, ACIKLAMA, S_MERKEZI, RESMI, KAYITSEKLI, MUHASEBEDURUM, ORTVADE) AS
SELECT
  H.INDEXNO, C.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.BORC, H.ALACAK, Y.BAKIYE,
  H.TIPI, H.ISLEMTURU, H.IADE, H.VADE, H.ACIKLAMA, H.S_MERKEZI, H.RESMI, H.KAYITSEKLI,
  H.MUHASEBEDURUM, H.ORTVADE
FROM CARI_BASLIK C
LEFT JOIN CARI_HAREKET_BAKIYELI(C.CARIKOD) Y ON 1 = 1
JOIN CARI_HAREKET H ON H.INDEXNO = Y.INDEXNO;

/*
 * The detail rows with their names, for the card's template prints.
 * Display columns: ISLEMKODU_GOSTER, HAREKET_TIPI and HAREKET_ISLEMTURU as
 * the card's pages name them (an opening row has no payment form, code 6 is
 * "Havale", an empty form is "Stok"); ISLEMKODUGOSTER and TIPIGOSTER as the
 * general lists name them; ISLEMTURUGOSTER the plain name of the form.
 * PARABIRIMI is the currency's name. BAKIYE is the running balance in the
 * firm's currency, KALANBAKIYE the one in the row's currency. STOK_ADI stays
 * empty until the stock script, which owns the stock card, redefines the
 * view with its join (starting from the card and CARI_AYRINTI_BAKIYELI as
 * here). IADE and RESMI carry the card's movement filter.
 */
CREATE VIEW VW_CARI_HAREKET_AYRINTI (
  SIRANO, CARIKOD, CARI_ADSOYAD, TARIHSAAT, ISLEMKODU_GOSTER, ISLEMNO, DOSYANO,
  BORC, ALACAK, IADE, HAREKET_ACIKLAMA, HAREKET_TIPI, PARABIRIMI, PARAKUR,
  HAREKET_ISLEMTURU, VADE, BAKIYE, MIKTAR, BIRIMFIYAT, KBORC, KALACAK,
  KALANBAKIYE, SORUMLULUK_MERKEZI, S_MERKEZI, TIPI, TIPIGOSTER, ISLEMKODU,
  ISLEMKODUGOSTER, ISLEMTURU, ISLEMTURUGOSTER, URUNKODU, STOK_ADI, RESMI) AS
SELECT
  H.INDEXNO, C.CARIKOD, C.ADISOYADI, H.TARIHSAAT, K.KART_ADI, H.ISLEMNO, H.DOSYANO,
  H.BORC, H.ALACAK, H.IADE, H.ACIKLAMA, T.KART_ADI, P.KURADI, H.PARAKUR,
  CASE
    WHEN H.TIPI = 0 THEN NULL
    WHEN H.ISLEMKODU = 6 THEN 'Havale'
    WHEN H.ISLEMTURU IS NULL THEN 'Stok'
    ELSE U.ADI
  END,
  H.VADE, Y.BAKIYE, H.MIKTAR, H.BFIYAT, H.KBORC, H.KALACAK,
  Y.KBAKIYE, M.ACIKLAMA, H.S_MERKEZI, H.TIPI, T.LISTE_ADI, H.ISLEMKODU,
  K.LISTE_ADI, H.ISLEMTURU, U.ADI, H.URUNKODU, CAST(NULL AS VARCHAR(100)), H.RESMI
FROM CARI_BASLIK C
LEFT JOIN CARI_AYRINTI_BAKIYELI(C.CARIKOD) Y ON 1 = 1
JOIN CARI_HAREKET_AYRINTI H ON H.INDEXNO = Y.INDEXNO
LEFT JOIN CARI_ISLEM_KODLARI K ON K.ISLEMKODU = H.ISLEMKODU
LEFT JOIN CARI_HAREKET_TIPLERI T ON T.TIPI = H.TIPI
LEFT JOIN CARI_ISLEM_TURLERI U ON U.ISLEMTURU = H.ISLEMTURU
LEFT JOIN KUR_BASLIK P ON P.KURNO = H.PARABIRIMI
LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI;

-- The same for the rows in the account's own currency; BAKIYE and
-- KALANBAKIYE are both the running balance in that currency.
CREATE VIEW VW_CARI_HAREKET_KURLU (
  SIRANO, CARIKOD, CARI_ADSOYAD, TARIHSAAT, ISLEMKODU_GOSTER, ISLEMNO, DOSYANO,
  BORC, ALACAK, IADE, HAREKET_ACIKLAMA, HAREKET_TIPI,
  HAREKET_ISLEMTURU, VADE, BAKIYE, MIKTAR, BIRIMFIYAT,
  KALANBAKIYE, SORUMLULUK_MERKEZI, S_MERKEZI, TIPI, TIPIGOSTER, ISLEMKODU,
  ISLEMKODUGOSTER, ISLEMTURU, ISLEMTURUGOSTER, RESMI) AS
SELECT
  H.INDEXNO, C.CARIKOD, C.ADISOYADI, H.TARIHSAAT, K.KART_ADI, H.ISLEMNO, H.DOSYANO,
  H.BORC, H.ALACAK, H.IADE, H.ACIKLAMA, T.KART_ADI,
  CASE
    WHEN H.TIPI = 0 THEN NULL
    WHEN H.ISLEMKODU = 6 THEN 'Havale'
    WHEN H.ISLEMTURU IS NULL THEN 'Stok'
    ELSE U.ADI
  END,
  H.VADE, Y.BAKIYE, H.MIKTAR, H.BFIYAT,
  Y.BAKIYE, M.ACIKLAMA, H.S_MERKEZI, H.TIPI, T.LISTE_ADI, H.ISLEMKODU,
  K.LISTE_ADI, H.ISLEMTURU, U.ADI, H.RESMI
FROM CARI_BASLIK C
LEFT JOIN CARI_KURLU_BAKIYELI(C.CARIKOD) Y ON 1 = 1
JOIN CARI_HAREKET_KURLU H ON H.INDEXNO = Y.INDEXNO
LEFT JOIN CARI_ISLEM_KODLARI K ON K.ISLEMKODU = H.ISLEMKODU
LEFT JOIN CARI_HAREKET_TIPLERI T ON T.TIPI = H.TIPI
LEFT JOIN CARI_ISLEM_TURLERI U ON U.ISLEMTURU = H.ISLEMTURU
LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI;

SET TERM ^ ;

/* ---------------------------------------------------------------- triggers */

/*
 * Keeps true: every province has a number; one given explicitly (the plate
 * codes, a copy from last year) pulls the generator up so a drawn number is
 * always free.
 */
CREATE TRIGGER CARI_IL_BI FOR CARI_IL
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.ILKODU IS NULL OR NEW.ILKODU = 0) THEN
    NEW.ILKODU = NEXT VALUE FOR GEN_CARI_IL;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_CARI_IL, 0);
    IF (NEW.ILKODU > SON) THEN
      SON = GEN_ID(GEN_CARI_IL, NEW.ILKODU - SON);
  END
END^

/*
 * Keeps true: the province names shown on the cards (ISILGOS, EVILGOS)
 * follow a renamed province.
 */
CREATE TRIGGER CARI_IL_AU FOR CARI_IL
ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF (NEW.ILADI IS DISTINCT FROM OLD.ILADI OR NEW.ILKODU <> OLD.ILKODU) THEN
  BEGIN
    UPDATE CARI_BASLIK SET ISILGOS = NEW.ILADI WHERE ISIL = OLD.ILKODU;
    UPDATE CARI_BASLIK SET EVILGOS = NEW.ILADI WHERE EVIL = OLD.ILKODU;
  END
END^

-- Keeps true: every district has a number, as for provinces.
CREATE TRIGGER CARI_ILCE_BI FOR CARI_ILCE
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.ILCEID IS NULL OR NEW.ILCEID = 0) THEN
    NEW.ILCEID = NEXT VALUE FOR GEN_CARI_ILCE;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_CARI_ILCE, 0);
    IF (NEW.ILCEID > SON) THEN
      SON = GEN_ID(GEN_CARI_ILCE, NEW.ILCEID - SON);
  END
END^

-- Keeps true: the district name on the cards follows a renamed district.
CREATE TRIGGER CARI_ILCE_AU FOR CARI_ILCE
ACTIVE AFTER UPDATE POSITION 0
AS
BEGIN
  IF (NEW.ILCEADI IS DISTINCT FROM OLD.ILCEADI) THEN
    UPDATE CARI_BASLIK SET ISILCE = NEW.ILCEADI WHERE ISILCEID = NEW.ILCEID;
END^

/*
 * Keeps true: CARI_ILX is CARI_IL under its other name. A row written
 * through it lands in CARI_IL; writing a province that exists updates it,
 * so copying both names of the table from last year makes no duplicates.
 */
CREATE TRIGGER CARI_ILX_BIUD FOR CARI_ILX
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (INSERTING) THEN
    UPDATE OR INSERT INTO CARI_IL (ILKODU, ILADI) VALUES (NEW.ILKODU, NEW.ILADI) MATCHING (ILKODU);
  ELSE IF (UPDATING) THEN
    UPDATE CARI_IL SET ILKODU = NEW.ILKODU, ILADI = NEW.ILADI WHERE ILKODU = OLD.ILKODU;
  ELSE
    DELETE FROM CARI_IL WHERE ILKODU = OLD.ILKODU;
END^

-- Keeps true: CARI_ILCEX is CARI_ILCE under its other name, as CARI_ILX.
CREATE TRIGGER CARI_ILCEX_BIUD FOR CARI_ILCEX
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (INSERTING) THEN
    UPDATE OR INSERT INTO CARI_ILCE (ILCEID, ILKODU, ILCEADI)
      VALUES (NEW.ILCEID, NEW.ILKODU, NEW.ILCEADI) MATCHING (ILCEID);
  ELSE IF (UPDATING) THEN
    UPDATE CARI_ILCE SET ILCEID = NEW.ILCEID, ILKODU = NEW.ILKODU, ILCEADI = NEW.ILCEADI
     WHERE ILCEID = OLD.ILCEID;
  ELSE
    DELETE FROM CARI_ILCE WHERE ILCEID = OLD.ILCEID;
END^

-- Keeps true: every tax office has a number drawn from its generator.
CREATE TRIGGER CARI_VERGI_DAIRESI_BI FOR CARI_VERGI_DAIRESI
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.CARI_VERGI_DAIRESI_ID IS NULL OR NEW.CARI_VERGI_DAIRESI_ID = 0) THEN
    NEW.CARI_VERGI_DAIRESI_ID = NEXT VALUE FOR GEN_CARI_VERGI_DAIRESI;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_CARI_VERGI_DAIRESI, 0);
    IF (NEW.CARI_VERGI_DAIRESI_ID > SON) THEN
      SON = GEN_ID(GEN_CARI_VERGI_DAIRESI, NEW.CARI_VERGI_DAIRESI_ID - SON);
  END
END^

-- Keeps true: CARI_VERGI_DAIRESIX is CARI_VERGI_DAIRESI under its other name.
CREATE TRIGGER CARI_VERGI_DAIRESIX_BIUD FOR CARI_VERGI_DAIRESIX
ACTIVE BEFORE INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (INSERTING) THEN
    UPDATE OR INSERT INTO CARI_VERGI_DAIRESI (CARI_VERGI_DAIRESI_ID, VERGI_DAIRESI_KODU,
                                              VERGI_DAIRESI_IL, VERGI_DAIRESI_ADI)
      VALUES (NEW.CARI_VERGI_DAIRESI_ID, NEW.VERGI_DAIRESI_KODU, NEW.VERGI_DAIRESI_IL,
              NEW.VERGI_DAIRESI_ADI)
      MATCHING (CARI_VERGI_DAIRESI_ID);
  ELSE IF (UPDATING) THEN
    UPDATE CARI_VERGI_DAIRESI
       SET CARI_VERGI_DAIRESI_ID = NEW.CARI_VERGI_DAIRESI_ID, VERGI_DAIRESI_KODU = NEW.VERGI_DAIRESI_KODU,
           VERGI_DAIRESI_IL = NEW.VERGI_DAIRESI_IL, VERGI_DAIRESI_ADI = NEW.VERGI_DAIRESI_ADI
     WHERE CARI_VERGI_DAIRESI_ID = OLD.CARI_VERGI_DAIRESI_ID;
  ELSE
    DELETE FROM CARI_VERGI_DAIRESI WHERE CARI_VERGI_DAIRESI_ID = OLD.CARI_VERGI_DAIRESI_ID;
END^

-- Keeps true: every responsibility centre has a number from its generator.
CREATE TRIGGER SORUMLULUK_MERKEZI_BI FOR SORUMLULUK_MERKEZI
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_SORUMLULUK_MERKEZI;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_SORUMLULUK_MERKEZI, 0);
    IF (NEW.INDEXNO > SON) THEN
      SON = GEN_ID(GEN_SORUMLULUK_MERKEZI, NEW.INDEXNO - SON);
  END
END^

/*
 * Keeps true on every write of a card:
 *   - a code is used once: a second card with it raises CARI_VAR (the key
 *     refuses it as well, but without saying what is wrong);
 *   - the columns the database computes: ADISOYADI from the two title
 *     lines, the province names, the district name of a chosen district
 *     (which must lie in the chosen province), the search columns;
 *   - a card is active or passive, never neither.
 * The database's own updates of the totals (CARI_TOPLAM_YAZ,
 * CARI_TOPLAM_EKLE, ORTALAMA_VADE_CARI, under their transaction flag) change
 * nothing of this, so every posting's card update passes straight through.
 */
CREATE TRIGGER CARI_BASLIK_BIU FOR CARI_BASLIK
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
  DECLARE AD VARCHAR(20);
BEGIN
  IF (UPDATING) THEN
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM') IS NOT NULL) THEN
      EXIT;

  IF (INSERTING OR NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD) THEN
    IF (EXISTS (SELECT 1 FROM CARI_BASLIK C WHERE C.CARIKOD = NEW.CARIKOD)) THEN
      EXCEPTION CARI_VAR;

  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR GEN_CARI_BASLIK;
    ELSE
    BEGIN
      SON = GEN_ID(GEN_CARI_BASLIK, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(GEN_CARI_BASLIK, NEW.INDEXNO - SON);
    END
  END

  NEW.AKTIF = COALESCE(NEW.AKTIF, 1);
  NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);
  NEW.ADISOYADI = TRIM(COALESCE(TRIM(NEW.FIRMAUNVANI1), '') || ' ' || COALESCE(TRIM(NEW.FIRMAUNVANI2), ''));

  AD = NULL;
  SELECT I.ILADI FROM CARI_IL I WHERE I.ILKODU = NEW.ISIL INTO :AD;
  NEW.ISILGOS = AD;
  AD = NULL;
  SELECT I.ILADI FROM CARI_IL I WHERE I.ILKODU = NEW.EVIL INTO :AD;
  NEW.EVILGOS = AD;
  -- A district chosen from the list names the district; one of another
  -- province (the province was changed after it) is no choice any more.
  IF (NEW.ISILCEID IS NOT NULL) THEN
  BEGIN
    AD = NULL;
    SELECT D.ILCEADI FROM CARI_ILCE D WHERE D.ILCEID = NEW.ISILCEID AND D.ILKODU = NEW.ISIL INTO :AD;
    IF (AD IS NULL) THEN
      NEW.ISILCEID = NULL;
    ELSE
      NEW.ISILCE = AD;
  END

  NEW.ARA_KOD = TR_BUYUK(NEW.CARIKOD);
  NEW.ARA_UNVAN1 = TR_BUYUK(NEW.FIRMAUNVANI1);
  NEW.ARA_UNVAN2 = TR_BUYUK(NEW.FIRMAUNVANI2);
END^

/*
 * Keeps true on a new card: its totals are those of its movements. Totals
 * typed on a new card are the account's balance brought in from before, so
 * they become its opening row (CARI_BASLIK_AI) and come back through it;
 * here they are parked for that trigger and the card starts at zero.
 */
CREATE TRIGGER CARI_BASLIK_BI FOR CARI_BASLIK
ACTIVE BEFORE INSERT POSITION 1
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_DEVIR_BORC', COALESCE(NEW.TOPLAMBORC, 0));
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_DEVIR_ALACAK', COALESCE(NEW.TOPLAMALACAK, 0));
  NEW.TOPLAMBORC = 0;
  NEW.TOPLAMALACAK = 0;
  NEW.BAKIYE = 0;
  NEW.HAREKET_SAYISI = 0;
  NEW.ORTVADE = NULL;
  NEW.ORTVADE_BORC = NULL;
  NEW.ORTVADE_ALACAK = NULL;
  NEW.ORTGUN = NULL;
  NEW.BORC_ORTVADE = NULL;
  NEW.BORC_ORTGUN = NULL;
END^

/*
 * Keeps true: totals typed on a new card are an opening row in the firm's
 * currency, dated 1 January of the working year.
 */
CREATE TRIGGER CARI_BASLIK_AI FOR CARI_BASLIK
ACTIVE AFTER INSERT POSITION 0
AS
  DECLARE TB NUMERIC(18, 2);
  DECLARE TA NUMERIC(18, 2);
  DECLARE YIL INTEGER;
  DECLARE X INTEGER;
BEGIN
  TB = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_DEVIR_BORC') AS NUMERIC(18, 2));
  TA = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_DEVIR_ALACAK') AS NUMERIC(18, 2));
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_DEVIR_BORC', NULL);
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_DEVIR_ALACAK', NULL);
  IF (COALESCE(TB, 0) <> 0 OR COALESCE(TA, 0) <> 0) THEN
  BEGIN
    SELECT FIRST 1 F.CARIYIL FROM FIRMA F INTO :YIL;
    IF (YIL IS NULL OR YIL < 1900) THEN
      YIL = EXTRACT(YEAR FROM CURRENT_DATE);
    INSERT INTO CARI_HAREKET_AYRINTI (CARIKOD, TARIHSAAT, VADE, ISLEMKODU, TIPI, PARABIRIMI, PARAKUR,
                                      BORC, ALACAK, ACIKLAMA, KAYITSEKLI, MUHASEBEDURUM)
    VALUES (NEW.CARIKOD, CAST(:YIL || '-01-01' AS TIMESTAMP), CAST(:YIL || '-01-01' AS TIMESTAMP), 0, 0, 0, 1,
            :TB, :TA, 'Devir Hareketi', 1, 0);
  END
END^

/*
 * Keeps true on a change of a card:
 *   - an account that has movements keeps its code and its currency
 *     (CARIDEGISTIRILEMEZ): its movements are filed under the one and
 *     valued in the other;
 *   - the totals and average due dates are the database's: a write from
 *     outside leaves them as they were; only CARI_TOPLAM_YAZ and
 *     ORTALAMA_VADE_CARI, which set the transaction's flag, change them.
 */
CREATE TRIGGER CARI_BASLIK_BU FOR CARI_BASLIK
ACTIVE BEFORE UPDATE POSITION 1
AS
BEGIN
  IF (NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD OR NEW.PARABIRIMI IS DISTINCT FROM OLD.PARABIRIMI) THEN
    IF (EXISTS (SELECT 1 FROM CARI_HAREKET H WHERE H.CARIKOD = OLD.CARIKOD)
        OR EXISTS (SELECT 1 FROM CARI_HAREKET_AYRINTI H WHERE H.CARIKOD = OLD.CARIKOD)) THEN
      EXCEPTION CARIDEGISTIRILEMEZ;

  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_CARI_TOPLAM') IS NULL) THEN
  BEGIN
    NEW.TOPLAMBORC = OLD.TOPLAMBORC;
    NEW.TOPLAMALACAK = OLD.TOPLAMALACAK;
    NEW.BAKIYE = OLD.BAKIYE;
    NEW.HAREKET_SAYISI = OLD.HAREKET_SAYISI;
    NEW.ORTVADE = OLD.ORTVADE;
    NEW.ORTVADE_BORC = OLD.ORTVADE_BORC;
    NEW.ORTVADE_ALACAK = OLD.ORTVADE_ALACAK;
    NEW.ORTGUN = OLD.ORTGUN;
    NEW.BORC_ORTVADE = OLD.BORC_ORTVADE;
    NEW.BORC_ORTGUN = OLD.BORC_ORTGUN;
  END
END^

/*
 * Keeps true: an account with movements is not deleted (CARISILINEMEZ);
 * the movements would lose their account.
 */
CREATE TRIGGER CARI_BASLIK_BD FOR CARI_BASLIK
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM CARI_HAREKET H WHERE H.CARIKOD = OLD.CARIKOD)
      OR EXISTS (SELECT 1 FROM CARI_HAREKET_AYRINTI H WHERE H.CARIKOD = OLD.CARIKOD)
      OR EXISTS (SELECT 1 FROM CARI_HAREKET_KURLU H WHERE H.CARIKOD = OLD.CARIKOD)) THEN
    EXCEPTION CARISILINEMEZ;
END^

-- Keeps true: a deleted account leaves no per-currency totals behind.
CREATE TRIGGER CARI_BASLIK_AD FOR CARI_BASLIK
ACTIVE AFTER DELETE POSITION 0
AS
BEGIN
  DELETE FROM CARI_HAREKET_AYRINTI_TOPLAM WHERE CARIKOD = OLD.CARIKOD;
END^

/*
 * Keeps true for a general movement:
 *   - it has a number from its generator (one brought along pulls it up);
 *   - it belongs to an account, and no document is filed for a passive one
 *     (CARI_PASIF); an opening row (ISLEMKODU 0) is the balance brought in,
 *     not a document, and is accepted;
 *   - empty amounts are 0.
 */
CREATE TRIGGER CARI_HAREKET_BIU FOR CARI_HAREKET
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
  DECLARE AKT SMALLINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR CARIHAREKET;
    ELSE
    BEGIN
      SON = GEN_ID(CARIHAREKET, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(CARIHAREKET, NEW.INDEXNO - SON);
    END
  END
  NEW.BORC = COALESCE(NEW.BORC, 0);
  NEW.ALACAK = COALESCE(NEW.ALACAK, 0);
  IF (INSERTING OR NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD) THEN
  BEGIN
    SELECT C.AKTIF FROM CARI_BASLIK C WHERE C.CARIKOD = NEW.CARIKOD INTO :AKT;
    IF (ROW_COUNT = 0) THEN
      EXCEPTION CARI_TANIMSIZ;
    IF (AKT = 0 AND COALESCE(NEW.ISLEMKODU, -1) <> 0) THEN
      EXCEPTION CARI_PASIF;
  END
END^

/*
 * Keeps true after a general movement is written, moved or removed: the
 * card's totals are the sums of its movements and HAREKET_SAYISI their
 * number, and CARI_HAREKET_AY the sums of each month, all changed by the
 * difference (CARI_TOPLAM_EKLE, CARI_AY_EKLE), so only the card row and the
 * month's row are written besides the movement.
 * Running balances are computed when read; no later row is touched. A
 * change that leaves account and amounts as they were (the recomputation
 * of the stored balance among them) does nothing further.
 */
CREATE TRIGGER CARI_HAREKET_AIUD FOR CARI_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (UPDATING) THEN
  BEGIN
    IF (NEW.CARIKOD IS NOT DISTINCT FROM OLD.CARIKOD) THEN
    BEGIN
      IF (NEW.BORC <> OLD.BORC OR NEW.ALACAK <> OLD.ALACAK) THEN
        EXECUTE PROCEDURE CARI_TOPLAM_EKLE (NEW.CARIKOD, NEW.BORC - OLD.BORC, NEW.ALACAK - OLD.ALACAK, 0);
      IF (CARI_AYI(NEW.TARIHSAAT) <> CARI_AYI(OLD.TARIHSAAT)) THEN
      BEGIN
        EXECUTE PROCEDURE CARI_AY_EKLE (OLD.CARIKOD, OLD.TARIHSAAT, -OLD.BORC, -OLD.ALACAK);
        EXECUTE PROCEDURE CARI_AY_EKLE (NEW.CARIKOD, NEW.TARIHSAAT, NEW.BORC, NEW.ALACAK);
      END
      ELSE IF (NEW.BORC <> OLD.BORC OR NEW.ALACAK <> OLD.ALACAK) THEN
        EXECUTE PROCEDURE CARI_AY_EKLE (NEW.CARIKOD, NEW.TARIHSAAT, NEW.BORC - OLD.BORC, NEW.ALACAK - OLD.ALACAK);
      EXIT;
    END
  END
  IF (DELETING OR UPDATING) THEN
  BEGIN
    EXECUTE PROCEDURE CARI_TOPLAM_EKLE (OLD.CARIKOD, -OLD.BORC, -OLD.ALACAK, -1);
    EXECUTE PROCEDURE CARI_AY_EKLE (OLD.CARIKOD, OLD.TARIHSAAT, -OLD.BORC, -OLD.ALACAK);
  END
  IF (INSERTING OR UPDATING) THEN
  BEGIN
    EXECUTE PROCEDURE CARI_TOPLAM_EKLE (NEW.CARIKOD, NEW.BORC, NEW.ALACAK, 1);
    EXECUTE PROCEDURE CARI_AY_EKLE (NEW.CARIKOD, NEW.TARIHSAAT, NEW.BORC, NEW.ALACAK);
  END
END^

/*
 * Keeps true for a detail row:
 *   - it has a number from its generator;
 *   - it names its currency and rate: the firm's currency is at 1, a
 *     foreign currency without a rate takes the rate of the row's day;
 *   - both sides of each amount are there: the one given is kept and the
 *     other follows from the rate (firm's currency = row's currency x rate),
 *     also when a change of amount or rate leaves the other side as it was
 *     or writes it empty;
 *   - no document is filed for a passive account (CARI_PASIF), as for
 *     CARI_HAREKET.
 */
CREATE TRIGGER CARI_HAREKET_AYRINTI_BIU FOR CARI_HAREKET_AYRINTI
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
  DECLARE AKT SMALLINT;
  DECLARE YENIDEN SMALLINT;
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR CARIHAREKET_AYRINTI;
    ELSE
    BEGIN
      SON = GEN_ID(CARIHAREKET_AYRINTI, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(CARIHAREKET_AYRINTI, NEW.INDEXNO - SON);
    END
  END

  NEW.PARABIRIMI = IIF(COALESCE(NEW.PARABIRIMI, 0) < 0, 0, COALESCE(NEW.PARABIRIMI, 0));
  IF (NEW.PARABIRIMI = 0) THEN
    NEW.PARAKUR = 1;
  ELSE IF (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0) THEN
    EXECUTE PROCEDURE GUNUN_KURU (NEW.PARABIRIMI, CAST(NEW.TARIHSAAT AS DATE)) RETURNING_VALUES NEW.PARAKUR;

  -- On a change, a side written empty is worked out from the other, as on
  -- a new row; of two sides given, one that was not written follows the
  -- side that was.
  YENIDEN = 0;
  IF (UPDATING) THEN
    IF (NEW.PARAKUR IS DISTINCT FROM OLD.PARAKUR OR NEW.PARABIRIMI IS DISTINCT FROM OLD.PARABIRIMI) THEN
      YENIDEN = 1;
  IF (UPDATING) THEN
  BEGIN
    IF (NEW.BORC IS NOT NULL AND NEW.KBORC IS NOT NULL) THEN
      IF (NEW.KBORC IS NOT DISTINCT FROM OLD.KBORC AND (YENIDEN = 1 OR NEW.BORC IS DISTINCT FROM OLD.BORC)) THEN
        NEW.KBORC = NULL;
      ELSE IF (NEW.BORC IS NOT DISTINCT FROM OLD.BORC AND NEW.KBORC IS DISTINCT FROM OLD.KBORC) THEN
        NEW.BORC = NULL;
    IF (NEW.ALACAK IS NOT NULL AND NEW.KALACAK IS NOT NULL) THEN
      IF (NEW.KALACAK IS NOT DISTINCT FROM OLD.KALACAK AND (YENIDEN = 1 OR NEW.ALACAK IS DISTINCT FROM OLD.ALACAK)) THEN
        NEW.KALACAK = NULL;
      ELSE IF (NEW.ALACAK IS NOT DISTINCT FROM OLD.ALACAK AND NEW.KALACAK IS DISTINCT FROM OLD.KALACAK) THEN
        NEW.ALACAK = NULL;
  END

  IF (NEW.BORC IS NULL AND NEW.KBORC IS NULL) THEN NEW.BORC = 0;
  IF (NEW.ALACAK IS NULL AND NEW.KALACAK IS NULL) THEN NEW.ALACAK = 0;
  IF (NEW.BORC IS NULL) THEN NEW.BORC = TUTAR_CARP_KUR(NEW.KBORC, NEW.PARAKUR);
  IF (NEW.ALACAK IS NULL) THEN NEW.ALACAK = TUTAR_CARP_KUR(NEW.KALACAK, NEW.PARAKUR);
  IF (NEW.KBORC IS NULL) THEN NEW.KBORC = TUTAR_BOL_KUR(NEW.BORC, NEW.PARAKUR);
  IF (NEW.KALACAK IS NULL) THEN NEW.KALACAK = TUTAR_BOL_KUR(NEW.ALACAK, NEW.PARAKUR);

  IF (INSERTING OR NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD) THEN
  BEGIN
    SELECT C.AKTIF FROM CARI_BASLIK C WHERE C.CARIKOD = NEW.CARIKOD INTO :AKT;
    IF (ROW_COUNT = 0) THEN
      EXCEPTION CARI_TANIMSIZ;
    IF (AKT = 0 AND COALESCE(NEW.ISLEMKODU, -1) <> 0) THEN
      EXCEPTION CARI_PASIF;
  END
END^

/*
 * Keeps true after a detail row is written, moved or removed:
 *   - the per-currency totals of the account hold it, changed by the
 *     difference;
 *   - an opening row has its general movement in CARI_HAREKET (ISLEMKODU
 *     0, ISLEMNO = the detail row's number), which carries it into the
 *     card's totals; other rows' general movements are their documents';
 *   - its row in the account's own currency mirrors it.
 * Running balances are computed when read; no later row is touched. A
 * change of nothing these depend on (the recomputation of the stored
 * balances among them) does nothing further.
 */
CREATE TRIGGER CARI_HAREKET_AYRINTI_AIUD FOR CARI_HAREKET_AYRINTI
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.CARIKOD IS NOT DISTINCT FROM OLD.CARIKOD AND NEW.TARIHSAAT IS NOT DISTINCT FROM OLD.TARIHSAAT
        AND NEW.DOSYANO IS NOT DISTINCT FROM OLD.DOSYANO AND NEW.BORC = OLD.BORC AND NEW.ALACAK = OLD.ALACAK
        AND NEW.KBORC = OLD.KBORC AND NEW.KALACAK = OLD.KALACAK AND NEW.PARABIRIMI = OLD.PARABIRIMI
        AND NEW.S_MERKEZI IS NOT DISTINCT FROM OLD.S_MERKEZI AND NEW.TIPI IS NOT DISTINCT FROM OLD.TIPI
        AND NEW.ISLEMKODU IS NOT DISTINCT FROM OLD.ISLEMKODU AND NEW.VADE IS NOT DISTINCT FROM OLD.VADE
        AND NEW.ACIKLAMA IS NOT DISTINCT FROM OLD.ACIKLAMA AND NEW.ISLEMTURU IS NOT DISTINCT FROM OLD.ISLEMTURU
        AND NEW.IADE IS NOT DISTINCT FROM OLD.IADE AND NEW.RESMI IS NOT DISTINCT FROM OLD.RESMI
        AND NEW.MIKTAR IS NOT DISTINCT FROM OLD.MIKTAR AND NEW.BFIYAT IS NOT DISTINCT FROM OLD.BFIYAT
        AND NEW.ISLEMNO IS NOT DISTINCT FROM OLD.ISLEMNO) THEN
      EXIT;

  IF (UPDATING AND NEW.CARIKOD = OLD.CARIKOD AND NEW.PARABIRIMI = OLD.PARABIRIMI
      AND COALESCE(NEW.S_MERKEZI, 0) = COALESCE(OLD.S_MERKEZI, 0)) THEN
  BEGIN
    IF (NEW.KBORC <> OLD.KBORC OR NEW.KALACAK <> OLD.KALACAK OR NEW.BORC <> OLD.BORC OR NEW.ALACAK <> OLD.ALACAK) THEN
      EXECUTE PROCEDURE CARI_AYRINTI_TOPLAM_EKLE (NEW.CARIKOD, NEW.PARABIRIMI, NEW.S_MERKEZI,
        NEW.KBORC - OLD.KBORC, NEW.KALACAK - OLD.KALACAK, NEW.BORC - OLD.BORC, NEW.ALACAK - OLD.ALACAK, 1, 0);
  END
  ELSE
  BEGIN
    IF (DELETING OR UPDATING) THEN
      EXECUTE PROCEDURE CARI_AYRINTI_TOPLAM_EKLE (OLD.CARIKOD, OLD.PARABIRIMI, OLD.S_MERKEZI,
        OLD.KBORC, OLD.KALACAK, OLD.BORC, OLD.ALACAK, -1, 1);
    IF (INSERTING OR UPDATING) THEN
      EXECUTE PROCEDURE CARI_AYRINTI_TOPLAM_EKLE (NEW.CARIKOD, NEW.PARABIRIMI, NEW.S_MERKEZI,
        NEW.KBORC, NEW.KALACAK, NEW.BORC, NEW.ALACAK, 1, 1);
  END

  -- The general movement of an opening row.
  IF ((DELETING OR UPDATING) AND OLD.ISLEMKODU = 0 AND OLD.TIPI = 0) THEN
    IF (DELETING OR NEW.ISLEMKODU IS DISTINCT FROM 0 OR NEW.TIPI IS DISTINCT FROM 0
        OR NEW.INDEXNO <> OLD.INDEXNO) THEN
      EXECUTE PROCEDURE CARI_HAREKET_YAZ (0, OLD.INDEXNO);
  IF ((INSERTING OR UPDATING) AND NEW.ISLEMKODU = 0 AND NEW.TIPI = 0) THEN
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (0, NEW.INDEXNO, NEW.CARIKOD, NEW.TARIHSAAT, NEW.VADE, NEW.DOSYANO,
      NEW.BORC, NEW.ALACAK, 0, NULL, NEW.IADE, NEW.ACIKLAMA, NEW.S_MERKEZI, NEW.RESMI, NEW.KAYITSEKLI,
      NEW.MUHASEBEDURUM);

  IF (DELETING) THEN
    DELETE FROM CARI_HAREKET_KURLU K WHERE K.AYRINTI_INDEXNO = OLD.INDEXNO;
  ELSE
    EXECUTE PROCEDURE CARI_KURLU_YAZ (NEW.INDEXNO, IIF(INSERTING, 1, 0), NEW.CARIKOD, NEW.PARABIRIMI,
      NEW.TARIHSAAT, NEW.BORC, NEW.ALACAK, NEW.KBORC, NEW.KALACAK, NEW.ISLEMKODU, NEW.ISLEMNO, NEW.DOSYANO,
      NEW.IADE, NEW.ACIKLAMA, NEW.TIPI, NEW.ISLEMTURU, NEW.VADE, NEW.MIKTAR, NEW.BFIYAT, NEW.S_MERKEZI,
      NEW.RESMI);
END^

-- Keeps true: every row in the account's currency has a number.
CREATE TRIGGER CARI_HAREKET_KURLU_BI FOR CARI_HAREKET_KURLU
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE SON BIGINT;
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR CARIHAREKET_KURLU;
  ELSE
  BEGIN
    SON = GEN_ID(CARIHAREKET_KURLU, 0);
    IF (NEW.INDEXNO > SON) THEN
      SON = GEN_ID(CARIHAREKET_KURLU, NEW.INDEXNO - SON);
  END
  NEW.BORC = COALESCE(NEW.BORC, 0);
  NEW.ALACAK = COALESCE(NEW.ALACAK, 0);
END^

SET TERM ; ^

/* ------------------------------------------------------------------- rows */

INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (0, 'Devir', 'Devir');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (1, 'Satiş Faturası', 'Satiş Faturası');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (2, 'Alış Faturası', 'Alış Faturası');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (3, 'Tediye Fişi', 'Tediye Fişi');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (4, 'Tahsilat Fişi', 'Tahsilat Fişi');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (5, 'Virman', 'Virman');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (6, 'Havale', 'Havale');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (7, 'Visa Komisyonu', 'Visa Komisyonu');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (8, 'Toplu Tediye Fişi', 'Toplu Tediye Fişi');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (9, 'Toplu Tahsilat Fişi', 'Toplu Tahsilat Fişi');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (10, 'Stok Giriş Fişi', 'Stok Giriş Fişi');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (11, 'Stok Çıkış Fişi', 'Stok Çıkış Fişi');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (12, 'Kasa Tahsilat Fişi', 'Kasa Tahsilat Fişi');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (13, 'Kasa Tediye Fişi', 'Kasa Tediye Fişi');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (14, 'Genel Gider', 'Genel Gider');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (15, 'Çek İade', 'Çek İade');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (16, 'Senet İade', 'Senet İade');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (17, 'Sipariş Teslim Fişi', 'Sipariş Teslim Fişi');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (18, 'Karşılıksız Çek', 'Karşılıksız Çek');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (19, 'Karşılıksız Senet', 'Karşılıksız Senet');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (20, 'S Fat. Tahsilatı', 'S Fat. Tahsilatı');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (21, 'A Fat. Ödemesi', 'A Fat. Ödemesi');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (22, 'S Fiş. Tahsilatı', 'S Fiş. Tahsilatı');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (23, 'S Fiş. Ödemesi', 'S Fiş. Ödemesi');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (24, 'Servis/Hizmet/Gelir', 'Servis/Hizmet/Gelir');
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (25, 'Firma Çek İade', NULL);
INSERT INTO CARI_ISLEM_KODLARI (ISLEMKODU, KART_ADI, LISTE_ADI) VALUES (26, 'Firma Senet İade', NULL);

INSERT INTO CARI_HAREKET_TIPLERI (TIPI, KART_ADI, LISTE_ADI) VALUES (0, 'Devir', 'Devir');
INSERT INTO CARI_HAREKET_TIPLERI (TIPI, KART_ADI, LISTE_ADI) VALUES (1, 'Alacak', 'Giriş');
INSERT INTO CARI_HAREKET_TIPLERI (TIPI, KART_ADI, LISTE_ADI) VALUES (2, 'Borç', 'Çıkış');

INSERT INTO CARI_ISLEM_TURLERI (ISLEMTURU, ADI) VALUES (0, 'Nakit');
INSERT INTO CARI_ISLEM_TURLERI (ISLEMTURU, ADI) VALUES (1, 'Çek');
INSERT INTO CARI_ISLEM_TURLERI (ISLEMTURU, ADI) VALUES (2, 'Senet');
INSERT INTO CARI_ISLEM_TURLERI (ISLEMTURU, ADI) VALUES (3, 'Dekont');
INSERT INTO CARI_ISLEM_TURLERI (ISLEMTURU, ADI) VALUES (4, 'Virman');
INSERT INTO CARI_ISLEM_TURLERI (ISLEMTURU, ADI) VALUES (5, 'Visa');
INSERT INTO CARI_ISLEM_TURLERI (ISLEMTURU, ADI) VALUES (6, 'Gider');
INSERT INTO CARI_ISLEM_TURLERI (ISLEMTURU, ADI) VALUES (7, 'Gelir');

/*
 * Taxpayer types of an account: a legal entity, known by its 10-digit tax
 * number, and a person, known by the 11-digit identity number. The firm's
 * own list (MUKELLEF_TIPLERI) stays the firm's to fill.
 */
INSERT INTO CARI_TIP_ADI (INDEXNO, TIPI, TIPADI) VALUES (1, 1, 'Tüzel Kişi');
INSERT INTO CARI_TIP_ADI (INDEXNO, TIPI, TIPADI) VALUES (2, 2, 'Gerçek Kişi');

COMMIT;

/* ----------------------------------------------------- bank accounts, list orders */

/*
 * The current account's bank accounts, kept for reference on its card
 * ("Banka Hesap Numaraları"); they go with the account. The special prices
 * and group discounts the card also keeps are in 0124_account_prices.sql.
 *
 * Indexes for the account list's orderings (city, contact, risk).
 */

CREATE GENERATOR GEN_CARI_BANKA_HESAPLARI_ID;

CREATE TABLE CARI_BANKA_HESAPLARI (
  INDEXNO    INTEGER      NOT NULL,
  CARIKOD    VARCHAR(17)  NOT NULL,
  BANKA_ADI  VARCHAR(50),
  BANKA_SUBE VARCHAR(50),
  HESAPNO    VARCHAR(50),
  CONSTRAINT PK_CARI_BANKA_HESAPLARI PRIMARY KEY (INDEXNO),
  CONSTRAINT FK_CARI_BANKA_HESAPLARI_CARI FOREIGN KEY (CARIKOD) REFERENCES CARI_BASLIK (CARIKOD)
    ON DELETE CASCADE ON UPDATE CASCADE
);

CREATE INDEX CARI_BASLIK_ISILGOS ON CARI_BASLIK (ISILGOS, CARIKOD);
CREATE INDEX CARI_BASLIK_MUHATAPADI ON CARI_BASLIK (MUHATAPADI, CARIKOD);
CREATE INDEX CARI_BASLIK_RISK ON CARI_BASLIK (RISK, CARIKOD);

SET TERM ^ ;

-- Keeps true: every bank account has a key; 0 or none asks the generator.
CREATE TRIGGER CARI_BANKA_HESAPLARI_BI FOR CARI_BANKA_HESAPLARI
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_CARI_BANKA_HESAPLARI_ID;
END^

SET TERM ; ^

COMMIT;

/*
 * The card's movement page reads an account's movements a window at a time
 * instead of walking the whole history before it shows a row. Each
 * procedure below walks one movement table of one account in the card's
 * order (TARIHSAAT, DOSYANO, INDEXNO; an empty DOSYANO first), forwards
 * (GERI 0) or backwards (GERI 1), from its start or end or from a row
 * (KT, KD, KI: that row's TARIHSAAT, DOSYANO, INDEXNO), and gives every row
 * with its running balance. The caller stops reading when its window is
 * full; the walk goes no further than what was read.
 *
 * The balances follow the same rules as CARI_*_BAKIYELI: the balance after
 * the row over all the account's rows (from BASLANGIC on, starting from the
 * card's totals less those rows, when a date limit is given). A window that
 * continues from a row read before passes that row's balance at the edge in
 * SINIR (after the row when walking on, before it when walking back), so it
 * costs its own rows only; without SINIR the balance at the edge is one
 * indexed sum: on the general table CARI_HAREKET_ONCESI's months and one
 * month of rows, on the detail table the rows on the nearer side of the
 * edge (CARI_AYRINTI_YAKIN_YAN), on the table in the account's currency the
 * rows before it. BITIS ends the walk at that moment (exclusive).
 *
 * KODLAR, when given, holds the ISLEMKODU values the caller lists as bits
 * (bit n for code n): a row of another code is walked for the balance but
 * not given, so a kind filter costs the period's rows, not a reader
 * discarding rows after the procedure gave them.
 *
 * Forward walks go down the ascending indexes of 0080, backward walks their
 * descending twins (*_IDX1_GERI, also of 0080); the plans are named, as a sort of the whole
 * history in the index (CARIKOD, TARIHSAAT) costs what the window saves.
 */


COMMIT;

SET TERM ^ ;

/*
 * The general movements. E in the sums: 1 when the row KT/KD/KI itself is
 * on the far side of the edge, 0 when it is on the near side.
 */
CREATE PROCEDURE CARI_HAREKET_PENCERE (
  CARI VARCHAR(17), BASLANGIC TIMESTAMP, BITIS TIMESTAMP, GERI SMALLINT,
  KT TIMESTAMP, KD VARCHAR(30), KI BIGINT, DAHIL SMALLINT, SINIR NUMERIC(18, 2), KODLAR BIGINT = NULL)
RETURNS (
  INDEXNO BIGINT, CARIKOD VARCHAR(17), TARIHSAAT TIMESTAMP, ISLEMKODU SMALLINT, ISLEMNO BIGINT,
  DOSYANO VARCHAR(30), TIPI SMALLINT, ISLEMTURU SMALLINT, IADE SMALLINT, VADE TIMESTAMP, ACIKLAMA VARCHAR(40),
  BORC NUMERIC(18, 2), ALACAK NUMERIC(18, 2), S_MERKEZI SMALLINT, RESMI SMALLINT, BAKIYE NUMERIC(18, 2))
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
  E = IIF(GERI = 1 OR DAHIL = 1, 1, 0);
  B = SINIR;
  IF (B IS NULL) THEN
  BEGIN
    -- The balance at the edge, from the card's balance less the months from
    -- the edge's on and that month's rows: the row KT/KD/KI when it is in
    -- the period, else the period's start (its end when walking back).
    IF (KI IS NULL) THEN
      B = CARI_HAREKET_ONCESI(:CARI, IIF(GERI = 0, :T, :U), NULL, NULL, 1);
    ELSE IF (KT < T) THEN
      B = CARI_HAREKET_ONCESI(:CARI, :T, NULL, NULL, 1);
    ELSE
      B = CARI_HAREKET_ONCESI(:CARI, :KT, :KD, :KI, :E);
  END
  IF (GERI = 0) THEN
  BEGIN
    T0 = IIF(KT IS NOT NULL AND KT > T, KT, T);
    FOR SELECT H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, H.IADE,
               H.VADE, H.ACIKLAMA, H.BORC, H.ALACAK, H.S_MERKEZI, H.RESMI
          FROM CARI_HAREKET H
         WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :T0 AND H.TARIHSAAT < :U
           AND (:KI IS NULL OR H.TARIHSAAT > :KT
                OR (:KD IS NULL AND (H.DOSYANO IS NOT NULL OR H.INDEXNO > :KI OR (:E = 1 AND H.INDEXNO = :KI)))
                OR (:KD IS NOT NULL AND (H.DOSYANO > :KD OR (H.DOSYANO = :KD AND (H.INDEXNO > :KI OR (:E = 1 AND H.INDEXNO = :KI))))))
         PLAN (H ORDER CARI_HAREKET_IDX1)
         ORDER BY H.CARIKOD, H.TARIHSAAT, H.DOSYANO, H.INDEXNO
          INTO :INDEXNO, :CARIKOD, :TARIHSAAT, :ISLEMKODU, :ISLEMNO, :DOSYANO, :TIPI, :ISLEMTURU, :IADE,
               :VADE, :ACIKLAMA, :BORC, :ALACAK, :S_MERKEZI, :RESMI DO
    BEGIN
      B = B + BORC - ALACAK;
      BAKIYE = B;
      IF (KODLAR IS NULL OR (ISLEMKODU BETWEEN 0 AND 62 AND BIN_AND(KODLAR, BIN_SHL(CAST(1 AS BIGINT), ISLEMKODU)) <> 0)) THEN
        SUSPEND;
    END
  END
  ELSE
  BEGIN
    U0 = IIF(KT IS NOT NULL AND KT < U, KT, U);
    FOR SELECT H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, H.IADE,
               H.VADE, H.ACIKLAMA, H.BORC, H.ALACAK, H.S_MERKEZI, H.RESMI
          FROM CARI_HAREKET H
         WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :T AND H.TARIHSAAT <= :U0 AND H.TARIHSAAT < :U
           AND (:KI IS NULL OR H.TARIHSAAT < :KT
                OR (:KD IS NULL AND H.DOSYANO IS NULL AND H.INDEXNO < :KI)
                OR (:KD IS NOT NULL AND (H.DOSYANO IS NULL OR H.DOSYANO < :KD OR (H.DOSYANO = :KD AND H.INDEXNO < :KI))))
         PLAN (H ORDER CARI_HAREKET_IDX1_GERI)
         ORDER BY H.CARIKOD DESC, H.TARIHSAAT DESC, H.DOSYANO DESC, H.INDEXNO DESC
          INTO :INDEXNO, :CARIKOD, :TARIHSAAT, :ISLEMKODU, :ISLEMNO, :DOSYANO, :TIPI, :ISLEMTURU, :IADE,
               :VADE, :ACIKLAMA, :BORC, :ALACAK, :S_MERKEZI, :RESMI DO
    BEGIN
      BAKIYE = B;
      B = B - (BORC - ALACAK);
      IF (KODLAR IS NULL OR (ISLEMKODU BETWEEN 0 AND 62 AND BIN_AND(KODLAR, BIN_SHL(CAST(1 AS BIGINT), ISLEMKODU)) <> 0)) THEN
        SUSPEND;
    END
  END
END^

/*
 * Which side of moment A the detail rows of an account span the shorter
 * time on: 1 before it (none before, or A nearer the first row than the
 * last), 0 from it on. A balance at A is the rows before it summed or the
 * kept totals less the rows from it on; time is the measure of rows the two
 * index ends give for nothing.
 */
CREATE FUNCTION CARI_AYRINTI_YAKIN_YAN (CARI VARCHAR(17), A TIMESTAMP)
RETURNS SMALLINT
AS
  DECLARE ILK TIMESTAMP;
  DECLARE SON TIMESTAMP;
BEGIN
  SELECT FIRST 1 H.TARIHSAAT FROM CARI_HAREKET_AYRINTI H WHERE H.CARIKOD = :CARI
    PLAN (H ORDER CARI_HAREKET_AYRINTI_IDX1)
    ORDER BY H.CARIKOD, H.TARIHSAAT
    INTO :ILK;
  IF (ILK IS NULL OR A <= ILK) THEN
    RETURN 1;
  SELECT FIRST 1 H.TARIHSAAT FROM CARI_HAREKET_AYRINTI H WHERE H.CARIKOD = :CARI
    PLAN (H ORDER CARI_HAREKET_AYRINTI_IDX1_GERI)
    ORDER BY H.CARIKOD DESC, H.TARIHSAAT DESC
    INTO :SON;
  RETURN IIF(A < SON AND A - ILK <= SON - A, 1, 0);
END^

/*
 * The balance of one account in one currency after the detail row
 * KT/KD/KI (that row included), in that currency: the rows up to it summed,
 * or the account's per-currency totals less the later rows, whichever side
 * of the row spans the shorter time of the account's rows
 * (CARI_AYRINTI_YAKIN_YAN), so a row near either end of a long history
 * costs the rows beside it. BASLANGIC is the caller's period; the balance
 * is over all the account's rows either way.
 */
CREATE PROCEDURE CARI_AYRINTI_KBAKIYE (
  CARI VARCHAR(17), BASLANGIC TIMESTAMP, PB SMALLINT, KT TIMESTAMP, KD VARCHAR(30), KI BIGINT)
RETURNS (KBAKIYE NUMERIC(18, 2))
AS
BEGIN
  IF (CARI_AYRINTI_YAKIN_YAN(:CARI, :KT) = 0) THEN
    SELECT COALESCE((SELECT SUM(X.BORC - X.ALACAK) FROM CARI_HAREKET_AYRINTI_TOPLAM X
                      WHERE X.CARIKOD = :CARI AND X.PARABIRIMI = :PB), 0)
           - COALESCE(SUM(COALESCE(H.KBORC, 0) - COALESCE(H.KALACAK, 0)), 0)
      FROM CARI_HAREKET_AYRINTI H
     WHERE H.CARIKOD = :CARI AND H.PARABIRIMI = :PB AND H.TARIHSAAT >= :KT
       AND (H.TARIHSAAT > :KT OR (:KD IS NULL AND (H.DOSYANO IS NOT NULL OR H.INDEXNO > :KI))
            OR (:KD IS NOT NULL AND (H.DOSYANO > :KD OR (H.DOSYANO = :KD AND H.INDEXNO > :KI))))
      PLAN (H INDEX (CARI_HAREKET_AYRINTI_PB))
      INTO :KBAKIYE;
  ELSE
    SELECT COALESCE(SUM(COALESCE(H.KBORC, 0) - COALESCE(H.KALACAK, 0)), 0)
      FROM CARI_HAREKET_AYRINTI H
     WHERE H.CARIKOD = :CARI AND H.PARABIRIMI = :PB AND H.TARIHSAAT <= :KT
       AND (H.TARIHSAAT < :KT OR (:KD IS NULL AND H.DOSYANO IS NULL AND H.INDEXNO <= :KI)
            OR (:KD IS NOT NULL AND (H.DOSYANO IS NULL OR H.DOSYANO < :KD OR (H.DOSYANO = :KD AND H.INDEXNO <= :KI))))
      PLAN (H INDEX (CARI_HAREKET_AYRINTI_PB))
      INTO :KBAKIYE;
  SUSPEND;
END^

/*
 * The detail movements: BAKIYE as above over the firm's currency, KBAKIYE
 * per currency. The walk keeps the running balance of the last three
 * currencies it met; a currency met first (or again after three others)
 * starts from CARI_AYRINTI_KBAKIYE at its row. SINIR_PB and SINIR_K carry the
 * edge row's currency and its balance at the edge.
 */
CREATE PROCEDURE CARI_AYRINTI_PENCERE (
  CARI VARCHAR(17), BASLANGIC TIMESTAMP, BITIS TIMESTAMP, GERI SMALLINT,
  KT TIMESTAMP, KD VARCHAR(30), KI BIGINT, DAHIL SMALLINT, SINIR NUMERIC(18, 2),
  SINIR_PB SMALLINT, SINIR_K NUMERIC(18, 2), KODLAR BIGINT = NULL)
RETURNS (
  INDEXNO BIGINT, CARIKOD VARCHAR(17), TARIHSAAT TIMESTAMP, ISLEMKODU SMALLINT, ISLEMNO BIGINT,
  DOSYANO VARCHAR(30), TIPI SMALLINT, ISLEMTURU SMALLINT, IADE SMALLINT, VADE TIMESTAMP, ACIKLAMA VARCHAR(40),
  MIKTAR NUMERIC(18, 4), BFIYAT NUMERIC(18, 6), BORC NUMERIC(18, 2), ALACAK NUMERIC(18, 2),
  PARABIRIMI SMALLINT, PARAKUR NUMERIC(18, 8), KBORC NUMERIC(18, 2), KALACAK NUMERIC(18, 2),
  S_MERKEZI SMALLINT, RESMI SMALLINT, BAKIYE NUMERIC(18, 2), KBAKIYE NUMERIC(18, 2))
AS
  DECLARE T TIMESTAMP;
  DECLARE U TIMESTAMP;
  DECLARE T0 TIMESTAMP;
  DECLARE U0 TIMESTAMP;
  DECLARE A TIMESTAMP;
  DECLARE E SMALLINT;
  DECLARE R SMALLINT;
  DECLARE B NUMERIC(18, 2);
  DECLARE D NUMERIC(18, 2);
  DECLARE KD2 NUMERIC(18, 2);
  DECLARE P1 SMALLINT;
  DECLARE P2 SMALLINT;
  DECLARE P3 SMALLINT;
  DECLARE K1 NUMERIC(18, 2);
  DECLARE K2 NUMERIC(18, 2);
  DECLARE K3 NUMERIC(18, 2);
BEGIN
  T = COALESCE(BASLANGIC, TIMESTAMP '0001-01-01 00:00');
  U = COALESCE(BITIS, TIMESTAMP '9999-12-31 23:59');
  E = IIF(GERI = 1 OR DAHIL = 1, 1, 0);
  B = SINIR;
  IF (SINIR_K IS NOT NULL) THEN
  BEGIN
    P1 = SINIR_PB;
    K1 = SINIR_K;
  END
  IF (B IS NULL) THEN
  BEGIN
    -- The balance at the edge: the rows before it, or the account's total
    -- less the rows from it on, whichever side is the nearer
    -- (CARI_AYRINTI_YAKIN_YAN). The edge is the row KT/KD/KI when it is in
    -- the period, else the period's start (its end when walking back).
    R = IIF(KI IS NOT NULL AND KT >= T, 1, 0);
    A = IIF(R = 1, KT, IIF(KI IS NULL AND GERI = 1, U, T));
    IF (CARI_AYRINTI_YAKIN_YAN(:CARI, :A) = 1) THEN
    BEGIN
      IF (R = 0) THEN
        SELECT COALESCE(SUM(COALESCE(H.BORC, 0) - COALESCE(H.ALACAK, 0)), 0) FROM CARI_HAREKET_AYRINTI H
         WHERE H.CARIKOD = :CARI AND H.TARIHSAAT < :A
          INTO :B;
      ELSE
        SELECT COALESCE(SUM(COALESCE(H.BORC, 0) - COALESCE(H.ALACAK, 0)), 0) FROM CARI_HAREKET_AYRINTI H
         WHERE H.CARIKOD = :CARI AND H.TARIHSAAT <= :KT
           AND (H.TARIHSAAT < :KT OR (:KD IS NULL AND H.DOSYANO IS NULL AND (H.INDEXNO < :KI OR (:E = 0 AND H.INDEXNO = :KI)))
                    OR (:KD IS NOT NULL AND (H.DOSYANO IS NULL OR H.DOSYANO < :KD OR (H.DOSYANO = :KD AND (H.INDEXNO < :KI OR (:E = 0 AND H.INDEXNO = :KI))))))
          INTO :B;
    END
    ELSE
    BEGIN
      SELECT COALESCE((SELECT SUM(X.TL_BORC - X.TL_ALACAK) FROM CARI_HAREKET_AYRINTI_TOPLAM X WHERE X.CARIKOD = :CARI), 0) FROM RDB$DATABASE INTO :B;
      IF (R = 0) THEN
        SELECT :B - COALESCE(SUM(COALESCE(H.BORC, 0) - COALESCE(H.ALACAK, 0)), 0) FROM CARI_HAREKET_AYRINTI H
         WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :A
          INTO :B;
      ELSE
        SELECT :B - COALESCE(SUM(COALESCE(H.BORC, 0) - COALESCE(H.ALACAK, 0)), 0) FROM CARI_HAREKET_AYRINTI H
         WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :KT
           AND (H.TARIHSAAT > :KT OR (:KD IS NULL AND (H.DOSYANO IS NOT NULL OR H.INDEXNO > :KI OR (:E = 1 AND H.INDEXNO = :KI)))
                  OR (:KD IS NOT NULL AND (H.DOSYANO > :KD OR (H.DOSYANO = :KD AND (H.INDEXNO > :KI OR (:E = 1 AND H.INDEXNO = :KI))))))
          INTO :B;
    END
  END
  IF (GERI = 0) THEN
  BEGIN
    T0 = IIF(KT IS NOT NULL AND KT > T, KT, T);
    FOR SELECT H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, H.IADE,
               H.VADE, H.ACIKLAMA, H.MIKTAR, H.BFIYAT, H.BORC, H.ALACAK, H.PARABIRIMI, H.PARAKUR, H.KBORC,
               H.KALACAK, H.S_MERKEZI, H.RESMI
          FROM CARI_HAREKET_AYRINTI H
         WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :T0 AND H.TARIHSAAT < :U
           AND (:KI IS NULL OR H.TARIHSAAT > :KT
                OR (:KD IS NULL AND (H.DOSYANO IS NOT NULL OR H.INDEXNO > :KI OR (:E = 1 AND H.INDEXNO = :KI)))
                OR (:KD IS NOT NULL AND (H.DOSYANO > :KD OR (H.DOSYANO = :KD AND (H.INDEXNO > :KI OR (:E = 1 AND H.INDEXNO = :KI))))))
         PLAN (H ORDER CARI_HAREKET_AYRINTI_IDX1)
         ORDER BY H.CARIKOD, H.TARIHSAAT, H.DOSYANO, H.INDEXNO
          INTO :INDEXNO, :CARIKOD, :TARIHSAAT, :ISLEMKODU, :ISLEMNO, :DOSYANO, :TIPI, :ISLEMTURU, :IADE,
               :VADE, :ACIKLAMA, :MIKTAR, :BFIYAT, :BORC, :ALACAK, :PARABIRIMI, :PARAKUR, :KBORC,
               :KALACAK, :S_MERKEZI, :RESMI DO
    BEGIN
      B = B + COALESCE(BORC, 0) - COALESCE(ALACAK, 0);
      BAKIYE = B;
      D = COALESCE(KBORC, 0) - COALESCE(KALACAK, 0);
      IF (PARABIRIMI = P1) THEN
      BEGIN
        K1 = K1 + D;
        KBAKIYE = K1;
      END
      ELSE IF (PARABIRIMI = P2) THEN
      BEGIN
        K2 = K2 + D;
        KBAKIYE = K2;
      END
      ELSE IF (PARABIRIMI = P3) THEN
      BEGIN
        K3 = K3 + D;
        KBAKIYE = K3;
      END
      ELSE
      BEGIN
        SELECT KBAKIYE FROM CARI_AYRINTI_KBAKIYE(:CARI, :BASLANGIC, :PARABIRIMI, :TARIHSAAT, :DOSYANO, :INDEXNO)
          INTO :KBAKIYE;
        P3 = P2;
        K3 = K2;
        P2 = P1;
        K2 = K1;
        P1 = PARABIRIMI;
        K1 = KBAKIYE;
      END
      IF (KODLAR IS NULL OR (ISLEMKODU BETWEEN 0 AND 62 AND BIN_AND(KODLAR, BIN_SHL(CAST(1 AS BIGINT), ISLEMKODU)) <> 0)) THEN
        SUSPEND;
    END
  END
  ELSE
  BEGIN
    U0 = IIF(KT IS NOT NULL AND KT < U, KT, U);
    FOR SELECT H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, H.IADE,
               H.VADE, H.ACIKLAMA, H.MIKTAR, H.BFIYAT, H.BORC, H.ALACAK, H.PARABIRIMI, H.PARAKUR, H.KBORC,
               H.KALACAK, H.S_MERKEZI, H.RESMI
          FROM CARI_HAREKET_AYRINTI H
         WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :T AND H.TARIHSAAT <= :U0 AND H.TARIHSAAT < :U
           AND (:KI IS NULL OR H.TARIHSAAT < :KT
                OR (:KD IS NULL AND H.DOSYANO IS NULL AND H.INDEXNO < :KI)
                OR (:KD IS NOT NULL AND (H.DOSYANO IS NULL OR H.DOSYANO < :KD OR (H.DOSYANO = :KD AND H.INDEXNO < :KI))))
         PLAN (H ORDER CARI_HAREKET_AYRINTI_IDX1_GERI)
         ORDER BY H.CARIKOD DESC, H.TARIHSAAT DESC, H.DOSYANO DESC, H.INDEXNO DESC
          INTO :INDEXNO, :CARIKOD, :TARIHSAAT, :ISLEMKODU, :ISLEMNO, :DOSYANO, :TIPI, :ISLEMTURU, :IADE,
               :VADE, :ACIKLAMA, :MIKTAR, :BFIYAT, :BORC, :ALACAK, :PARABIRIMI, :PARAKUR, :KBORC,
               :KALACAK, :S_MERKEZI, :RESMI DO
    BEGIN
      BAKIYE = B;
      B = B - (COALESCE(BORC, 0) - COALESCE(ALACAK, 0));
      D = COALESCE(KBORC, 0) - COALESCE(KALACAK, 0);
      -- Walking back a slot holds the currency's balance before the row met last.
      IF (PARABIRIMI = P1) THEN
      BEGIN
        KBAKIYE = K1;
        K1 = K1 - D;
      END
      ELSE IF (PARABIRIMI = P2) THEN
      BEGIN
        KBAKIYE = K2;
        K2 = K2 - D;
      END
      ELSE IF (PARABIRIMI = P3) THEN
      BEGIN
        KBAKIYE = K3;
        K3 = K3 - D;
      END
      ELSE
      BEGIN
        SELECT KBAKIYE FROM CARI_AYRINTI_KBAKIYE(:CARI, :BASLANGIC, :PARABIRIMI, :TARIHSAAT, :DOSYANO, :INDEXNO)
          INTO :KBAKIYE;
        KD2 = KBAKIYE - D;
        P3 = P2;
        K3 = K2;
        P2 = P1;
        K2 = K1;
        P1 = PARABIRIMI;
        K1 = KD2;
      END
      IF (KODLAR IS NULL OR (ISLEMKODU BETWEEN 0 AND 62 AND BIN_AND(KODLAR, BIN_SHL(CAST(1 AS BIGINT), ISLEMKODU)) <> 0)) THEN
        SUSPEND;
    END
  END
END^

/*
 * The rows in the account's own currency. This table has no totals, so the
 * balance at an edge is always the sum of the rows before it.
 */
CREATE PROCEDURE CARI_KURLU_PENCERE (
  CARI VARCHAR(17), BASLANGIC TIMESTAMP, BITIS TIMESTAMP, GERI SMALLINT,
  KT TIMESTAMP, KD VARCHAR(30), KI BIGINT, DAHIL SMALLINT, SINIR NUMERIC(18, 2), KODLAR BIGINT = NULL)
RETURNS (
  INDEXNO BIGINT, CARIKOD VARCHAR(17), TARIHSAAT TIMESTAMP, ISLEMKODU SMALLINT, ISLEMNO BIGINT,
  DOSYANO VARCHAR(30), TIPI SMALLINT, ISLEMTURU SMALLINT, IADE SMALLINT, VADE TIMESTAMP, ACIKLAMA VARCHAR(40),
  MIKTAR NUMERIC(18, 4), BFIYAT NUMERIC(18, 6), BORC NUMERIC(18, 2), ALACAK NUMERIC(18, 2),
  S_MERKEZI SMALLINT, RESMI SMALLINT, BAKIYE NUMERIC(18, 2))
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
  E = IIF(GERI = 1 OR DAHIL = 1, 1, 0);
  B = SINIR;
  IF (B IS NULL) THEN
  BEGIN
    -- The balance at the edge: the rows before it.
    IF (KI IS NULL AND GERI = 0) THEN
      SELECT COALESCE(SUM(H.BORC - H.ALACAK), 0) FROM CARI_HAREKET_KURLU H
       WHERE H.CARIKOD = :CARI AND H.TARIHSAAT < :T
        INTO :B;
    ELSE IF (KI IS NULL) THEN
      SELECT COALESCE(SUM(H.BORC - H.ALACAK), 0) FROM CARI_HAREKET_KURLU H
       WHERE H.CARIKOD = :CARI AND H.TARIHSAAT < :U
        INTO :B;
    ELSE
      SELECT COALESCE(SUM(H.BORC - H.ALACAK), 0) FROM CARI_HAREKET_KURLU H
       WHERE H.CARIKOD = :CARI AND H.TARIHSAAT <= :KT
         AND (H.TARIHSAAT < :KT OR (:KD IS NULL AND H.DOSYANO IS NULL AND (H.INDEXNO < :KI OR (:E = 0 AND H.INDEXNO = :KI)))
                  OR (:KD IS NOT NULL AND (H.DOSYANO IS NULL OR H.DOSYANO < :KD OR (H.DOSYANO = :KD AND (H.INDEXNO < :KI OR (:E = 0 AND H.INDEXNO = :KI))))))
        INTO :B;
  END
  IF (GERI = 0) THEN
  BEGIN
    T0 = IIF(KT IS NOT NULL AND KT > T, KT, T);
    FOR SELECT H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, H.IADE,
               H.VADE, H.ACIKLAMA, H.MIKTAR, H.BFIYAT, H.BORC, H.ALACAK, H.S_MERKEZI, H.RESMI
          FROM CARI_HAREKET_KURLU H
         WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :T0 AND H.TARIHSAAT < :U
           AND (:KI IS NULL OR H.TARIHSAAT > :KT
                OR (:KD IS NULL AND (H.DOSYANO IS NOT NULL OR H.INDEXNO > :KI OR (:E = 1 AND H.INDEXNO = :KI)))
                OR (:KD IS NOT NULL AND (H.DOSYANO > :KD OR (H.DOSYANO = :KD AND (H.INDEXNO > :KI OR (:E = 1 AND H.INDEXNO = :KI))))))
         PLAN (H ORDER CARI_HAREKET_KURLU_IDX1)
         ORDER BY H.CARIKOD, H.TARIHSAAT, H.DOSYANO, H.INDEXNO
          INTO :INDEXNO, :CARIKOD, :TARIHSAAT, :ISLEMKODU, :ISLEMNO, :DOSYANO, :TIPI, :ISLEMTURU, :IADE,
               :VADE, :ACIKLAMA, :MIKTAR, :BFIYAT, :BORC, :ALACAK, :S_MERKEZI, :RESMI DO
    BEGIN
      B = B + BORC - ALACAK;
      BAKIYE = B;
      IF (KODLAR IS NULL OR (ISLEMKODU BETWEEN 0 AND 62 AND BIN_AND(KODLAR, BIN_SHL(CAST(1 AS BIGINT), ISLEMKODU)) <> 0)) THEN
        SUSPEND;
    END
  END
  ELSE
  BEGIN
    U0 = IIF(KT IS NOT NULL AND KT < U, KT, U);
    FOR SELECT H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, H.IADE,
               H.VADE, H.ACIKLAMA, H.MIKTAR, H.BFIYAT, H.BORC, H.ALACAK, H.S_MERKEZI, H.RESMI
          FROM CARI_HAREKET_KURLU H
         WHERE H.CARIKOD = :CARI AND H.TARIHSAAT >= :T AND H.TARIHSAAT <= :U0 AND H.TARIHSAAT < :U
           AND (:KI IS NULL OR H.TARIHSAAT < :KT
                OR (:KD IS NULL AND H.DOSYANO IS NULL AND H.INDEXNO < :KI)
                OR (:KD IS NOT NULL AND (H.DOSYANO IS NULL OR H.DOSYANO < :KD OR (H.DOSYANO = :KD AND H.INDEXNO < :KI))))
         PLAN (H ORDER CARI_HAREKET_KURLU_IDX1_GERI)
         ORDER BY H.CARIKOD DESC, H.TARIHSAAT DESC, H.DOSYANO DESC, H.INDEXNO DESC
          INTO :INDEXNO, :CARIKOD, :TARIHSAAT, :ISLEMKODU, :ISLEMNO, :DOSYANO, :TIPI, :ISLEMTURU, :IADE,
               :VADE, :ACIKLAMA, :MIKTAR, :BFIYAT, :BORC, :ALACAK, :S_MERKEZI, :RESMI DO
    BEGIN
      BAKIYE = B;
      B = B - (BORC - ALACAK);
      IF (KODLAR IS NULL OR (ISLEMKODU BETWEEN 0 AND 62 AND BIN_AND(KODLAR, BIN_SHL(CAST(1 AS BIGINT), ISLEMKODU)) <> 0)) THEN
        SUSPEND;
    END
  END
END^

SET TERM ; ^

COMMIT;

/*
 * The current-account turnover and Form Bs analyses write one line per
 * account into the connection's TEMP rows and print them through these
 * views, which add the account's name and give the columns their names.
 *
 * VW_CIRODURUMSATIS, sales turnover: ALAN1 the account, ALAN11/ALAN12 the
 * count and total of its sales invoices, ALAN13/ALAN14 those of its sales
 * stock slips not turned into an invoice; CIRO is both totals together (a
 * slip that became an invoice is counted once, as the invoice).
 *
 * VW_BS_FATURA_DURUM_ANLIZ, invoices of one side (Form Bs): ALAN11 the
 * count, ALAN12 the grand total, ALAN13 the VAT base, ALAN14 the VAT, ALAN15
 * the invoice type (1 purchase, 2 sales).
 *
 * TEMP keeps six decimals for any report; these are money, shown to kuruş.
 */
CREATE VIEW VW_CIRODURUMSATIS (INDEXNO, CARIKOD, CARIAD, FADET, FTUTAR, SADET, STUTAR, CIRO) AS
SELECT
  T.INDEXNO, T.ALAN1, C.ADISOYADI,
  CAST(COALESCE(T.ALAN11, 0) AS INTEGER),
  CAST(COALESCE(T.ALAN12, 0) AS NUMERIC(18, 2)),
  CAST(COALESCE(T.ALAN13, 0) AS INTEGER),
  CAST(COALESCE(T.ALAN14, 0) AS NUMERIC(18, 2)),
  CAST(COALESCE(T.ALAN12, 0) + COALESCE(T.ALAN14, 0) AS NUMERIC(18, 2))
FROM TEMP T
LEFT JOIN CARI_BASLIK C ON C.CARIKOD = T.ALAN1;

CREATE VIEW VW_BS_FATURA_DURUM_ANLIZ (INDEXNO, CARIKOD, CARIAD, FADET, FTUTAR, MARTAH, KDVTUTARI, FTIPI) AS
SELECT
  T.INDEXNO, T.ALAN1, C.ADISOYADI,
  CAST(COALESCE(T.ALAN11, 0) AS INTEGER),
  CAST(COALESCE(T.ALAN12, 0) AS NUMERIC(18, 2)),
  CAST(COALESCE(T.ALAN13, 0) AS NUMERIC(18, 2)),
  CAST(COALESCE(T.ALAN14, 0) AS NUMERIC(18, 2)),
  CAST(T.ALAN15 AS SMALLINT)
FROM TEMP T
LEFT JOIN CARI_BASLIK C ON C.CARIKOD = T.ALAN1;

/*
 * The program keeps these code tables' lists for the session
 * (KOD_TABLOSU_SAYACI): each change is counted.
 */

SET TERM ^ ;

CREATE TRIGGER SORUMLULUK_MERKEZI_KOD_AIUD FOR SORUMLULUK_MERKEZI
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  EXECUTE PROCEDURE KOD_TABLOSU_DEGISTI 'SORUMLULUK_MERKEZI';
END^

CREATE TRIGGER CARI_TIP_ADI_KOD_AIUD FOR CARI_TIP_ADI
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  EXECUTE PROCEDURE KOD_TABLOSU_DEGISTI 'CARI_TIP_ADI';
END^

CREATE TRIGGER CARI_ISLEM_KODLARI_KOD_AIUD FOR CARI_ISLEM_KODLARI
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  EXECUTE PROCEDURE KOD_TABLOSU_DEGISTI 'CARI_ISLEM_KODLARI';
END^

CREATE TRIGGER CARI_HAREKET_TIPLERI_KOD_AIUD FOR CARI_HAREKET_TIPLERI
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  EXECUTE PROCEDURE KOD_TABLOSU_DEGISTI 'CARI_HAREKET_TIPLERI';
END^

CREATE TRIGGER CARI_ISLEM_TURLERI_KOD_AIUD FOR CARI_ISLEM_TURLERI
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  EXECUTE PROCEDURE KOD_TABLOSU_DEGISTI 'CARI_ISLEM_TURLERI';
END^

/*
 * An account's opening balance, as the account card's opening dialog writes
 * it (src/accounts/CariDevir.h; under the card's change right, no user
 * writes the movements themselves): one opening row changed in place, an
 * opening row removed, a new opening row. Each touches opening rows only
 * (TIPI 0, ISLEMKODU 0), whatever row it is given.
 */
CREATE PROCEDURE CARI_DEVIR_DEGISTIR (
  INDEXNO BIGINT, PARABIRIMI SMALLINT, PARAKUR NUMERIC(18, 8), KBORC NUMERIC(18, 2), KALACAK NUMERIC(18, 2),
  TARIHSAAT TIMESTAMP, VADE TIMESTAMP, ACIKLAMA VARCHAR(40))
AS
BEGIN
  UPDATE CARI_HAREKET_AYRINTI A
     SET A.PARABIRIMI = :PARABIRIMI, A.PARAKUR = :PARAKUR, A.KBORC = :KBORC, A.KALACAK = :KALACAK, A.BORC = NULL,
         A.ALACAK = NULL, A.TARIHSAAT = :TARIHSAAT, A.VADE = :VADE, A.ACIKLAMA = :ACIKLAMA
   WHERE A.INDEXNO = :INDEXNO AND A.TIPI = 0 AND A.ISLEMKODU = 0;
END^

CREATE PROCEDURE CARI_DEVIR_SIL (INDEXNO BIGINT)
AS
BEGIN
  DELETE FROM CARI_HAREKET_AYRINTI A WHERE A.INDEXNO = :INDEXNO AND A.TIPI = 0 AND A.ISLEMKODU = 0;
END^

CREATE PROCEDURE CARI_DEVIR_EKLE (
  PARABIRIMI SMALLINT, PARAKUR NUMERIC(18, 8), CARIKOD VARCHAR(17), ACIKLAMA VARCHAR(40), KBORC NUMERIC(18, 2),
  KALACAK NUMERIC(18, 2), BORC NUMERIC(18, 2), ALACAK NUMERIC(18, 2), TARIHSAAT TIMESTAMP, VADE TIMESTAMP,
  S_MERKEZI SMALLINT)
AS
BEGIN
  INSERT INTO CARI_HAREKET_AYRINTI (PARABIRIMI, PARAKUR, CARIKOD, ISLEMKODU, ACIKLAMA, KAYITSEKLI, MUHASEBEDURUM, TIPI,
                                    KBORC, KALACAK, BORC, ALACAK, TARIHSAAT, VADE, S_MERKEZI)
  VALUES (:PARABIRIMI, :PARAKUR, :CARIKOD, 0, :ACIKLAMA, 1, 0, 0, :KBORC, :KALACAK, :BORC, :ALACAK, :TARIHSAAT, :VADE,
          :S_MERKEZI);
END^

SET TERM ; ^

COMMIT;
