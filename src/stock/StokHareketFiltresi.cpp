#include "stock/StokHareketFiltresi.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "db/KeysetWindows.h"
#include "document/BelgeTurleri.h"
#include "stock/MaliyetHesabi.h"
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

StokHareketToplamlari toplamlariOku(const QSqlDatabase& db, const QString& stokKodu, const StokHareketKriteri& kr,
                                    bool parcali);

// The lot and the kinds: what the grid asks beyond the conditions the
// totals share.
void partiVeTur(SqlKosulu& k, const StokHareketKriteri& kr)
{
    const QString parti = kr.parti.trimmed();
    if (!parti.isEmpty()) {
        ekle(k, QStringLiteral("h.PARTINO = :PARTINO"));
        k.degerler.insert(QStringLiteral("PARTINO"), parti);
    }
    // No kind ticked: no kind condition, transfers show with the rest.
    if (kr.devir || kr.giris || kr.cikis)
        ekle(k, tipKosulu(kr.devir, kr.giris, kr.cikis, QStringLiteral(" AND h.ISLEMTURU <> 10")));
}

// The grid's columns and its join, for one stock's rows.
const QString kGridSutunlari = QStringLiteral(
    "h.INDEXNO, h.STOKKODU, h.TARIH, h.BELGENO, h.LINEINDEX, h.TIPI, h.ISLEMTURU, "
    "h.CARIKOD, c.ADISOYADI AS CARI_AD, h.MIKTAR, h.BIRIM, h.FIYAT, h.PARABIRIMI, h.PARAKUR, "
    "h.KUR_FIYAT, h.DOVIZ_TUTAR, h.DOVIZ_MALIYETORT, h.DOVIZ_SONMALIYET, h.TL_FIYAT, "
    "h.MALIYETORT, h.SONMALIYET, h.MALIYETFIFO, h.DEPOKODU, h.IADE, h.S_MERKEZI, h.PARTINO");
const QString kGridKaynagi = QStringLiteral(
    "FROM STOK_HAREKET h LEFT JOIN CARI_BASLIK c ON c.CARIKOD = h.CARIKOD WHERE h.STOKKODU = :STOKKODU");

QString onUzeri(int n)
{
    QString s = QStringLiteral("1");
    s += QString(n, QLatin1Char('0'));
    return s;
}

// A NUMERIC column (or expression) of `olcek` decimals as integer parts:
// its whole part, then its decimals three at a time; the value is the sum
// of each part over ten to its `olcek`.
struct Parca {
    QString sql;
    int olcek;
};
QList<Parca> parcalar(const QString& ifade, int olcek)
{
    const QString tam = QStringLiteral("TRUNC(%1)").arg(ifade);
    QList<Parca> p{{QStringLiteral("CAST(%1 AS BIGINT)").arg(tam), 0}};
    const QString kesir = QStringLiteral("CAST((%1 - %2) * %3 AS BIGINT)").arg(ifade, tam, onUzeri(olcek));
    for (int bas = 0; bas < olcek; bas += 3) {
        const int son = std::min(bas + 3, olcek);
        p.append({QStringLiteral("MOD(%1 / %2, %3)").arg(kesir, onUzeri(olcek - son), onUzeri(son - bas)), son});
    }
    return p;
}

// The columns of one pass and where each goes: the count, and sums of
// MIKTAR times factors. A factor goes in whole while the product stays
// within ten decimals, the most a NUMERIC sum keeps with room for the
// amounts; past that (a rate's eight decimals), or every factor with
// `parcali`, it goes in as its integer parts. Each sum comes back at the
// product's decimals and moves down by its parts' decimals into its figure.
class ToplamSorgusu {
public:
    explicit ToplamSorgusu(bool parcali) : m_parcali(parcali) {}

