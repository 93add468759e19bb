/*
 * Opens restaurant bills, edits their lines and heads, and tracks which table has an open one, all
 * as single SQL statements on the connection passed in. Nothing is kept here between calls;
 * callers hold the row keys. yeniAdisyon gives the bill key that satirEkle needs, and satirEkle
 * gives the line key for later price, quantity and delete calls. A table counts as taken while a
 * bill with DURUM = 1 carries its number, so opening, moving and closing all turn on that one
 * condition. Bad input is refused with AdisyonHatasi before the row is written.
 */
#include "restaurant/Adisyon.h"

#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"

#include <QSqlQuery>
#include <QVariant>

namespace darvo::restaurant {

namespace {

// A new bill meets another workstation's new bill of the same number or
// table: the engine waits for it and then refuses the key; the next try
// sees it and the database gives the next number.
constexpr int NumaraDenemesi = 5;

// Binds the amount as a Decimal inside the QVariant, so it isn't turned into a double on the way
// to the query.
QVariant kalemDegeri(const Decimal& d)
{
    return QVariant::fromValue(d);
}

void adisyonVarmi(const QSqlDatabase& db, qint64 fisKey)
{
    // A key of 0 or less means no bill, as in acikAdisyon's result, and is refused without a
    // query.
    if (fisKey > 0) {
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT 1 FROM ADISYON_FIS WHERE INDEXNO = ?"), {fisKey});
        if (q.next())
            return;
    }
    throw AdisyonHatasi(QStringLiteral("Ürün eklenecek adisyon yok. Önce bir adisyon açınız."));
}

// For updates by key: zero affected rows means the row is gone, for example deleted elsewhere, and
// becomes an error instead of a silent loss of the edit.
void tekSatirGuncelle(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler)
{
    QSqlQuery q = runQuery(db, sql, degerler);
    if (q.numRowsAffected() == 0)
        throw AdisyonHatasi(QStringLiteral("Kayıt Bulunamadı"));
}

} // namespace

int onerilenNumara(const QSqlDatabase& db, const QString& seri)
{
    // The series' first entry of its descending index, not all its numbers.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT FIRST 1 FIS_SAG FROM ADISYON_FIS WHERE FIS_SOL = ? "
                                          "ORDER BY FIS_SOL DESC, FIS_SAG DESC"),
                           {seri.trimmed()});
    // A series whose highest number is 41 gives 42, an unused one gives 1. Nothing is reserved:
    // another workstation can take the number before yeniAdisyon inserts it.
    return q.next() ? q.value(0).toInt() + 1 : 1;
}

YeniAdisyon yeniAdisyon(const QSqlDatabase& db, const QString& seri, const QDateTime& tarih,
                        std::optional<int> numara, std::optional<int> masa)
{
    if (masa && (*masa < 1 || *masa > MasaSayisi))
        throw AdisyonHatasi(QStringLiteral("Masa No 1 ile %1 arasında olmalıdır.").arg(MasaSayisi));
    const QString sql = QStringLiteral(
        "INSERT INTO ADISYON_FIS (FIS_SOL, FIS_SAG, TARIH, ODEME_TIPI, ISKONTO, MASA, DURUM) "
        "VALUES (?, ?, ?, 0, 0, ?, ?) RETURNING INDEXNO, FIS_NO, FIS_SAG");
    // Without a number a typed null goes in, and the number actually stored comes back through
    // RETURNING. A bill with a table starts open (DURUM 1), one without starts at 0 and never
    // occupies a table.
    const QVariantList degerler{seri.trimmed(), numara ? QVariant(*numara) : QVariant(QMetaType::fromType<int>()),
                                tarih, masa ? QVariant(*masa) : QVariant(QMetaType::fromType<int>()),
                                masa ? 1 : 0};
    for (int deneme = 1;; ++deneme) {
        try {
            QSqlQuery q = runQuery(db, sql, degerler);
            if (!q.next())
                throw AdisyonHatasi(QStringLiteral("Adisyon kaydedilemedi."));
            return {q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toInt()};
        } catch (const DatabaseError& e) {
            // Only a duplicate key or a write conflict is worth another try; other database errors
            // go straight to the caller.
            const bool yarisma = classifyEngineError(e) == EngineErrorKind::DuplicateKey || isWriteConflict(e);
            if (!yarisma)
                throw;
            // The refused key may be the table's or the number's. Looking the table up tells them
            // apart: if it is taken, retrying can't help, and the exception carries the open
            // bill's key. If it is free, the loop tries again.
            if (masa) {
                const qint64 acik = acikAdisyon(db, *masa);
                if (acik != 0)
                    throw MasaDoluHatasi(
                        QStringLiteral("%1. Masada açık bir adisyon var; masa başka bir yerden açılmış.").arg(*masa),
                        acik);
            }
            // The fifth failure is passed on as it came. A number fixed by the caller is sent
            // unchanged each time, so one already in use ends here.
            if (deneme >= NumaraDenemesi)
                throw;
        }
    }
}

