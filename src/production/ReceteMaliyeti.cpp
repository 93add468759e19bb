/*
 * Adds up in lira what a recipe costs on a given day, then turns the totals into texts in a chosen
 * currency. Reading and presenting are apart: one function queries overheads and raw materials
 * into a plain struct, and the panel function works from that struct and a rate without touching
 * the database. The rate is therefore looked up beforehand and passed in. A missing rate travels
 * as an empty optional or as a list of currency names, and it ends in a message in place of a
 * figure. The unit prices of products and raw materials are separate calculations beside this
 * path.
 */
#include "production/ReceteMaliyeti.h"

#include "db/Connection.h"

#include <QMap>
#include <QSqlQuery>
#include <QVariant>

namespace darvo::production {

namespace {

// Decimals kept when a lira amount is divided by a rate. The cut to two decimals comes afterwards,
// so it works on a finer figure.
constexpr int RateScale = 6;

// Turns a percentage into a factor: 20 gives 1 + 20/100 = 1.2, and 0 gives 1, which leaves a price
// as it is.
Decimal kdvCarpani(const Decimal& oran)
{
    return Decimal(1) + oran.divide(Decimal(100), 6);
}

QString tutarMetni(const Decimal& d) { return d.round(2).format(2); }

} // namespace

QVector<ParaBirimi> receteParaBirimleri(const QSqlDatabase& db)
{
    QVector<ParaBirimi> sonuc;
    // The lira by its number, wherever the database keeps it.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT KURNO, KURADI FROM KUR_BASLIK "
                                              "ORDER BY IIF(KURNO = 0, 0, 1), KURNO"));
    while (q.next())
        sonuc.push_back({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return sonuc;
}

std::optional<Decimal> receteKuru(const QSqlDatabase& db, int kurNo, const QDate& gun)
{
    // Answered before the query, so the lira needs no rows in KUR_HAREKET.
    if (kurNo == 0)
        return Decimal(1);
    // Rates of zero or below are filtered out in the statement, so such an entry on the day does
    // not hide an older positive one.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT FIRST 1 KUR FROM KUR_HAREKET WHERE KURNO = ? AND TARIH <= ? "
                                          "AND KUR > 0 ORDER BY TARIH DESC"),
                           {kurNo, gun});
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return Decimal::fromVariant(q.value(0));
}