    void sayi(const QString& kosul)
    {
        m_sutunlar << (kosul.isEmpty() ? QStringLiteral("COUNT(*)")
                                       : QStringLiteral("COUNT(IIF(%1, 1, NULL))").arg(kosul));
        m_hedefler.append({nullptr, 0, 0});
    }
    // The sum of MIKTAR times the factors (column or expression, decimals)
    // over the rows of `kosul`.
    void miktarCarpi(Decimal* hedef, const QString& kosul, const QList<QPair<QString, int>>& carpanlar)
    {
        struct Terim {
            QString sql;
            int olcek;  // the engine's decimals of the product
            int parca;  // the parts' decimals
            QStringList kosul;
        };
        QList<Terim> terimler{{QStringLiteral("h.MIKTAR"), 4, 0, {}}};
        if (!kosul.isEmpty())
            terimler[0].kosul << kosul;
        for (const auto& [ifade, olcek] : carpanlar) {
            QList<Terim> sonraki;
            for (const Terim& t : terimler) {
                if (!m_parcali && t.olcek + olcek <= 10) {
                    sonraki.append({t.sql + QStringLiteral(" * ") + ifade, t.olcek + olcek, t.parca, t.kosul});
                    continue;
                }
                for (const Parca& p : parcalar(ifade, olcek)) {
                    // A whole value (a rate of 1) has no decimals to add:
                    // its decimal parts are not worked out.
                    QStringList k = t.kosul;
                    if (p.olcek > 0)
                        k << QStringLiteral("%1 <> TRUNC(%1)").arg(ifade);
                    sonraki.append({t.sql + QStringLiteral(" * ") + p.sql, t.olcek, t.parca + p.olcek, k});
                }
            }
            terimler = sonraki;
        }
        for (const Terim& t : terimler) {
            m_sutunlar << (t.kosul.isEmpty() ? QStringLiteral("SUM(%1)").arg(t.sql)
                                             : QStringLiteral("SUM(IIF(%1, %2, NULL))")
                                                   .arg(t.kosul.join(QStringLiteral(" AND ")), t.sql));
            m_hedefler.append({hedef, t.olcek, t.parca});
        }
    }
    QString sutunlar() const { return m_sutunlar.join(QStringLiteral(", ")); }
    // Adds the statement's row to the figures; returns the count.
    int oku(const Dataset& ds) const
    {
        int sayi = 0;
        for (int i = 0; i < m_hedefler.size(); ++i) {
            const Hedef& h = m_hedefler[i];
            if (!h.toplam) {
                sayi = ds.value(i).toInt();
                continue;
            }
            const Decimal d = Decimal::fromVariant(ds.value(i)).rescaled(h.olcek);
            *h.toplam += Decimal::fromMantissa(d.mantissa(), h.olcek + h.parca);
        }
        return sayi;
    }

private:
    struct Hedef {
        Decimal* toplam;
        int olcek;
        int parca;
    };
    bool m_parcali;
    QStringList m_sutunlar;
    QList<Hedef> m_hedefler;
};

// Conditions kept as " AND a AND b" (SqlKosulu's text here) as one condition.
QString tekKosul(const QString& metin)
{
    return metin.startsWith(QLatin1String(" AND ")) ? metin.mid(5) : metin;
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
    partiVeTur(k, kr);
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
    return QStringLiteral("SELECT ") + kGridSutunlari + QLatin1Char(' ') + kGridKaynagi + gridKosulu(kr).metin
        + QStringLiteral(" ORDER BY h.STOKKODU, h.TARIH, h.TIPI, h.INDEXNO");
}

void StokHareketFiltresi::ac(Dataset& ds, const QString& stokKodu, const StokHareketKriteri& k, int pencere)
{
    const SqlKosulu kosul = gridKosulu(k);
    ds.close();
    ds.setReadOnly(true);
    ds.clearParams();
    ds.setSql(gridSql(k));
    ds.setParam(QStringLiteral("STOKKODU"), stokKodu);
    kosul.bagla(ds);
    if (pencere <= 0) {
        ds.setWindow(0);
        ds.setWindowSource({});
        ds.open();
        return;
    }
    // The card's order, down STOK_HAREKET_IDX1 forwards and its descending
    // twin backwards.
    KeysetQuery q;
    q.columns = kGridSutunlari;
    q.from = kGridKaynagi + kosul.metin;
    q.prefix = QStringList{QStringLiteral("h.STOKKODU")};
    for (const char* alan : {"TARIH", "TIPI", "INDEXNO"})
        q.order.append({QLatin1String(alan), QStringLiteral("h.") + QLatin1String(alan)});
    for (const char* alan : {"INDEXNO", "TARIH", "BELGENO", "LINEINDEX", "TIPI", "ISLEMTURU", "CARIKOD", "DEPOKODU",
                             "IADE", "S_MERKEZI", "PARTINO"})
        q.findable.insert(QLatin1String(alan), QStringLiteral("h.") + QLatin1String(alan));
    ds.setOrderBy(QStringLiteral("TARIH, TIPI, INDEXNO"));
    ds.setWindow(pencere);
    ds.setWindowSource(keysetWindows(q));
    ds.open();
}

