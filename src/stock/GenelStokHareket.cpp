#include "stock/GenelStokHareket.h"

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "stock/StockTexts.h"

#include <QSqlQuery>

namespace darvo::stock {

namespace {

void ekle(SqlKosulu& k, const QString& metin, const QString& ad = {}, const QVariant& deger = {})
{
    if (!k.metin.isEmpty())
        k.metin += QStringLiteral(" AND ");
    k.metin += metin;
    if (!ad.isEmpty())
        k.degerler.insert(ad, deger);
}

// A typed quantity; the user's decimal comma is taken as well as the point.
std::optional<Decimal> miktar(const QString& yazilan, const QString& hangisi)
{
    const QString t = yazilan.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (auto d = Decimal::parse(t))
        return d;
    if (!t.contains(QLatin1Char('.')) && t.count(QLatin1Char(',')) == 1)
        if (auto d = Decimal::parse(QString(t).replace(QLatin1Char(','), QLatin1Char('.'))))
            return d;
    if (auto d = Decimal::parseDisplay(t))
        return d;
    throw GenelHareketFiltreHatasi(QStringLiteral("Hareket Miktarı (%1) Sayı Olmalıdır : %2").arg(hangisi, t));
}

const QString kStokSarti = QStringLiteral("S.STOKKODU = %1.STOKKODU");

} // namespace

GenelStokHareketKriteri GenelStokHareketKriteri::varsayilan(const QDate& bugun)
{
    GenelStokHareketKriteri k;
    k.yilBasindan(bugun);
    return k;
}

QList<int> GenelStokHareketKriteri::islemTurleri() const
{
    // Kind 6 (order delivery slip) has no box: with any box ticked it is
    // left out, with none ticked every kind shows.
    static const QList<int> kutular[TurSayisi] = {
        {stock::Irsaliye}, {stock::Fatura}, {stock::StokFisi}, {stock::Zai, stock::Sarf},
        {stock::Adisyon},  {stock::Uretim}, {stock::Devir},    {stock::Sair, stock::DepoAktarim}};
    QList<int> t;
    for (int i = 0; i < TurSayisi; ++i)
        if (turler[i])
            t += kutular[i];
    return t;
}

SqlKosulu GenelStokHareket::kosul(const GenelStokHareketKriteri& k, const QString& tablo)
{
    SqlKosulu s;
    const QString h = tablo + QLatin1Char('.');
    const QString kodBas = k.kodBas.trimmed(), kodBit = k.kodBit.trimmed();
    if (!kodBas.isEmpty())
        ekle(s, h + QStringLiteral("STOKKODU COLLATE UNICODE_TR_CI >= :KODBAS"), QStringLiteral("KODBAS"), kodBas);
    if (!kodBit.isEmpty())
        ekle(s, h + QStringLiteral("STOKKODU COLLATE UNICODE_TR_CI <= :KODBIT"), QStringLiteral("KODBIT"), kodBit);
    if (const auto m = miktar(k.miktarBas, QStringLiteral("Başlangıç")))
        ekle(s, h + QStringLiteral("MIKTAR >= :MIKBAS"), QStringLiteral("MIKBAS"), m->toString());
    if (const auto m = miktar(k.miktarBit, QStringLiteral("Bitiş")))
        ekle(s, h + QStringLiteral("MIKTAR <= :MIKBIT"), QStringLiteral("MIKBIT"), m->toString());
    if (k.paraBirimi)
        ekle(s, h + QStringLiteral("PARABIRIMI = :PARABIRIMI"), QStringLiteral("PARABIRIMI"), *k.paraBirimi);
    if (k.sMerkezi)
        ekle(s, h + QStringLiteral("S_MERKEZI = :SMERKEZI"), QStringLiteral("SMERKEZI"), *k.sMerkezi);
    // The kinds are the program's own numbers.
    const QList<int> turler = k.islemTurleri();
    if (!turler.isEmpty()) {
        QStringList n;
        for (int t : turler)
            n << QString::number(t);
        ekle(s, h + QStringLiteral("ISLEMTURU IN (") + n.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    if (k.depo)
        ekle(s, h + QStringLiteral("DEPOKODU = :DEPO"), QStringLiteral("DEPO"), *k.depo);
    if (k.devir || k.giris || k.cikis) {
        QStringList n;
        if (k.devir)
            n << QString::number(TipDevir);
        if (k.giris)
            n << QString::number(TipGiris);
        if (k.cikis)
            n << QString::number(TipCikis);
        ekle(s, h + QStringLiteral("TIPI IN (") + n.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    if (k.tarihSiniri) {
        ekle(s, h + QStringLiteral("TARIH >= :TARIHBAS"), QStringLiteral("TARIHBAS"),
             QDateTime(k.baslangic, QTime(0, 0)));
        ekle(s, h + QStringLiteral("TARIH < :TARIHBIT"), QStringLiteral("TARIHBIT"),
             QDateTime(k.bitis.addDays(1), QTime(0, 0)));
    }
    if (k.iade != GenelStokHareketKriteri::Iade::Hepsi)
        ekle(s, h + QStringLiteral("IADE = :IADE"), QStringLiteral("IADE"),
             k.iade == GenelStokHareketKriteri::Iade::Olanlar ? 1 : 0);

    // The conditions on the movement's stock, looked up by its key.
    SqlKosulu stok;
    if (k.stokGrubu)
        ekle(stok, QStringLiteral("S.STOKGURUBU = :STOKGRUBU"), QStringLiteral("STOKGRUBU"), *k.stokGrubu);
    if (k.uretici)
        ekle(stok, QStringLiteral("S.URETICIKODU = :URETICI"), QStringLiteral("URETICI"), *k.uretici);
    for (int i = 0; i < 4; ++i) {
        const QString kod = k.ozelKod[size_t(i)].trimmed();
        if (kod.isEmpty())
            continue;
        const QString ad = QStringLiteral("OZELKOD%1").arg(i + 1);
        ekle(stok, QStringLiteral("S.") + ad + QStringLiteral(" COLLATE UNICODE_TR_CI = :") + ad, ad, kod);
    }
    if (!stok.metin.isEmpty()) {
        ekle(s, QStringLiteral("EXISTS (SELECT 1 FROM STOK S WHERE ") + kStokSarti.arg(tablo) + QStringLiteral(" AND ")
                    + stok.metin + QLatin1Char(')'));
        s.degerler.insert(stok.degerler);
    }
    const QString cari = k.cariKod.trimmed();
    if (!cari.isEmpty())
        ekle(s, h + QStringLiteral("CARIKOD COLLATE UNICODE_TR_CI = :CARIKOD"), QStringLiteral("CARIKOD"), cari);
    const QString parti = k.parti.trimmed();
    if (!parti.isEmpty())
        ekle(s, h + QStringLiteral("PARTINO COLLATE UNICODE_TR_CI = :PARTINO"), QStringLiteral("PARTINO"), parti);
    return s;
}

void GenelStokHareket::listeAc(Dataset& ds, const GenelStokHareketKriteri& k, int pencere)
{
    const SqlKosulu s = kosul(k, QStringLiteral("STOK_HAREKET"));
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setTable(QStringLiteral("STOK_HAREKET"));
    ds.setWhere(s.metin);
    ds.setOrderBy(QStringLiteral("TARIH, BELGENO"));
    ds.setWindow(pencere);
    for (auto it = s.degerler.cbegin(); it != s.degerler.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
}

bool GenelStokHareket::devamOku(Dataset& ds)
{
    if (!ds.isActive() || ds.atTableEnd() || ds.isEmpty())
        return false;
    const int once = ds.recordCount();
    ds.setRecNo(once - 1);
    ds.next();
    return ds.recordCount() > once;
}

QString GenelStokHareket::dokumSql(const GenelStokHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, QStringLiteral("H"));
    return QStringLiteral("SELECT H.INDEXNO, H.STOKKODU, H.BELGENO, H.ISLEMTURU, H.MIKTAR, H.FIYAT, H.TARIH, "
                          "H.CARIKOD, H.DEPOKODU, H.BIRIM, H.IADE, H.PARABIRIMI, H.PARAKUR, H.TIPI, H.S_MERKEZI, "
                          "H.LINEINDEX, H.PARTINO, S.STOKAD, C.ADISOYADI AS CARI_AD, B.BIRIMADI, K.KURADI, "
                          "D.DEPOADI FROM STOK_HAREKET H "
                          "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                          "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD "
                          "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = H.BIRIM "
                          "LEFT JOIN KUR_BASLIK K ON K.KURNO = H.PARABIRIMI "
                          "LEFT JOIN STOK_DEPO D ON D.DEPONO = H.DEPOKODU")
        + (s.metin.isEmpty() ? QString() : QStringLiteral(" WHERE ") + s.metin)
        + QStringLiteral(" ORDER BY H.TARIH, H.BELGENO, H.INDEXNO");
}

void GenelStokHareket::dokumAc(Dataset& ds, const GenelStokHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, QStringLiteral("H"));
    ds.close();
    ds.clearParams();
    ds.setReadOnly(true);
    ds.setSql(dokumSql(k));
    for (auto it = s.degerler.cbegin(); it != s.degerler.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
}

namespace {

// MIKTAR x FIYAT carries ten decimals; the engine's 64-bit NUMERIC holds
// such a product only up to about 922 million, and has no wider exact type.
// So the price goes in by parts whose products keep the quantity's four
// decimals: its whole part, its first three decimals and its last three.
// Each part's sum is exact; the program adds them as decimals:
//   sum(q x p) = sum(q x whole) + sum(q x d1) / 10^3 + sum(q x d2) / 10^6.
// One pass over the rows the filters leave, no sort, one row back.
QString parcaToplamlari(const QString& tablo, const QString& kosul)
{
    const QString h = tablo + QLatin1Char('.');
    const QString tam = QStringLiteral("TRUNC(%1FIYAT)").arg(h);
    const QString kesir = QStringLiteral("CAST((%1FIYAT - %2) * 1000000 AS BIGINT)").arg(h, tam);
    const QString parcalar[3] = {
        QStringLiteral("CAST(%1 AS BIGINT)").arg(tam),
        QStringLiteral("(%1 / 1000)").arg(kesir),
        QStringLiteral("MOD(%1, 1000)").arg(kesir),
    };
    QStringList sutunlar{QStringLiteral("COUNT(*)"), QStringLiteral("SUM(%1MIKTAR)").arg(h)};
    for (const char* yon : {"<>", "="})
        for (const QString& parca : parcalar)
            sutunlar << QStringLiteral("SUM(IIF(%1TIPI %2 %3, %1MIKTAR * %4, NULL))")
                            .arg(h, QLatin1String(yon), QString::number(TipCikis), parca);
    return QStringLiteral("SELECT ") + sutunlar.join(QStringLiteral(", ")) + QStringLiteral(" FROM STOK_HAREKET ")
        + tablo + (kosul.isEmpty() ? QString() : QStringLiteral(" WHERE ") + kosul);
}

// An arithmetic overflow of the engine (a sum past its 64-bit NUMERIC).
bool tasmaMi(const DatabaseError& e)
{
    const QList<qint64> kodlar = e.engineCodes();
    return kodlar.contains(335544321) || kodlar.contains(335544779);
}

} // namespace

GenelStokHareketToplamlari GenelStokHareket::toplamlar(const QSqlDatabase& db, const GenelStokHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, QStringLiteral("H"));
    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setSql(parcaToplamlari(QStringLiteral("H"), s.metin));
    for (auto it = s.degerler.cbegin(); it != s.degerler.cend(); ++it)
        ds.setParam(it.key(), it.value());
    try {
        ds.open();
    } catch (const DatabaseError& e) {
        if (!tasmaMi(e))
            throw;
        return satirSatirToplamlar(db, k);
    }
    GenelStokHareketToplamlari t;
    if (ds.isEmpty())
        return t;
    auto d = [&](int i) { return Decimal::fromVariant(ds.valueAt(0, i)); };
    const Decimal binde = Decimal::fromMantissa(1, 3), milyonda = Decimal::fromMantissa(1, 6);
    t.kayitSayisi = ds.valueAt(0, 0).toInt();
    t.miktar = d(1);
    t.giris = d(2) + d(3) * binde + d(4) * milyonda;
    t.cikis = d(5) + d(6) * binde + d(7) * milyonda;
    return t;
}

GenelStokHareketToplamlari GenelStokHareket::satirSatirToplamlar(const QSqlDatabase& db,
                                                                   const GenelStokHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, QStringLiteral("H"));
    Dataset ds(db);
    ds.setReadOnly(true);
    ds.setSql(QStringLiteral("SELECT H.MIKTAR, H.FIYAT, H.TIPI FROM STOK_HAREKET H")
              + (s.metin.isEmpty() ? QString() : QStringLiteral(" WHERE ") + s.metin));
    for (auto it = s.degerler.cbegin(); it != s.degerler.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    GenelStokHareketToplamlari t;
    t.kayitSayisi = ds.recordCount();
    for (int r = 0; r < ds.recordCount(); ++r) {
        const Decimal m = Decimal::fromVariant(ds.valueAt(r, 0));
        const Decimal tutar = m * Decimal::fromVariant(ds.valueAt(r, 1));
        t.miktar += m;
        if (ds.valueAt(r, 2).toInt() == TipCikis)
            t.cikis += tutar;
        else
            t.giris += tutar;
    }
    return t;
}

CardNames stokAdlari(const QSqlDatabase& db)
{
    return CardNames(db, QStringLiteral("STOK"), QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"));
}

CardNames cariAdlari(const QSqlDatabase& db)
{
    return CardNames(db, QStringLiteral("CARI_BASLIK"), QStringLiteral("CARIKOD"), QStringLiteral("ADISOYADI"));
}

} // namespace darvo::stock
