/*
 * Sales (TIP 2) and purchase (TIP 1) invoices: the header FATURA, its stock
 * lines FATURA_HAREKET and its service lines FATURA_MASRAF, their lists, and
 * the rules that post them (docs/INVOICES.md).
 *
 * Types follow the stock slips: NUMERIC(18,2) amounts, NUMERIC(18,6) unit
 * prices, NUMERIC(18,4) quantities, NUMERIC(18,8) exchange rates and
 * NUMERIC(9,4) percents. Keys are BIGINT from generators.
 *
 * Numbers. FATNO is the series FATNOSOL followed by the number FATNOSAG
 * without a separator ("EFA2026000000001"), joined by the database. A sales
 * invoice's series and number belong to one sales invoice; a purchase
 * invoice's number is the supplier's own, so it belongs to one purchase
 * invoice of that supplier. Both are one unique key, UQ_FATURA_NUMARA over
 * (TIP, NUMARA_CARIKOD, FATNOSOL, FATNOSAG), where NUMARA_CARIKOD is kept by
 * the header's trigger: '' on a sales invoice, the supplier's code on a
 * purchase invoice. Two workstations saving the same number at once are
 * decided by that key: the second one is refused. The joined FATNO is
 * unique the same way (UQ_FATURA_FATNO), so "A" 115 and "A1" 15 cannot both
 * be "A115".
 *
 * The triggers are the skeleton every document with stock lines shares,
 * written by scripts/gen-document-triggers.mjs between its marks: edit the
 * script and run it, not that text.
 */

/* -------------------------------------------------------------- exceptions */

CREATE EXCEPTION FATURA_TIP_DEGISTIRILEMEZ 'Faturanın Türü Değiştirilemez !';
CREATE EXCEPTION FATURA_MUHASEBELESMIS 'Fatura Muhasebeleşmiş Değişiklik Yapılamaz !';
CREATE EXCEPTION FATURA_GIDERE_AKTARILMIS 'Fatura Gider Fişine Aktarılmış Silinemez !';
CREATE EXCEPTION FATURA_KASA_YOK 'Kapalı Fatura İçin Kasa Seçiniz !';
CREATE EXCEPTION FATURA_HIZMET_TANIMSIZ 'Servis / Hizmet Kartı Bulunamadı !';

/* ------------------------------------------------------------------ tables */

/* The sending methods of an invoice: 1 paper, 2 e-invoice, 3 e-archive. */
CREATE TABLE FATURA_GONDERIM_SEKLI (
  INDEXNO        SMALLINT NOT NULL,
  GONDERIM_SEKLI VARCHAR(50),
  XML_DEGER      VARCHAR(50),
  CONSTRAINT PK_FATURA_GONDERIM_SEKLI PRIMARY KEY (INDEXNO)
);

INSERT INTO FATURA_GONDERIM_SEKLI (INDEXNO, GONDERIM_SEKLI, XML_DEGER) VALUES (1, 'Kağıt', 'KAGIT');
INSERT INTO FATURA_GONDERIM_SEKLI (INDEXNO, GONDERIM_SEKLI, XML_DEGER) VALUES (2, 'E-Fatura', 'EFATURA');
INSERT INTO FATURA_GONDERIM_SEKLI (INDEXNO, GONDERIM_SEKLI, XML_DEGER) VALUES (3, 'E-Arşiv', 'EARSIVFATURA');
COMMIT;

ALTER TABLE FATURA_SERI ADD CONSTRAINT FK_FATURA_SERI_GONDERIM_SEKLI
  FOREIGN KEY (FATURA_GONDERIM_SEKLI) REFERENCES FATURA_GONDERIM_SEKLI (INDEXNO);

/* The values allowed in an invoice's special code. */
CREATE TABLE FATURA_OZELKOD (
  OZELKOD VARCHAR(15) NOT NULL,
  CONSTRAINT PK_FATURA_OZELKOD PRIMARY KEY (OZELKOD)
);

/*
 * The invoice header. The program writes what the user types; the columns
 * under "kept by the database" are the triggers' and a write from outside
 * leaves them as they were.
 */
