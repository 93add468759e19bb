/*
 * The program's own tables: application users and their rights and menus,
 * the firm's settings row, the small lookup lists every form uses, and the
 * report work table.
 */

/* ------------------------------------------------------------------ tables */

/*
 * Application users. On a firm opened by this machine's own engine the
 * program connects as SYSDBA and checks the typed password against
 * USER_PASSWORD; through a server each user is a server login of the same
 * name, whose password the server checks, working in the role
 * DARVO_KULLANICI (schema/0990). Such a login may read this table and
 * change its own row only (USERS_KENDI_SATIRI); the users, their rights and
 * their passwords are written by SYSDBA alone.
 */
CREATE TABLE USERS (
  USERNAME                D_KULLANICI NOT NULL,
  USERNO                  SMALLINT,
  FATURASERINO            VARCHAR(3),
  FATMAXNO                DOUBLE PRECISION,   -- same type as the number part of invoices
  IRSALIYESERINO          VARCHAR(10),        -- as wide as IRSALIYE_SERI.SERI_NO and a note's IRSNOSOL
  IRSMAXNO                DOUBLE PRECISION,
  SIPARISNO               DOUBLE PRECISION,
  SIPARISSERI             VARCHAR(3),
  DEPO                    SMALLINT,
  DEPO_STOKFISI           SMALLINT,
  STOKFISSERINO           VARCHAR(2),
  KASAFISSERINO           VARCHAR(2),
  CEKSENETFISSERINO       VARCHAR(2),
  BANKAFISSERINO          VARCHAR(2),
  PERSONELFISSERINO       VARCHAR(2),
  CARIFISSERINO           VARCHAR(2),
  CARITAHSILATFISSERINO   VARCHAR(2),
  CARIGRUPKODU            VARCHAR(10),
  CARIKODUZUNLUK          SMALLINT,
  STOKGRUPKODU            VARCHAR(10),
  CARIARAMA               SMALLINT,
  STOKARAMA               SMALLINT,
  DOKUMTURU               SMALLINT,
  DOKUMFONT               SMALLINT,
  YAZICI                  VARCHAR(200),
  YAZICI_IRS              VARCHAR(50),
  S_MERKEZI               SMALLINT,
  FATURADA_HIZMET_ODAKLAN SMALLINT,
  DIGER_DEPOLAR_ISLEM     SMALLINT,
  YEDEKYOL                VARCHAR(200),
  OTOYEDEKYOL             VARCHAR(200),
  FATURA_DOSYASI          VARCHAR(200),
  IRSALIYE_DOSYASI        VARCHAR(200),
  SIPARIS_DOSYASI         VARCHAR(200),
  STOKFIS_DOSYASI         VARCHAR(200),
  BAGLI_PERSONEL          VARCHAR(20),
  CONSTRAINT PK_USERS PRIMARY KEY (USERNAME)
);

/*
 * The users' passwords, apart from USERS so that no ordinary login reads
 * them: a salted hash in the form the program writes (algorithm, salt and
 * digest in one string), never the password itself; 200 characters leave
 * room for a stronger algorithm later without a schema change. Only SYSDBA
 * reads or writes it.
 */
CREATE TABLE USER_PASSWORD (
  USERNAME D_KULLANICI  NOT NULL,
  PASSWD   VARCHAR(200) NOT NULL,
  CONSTRAINT PK_USER_PASSWORD PRIMARY KEY (USERNAME)
);

/*
 * One row per granted right: letter G (see), S (delete), D (change) or
 * E (add) on a four-character rights code. The checks count rows and expect
 * exactly one, so the key makes a right impossible to store twice.
 *
 * No foreign key to USERS: the year-end transfer copies this table before
 * USERS, and removing a user deletes both in the same breath anyway.
 */
CREATE TABLE USER_RIGHT (
  USERNAME D_KULLANICI NOT NULL,
  HAK      CHAR(1)     NOT NULL,
  YER      VARCHAR(4)  NOT NULL,
  CONSTRAINT PK_USER_RIGHT PRIMARY KEY (USERNAME, YER, HAK),
  CONSTRAINT CHK_USER_RIGHT_HAK CHECK (HAK IN ('G', 'S', 'D', 'E'))
);

