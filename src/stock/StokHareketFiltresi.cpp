#include "stock/StokHareketFiltresi.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "document/BelgeTurleri.h"
#include "stock/StockTexts.h"

#include <QSqlQuery>

#include <memory>

namespace darvo::stock {

namespace {

void ekle(SqlKosulu& k, const QString& metin)
{
    k.metin += QStringLiteral(" AND ") + metin;
}

// Warehouse, date limit, cost centre and return state: the conditions the
// grid and the totals share.
void ortakKosullar(SqlKosulu& k, const StokHareketKriteri& kr)
{
    if (kr.depo) {
        ekle(k, QStringLiteral("h.DEPOKODU = :DEPO"));
        k.degerler.insert(QStringLiteral("DEPO"), *kr.depo);
    }
    if (kr.tarihSiniri) {
        ekle(k, QStringLiteral("h.TARIH >= :BAS AND h.TARIH < :BIT"));
        k.degerler.insert(QStringLiteral("BAS"), QDateTime(kr.baslangic, QTime(0, 0)));
        k.degerler.insert(QStringLiteral("BIT"), QDateTime(kr.bitis.addDays(1), QTime(0, 0)));
    }
    if (kr.sMerkezi) {
        ekle(k, QStringLiteral("h.S_MERKEZI = :SMERKEZI"));
        k.degerler.insert(QStringLiteral("SMERKEZI"), *kr.sMerkezi);
    }
    if (kr.iade != StokHareketKriteri::Iade::Hepsi) {
        ekle(k, QStringLiteral("h.IADE = :IADE"));
        k.degerler.insert(QStringLiteral("IADE"), kr.iade == StokHareketKriteri::Iade::Olanlar ? 1 : 0);
    }
}

QString tipKosulu(bool devir, bool giris, bool cikis, const QString& ek)
{
    QStringList alternatifler;
    if (devir)
        alternatifler << QStringLiteral("h.TIPI = 0") + ek;
    if (giris)
        alternatifler << QStringLiteral("h.TIPI = 1") + ek;
    if (cikis)
        alternatifler << QStringLiteral("h.TIPI = 2") + ek;
    return SqlKosulu::yaDa(alternatifler);
}

std::unique_ptr<Dataset> satirlar(const QSqlDatabase& db, const QString& sql, const QString& stokKodu,
                                  const SqlKosulu& k)
{
    auto ds = std::make_unique<Dataset>(db);
    ds->setReadOnly(true);
    ds->setSql(sql);
    ds->setParam(QStringLiteral("STOKKODU"), stokKodu);
    for (auto it = k.degerler.cbegin(); it != k.degerler.cend(); ++it)
        ds->setParam(it.key(), it.value());
    ds->open();
    return ds;
}

// a * b (* c); nullopt when one of them is NULL.
std::optional<Decimal> carp(const QVariant& a, const QVariant& b, const QVariant& c = QVariant(1))
{
    if (a.isNull() || b.isNull() || c.isNull())
        return std::nullopt;
    return Decimal::fromVariant(a) * Decimal::fromVariant(b) * Decimal::fromVariant(c);
}
// (a - b) * c; nullopt when one of them is NULL.
std::optional<Decimal> farkCarp(const QVariant& a, const QVariant& b, const QVariant& c)
{
    if (a.isNull() || b.isNull() || c.isNull())
        return std::nullopt;
    return (Decimal::fromVariant(a) - Decimal::fromVariant(b)) * Decimal::fromVariant(c);
}
void topla(Decimal& toplam, const std::optional<Decimal>& d)
{
    if (d)
        toplam += *d;
}

// The three entry sums: TL amount, quantity, amount in the currency.
void girisToplamlari(const QSqlDatabase& db, const QString& stokKodu, const QString& turKosulu,
                     const SqlKosulu& k, StokHareketToplamlari& t)
{
    auto ptr = satirlar(db,
                          QStringLiteral("SELECT h.MIKTAR, h.FIYAT, h.PARAKUR, h.KUR_FIYAT FROM STOK_HAREKET h "
                                         "WHERE h.STOKKODU = :STOKKODU AND ")
                              + turKosulu + k.metin,
                          stokKodu, k);
    const Dataset& ds = *ptr;
    const Field miktar = ds.field(QStringLiteral("MIKTAR")), fiyat = ds.field(QStringLiteral("FIYAT")),
                kur = ds.field(QStringLiteral("PARAKUR")), kurFiyat = ds.field(QStringLiteral("KUR_FIYAT"));
    t.girisMiktar = t.girisTl = t.girisDoviz = Decimal();
    for (int r = 0; r < ds.recordCount(); ++r) {
        const QVariant m = ds.valueAt(r, miktar.index());
        topla(t.girisTl, carp(ds.valueAt(r, fiyat.index()), ds.valueAt(r, kur.index()), m));
        topla(t.girisMiktar, m.isNull() ? std::nullopt : std::optional(Decimal::fromVariant(m)));
        topla(t.girisDoviz, carp(ds.valueAt(r, kurFiyat.index()), m));
    }
}

} // namespace

StokHareketKriteri StokHareketKriteri::varsayilan(const QDate& bugun)
{
    StokHareketKriteri k;
    k.yilBasindan(bugun);
    return k;
}

SqlKosulu StokHareketFiltresi::gridKosulu(const StokHareketKriteri& kr)
{
    SqlKosulu k;
    // Warehouse transfers alone: none of the other conditions.
    if (kr.depoAktarim) {
        ekle(k, QStringLiteral("h.ISLEMTURU = 10"));
        return k;
    }
    ortakKosullar(k, kr);
    const QString parti = kr.parti.trimmed();
    if (!parti.isEmpty()) {
        ekle(k, QStringLiteral("h.PARTINO = :PARTINO"));
        k.degerler.insert(QStringLiteral("PARTINO"), parti);
    }
    // No kind ticked: no kind condition, transfers show with the rest.
    if (kr.devir || kr.giris || kr.cikis)
        ekle(k, tipKosulu(kr.devir, kr.giris, kr.cikis, QStringLiteral(" AND h.ISLEMTURU <> 10")));
    return k;
}

SqlKosulu StokHareketFiltresi::toplamKosulu(const StokHareketKriteri& kr)
{
    SqlKosulu k;
    ortakKosullar(k, kr);
    return k;
}

QString StokHareketFiltresi::gridSql(const StokHareketKriteri& kr)
{
    return QStringLiteral("SELECT h.INDEXNO, h.STOKKODU, h.TARIH, h.BELGENO, h.LINEINDEX, h.TIPI, h.ISLEMTURU, "
                          "h.CARIKOD, c.ADISOYADI AS CARI_AD, h.MIKTAR, h.BIRIM, h.FIYAT, h.PARABIRIMI, h.PARAKUR, "
                          "h.KUR_FIYAT, h.DOVIZ_TUTAR, h.DOVIZ_MALIYETORT, h.DOVIZ_SONMALIYET, h.TL_FIYAT, "
                          "h.MALIYETORT, h.SONMALIYET, h.MALIYETFIFO, h.DEPOKODU, h.IADE, h.S_MERKEZI, h.PARTINO "
                          "FROM STOK_HAREKET h LEFT JOIN CARI_BASLIK c ON c.CARIKOD = h.CARIKOD "
                          "WHERE h.STOKKODU = :STOKKODU")
        + gridKosulu(kr).metin + QStringLiteral(" ORDER BY h.STOKKODU, h.TARIH, h.TIPI, h.INDEXNO");
}

StokHareketToplamlari StokHareketFiltresi::toplamlar(const QSqlDatabase& db, const QString& stokKodu,
                                                     const StokHareketKriteri& kr)
{
    StokHareketToplamlari t;
    const SqlKosulu k = toplamKosulu(kr);
    if (kr.devir || kr.giris)
        girisToplamlari(db, stokKodu, QStringLiteral("h.ISLEMTURU <> 10 AND ") + tipKosulu(kr.devir, kr.giris, false, {}),
                        k, t);
    // Transfers replace the entry figures.
    if (kr.depoAktarim)
        girisToplamlari(db, stokKodu, QStringLiteral("h.ISLEMTURU = 10"), k, t);
    if (kr.cikis) {
        // Only invoice and slip exits that count for profit.
        auto ptr = satirlar(db,
                              QStringLiteral("SELECT h.MIKTAR, h.FIYAT, h.PARAKUR, h.KUR_FIYAT, h.TL_FIYAT, "
                                             "h.MALIYETORT, h.SONMALIYET, h.DOVIZ_MALIYETORT, h.DOVIZ_SONMALIYET, "
                                             "h.MALIYETFIFO FROM STOK_HAREKET h WHERE h.STOKKODU = :STOKKODU "
                                             "AND h.TIPI = 2 AND h.ISLEMTURU IN (1, 2) AND h.KAR = 1")
                                  + k.metin,
                              stokKodu, k);
        const Dataset& ds = *ptr;
        for (int r = 0; r < ds.recordCount(); ++r) {
            auto v = [&](int c) { return ds.valueAt(r, c); };
            const QVariant m = v(0);
            topla(t.cikisTl, carp(v(1), v(2), m));
            if (!m.isNull())
                t.cikisMiktar += Decimal::fromVariant(m);
            topla(t.cikisDoviz, carp(v(3), m));
            topla(t.tlOrtalamaKar, farkCarp(v(4), v(5), m));
            topla(t.tlSonAlisKar, farkCarp(v(4), v(6), m));
            topla(t.sbfOrtalamaKar, farkCarp(v(3), v(7), m));
            topla(t.sbfSonAlisKar, farkCarp(v(3), v(8), m));
            topla(t.tlFifoKar, farkCarp(v(4), v(9), m));
        }
    }
    return t;
}

StokOzeti StokHareketFiltresi::ozet(const QSqlDatabase& db, const QString& stokKodu)
{
    StokOzeti o;
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT s.STOKKODU, s.STOKAD, s.MIKTAR, s.MALIYETORT, s.SATISFIYATI1, "
                                          "s.TOPGIREN, s.TOPCIKAN, s.ALISFIYATI, k.KDVORAN, b.BIRIMADI, p.KURADI "
                                          "FROM STOK s LEFT JOIN KDVTIPLERI k ON k.KDVGRUP = s.KDV "
                                          "LEFT JOIN STOK_BIRIMLER b ON b.BIRIMKODU = s.BIRIM "
                                          "LEFT JOIN KUR_BASLIK p ON p.KURNO = s.PARABIRIMI WHERE s.STOKKODU = ?"),
                           {stokKodu});
    if (!q.next())
        return o;
    o.var = true;
    o.kod = q.value(0).toString();
    o.ad = q.value(1).toString();
    o.miktar = Decimal::fromVariant(q.value(2));
    o.maliyetOrt = Decimal::fromVariant(q.value(3));
    o.satisFiyati1 = Decimal::fromVariant(q.value(4));
    o.topGiren = Decimal::fromVariant(q.value(5));
    o.topCikan = Decimal::fromVariant(q.value(6));
    o.alisFiyati = Decimal::fromVariant(q.value(7));
    o.kdvOrani = Decimal::fromVariant(q.value(8));
    o.birimAdi = q.value(9).toString();
    o.paraBirimiAdi = q.value(10).toString();
    return o;
}