CREATE TABLE FATURA (
  INDEXNO                     BIGINT NOT NULL,
  TIP                         SMALLINT NOT NULL,
  CARIKOD                     VARCHAR(17) NOT NULL,
  TARIH                       TIMESTAMP NOT NULL,
  SAAT                        VARCHAR(5),
  FATNOSOL                    VARCHAR(10) DEFAULT '' NOT NULL,
  FATNOSAG                    BIGINT,
  FATNO                       VARCHAR(30),
  GONDERIM_SEKLI              SMALLINT DEFAULT 1,
  OZELKOD                     VARCHAR(15),
  ACIKLAMA                    VARCHAR(250),
  FATURANOTU                  VARCHAR(250),
  TESLIMALAN                  VARCHAR(40),
  ODEMETARIHI                 TIMESTAMP,
  ACIKKAPALI                  SMALLINT DEFAULT 0 NOT NULL,
  KASAKODU                    VARCHAR(17),
  KDVDAHIL                    SMALLINT DEFAULT 0 NOT NULL,
  KDVSIZ                      SMALLINT DEFAULT 0 NOT NULL,
  IADE                        SMALLINT DEFAULT 0 NOT NULL,
  PERSONEL                    VARCHAR(20),
  S_MERKEZI                   SMALLINT,
  DEPO                        SMALLINT,
  ISK1                        NUMERIC(9, 4) DEFAULT 0 NOT NULL,
  ISK2                        NUMERIC(9, 4) DEFAULT 0 NOT NULL,
  ISK3                        NUMERIC(9, 4) DEFAULT 0 NOT NULL,
  YAZIILE                     VARCHAR(150),
  PARABIRIMI                  SMALLINT DEFAULT 0 NOT NULL,
  PARAKUR                     NUMERIC(18, 8),
  TEV_ORAN_ID                 INTEGER,
  TEVORAN                     NUMERIC(18, 8) DEFAULT 0,
  KDVTEV                      SMALLINT DEFAULT 0,
  STOPAJ_ORAN                 NUMERIC(9, 4) DEFAULT 0 NOT NULL,
  DUZLEME_ISKONTO             NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KOMISYON                    NUMERIC(9, 4),
  EKMASRAF                    NUMERIC(18, 2) DEFAULT 0,
  EKMASRAF_ACIKLAMA           VARCHAR(70),
  IRSNO                       BIGINT,
  IRSNOLARI                   VARCHAR(255),
  IRSTARIHLERI                VARCHAR(255),
  IRSNO_TARIH                 VARCHAR(500),
  IRSALIYENO                  VARCHAR(30),
  IRSALIYE_TARIH              TIMESTAMP,
  FISINDEXNO                  BIGINT,
  MUHASEBEDURUM               SMALLINT DEFAULT 0,
  KAYITSEKLI                  SMALLINT DEFAULT 0,
  DOVIZ_KUR_1                 NUMERIC(18, 8),
  DOVIZ_KUR_2                 NUMERIC(18, 8),
  DOVIZ_KUR_3                 NUMERIC(18, 8),
  /* e-invoice fields */
  E_FATURA                    SMALLINT DEFAULT 0,
  E_FATURA_DURUM              VARCHAR(100),
  E_FATURA_ETTN               VARCHAR(50),
  E_FATURA_NO                 VARCHAR(50),
  E_FATURA_SENARYO            INTEGER,
  E_FATURA_TIPI               INTEGER,
  E_FATURA_TIPISI             VARCHAR(30),
  E_FATURA_SENARYOSU          VARCHAR(30),
  E_FATURA_ISTISNAKODU        VARCHAR(3),
  E_FATURA_ISTISNAADI         VARCHAR(150),
  E_FATURA_PARABIRIMI         VARCHAR(4),
  E_FATURA_KURDEGERI          NUMERIC(18, 8) DEFAULT 1,
  E_FATURA_ODEME_SEKLI        VARCHAR(120),
  E_FATURA_ODEME_KANLI        VARCHAR(50),
  E_FATURA_ODEME_HESAP_NO     VARCHAR(50),
  E_FATURA_HARCAMA_BIRIMI_VKN VARCHAR(15),
  E_FATURA_SIPARIS_NO         VARCHAR(20),
  E_FATURA_SIPARIS_TARIHI     TIMESTAMP,
  SGK_ILAVE_FATURA_TIPI       VARCHAR(30),
  SGK_MUKELLEF_KODU           VARCHAR(20),
  SGK_MUKELLEF_ADI            VARCHAR(120),
  SGK_DOSYA_NO                VARCHAR(50),
  SGK_DONEM                   VARCHAR(10),
  FATURA_SERI                 VARCHAR(10),
  FATURA_SERI_ID              SMALLINT,
  /* kept by the database */
  NUMARA_CARIKOD              VARCHAR(17) DEFAULT '' NOT NULL,
  ARATOPLAM                   NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  TOPLAMTUTAR                 NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KALEMISKONTOSU              NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ALTISKONTO                  NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KDVMATRAHI                  NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KDVTUTARI                   NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KDVTOPLAM                   NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  MASRAFTUTARI                NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  OTVTUTAR                    NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  OTVSIZ_TUTAR                NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  FATURATEV                   NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  STOPAJ_TUTAR                NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  TEVSIZ_GENELTOPLAM          NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  GENELTOPLAM                 NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  DOVIZ_GENELTOPLAM           NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KALANTUTAR                  NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KDV_ET_1                    VARCHAR(10),
  KDV_ET_2                    VARCHAR(10),
  KDV_ET_3                    VARCHAR(10),
  KDV_ET_4                    VARCHAR(10),
  KDV_ET_5                    VARCHAR(10),
  KDV_1                       NUMERIC(18, 2),
  KDV_2                       NUMERIC(18, 2),
  KDV_3                       NUMERIC(18, 2),
  KDV_4                       NUMERIC(18, 2),
  KDV_5                       NUMERIC(18, 2),
  ONCEKI_BAKIYE               NUMERIC(18, 2),
  CARIBAKIYE                  NUMERIC(18, 2),
  /* e-invoice sending (docs/EDOCUMENTS.md): when E_FATURA_DURUM last moved */
  E_FATURA_DURUM_ZAMANI       TIMESTAMP,
  /* a return invoice names the invoice it returns */
  IADE_FATURA_NO              VARCHAR(16),
  IADE_FATURA_TARIHI          DATE,
  /* an export invoice's delivery terms (INCOTERMS: FOB, CIF ...) and transport mode (1 sea, 3 road, 4 air ...) */
  IHRACAT_TESLIM_SARTI        VARCHAR(3),
  IHRACAT_GONDERIM_SEKLI      VARCHAR(1),
  CONSTRAINT PK_FATURA PRIMARY KEY (INDEXNO),
  CONSTRAINT UQ_FATURA_NUMARA UNIQUE (TIP, NUMARA_CARIKOD, FATNOSOL, FATNOSAG),
  CONSTRAINT UQ_FATURA_FATNO UNIQUE (TIP, NUMARA_CARIKOD, FATNO),
  CONSTRAINT FK_FATURA_PARABIRIMI FOREIGN KEY (PARABIRIMI) REFERENCES KUR_BASLIK (KURNO) ON UPDATE CASCADE,
  CONSTRAINT FK_FATURA_TEV_ORAN FOREIGN KEY (TEV_ORAN_ID) REFERENCES TEFKIFAT_TANIM (INDEXNO),
  CONSTRAINT FK_FATURA_GONDERIM_SEKLI FOREIGN KEY (GONDERIM_SEKLI) REFERENCES FATURA_GONDERIM_SEKLI (INDEXNO),
  CONSTRAINT CK_FATURA_TIP CHECK (TIP IN (1, 2)),
  CONSTRAINT CK_FATURA_BAYRAK CHECK (ACIKKAPALI IN (0, 1) AND KDVDAHIL IN (0, 1) AND KDVSIZ IN (0, 1)
                                     AND IADE IN (0, 1)),
  CONSTRAINT CK_FATURA_ISKONTO CHECK (ISK1 BETWEEN 0 AND 100 AND ISK2 BETWEEN 0 AND 100
                                      AND ISK3 BETWEEN 0 AND 100 AND STOPAJ_ORAN BETWEEN 0 AND 100),
  CONSTRAINT CK_FATURA_FATNOSAG CHECK (FATNOSAG IS NULL OR FATNOSAG BETWEEN 0 AND 9999999999999)
);
-- The account's open documents, found without walking the closed ones
-- (the account slips' matching, schema/0152).
CREATE INDEX FATURA_ACIK ON FATURA (CARIKOD, KALANTUTAR);

-- The list and finders by date; an account's invoices; a document by its number.
CREATE INDEX FATURA_TARIH ON FATURA (TIP, TARIH);
CREATE INDEX FATURA_CARIKOD ON FATURA (CARIKOD, TARIH);
CREATE INDEX FATURA_FATNO ON FATURA (FATNO);
-- The number proposal: the largest number of a series.
CREATE DESCENDING INDEX FATURA_SERI_SON ON FATURA (TIP, FATNOSOL, FATNOSAG);
-- The e-invoices waiting to be sent, counted at every login.
CREATE INDEX FATURA_E_FATURA_DURUM ON FATURA (E_FATURA_DURUM);

/*
 * The stock lines. The program writes the columns of the line as typed; the
 * amounts from NETFIYAT on are the database's (see docs/INVOICES.md).
 */
CREATE TABLE FATURA_HAREKET (
  INDEXNO                BIGINT NOT NULL,
  LINEINDEX              BIGINT NOT NULL,
  STOKKODU               VARCHAR(30) NOT NULL,
  BIRIM                  SMALLINT,
  MIKTAR                 NUMERIC(18, 4) DEFAULT 0 NOT NULL,
  FIYAT                  NUMERIC(18, 6) DEFAULT 0 NOT NULL,
  TUTAR                  NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ISK1                   NUMERIC(9, 4) DEFAULT 0 NOT NULL,
  ISK2                   NUMERIC(9, 4) DEFAULT 0 NOT NULL,
  DEPONO                 SMALLINT DEFAULT 0 NOT NULL,
  PARABIRIMI             SMALLINT DEFAULT 0 NOT NULL,
  PARAKUR                NUMERIC(18, 8),
  ACIKLAMA               VARCHAR(50),
  KAR                    SMALLINT DEFAULT 0,
  PARTINO                VARCHAR(30),
  ONAY                   NUMERIC(18, 4),
  SIP_NO                 BIGINT,
  STOK_FISNO             BIGINT,
  IRS_NO                 BIGINT,
  BIRIM2                 VARCHAR(10),
  MIKTAR2                NUMERIC(18, 4),
  S_MERKEZI              SMALLINT,
  E_FATURA_OLCUBIRIMKODU VARCHAR(50),
  E_FATURA_OLCUBIRIMADI  VARCHAR(50),
  /* kept by the database */
  KDV                    NUMERIC(9, 4) DEFAULT 0 NOT NULL,
  NETFIYAT               NUMERIC(18, 6),
  ISK1TUTAR              NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ISK2TUTAR              NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ISKTOPLAM              NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  BRUTTUTAR              NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  OTVTUTAR               NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  OTVSIZ_FIYAT           NUMERIC(18, 6),
  KDVMATRAHI             NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KDVTUTARI              NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  TOPLAMFIYAT            NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  DOVIZ_TOPLAMFIYAT      NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  CONSTRAINT PK_FATURA_HAREKET PRIMARY KEY (INDEXNO),
  CONSTRAINT FK_FATURA_HAREKET_FATURA FOREIGN KEY (LINEINDEX) REFERENCES FATURA (INDEXNO),
  CONSTRAINT FK_FATURA_HAREKET_STOK FOREIGN KEY (STOKKODU) REFERENCES STOK (STOKKODU) ON UPDATE CASCADE,
  CONSTRAINT FK_FATURA_HAREKET_DEPO FOREIGN KEY (DEPONO) REFERENCES STOK_DEPO (DEPONO) ON UPDATE CASCADE,
  CONSTRAINT FK_FATURA_HAREKET_PARABIRIMI FOREIGN KEY (PARABIRIMI) REFERENCES KUR_BASLIK (KURNO)
    ON UPDATE CASCADE,
  CONSTRAINT CK_FATURA_HAREKET_ISKONTO CHECK (ISK1 BETWEEN 0 AND 100 AND ISK2 BETWEEN 0 AND 100)
);
-- A responsibility centre's delete asks whether a row names it (schema/0231).
CREATE INDEX FATURA_HAREKET_SM ON FATURA_HAREKET (S_MERKEZI);

-- An invoice's lines in their order (the detail of the form, the posting's loops).
CREATE INDEX FATURA_HAREKET_LINE ON FATURA_HAREKET (LINEINDEX, INDEXNO);
-- A stock's invoice lines (last prices, drill-downs) are found by the
-- stock's foreign key index (FK_FATURA_HAREKET_STOK); lines from an order,
-- slip or dispatch note by these.
CREATE INDEX FATURA_HAREKET_SIP ON FATURA_HAREKET (SIP_NO);
CREATE INDEX FATURA_HAREKET_STOK_FIS ON FATURA_HAREKET (STOK_FISNO);
CREATE INDEX FATURA_HAREKET_IRS ON FATURA_HAREKET (IRS_NO);

/*
 * The service lines: on a sales invoice a service/income card
 * (GELIR_BASLIK), on a purchase invoice an expense card (GIDER_BASLIK),
 * which is why MASRAFKODU has no foreign key. KDVMATRAHI is typed, in lira;
 * the rate and the rest are the database's.
 */
CREATE TABLE FATURA_MASRAF (
  INDEXNO     BIGINT NOT NULL,
  LINEINDEX   BIGINT NOT NULL,
  MASRAFKODU  VARCHAR(15) NOT NULL,
  ACIKLAMA    VARCHAR(50),
  KDVMATRAHI  NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KDV         NUMERIC(9, 4) DEFAULT 0 NOT NULL,
  KDVTUTARI   NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  TOPLAMFIYAT NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  S_MERKEZI   SMALLINT,
  CONSTRAINT PK_FATURA_MASRAF PRIMARY KEY (INDEXNO),
  CONSTRAINT FK_FATURA_MASRAF_FATURA FOREIGN KEY (LINEINDEX) REFERENCES FATURA (INDEXNO)
);

CREATE INDEX FATURA_MASRAF_LINE ON FATURA_MASRAF (LINEINDEX, INDEXNO);

/*
 * Per invoice and VAT rate, the sums of its lines, kept by the difference
 * each line makes: the header's totals are worked out from these few rows
 * (one per rate the invoice uses) instead of from its lines. Stock lines
 * and service lines are summed apart, since the invoice's own discounts
 * apply to goods only. SATIR counts the lines of the rate; a rate without
 * lines has no row.
 */
CREATE TABLE FATURA_KDV_TOPLAM (
  FATURA        BIGINT NOT NULL,
  KDV           NUMERIC(9, 4) NOT NULL,
  SATIR         INTEGER DEFAULT 0 NOT NULL,
  BRUT          NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  ISKONTO       NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  OTV           NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  MATRAH        NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  KDVTUTARI     NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  HIZMET_MATRAH NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  HIZMET_KDV    NUMERIC(18, 2) DEFAULT 0 NOT NULL,
  CONSTRAINT PK_FATURA_KDV_TOPLAM PRIMARY KEY (FATURA, KDV),
  CONSTRAINT FK_FATURA_KDV_TOPLAM_FATURA FOREIGN KEY (FATURA) REFERENCES FATURA (INDEXNO) ON DELETE CASCADE
);


/* -------------------------------------------------------------- generators */

/*
 * The invoice generator bears the table's name, FATURA, and the lines'
 * FATURAHAREKET: the names the conversions into invoices read
 * (gen_id(Fatura, 0)). The engine keeps generators and tables apart.
 * Stock lines and service lines both draw from FATURAHAREKET, so that a
 * line's key names one line of either kind: the detail rows of the
 * account are filed by it (see the posting below).
 */
CREATE GENERATOR FATURA;
CREATE GENERATOR FATURAHAREKET;

COMMIT;

/* ------------------------------------------------- functions and procedures */

SET TERM ^ ;

-- An amount divided by a quantity: the unit price, to six places, exactly.
CREATE FUNCTION TUTAR_BOL_MIKTAR (TUTAR NUMERIC(18, 2), MIKTAR NUMERIC(18, 4))
RETURNS NUMERIC(18, 6)
AS
BEGIN
  IF (TUTAR IS NULL OR MIKTAR IS NULL OR MIKTAR = 0) THEN
    RETURN 0;
  RETURN BOL_YUVARLA(OLCEKLI(TUTAR, 2) * 100, OLCEKLI(MIKTAR, 4), 6) * CAST(0.000001 AS NUMERIC(18, 6));
END^

/*
 * The part of an amount that is left once a tax of ORAN % inside it is
 * taken out (118 at 18 % gives 100), to kuruş, exactly.
 */
