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
 * decided by that key: the second one is refused.
 */

/* -------------------------------------------------------------- exceptions */

CREATE EXCEPTION FATURA_TIP_DEGISTIRILEMEZ 'Faturanın Türü Değiştirilemez !';
CREATE EXCEPTION FATURA_MUHASEBELESMIS 'Fatura Muhasebeleşmiş Değişiklik Yapılamaz !';
CREATE EXCEPTION FATURA_KASA_YOK 'Kapalı Fatura İçin Kasa Seçiniz !';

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
  CONSTRAINT PK_FATURA PRIMARY KEY (INDEXNO),
  CONSTRAINT UQ_FATURA_NUMARA UNIQUE (TIP, NUMARA_CARIKOD, FATNOSOL, FATNOSAG),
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

-- The list and finders by date; an account's invoices; a document by its number.
CREATE INDEX FATURA_TARIH ON FATURA (TIP, TARIH);
CREATE INDEX FATURA_CARIKOD ON FATURA (CARIKOD, TARIH);
CREATE INDEX FATURA_FATNO ON FATURA (FATNO);
-- The number proposal: the largest number of a series.
CREATE DESCENDING INDEX FATURA_SERI_SON ON FATURA (TIP, FATNOSOL, FATNOSAG);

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
  ONAY                   SMALLINT,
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

-- An invoice's lines in their order (the detail of the form, the posting's loops).
CREATE INDEX FATURA_HAREKET_LINE ON FATURA_HAREKET (LINEINDEX, INDEXNO);
-- A stock's invoice lines (last prices, drill-downs); lines from an order, slip or dispatch note.
CREATE INDEX FATURA_HAREKET_STOK ON FATURA_HAREKET (STOKKODU);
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

/*
 * The movements carry the invoice number: their document-number columns
 * take FATNO whole.
 */
ALTER TABLE GELIR_HAREKET ALTER COLUMN DOSYANO TYPE VARCHAR(30);
ALTER TABLE GIDER_HAREKET ALTER COLUMN DOSYANO TYPE VARCHAR(30);
ALTER TABLE KASA_HAREKET ALTER COLUMN DOSYANO TYPE VARCHAR(30);

-- The cash movement of a document, found by it (KASA_HAREKET_YAZ).
CREATE INDEX KASA_HAREKET_KAYNAK ON KASA_HAREKET (ISLEMKODU, ISLEMNO);

/* -------------------------------------------------------------- generators */

/*
 * The invoice generator bears the table's name, FATURA, and the lines'
 * FATURAHAREKET: the names the conversions into invoices read
 * (gen_id(Fatura, 0)). The engine keeps generators and tables apart.
 */
CREATE GENERATOR FATURA;
CREATE GENERATOR FATURAHAREKET;
CREATE GENERATOR GEN_FATURA_MASRAF;

COMMIT;
