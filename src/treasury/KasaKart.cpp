#include "treasury/KasaKart.h"

#include "core/TurkceMetin.h"

namespace darvo::treasury {

QString yonKosulu(bool devir, bool giris, bool cikis)
{
    QStringList yonler;
    if (devir)
        yonler << QStringLiteral("H.TIPI = 0");
    if (giris)
        yonler << QStringLiteral("H.TIPI = 1");
    if (cikis)
        yonler << QStringLiteral("H.TIPI = 2");
    // None ticked, or all: every direction.
    if (yonler.isEmpty() || yonler.size() == 3)
        return {};
    return QStringLiteral(" AND (%1)").arg(yonler.join(QStringLiteral(" OR ")));
}

QString donemKosulu(Dataset& ds, const YonVeDonem& f)
{
    if (!f.tarihSiniri)
        return {};
    ds.setParam(QStringLiteral("BAS"), QDateTime(f.baslangic, QTime(0, 0)));
    ds.setParam(QStringLiteral("BIT"), QDateTime(f.bitis.addDays(1), QTime(0, 0)));
    return QStringLiteral(" AND H.TARIHSAAT >= :BAS AND H.TARIHSAAT < :BIT");
}

QString islemAralikKosulu(Dataset& ds, const std::vector<std::pair<int, int>>& araliklar)
{
    QStringList turler;
    for (std::size_t i = 0; i < araliklar.size(); ++i) {
        turler << QStringLiteral("H.ISLEMKODU BETWEEN :IA%1 AND :IB%1").arg(i);
        ds.setParam(QStringLiteral("IA%1").arg(i), araliklar[i].first);
        ds.setParam(QStringLiteral("IB%1").arg(i), araliklar[i].second);
    }
    if (turler.isEmpty())
        return {};
    return QStringLiteral(" AND (%1)").arg(turler.join(QStringLiteral(" OR ")));
}

// The bank's operation and payment-form boxes, their values bound.
QString bankaKutuKosulu(Dataset& ds, const std::vector<BankaIslemKosulu>& islemler, const std::vector<int>& turler)
{
    QString sql;
    QStringList kosullar;
    int n = 0;
    for (const BankaIslemKosulu& k : islemler) {
        QStringList parca;
        QStringList kodlar;
        for (int kod : k.kodlar) {
            kodlar << QStringLiteral(":BI%1").arg(n);
            ds.setParam(QStringLiteral("BI%1").arg(n++), kod);
        }
        if (!kodlar.isEmpty())
            parca << QStringLiteral("H.ISLEMKODU IN (%1)").arg(kodlar.join(QStringLiteral(", ")));
        if (k.tur) {
            parca << QStringLiteral("H.ISLEMTURU = :BI%1").arg(n);
            ds.setParam(QStringLiteral("BI%1").arg(n++), *k.tur);
        }
        if (!parca.isEmpty())
            kosullar << QStringLiteral("(%1)").arg(parca.join(QStringLiteral(" AND ")));
    }
    if (!kosullar.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(kosullar.join(QStringLiteral(" OR ")));
    QStringList odemeler;
    for (int tur : turler) {
        odemeler << QStringLiteral(":BT%1").arg(odemeler.size());
        ds.setParam(QStringLiteral("BT%1").arg(odemeler.size() - 1), tur);
    }
    if (!odemeler.isEmpty())
        sql += QStringLiteral(" AND COALESCE(H.ISLEMTURU, 0) IN (%1)").arg(odemeler.join(QStringLiteral(", ")));
    return sql;
}

QString merkezKosulu(Dataset& ds, const QString& alias, const std::optional<int>& merkez)
{
    if (!merkez)
        return {};
    ds.setParam(QStringLiteral("MERKEZ"), *merkez);
    return QStringLiteral(" AND %1.S_MERKEZI = :MERKEZ").arg(alias);
}

HareketToplamlari toplamla(const Dataset& ds, const QString& borcSutunu, const QString& alacakSutunu)
{
    HareketToplamlari t;
    if (!ds.isActive())
        return t;
    const int borc = ds.fieldIndex(borcSutunu);
    const int alacak = ds.fieldIndex(alacakSutunu);
    for (int r = 0; r < ds.recordCount(); ++r) {
        t.borc += Decimal::fromVariant(ds.valueAt(r, borc));
        t.alacak += Decimal::fromVariant(ds.valueAt(r, alacak));
    }
    t.bakiye = t.borc - t.alacak;
    t.satir = ds.recordCount();
    return t;
}

KasaKart::KasaKart(const QSqlDatabase& db, UserPort& port)
    : HesapKarti(db, port,
                 {HesapTuru::Kasa, HakKodu, "Otomatik KasaKod Üret",
                  "Kasa Kartı için Grup Kodu Girin", "0", 12})
{
}

void KasaKart::yeniKartDegerleri(Dataset& kart)
{
    // KUR_BASLIK 0 is the firm's own currency.
    kart.setValue(QStringLiteral("PBIRIMI"), 0);
}

bool KasaKart::kaydedilebilir()
{
    if (m_kart.value(QStringLiteral("TIPI")).isNull()) {
        m_port->warn(QStringLiteral("Uyarı"), tipEksikMetni());
        m_port->focus(QStringLiteral("TIPI"));
        return false;
    }
    if (m_kart.value(QStringLiteral("PBIRIMI")).isNull()) {
        m_port->warn(QStringLiteral("Uyarı"), paraBirimiEksikMetni());
        m_port->focus(QStringLiteral("PBIRIMI"));
        return false;
    }
    return true;
}

void KasaKart::hareketleriListele(Dataset& ds, const QString& kod, const KasaHareketFiltresi& f)
{
    treasury::hareketleriListele(ds, HesapTuru::Kasa, kod, f);
}

void hareketleriListele(Dataset& ds, HesapTuru tur, const QString& kod, const HareketFiltresi& f)
{
    // The balance runs over every row of the account from the period's
    // start, whatever else the list leaves out; the statement is the
    // program's text, the values bound.
    const char* tablo = hesapTablolari(tur).hareket;
    const char* ek = tur == HesapTuru::Kasa ? "H.ILGILI" : tur == HesapTuru::Banka ? "H.ISLEMTURU" : "H.MAASAYI";
    QString sql = QStringLiteral(
        "SELECT H.INDEXNO, H.TARIHSAAT, H.ISLEMKODU, H.TIPI, H.DOSYANO, H.ACIKLAMA, %2, H.BORC, H.ALACAK, "
        "H.S_MERKEZI, M.ACIKLAMA AS MERKEZADI, Y.BAKIYE "
        "FROM %1_BAKIYELI(:KOD, :BAS) Y JOIN %1 H ON H.INDEXNO = Y.INDEXNO "
        "LEFT JOIN SORUMLULUK_MERKEZI M ON M.INDEXNO = H.S_MERKEZI WHERE 1 = 1")
                      .arg(QLatin1String(tablo), QLatin1String(ek));
    ds.close();
    ds.clearParams();
    ds.setParam(QStringLiteral("KOD"), kod);
    ds.setParam(QStringLiteral("BAS"), f.tarihSiniri ? QVariant(QDateTime(f.baslangic, QTime(0, 0))) : QVariant());
    sql += yonKosulu(f.devir, f.giris, f.cikis);
    sql += islemAralikKosulu(ds, f.islemAraliklari);
    if (tur == HesapTuru::Banka)
        sql += bankaKutuKosulu(ds, f.bankaIslemleri, f.odemeTurleri);
    if (f.tarihSiniri) {
        sql += QStringLiteral(" AND H.TARIHSAAT < :BITIS");
        ds.setParam(QStringLiteral("BITIS"), QDateTime(f.bitis.addDays(1), QTime(0, 0)));
    }
    sql += merkezKosulu(ds, QStringLiteral("H"), f.merkez);
    sql += QStringLiteral(" ORDER BY H.TARIHSAAT, H.INDEXNO");
    ds.setReadOnly(true);
    ds.setSql(sql);
    ds.open();
}

const std::vector<BankaIslemKutusu>& bankaIslemKutulari()
{
    static const std::vector<BankaIslemKutusu> kutular = {
        {"Tahsiledilen Çekler", {{{6}, {}}}},
        {"Tahsil Edilen Senetler ", {{{5}, {}}}},
        {"Firma Çek Ödeme", {{{11}, {}}}},
        {"Firma Kredi Kartı Ödeme", {}},
        {"Gelen Havale", {{{1}, 5}}},
        {"Giden Havale", {{{2}, 5}, {{12, 13}, {}}}},
        {"Banka Dekont", {{{1, 2}, 3}}},
        {"Banka Viza Komisyon", {{{7}, {}}}},
        {"Virman", {{{4}, {}}}},
        {"Visa ", {{{3}, {}}}},
        {"Nakit Giriş", {{{1, 9, 5, 6}, 0}}},
        {"Nakit Çıkış", {{{2, 8, 10, 11}, 0}}},
    };
    return kutular;
}

const std::vector<BankaOdemeKutusu>& bankaOdemeKutulari()
{
    static const std::vector<BankaOdemeKutusu> kutular = {
        {"Nakit Hareketler", {3, 0, 4, 5}, true},
        {"Çek Hareketler", {1}, false},
        {"Senet Hareketler", {2}, false},
    };
    return kutular;
}

HareketToplamlari KasaKart::toplamlar(const Dataset& ds)
{
    return toplamla(ds, QStringLiteral("BORC"), QStringLiteral("ALACAK"));
}

void KasaKart::listele(Dataset& ds, const KasaListeFiltresi& f)
{
    QString sql = QStringLiteral(
        "SELECT K.KASAKODU, K.KASAADI, K.TIPI, T.TIPI AS TIPADI, K.TOPLAMBORC, K.TOPLAMALACAK, K.BAKIYE, K.PBIRIMI, "
        "P.KURADI FROM KASA K LEFT JOIN KASA_TIPLERI T ON T.INDEXNO = K.TIPI "
        "LEFT JOIN KUR_BASLIK P ON P.KURNO = K.PBIRIMI WHERE K.KASAKODU IS NOT NULL");
    ds.close();
    ds.clearParams();
    if (!f.kod.isEmpty()) {
        sql += QStringLiteral(" AND TR_BUYUK(K.KASAKODU) STARTING WITH :KOD");
        ds.setParam(QStringLiteral("KOD"), ilkKarakterler(trBuyuk(f.kod), 250));
    }
    if (!f.ad.isEmpty()) {
        sql += QStringLiteral(" AND TR_BUYUK(K.KASAADI) STARTING WITH :AD");
        ds.setParam(QStringLiteral("AD"), ilkKarakterler(trBuyuk(f.ad), 250));
    }
    if (f.tip) {
        sql += QStringLiteral(" AND K.TIPI = :TIP");
        ds.setParam(QStringLiteral("TIP"), *f.tip);
    }
    if (f.paraBirimi) {
        sql += QStringLiteral(" AND K.PBIRIMI = :PB");
        ds.setParam(QStringLiteral("PB"), *f.paraBirimi);
    }
    sql += aktiflikKosulu(QStringLiteral("K"), f.durum);
    sql += QStringLiteral(" ORDER BY K.KASAKODU");
    ds.setReadOnly(true);
    ds.setSql(sql);
    ds.open();
}

HareketToplamlari KasaKart::listeToplamlari(const Dataset& ds)
{
    return toplamla(ds, QStringLiteral("TOPLAMBORC"), QStringLiteral("TOPLAMALACAK"));
}

} // namespace darvo::treasury
