#include "yearend/StokDevri.h"

#include "core/LoginSettings.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "shell/ExchangeRates.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <map>

namespace darvo::yearend {

namespace {

// A movement's quantity in the main unit, with the sign it has on the
// stock: entries and openings add, exits take away.
const QString kIsaretliMiktar =
    QStringLiteral("COALESCE(IIF(H.TIPI = 2, -H.STOKMIKTAR, H.STOKMIKTAR), 0)");
// The lot of a movement; a blank lot is no lot (the lot totals skip it too).
const QString kParti = QStringLiteral("NULLIF(TRIM(H.PARTINO), '')");

// Opening rows of the stock card: TIPI 0, ISLEMTURU 3.
constexpr int kDevirTuru = 3;

// Lists of the stock area the cards and their side tables refer to, copied
// whole before the cards (keys the new year has are kept), parents first.
const char* const kReferanslar[] = {
    "KUR_BASLIK",          "STOK_BIRIMLER",       "KDVTIPLERI",         "STOK_BARKODU_TIPLERI", "STOK_OTV_KOD_LISTESI",
    "STOK_RAF",            "STOK_DEPO_TIPI_1",   "STOK_DEPO_TIPI_2",     "STOK_DEPO_TIPI_3",
    "STOK_DEPO",           "STOK_URETICI_FIRMA", "STOK_STOKGRUBU",       "STOK_BIRIM",
    "STOK_TIPI",           "STOK_OZELKOD1",      "STOK_OZELKOD2",        "STOK_OZELKOD3",
    "STOK_OZELKOD4",       "ADISYON_STOK_GRUP",  "SIPARIS_OZELKOD",      "STOK_FIS_PARAMETRE",
    "STOK_URETIM_GRUP",    "STOK_URETIM_TIPI",   "STOK_URETIM_RECETESI_OZELKOD",
    "FATURA_PAKET_BASLIK",
};

QString anahtarMetni(const QString& kod, int depo, const QString& parti)
{
    QString s = kod + QStringLiteral(" / ") + QString::number(depo);
    if (!parti.isEmpty())
        s += QStringLiteral(" / ") + parti;
    return s;
}

bool depoKapsaminda(const StokDevirSecenekleri& s, int depo)
{
    return !s.depo || depo == *s.depo || depo == 0;
}

// What the carry writes for an old-year balance.
Decimal hedefMiktar(const StokDevirSecenekleri& s, const Decimal& miktar)
{
    if (s.stokMiktarsiz)
        return Decimal(0);
    if (s.eksileriSifirla && miktar < Decimal(0))
        return Decimal(0);
    return miktar;
}

// A serial number still in stock in the old year and the warehouse of the
// receipt that brought it in (-1 when that receipt is not found).
struct Seri {
    QString seriNo;
    int depo = -1;
};

QHash<QString, QList<Seri>> stoktakiSeriler(const QSqlDatabase& eski, const StokListesi& liste)
{
    QHash<QString, QList<Seri>> out;
    QSqlQuery q = runQuery(eski,
                           QStringLiteral("SELECT R.STOKKODU, R.SERINO, "
                                          "(SELECT FIRST 1 H.DEPOKODU FROM STOK_HAREKET H "
                                          "  WHERE H.ISLEMTURU = R.GIRIS_TIPI AND H.LINEINDEX = R.GIRIS_LINEINDEX "
                                          "    AND H.TIPI IN (0, 1) AND H.STOKKODU = R.STOKKODU) "
                                          "FROM STOK_SERINO R WHERE R.CIKIS_LINEINDEX IS NULL "
                                          "ORDER BY R.STOKKODU, R.SERINO"));
    while (q.next())
        if (liste.icinde(q.value(0).toString()))
            out[q.value(0).toString()] << Seri{q.value(1).toString(), q.value(2).isNull() ? -1 : q.value(2).toInt()};
    return out;
}

// What the opening row of a stock takes from its card.
struct KartMaliyeti {
    Decimal fifo, lifo, ortalama; // VAT included, never below 0
    int paraBirimi = 0;
};

Decimal kdvli(const QVariant& maliyet, const Decimal& oran)
{
    const Decimal m = (Decimal::fromVariant(maliyet) * (Decimal(1) + oran.divide(Decimal(100), 8))).round(6);
    return m > Decimal(0) ? m : Decimal(0);
}

QHash<QString, KartMaliyeti> kartMaliyetleri(const QSqlDatabase& eski, const StokListesi& liste)
{
    QHash<QString, KartMaliyeti> out;
    QSqlQuery q = runQuery(eski,
                           QStringLiteral("SELECT S.STOKKODU, S.MALIYETFIFO, S.MALIYETLIFO, S.MALIYETORT, "
                                          "COALESCE(KT.KDVORAN, 0), S.PARABIRIMI FROM STOK S "
                                          "LEFT JOIN KDVTIPLERI KT ON KT.KDVGRUP = S.KDV"));
    while (q.next()) {
        if (!liste.icinde(q.value(0).toString()))
            continue;
        const Decimal oran = Decimal::fromVariant(q.value(4));
        out.insert(q.value(0).toString(),
                   KartMaliyeti{kdvli(q.value(1), oran), kdvli(q.value(2), oran), kdvli(q.value(3), oran),
                                q.value(5).toInt()});
    }
    return out;
}

QString miktarMetni(const Decimal& d)
{
    return d.toString(4);
}

} // namespace

// ---------------------------------------------------------------- the list

namespace {

// A stock's movements in one grouped pass: its balance over every warehouse
// and lot, and whether any movement moved some quantity.
struct HareketOzeti {
    Decimal miktar;
    bool miktarliHareket = false;
};

QHash<QString, HareketOzeti> hareketOzetleri(const QSqlDatabase& eski)
{
    QHash<QString, HareketOzeti> out;
    QSqlQuery q = runQuery(eski, QStringLiteral("SELECT H.STOKKODU, SUM(%1), MAX(IIF(H.MIKTAR > 0, 1, 0)) "
                                                "FROM STOK_HAREKET H GROUP BY H.STOKKODU")
                                     .arg(kIsaretliMiktar));
    while (q.next())
        out.insert(q.value(0).toString(), HareketOzeti{Decimal::fromVariant(q.value(1)), q.value(2).toInt() > 0});
    return out;
}

// The cards the options pick, with their balances (`ozet` read whenever a
// filter or the caller needs it).
std::vector<StokListeSatiri> listele(const QSqlDatabase& eski, const StokDevirSecenekleri& s, bool miktarlar)
{
    QHash<QString, HareketOzeti> ozet;
    if (miktarlar || s.stoktaOlanlar || s.hareketGorenler)
        ozet = hareketOzetleri(eski);
    QSet<QString> depodakiler;
    if (s.depo) {
        QSqlQuery d = runQuery(eski, QStringLiteral("SELECT DISTINCT STOKKODU FROM STOK_DEPO_TOPLAM WHERE DEPONO = ?"),
                               {*s.depo});
        while (d.next())
            depodakiler.insert(d.value(0).toString());
    }
    std::vector<StokListeSatiri> out;
    QSqlQuery q = runQuery(eski, QStringLiteral("SELECT STOKKODU, STOKAD, MALIYETORT FROM STOK "
                                                "WHERE STOKKODU IS NOT NULL ORDER BY STOKKODU"));
    while (q.next()) {
        const QString kod = q.value(0).toString();
        const HareketOzeti o = ozet.value(kod);
        if (s.stoktaOlanlar && !(o.miktar > Decimal(0)))
            continue;
        if (s.hareketGorenler && !o.miktarliHareket)
            continue;
        if (s.depo && !depodakiler.contains(kod))
            continue;
        out.push_back(StokListeSatiri{kod, q.value(1).toString().trimmed(), o.miktar, Decimal::fromVariant(q.value(2))});
    }
    return out;
}

} // namespace

StokListesi stokListesi(const QSqlDatabase& eski, const StokDevirSecenekleri& s)
{
    StokListesi l;
    for (const StokListeSatiri& r : listele(eski, s, false))
        l.kodlar.insert(r.kod);
    return l;
}

std::vector<StokListeSatiri> stokListeSatirlari(const QSqlDatabase& eski, const StokDevirSecenekleri& s)
{
    return listele(eski, s, true);
}

StokOnizleme stokOnizle(const std::vector<StokListeSatiri>& satirlar)
{
    StokOnizleme o;
    Decimal deger;
    for (const StokListeSatiri& r : satirlar) {
        ++o.stokSayisi;
        o.toplamMiktar += r.miktar;
        deger += r.maliyetOrt * r.miktar;
    }
    o.envanterDegeri = deger.round(2);
    return o;
}

std::vector<StokListeSatiri> aktarilanStoklar(const QSqlDatabase& yeni)
{
    std::vector<StokListeSatiri> out;
    QSqlQuery q = runQuery(yeni, QStringLiteral("SELECT STOKKODU, STOKAD, MIKTAR, MALIYETORT FROM STOK ORDER BY STOKKODU"));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), Decimal::fromVariant(q.value(2)),
                       Decimal::fromVariant(q.value(3))});
    return out;
}

