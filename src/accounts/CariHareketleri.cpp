#include "accounts/CariHareketleri.h"

#include "accounts/AccountLookups.h"
#include "core/CodeTables.h"
#include "core/LoginSettings.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "document/RunningBalanceWindows.h"

#include <QDateTime>
#include <QSqlQuery>

#include <bit>
#include <stdexcept>

namespace darvo {

namespace {

QString tablo(CariHareketSekmesi s)
{
    switch (s) {
    case CariHareketSekmesi::Genel: return QStringLiteral("CARI_HAREKET");
    case CariHareketSekmesi::Ayrinti: return QStringLiteral("CARI_HAREKET_AYRINTI");
    case CariHareketSekmesi::Kurlu: return QStringLiteral("CARI_HAREKET_KURLU");
    }
    return {};
}

} // namespace

CariHareketKriteri CariHareketKriteri::varsayilan(const QDate& bugun, bool genelParametreHakki)
{
    CariHareketKriteri k;
    k.baslangic = QDate(bugun.year(), 1, 1);
    k.bitis = bugun;
    k.r = !genelParametreHakki;
    return k;
}

QList<int> CariHareketKriteri::turKodlari(Tur tur)
{
    switch (tur) {
    case Fatura: return {1, 2};
    case CariFisi: return {3, 4, 5, 6, 7, 8, 9, 15, 16, 20, 21, 22, 23, 18, 19};
    case StokFisi: return {10, 11, 17};
    case KasaFisi: return {12, 13};
    case DevirTuru: return {0};
    case GenelGider: return {14};
    case ServisHizmet: return {24};
    case CekSenet: return {25, 26};
    case TurSayisi: break;
    }
    return {};
}

std::optional<qint64> CariHareketleri::turMaskesi(const CariHareketKriteri& k)
{
    // Any box ticked lists the codes of the ticked ones, all eight included:
    // a code no box names is never listed then. None ticked is no condition.
    qint64 maske = 0;
    for (int t = 0; t < CariHareketKriteri::TurSayisi; ++t) {
        if (!k.turler[t])
            continue;
        for (int kod : CariHareketKriteri::turKodlari(CariHareketKriteri::Tur(t)))
            maske |= qint64(1) << kod;
    }
    return maske ? std::optional<qint64>(maske) : std::nullopt;
}

SqlKosulu CariHareketleri::kosul(const CariHareketKriteri& k, CariHareketSekmesi sekme, const QString& a,
                                 TurKosulu turKosulu)
{
    SqlKosulu s;
    if (k.tarihSiniri) {
        s.ekle(a + QStringLiteral("TARIHSAAT >= :HBAS AND ") + a + QStringLiteral("TARIHSAAT < :HBIT"));
        s.deger(QStringLiteral("HBAS"), QDateTime(k.baslangic, QTime(0, 0)));
        s.deger(QStringLiteral("HBIT"), QDateTime(k.bitis.addDays(1), QTime(0, 0)));
    }
    if (k.iade != CariHareketKriteri::Iade::Hepsi) {
        s.ekle(a + QStringLiteral("IADE = :HIADE"));
        s.deger(QStringLiteral("HIADE"), k.iade == CariHareketKriteri::Iade::Iade ? 1 : 0);
    }
    if (k.sMerkezi) {
        s.ekle(a + QStringLiteral("S_MERKEZI = :HSMERKEZI"));
        s.deger(QStringLiteral("HSMERKEZI"), *k.sMerkezi);
    }
    // Type boxes: all ticked or none ticked both mean no condition. The
    // kind codes below are the program's own numbers, never input.
    if ((k.devir || k.giris || k.cikis) && !(k.devir && k.giris && k.cikis)) {
        QStringList p;
        if (k.devir)
            p << a + QStringLiteral("TIPI = 0");
        if (k.giris)
            p << a + QStringLiteral("TIPI = 1");
        if (k.cikis)
            p << a + QStringLiteral("TIPI = 2");
        s.ekle(SqlKosulu::yaDa(p));
    }
    if (const std::optional<qint64> maske = turMaskesi(k); maske && turKosulu == TurKosulu::Dahil) {
        QStringList p;
        for (int kod = 0; kod < 63; ++kod) {
            if (*maske & (qint64(1) << kod))
                p << QString::number(kod);
        }
        s.ekle(a + QStringLiteral("ISLEMKODU IN (") + p.join(QLatin1Char(',')) + QLatin1Char(')'));
    }
    if (k.gr != k.r) {
        s.ekle(k.gr ? a + QStringLiteral("RESMI = 0")
                    : QStringLiteral("(") + a + QStringLiteral("RESMI <> 0 OR ") + a + QStringLiteral("RESMI IS NULL)"));
    }
    if (sekme == CariHareketSekmesi::Ayrinti) {
        int isaretli = 0;
        QStringList p;
        static const char* const turler[] = {"0", "1", "2", "3", nullptr, "5", "4"};
        for (int o = 0; o < CariHareketKriteri::OdemeSayisi; ++o) {
            if (!k.odemeler[o])
                continue;
            ++isaretli;
            p << (turler[o] ? a + QStringLiteral("ISLEMTURU = ") + QLatin1String(turler[o])
                            : a + QStringLiteral("ISLEMTURU IS NULL"));
        }
        // None ticked switches the payment-form filter off, as all ticked does.
        if (isaretli > 0 && isaretli < CariHareketKriteri::OdemeSayisi)
            s.ekle(SqlKosulu::yaDa(p));
    }
    return s;
}

QString CariHareketleri::gridSql(CariHareketSekmesi sekme, const SqlKosulu& kosul, bool pencereli)
{
    QString sql = pencereli ? QStringLiteral("SELECT FIRST (:PENCERE) ") : QStringLiteral("SELECT ");
    switch (sekme) {
    case CariHareketSekmesi::Genel:
        sql += QStringLiteral(
            "H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, "
            "H.IADE, H.VADE, H.ACIKLAMA, H.BORC, H.ALACAK, H.BAKIYE AS DURUM_BAKIYE, H.S_MERKEZI, H.RESMI "
            "FROM CARI_HAREKET_PENCERE(:CARIKOD, :BASLANGIC, :BITIS, :GERI, :KT, :KD, :KI, :DAHIL, :SINIR, :KODLAR) H ");
        break;
    case CariHareketSekmesi::Ayrinti:
        sql += QStringLiteral(
            "H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, "
            "H.IADE, H.VADE, H.ACIKLAMA, H.MIKTAR, H.BFIYAT, H.BORC, H.ALACAK, H.BAKIYE AS DURUM_BAKIYE, "
            "H.PARABIRIMI, H.PARAKUR, H.KBORC, H.KALACAK, H.KBAKIYE, H.S_MERKEZI, H.RESMI "
            "FROM CARI_AYRINTI_PENCERE(:CARIKOD, :BASLANGIC, :BITIS, :GERI, :KT, :KD, :KI, :DAHIL, :SINIR, "
            ":SINIR_PB, :SINIR_K, :KODLAR) H ");
        break;
    case CariHareketSekmesi::Kurlu:
        sql += QStringLiteral(
            "H.INDEXNO, H.CARIKOD, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, H.TIPI, H.ISLEMTURU, "
            "H.IADE, H.VADE, H.ACIKLAMA, H.MIKTAR, H.BFIYAT, H.BORC, H.ALACAK, H.BAKIYE AS DURUM_BAKIYE, "
            "H.S_MERKEZI, H.RESMI, P.KURADI "
            "FROM CARI_KURLU_PENCERE(:CARIKOD, :BASLANGIC, :BITIS, :GERI, :KT, :KD, :KI, :DAHIL, :SINIR, :KODLAR) H "
            "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD "
            "LEFT JOIN KUR_BASLIK P ON P.KURNO = C.PARABIRIMI ");
        break;
    }
    // The code tables' names are not joined to the rows: adlariEkle()
    // takes them from the session's copy (core/CodeTables.h) as the rows are
    // read, which a join to every row cost about as much as the rows.
    sql += kosul.whereIle();
    return sql;
}

namespace {

// The names of the row's codes, from the session's code tables, as the grids
// and prints show them: the kind, the type, the payment form (on the
// detailed tabs "Havale" for a transfer and "Stok" for goods, none for an
// opening row), the centre, whether the row is a return, and on the detailed
// tab the row's currency.
void adlariEkle(Dataset& ds, CariHareketSekmesi sekme)
{
    const QSqlDatabase db = ds.database();
    CodeTables::checkForChanges(db);
    ds.clearCalculatedFields();
    auto ad = [db](LookupName liste, const char* alan) {
        const QString a = QLatin1String(alan);
        return [db, liste, a](const RecordView& r) -> QVariant {
            const QString n = CodeTables::name(db, liste, r.value(a));
            return n.isEmpty() ? QVariant() : QVariant(n);
        };
    };
    ds.addCalculatedField(QStringLiteral("ISLEM_ADI"), ad(Lookup::AccountMovementKinds, "ISLEMKODU"));
    ds.addCalculatedField(QStringLiteral("TIPI_ADI"), ad(Lookup::AccountMovementTypes, "TIPI"));
    auto odeme = ad(Lookup::AccountPaymentForms, "ISLEMTURU");
    if (sekme == CariHareketSekmesi::Genel) {
        ds.addCalculatedField(QStringLiteral("ISLEMTURU_ADI"), odeme);
    } else {
        ds.addCalculatedField(QStringLiteral("ISLEMTURU_ADI"), [odeme](const RecordView& r) -> QVariant {
            const QVariant tipi = r.value(QStringLiteral("TIPI"));
            if (!tipi.isNull() && tipi.toInt() == 0)
                return {};
            const QVariant kod = r.value(QStringLiteral("ISLEMKODU"));
            if (!kod.isNull() && kod.toInt() == 6)
                return QStringLiteral("Havale");
            if (r.value(QStringLiteral("ISLEMTURU")).isNull())
                return QStringLiteral("Stok");
            return odeme(r);
        });
    }
    ds.addCalculatedField(QStringLiteral("MERKEZ_ADI"), ad(Lookup::Centres, "S_MERKEZI"));
    // A return shows "Evet", any other row "Hayır".
    ds.addCalculatedField(QStringLiteral("IADE_ADI"), [](const RecordView& r) -> QVariant {
        const QVariant iade = r.value(QStringLiteral("IADE"));
        return !iade.isNull() && iade.toInt() == 1 ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    });
    // The detailed tab's rows carry their own currency.
    if (sekme == CariHareketSekmesi::Ayrinti)
        ds.addCalculatedField(QStringLiteral("KURADI"), ad(Lookup::Currencies, "PARABIRIMI"));
}

// The columns a located row may be looked for by: the movement table's own.
bool tabloSutunu(CariHareketSekmesi sekme, const QString& ad)
{
    static const QStringList ortak{QStringLiteral("INDEXNO"), QStringLiteral("CARIKOD"), QStringLiteral("TARIHSAAT"),
                                   QStringLiteral("ISLEMKODU"), QStringLiteral("ISLEMNO"), QStringLiteral("DOSYANO"),
                                   QStringLiteral("TIPI"), QStringLiteral("ISLEMTURU"), QStringLiteral("IADE"),
                                   QStringLiteral("VADE"), QStringLiteral("ACIKLAMA"), QStringLiteral("BORC"),
                                   QStringLiteral("ALACAK"), QStringLiteral("S_MERKEZI"), QStringLiteral("RESMI")};
    static const QStringList ayrinti{QStringLiteral("MIKTAR"), QStringLiteral("BFIYAT"), QStringLiteral("PARABIRIMI"),
                                     QStringLiteral("PARAKUR"), QStringLiteral("KBORC"), QStringLiteral("KALACAK")};
    if (ortak.contains(ad))
        return true;
    if (sekme == CariHareketSekmesi::Ayrinti)
        return ayrinti.contains(ad);
    if (sekme == CariHareketSekmesi::Kurlu)
        return ad == QLatin1String("MIKTAR") || ad == QLatin1String("BFIYAT");
    return false;
}

} // namespace

void CariHareketleri::ac(Dataset& ds, CariHareketSekmesi sekme, const QString& cariKod,
                         const CariHareketKriteri& k, int pencere)
{
    // The kinds are sorted out inside the walk; the first row is looked for
    // under the whole condition.
    const SqlKosulu s = kosul(k, sekme, QStringLiteral("H."), TurKosulu::Yordamda);
    const SqlKosulu tam = kosul(k, sekme);
    ds.close();
    ds.setReadOnly(true);
    ds.clearParams();
    const bool pencereli = pencere > 0;
    const QString sql = gridSql(sekme, s, pencereli);
    ds.setSql(sql);
    adlariEkle(ds, sekme);
    ds.setParam(QStringLiteral("CARIKOD"), cariKod);
    const std::optional<qint64> maske = turMaskesi(k);
    ds.setParam(QStringLiteral("KODLAR"), maske ? QVariant(*maske) : QVariant(QMetaType::fromType<qlonglong>()));
    runningBalance::bindPeriod(ds, k.tarihSiniri, k.baslangic, k.bitis);
    s.bagla(ds);
    // Besides the date and key, the edge's document number orders the rows;
    // the detail tab carries the balance in the row's currency too.
    const QVariant bosKod(QMetaType::fromType<QString>());
    const QVariant bosTutar(QMetaType::fromType<QString>());
    const QVariant bosPb(QMetaType::fromType<int>());
    runningBalance::bindNoEdge(ds);
    ds.setParam(QStringLiteral("KD"), bosKod);
    if (sekme == CariHareketSekmesi::Ayrinti) {
        ds.setParam(QStringLiteral("SINIR_PB"), bosPb);
        ds.setParam(QStringLiteral("SINIR_K"), bosTutar);
    }
    if (!pencereli) {
        ds.setWindow(0);
        ds.setWindowSource({});
        ds.open();
        return;
    }
    const QString bulBasi = QStringLiteral("SELECT FIRST 1 H.TARIHSAAT, H.DOSYANO, H.INDEXNO FROM ") + tablo(sekme)
                            + QStringLiteral(" H WHERE H.CARIKOD = :CARIKOD") + tam.veIle();
    ds.setOrderBy(QStringLiteral("TARIHSAAT, DOSYANO, INDEXNO"));
    ds.setWindow(pencere);
    ds.setWindowSource([sekme, sql, bulBasi, bosKod, bosTutar, bosPb](const Dataset&, const Dataset::WindowRead& r) {
        if (r.find) {
            // The first row, in the card's order, under the same condition.
            return runningBalance::find(
                bulBasi, r, [sekme](const QString& ad) { return tabloSutunu(sekme, ad); },
                QStringLiteral(" ORDER BY H.CARIKOD, H.TARIHSAAT, H.DOSYANO, H.INDEXNO"));
        }
        Dataset::WindowStatement st = runningBalance::window(sql, r, QStringLiteral("DURUM_BAKIYE"));
        const QVariant dosya = r.edge ? r.edge->value(QStringLiteral("DOSYANO")) : QVariant();
        st.values.insert(QStringLiteral("KD"), dosya.isNull() ? bosKod : dosya);
        if (sekme == CariHareketSekmesi::Ayrinti) {
            QVariant sinirPb = bosPb, sinirK = bosTutar;
            // The currency's balance is carried only with the account's.
            const std::optional<Decimal> kk = runningBalance::edgeBalance(r, QStringLiteral("KBAKIYE"),
                                                                          QStringLiteral("KBORC"),
                                                                          QStringLiteral("KALACAK"));
            const QVariant pb = r.edge ? r.edge->value(QStringLiteral("PARABIRIMI")) : QVariant();
            if (kk && !pb.isNull() && runningBalance::edgeBalance(r, QStringLiteral("DURUM_BAKIYE"))) {
                sinirK = QVariant::fromValue(*kk);
                sinirPb = pb;
            }
            st.values.insert(QStringLiteral("SINIR_PB"), sinirPb);
            st.values.insert(QStringLiteral("SINIR_K"), sinirK);
        }
        return st;
    });
    ds.open();
}

namespace {

// Whether the tab's kept totals are the sums of the rows `k` lists: no
// condition but the kind boxes, and those either all clear or all ticked on
// an account with no row of a code outside the boxes. The boxes' codes run
// 0 to 26 without a gap, so the rows outside them are found on the kind's
// own index (the account's would read every row of the account).
bool saklananToplamlar(const QSqlDatabase& db, CariHareketSekmesi sekme, const QString& cariKod,
                       const CariHareketKriteri& k)
{
    if (sekme == CariHareketSekmesi::Kurlu
        || !CariHareketleri::kosul(k, sekme, QStringLiteral("H."), CariHareketleri::TurKosulu::Yordamda).bos())
        return false;
    const std::optional<qint64> maske = CariHareketleri::turMaskesi(k);
    if (!maske)
        return true;
    CariHareketKriteri hepsi;
    hepsi.turler.fill(true);
    const qint64 kutular = *CariHareketleri::turMaskesi(hepsi);
    if (*maske != kutular || (kutular & (kutular + 1)) != 0)
        return false;
    const int enBuyuk = std::bit_width(quint64(kutular)) - 1;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 1 1 FROM ") + tablo(sekme)
                                   + QStringLiteral(" H WHERE H.CARIKOD || '' = ? AND (H.ISLEMKODU IS NULL "
                                                    "OR H.ISLEMKODU < 0 OR H.ISLEMKODU > ?)"),
                           {cariKod, enBuyuk});
    return !q.next();
}

} // namespace