CREATE FUNCTION TUTAR_ICINDEN (TUTAR NUMERIC(18, 2), ORAN NUMERIC(9, 4))
RETURNS NUMERIC(18, 2)
AS
BEGIN
  IF (TUTAR IS NULL OR ORAN IS NULL) THEN
    RETURN NULL;
  IF (ORAN = 0) THEN
    RETURN TUTAR;
  RETURN BOL_YUVARLA(OLCEKLI(TUTAR, 2) * 1000000, OLCEKLI(100 + ORAN, 4), 0) * CAST(0.01 AS NUMERIC(18, 2));
END^

-- A percent as an invoice prints it: 18, 0.5, 1.25.
CREATE FUNCTION ORAN_METNI (ORAN NUMERIC(9, 4))
RETURNS VARCHAR(10)
AS
BEGIN
  IF (ORAN IS NULL) THEN
    RETURN NULL;
  IF (ORAN = TRUNC(ORAN)) THEN
    RETURN CAST(CAST(ORAN AS INTEGER) AS VARCHAR(10));
  RETURN TRIM(TRAILING '0' FROM CAST(ORAN AS VARCHAR(20)));
END^

/*
 * An invoice's figures per VAT rate, in ascending order of rate: its sums
 * (FATURA_KDV_TOPLAM), the invoice's discounts ISK1..ISK3 in cascade on the
 * goods' VAT base of the rate (D), and the goods' VAT after them (V, without
 * the services' VAT HIZMET_KDV). The header's totals are made of these rows
 * (FATURA_TOPLAMLARI), and so is the e-invoice, which spreads D and V over
 * the rate's lines.
 */
CREATE PROCEDURE FATURA_ORAN_TOPLAMLARI (
  FATURA BIGINT, ISK1 NUMERIC(9, 4), ISK2 NUMERIC(9, 4), ISK3 NUMERIC(9, 4))
RETURNS (
  ORAN NUMERIC(9, 4), BRUT NUMERIC(18, 2), ISKONTO NUMERIC(18, 2), OTV NUMERIC(18, 2), MATRAH NUMERIC(18, 2),
  KDVTUTARI NUMERIC(18, 2), HIZMET_MATRAH NUMERIC(18, 2), HIZMET_KDV NUMERIC(18, 2), D NUMERIC(18, 2),
  V NUMERIC(18, 2))
AS
  DECLARE D1 NUMERIC(18, 2);
  DECLARE D2 NUMERIC(18, 2);
  DECLARE D3 NUMERIC(18, 2);
BEGIN
  FOR SELECT T.KDV, T.BRUT, T.ISKONTO, T.OTV, T.MATRAH, T.KDVTUTARI, T.HIZMET_MATRAH, T.HIZMET_KDV
        FROM FATURA_KDV_TOPLAM T WHERE T.FATURA = :FATURA ORDER BY T.FATURA, T.KDV
        INTO :ORAN, :BRUT, :ISKONTO, :OTV, :MATRAH, :KDVTUTARI, :HIZMET_MATRAH, :HIZMET_KDV DO
  BEGIN
    D1 = TUTAR_YUZDE(MATRAH, ISK1);
    D2 = TUTAR_YUZDE(MATRAH - D1, ISK2);
    D3 = TUTAR_YUZDE(MATRAH - D1 - D2, ISK3);
    D = D1 + D2 + D3;
    -- Without the invoice's discounts a rate's VAT is its lines' (118 with
    -- VAT inside stays 118); with them it is the rate of the reduced base.
    V = IIF(D = 0, KDVTUTARI, TUTAR_YUZDE(MATRAH - D, ORAN));
    SUSPEND;
  END
END^

/*
 * The header's totals from the invoice's figures per VAT rate
 * (FATURA_ORAN_TOPLAMLARI, at most a row per rate): the five rate slots in
 * ascending order, the withholding, the withholding tax and the grand total
 * (docs/INVOICES.md).
 */
CREATE PROCEDURE FATURA_TOPLAMLARI (
  FATURA BIGINT, TIP SMALLINT, ISK1 NUMERIC(9, 4), ISK2 NUMERIC(9, 4), ISK3 NUMERIC(9, 4),
  TEV_ORAN_ID INTEGER, KDVTEV SMALLINT, TEVORAN NUMERIC(18, 8), STOPAJ_ORAN NUMERIC(9, 4),
  DUZLEME_ISKONTO NUMERIC(18, 2))
RETURNS (
  TOPLAMTUTAR NUMERIC(18, 2), KALEMISKONTOSU NUMERIC(18, 2), ALTISKONTO NUMERIC(18, 2),
  KDVMATRAHI NUMERIC(18, 2), KDVTUTARI NUMERIC(18, 2), KDVTOPLAM NUMERIC(18, 2), MASRAFTUTARI NUMERIC(18, 2),
  OTVTUTAR NUMERIC(18, 2), OTVSIZ_TUTAR NUMERIC(18, 2), FATURATEV NUMERIC(18, 2), STOPAJ_TUTAR NUMERIC(18, 2),
  TEVSIZ_GENELTOPLAM NUMERIC(18, 2), GENELTOPLAM NUMERIC(18, 2), SATIR_TOPLAMI NUMERIC(18, 2),
  KDV_ET_1 VARCHAR(10), KDV_ET_2 VARCHAR(10), KDV_ET_3 VARCHAR(10), KDV_ET_4 VARCHAR(10), KDV_ET_5 VARCHAR(10),
  KDV_1 NUMERIC(18, 2), KDV_2 NUMERIC(18, 2), KDV_3 NUMERIC(18, 2), KDV_4 NUMERIC(18, 2), KDV_5 NUMERIC(18, 2))
AS
  DECLARE ORAN NUMERIC(9, 4);
  DECLARE BRUT NUMERIC(18, 2);
  DECLARE ISK NUMERIC(18, 2);
  DECLARE OTV NUMERIC(18, 2);
  DECLARE MATRAH NUMERIC(18, 2);
  DECLARE KDV NUMERIC(18, 2);
  DECLARE HM NUMERIC(18, 2);
  DECLARE HK NUMERIC(18, 2);
  DECLARE D NUMERIC(18, 2);
  DECLARE V NUMERIC(18, 2);
  DECLARE SIRA SMALLINT = 0;
  DECLARE O1 INTEGER;
  DECLARE O2 INTEGER;
BEGIN
  TOPLAMTUTAR = 0; KALEMISKONTOSU = 0; ALTISKONTO = 0; KDVMATRAHI = 0; KDVTUTARI = 0; MASRAFTUTARI = 0;
  OTVTUTAR = 0; FATURATEV = 0; SATIR_TOPLAMI = 0;
  FOR SELECT R.ORAN, R.BRUT, R.ISKONTO, R.OTV, R.MATRAH, R.KDVTUTARI, R.HIZMET_MATRAH, R.HIZMET_KDV, R.D, R.V
        FROM FATURA_ORAN_TOPLAMLARI(:FATURA, :ISK1, :ISK2, :ISK3) R
        INTO :ORAN, :BRUT, :ISK, :OTV, :MATRAH, :KDV, :HM, :HK, :D, :V DO
  BEGIN
    V = V + HK;
    TOPLAMTUTAR = TOPLAMTUTAR + BRUT;
    KALEMISKONTOSU = KALEMISKONTOSU + ISK;
    ALTISKONTO = ALTISKONTO + D;
    KDVMATRAHI = KDVMATRAHI + MATRAH - D + HM;
    KDVTUTARI = KDVTUTARI + V;
    MASRAFTUTARI = MASRAFTUTARI + HM;
    OTVTUTAR = OTVTUTAR + OTV;
    SATIR_TOPLAMI = SATIR_TOPLAMI + MATRAH + KDV + HM + HK;
    SIRA = SIRA + 1;
    IF (SIRA = 1) THEN BEGIN KDV_ET_1 = ORAN_METNI(ORAN); KDV_1 = V; END
    ELSE IF (SIRA = 2) THEN BEGIN KDV_ET_2 = ORAN_METNI(ORAN); KDV_2 = V; END
    ELSE IF (SIRA = 3) THEN BEGIN KDV_ET_3 = ORAN_METNI(ORAN); KDV_3 = V; END
    ELSE IF (SIRA = 4) THEN BEGIN KDV_ET_4 = ORAN_METNI(ORAN); KDV_4 = V; END
    ELSE IF (SIRA = 5) THEN BEGIN KDV_ET_5 = ORAN_METNI(ORAN); KDV_5 = V; END
  END
  OTVSIZ_TUTAR = KDVMATRAHI - OTVTUTAR;
  KDVTOPLAM = KDVMATRAHI + KDVTUTARI;

  -- Withholding: a chosen kind withholds ORAN1/ORAN2 of the VAT; without
  -- one, a typed rate TEVORAN withholds 1/TEVORAN of it.
  IF (TEV_ORAN_ID IS NOT NULL AND TEV_ORAN_ID > 0) THEN
  BEGIN
    SELECT W.ORAN1, W.ORAN2 FROM TEFKIFAT_TANIM W WHERE W.INDEXNO = :TEV_ORAN_ID INTO :O1, :O2;
    IF (O2 > 0) THEN
      FATURATEV = BOL_YUVARLA(OLCEKLI(KDVTUTARI, 2) * O1, O2, 0) * CAST(0.01 AS NUMERIC(18, 2));
  END
  ELSE IF (KDVTEV = 1 AND TEVORAN > 0) THEN
    FATURATEV = TUTAR_BOL_KUR(KDVTUTARI, TEVORAN);

  STOPAJ_TUTAR = TUTAR_YUZDE(KDVMATRAHI, STOPAJ_ORAN);
  GENELTOPLAM = KDVTOPLAM - FATURATEV - STOPAJ_TUTAR - DUZLEME_ISKONTO;
  TEVSIZ_GENELTOPLAM = GENELTOPLAM + FATURATEV;
END^

/*
 * Writes the movements of one stock line from the line and its invoice:
 * its stock movement (ISLEMTURU 1, LINEINDEX = the line; a sales invoice
 * takes out, a purchase brings in, a return the other way; none for a line
 * carried from a dispatch note, whose goods moved with it) and its detail
 * row on the invoice's account (ISLEMKODU 1 sales / 2 purchase, ISLEMNO =
 * the line), in the line's currency. A line that no longer exists takes
 * its movements with it (ESKI_TIP is then its invoice's kind). YENI 1 says
 * the line was just written for the first time: it has no movements yet,
 * so none is looked for before its detail row is made.
 */