qint64 satirEkle(const QSqlDatabase& db, qint64 fisKey, const QString& stokKodu, bool ikram)
{
    adisyonVarmi(db, fisKey);
    QSqlQuery u = runQuery(db, QStringLiteral("SELECT FIYAT, ZORUNLUMIKTAR FROM ADISYON_STOK WHERE STOKKODU = ?"),
                           {stokKodu});
    if (!u.next())
        throw AdisyonHatasi(QStringLiteral("Ürün Tanımlı Değil: %1").arg(stokKodu));
    // The line gets its own copy of the product's price and ZORUNLUMIKTAR as its quantity;
    // fiyatYaz and miktarYaz then change the line, not the product.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("INSERT INTO ADISYON_FIS_AYRINTI (LINEINDEX, STOK, FIYAT, MIKTAR, IKRAM) "
                                          "VALUES (?, ?, ?, ?, ?) RETURNING INDEXNO"),
                           {fisKey, stokKodu, u.value(0), u.value(1), ikram ? 1 : 0});
    q.next();
    return q.value(0).toLongLong();
}

void miktarYaz(const QSqlDatabase& db, qint64 satirKey, const Decimal& miktar)
{
    if (miktar <= Decimal(0))
        throw AdisyonHatasi(QStringLiteral("Miktar sıfırdan büyük olmalıdır."));
    tekSatirGuncelle(db, QStringLiteral("UPDATE ADISYON_FIS_AYRINTI SET MIKTAR = ? WHERE INDEXNO = ?"),
                     {kalemDegeri(miktar), satirKey});
}

void fiyatYaz(const QSqlDatabase& db, qint64 satirKey, const Decimal& fiyat)
{
    // Zero is allowed, unlike for a quantity. The sign is checked before rounding, so -0.001 is
    // refused although it would round to zero.
    if (fiyat < Decimal(0))
        throw AdisyonHatasi(QStringLiteral("Fiyat eksi olamaz."));
    tekSatirGuncelle(db, QStringLiteral("UPDATE ADISYON_FIS_AYRINTI SET FIYAT = ? WHERE INDEXNO = ?"),
                     {kalemDegeri(fiyat.round(2)), satirKey});
}

int iskontoOku(const QString& metin)
{
    bool ok = false;
    // The whole trimmed text must be an integer: " 15 " gives 15, while "12,5", "%10" and an empty
    // text leave ok false.
    const int oran = metin.trimmed().toInt(&ok);
    if (!ok || oran < 0 || oran > 100)
        throw AdisyonHatasi(QStringLiteral("İskonto oranı 0 ile 100 arasında bir tam sayı olmalıdır."));
    return oran;
}

void iskontoYaz(const QSqlDatabase& db, qint64 fisKey, int oran)
{
    // Checked again because the rate may come from a caller that didn't go through iskontoOku.
    if (oran < 0 || oran > 100)
        throw AdisyonHatasi(QStringLiteral("İskonto oranı 0 ile 100 arasında bir tam sayı olmalıdır."));
    tekSatirGuncelle(db, QStringLiteral("UPDATE ADISYON_FIS SET ISKONTO = ? WHERE INDEXNO = ?"), {oran, fisKey});
}

void satirSil(const QSqlDatabase& db, qint64 satirKey)
{
    // Unlike the updates, a key that matches no row is not an error, so deleting twice does no
    // harm.
    runQuery(db, QStringLiteral("DELETE FROM ADISYON_FIS_AYRINTI WHERE INDEXNO = ?"), {satirKey});
}

void adisyonSil(const QSqlDatabase& db, qint64 fisKey)
{
    runQuery(db, QStringLiteral("DELETE FROM ADISYON_FIS WHERE INDEXNO = ?"), {fisKey});
}