CariHareketToplami CariHareketleri::toplam(const QSqlDatabase& db, CariHareketSekmesi sekme,
                                           const QString& cariKod, const CariHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, sekme);
    const bool saklanan = saklananToplamlar(db, sekme, cariKod, k);
    Dataset ds(db);
    ds.setReadOnly(true);
    if (saklanan && sekme == CariHareketSekmesi::Genel) {
        // Every row of the account: the card keeps their sums and number.
        ds.setSql(QStringLiteral("SELECT HAREKET_SAYISI AS SAYI, TOPLAMBORC AS BORC, TOPLAMALACAK AS ALACAK "
                                 "FROM CARI_BASLIK WHERE CARIKOD = :CARIKOD"));
    } else if (saklanan && sekme == CariHareketSekmesi::Ayrinti) {
        // Every detail row: the per-currency totals keep them in the firm's currency.
        ds.setSql(QStringLiteral("SELECT SUM(T.SAYI) AS SAYI, SUM(T.TL_BORC) AS BORC, SUM(T.TL_ALACAK) AS ALACAK "
                                 "FROM CARI_HAREKET_AYRINTI_TOPLAM T WHERE T.CARIKOD = :CARIKOD"));
    } else {
        // A filter narrows the rows (or the rows in the account's currency,
        // which keep no totals): one aggregate on the account's index.
        ds.setSql(QStringLiteral("SELECT COUNT(*) AS SAYI, SUM(H.BORC) AS BORC, SUM(H.ALACAK) AS ALACAK FROM ")
                  + tablo(sekme) + QStringLiteral(" H WHERE H.CARIKOD = :CARIKOD") + s.veIle());
    }
    ds.setParam(QStringLiteral("CARIKOD"), cariKod);
    if (!saklanan)
        s.bagla(ds);
    ds.open();
    CariHareketToplami t;
    if (ds.isEmpty())
        return t;
    t.sayi = ds.value(QStringLiteral("SAYI")).toInt();
    t.borc = Decimal::fromVariant(ds.value(QStringLiteral("BORC")));
    t.alacak = Decimal::fromVariant(ds.value(QStringLiteral("ALACAK")));
    return t;
}