CREATE PROCEDURE FATURA_SATIR_ISLE (SATIR BIGINT, ESKI_TIP SMALLINT = NULL, YENI SMALLINT = 0)
AS
  DECLARE TIP SMALLINT;
  DECLARE IADE SMALLINT;
  DECLARE YON SMALLINT;
  DECLARE IK SMALLINT;
  DECLARE FNO VARCHAR(30);
  DECLARE TAR TIMESTAMP;
  DECLARE VADE TIMESTAMP;
  DECLARE CARI VARCHAR(17);
  DECLARE MRK SMALLINT;
  DECLARE FATNOTU VARCHAR(250);
  DECLARE KOD VARCHAR(30);
  DECLARE BRM SMALLINT;
  DECLARE MIK NUMERIC(18, 4);
  DECLARE NF NUMERIC(18, 6);
  DECLARE PB SMALLINT;
  DECLARE KUR NUMERIC(18, 8);
  DECLARE DEPO SMALLINT;
  DECLARE ACK VARCHAR(50);
  DECLARE PARTI VARCHAR(30);
  DECLARE KAR SMALLINT;
  DECLARE I1 NUMERIC(9, 4);
  DECLARE I2 NUMERIC(9, 4);
  DECLARE MAT NUMERIC(18, 2);
  DECLARE TL NUMERIC(18, 2);
  DECLARE DV NUMERIC(18, 2);
  DECLARE LMRK SMALLINT;
  DECLARE KF NUMERIC(18, 6);
  DECLARE GF NUMERIC(18, 6);
  DECLARE IRS BIGINT;
BEGIN
  SELECT H.TIP, H.IADE, H.FATNO, H.TARIH, COALESCE(H.ODEMETARIHI, H.TARIH), H.CARIKOD, H.S_MERKEZI, H.ACIKLAMA,
         L.STOKKODU, L.BIRIM, L.MIKTAR, L.NETFIYAT, L.PARABIRIMI, L.PARAKUR, L.DEPONO, L.ACIKLAMA, L.PARTINO,
         L.KAR, L.ISK1, L.ISK2, L.KDVMATRAHI, L.TOPLAMFIYAT, L.DOVIZ_TOPLAMFIYAT, L.S_MERKEZI, L.IRS_NO
    FROM FATURA_HAREKET L JOIN FATURA H ON H.INDEXNO = L.LINEINDEX
   WHERE L.INDEXNO = :SATIR
    INTO :TIP, :IADE, :FNO, :TAR, :VADE, :CARI, :MRK, :FATNOTU,
         :KOD, :BRM, :MIK, :NF, :PB, :KUR, :DEPO, :ACK, :PARTI,
         :KAR, :I1, :I2, :MAT, :TL, :DV, :LMRK, :IRS;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    EXECUTE PROCEDURE STOK_HAREKET_YAZ (1, :SATIR, 1);
    EXECUTE PROCEDURE STOK_HAREKET_YAZ (1, :SATIR, 2);
    IF (ESKI_TIP IS NOT NULL) THEN
      EXECUTE PROCEDURE CARI_AYRINTI_YAZ (IIF(:ESKI_TIP = 2, 1, 2), :SATIR);
    EXIT;
  END
  YON = STOK_FIS_YONU(TIP, IADE);
  IK = IIF(TIP = 2, 1, 2);
  MRK = COALESCE(LMRK, MRK);
  -- The movement of the other direction, left by a return flag that changed
  -- (a new line has none).
  IF (YENI = 0) THEN
    EXECUTE PROCEDURE STOK_HAREKET_YAZ (1, :SATIR, 3 - :YON);
  -- The unit prices the stock's movement carries, in the line's currency:
  -- with VAT as the invoice shows it, and the VAT base that costs use.
  KF = TUTAR_BOL_MIKTAR(IIF(KUR = 1, MAT, TUTAR_BOL_KUR(MAT, KUR)), MIK);
  GF = TUTAR_BOL_MIKTAR(DV, MIK);
  -- A line carried from a dispatch note (IRS_NO) moves no goods: they moved
  -- with the note (schema/0200_dispatch_notes.sql).
  IF (IRS IS NULL) THEN
    EXECUTE PROCEDURE STOK_HAREKET_YAZ (1, :SATIR, :YON, :KOD, :FNO, :TAR, :CARI, :DEPO, :BRM, NULL,
                                        :MIK, :GF, :KF, :PB, :KUR, :IADE, :KAR, :MRK, :PARTI, :I1, :I2, NULL,
                                        :YENI);

  ACK = SUBSTRING(COALESCE(NULLIF(TRIM(ACK), ''), FATNOTU) FROM 1 FOR 40);
  IF (YON = 2) THEN
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:IK, :SATIR, :CARI, :TAR, :VADE, :FNO, :TL, 0, :DV, 0, :PB, :KUR,
                                        2, NULL, :IADE, :ACK, :MRK, NULL, :MIK, :NF, :KOD, 0, 0, :YENI);
  ELSE
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:IK, :SATIR, :CARI, :TAR, :VADE, :FNO, 0, :TL, 0, :DV, :PB, :KUR,
                                        1, NULL, :IADE, :ACK, :MRK, NULL, :MIK, :NF, :KOD, 0, 0, :YENI);
END^

/*
 * Writes the movements of one service line: on a sales invoice the income
 * card's movement (GELIR_HAREKET, ISLEMKODU 3), on a purchase invoice the
 * expense card's (GIDER_HAREKET, ISLEMKODU 3), for the amount without VAT
 * (negative on a return), and its detail row on the invoice's account
 * (ISLEMNO = the line). A line that no longer exists takes them with it.
 */
CREATE PROCEDURE FATURA_MASRAF_ISLE (SATIR BIGINT, ESKI_TIP SMALLINT = NULL)
AS
  DECLARE TIP SMALLINT;
  DECLARE IADE SMALLINT;
  DECLARE YON SMALLINT;
  DECLARE IK SMALLINT;
  DECLARE FNO VARCHAR(30);
  DECLARE TAR TIMESTAMP;
  DECLARE VADE TIMESTAMP;
  DECLARE CARI VARCHAR(17);
  DECLARE MRK SMALLINT;
  DECLARE FATNOTU VARCHAR(250);
  DECLARE KOD VARCHAR(15);
  DECLARE ACK VARCHAR(50);
  DECLARE MAT NUMERIC(18, 2);
  DECLARE TL NUMERIC(18, 2);
  DECLARE LMRK SMALLINT;
BEGIN
  SELECT H.TIP, H.IADE, H.FATNO, H.TARIH, COALESCE(H.ODEMETARIHI, H.TARIH), H.CARIKOD, H.S_MERKEZI, H.ACIKLAMA,
         M.MASRAFKODU, M.ACIKLAMA, M.KDVMATRAHI, M.TOPLAMFIYAT, M.S_MERKEZI
    FROM FATURA_MASRAF M JOIN FATURA H ON H.INDEXNO = M.LINEINDEX
   WHERE M.INDEXNO = :SATIR
    INTO :TIP, :IADE, :FNO, :TAR, :VADE, :CARI, :MRK, :FATNOTU, :KOD, :ACK, :MAT, :TL, :LMRK;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    IF (ESKI_TIP = 2) THEN
      EXECUTE PROCEDURE GELIR_HAREKET_YAZ (3, :SATIR);
    ELSE IF (ESKI_TIP = 1) THEN
      EXECUTE PROCEDURE GIDER_HAREKET_YAZ (3, :SATIR);
    IF (ESKI_TIP IS NOT NULL) THEN
      EXECUTE PROCEDURE CARI_AYRINTI_YAZ (IIF(:ESKI_TIP = 2, 1, 2), :SATIR);
    EXIT;
  END
  YON = STOK_FIS_YONU(TIP, IADE);
  IK = IIF(TIP = 2, 1, 2);
  MRK = COALESCE(LMRK, MRK);
  ACK = SUBSTRING(COALESCE(NULLIF(TRIM(ACK), ''), FATNOTU) FROM 1 FOR 40);
  IF (TIP = 2) THEN
    EXECUTE PROCEDURE GELIR_HAREKET_YAZ (3, :SATIR, :KOD, :TAR, IIF(:IADE = 1, -:MAT, :MAT), :FNO, :ACK, :CARI, :MRK);
  ELSE
    EXECUTE PROCEDURE GIDER_HAREKET_YAZ (3, :SATIR, :KOD, :TAR, IIF(:IADE = 1, -:MAT, :MAT), :FNO, :ACK, :CARI, :MRK);
  IF (YON = 2) THEN
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:IK, :SATIR, :CARI, :TAR, :VADE, :FNO, :TL, 0, NULL, NULL, 0, 1,
                                        2, IIF(:TIP = 2, 7, 6), :IADE, :ACK, :MRK);
  ELSE
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:IK, :SATIR, :CARI, :TAR, :VADE, :FNO, 0, :TL, NULL, NULL, 0, 1,
                                        1, IIF(:TIP = 2, 7, 6), :IADE, :ACK, :MRK);
END^

/*
 * Writes an invoice's own movements from its header's values:
 *   - the general movement of its account (CARI_HAREKET, ISLEMKODU 1 sales /
 *     2 purchase, ISLEMNO = the invoice) for GENELTOPLAM, none while it is 0;
 *   - the detail row of what the invoice adds to its lines' rows (its own
 *     discounts and their VAT, withholding, withholding tax, correction):
 *     same code, ISLEMNO = minus the invoice's key, so it never meets a
 *     line's row; none while it is 0;
 *   - a closed invoice's settlement: the cash movement (KASA_HAREKET,
 *     ISLEMKODU 29 sales collection / 30 purchase payment) and the account's
 *     movement and detail row that settle it (ISLEMKODU 20 / 21), all with
 *     ISLEMNO = the invoice.
 * Given the header's values as the caller has them (the header's after
 * trigger has them all), so the header is not read again. A detail row or
 * settlement the invoice no longer makes is removed only when it is there.
 * What the caller
 * knows of the invoice as it was last posted spares the lookups: GENEL 0
 * leaves the general movement as it is (nothing it carries changed);
 * KAPAMA 0 says it made no settlement; ARTIK 0 that it made no remainder
 * row; SATIRLAR is what its lines' detail rows add up to (otherwise summed
 * from FATURA_KDV_TOPLAM).
 */
CREATE PROCEDURE FATURA_CARI_YAZ (FATURA BIGINT, TIP SMALLINT, IADE SMALLINT, FNO VARCHAR(30), TAR TIMESTAMP,
                                  VADE TIMESTAMP, CARI VARCHAR(17), MRK SMALLINT, ACK VARCHAR(40),
                                  GT NUMERIC(18, 2), KAPALI SMALLINT, KASA VARCHAR(17), GENEL SMALLINT = 1,
                                  SATIRLAR NUMERIC(18, 2) = NULL, KAPAMA SMALLINT = 1, ARTIK SMALLINT = 1)
AS
  DECLARE YON SMALLINT;
  DECLARE IK SMALLINT;
  DECLARE KK SMALLINT;
  DECLARE KS SMALLINT;
  DECLARE FARK NUMERIC(18, 2);
  DECLARE EKSI BIGINT;