StokOnizleme yeniYilOzeti(const QSqlDatabase& yeni)
{
    return stokOnizle(aktarilanStoklar(yeni));
}

// ---------------------------------------------------------------- the step

StokDevri::StokDevri(StokDevirSecenekleri secenekler) : m_s(std::move(secenekler)) {}

QStringList StokDevri::referansTablolari() const
{
    if (m_s.yalnizMiktar)
        return {};
    QStringList out;
    for (const char* t : kReferanslar)
        out << QString::fromLatin1(t);
    return out;
}

QList<int> StokDevri::gerekenKurlar(const DevirBaglami& b) const
{
    if (m_s.stokMiktarsiz)
        return {};
    const StokListesi l = stokListesi(b.eski, m_s);
    // The cards' own currencies, and those the year's lines of the carried
    // stocks were priced in: the carry's figures come from both, so a dollar
    // line on a lira card asks for the dollar's rate too.
    QList<int> out;
    for (const QString& sql : {QStringLiteral("SELECT STOKKODU, PARABIRIMI FROM STOK WHERE PARABIRIMI <> 0"),
                               QStringLiteral("SELECT DISTINCT STOKKODU, PARABIRIMI FROM STOK_HAREKET "
                                              "WHERE PARABIRIMI <> 0")}) {
        QSqlQuery q = runQuery(b.eski, sql);
        while (q.next())
            if (l.icinde(q.value(0).toString()) && !out.contains(q.value(1).toInt()))
                out << q.value(1).toInt();
    }
    std::sort(out.begin(), out.end());
    return out;
}