QList<ParaBirimiToplami> CariHareketleri::paraBirimiToplamlari(const QSqlDatabase& db, const QString& cariKod,
                                                               const CariHareketKriteri& k)
{
    const SqlKosulu s = kosul(k, CariHareketSekmesi::Ayrinti);
    const bool saklanan = saklananToplamlar(db, CariHareketSekmesi::Ayrinti, cariKod, k);
    Dataset ds(db);
    ds.setReadOnly(true);
    if (saklanan) {
        // Every detail row: the account's kept totals per currency and
        // centre, summed over the centres. A currency whose rows all went
        // away keeps a row of zeros there and is left out, as the rows'
        // own sums would leave it out.
        ds.setSql(QStringLiteral("SELECT T.PARABIRIMI, MAX(P.KURADI) AS KURADI, SUM(T.BORC) AS KBORC, "
                                 "SUM(T.ALACAK) AS KALACAK, SUM(T.TL_BORC) AS BORC, SUM(T.TL_ALACAK) AS ALACAK "
                                 "FROM CARI_HAREKET_AYRINTI_TOPLAM T LEFT JOIN KUR_BASLIK P ON P.KURNO = T.PARABIRIMI "
                                 "WHERE T.CARIKOD = :CARIKOD GROUP BY T.PARABIRIMI HAVING SUM(T.SAYI) > 0 "
                                 "ORDER BY T.PARABIRIMI"));
    } else {
        ds.setSql(QStringLiteral("SELECT H.PARABIRIMI, MAX(P.KURADI) AS KURADI, SUM(H.KBORC) AS KBORC, "
                                 "SUM(H.KALACAK) AS KALACAK, SUM(H.BORC) AS BORC, SUM(H.ALACAK) AS ALACAK "
                                 "FROM CARI_HAREKET_AYRINTI H LEFT JOIN KUR_BASLIK P ON P.KURNO = H.PARABIRIMI "
                                 "WHERE H.CARIKOD = :CARIKOD")
                  + s.veIle() + QStringLiteral(" GROUP BY H.PARABIRIMI ORDER BY H.PARABIRIMI"));
    }
    ds.setParam(QStringLiteral("CARIKOD"), cariKod);
    if (!saklanan)
        s.bagla(ds);
    ds.open();
    QList<ParaBirimiToplami> sonuc;
    for (ds.first(); !ds.eof(); ds.next()) {
        ParaBirimiToplami t;
        t.paraBirimi = ds.value(QStringLiteral("PARABIRIMI")).toInt();
        t.ad = ds.value(QStringLiteral("KURADI")).toString().trimmed();
        t.borc = Decimal::fromVariant(ds.value(QStringLiteral("KBORC")));
        t.alacak = Decimal::fromVariant(ds.value(QStringLiteral("KALACAK")));
        const Decimal tl = Decimal::fromVariant(ds.value(QStringLiteral("BORC")))
                           + Decimal::fromVariant(ds.value(QStringLiteral("ALACAK")));
        const Decimal dv = t.borc + t.alacak;
        // Weighting both sides keeps the rate defined when the balance is zero.
        if (!dv.isZero())
            t.ortKur = tl.divide(dv, 8);
        sonuc << t;
    }
    return sonuc;
}