BEGIN
  IK = IIF(TIP = 2, 1, 2);
  KK = IIF(TIP = 2, 20, 21);
  KS = IIF(TIP = 2, 29, 30);
  YON = STOK_FIS_YONU(TIP, IADE);
  EKSI = -FATURA;

  IF (GENEL = 1) THEN
  BEGIN
    IF (GT = 0) THEN
      EXECUTE PROCEDURE CARI_HAREKET_YAZ (:IK, :FATURA);
    ELSE IF (YON = 2) THEN
      EXECUTE PROCEDURE CARI_HAREKET_YAZ (:IK, :FATURA, :CARI, :TAR, :VADE, :FNO, :GT, 0, 2, NULL, :IADE, :ACK, :MRK);
    ELSE
      EXECUTE PROCEDURE CARI_HAREKET_YAZ (:IK, :FATURA, :CARI, :TAR, :VADE, :FNO, 0, :GT, 1, NULL, :IADE, :ACK, :MRK);
  END

  -- What the lines' detail rows leave of the grand total.
  IF (SATIRLAR IS NULL) THEN
    SELECT COALESCE(SUM(T.MATRAH + T.KDVTUTARI + T.HIZMET_MATRAH + T.HIZMET_KDV), 0)
      FROM FATURA_KDV_TOPLAM T WHERE T.FATURA = :FATURA
      INTO :SATIRLAR;
  -- FARK is what the row must add, debit less credit.
  FARK = IIF(YON = 2, GT - SATIRLAR, SATIRLAR - GT);
  IF (FARK = 0) THEN
  BEGIN
    IF (ARTIK = 1 AND EXISTS (SELECT 1 FROM CARI_HAREKET_AYRINTI A WHERE A.ISLEMKODU = :IK AND A.ISLEMNO = :EKSI)) THEN
      EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:IK, :EKSI);
  END
  ELSE IF (FARK > 0) THEN
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:IK, -:FATURA, :CARI, :TAR, :VADE, :FNO, ABS(:FARK), 0, NULL, NULL, 0, 1,
                                        2, NULL, :IADE, :ACK, :MRK);
  ELSE
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:IK, -:FATURA, :CARI, :TAR, :VADE, :FNO, 0, ABS(:FARK), NULL, NULL, 0, 1,
                                        1, NULL, :IADE, :ACK, :MRK);

  IF (KAPALI = 1 AND KASA IS NOT NULL AND GT <> 0) THEN
  BEGIN
    IF (YON = 2) THEN
    BEGIN
      -- The customer pays: cash comes in, the account is credited.
      EXECUTE PROCEDURE KASA_HAREKET_YAZ (:KS, :FATURA, :KASA, :TAR, 1, :FNO, :GT, 0, :ACK, :CARI, :MRK, :IADE);
      EXECUTE PROCEDURE CARI_HAREKET_YAZ (:KK, :FATURA, :CARI, :TAR, :TAR, :FNO, 0, :GT, 1, 0, :IADE, :ACK, :MRK);
      EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:KK, :FATURA, :CARI, :TAR, :TAR, :FNO, 0, :GT, NULL, NULL, 0, 1,
                                          1, 0, :IADE, :ACK, :MRK);
    END
    ELSE
    BEGIN
      -- The firm pays: cash goes out, the account is debited.
      EXECUTE PROCEDURE KASA_HAREKET_YAZ (:KS, :FATURA, :KASA, :TAR, 2, :FNO, 0, :GT, :ACK, :CARI, :MRK, :IADE);
      EXECUTE PROCEDURE CARI_HAREKET_YAZ (:KK, :FATURA, :CARI, :TAR, :TAR, :FNO, :GT, 0, 2, 0, :IADE, :ACK, :MRK);
      EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:KK, :FATURA, :CARI, :TAR, :TAR, :FNO, :GT, 0, NULL, NULL, 0, 1,
                                          2, 0, :IADE, :ACK, :MRK);
    END
  END
  ELSE IF (KAPAMA = 1 AND (EXISTS (SELECT 1 FROM KASA_HAREKET K WHERE K.ISLEMKODU = :KS AND K.ISLEMNO = :FATURA)
           OR EXISTS (SELECT 1 FROM CARI_HAREKET C WHERE C.ISLEMKODU = :KK AND C.ISLEMNO = :FATURA)
           OR EXISTS (SELECT 1 FROM CARI_HAREKET_AYRINTI A WHERE A.ISLEMKODU = :KK AND A.ISLEMNO = :FATURA))) THEN
  BEGIN
    EXECUTE PROCEDURE KASA_HAREKET_YAZ (:KS, :FATURA);
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (:KK, :FATURA);
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:KK, :FATURA);
  END
END^

/*
 * Writes an invoice's own movements (FATURA_CARI_YAZ) from the header as
 * stored, or with SIL 1 takes them all away.
 */
CREATE PROCEDURE FATURA_CARI_ISLE (FATURA BIGINT, SIL SMALLINT = 0)
AS
  DECLARE TIP SMALLINT;
  DECLARE IADE SMALLINT;
  DECLARE IK SMALLINT;
  DECLARE KK SMALLINT;
  DECLARE KS SMALLINT;
  DECLARE FNO VARCHAR(30);
  DECLARE TAR TIMESTAMP;
  DECLARE VADE TIMESTAMP;
  DECLARE CARI VARCHAR(17);
  DECLARE MRK SMALLINT;
  DECLARE ACK VARCHAR(40);
  DECLARE GT NUMERIC(18, 2);
  DECLARE KAPALI SMALLINT;
  DECLARE KASA VARCHAR(17);
BEGIN
  SELECT H.TIP, H.IADE, H.FATNO, H.TARIH, COALESCE(H.ODEMETARIHI, H.TARIH), H.CARIKOD, H.S_MERKEZI,
         SUBSTRING(H.ACIKLAMA FROM 1 FOR 40), H.GENELTOPLAM, H.ACIKKAPALI, H.KASAKODU
    FROM FATURA H WHERE H.INDEXNO = :FATURA
    INTO :TIP, :IADE, :FNO, :TAR, :VADE, :CARI, :MRK, :ACK, :GT, :KAPALI, :KASA;
  IF (ROW_COUNT = 0) THEN
    EXIT;
  IF (SIL = 1) THEN
  BEGIN
    IK = IIF(TIP = 2, 1, 2);
    KK = IIF(TIP = 2, 20, 21);
    KS = IIF(TIP = 2, 29, 30);
    EXECUTE PROCEDURE CARI_HAREKET_YAZ (:IK, :FATURA);
    EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:IK, -:FATURA);
    -- Only a closed invoice has a settlement: an open one had it taken
    -- away when it was opened.
    IF (KAPALI = 1) THEN
    BEGIN
      EXECUTE PROCEDURE CARI_HAREKET_YAZ (:KK, :FATURA);
      EXECUTE PROCEDURE CARI_AYRINTI_YAZ (:KK, :FATURA);
      EXECUTE PROCEDURE KASA_HAREKET_YAZ (:KS, :FATURA);
    END
    EXIT;
  END
  EXECUTE PROCEDURE FATURA_CARI_YAZ (:FATURA, :TIP, :IADE, :FNO, :TAR, :VADE, :CARI, :MRK, :ACK, :GT, :KAPALI, :KASA);
END^

/*
 * Moves an invoice's sums of one VAT rate by a line's difference (the
 * amounts given are added; SATIR by the count given). A rate left without
 * lines loses its row.
 */
CREATE PROCEDURE FATURA_KDV_EKLE (
  FATURA BIGINT, KDV NUMERIC(9, 4), SATIR INTEGER, BRUT NUMERIC(18, 2), ISKONTO NUMERIC(18, 2),
  OTV NUMERIC(18, 2), MATRAH NUMERIC(18, 2), KDVTUTARI NUMERIC(18, 2), HIZMET_MATRAH NUMERIC(18, 2),
  HIZMET_KDV NUMERIC(18, 2))
AS
  DECLARE KALAN INTEGER;
BEGIN
  KALAN = NULL;
  UPDATE FATURA_KDV_TOPLAM T
     SET T.SATIR = T.SATIR + :SATIR, T.BRUT = T.BRUT + :BRUT, T.ISKONTO = T.ISKONTO + :ISKONTO,
         T.OTV = T.OTV + :OTV, T.MATRAH = T.MATRAH + :MATRAH, T.KDVTUTARI = T.KDVTUTARI + :KDVTUTARI,
         T.HIZMET_MATRAH = T.HIZMET_MATRAH + :HIZMET_MATRAH, T.HIZMET_KDV = T.HIZMET_KDV + :HIZMET_KDV
   WHERE T.FATURA = :FATURA AND T.KDV = :KDV
  RETURNING T.SATIR INTO :KALAN;
  IF (ROW_COUNT = 0) THEN
  BEGIN
    IF (SATIR > 0) THEN
      INSERT INTO FATURA_KDV_TOPLAM (FATURA, KDV, SATIR, BRUT, ISKONTO, OTV, MATRAH, KDVTUTARI, HIZMET_MATRAH,
                                     HIZMET_KDV)
      VALUES (:FATURA, :KDV, :SATIR, :BRUT, :ISKONTO, :OTV, :MATRAH, :KDVTUTARI, :HIZMET_MATRAH, :HIZMET_KDV);
  END
  ELSE IF (KALAN <= 0) THEN
    DELETE FROM FATURA_KDV_TOPLAM T WHERE T.FATURA = :FATURA AND T.KDV = :KDV;
END^

/*
 * The e-invoice sending state of an invoice moved from ESKI ('' for none)
 * to YENI, stamped now (the e-documents' sending asks this; they never write
 * the invoice themselves). The move is made only from ESKI, and with
 * BAYAT_SANIYE only when the state has stood longer than that, so of two
 * senders moving one invoice exactly one does: GECTI 1 for it, 0 for the
 * other. With NO_YAZ 1 the integrator's document number E_NO goes with it.
 */
CREATE PROCEDURE FATURA_E_DURUM_GEC (
  FATURA BIGINT, ESKI VARCHAR(100), YENI VARCHAR(100), NO_YAZ SMALLINT = 0, E_NO VARCHAR(50) = NULL,
  BAYAT_SANIYE INTEGER = NULL)