/*
 * A user's personal menu: one row per chosen main-menu item, found again by
 * its index at each menu level (ITEMS4 stays empty). The program never sets
 * INDEXNO; the database numbers the rows so each can be deleted on its own.
 * Removing a user removes their rows, so a later user of that name does
 * not find a personal menu waiting.
 */
CREATE TABLE USER_MENU (
  USERNAME D_KULLANICI NOT NULL,
  INDEXNO  INTEGER     NOT NULL,
  MENUADI  VARCHAR(50) NOT NULL,
  ITEMS1   SMALLINT,
  ITEMS2   SMALLINT,
  ITEMS3   SMALLINT,
  ITEMS4   SMALLINT,
  CONSTRAINT PK_USER_MENU PRIMARY KEY (INDEXNO)
);

CREATE INDEX USER_MENU_USERNAME ON USER_MENU (USERNAME);

/*
 * A user's document series per sending method (paper, e-invoice, e-archive).
 * The method columns point at FATURA_GONDERIM_SEKLI and
 * IRSALIYE_GONDERIM_SEKLI, which belong to the invoice and dispatch-note
 * scripts; their foreign keys are added there.
 */
CREATE TABLE FATURA_SERI (
  INDEXNO               SMALLINT NOT NULL,
  SERI_NO               VARCHAR(10),
  USERNAME              D_KULLANICI,
  FATURA_GONDERIM_SEKLI INTEGER NOT NULL,
  XSLT_DOSYASI          VARCHAR(250),
  CONSTRAINT PK_FATURA_SERI PRIMARY KEY (INDEXNO),
  CONSTRAINT UNQ_FATURA_SERI_SEKIL UNIQUE (USERNAME, FATURA_GONDERIM_SEKLI),
  CONSTRAINT UNQ_FATURA_SERI_SERI UNIQUE (USERNAME, SERI_NO)
);

CREATE TABLE IRSALIYE_SERI (
  INDEXNO                 SMALLINT NOT NULL,
  SERI_NO                 VARCHAR(10),
  USERNAME                D_KULLANICI,
  IRSALIYE_GONDERIM_SEKLI INTEGER NOT NULL,
  XSLT_DOSYASI            VARCHAR(250),
  CONSTRAINT PK_IRSALIYE_SERI PRIMARY KEY (INDEXNO),
  CONSTRAINT UNQ_IRSALIYE_SERI_SEKIL UNIQUE (USERNAME, IRSALIYE_GONDERIM_SEKLI),
  CONSTRAINT UNQ_IRSALIYE_SERI_SERI UNIQUE (USERNAME, SERI_NO)
);

/*
 * The firm's own settings: exactly one row, which every database is born
 * with (see the end of this script). INDEXNO is not a setting: it is fixed at
 * 1 so the row has a key to be written back by, and so a second row cannot
 * creep in.
 *
 * Defaults are those of a new firm. FIRMAADI starts empty; an empty name is
 * what sends the user to the firm form after the first login. The SMS columns
 * are kept for the firm's own records; nothing reads them.
 */