CariBelgeToplamlari CariHareketleri::belgeToplamlari(const QSqlDatabase& db, const QString& cariKod)
{
    CariBelgeToplamlari t;
    auto toplam = [&](const QString& sql, const QVariantList& degerler) {
        QSqlQuery q = runQuery(db, sql, degerler);
        return q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
    };
    if (tableExists(db, QStringLiteral("FATURA"))) {
        const QString sql = QStringLiteral("SELECT SUM(GENELTOPLAM) FROM FATURA WHERE TIP = ? AND CARIKOD = ?");
        t.alis = toplam(sql, {1, cariKod});
        t.satis = toplam(sql, {2, cariKod});
    }
    if (tableExists(db, QStringLiteral("STOK_FIS"))) {
        const QString sql = QStringLiteral("SELECT SUM(GENELTOPLAM) FROM STOK_FIS WHERE TIP = ? AND CARIKOD = ?");
        t.giris = toplam(sql, {1, cariKod});
        t.cikis = toplam(sql, {2, cariKod});
    }
    // Notes and cheques in the portfolio (state 0) or handed back (5).
    if (tableExists(db, QStringLiteral("SENETLER_ALINAN")))
        t.senetler = toplam(QStringLiteral("SELECT SUM(TUTAR) FROM SENETLER_ALINAN "
                                           "WHERE (SENETDURUMU = 0 OR SENETDURUMU = 5) AND ALINANKISI = ?"),
                            {cariKod});
    if (tableExists(db, QStringLiteral("CEKLER_ALINAN")))
        t.cekler = toplam(QStringLiteral("SELECT SUM(TUTAR) FROM CEKLER_ALINAN "
                                         "WHERE (CEKDURUMU = 0 OR CEKDURUMU = 5) AND ALINANKISI = ?"),
                          {cariKod});
    return t;
}