RETURNS (GECTI INTEGER)
AS
BEGIN
  IF (NO_YAZ = 1) THEN
    UPDATE FATURA F SET F.E_FATURA_DURUM = :YENI, F.E_FATURA_DURUM_ZAMANI = CURRENT_TIMESTAMP, F.E_FATURA_NO = :E_NO
     WHERE F.INDEXNO = :FATURA AND COALESCE(F.E_FATURA_DURUM, '') = :ESKI
       AND (:BAYAT_SANIYE IS NULL OR F.E_FATURA_DURUM_ZAMANI IS NULL
            OR DATEDIFF(SECOND FROM F.E_FATURA_DURUM_ZAMANI TO CURRENT_TIMESTAMP) > :BAYAT_SANIYE);
  ELSE
    UPDATE FATURA F SET F.E_FATURA_DURUM = :YENI, F.E_FATURA_DURUM_ZAMANI = CURRENT_TIMESTAMP
     WHERE F.INDEXNO = :FATURA AND COALESCE(F.E_FATURA_DURUM, '') = :ESKI
       AND (:BAYAT_SANIYE IS NULL OR F.E_FATURA_DURUM_ZAMANI IS NULL
            OR DATEDIFF(SECOND FROM F.E_FATURA_DURUM_ZAMANI TO CURRENT_TIMESTAMP) > :BAYAT_SANIYE);
  GECTI = ROW_COUNT;
END^

/*
 * An invoice's e-document identity (ETTN), given once: an invoice that has
 * one keeps it, so of two builds at the same moment the first one's stands.
 */
CREATE PROCEDURE FATURA_E_ETTN_VER (FATURA BIGINT, ETTN VARCHAR(50))
AS
BEGIN
  UPDATE FATURA F SET F.E_FATURA_ETTN = :ETTN WHERE F.INDEXNO = :FATURA AND COALESCE(F.E_FATURA_ETTN, '') = '';
END^

/*
 * Has the invoice's open amount KALANTUTAR worked out again by its triggers
 * (the account slips' matching keeps it, FATURA_KAPAMA_BIU; they ask this
 * and never write the invoice themselves).
 */
CREATE PROCEDURE FATURA_KALAN_YENILE (FATURA BIGINT)
AS
BEGIN
  UPDATE FATURA F SET F.KALANTUTAR = 0 WHERE F.INDEXNO = :FATURA;
END^

/*
 * Has the header's totals worked out again after its lines changed, unless
 * the invoice is being deleted or its lines are being written again by its
 * own after trigger (DARVO_FATURA_YAZILIYOR: the header then follows once at
 * the end).
 */
CREATE PROCEDURE FATURA_YENILE (FATURA BIGINT)
AS
  DECLARE X INTEGER;
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_SILINIYOR') = CAST(:FATURA AS VARCHAR(20))
      OR RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YAZILIYOR') = CAST(:FATURA AS VARCHAR(20))) THEN
    EXIT;
  -- The line's statement holds the invoice's account already (its
  -- FATURA_HAREKET_A_SIRA or FATURA_MASRAF_A_SIRA): the header's own lock
  -- trigger is told so, and takes the flag away as it reads it.
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YENILE', CAST(:FATURA AS VARCHAR(20)));
  UPDATE FATURA H SET H.INDEXNO = H.INDEXNO WHERE H.INDEXNO = :FATURA;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YENILE', NULL);
END^

/*
 * Writes an invoice's total in words, which the program works out from the
 * grand total the triggers computed (after every line, in the line's
 * transaction). Nothing else of the header changes, so its triggers let
 * the write through (DARVO_FATURA_YAZI): the totals, the balances and the
 * postings stand as the header's last write left them, and the account is
 * not queued for again. The words it holds already are not written again.
 */
CREATE PROCEDURE FATURA_YAZI_YAZ (FATURA BIGINT, YAZI VARCHAR(150))
AS
  DECLARE X INTEGER;
BEGIN
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YAZI', CAST(:FATURA AS VARCHAR(20)));
  UPDATE FATURA F SET F.YAZIILE = :YAZI WHERE F.INDEXNO = :FATURA AND F.YAZIILE IS DISTINCT FROM :YAZI;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YAZI', NULL);
  -- A write that failed (another transaction holds the row) leaves no
  -- flag behind for the transaction's later writes of the header.
  WHEN ANY DO
  BEGIN
    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YAZI', NULL);
    EXCEPTION;
  END
END^

/* >>> written by scripts/gen-document-triggers.mjs: edit the script and run it, not this text */
/* ---------------------------------------------------------------- triggers */

/*
 * Keeps true for an invoice header:
 *   - its key comes from the generator FATURA (one brought along pulls it
 *     up) and never changes, nor does its kind;
 *   - FATNO is the series followed by the number, none without a number;
 *     NUMARA_CARIKOD names the supplier of a purchase invoice for the
 *     unique number key ('' on a sales invoice);
 *   - PARAKUR is the invoice currency's rate of its day, 1 for lira; the
 *     e-invoice's document rate E_FATURA_KURDEGERI is never empty, 0 or below
 *     (it is then 1);
 *   - it belongs to an existing, active account (CARI_TANIMSIZ,
 *     CARI_PASIF); a closed invoice names its cash account (FATURA_KASA_YOK);
 *     an accounted invoice keeps what was posted (FATURA_MUHASEBELESMIS);
 *   - every total is the database's, worked out from the per-rate sums of
 *     its lines whatever a writer puts in them (FATURA_TOPLAMLARI);
 *   - ONCEKI_BAKIYE is the account's balance without this invoice and
 *     CARIBAKIYE with it, as they stood when the invoice was last written;
 *     later invoices do not rewrite them.
 */
CREATE TRIGGER FATURA_BIU FOR FATURA
ACTIVE BEFORE INSERT OR UPDATE POSITION 1
AS
  DECLARE SON BIGINT;
  DECLARE AKT SMALLINT;
  DECLARE BAK NUMERIC(18, 2);
  DECLARE ESKI NUMERIC(18, 2);
  DECLARE E NUMERIC(18, 2);
  DECLARE YENI NUMERIC(18, 2);
  DECLARE SATIRLAR NUMERIC(18, 2);
  DECLARE IK SMALLINT;
  DECLARE KK SMALLINT;
BEGIN
  IF (UPDATING) THEN
    IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_YAZI') = CAST(NEW.INDEXNO AS VARCHAR(20))) THEN
      EXIT;
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR FATURA;
    ELSE
    BEGIN
      SON = GEN_ID(FATURA, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(FATURA, NEW.INDEXNO - SON);
    END
  END
  ELSE
  BEGIN
    IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO) THEN
      EXCEPTION GENEL_DEGISTIRILEMEZ;
    IF (NEW.TIP IS DISTINCT FROM OLD.TIP) THEN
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
      EXCEPTION FATURA_MUHASEBELESMIS;
  END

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

  IF (INSERTING OR NEW.CARIKOD IS DISTINCT FROM OLD.CARIKOD) THEN
  BEGIN
    SELECT C.AKTIF FROM CARI_BASLIK C WHERE C.CARIKOD = NEW.CARIKOD INTO :AKT;
    IF (ROW_COUNT = 0) THEN
      EXCEPTION CARI_TANIMSIZ;
    IF (AKT = 0) THEN
      EXCEPTION CARI_PASIF;
  END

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
  NEW.CARIBAKIYE = NEW.ONCEKI_BAKIYE + YENI;
END^

/*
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
END^

/*
 * Keeps true when an invoice goes: its lines and service lines, and with
 * them every movement the invoice made, go too. An accounted invoice stays
 * (GENEL_MUHASEBELESMIS).
 */
CREATE TRIGGER FATURA_BD FOR FATURA
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE X INTEGER;
BEGIN
  IF (OLD.MUHASEBEDURUM = 1) THEN
    EXCEPTION GENEL_MUHASEBELESMIS;
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_SILINIYOR', CAST(OLD.INDEXNO AS VARCHAR(20)));
  DELETE FROM FATURA_HAREKET L WHERE L.LINEINDEX = OLD.INDEXNO;
  DELETE FROM FATURA_MASRAF M WHERE M.LINEINDEX = OLD.INDEXNO;
  EXECUTE PROCEDURE FATURA_CARI_ISLE (OLD.INDEXNO, 1);
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_SILINIYOR', NULL);
END^

/*
 * Keeps true for a stock line:
 *   - its key comes from FATURAHAREKET, as the service lines', and never
 *     changes; it stays on its invoice; a given key no service line has;
 *   - a line of an accounted invoice is not written (FATURA_MUHASEBELESMIS);
 *   - a lira line is at rate 1, a foreign one without a rate takes the rate
 *     of the invoice's day (KUR_GIRILMEMIS when the day has none);
 *   - its VAT rate is its stock's (0 on a VAT-free invoice), its amounts
 *     follow its quantity, price, discounts, the stock's ÖTV, the invoice's
 *     VAT inclusion and the rate (docs/INVOICES.md).
 */
CREATE TRIGGER FATURA_HAREKET_BIU FOR FATURA_HAREKET
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
  DECLARE TAR TIMESTAMP;
  DECLARE DAHIL SMALLINT;
  DECLARE KDVSIZ SMALLINT;
  DECLARE MUH SMALLINT;
  DECLARE V NUMERIC(9, 4);
  DECLARE OTIP SMALLINT;
  DECLARE ORAN NUMERIC(18, 6);
  DECLARE A NUMERIC(18, 2);
  DECLARE N NUMERIC(18, 2);
  DECLARE O NUMERIC(18, 2);
  DECLARE B NUMERIC(18, 2);
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR FATURAHAREKET;
    ELSE
    BEGIN
      IF (EXISTS (SELECT 1 FROM FATURA_MASRAF M WHERE M.INDEXNO = NEW.INDEXNO)) THEN
        EXCEPTION KAYIT_TEKRARI;
      SON = GEN_ID(FATURAHAREKET, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(FATURAHAREKET, NEW.INDEXNO - SON);
    END
  END
  ELSE IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO OR NEW.LINEINDEX IS DISTINCT FROM OLD.LINEINDEX) THEN
    EXCEPTION GENEL_DEGISTIRILEMEZ;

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
  NEW.PARABIRIMI = COALESCE(NEW.PARABIRIMI, 0);
  IF (NEW.PARABIRIMI = 0) THEN
    NEW.PARAKUR = 1;
  ELSE IF (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0) THEN
    EXECUTE PROCEDURE GUNUN_KURU (NEW.PARABIRIMI, CAST(:TAR AS DATE)) RETURNING_VALUES NEW.PARAKUR;
  -- A foreign line at the lira's rate, or at none, would book its amount as
  -- lira or as nothing: every path that writes a line carries its rate.
  IF (NEW.PARABIRIMI <> 0 AND (NEW.PARAKUR IS NULL OR NEW.PARAKUR <= 0 OR NEW.PARAKUR = 1)) THEN
    EXCEPTION DOVIZLI_SATIR_KURSUZ;

  V = NULL;
  SELECT K.KDVORAN, COALESCE(S.OTVTIPI, 0), COALESCE(S.OTVORAN, 0)
    FROM STOK S LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV
   WHERE S.STOKKODU = NEW.STOKKODU
    INTO :V, :OTIP, :ORAN;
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
  IF (COALESCE(DAHIL, 0) = 0) THEN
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
  END
  NEW.OTVTUTAR = O;
  B = NEW.KDVMATRAHI - O;
  NEW.OTVSIZ_FIYAT = TUTAR_BOL_MIKTAR(B, NEW.MIKTAR);
  NEW.DOVIZ_TOPLAMFIYAT = IIF(NEW.PARAKUR = 1, NEW.TOPLAMFIYAT, TUTAR_BOL_KUR(NEW.TOPLAMFIYAT, NEW.PARAKUR));