const StokListesi& StokDevri::liste(const DevirBaglami& b)
{
    if (!m_liste)
        m_liste = stokListesi(b.eski, m_s);
    return *m_liste;
}

// Closing balances of the listed stocks per warehouse and lot, from the old
// year's movements in one grouped pass; per stock the larger quantities
// first, so that a lot split over warehouses never passes below zero while
// it is written.
QList<StokDevri::Bakiye> StokDevri::bakiyeler(const QSqlDatabase& eski, const StokListesi& liste) const
{
    QVariantList degerler;
    QString depo;
    if (m_s.depo) {
        depo = QStringLiteral("WHERE H.DEPOKODU IN (?, 0) ");
        degerler << *m_s.depo;
    }
    QSqlQuery q = runQuery(eski,
                           QStringLiteral("SELECT H.STOKKODU, H.DEPOKODU, %2, SUM(%1) FROM STOK_HAREKET H %3"
                                          "GROUP BY H.STOKKODU, H.DEPOKODU, %2 ORDER BY 1, 4 DESC, 2, 3")
                               .arg(kIsaretliMiktar, kParti, depo),
                           degerler);
    QList<Bakiye> out;
    while (q.next())
        if (liste.icinde(q.value(0).toString()))
            out << Bakiye{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(),
                          Decimal::fromVariant(q.value(3))};
    return out;
}

void StokDevri::kartlariKopyala(const DevirBaglami& b, const QSet<QString>& kodlar)
{
    b.progress().adimBasla(QStringLiteral("Stok Eklenitor"), qint64(kodlar.size()));
    // The quantities of a new card are its movements' (STOK_BI parks a typed
    // quantity as an opening of its own): every one starts at 0 here.
    SatirKopyasi kart(b, QStringLiteral("STOK"),
                      {{QStringLiteral("MIKTAR"), 0},
                       {QStringLiteral("TOPGIREN"), 0},
                       {QStringLiteral("TOPCIKAN"), 0},
                       {QStringLiteral("DEVIR_MIKTAR"), 0}});
    kart.suz(QStringLiteral("STOKKODU"), [&kodlar](const QVariant& v) { return kodlar.contains(v.toString()); });
    const QString secilen = m_s.maliyet == DevirMaliyeti::Fifo   ? QStringLiteral("MALIYETFIFO")
                            : m_s.maliyet == DevirMaliyeti::Lifo ? QStringLiteral("MALIYETLIFO")
                                                                 : QStringLiteral("MALIYETORT");
    kart.kopyala({}, {}, true, [&secilen](QHash<QString, QVariant>& r) {
        // A card never bought keeps no costs; the purchase price starts
        // again with the year's first purchase.
        if (Decimal::fromVariant(r.value(QStringLiteral("ALISFIYATI"))).isZero()) {
            r.insert(QStringLiteral("MALIYETFIFO"), 0);
            r.insert(QStringLiteral("MALIYETLIFO"), 0);
            r.insert(QStringLiteral("MALIYETORT"), 0);
        }
        r.insert(QStringLiteral("ALISFIYATI"), 0);
        // The carry price: the card's cost chosen in "Devir Maliyeti", as
        // the card carries it (without VAT).
        r.insert(QStringLiteral("FIYAT"), r.value(secilen));
        if (r.value(QStringLiteral("BIRIM")).isNull())
            r.insert(QStringLiteral("BIRIM"), 0);
        if (!r.value(QStringLiteral("BIRIM2")).isNull()
            && r.value(QStringLiteral("BIRIM2")).toInt() == r.value(QStringLiteral("BIRIM")).toInt())
            r.insert(QStringLiteral("BIRIM2"), QVariant(QMetaType(QMetaType::Int)));
    });
}