CREATE TABLE FIRMA (
  INDEXNO                        SMALLINT DEFAULT 1 NOT NULL,
  FIRMAADI                       VARCHAR(250) DEFAULT '' NOT NULL,
  KISAADI                        VARCHAR(50),
  ADRESI1                        VARCHAR(40),
  ADRESI2                        VARCHAR(40),
  SEHIR                          VARCHAR(25),
  POSTAKODU                      VARCHAR(10),
  VERGIDAIRESI                   VARCHAR(15),
  VERGINO                        VARCHAR(13),
  TEL                            VARCHAR(20),
  TEL2                           VARCHAR(20),
  TEL3                           VARCHAR(20),
  FAX                            VARCHAR(20),
  FAX2                           VARCHAR(20),
  TELKOD                         VARCHAR(6) DEFAULT '312',
  TELDAHILI                      VARCHAR(6),
  E_MAIL                         VARCHAR(50),
  WEB_SITE                       VARCHAR(50) DEFAULT 'www.',
  CARIYIL                        INTEGER,
  PBIRIMI                        VARCHAR(5) DEFAULT 'TL',
  DOVIZLEISLEM                   D_EVET_HAYIR,
  STOK_ACIKLAMA                  D_EVET_HAYIR,
  FIFO_OTOMATIK_CALIS            D_EVET_HAYIR,
  CARIKODUZUNLUK                 SMALLINT DEFAULT 4,
  STOKKODUZUNLUK                 SMALLINT DEFAULT 4,
  CARIGRUPKODU                   VARCHAR(10) DEFAULT '4',
  STOK_LISTE_ADET                INTEGER,
  CIROLU_SENET_DUSUM_GUN         INTEGER,
  CIROLU_CEK_DUSUM_GUN           INTEGER,
  EKSIYE_DUSMESIN                D_EVET_HAYIR,
  ZORUNLUMIKTAR                  D_MIKTAR,
  KREDI_ASIMINA_IZIN_VER         D_EVET_HAYIR,
  CARI_ARAMA_TIPI                SMALLINT,
  STOK_ARAMA_TIPI                SMALLINT,
  VADEFARKI                      D_ORAN,
  DEVREDEN_KDV                   D_TUTAR,
  ILKTARIH                       DATE,
  SONTARIH                       DATE,
  KURUMKODU                      DOUBLE PRECISION,
  WEB_SIFRE                      VARCHAR(20),
  YONETICI_TEL                   VARCHAR(250),
  SMS_BASLIK                     VARCHAR(20),
  SMS_BORC_HATIRLATMA_TIPI       SMALLINT,
  SMS_BORC_HATIRLATMA_GUN_SAYISI INTEGER,
  SMS_TAHSILAT_GONDERIM_TIPI     SMALLINT,
  SMS_FATURA_GONDERIM_TIPI       SMALLINT,
  SMS_CEK_SENET_GONDERIM_TIPI    SMALLINT,
  SMS_YONETICI_BIDIRIM_TIPI      SMALLINT,
  SMS_YONETICI_BILDIRIM_1_SAAT   TIME,
  SMS_YONETICI_BILDIRIM_2_SAAT   TIME,
  SMS_DURUM                      SMALLINT,
  SMS_GONDERIM_TARIHI            TIMESTAMP,
  SMS_ISLEM_TARIHI               TIMESTAMP,
  MUKELLEF_TIPI                  INTEGER,
  SSK_KURUM_KODU                 VARCHAR(20),
  SSK_KURUM_ADI                  VARCHAR(120),
  IBAN                           VARCHAR(50),
  MERSIS_NO                      VARCHAR(50),
  TICARET_SICIL_NO               VARCHAR(50),
  TANIMLAYICI_NO                 VARCHAR(50),
  CONSTRAINT PK_FIRMA PRIMARY KEY (INDEXNO),
  CONSTRAINT CHK_FIRMA_TEK_SATIR CHECK (INDEXNO = 1)
);

-- The yes/no list behind every yes/no column: INDEXNO is the stored value.
CREATE TABLE EVET_HAYIR (
  INDEXNO  SMALLINT NOT NULL,
  ACIKLAMA VARCHAR(20),
  CONSTRAINT PK_EVET_HAYIR PRIMARY KEY (INDEXNO)
);

/*
 * Taxpayer types offered for FIRMA.MUKELLEF_TIPI. The list is the firm's own
 * to fill. FIRMA does not reference it by a foreign key: the year-end
 * transfer empties this table in the new year's database and copies FIRMA
 * without it.
 */
CREATE TABLE MUKELLEF_TIPLERI (
  TIPI     INTEGER NOT NULL,
  TIP_ADI  VARCHAR(100),
  CONSTRAINT PK_MUKELLEF_TIPLERI PRIMARY KEY (TIPI)
);

/*
 * KEYS: the data module opens this table by name but no program reads or
 * writes any of its columns. It carries only a key, which is the least that
 * lets it open; whoever gives it a use adds the columns.
 */
CREATE TABLE KEYS (
  INDEXNO INTEGER NOT NULL,
  CONSTRAINT PK_KEYS PRIMARY KEY (INDEXNO)
);

/*
 * The report work table. A report empties it, writes its lines and prints
 * them. As a global temporary table its rows belong to the connection that
 * wrote them and live until it disconnects, so two workstations preparing a
 * report at the same moment never clear or read each other's lines.
 *
 * ALAN1..ALAN10 are what a report shows as text (40 characters each),
 * ALAN11..ALAN20 its sums, exact decimals as every amount is, ALAN21 a
 * name as long as an account's, ALAN22 a date and time. INDEXNO follows
 * the order in which the lines were written.
 */