END^

-- Keeps true: a line of an accounted invoice stays (GENEL_MUHASEBELESMIS).
CREATE TRIGGER FATURA_HAREKET_BD FOR FATURA_HAREKET
ACTIVE BEFORE DELETE POSITION 0
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM FATURA H WHERE H.INDEXNO = OLD.LINEINDEX AND H.MUHASEBEDURUM = 1)) THEN
    EXCEPTION GENEL_MUHASEBELESMIS;
END^

/*
 * Keeps true after a stock line is written, changed or removed: the
 * invoice's sums per VAT rate move by the difference the line makes, the
 * header's totals follow, and the line's movements say what it says.
 */
CREATE TRIGGER FATURA_HAREKET_AIUD FOR FATURA_HAREKET
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
  DECLARE ESKI_TIP SMALLINT;
BEGIN
  -- Lines written at once into the invoice (FATURA_TOPLU_BASLA) leave its
  -- sums and header to the batch's end.
  IF (CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TOPLU') AS BIGINT)
      IS DISTINCT FROM COALESCE(NEW.LINEINDEX, OLD.LINEINDEX)) THEN
  BEGIN
    IF (UPDATING AND NEW.KDV = OLD.KDV) THEN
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
    END
  END

  IF (DELETING OR UPDATING) THEN
    IF (DELETING OR NEW.LINEINDEX <> OLD.LINEINDEX) THEN
      SELECT H.TIP FROM FATURA H WHERE H.INDEXNO = OLD.LINEINDEX INTO :ESKI_TIP;
  IF (DELETING) THEN
    EXECUTE PROCEDURE FATURA_SATIR_ISLE (OLD.INDEXNO, :ESKI_TIP);
  ELSE
    EXECUTE PROCEDURE FATURA_SATIR_ISLE (NEW.INDEXNO, :ESKI_TIP, IIF(INSERTING, 1, 0));
END^

/*
 * Keeps true for a service line: its key comes from FATURAHAREKET, as the
 * stock lines', and never changes; it stays on its invoice; its VAT rate
 * is its card's (the income card's on a sales invoice, the expense card's
 * on a purchase invoice; 0 on a VAT-free invoice), its VAT and total follow
 * its typed amount without VAT.
 */
CREATE TRIGGER FATURA_MASRAF_BIU FOR FATURA_MASRAF
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
  DECLARE SON BIGINT;
  DECLARE TIP SMALLINT;
  DECLARE KDVSIZ SMALLINT;
  DECLARE MUH SMALLINT;
  DECLARE V NUMERIC(9, 4);
BEGIN
  IF (INSERTING) THEN
  BEGIN
    IF (NEW.INDEXNO IS NULL OR NEW.INDEXNO = 0) THEN
      NEW.INDEXNO = NEXT VALUE FOR FATURAHAREKET;
    ELSE
    BEGIN
      IF (EXISTS (SELECT 1 FROM FATURA_HAREKET L WHERE L.INDEXNO = NEW.INDEXNO)) THEN
        EXCEPTION KAYIT_TEKRARI;
      SON = GEN_ID(FATURAHAREKET, 0);
      IF (NEW.INDEXNO > SON) THEN
        SON = GEN_ID(FATURAHAREKET, NEW.INDEXNO - SON);
    END
  END
  ELSE IF (NEW.INDEXNO IS DISTINCT FROM OLD.INDEXNO OR NEW.LINEINDEX IS DISTINCT FROM OLD.LINEINDEX) THEN
    EXCEPTION GENEL_DEGISTIRILEMEZ;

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
  NEW.TOPLAMFIYAT = NEW.KDVMATRAHI + NEW.KDVTUTARI;
END^

/*
 * Keeps true: a service line of an accounted invoice stays (GENEL_MUHASEBELESMIS).
 * So does one carried into an expense slip
 * ("Genel Gidere Aktar"): that slip's line posts nothing because the
 * invoice posted the expense, so without the invoice's line the expense
 * would be in no ledger. The refusal names the slip to delete first; an
 * invoice deleted whole goes through here and stays whole too.
 */
CREATE TRIGGER FATURA_MASRAF_BD FOR FATURA_MASRAF
ACTIVE BEFORE DELETE POSITION 0
AS
  DECLARE FISNO VARCHAR(30);
BEGIN
  IF (EXISTS (SELECT 1 FROM FATURA H WHERE H.INDEXNO = OLD.LINEINDEX AND H.MUHASEBEDURUM = 1)) THEN
    EXCEPTION GENEL_MUHASEBELESMIS;
  SELECT FIRST 1 TRIM(B.BORDRONO) FROM GIDER_BORDRO_HAREKET L JOIN GIDER_BORDRO B ON B.INDEXNO = L.LINEINDEX
    WHERE L.FATURA_MASRAF_NO = OLD.INDEXNO ORDER BY B.INDEXNO INTO :FISNO;
  IF (ROW_COUNT > 0) THEN
    EXCEPTION FATURA_GIDERE_AKTARILMIS 'Fatura ' || COALESCE(:FISNO, '') || ' Nolu Gider Fişine Aktarılmış. '
      || 'Önce Gider Fişini Siliniz !';
END^

/*
 * Keeps true after a service line is written, changed or removed: the
 * invoice's sums per VAT rate move by its difference, the header's totals
 * follow, and its movements say what it says.
 */
CREATE TRIGGER FATURA_MASRAF_AIUD FOR FATURA_MASRAF
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
  DECLARE ESKI_TIP SMALLINT;
BEGIN
  -- Lines written at once into the invoice (FATURA_TOPLU_BASLA) leave its
  -- sums and header to the batch's end.
  IF (CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TOPLU') AS BIGINT)
      IS DISTINCT FROM COALESCE(NEW.LINEINDEX, OLD.LINEINDEX)) THEN
  BEGIN
    IF (UPDATING AND NEW.KDV = OLD.KDV) THEN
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
    END
  END

  IF (DELETING OR UPDATING) THEN
    IF (DELETING OR NEW.LINEINDEX <> OLD.LINEINDEX) THEN
      SELECT H.TIP FROM FATURA H WHERE H.INDEXNO = OLD.LINEINDEX INTO :ESKI_TIP;
  IF (DELETING) THEN
    EXECUTE PROCEDURE FATURA_MASRAF_ISLE (OLD.INDEXNO, :ESKI_TIP);
  ELSE
    EXECUTE PROCEDURE FATURA_MASRAF_ISLE (NEW.INDEXNO, :ESKI_TIP);
END^

/*
 * The end of a batch of lines of invoice BELGE (FATURA_TOPLU_BASLA), or of
 * the batch open now when BELGE is NULL: the batch is closed and the
 * invoice's totals follow its lines once.
 */
CREATE PROCEDURE FATURA_TOPLU_BITIR (BELGE BIGINT)
AS
  DECLARE X INTEGER;
BEGIN
  IF (BELGE IS NULL) THEN
    BELGE = CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TOPLU') AS BIGINT);
  IF (BELGE IS NULL) THEN
    EXIT;
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TOPLU') = CAST(:BELGE AS VARCHAR(20))) THEN
    X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TOPLU', NULL);
  DELETE FROM FATURA_KDV_TOPLAM T WHERE T.FATURA = :BELGE;
  INSERT INTO FATURA_KDV_TOPLAM (FATURA, KDV, SATIR, BRUT, ISKONTO, OTV, MATRAH, KDVTUTARI, HIZMET_MATRAH, HIZMET_KDV)
  SELECT :BELGE, S.KDV, COUNT(*), SUM(S.BRUT), SUM(S.ISKONTO), SUM(S.OTV), SUM(S.MATRAH), SUM(S.KDVTUTARI),
         SUM(S.HIZMET_MATRAH), SUM(S.HIZMET_KDV)
    FROM (SELECT L.KDV, L.BRUTTUTAR BRUT, L.ISKTOPLAM ISKONTO, L.OTVTUTAR OTV, L.KDVMATRAHI MATRAH, L.KDVTUTARI,
                 0 HIZMET_MATRAH, 0 HIZMET_KDV
            FROM FATURA_HAREKET L WHERE L.LINEINDEX = :BELGE
          UNION ALL
          SELECT M.KDV, 0, 0, 0, 0, 0, M.KDVMATRAHI, M.KDVTUTARI FROM FATURA_MASRAF M WHERE M.LINEINDEX = :BELGE) S
   GROUP BY S.KDV;
  UPDATE FATURA H SET H.INDEXNO = H.INDEXNO WHERE H.INDEXNO = :BELGE;
END^

/*
 * Lines of invoice BELGE written at once (a carry, a copy) leave its
 * totals alone until FATURA_TOPLU_BITIR sets them once from the lines; a
 * line typed on any other invoice moves its totals as it is written. A
 * batch of another invoice still open is ended first: one is open at a time.
 */
CREATE PROCEDURE FATURA_TOPLU_BASLA (BELGE BIGINT)
AS
  DECLARE ACIK VARCHAR(255);
  DECLARE X INTEGER;
BEGIN
  ACIK = RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TOPLU');
  IF (ACIK IS NOT NULL AND ACIK <> CAST(:BELGE AS VARCHAR(20))) THEN
    EXECUTE PROCEDURE FATURA_TOPLU_BITIR (CAST(:ACIK AS BIGINT));
  X = RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TOPLU', CAST(:BELGE AS VARCHAR(20)));
END^

/*
 * Keeps true at commit: a batch left open (its writer failed to end it, or
 * wrote the lines by hand) is ended, so no invoice is committed with
 * totals behind its lines. A failed batch is rolled back whole with its transaction.
 */
CREATE TRIGGER FATURA_TOPLU_KAPAT
ACTIVE ON TRANSACTION COMMIT POSITION 0
AS
BEGIN
  IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'DARVO_FATURA_TOPLU') IS NOT NULL) THEN
    EXECUTE PROCEDURE FATURA_TOPLU_BITIR (NULL);