ReceteMaliyeti receteMaliyetiOku(const QSqlDatabase& db, qint64 receteNo, const QDate& gun)
{
    ReceteMaliyeti m;
    QSqlQuery b = runQuery(db,
                           QStringLiteral("SELECT R.KDV_EKLE, R.MALIYETTURU, "
                                          "(SELECT COUNT(*) FROM STOK_URETIM_RECETESI_GIDER G "
                                          "  WHERE G.LINEINDEX = R.INDEXNO), "
                                          "(SELECT SUM(G.TUTAR) FROM STOK_URETIM_RECETESI_GIDER G "
                                          "  WHERE G.LINEINDEX = R.INDEXNO) "
                                          "FROM STOK_URETIM_RECETESI R WHERE R.INDEXNO = ?"),
                           {receteNo});
    // An unknown recipe comes back with the struct's defaults: no rows, cost basis 2 and an empty
    // list of missing currencies, so tamam() is true for it.
    if (!b.next())
        return m;
    const bool kdvEkle = b.value(0).toInt() == 1;
    m.maliyetTuru = b.value(1).toInt();
    m.giderKalemAdet = b.value(2).toInt();
    m.giderToplam = Decimal::fromVariant(b.value(3));

    // Each raw material with its stock's VAT rate, purchase price, newest
    // average cost and its currency's newest rate up to the day.
    QSqlQuery q = runQuery(
        db,
        QStringLiteral(
            "SELECT R.MIKTAR, S.PARABIRIMI, COALESCE(KB.KURADI, ''), COALESCE(K.KDVORAN, 0), "
            "COALESCE(S.ALISFIYATI, 0), "
            "COALESCE((SELECT FIRST 1 H.DOVIZ_MALIYETORT FROM STOK_HAREKET H "
            "           WHERE H.STOKKODU = R.STOKKODU ORDER BY H.INDEXNO DESC), 0), "
            "IIF(S.PARABIRIMI = 0, 1, "
            "    (SELECT FIRST 1 KH.KUR FROM KUR_HAREKET KH WHERE KH.KURNO = S.PARABIRIMI "
            "       AND KH.TARIH <= ? AND KH.KUR > 0 ORDER BY KH.TARIH DESC)) "
            "FROM STOK_URETIM_RECETESI_STOK R "
            "JOIN STOK S ON S.STOKKODU = R.STOKKODU "
            "LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV "
            "LEFT JOIN KUR_BASLIK KB ON KB.KURNO = S.PARABIRIMI "
            "WHERE R.LINEINDEX = ? ORDER BY R.INDEXNO"),
        {gun, receteNo});
    while (q.next()) {
        ++m.stokKalemAdet;
        const Decimal miktar = Decimal::fromVariant(q.value(0));
        // The rate column is null when the stock's currency has no positive rate up to the day;
        // the lira gets 1 in the statement. The row has been counted by now but adds no cost. The
        // loop goes on so that every missing currency is gathered, each name once. A currency
        // without a KUR_BASLIK row has an empty name, which still makes tamam() false.
        if (q.value(6).isNull()) {
            const QString ad = q.value(2).toString().trimmed();
            if (!m.kursuzParaBirimleri.contains(ad))
                m.kursuzParaBirimleri << ad;
            continue;
        }
        const Decimal kur = Decimal::fromVariant(q.value(6));
        const Decimal kdv = kdvEkle ? kdvCarpani(Decimal::fromVariant(q.value(3))) : Decimal(1);
        // Quantity 2 at price 10, rate 30 and VAT 20 adds 2 * 10 * 30 * 1.2 = 720 lira. Nothing is
        // rounded here; that waits for the panel.
        m.alisToplam += miktar * Decimal::fromVariant(q.value(4)) * kur * kdv;
        m.ortalamaToplam += miktar * Decimal::fromVariant(q.value(5)) * kur * kdv;
    }
    // With a rate missing the sums cover only part of the rows, so they are set back to zero
    // rather than passed on as totals. The row counts and the overheads do not depend on stock
    // currencies and stay.
    if (!m.tamam()) {
        m.alisToplam = Decimal();
        m.ortalamaToplam = Decimal();
    }
    return m;
}

std::optional<Decimal> hammaddeBirimFiyati(const QSqlDatabase& db, const QString& stokKodu, int maliyetTuru,
                                           bool kdvEkle, const QVariant& fiyat)
{
    // The typed price needs no stock lookup, and kdvEkle is not applied to it.
    if (maliyetTuru == 3)
        return fiyat.isNull() ? std::nullopt : std::optional<Decimal>(Decimal::fromVariant(fiyat));
    if (maliyetTuru != 1 && maliyetTuru != 2)
        return std::nullopt;
    // The basis is bound into the IIF, so one statement serves both prices. The check above
    // matters for that: any number other than 1 would pick the purchase price here. A null price
    // counts as 0, so an empty result means the stock was not found.
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT COALESCE(IIF(? = 1, S.MALIYETORT, S.TL_ALISFIYATI), 0), "
                                          "COALESCE(K.KDVORAN, 0) FROM STOK S "
                                          "LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV WHERE S.STOKKODU = ?"),
                           {maliyetTuru, stokKodu.trimmed()});
    if (!q.next())
        return std::nullopt;
    const Decimal fiyatTl = Decimal::fromVariant(q.value(0));
    return kdvEkle ? fiyatTl * kdvCarpani(Decimal::fromVariant(q.value(1))) : fiyatTl;
}

QString kurYokMetni(const QStringList& paraBirimleri)
{
    return QStringLiteral("Kur girilmemiş: ") + paraBirimleri.join(QStringLiteral(", "));
}

// Also the starting point of maliyetPaneli, which appends its values to these captions. They must
// keep their closing separator.
ReceteMaliyetPaneli bosMaliyetPaneli()
{
    ReceteMaliyetPaneli p;
    p.hammaddeSayisi = QStringLiteral("K. Hammadde Sayısı : ");
    p.giderSayisi = QStringLiteral("Ek Gider(Masraf) Sayısı : ");
    p.giderMaliyeti = QStringLiteral("Öngörülmeyen Ek Gider Maliyeti : ");
    p.hammaddeMaliyeti = QStringLiteral("K. Hammade Maliyeti : ");
    p.receteMaliyeti = QStringLiteral("Son Alış Üretim B. Maliyet : ");
    return p;
}