bool StokHareketFiltresi::suzgecsiz(const StokHareketKriteri& kr)
{
    return kr.devir && kr.giris && kr.cikis && !kr.depoAktarim && !kr.tarihSiniri && !kr.depo && !kr.sMerkezi
        && kr.iade == StokHareketKriteri::Iade::Hepsi && kr.parti.trimmed().isEmpty();
}

StokHareketToplamlari StokHareketFiltresi::toplamlar(const QSqlDatabase& db, const QString& stokKodu,
                                                     const StokHareketKriteri& kr)
{
    return suzgecsiz(kr) ? kartToplamlari(db, stokKodu) : satirToplamlari(db, stokKodu, kr);
}

StokHareketToplamlari StokHareketFiltresi::kartToplamlari(const QSqlDatabase& db, const QString& stokKodu)
{
    // An amount is two columns: X to two decimals and X_ALT the rest in
    // units of 10^-18.
    StokHareketToplamlari t;
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT HAREKET_SAYISI, GIRIS_MIKTAR, KAR_CIKIS_MIKTAR, "
                                          "GIRIS_TL, GIRIS_TL_ALT, GIRIS_DOVIZ, GIRIS_DOVIZ_ALT, "
                                          "KAR_CIKIS_TL, KAR_CIKIS_TL_ALT, KAR_CIKIS_DOVIZ, KAR_CIKIS_DOVIZ_ALT, "
                                          "KAR_TL_ORT, KAR_TL_ORT_ALT, KAR_TL_SON, KAR_TL_SON_ALT, "
                                          "KAR_SBF_ORT, KAR_SBF_ORT_ALT, KAR_SBF_SON, KAR_SBF_SON_ALT, "
                                          "KAR_TL_FIFO, KAR_TL_FIFO_ALT FROM STOK WHERE STOKKODU = ?"),
                           {stokKodu});
    if (!q.next())
        return t;
    t.kayitSayisi = q.value(0).toInt();
    t.girisMiktar = Decimal::fromVariant(q.value(1));
    t.cikisMiktar = Decimal::fromVariant(q.value(2));
    int i = 3;
    for (Decimal* tutar : {&t.girisTl, &t.girisDoviz, &t.cikisTl, &t.cikisDoviz, &t.tlOrtalamaKar, &t.tlSonAlisKar,
                           &t.sbfOrtalamaKar, &t.sbfSonAlisKar, &t.tlFifoKar}) {
        *tutar = Decimal::fromVariant(q.value(i)) + Decimal::fromMantissa(q.value(i + 1).toLongLong(), 18);
        i += 2;
    }
    return t;
}

StokHareketToplamlari StokHareketFiltresi::satirToplamlari(const QSqlDatabase& db, const QString& stokKodu,
                                                           const StokHareketKriteri& kr)
{
    // Whole factors first; sums too large for them again by parts, which
    // hold any amount a movement can carry.
    try {
        return toplamlariOku(db, stokKodu, kr, false);
    } catch (const DatabaseError& e) {
        if (!isNumericOverflow(e))
            throw;
    }
    return toplamlariOku(db, stokKodu, kr, true);
}