END^

/* <<< end of the text written by scripts/gen-document-triggers.mjs */

SET TERM ; ^

COMMIT;

/* ----------------------------------------------------------- print views */

/*
 * What an invoice's template print reads: the header with its customer and
 * currency (VW_FATURA_BASLIK, by F_INDEXNO) and the lines with their stock,
 * unit, warehouse and currency (VW_FATURA_HAREKET, by LINEINDEX). The
 * columns are listed in docs/INVOICES.md.
 */

CREATE VIEW VW_FATURA_BASLIK (
  F_INDEXNO, TIP, CARIKOD, CARIAD, FIRMAUNVANI1, FIRMAUNVANI2, ADRES1, ADRES2, IL, ILCE, VERGIDAIRESI,
  VERGINUMARASI, TARIH, SAAT, FATNO, FATNOSOL, FATNOSAG, GONDERIM_SEKLI, OZELKOD, ACIKLAMA, FATURANOTU,
  ODEMETARIHI, TESLIMALAN, ACIKKAPALI, KASAKODU, KDVDAHIL, IADE, PERSONEL, PARABIRIMI, PARABIRIMIADI, PARAKUR,
  TOPLAMTUTAR, KALEMISKONTOSU, ARATOPLAM, ALTISKONTO, MASRAFTUTARI, KDVMATRAHI, KDVTUTARI, KDVTOPLAM, OTVTUTAR,
  OTVSIZ_TUTAR, FATURATEV, STOPAJ_ORAN, STOPAJ_TUTAR, TEVSIZ_GENELTOPLAM, GENELTOPLAM, DOVIZ_GENELTOPLAM, YAZIILE,
  KDV_ET_1, KDV_ET_2, KDV_ET_3, KDV_ET_4, KDV_ET_5, KDV_1, KDV_2, KDV_3, KDV_4, KDV_5, ONCEKI_BAKIYE, CARIBAKIYE,
  IRSNOLARI, IRSTARIHLERI, S_MERKEZI) AS
SELECT
  F.INDEXNO, F.TIP, F.CARIKOD, C.ADISOYADI, C.FIRMAUNVANI1, C.FIRMAUNVANI2,
  IIF(C.HANGIADRES = 1, C.ISADRES1, C.EVADRES1), IIF(C.HANGIADRES = 1, C.ISADRES2, C.EVADRES2),
  IIF(C.HANGIADRES = 1, C.ISILGOS, C.EVILGOS), IIF(C.HANGIADRES = 1, C.ISILCE, C.EVILCE),
  C.VERGIDAIRESI, C.VERGINUMARASI,
  F.TARIH, F.SAAT, F.FATNO, F.FATNOSOL, F.FATNOSAG, F.GONDERIM_SEKLI, F.OZELKOD, F.ACIKLAMA, F.FATURANOTU,
  F.ODEMETARIHI, F.TESLIMALAN, F.ACIKKAPALI, F.KASAKODU, F.KDVDAHIL, F.IADE, F.PERSONEL, F.PARABIRIMI, P.KURADI,
  F.PARAKUR, F.TOPLAMTUTAR, F.KALEMISKONTOSU, F.ARATOPLAM, F.ALTISKONTO, F.MASRAFTUTARI, F.KDVMATRAHI,
  F.KDVTUTARI, F.KDVTOPLAM, F.OTVTUTAR, F.OTVSIZ_TUTAR, F.FATURATEV, F.STOPAJ_ORAN, F.STOPAJ_TUTAR,
  F.TEVSIZ_GENELTOPLAM, F.GENELTOPLAM, F.DOVIZ_GENELTOPLAM, F.YAZIILE,
  F.KDV_ET_1, F.KDV_ET_2, F.KDV_ET_3, F.KDV_ET_4, F.KDV_ET_5, F.KDV_1, F.KDV_2, F.KDV_3, F.KDV_4, F.KDV_5,
  F.ONCEKI_BAKIYE, F.CARIBAKIYE, F.IRSNOLARI, F.IRSTARIHLERI, F.S_MERKEZI
FROM FATURA F
LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD
LEFT JOIN KUR_BASLIK P ON P.KURNO = F.PARABIRIMI;

CREATE VIEW VW_FATURA_HAREKET (
  LINEINDEX, INDEXNO, STOKKODU, STOKAD, BARKODNO, ACIKLAMA, MIKTAR, BIRIM, BIRIMADI, FIYAT, TUTAR, ISK1, ISK2,
  ISKTOPLAM, NETFIYAT, KDV, KDVMATRAHI, KDVTUTARI, TOPLAMFIYAT, OTVTUTAR, PARABIRIMI, PARABIRIMIADI, PARAKUR,
  DEPONO, DEPOADI, PARTINO) AS
SELECT
  L.LINEINDEX, L.INDEXNO, L.STOKKODU, S.STOKAD, S.BARKODNO, L.ACIKLAMA, L.MIKTAR, L.BIRIM, B.BIRIMADI, L.FIYAT,
  L.TUTAR, L.ISK1, L.ISK2, L.ISKTOPLAM, L.NETFIYAT, L.KDV, L.KDVMATRAHI, L.KDVTUTARI, L.TOPLAMFIYAT, L.OTVTUTAR,
  L.PARABIRIMI, P.KURADI, L.PARAKUR, L.DEPONO, D.DEPOADI, L.PARTINO
FROM FATURA_HAREKET L
LEFT JOIN STOK S ON S.STOKKODU = L.STOKKODU
LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = L.BIRIM
LEFT JOIN KUR_BASLIK P ON P.KURNO = L.PARABIRIMI
LEFT JOIN STOK_DEPO D ON D.DEPONO = L.DEPONO;

COMMIT;

/* --------------------------------------------------------- retail sales */

/*
 * The retail sale's settings and shortcut buttons. A retail sale is an exit
 * slip in series "PS" (STOK_FIS.OLUSTURAN names the user who made it).
 * FATURA_PARAKENDE_AYARLAR is one row, kept by the settings window; the
 * shortcut rows drive the screen's buttons 1 to 16, one stock each.
 */

CREATE TABLE FATURA_PARAKENDE_AYARLAR (
  INDEXNO                SMALLINT DEFAULT 1 NOT NULL,
  FATURA_YAZICI          VARCHAR(100),
  STOK_FISI_YAZICI       VARCHAR(100),
  NAKIT_KASA             VARCHAR(15),
  VIZA_KASA              VARCHAR(15),
  VISA_BANKA             VARCHAR(15),
  FIYAT_ONDALIK_BASAMAK  SMALLINT DEFAULT 2,
  VARSAYILAN_MUSTERI     VARCHAR(17),
  KASA_DEGISTIREMEZ      SMALLINT DEFAULT 0,
  FIYAT_DEGISTIREMEZ     SMALLINT DEFAULT 0,
  CONSTRAINT PK_FATURA_PARAKENDE_AYARLAR PRIMARY KEY (INDEXNO),
  CONSTRAINT CK_FATURA_PARAKENDE_TEK CHECK (INDEXNO = 1),
  CONSTRAINT CK_FATURA_PARAKENDE_BAYRAK CHECK (KASA_DEGISTIREMEZ IN (0, 1) AND FIYAT_DEGISTIREMEZ IN (0, 1)),
  CONSTRAINT CK_FATURA_PARAKENDE_BASAMAK CHECK (FIYAT_ONDALIK_BASAMAK BETWEEN 0 AND 6)
);

INSERT INTO FATURA_PARAKENDE_AYARLAR (INDEXNO) VALUES (1);

CREATE TABLE FATURA_PARAKENDE_KISAYOLLAR (
  STOKKODU       VARCHAR(30) NOT NULL,
  LISTE_SIRA_NO  SMALLINT NOT NULL,
  CONSTRAINT CK_FATURA_PARAKENDE_SIRA CHECK (LISTE_SIRA_NO BETWEEN 1 AND 16)
);

CREATE UNIQUE INDEX FATURA_PARAKENDE_KISAYOLLA_IDX1 ON FATURA_PARAKENDE_KISAYOLLAR (LISTE_SIRA_NO);

COMMIT;

/*
 * The invoice lines that carry ÖTV, one row per line, for the ÖTV report:
 * the line's quantity in its own unit (MIKTAR1, BIRIM1) and in the stock's
 * second unit (MIKTAR2, BIRIM2; empty when the stock has none), the stock's
 * ÖTV rate and the amount the line posted, with the invoice's type, date,
 * return flag (IADE 0/1), salesperson and special code, the stock's special
 * codes and the account.
 */
CREATE VIEW VW_OTV_LISTESI (INDEXNO, LINEINDEX, STOKKODU, STOKAD, MIKTAR1, BIRIM1, MIKTAR2, BIRIM2, OTVORAN, OTVTUTAR,
                            FATURATIP, TARIH, PERSONEL, IADE, DEPONO, SOZELKOD1, SOZELKOD2, SOZELKOD3, SOZELKOD4,
                            FOZELKOD, FATNO, CARIKOD, CARIAD) AS
SELECT H.INDEXNO, H.LINEINDEX, H.STOKKODU, S.STOKAD, H.MIKTAR, B1.BIRIMADI,
       IIF(S.BIRIM2 IS NULL OR COALESCE(S.BCARPAN2, 0) = 0, NULL,
           CAST(MIKTAR_CARP_CARPAN(H.MIKTAR,
                                   CASE WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM
                                          OR (S.BIRIM IS NULL AND H.BIRIM = 0) THEN 1
                                        WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM2 THEN S.BCARPAN2
                                        WHEN H.BIRIM IS NOT DISTINCT FROM S.BIRIM3 THEN COALESCE(S.BCARPAN3, 1)
                                        ELSE 1 END) / S.BCARPAN2 AS NUMERIC(18, 4))),
       B2.BIRIMADI, S.OTVORAN, H.OTVTUTAR, F.TIP, F.TARIH, F.PERSONEL, F.IADE, H.DEPONO,
       S.OZELKOD1, S.OZELKOD2, S.OZELKOD3, S.OZELKOD4, F.OZELKOD, F.FATNO, F.CARIKOD, C.ADISOYADI
  FROM FATURA_HAREKET H
  JOIN FATURA F ON F.INDEXNO = H.LINEINDEX
  JOIN STOK S ON S.STOKKODU = H.STOKKODU
  LEFT JOIN STOK_BIRIMLER B1 ON B1.BIRIMKODU = H.BIRIM
  LEFT JOIN STOK_BIRIMLER B2 ON B2.BIRIMKODU = S.BIRIM2
  LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD
 WHERE H.OTVTUTAR <> 0;
