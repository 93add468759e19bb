/*
 * Carries out the approval that turns an entry of series, number, dates and note into an invoice.
 * The entry is cut to length and checked, the user's right and the date lock are tested, and the
 * header is inserted, under a new number if the one entered is taken. Lines need the INDEXNO that
 * insert returns, and the invoice's words come last because they depend on the total. The writes
 * run on the caller's connection and nothing here commits, so the transaction is the caller's to
 * end.
 */
#include "invoices/FaturalastirmaOnayi.h"

#include "core/Rights.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "document/Document.h"
#include "document/LineBatch.h"
#include "document/NewSlips.h"
#include "invoices/AlisFaturasi.h"
#include "invoices/FaturaKurallari.h"
#include "invoices/GonderimSerisi.h"
#include "invoices/SatisFaturasi.h"
#include "shell/Kullanicilar.h"

#include <QSqlQuery>

namespace darvo::invoices {

QString seriBosMesaji()
{
    return QStringLiteral("Fatura SeriNo Girilmemiş");
}

QString numaraBosMesaji()
{
    return QStringLiteral("Fatura No Girilmemiş");
}

// Trims before cutting, so leading blanks do not use up the allowed length. The note is only cut;
// its own spacing is kept.
FaturaOnayi onayKirp(FaturaOnayi o)
{
    o.seri = o.seri.trimmed().left(kOnaySeriUzunlugu);
    o.numara = o.numara.trimmed().left(kOnayNumaraUzunlugu);
    o.aciklama = o.aciklama.left(kOnayAciklamaUzunlugu);
    return o;
}

// Returns the first fault found, series before number, with the field it belongs to, or nothing
// when both pass. A number such as "12a", "0" or "-5" is refused like an empty one.
std::optional<OnayHatasi> onayDenetimi(const FaturaOnayi& onay)
{
    if (onay.seri.trimmed().isEmpty())
        return OnayHatasi{seriBosMesaji(), QStringLiteral("FATNOSOL")};
    // FATNOSAG is a whole number: a number box holding anything else is as
    // good as empty.
    bool sayi = false;
    const qint64 n = onay.numara.trimmed().toLongLong(&sayi);
    if (!sayi || n <= 0)
        return OnayHatasi{numaraBosMesaji(), QStringLiteral("FATNOSAG")};
    return std::nullopt;
}

QString kullaniciFaturaSerisi(const QSqlDatabase& db)
{
    // As a new paper invoice of the user is numbered.
    return kagitSerisi(db, SeriBelgesi::Fatura, aktifKullaniciAdi());
}

// For type 1 the numbers run separately for each account within a series, so `cari` counts only
// there. A highest number of 41 gives 42; with no invoice yet MAX is null, which reads as 0 and
// gives 1.
qint64 sonrakiFaturaNo(const QSqlDatabase& db, int tip, const QString& seri, const QString& cari)
{
    QSqlQuery n = runQuery(db,
                           QStringLiteral("SELECT MAX(FATNOSAG) FROM FATURA WHERE TIP = ? AND FATNOSOL = ? "
                                          "AND NUMARA_CARIKOD = ?"),
                           {tip, seri.trimmed(), tip == 1 ? cari.trimmed() : QString(QLatin1String(""))});
    return (n.next() ? n.value(0).toLongLong() : 0) + 1;
}

QString yenidenNumaraMesaji(qint64 alinmis, qint64 verilen)
{
    return QString::number(alinmis) + QStringLiteral(" Nolu Fatura Oluşturulmuş Seri No ") + QString::number(verilen)
        + QStringLiteral(" Olaral Değiştirilecek");
}

// Named for this file: the folder compiles as unity batches.
namespace faturalastirma_onayi {

// Each column as `onEk` + its name + `sonEk`, or `onEk` + `yer` when a place
// is given.
QString sutunlar(const QList<QPair<QString, QVariant>>& alanlar, const QString& onEk, const QString& yer,
                 const QString& sonEk = QString())
{
    // For TARIH and SAAT, a prefix ", " gives ", TARIH, SAAT", and with the place "?" it gives ",
    // ?, ?". Names go into the statement as text, so they must be column names set by code; values
    // are bound.
    QString out;
    for (const auto& a : alanlar)
        out += onEk + (yer.isEmpty() ? a.first : yer) + sonEk;
    return out;
}

// Walks the fields in the same order as sutunlar, which keeps each value at its own placeholder.
QVariantList degerler(QVariantList onde, const QList<QPair<QString, QVariant>>& alanlar)
{
    for (const auto& a : alanlar)
        onde << a.second;
    return onde;
}

} // namespace faturalastirma_onayi

// `numara` goes in as the number wanted and comes out as the one stored. A clash on UQ_FATURA is
// retried with the next free number, four attempts in all; any other error is thrown on at once.
qint64 faturaBasligiEkle(const QSqlDatabase& db, int tip, const QString& cari, const QString& seri, qint64& numara,
                         const QList<QPair<QString, QVariant>>& alanlar, std::optional<qint64>* alinmis)
{
    // Saves of one series queue on its row, so the next number read after a
    // refusal is still free when this transaction commits.
    Document::lockSeries(db, QStringLiteral("FATURA"), tip, seri);
    const QString sql = QStringLiteral("INSERT INTO FATURA (TIP, CARIKOD, FATNOSOL, FATNOSAG")
        + faturalastirma_onayi::sutunlar(alanlar, QStringLiteral(", "), QString())
        + QStringLiteral(") VALUES (?, ?, ?, ?")
        + faturalastirma_onayi::sutunlar(alanlar, QStringLiteral(", "), QStringLiteral("?"))
        + QStringLiteral(") RETURNING INDEXNO");
    for (int deneme = 0;; ++deneme) {
        try {
            QSqlQuery b = runQuery(db, sql, faturalastirma_onayi::degerler({tip, cari, seri.trimmed(), numara}, alanlar));
            b.next();
            return b.value(0).toLongLong();
        } catch (const DatabaseError& e) {
            // The failed insert is undone alone; the transaction goes on.
            const bool numaraAlinmis = classifyEngineError(e) == EngineErrorKind::DuplicateKey
                && e.message().toUpper().contains(QLatin1String("UQ_FATURA"));
            if (!numaraAlinmis || deneme >= 3)
                throw;
            // Only the first refused number is kept, the one the user entered, so the later
            // message compares it with the final number and not with one tried in between.
            if (alinmis && !*alinmis)
                *alinmis = numara;
            numara = sonrakiFaturaNo(db, tip, seri, cari);
        }
    }
}

void yenidenNumaraSoyle(UserPort& port, const std::optional<qint64>& alinmis, qint64 verilen)
{
    if (alinmis)
        port.warn(QStringLiteral("Uyarı"), yenidenNumaraMesaji(*alinmis, verilen));
}

// A blank note is stored as null. The day is written at midnight because the time has its own
// column, as "hh:mm" text taken from `saat`.
QList<QPair<QString, QVariant>> onayBasligi(const FaturaOnayi& onay, const QTime& saat)
{
    return {{QStringLiteral("TARIH"), QDateTime(onay.tarih.date(), QTime(0, 0))},
            {QStringLiteral("SAAT"), saat.toString(QStringLiteral("hh:mm"))},
            {QStringLiteral("ODEMETARIHI"), QDateTime(onay.odemeTarihi, QTime(0, 0))},
            {QStringLiteral("ACIKLAMA"), onay.aciklama.trimmed().isEmpty() ? QVariant() : QVariant(onay.aciklama)}};
}

namespace {

DocumentSpec onayliFaturaTanimi(int tip)
{
    return tip == 1 ? alisFaturasiTanimi() : satisFaturasiTanimi();
}

} // namespace

bool faturaEklenebilir(int tip, UserPort& port)
{
    return port.allowed(onayliFaturaTanimi(tip).rightsCode, hak::Ekle);
}

bool faturaTarihiAcik(const QSqlDatabase& db, int tip, const QDate& tarih, UserPort& port)
{
    const DocumentSpec s = onayliFaturaTanimi(tip);
    const QString kilit = BackDateLock::check(db, tarih, s.backDateLockCode, s.backDateTable, s.backDateField);
    if (kilit.isEmpty())
        return true;
    port.warn(QStringLiteral("Hata"), kilit);
    return false;
}

void faturaTamamlandi(const QSqlDatabase& db, qint64 fatura)
{
    markNewSlipFilled(db, QStringLiteral("FATURA"), fatura);
}

qint64 faturaSatiriEkle(const QSqlDatabase& db, qint64 fatura, const stock::SatirAlanlari& alanlar)
{
    return stock::satirEkle(db, QStringLiteral("INSERT INTO FATURA_HAREKET"), fatura, alanlar);
}

// The line's number is put in a transaction-wide context variable around the update, where code in
// the database can read it. It is cleared afterwards so that later updates in the same transaction
// are not taken for this one. The quantity is added in the database, 5 plus 3 giving 8, while
// IRS_NO is replaced by the latest source line.
void tasinanSatiraEkle(const QSqlDatabase& db, qint64 satir, const QVariant& miktar, qint64 irsaliyeSatiri)
{
    const auto baglam = [&](const QVariant& v) {
        runQuery(db, QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'DARVO_IRSALIYE_BIRLESTIR', "
                                    "CAST(? AS VARCHAR(20))) FROM RDB$DATABASE"),
                 {v});
    };
    baglam(QString::number(satir));
    runQuery(db, QStringLiteral("UPDATE FATURA_HAREKET SET MIKTAR = MIKTAR + ?, IRS_NO = ? WHERE INDEXNO = ?"),
             {miktar, irsaliyeSatiri, satir});
    baglam(QVariant());
}

// With no fields the SET part would be empty and the statement invalid, hence the early return.
// chopped(2) takes off the last ", ", and the key is bound after the values because its place
// comes last.
void faturaBasliginiYaz(const QSqlDatabase& db, qint64 fatura, const QList<QPair<QString, QVariant>>& alanlar)
{
    using namespace faturalastirma_onayi;
    if (alanlar.isEmpty())
        return;
    runQuery(db,
             QStringLiteral("UPDATE FATURA SET ") + sutunlar(alanlar, QString(), QString(), QStringLiteral(" = ?, ")).chopped(2)
                 + QStringLiteral(" WHERE INDEXNO = ?"),
             degerler({}, alanlar) << fatura);
}

void faturaYazisiniYenile(const QSqlDatabase& db, qint64 fatura)
{
    // The words follow the total, which lines carried at once move only
    // when their batch ends.
    endLineBatch(db, BatchHeader::Invoice);
    if (const auto yazi = faturaYazisi(db, fatura))
        yaziKaydet(db, fatura, *yazi);
}

} // namespace darvo::invoices
