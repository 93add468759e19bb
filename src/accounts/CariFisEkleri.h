#pragma once
// Collection and payment slips, and lines on them, that other documents
// make: the retail sale's collection slip, the portfolio's instalments and
// the firm's cheques in bulk, the card instalments. The slip tables are the
// accounts' (schema/0152_account_slip_posting.sql); these go through its
// procedures CARI_BORDRO_AC and CARI_BORDRO_SATIR_EKLE, and the slip's own
// triggers post them as any other.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace darvo::accounts {

// A slip header, dated the database's today. `bordroTipi` 1 collection,
// 2 payment.
struct EklenenFis {
    int bordroTipi = 1;
    QString bornoSol;
    qint64 bornoSag = 0;
    QString cariKod;
    QString aciklama;
    int resmi = 1;
    QVariant sMerkezi;  // empty: none
    QString olusturan;
};

// A line of the slip `lineIndex`, of kind `islemKodu` (0 cash, 1 cheque,
// 2 note, 5 card, ...). Empty QVariants are stored as NULL.
struct EklenenSatir {
    qint64 lineIndex = 0;
    int islemKodu = 0;
    QVariant bordroTipi;  // on a payment line 0 (the firm's own item) or 1 (endorsed)
    QVariant tutar;       // Decimal
    QVariant vade;        // a QDate or QDateTime
    bool vadeBugun = false;  // due the database's today instead
    QString aciklama;
    QVariant portfoyNo;
    QVariant kasaKodu;
    int paraBirimi = 0;
    QVariant kur = 1;
    QVariant sMerkezi;
};

// The new slip's key; an engine error (a number taken meanwhile among them)
// is thrown as the table's own insert throws it.
qint64 fisAc(const QSqlDatabase& db, const EklenenFis& fis);

// The new line's key.
qint64 satirEkle(const QSqlDatabase& db, const EklenenSatir& satir);

} // namespace darvo::accounts