QList<MasaDurumu> masaDurumlari(const QSqlDatabase& db)
{
    // One entry per table, table 7 at index 6. Tables without an open bill keep their default
    // entry.
    QList<MasaDurumu> masalar(MasaSayisi);
    // Through the open tables' index: its expression, compared with the
    // table numbers, finds only the open bills however many closed ones
    // there are.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT MASA, INDEXNO, FIS_NO, TARIH FROM ADISYON_FIS "
                                              "WHERE IIF(DURUM = 1, MASA, NULL) BETWEEN 1 AND ?"),
                           {MasaSayisi});
    while (q.next()) {
        const int masa = q.value(0).toInt();
        // Keeps the index below inside the list.
        if (masa < 1 || masa > MasaSayisi)
            continue;
        MasaDurumu& m = masalar[masa - 1];
        m.fisKey = q.value(1).toLongLong();
        m.fisNo = q.value(2).toString().trimmed();
        m.acilis = q.value(3).toDateTime();
    }
    return masalar;
}

qint64 acikAdisyon(const QSqlDatabase& db, int masa)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT INDEXNO FROM ADISYON_FIS WHERE IIF(DURUM = 1, MASA, NULL) = ?"),
                           {masa});
    // 0 stands for a free table; yeniAdisyon and masaAktar rely on it.
    return q.next() ? q.value(0).toLongLong() : 0;
}

void masaKapat(const QSqlDatabase& db, qint64 fisKey)
{
    // MASA stays on the closed bill; with DURUM 0 the open-table expression gives null, which
    // frees the table.
    tekSatirGuncelle(db, QStringLiteral("UPDATE ADISYON_FIS SET DURUM = 0 WHERE INDEXNO = ?"), {fisKey});
}

int masaNoOku(const QString& metin)
{
    bool ok = false;
    const int masa = metin.trimmed().toInt(&ok);
    if (!ok || masa < 1 || masa > MasaSayisi)
        throw AdisyonHatasi(QStringLiteral("Masa No 1 ile %1 arasında olmalıdır.").arg(MasaSayisi));
    return masa;
}

void masaAktar(const QSqlDatabase& db, qint64 fisKey, int yeniMasa)
{
    if (yeniMasa < 1 || yeniMasa > MasaSayisi)
        throw AdisyonHatasi(QStringLiteral("Masa No 1 ile %1 arasında olmalıdır.").arg(MasaSayisi));
    const qint64 acik = acikAdisyon(db, yeniMasa);
    // Must come before the check for a full table, or moving a bill to the table it already has
    // would be refused.
    if (acik == fisKey)
        return;
    const QString dolu = QStringLiteral("%1. Masa dolu. Adisyon boş bir masaya aktarılabilir.").arg(yeniMasa);
    if (acik != 0)
        throw AdisyonHatasi(dolu);
    try {
        // DURUM = 1 limits the move to open bills; a bill closed meanwhile matches no row and
        // reports "Kayıt Bulunamadı".
        tekSatirGuncelle(db, QStringLiteral("UPDATE ADISYON_FIS SET MASA = ? WHERE INDEXNO = ? AND DURUM = 1"),
                         {yeniMasa, fisKey});
    } catch (const DatabaseError& e) {
        // Opened on another workstation in the meantime.
        if (classifyEngineError(e) == EngineErrorKind::DuplicateKey || isWriteConflict(e))
            throw AdisyonHatasi(dolu);
        throw;
    }
}

void odenmezYaz(const QSqlDatabase& db, qint64 fisKey, qint64 personelIndex)
{
    tekSatirGuncelle(db, QStringLiteral("UPDATE ADISYON_FIS SET ODENMEZ = ? WHERE INDEXNO = ?"),
                     {personelIndex, fisKey});
}

void garsonYaz(const QSqlDatabase& db, qint64 fisKey, std::optional<qint64> personelIndex)
{
    // No value writes a null and so clears the bill's PERSONEL.
    tekSatirGuncelle(db, QStringLiteral("UPDATE ADISYON_FIS SET PERSONEL = ? WHERE INDEXNO = ?"),
                     {personelIndex ? QVariant(*personelIndex) : QVariant(QMetaType::fromType<qint64>()), fisKey});
}

} // namespace darvo::restaurant
