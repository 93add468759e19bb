/*
 * Special-code lists: the values allowed in the free special-code fields of
 * the current-account, stock, bank and personnel cards. Each list is one
 * column, which is also its key, so a code can be in a list once only; the
 * list editors show the key's refusal as the duplicate-record warning.
 *
 * The cards keep their codes as plain text and do not point at these lists:
 * a code taken off a list stays on the cards that carry it.
 */

/* ------------------------------------------------------------------ tables */

-- Current-account codes, for CARI_BASLIK.KOD1 to KOD4.
CREATE TABLE CARI_KOD1 (
  KOD VARCHAR(10) NOT NULL,
  CONSTRAINT PK_CARI_KOD1 PRIMARY KEY (KOD)
);
CREATE TABLE CARI_KOD2 (
  KOD VARCHAR(10) NOT NULL,
  CONSTRAINT PK_CARI_KOD2 PRIMARY KEY (KOD)
);
CREATE TABLE CARI_KOD3 (
  KOD VARCHAR(10) NOT NULL,
  CONSTRAINT PK_CARI_KOD3 PRIMARY KEY (KOD)
);
CREATE TABLE CARI_KOD4 (
  KOD VARCHAR(10) NOT NULL,
  CONSTRAINT PK_CARI_KOD4 PRIMARY KEY (KOD)
);

-- Stock-item codes, for the stock card's special codes 1 to 4.
CREATE TABLE STOK_OZELKOD1 (
  OZELKOD VARCHAR(15) NOT NULL,
  CONSTRAINT PK_STOK_OZELKOD1 PRIMARY KEY (OZELKOD)
);
CREATE TABLE STOK_OZELKOD2 (
  OZELKOD VARCHAR(15) NOT NULL,
  CONSTRAINT PK_STOK_OZELKOD2 PRIMARY KEY (OZELKOD)
);
CREATE TABLE STOK_OZELKOD3 (
  OZELKOD VARCHAR(15) NOT NULL,
  CONSTRAINT PK_STOK_OZELKOD3 PRIMARY KEY (OZELKOD)
);
CREATE TABLE STOK_OZELKOD4 (
  OZELKOD VARCHAR(15) NOT NULL,
  CONSTRAINT PK_STOK_OZELKOD4 PRIMARY KEY (OZELKOD)
);

-- Bank codes, for the bank card's first special code.
CREATE TABLE BANKA_OZELKOD1 (
  OZELKOD VARCHAR(15) NOT NULL,
  CONSTRAINT PK_BANKA_OZELKOD1 PRIMARY KEY (OZELKOD)
);

-- Personnel codes, for the personnel card's special codes 1 to 4.
CREATE TABLE PERSONEL_KOD1 (
  KOD VARCHAR(10) NOT NULL,
  CONSTRAINT PK_PERSONEL_KOD1 PRIMARY KEY (KOD)
);
CREATE TABLE PERSONEL_KOD2 (
  KOD VARCHAR(10) NOT NULL,
  CONSTRAINT PK_PERSONEL_KOD2 PRIMARY KEY (KOD)
);
CREATE TABLE PERSONEL_KOD3 (
  KOD VARCHAR(10) NOT NULL,
  CONSTRAINT PK_PERSONEL_KOD3 PRIMARY KEY (KOD)
);
CREATE TABLE PERSONEL_KOD4 (
  KOD VARCHAR(10) NOT NULL,
  CONSTRAINT PK_PERSONEL_KOD4 PRIMARY KEY (KOD)
);

COMMIT;
