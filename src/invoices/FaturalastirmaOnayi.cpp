#include "invoices/FaturalastirmaOnayi.h"

#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "document/Document.h"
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

FaturaOnayi onayKirp(FaturaOnayi o)
{
    o.seri = o.seri.trimmed().left(kOnaySeriUzunlugu);
    o.numara = o.numara.trimmed().left(kOnayNumaraUzunlugu);
    o.aciklama = o.aciklama.left(kOnayAciklamaUzunlugu);
    return o;
}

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
    QSqlQuery u = runQuery(db, QStringLiteral("SELECT FATURASERINO FROM USERS WHERE USERNAME = ?"), {aktifKullaniciAdi()});
    const QString seri = u.next() ? u.value(0).toString().trimmed() : QString();
    return seri.isEmpty() ? QStringLiteral("A") : seri;
}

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

qint64 faturaBasligiEkle(const QSqlDatabase& db, int tip, const QString& cari, const QString& seri, qint64& numara,
                         const QList<QPair<QString, QVariant>>& alanlar, std::optional<qint64>* alinmis)
{
    // Saves of one series queue on its row, so the next number read after a
    // refusal is still free when this transaction commits.
    Document::lockSeries(db, QStringLiteral("FATURA"), tip, seri);
    QString sutunlar = QStringLiteral("TIP, CARIKOD, FATNOSOL, FATNOSAG");
    QString yerler = QStringLiteral("?, ?, ?, ?");
    for (const auto& a : alanlar) {
        sutunlar += QStringLiteral(", ") + a.first;
        yerler += QStringLiteral(", ?");
    }
    const QString sql = QStringLiteral("INSERT INTO FATURA (") + sutunlar + QStringLiteral(") VALUES (") + yerler
        + QStringLiteral(") RETURNING INDEXNO");
    for (int deneme = 0;; ++deneme) {
        QVariantList degerler{tip, cari, seri.trimmed(), numara};
        for (const auto& a : alanlar)
            degerler << a.second;
        try {
            QSqlQuery b = runQuery(db, sql, degerler);
            b.next();
            return b.value(0).toLongLong();
        } catch (const DatabaseError& e) {
            // The failed insert is undone alone; the transaction goes on.
            const bool numaraAlinmis = classifyEngineError(e) == EngineErrorKind::DuplicateKey
                && e.message().toUpper().contains(QLatin1String("UQ_FATURA"));
            if (!numaraAlinmis || deneme >= 3)
                throw;
            if (alinmis && !*alinmis)
                *alinmis = numara;
            numara = sonrakiFaturaNo(db, tip, seri, cari);
        }
    }
}

void faturaTamamlandi(const QSqlDatabase& db, qint64 fatura)
{
    runQuery(db, QStringLiteral("UPDATE BELGE_YENI SET BAGLANTI = 0 WHERE TABLO = 'FATURA' AND ANAHTAR = ?"), {fatura});
}

} // namespace darvo::invoices