ReceteMaliyetPaneli maliyetPaneli(const ReceteMaliyeti& m, const ParaBirimi& para,
                                  const std::optional<Decimal>& kur)
{
    ReceteMaliyetPaneli p = bosMaliyetPaneli();
    p.receteMaliyeti = QStringLiteral("Anlık Reçete Maliyeti : ");
    p.alanlar.StokKalemAdet = QString::number(m.stokKalemAdet);
    p.alanlar.GiderKalemAdet = QString::number(m.giderKalemAdet);
    p.hammaddeSayisi += p.alanlar.StokKalemAdet;
    p.giderSayisi += p.alanlar.GiderKalemAdet;

    const QString birim = QStringLiteral(" ") + para.ad;
    // Guards the divisions below against an empty, zero or negative rate. The two counts are
    // already filled in, while the money fields keep their defaults.
    if (!kur || kur->sign() <= 0) {
        const QString yok = kurYokMetni({para.ad});
        p.giderMaliyeti += yok;
        p.hammaddeMaliyeti += yok;
        p.receteMaliyeti += yok;
        return p;
    }
    const auto cevir = [&](const Decimal& d) { return d.divide(*kur, RateScale); };
    const Decimal g = cevir(m.giderToplam);
    p.alanlar.GiderMasrafToplam = g.round(2);
    p.giderMaliyeti += tutarMetni(g) + birim;
    // The overheads are written before this test because they need no stock currency's rate. Only
    // the two lines that contain raw materials give way to the names of the missing currencies.
    if (!m.tamam()) {
        const QString yok = kurYokMetni(m.kursuzParaBirimleri);
        p.hammaddeMaliyeti += yok;
        p.receteMaliyeti += yok;
        return p;
    }
    const Decimal a = cevir(m.ortalamaToplam);
    const Decimal l = cevir(m.alisToplam);
    // The lira sums are added first and then divided, so each total is rounded once. A printed
    // total can therefore differ in its last digit from the sum of its printed parts.
    const Decimal ag = cevir(m.ortalamaToplam + m.giderToplam);
    const Decimal lg = cevir(m.alisToplam + m.giderToplam);
    p.alanlar.StokOrtMaliyeti = tutarMetni(a);
    p.alanlar.StokAlisMaliyeti = tutarMetni(l);
    p.alanlar.OrtUretimBirimMaliyet = tutarMetni(ag);
    p.alanlar.SonAlisUretimBirimMaliyet = tutarMetni(lg);
    // Basis 2 shows the purchase figures; every other value, 3 included, shows the average ones.
    const bool alis = m.maliyetTuru == 2;
    p.hammaddeMaliyeti += (alis ? p.alanlar.StokAlisMaliyeti : p.alanlar.StokOrtMaliyeti) + birim;
    p.receteMaliyeti += (alis ? p.alanlar.SonAlisUretimBirimMaliyet : p.alanlar.OrtUretimBirimMaliyet) + birim;
    return p;
}

std::optional<Decimal> urunBirimMaliyeti(int maliyetTuru, const Decimal& anlikGider, const Decimal& anlikOrtalama,
                                         const Decimal& anlikAlis, const Decimal& maliyetOrani,
                                         const Decimal& miktar, const std::optional<Decimal>& kur)
{
    // These tests also keep the divisor below above zero.
    if ((maliyetTuru != 1 && maliyetTuru != 2) || miktar.sign() <= 0 || !kur || kur->sign() <= 0)
        return std::nullopt;
    const Decimal toplam = anlikGider + (maliyetTuru == 1 ? anlikOrtalama : anlikAlis);
    // Everything is multiplied out before one division to five decimals, so no intermediate result
    // is rounded. Overheads 100, average 500, a share of 50, quantity 10 and rate 30 give 600 * 50
    // / (100 * 10 * 30) = 1.
    return (toplam * maliyetOrani).divide(Decimal(100) * miktar * *kur, 5);
}

QString maliyetTuruMetni(int maliyetTuru)
{
    switch (maliyetTuru) {
    case 1: return QStringLiteral("Ort. Maliyet");
    case 2: return QStringLiteral("Son Alış Mal.");
    case 3: return QStringLiteral("Elle Fiyat Girilmiş");
    default: return {};
    }
}

} // namespace darvo::production