namespace {

StokHareketToplamlari toplamlariOku(const QSqlDatabase& db, const QString& stokKodu, const StokHareketKriteri& kr,
                                    bool parcali)
{
    // The grid's rows and the totals' rows share the warehouse, date, cost
    // centre and return state, and differ in the lot and the kinds; with
    // "D.A.Fişi" the grid takes every transfer and the totals keep those
    // conditions. One pass over the rows the shared conditions leave, each
    // figure counting the rows of its own condition.
    const SqlKosulu ortak = StokHareketFiltresi::toplamKosulu(kr);
    SqlKosulu gridEk;
    QString nerede, toplamEk;
    if (kr.depoAktarim) {
        ekle(gridEk, QStringLiteral("h.ISLEMTURU = 10"));
        toplamEk = ortak.metin;
    } else {
        nerede = ortak.metin;
        partiVeTur(gridEk, kr);
    }

    StokHareketToplamlari t;
    ToplamSorgusu q(parcali);
    q.sayi(tekKosul(gridEk.metin));
    // The entries, or with "D.A.Fişi" the transfers in their place.
    QString giris;
    if (kr.depoAktarim)
        giris = QStringLiteral(" AND h.ISLEMTURU = 10");
    else if (kr.devir || kr.giris)
        giris = QStringLiteral(" AND h.ISLEMTURU <> 10 AND ") + tipKosulu(kr.devir, kr.giris, false, {});
    const QPair<QString, int> fiyat{QStringLiteral("h.FIYAT"), 6}, kur{QStringLiteral("h.PARAKUR"), 8},
        kurFiyat{QStringLiteral("h.KUR_FIYAT"), 6};
    if (!giris.isEmpty()) {
        const QString k = tekKosul(giris + toplamEk);
        q.miktarCarpi(&t.girisMiktar, k, {});
        q.miktarCarpi(&t.girisTl, k, {fiyat, kur});
        q.miktarCarpi(&t.girisDoviz, k, {kurFiyat});
    }
    // Only invoice and slip exits that count for profit.
    if (kr.cikis) {
        const QString k = tekKosul(QStringLiteral(" AND h.TIPI = 2 AND h.ISLEMTURU IN (1, 2) AND h.KAR = 1") + toplamEk);
        auto fark = [](const char* fiyatAlani, const char* maliyet) {
            return QPair<QString, int>{
                QStringLiteral("(h.%1 - h.%2)").arg(QLatin1String(fiyatAlani), QLatin1String(maliyet)), 6};
        };
        q.miktarCarpi(&t.cikisMiktar, k, {});
        q.miktarCarpi(&t.cikisTl, k, {fiyat, kur});
        q.miktarCarpi(&t.cikisDoviz, k, {kurFiyat});
        q.miktarCarpi(&t.tlOrtalamaKar, k, {fark("TL_FIYAT", "MALIYETORT")});
        q.miktarCarpi(&t.tlSonAlisKar, k, {fark("TL_FIYAT", "SONMALIYET")});
        q.miktarCarpi(&t.sbfOrtalamaKar, k, {fark("KUR_FIYAT", "DOVIZ_MALIYETORT")});
        q.miktarCarpi(&t.sbfSonAlisKar, k, {fark("KUR_FIYAT", "DOVIZ_SONMALIYET")});
        q.miktarCarpi(&t.tlFifoKar, k, {fark("TL_FIYAT", "MALIYETFIFO")});
    }

    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setTranslateErrors(false);
    ds.setSql(QStringLiteral("SELECT ") + q.sutunlar()
              + QStringLiteral(" FROM STOK_HAREKET h WHERE h.STOKKODU = :STOKKODU") + nerede);
    ds.setParam(QStringLiteral("STOKKODU"), stokKodu);
    ortak.bagla(ds);
    gridEk.bagla(ds);
    ds.open();
    t.kayitSayisi = q.oku(ds);
    return t;
}

} // namespace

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
    int i = 2;
    for (Decimal* d : {&o.miktar, &o.maliyetOrt, &o.satisFiyati1, &o.topGiren, &o.topCikan, &o.alisFiyati,
                       &o.kdvOrani})
        *d = Decimal::fromVariant(q.value(i++));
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
        runQuery(conn, maliyetSql(MaliyetTuru::Fifo), {stokKodu});
        runQuery(conn, maliyetSql(MaliyetTuru::OrtalamaMaliyet), {stokKodu});
    } catch (...) {
        conn.rollback();
        throw;
    }
    if (!conn.commit())
        throw DatabaseError(conn.lastError());
}

void StokHareketFiltresi::aylikSatisHesapla(const QSqlDatabase& db, const QString& stokKodu)
{
    maliyetCalistir(db, MaliyetTuru::OrtalamaSatis, stokKodu);
}

} // namespace darvo::stock
