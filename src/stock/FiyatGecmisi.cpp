/*
 * Reads a stock's latest movements with one account and works out net and gross prices from each
 * stored price, VAT rate and discount pair. Callers can ask eskiFiyatEngeli first, which gives a
 * message when no stock code is set.
 */
#include "stock/FiyatGecmisi.h"

#include "db/Connection.h"
#include "stock/StockTexts.h"

#include <QSqlQuery>

namespace darvo::stock {

QString EskiFiyat::islemTuruMetni() const
{
    const QString t = islemTuruText(islemTuru);
    return t.isEmpty() ? QString::number(islemTuru) : t;
}

QString eskiFiyatEngeli(const QString& stokKodu)
{
    return stokKodu.trimmed().isEmpty() ? QStringLiteral("Stok Seçimi Yapınız") : QString();
}

std::vector<EskiFiyat> eskiFiyatlar(const QSqlDatabase& db, const QString& stokKodu, const QString& cariKod)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT FIRST 20 H.TARIH, H.FIYAT, H.MIKTAR, H.BELGENO, H.TIPI, H.ISLEMTURU, "
                                          "H.ISK1, H.ISK2, K.KDVORAN "
                                          "FROM STOK_HAREKET H JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                                          "LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV "
                                          "WHERE H.STOKKODU = ? AND H.CARIKOD = ? ORDER BY H.TARIH DESC, H.INDEXNO DESC"),
                           {stokKodu, cariKod});
    const Decimal yuz(100);
    std::vector<EskiFiyat> out;
    while (q.next()) {
        EskiFiyat e;
        e.tarih = q.value(0).toDateTime();
        const Decimal fiyat = Decimal::fromVariant(q.value(1));
        e.miktar = Decimal::fromVariant(q.value(2));
        e.belgeNo = q.value(3).toString();
        const int tipi = q.value(4).toInt();
        e.tipi = tipi == 1 ? QStringLiteral("Giriş") : tipi == 2 ? QStringLiteral("Çıkış") : QString();
        // A null kind becomes -1, so it is not taken for kind 0.
        e.islemTuru = q.value(5).isNull() ? -1 : q.value(5).toInt();
        e.isk1 = q.value(6).isNull() ? Decimal(0) : Decimal::fromVariant(q.value(6));
        e.isk2 = q.value(7).isNull() ? Decimal(0) : Decimal::fromVariant(q.value(7));
        const Decimal kdv = q.value(8).isNull() ? Decimal(0) : Decimal::fromVariant(q.value(8));
        // Takes the VAT out of the price: 118 at a rate of 18 gives 11800 / 118 = 100. A stock
        // without a VAT row counts as rate 0.
        const Decimal kdvsiz = (fiyat * yuz).divide(kdv + yuz, 6);
        e.netFiyat = e.islemTuru == 1 ? kdvsiz : fiyat;
        // A discount of 100 would make a divisor below zero, so brutFiyat stays empty then.
        if (e.isk1 != yuz && e.isk2 != yuz) {
            // The second discount is undone before the first: 100 with discounts 50 and 20 goes to
            // 125, then 250.
            const Decimal birinciden = (kdvsiz * yuz).divide(yuz - e.isk2, 8);
            e.brutFiyat = (birinciden * yuz).divide(yuz - e.isk1, 6);
        }
        out.push_back(e);
    }
    return out;
}

} // namespace darvo::stock