// The quantity-only carry into a year that has its own cards: a stock with
// something to carry and no card there gets the old year's card, and a
// warehouse with something to carry that the year lacks is added. The lists
// a card or a warehouse names come along where the year lacks their keys
// (its own rows kept as they are).
void StokDevri::eksikleriEkle(const DevirBaglami& b, const QList<Bakiye>& hepsi)
{
    QSet<QString> kartlar;
    {
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT STOKKODU FROM STOK"));
        while (q.next())
            kartlar.insert(q.value(0).toString());
    }
    QSet<int> depolar;
    {
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT DEPONO FROM STOK_DEPO"));
        while (q.next())
            depolar.insert(q.value(0).toInt());
    }
    QSet<QString> eksikKartlar;
    bool eksikDepo = false;
    for (const Bakiye& r : hepsi) {
        if (hedefMiktar(m_s, r.miktar).isZero())
            continue;
        if (!kartlar.contains(r.kod))
            eksikKartlar.insert(r.kod);
        eksikDepo = eksikDepo || !depolar.contains(r.depo);
    }
    if (eksikKartlar.isEmpty() && !eksikDepo)
        return;
    for (const char* t : kReferanslar) {
        const QString tablo = QString::fromLatin1(t);
        // Only the warehouses (and the kinds they name) for a missing
        // warehouse; every list a card names for a missing card.
        if (eksikKartlar.isEmpty() && !tablo.startsWith(QLatin1String("STOK_DEPO")))
            continue;
        if (!tableExists(b.eski, tablo) || !tableExists(b.yeni, tablo))
            continue;
        b.progress().adimBasla(QStringLiteral("Stok Parametre Tableri Aktarılyor (%1)").arg(tablo));
        SatirKopyasi::tabloyuKopyala(b, tablo);
        ureteciIlerlet(b.yeni, tablo);
    }
    if (eksikKartlar.isEmpty())
        return;
    kartlariKopyala(b, eksikKartlar);
    QStringList sirali(eksikKartlar.cbegin(), eksikKartlar.cend());
    sirali.sort();
    for (const QString& kod : std::as_const(sirali))
        b.not_(ad(), kod, QStringLiteral("Stok kartı yeni yılda yoktu, eski yılın kartından eklendi"));
}

void StokDevri::bagliTablolariKopyala(const DevirBaglami& b, const StokListesi& liste)
{
    struct Kopya {
        QString tablo;
        QStringList stokKolonlari; // each names a carried stock (null too where bos)
        bool bosOlabilir = false;
        QString kosul;
        QVariantList degerler;
        QList<QPair<QString, QVariant>> sabitler;
    };
    // Rows naming a stock follow only the stocks carried.
    const QString stok = QStringLiteral("STOKKODU");
    QList<Kopya> kopyalar = {
        {QStringLiteral("STOK_ORTALAMA_HESAP"), {stok}, false, {}, {}, {}},
        {QStringLiteral("STOK_FIYAT"), {stok}, false, {}, {}, {}},
        {QStringLiteral("STOK_MUADIL"), {stok, QStringLiteral("MUADIL")}, false, {}, {}, {}},
        {QStringLiteral("FATURA_PAKET_AYRINTI"), {stok}, false, {}, {}, {}},
        {QStringLiteral("ADISYON_STOK"), {QStringLiteral("ASIL_STOK")}, true, {}, {}, {}},
        // A recipe starts the year without production.
        {QStringLiteral("STOK_URETIM_RECETESI"), {}, false, {}, {}, {{QStringLiteral("URETIM_ADET"), 0}}},
        {QStringLiteral("STOK_URETIM_RECETESI_STOK"), {stok}, false, {}, {}, {}},
        {QStringLiteral("STOK_URETIM_RECETESI_URUN"), {stok}, false, {}, {}, {}},
    };
    // Expense lines of recipes follow the expense cards the new year has.
    if (tableExists(b.yeni, QStringLiteral("GIDER_BASLIK"))) {
        QSqlQuery g = runQuery(b.yeni, QStringLiteral("SELECT GIDERKODU FROM GIDER_BASLIK"));
        QVariantList giderler;
        while (g.next())
            giderler << g.value(0);
        if (!giderler.isEmpty()) {
            QStringList yerler(giderler.size(), QStringLiteral("?"));
            kopyalar << Kopya{QStringLiteral("STOK_URETIM_RECETESI_GIDER"), {}, false,
                              QStringLiteral("GIDERKODU IN (%1)").arg(yerler.join(QLatin1Char(','))), giderler, {}};
        }
    }
    for (const Kopya& k : std::as_const(kopyalar)) {
        if (!tableExists(b.eski, k.tablo) || !tableExists(b.yeni, k.tablo))
            continue;
        b.progress().adimBasla(QStringLiteral("Stok Parametre Tableri Aktarılyor (%1)").arg(k.tablo));
        SatirKopyasi kopya(b, k.tablo, k.sabitler);
        for (const QString& kolon : k.stokKolonlari)
            kopya.suz(kolon, [&liste, bos = k.bosOlabilir](const QVariant& v) {
                return (bos && v.isNull()) || liste.icinde(v.toString());
            });
        kopya.kopyala(k.kosul, k.degerler, true);
        ureteciIlerlet(b.yeni, k.tablo);
    }
}