std::optional<BelgeHedefi> CariHareketleri::belgeHedefi(const QSqlDatabase& db, CariHareketSekmesi sekme,
                                                        const QVariant& islemKodu, const QVariant& tipi,
                                                        const QString& dosyaNo, const QVariant& islemNo)
{
    return BelgeTurleri::hedef(db, {QStringLiteral("CARI_HAREKET"), islemKodu, tipi, dosyaNo.trimmed(), islemNo,
                                    sekme != CariHareketSekmesi::Genel});
}

BelgeHedefi CariHareketleri::yeniBelge(YeniBelge tur, const QString& cariKod)
{
    // Each button makes the document whose account movement carries this
    // code; its area registered the kind (document/BelgeTurleri.h).
    int kod = 0;
    switch (tur) {
    case YeniBelge::SatisFaturasi: kod = 1; break;
    case YeniBelge::AlisFaturasi: kod = 2; break;
    case YeniBelge::TediyeFisi: kod = 3; break;
    case YeniBelge::TahsilatFisi: kod = 4; break;
    case YeniBelge::StokGiris: kod = 10; break;
    case YeniBelge::StokCikis: kod = 11; break;
    case YeniBelge::CekSenet: kod = 15; break;
    }
    const auto belge = BelgeTurleri::bul(QStringLiteral("CARI_HAREKET"), kod);
    return belge ? BelgeHedefi{belge->formSinifi, belge->ad, cariKod} : BelgeHedefi{{}, {}, cariKod};
}

namespace {

// The list of the documents whose account movement carries `kod`, on the account.
BelgeHedefi cariBelgeListesi(int kod, const QString& cariKod)
{
    const auto belge = BelgeTurleri::bul(QStringLiteral("CARI_HAREKET"), kod);
    BelgeHedefi liste = belge ? belge->liste : BelgeHedefi();
    liste.anahtar = cariKod;
    return liste;
}

} // namespace

BelgeHedefi CariHareketleri::faturaListesi(bool alis, const QString& cariKod)
{
    return cariBelgeListesi(alis ? 2 : 1, cariKod);
}

BelgeHedefi CariHareketleri::stokFisListesi(bool giris, const QString& cariKod)
{
    return cariBelgeListesi(giris ? 10 : 11, cariKod);
}

BelgeHedefi CariHareketleri::portfoyListesi(bool senet, const QString& cariKod)
{
    return {QStringLiteral("TF_Cek_Senet_Listeleme"), QStringLiteral("Çek Senet Listeleme"), cariKod, senet ? 3 : 1};
}

} // namespace darvo