CREATE GLOBAL TEMPORARY TABLE TEMP (
  INDEXNO BIGINT NOT NULL,
  ALAN1   VARCHAR(40),
  ALAN2   VARCHAR(40),
  ALAN3   VARCHAR(40),
  ALAN4   VARCHAR(40),
  ALAN5   VARCHAR(40),
  ALAN6   VARCHAR(40),
  ALAN7   VARCHAR(40),
  ALAN8   VARCHAR(40),
  ALAN9   VARCHAR(40),
  ALAN10  VARCHAR(40),
  ALAN11  NUMERIC(18, 6),
  ALAN12  NUMERIC(18, 6),
  ALAN13  NUMERIC(18, 6),
  ALAN14  NUMERIC(18, 6),
  ALAN15  NUMERIC(18, 6),
  ALAN16  NUMERIC(18, 6),
  ALAN17  NUMERIC(18, 6),
  ALAN18  NUMERIC(18, 6),
  ALAN19  NUMERIC(18, 6),
  ALAN20  NUMERIC(18, 6),
  ALAN21  VARCHAR(250),
  ALAN22  TIMESTAMP,
  CONSTRAINT PK_TEMP PRIMARY KEY (INDEXNO)
) ON COMMIT PRESERVE ROWS;

/*
 * How often each small code table (currencies, kinds, units, centres ...)
 * has changed. The program keeps those tables' lists for the session and
 * reads the sum of SAYAC when a page opens: one small read tells it whether
 * any workstation changed one since. A row, not a generator: it moves with
 * the change's commit, so a workstation that sees the new count sees the
 * new rows too. The tables' triggers count through KOD_TABLOSU_DEGISTI.
 */
CREATE TABLE KOD_TABLOSU_SAYACI (
  TABLO VARCHAR(31) NOT NULL,
  SAYAC BIGINT DEFAULT 0 NOT NULL,
  CONSTRAINT PK_KOD_TABLOSU_SAYACI PRIMARY KEY (TABLO)
);

/* -------------------------------------------------------------- generators */

CREATE GENERATOR GEN_USER_MENU;
CREATE GENERATOR GEN_FATURA_SERI;
CREATE GENERATOR GEN_IRSALIYE_SERI;
CREATE GENERATOR GEN_TEMP;

/* ------------------------------------------------------------------- roles */

/*
 * The role every user but SYSDBA works in through a server: what it may do
 * is granted at the end of the schema (schema/0990), once every object
 * exists.
 */
CREATE ROLE DARVO_KULLANICI;

CREATE EXCEPTION KULLANICI_SATIRI_YETKISIZ 'Kullanıcı ayarlarında yalnız kendi satırınızı değiştirebilirsiniz.';

/* ---------------------------------------------------------------- triggers */

SET TERM ^ ;

/*
 * A user working in DARVO_KULLANICI changes his own settings row (the user
 * parameters window, the numbers his documents carry on) and no other, and
 * never renames it.
 */
CREATE TRIGGER USERS_KENDI_SATIRI FOR USERS
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
  IF (CURRENT_ROLE = 'DARVO_KULLANICI' AND (OLD.USERNAME <> CURRENT_USER OR NEW.USERNAME <> OLD.USERNAME)) THEN
    EXCEPTION KULLANICI_SATIRI_YETKISIZ;
END^

/*
 * Every personal-menu row has a number: one is drawn when none (or 0) is
 * given. A row that brings its own number (a copy from last year's database)
 * pulls the generator up to it, so later rows never collide with it.
 */
CREATE TRIGGER USER_MENU_BI FOR USER_MENU
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE VARIABLE SON BIGINT;
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_USER_MENU;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_USER_MENU, 0);
    IF (NEW.INDEXNO > SON) THEN
      SON = GEN_ID(GEN_USER_MENU, NEW.INDEXNO - SON);
  END
END^

-- Every invoice series row has a number, as for USER_MENU.
CREATE TRIGGER FATURA_SERI_BI FOR FATURA_SERI
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE VARIABLE SON BIGINT;
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_FATURA_SERI;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_FATURA_SERI, 0);
    IF (NEW.INDEXNO > SON) THEN
      SON = GEN_ID(GEN_FATURA_SERI, NEW.INDEXNO - SON);
  END