void StokDevri::acilislariYaz(const DevirBaglami& b, const StokListesi& liste, const QList<Bakiye>& hepsi)
{
    const QHash<QString, KartMaliyeti> maliyetler = kartMaliyetleri(b.eski, liste);
    const QHash<QString, QList<Seri>> seriler = stoktakiSeriler(b.eski, liste);
    const QSet<QString>& kodlar = liste.kodlar;

    // The new year's cards of the listed stocks: whether each exists and is
    // active (a passive card takes its opening all the same).
    QHash<QString, int> yeniKartlar;
    {
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT STOKKODU, AKTIF FROM STOK"));
        while (q.next())
            if (kodlar.contains(q.value(0).toString()))
                yeniKartlar.insert(q.value(0).toString(), q.value(1).toInt());
    }
    // The opening rows the carry replaces: those of the listed stocks in
    // the warehouses it writes.
    QHash<QString, QList<qint64>> eskiAcilislar;
    {
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT STOKKODU, DEPOKODU, INDEXNO FROM STOK_HAREKET "
                                                      "WHERE TIPI = 0 AND ISLEMTURU = ?"),
                               {kDevirTuru});
        while (q.next())
            if (kodlar.contains(q.value(0).toString()) && depoKapsaminda(m_s, q.value(1).toInt()))
                eskiAcilislar[q.value(0).toString()] << q.value(2).toLongLong();
    }

    // Stocks whose serials an earlier carry put on opening rows.
    QSet<QString> seriliYeniStoklar;
    {
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT DISTINCT STOKKODU FROM STOK_SERINO WHERE GIRIS_TIPI = 3"));
        while (q.next())
            seriliYeniStoklar.insert(q.value(0).toString());
    }

    // Rows grouped by stock, in the list's order.
    std::map<QString, QList<Bakiye>> stoklar;
    for (const QString& k : kodlar)
        stoklar[k];
    for (const Bakiye& r : hepsi)
        stoklar[r.kod] << r;

    QSqlQuery yeniNo = hazirla(b.yeni, QStringLiteral("SELECT NEXT VALUE FOR STOKHAREKET FROM RDB$DATABASE"));
    QSqlQuery ekle = hazirla(
        b.yeni, QStringLiteral("INSERT INTO STOK_HAREKET (INDEXNO, STOKKODU, BELGENO, LINEINDEX, ISLEMTURU, TIPI, "
                               "TARIH, CARIKOD, DEPOKODU, MIKTAR, FIYAT, MALIYETFIFO, MALIYETLIFO, MALIYETORT, "
                               "IADE, PARABIRIMI, PARAKUR, PARTINO) "
                               "VALUES (?, ?, '0', ?, 3, 0, ?, 'Devir', ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"));
    QSqlQuery sil = hazirla(b.yeni, QStringLiteral("DELETE FROM STOK_HAREKET WHERE INDEXNO = ?"));
    QSqlQuery aktif = hazirla(b.yeni, QStringLiteral("UPDATE STOK SET AKTIF = ? WHERE STOKKODU = ?"));
    QSqlQuery partiVar =
        hazirla(b.yeni, QStringLiteral("SELECT 1 FROM STOK_PARTINO_LISTESI WHERE STOKKODU = ? AND PARTINO = ?"));
    QSqlQuery partiOku = hazirla(b.eski, QStringLiteral("SELECT URETIM_TARIHI, SON_KULLANIM_TARIHI "
                                                        "FROM STOK_PARTINO_LISTESI WHERE STOKKODU = ? AND PARTINO = ?"));
    QSqlQuery partiEkle = hazirla(b.yeni, QStringLiteral("INSERT INTO STOK_PARTINO_LISTESI (STOKKODU, PARTINO, "
                                                         "URETIM_TARIHI, SON_KULLANIM_TARIHI, ADET) "
                                                         "VALUES (?, ?, ?, ?, 0)"));
    QSqlQuery seriOku = hazirla(
        b.yeni, QStringLiteral("SELECT INDEXNO, SERINO, GIRIS_LINEINDEX, CIKIS_LINEINDEX FROM STOK_SERINO "
                               "WHERE STOKKODU = ? AND GIRIS_TIPI = 3"));
    QSqlQuery seriTasi = hazirla(b.yeni, QStringLiteral("UPDATE STOK_SERINO SET GIRIS_LINEINDEX = ? WHERE INDEXNO = ?"));
    QSqlQuery seriEkle = hazirla(b.yeni, QStringLiteral("INSERT INTO STOK_SERINO (STOKKODU, SERINO, GIRIS_LINEINDEX, "
                                                        "GIRIS_TIPI) VALUES (?, ?, ?, 3)"));
    QSqlQuery seriSil = hazirla(b.yeni, QStringLiteral("DELETE FROM STOK_SERINO WHERE INDEXNO = ?"));

    const QDateTime tarih(b.devirTarihi, QTime(0, 0));
    QHash<int, Decimal> kurlar;
    m_yazilan = 0;

    b.progress().adimBasla(QStringLiteral("Stok Devir Hareket Eklenitor"), qint64(hepsi.size()));
    for (auto& [kod, satirlar] : stoklar) {
        if (!yeniKartlar.contains(kod)) {
            bool miktarVar = false;
            for (const Bakiye& r : std::as_const(satirlar))
                miktarVar = miktarVar || !hedefMiktar(m_s, r.miktar).isZero();
            if (miktarVar)
                b.not_(ad(), kod, QStringLiteral("Stok kartı yeni yılda yok, miktarı aktarılmadı"));
            continue;
        }
        const KartMaliyeti km = maliyetler.value(kod);
        const bool pasif = yeniKartlar.value(kod) == 0;
        bool aktiflestirildi = false;

        // Opening rows per warehouse: the row of the largest quantity, for
        // the serial numbers of that warehouse.
        QHash<int, QPair<qint64, Decimal>> depoSatiri;
        qint64 enBuyukSatir = 0;
        Decimal enBuyukMiktar;

        for (const Bakiye& r : std::as_const(satirlar)) {
            b.progress().satir(anahtarMetni(kod, r.depo, r.parti));
            const Decimal miktar = hedefMiktar(m_s, r.miktar);
            if (miktar != r.miktar.round(4)) {
                b.not_(ad(), anahtarMetni(kod, r.depo, r.parti),
                       QStringLiteral("Eski yıl miktarı %1, %2 aktarıldı (%3)")
                           .arg(miktarMetni(r.miktar), miktarMetni(miktar),
                                m_s.stokMiktarsiz ? QStringLiteral("Stok Miktarı Olmadan Aktar")
                                                  : QStringLiteral("Miktarı Eksi Olanın Miktarını Sıfırla")));
            }
            if (miktar.isZero())
                continue;

            Decimal kur(1);
            if (km.paraBirimi != 0) {
                if (!kurlar.contains(km.paraBirimi)) {
                    const std::optional<Decimal> k = rateOn(b.yeni, km.paraBirimi, b.devirTarihi);
                    if (!k || *k <= Decimal(0))
                        throw DevirHatasi(ad(), kod,
                                          kurlarMetni({kurAdi(b.yeni, km.paraBirimi)}, b.devirTarihi)
                                              + QStringLiteral(" girilmemiş"));
                    kurlar.insert(km.paraBirimi, *k);
                }
                kur = kurlar.value(km.paraBirimi);
            }
            const Decimal secilen = m_s.maliyet == DevirMaliyeti::Fifo   ? km.fifo
                                    : m_s.maliyet == DevirMaliyeti::Lifo ? km.lifo
                                                                         : km.ortalama;
            const Decimal fiyat = kur == Decimal(1) ? secilen : secilen.divide(kur, 6);

            if (pasif && !aktiflestirildi) {
                calistir(aktif, {1, kod});
                aktiflestirildi = true;
            }
            if (!r.parti.isEmpty()) {
                // The lot keeps its dates; its quantity comes from the rows.
                calistir(partiVar, {kod, r.parti});
                const bool var = partiVar.next();
                partiVar.finish();
                if (!var) {
                    calistir(partiOku, {kod, r.parti});
                    const bool okundu = partiOku.next();
                    calistir(partiEkle, {kod, r.parti, okundu ? partiOku.value(0) : QVariant(),
                                         okundu ? partiOku.value(1) : QVariant()});
                    partiOku.finish();
                }
            }
            calistir(yeniNo, {});
            yeniNo.next();
            const qint64 no = yeniNo.value(0).toLongLong();
            yeniNo.finish();
            calistir(ekle, {no, kod, no, tarih, r.depo, QVariant::fromValue(miktar), QVariant::fromValue(fiyat),
                            QVariant::fromValue(km.fifo), QVariant::fromValue(km.lifo),
                            QVariant::fromValue(km.ortalama), km.paraBirimi, QVariant::fromValue(kur),
                            r.parti.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.parti)});
            ++m_yazilan;
            if (!depoSatiri.contains(r.depo) || depoSatiri.value(r.depo).second < miktar)
                depoSatiri.insert(r.depo, qMakePair(no, miktar));
            if (enBuyukSatir == 0 || enBuyukMiktar < miktar) {
                enBuyukSatir = no;
                enBuyukMiktar = miktar;
            }
        }

        // Serial numbers in stock go onto their warehouse's opening row; a
        // number carried before moves onto the new row (also when the new
        // year has sold it since), one no longer in the old year's stock
        // and not sold in the new year goes.
        const QList<Seri> stoktakiler = seriler.value(kod);
        // The rows replaced go last: the totals never see a false negative.
        const auto bitir = [&] {
            for (qint64 eski : eskiAcilislar.value(kod))
                calistir(sil, {eski});
            if (aktiflestirildi)
                calistir(aktif, {0, kod});
        };
        if (stoktakiler.isEmpty() && !seriliYeniStoklar.contains(kod)) {
            bitir();
            continue;
        }
        calistir(seriOku, {kod});
        QHash<QString, QPair<qint64, bool>> tasinmislar; // serial -> (row, sold)
        while (seriOku.next())
            tasinmislar.insert(seriOku.value(1).toString(),
                               qMakePair(seriOku.value(0).toLongLong(), !seriOku.value(3).isNull()));
        seriOku.finish();
        for (const Seri& s : stoktakiler) {
            qint64 satir = 0;
            if (depoSatiri.contains(s.depo)) {
                satir = depoSatiri.value(s.depo).first;
            } else if (enBuyukSatir != 0) {
                satir = enBuyukSatir;
                b.not_(ad(), kod + QStringLiteral(" / ") + s.seriNo,
                       QStringLiteral("Seri no girdiği depoda devir miktarı yok, en büyük devir satırına yazıldı"));
            } else {
                // Without quantities the stock's note says it all.
                if (!m_s.stokMiktarsiz)
                    b.not_(ad(), kod + QStringLiteral(" / ") + s.seriNo,
                           QStringLiteral("Devir miktarı olmadığı için seri no aktarılmadı"));
                continue;
            }
            if (tasinmislar.contains(s.seriNo)) {
                calistir(seriTasi, {satir, tasinmislar.value(s.seriNo).first});
                tasinmislar.remove(s.seriNo);
            } else {
                calistir(seriEkle, {kod, s.seriNo, satir});
            }
        }
        for (auto it = tasinmislar.cbegin(); it != tasinmislar.cend(); ++it) {
            if (!it.value().second)
                calistir(seriSil, {it.value().first});
            else
                b.not_(ad(), kod + QStringLiteral(" / ") + it.key(),
                       QStringLiteral("Yeni yılda çıkışı olan seri no eski yılda stokta değil"));
        }
        bitir();
    }
}