std::optional<BelgeAcma> StokHareketFiltresi::belgeAcma(const QSqlDatabase& db, const QVariant& islemTuru,
                                                         const QVariant& tipi, const QString& belgeNo,
                                                         qint64 lineIndex, const QString& stokKodu)
{
    // A movement stands for one line of its document (LINEINDEX).
    const auto hedef =
        BelgeTurleri::hedef(db, {QStringLiteral("STOK_HAREKET"), islemTuru, tipi, belgeNo, lineIndex, true});
    if (!hedef)
        return std::nullopt;
    return BelgeAcma{hedef->formSinifi, hedef->anahtar, stokKodu};
}

void StokHareketFiltresi::maliyetHesapla(const QSqlDatabase& db, const QString& stokKodu)
{
    QSqlDatabase conn = db;
    if (!conn.transaction())
        throw DatabaseError(conn.lastError());
    try {
        runQuery(conn, QStringLiteral("EXECUTE PROCEDURE STOK_FIFO_MALIYET_RUN(?)"), {stokKodu});
        runQuery(conn, QStringLiteral("EXECUTE PROCEDURE STOK_ORTALAMA_MALIYET_RUN(?)"), {stokKodu});
    } catch (...) {
        conn.rollback();
        throw;
    }
    if (!conn.commit())
        throw DatabaseError(conn.lastError());
}

void StokHareketFiltresi::aylikSatisHesapla(const QSqlDatabase& db, const QString& stokKodu)
{
    runQuery(db, QStringLiteral("EXECUTE PROCEDURE STOK_ORTALMA_MIKTAR(?)"), {stokKodu});
}

} // namespace darvo::stock