END^

-- Every dispatch-note series row has a number, as for USER_MENU.
CREATE TRIGGER IRSALIYE_SERI_BI FOR IRSALIYE_SERI
ACTIVE BEFORE INSERT POSITION 0
AS
  DECLARE VARIABLE SON BIGINT;
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_IRSALIYE_SERI;
  ELSE
  BEGIN
    SON = GEN_ID(GEN_IRSALIYE_SERI, 0);
    IF (NEW.INDEXNO > SON) THEN
      SON = GEN_ID(GEN_IRSALIYE_SERI, NEW.INDEXNO - SON);
  END
END^

/*
 * Every report line has a number, drawn when none (or 0) is given, so the
 * lines read back in the order they were written. Reports write only their
 * own columns and leave INDEXNO to this trigger.
 */
CREATE TRIGGER TEMP_BI FOR TEMP
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
    NEW.INDEXNO = NEXT VALUE FOR GEN_TEMP;
END^

SET TERM ; ^

/* ------------------------------------------------------------------- rows */

-- The one settings row: a new stock card proposes a quantity of one on
-- document lines; every other column takes its default.
INSERT INTO FIRMA (INDEXNO, ZORUNLUMIKTAR) VALUES (1, 1);

INSERT INTO EVET_HAYIR (INDEXNO, ACIKLAMA) VALUES (0, 'Hayır');
INSERT INTO EVET_HAYIR (INDEXNO, ACIKLAMA) VALUES (1, 'Evet');

COMMIT;

/*
 * A server keeps a firm database open for a while after its last user
 * leaves. Without it a workstation that logs in just as the last one logs
 * out meets a database the engine is shutting down; the 3.0 server has
 * crashed there (an attachment released twice while the Turkish collation
 * was being built). The setting lives in the database, so every firm made
 * from the template, and every firm upgraded, has it. Programs that open a
 * file with the embedded engine ask not to linger (the driver does).
 */

ALTER DATABASE SET LINGER TO 60;

COMMIT;

SET TERM ^ ;

/*
 * The invoice series and last number a user's sales carry on (the barcode
 * sale keeps them after each sale it saves).
 */
CREATE PROCEDURE KULLANICI_FATURA_NO_YAZ (USERNAME D_KULLANICI, FATURASERINO VARCHAR(3), FATMAXNO DOUBLE PRECISION)
AS
BEGIN
  UPDATE USERS U SET U.FATURASERINO = :FATURASERINO, U.FATMAXNO = :FATMAXNO WHERE U.USERNAME = :USERNAME;
END^

/*
 * The dispatch note series and last number a user's sales notes carry on
 * (kept after each sales note saved).
 */
CREATE PROCEDURE KULLANICI_IRSALIYE_NO_YAZ (USERNAME D_KULLANICI, IRSALIYESERINO VARCHAR(10), IRSMAXNO DOUBLE PRECISION)
AS
BEGIN
  UPDATE USERS U SET U.IRSALIYESERINO = :IRSALIYESERINO, U.IRSMAXNO = :IRSMAXNO WHERE U.USERNAME = :USERNAME;
END^

/*
 * A code table changed (its triggers call this, once a row). One row per
 * table, so two workstations editing different lists never wait for each
 * other.
 */
CREATE PROCEDURE KOD_TABLOSU_DEGISTI (TABLO VARCHAR(31))
AS
BEGIN
  UPDATE KOD_TABLOSU_SAYACI SET SAYAC = SAYAC + 1 WHERE TABLO = :TABLO;
  IF (ROW_COUNT = 0) THEN
    INSERT INTO KOD_TABLOSU_SAYACI (TABLO, SAYAC) VALUES (:TABLO, 1);
END^

CREATE TRIGGER EVET_HAYIR_KOD_AIUD FOR EVET_HAYIR
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  EXECUTE PROCEDURE KOD_TABLOSU_DEGISTI 'EVET_HAYIR';
END^

CREATE TRIGGER MUKELLEF_TIPLERI_KOD_AIUD FOR MUKELLEF_TIPLERI
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 90
AS
BEGIN
  EXECUTE PROCEDURE KOD_TABLOSU_DEGISTI 'MUKELLEF_TIPLERI';
END^

SET TERM ; ^

COMMIT;