void StokDevri::tasi(const DevirBaglami& b)
{
    if (b.devirYili < 2001 || b.devirYili > 2099)
        throw DevirHatasi(ad(), QString(), QStringLiteral("Geçersiz Cari Yıl Bilgisi"));
    m_liste.reset();
    const StokListesi& l = liste(b);
    const QList<Bakiye> hepsi = bakiyeler(b.eski, l);
    if (m_s.yalnizMiktar)
        eksikleriEkle(b, hepsi);
    else
        kartlariKopyala(b, l.kodlar);
    acilislariYaz(b, l, hepsi);
    if (!m_s.yalnizMiktar)
        bagliTablolariKopyala(b, l);
}

void StokDevri::denetle(const DevirBaglami& b)
{
    b.progress().adimBasla(QStringLiteral("Depo Aktarım  Kontroller Yapılyor"));
    const StokListesi& liste = this->liste(b);
    QSet<QString> kodlar = liste.kodlar;
    // A stock without a card in the new year (quantity-only carry) has been
    // named in the notes; nothing of it is there to compare.
    {
        QSet<QString> kartlar;
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT STOKKODU FROM STOK"));
        while (q.next())
            kartlar.insert(q.value(0).toString());
        kodlar.intersect(kartlar);
    }

    // 1. Each carried balance against the old year's movements.
    QHash<QString, Decimal> beklenen; // key text -> quantity
    QStringList sira;
    for (const Bakiye& r : bakiyeler(b.eski, liste)) {
        if (!kodlar.contains(r.kod))
            continue;
        const QString a = anahtarMetni(r.kod, r.depo, r.parti);
        if (!beklenen.contains(a))
            sira << a;
        beklenen[a] += hedefMiktar(m_s, r.miktar);
    }
    QHash<QString, Decimal> bulunan;
    {
        QSqlQuery q = runQuery(b.yeni,
                               QStringLiteral("SELECT H.STOKKODU, H.DEPOKODU, %1, SUM(H.STOKMIKTAR) FROM STOK_HAREKET H "
                                              "WHERE H.TIPI = 0 AND H.ISLEMTURU = 3 "
                                              "GROUP BY H.STOKKODU, H.DEPOKODU, %1")
                                   .arg(kParti));
        while (q.next()) {
            if (!kodlar.contains(q.value(0).toString()) || !depoKapsaminda(m_s, q.value(1).toInt()))
                continue;
            const QString a = anahtarMetni(q.value(0).toString(), q.value(1).toInt(), q.value(2).toString());
            if (!beklenen.contains(a) && !bulunan.contains(a))
                sira << a;
            bulunan[a] += Decimal::fromVariant(q.value(3));
        }
    }
    for (const QString& a : std::as_const(sira)) {
        const Decimal e = beklenen.value(a), f = bulunan.value(a);
        if (e.isZero() && f.isZero())
            continue;
        b.kontrol(QStringLiteral("Stok depo/parti devir miktarı"), a, e.round(4), f.round(4));
    }

    // 2. The new year's totals against its movements (its own ones included).
    auto toplamlar = [&](const QString& toplamSql, const QString& hareketSql, const QString& ad, int anahtarSayisi) {
        QMap<QString, QPair<Decimal, Decimal>> m;
        QSqlQuery t = runQuery(b.yeni, toplamSql);
        auto anahtar = [&](const QSqlQuery& q) {
            QStringList p;
            for (int i = 0; i < anahtarSayisi; ++i)
                p << q.value(i).toString().trimmed();
            return p;
        };
        while (t.next())
            if (kodlar.contains(t.value(0).toString()))
                m[anahtar(t).join(QStringLiteral(" / "))].first = Decimal::fromVariant(t.value(anahtarSayisi));
        QSqlQuery h = runQuery(b.yeni, hareketSql);
        while (h.next())
            if (kodlar.contains(h.value(0).toString()))
                m[anahtar(h).join(QStringLiteral(" / "))].second = Decimal::fromVariant(h.value(anahtarSayisi));
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            b.kontrol(ad, it.key(), it.value().second.round(4), it.value().first.round(4));
    };
    toplamlar(QStringLiteral("SELECT STOKKODU, MIKTAR FROM STOK"),
              QStringLiteral("SELECT H.STOKKODU, SUM(%1) FROM STOK_HAREKET H "
                             "WHERE H.ISLEMTURU IS DISTINCT FROM 10 GROUP BY H.STOKKODU")
                  .arg(kIsaretliMiktar),
              QStringLiteral("Stok miktarı / hareketler"), 1);
    toplamlar(QStringLiteral("SELECT STOKKODU, DEPONO, MIKTAR FROM STOK_DEPO_TOPLAM"),
              QStringLiteral("SELECT H.STOKKODU, H.DEPOKODU, SUM(%1) FROM STOK_HAREKET H "
                             "GROUP BY H.STOKKODU, H.DEPOKODU")
                  .arg(kIsaretliMiktar),
              QStringLiteral("Depo miktarı / hareketler"), 2);
    toplamlar(QStringLiteral("SELECT STOKKODU, PARTINO, ADET FROM STOK_PARTINO_LISTESI"),
              QStringLiteral("SELECT H.STOKKODU, %2, SUM(%1) FROM STOK_HAREKET H WHERE %2 IS NOT NULL "
                             "GROUP BY H.STOKKODU, %2")
                  .arg(kIsaretliMiktar, kParti),
              QStringLiteral("Parti miktarı / hareketler"), 2);

    // 3. Serial numbers in stock in the old year, against those standing on
    // an opening row of the same stock in the new year.
    const QHash<QString, QList<Seri>> seriler = stoktakiSeriler(b.eski, liste);
    QMap<QString, QStringList> tasinan;
    {
        QSqlQuery q = runQuery(b.yeni, QStringLiteral("SELECT R.STOKKODU, R.SERINO FROM STOK_SERINO R "
                                                      "WHERE R.GIRIS_TIPI = 3 AND EXISTS (SELECT 1 FROM STOK_HAREKET H "
                                                      "WHERE H.ISLEMTURU = 3 AND H.LINEINDEX = R.GIRIS_LINEINDEX "
                                                      "AND H.TIPI = 0 AND H.STOKKODU = R.STOKKODU)"));
        while (q.next())
            if (kodlar.contains(q.value(0).toString()))
                tasinan[q.value(0).toString()] << q.value(1).toString();
    }
    QSet<QString> seriStoklari(tasinan.keyBegin(), tasinan.keyEnd());
    for (auto it = seriler.cbegin(); it != seriler.cend(); ++it)
        if (kodlar.contains(it.key()))
            seriStoklari.insert(it.key());
    QStringList seriSirasi(seriStoklari.begin(), seriStoklari.end());
    std::sort(seriSirasi.begin(), seriSirasi.end());
    for (const QString& kod : std::as_const(seriSirasi)) {
        QStringList e;
        if (!m_s.stokMiktarsiz)
            for (const Seri& s : seriler.value(kod))
                e << s.seriNo;
        QStringList f = tasinan.value(kod);
        e.sort();
        f.sort();
        b.kontrol(QStringLiteral("Seri numaraları"), kod, e.join(QStringLiteral(", ")), f.join(QStringLiteral(", ")));
    }
}

} // namespace darvo::yearend
