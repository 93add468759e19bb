/*
 * Turns the choices of a report dialog into bound SQL and returns the rows as table sources.
 * cariRaporKriterleri decides which boxes a kind shows, cariRaporSecimi reads the answers back and
 * settles where the balance state applies, and the query functions start from one account
 * condition, CariListesi::kosul, built for the alias C. A statement that uses this condition
 * therefore has to keep CARI_BASLIK under that alias. For the kinds printed through a template,
 * cariRaporSablonVerisi chooses the datasets by the design number cariRaporSablonTuru returns. No
 * state is kept between calls.
 */
#include "accounts/CariRaporlari.h"

#include "db/Formats.h"
#include "db/SqlKosulu.h"

namespace darvo {

using report::Criterion;
using report::SourcePtr;
using report::TableSource;

namespace {

using Bakiye = CariListeKriteri::Bakiye;

// Asked both when the boxes are built and when they are read back, so the dates are read just for
// the kinds that show them.
bool tarihli(CariRaporTipi t)
{
    return t == CariRaporTipi::BakiyeRisk || t == CariRaporTipi::FaturaDurum;
}

// The period's balance a state keeps (kind 1 with dates): a debit of at
// least 1.00, a credit of at least 1.00, or either beyond 1.00.
QString donemKosulu(Bakiye b, const QString& fark)
{
    // `fark` is placed into the text as an SQL expression, twice for Bakiyeli, so it must be built
    // in code and not come from input. A difference of exactly 1.00 passes Borclu (>= 1) but not
    // Bakiyeli (> 1).
    switch (b) {
    case Bakiye::Hepsi: return {};
    case Bakiye::Borclu: return fark + QStringLiteral(" >= 1");
    case Bakiye::Alacakli: return fark + QStringLiteral(" <= -1");
    case Bakiye::Bakiyeli: return QStringLiteral("(%1 > 1 OR %1 < -1)").arg(fark);
    }
    return {};
}

// The end of a day as the movements' upper bound (exclusive).
QDateTime gunSonu(const QDate& d)
{
    // Meant for a "<" comparison: for 31 January the bound is the start of 1 February, so a
    // movement at 23:59:59 still counts.
    return d.addDays(1).startOfDay();
}

} // namespace

// Tests a raw number against the enum's values; a kind added after Odeme needs the upper limit
// raised here.
bool cariRaporTipiMi(int raporTipi)
{
    return raporTipi >= 0 && raporTipi <= 10;
}

QList<Criterion> cariRaporKriterleri(CariRaporTipi tur)
{
    unsigned kutular = CariKriterKutulari::Kod | CariKriterKutulari::OzelKodlar | CariKriterKutulari::Sinir;
    if (tarihli(tur))
        kutular |= CariKriterKutulari::Tarih;
    // The open-items kinds get no balance box; cariRaporSecimi sets their state to Hepsi to match.
    if (!acikKalemTipiMi(tur))
        kutular |= CariKriterKutulari::Bakiye;
    QList<Criterion> k = cariKriterleri(kutular);
    for (Criterion& c : k) {
        // This window's special-code lists word their empty entry so.
        if (c.name.startsWith(QLatin1String("ozelkod")))
            c.none = QStringLiteral("<Seçimsşiz>");
        if (c.name != QLatin1String("sinir"))
            continue;
        // The pair holds the lower and the upper limit, an empty text leaving that side open:
        // collections (7, 8) start from 1 upwards, payments (9, 10) from -1 downwards.
        if (tur == CariRaporTipi::TahsilatDetayli || tur == CariRaporTipi::Tahsilat)
            c.texts = {QStringLiteral("1"), QString()};
        else if (tur == CariRaporTipi::OdemeDetayli || tur == CariRaporTipi::Odeme)
            c.texts = {QString(), QStringLiteral("-1")};
    }
    if (tur == CariRaporTipi::BakiyeRisk)
        k << Criterion::check(QStringLiteral("vade"), QStringLiteral("Vadeleri  Göster"));
    // Kinds 8 and 9 share the name "siralama" with different items, so a stored choice means
    // something only together with its kind: the second item is AdiSoyadi for 8 and TarihSaat for
    // 9.
    if (tur == CariRaporTipi::Tahsilat)
        k << Criterion::radio(QStringLiteral("siralama"), QStringLiteral("Sıralama :"),
                              {QStringLiteral("CariKod"), QStringLiteral("AdiSoyadi"), QStringLiteral("Bakiye")});
    if (tur == CariRaporTipi::OdemeDetayli)
        k << Criterion::radio(QStringLiteral("siralama"), QStringLiteral("Sıralama :"),
                              {QStringLiteral("Vade"), QStringLiteral("TarihSaat")});
    if (tur == CariRaporTipi::Tahsilat)
        k << Criterion::check(QStringLiteral("yatay"), QStringLiteral("Raporu Yatay Dök"));
    return k;
}

CariRaporSecimi cariRaporSecimi(CariRaporTipi tur, const report::Criteria& c)
{
    CariRaporSecimi s;
    s.cari = cariKriteri(c);
    if (tarihli(tur))
        s.tarih = cariTarihleri(c);
    // With the dates ticked the card's state is not asked; kind 1 asks it
    // of the period instead.
    if (s.tarih.var) {
        // The state has to be saved for the period before the next statement overwrites it. Kind 2
        // with dates saves nothing, so its invoices are not narrowed by balance at all.
        if (tur == CariRaporTipi::BakiyeRisk)
            s.donemBakiyesi = s.cari.bakiye;
        s.cari.bakiye = Bakiye::Hepsi;
    }
    // Set here so the result does not depend on what cariKriteri makes of a box that was not
    // shown.
    if (acikKalemTipiMi(tur))
        s.cari.bakiye = Bakiye::Hepsi;
    s.vadeGoster = c.isOn(QStringLiteral("vade"));
    s.siralama = c.choice(QStringLiteral("siralama"));
    s.yatay = c.isOn(QStringLiteral("yatay"));
    return s;
}

SourcePtr cariHesaplari(const QSqlDatabase& db, const CariListeKriteri& k)
{
    // The condition carries its text and its values together: whereIle() goes into the statement
    // and the same object is passed on for binding.
    const SqlKosulu s = CariListesi::kosul(k, QStringLiteral("C"));
    return TableSource::fromCondition(db, QStringLiteral("SELECT C.* FROM CARI_BASLIK C") + s.whereIle()
                                              + QStringLiteral(" ORDER BY C.CARIKOD"),
                                      s);
}

// Needs a range that was really given: unlike faturaDurumlari it does not test t.var, and the join
// text ends in "AND " waiting for the date condition.
CariSorgusu donemBakiyeSorgusu(const CariListeKriteri& k, const CariTarihAraligi& t, CariListeKriteri::Bakiye donem)
{
    CariSorgusu q;
    q.kosul = CariListesi::kosul(k, QStringLiteral("C"));
    // The period's movements of each card through the card's order index:
    // one pass that reads only the period's rows, grouped by the card's key.
    SqlKosulu donemde;
    donemde.gunler(QStringLiteral("H.TARIHSAAT"), t.baslangic, t.bitis);
    // Only one condition object goes with the statement, so the join's date values are copied into
    // the account condition; their names must differ from the ones already there.
    for (auto it = donemde.degerler.cbegin(); it != donemde.degerler.cend(); ++it)
        q.kosul.deger(it.key(), it.value());
    const QString fark = QStringLiteral("(COALESCE(SUM(H.BORC), 0) - COALESCE(SUM(H.ALACAK), 0))");
    // An account without movements in the period has a difference of 0, so it stays for Hepsi and
    // drops out for the other states.
    const QString having = donemKosulu(donem, fark);
    // The dates stand in the join and not in WHERE, which keeps cards without a movement in the
    // period; COALESCE turns their sums into 0. MAX only satisfies GROUP BY, since each group
    // holds a single card's values.
    q.sql = QStringLiteral("SELECT C.CARIKOD, MAX(C.ORTVADE_BORC) AS ORTVADE_BORC, MAX(C.ORTVADE_ALACAK) AS ORTVADE_ALACAK, "
                           "MAX(C.ORTVADE) AS ORTVADE, MAX(C.ORTGUN) AS ORTGUN, "
                           "COALESCE(SUM(H.BORC), 0) AS BORC, COALESCE(SUM(H.ALACAK), 0) AS ALACAK "
                           "FROM CARI_BASLIK C LEFT JOIN CARI_HAREKET H ON H.CARIKOD = C.CARIKOD AND ")
            + donemde.metin + q.kosul.whereIle() + QStringLiteral(" GROUP BY C.CARIKOD")
            + (having.isEmpty() ? QString() : QStringLiteral(" HAVING ") + having) + QStringLiteral(" ORDER BY C.CARIKOD");
    return q;
}

SourcePtr donemBakiyeleri(const QSqlDatabase& db, const CariListeKriteri& k, const CariTarihAraligi& t,
                          CariListeKriteri::Bakiye donem)
{
    const CariSorgusu q = donemBakiyeSorgusu(k, t, donem);
    return TableSource::fromCondition(db, q.sql, q.kosul);
}

SourcePtr faturaDurumlari(const QSqlDatabase& db, const CariListeKriteri& k, const CariTarihAraligi& t)
{
    SqlKosulu s = CariListesi::kosul(k, QStringLiteral("C"));
    // Without dates the invoices of the chosen accounts come whole. INDEXNO ends the sort so that
    // equal dates and numbers keep a fixed order.
    if (t.var)
        s.gunler(QStringLiteral("F.TARIH"), t.baslangic, t.bitis);
    return TableSource::fromCondition(
        db,
        QStringLiteral("SELECT F.CARIKOD, F.INDEXNO, F.TARIH, F.TIP, F.FATNO, F.GENELTOPLAM, F.KALANTUTAR "
                       "FROM FATURA F JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD")
            + s.whereIle() + QStringLiteral(" ORDER BY F.CARIKOD, F.TARIH, F.FATNO, F.INDEXNO"),
        s);
}

SourcePtr finansAnalizi(const QSqlDatabase& db, const CariListeKriteri& k)
{
    SqlKosulu s = CariListesi::kosul(k, QStringLiteral("C"));
    // An account whose only movements have another ISLEMTURU, such as 4, still gets a row: its
    // five columns are NULL and TOPLAM is 0.
    s.ekle(QStringLiteral("H.ISLEMTURU IS NOT NULL"));
    // CASE has no ELSE, so a form without movements sums to NULL and stays distinguishable from a
    // real 0. The returned text ends in a comma because TOPLAM follows the last call.
    auto tur = [](int i, const char* ad) {
        return QStringLiteral("SUM(CASE WHEN H.ISLEMTURU = %1 THEN H.ALACAK END) AS %2, ").arg(i).arg(QLatin1String(ad));
    };
    return TableSource::fromCondition(
        db,
        QStringLiteral("SELECT C.CARIKOD, C.ADISOYADI, ") + tur(0, "NAKIT") + tur(1, "CEK") + tur(2, "SENET")
            + tur(3, "DEKONT") + tur(5, "VISA")
            + QStringLiteral("COALESCE(SUM(CASE WHEN H.ISLEMTURU IN (0, 1, 2, 3, 5) THEN H.ALACAK END), 0) AS TOPLAM "
                             "FROM CARI_HAREKET_AYRINTI H JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD")
            + s.whereIle() + QStringLiteral(" GROUP BY C.CARIKOD, C.ADISOYADI ORDER BY C.CARIKOD"),
        s);
}

SourcePtr mutabakatCarileri(const QSqlDatabase& db, const CariListeKriteri& k, const QDate& tarih, const QDate& bugun)
{
    SqlKosulu s = CariListesi::kosul(k, QStringLiteral("C"));
    // Bound ahead of the branch because both statements select :MTARIH; :MSON occurs in the second
    // one only and is bound after the first has returned.
    s.deger(QStringLiteral("MTARIH"), formatDate(tarih));
    // The left join keeps an account whose currency has no KUR_BASLIK row, with KURADI NULL.
    const QString sonra = QStringLiteral(" FROM CARI_BASLIK C LEFT JOIN KUR_BASLIK K ON K.KURNO = C.PARABIRIMI")
                          + s.whereIle() + QStringLiteral(" ORDER BY C.CARIKOD");
    // For today the card's own columns serve as they stand and no movements are summed.
    if (tarih == bugun)
        return TableSource::fromCondition(
            db, QStringLiteral("SELECT C.*, K.KURADI, CAST(:MTARIH AS VARCHAR(10)) AS TARIH") + sonra, s);
    s.deger(QStringLiteral("MSON"), gunSonu(tarih));
    return TableSource::fromCondition(
        db,
        QStringLiteral("SELECT C.CARIKOD, C.FIRMAUNVANI1, C.FIRMAUNVANI2, C.ADISOYADI, C.PARABIRIMI, K.KURADI, "
                       "C.KOD1, C.KOD2, C.KOD3, C.KOD4, "
                       "COALESCE((SELECT SUM(H.BORC) - SUM(H.ALACAK) FROM CARI_HAREKET H "
                       "WHERE H.CARIKOD = C.CARIKOD AND H.TARIHSAAT < :MSON), 0) AS BAKIYE, "
                       "CAST(0 AS NUMERIC(18, 2)) AS TOPLAMBORC, CAST(0 AS NUMERIC(18, 2)) AS TOPAMALACAK, "
                       "CAST(:MTARIH AS VARCHAR(10)) AS TARIH")
            + sonra,
        s);
}

SourcePtr mutabakatFaturalari(const QSqlDatabase& db, const CariListeKriteri& k, const QDate& tarih)
{
    SqlKosulu s = CariListesi::kosul(k, QStringLiteral("C"));
    // ekle adds the condition's text and deger its value; the two calls belong together.
    s.ekle(QStringLiteral("F.TARIH < :MSON"));
    s.deger(QStringLiteral("MSON"), gunSonu(tarih));
    // Gives one row per account and TIP; a TIP other than 1 or 2 keeps its row with FATURATIPI
    // NULL.
    return TableSource::fromCondition(
        db,
        QStringLiteral("SELECT F.CARIKOD, CASE WHEN F.TIP = 1 THEN 'BA' WHEN F.TIP = 2 THEN 'BS' END AS FATURATIPI, "
                       "F.TIP, COUNT(*) AS ADET, SUM(F.TOPLAMTUTAR) AS TOPLAMFATURATUTARI "
                       "FROM FATURA F JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD")
            + s.whereIle() + QStringLiteral(" GROUP BY F.CARIKOD, F.TIP ORDER BY F.CARIKOD, F.TIP"),
        s);
}

int cariRaporSablonTuru(CariRaporTipi tur, const CariRaporSecimi& s)
{
    switch (tur) {
    case CariRaporTipi::BakiyeRisk:
        // Either choice leads to design 14; cariRaporSablonVerisi then looks at the dates again to
        // pick the figures.
        return s.tarih.var || s.vadeGoster ? kCariDurumTarihSablonu : kCariDurumSablonu;
    case CariRaporTipi::Mutabakat: return kMutabakatSablonu;
    case CariRaporTipi::AdresEtiket: return kTopluAdresEtiketSablonu;
    default: return 0;
    }
}

QString cariRaporSablonBasligi(CariRaporTipi tur, const CariRaporSecimi& s)
{
    switch (tur) {
    case CariRaporTipi::BakiyeRisk:
        // The title turns on the dates alone, while the design number also looks at vadeGoster.
        return s.tarih.var ? QStringLiteral("Cari Durum Tarih") : QStringLiteral("Cari Durum");
    case CariRaporTipi::Mutabakat: return QStringLiteral("Mutabakat Mektubu");
    case CariRaporTipi::AdresEtiket: return QStringLiteral("Toplu Adres Etiket");
    default: return {};
    }
}

report::Bindings cariRaporSablonVerisi(const QSqlDatabase& db, CariRaporTipi tur, const CariRaporSecimi& s,
                                       const QDate& tarih, const QDate& bugun)
{
    // The keys inserted here are the names the users' templates refer to, so renaming one breaks
    // saved designs.
    report::Bindings b;
    b.insert(QStringLiteral("frxSirket"), TableSource::fromSql(db, QStringLiteral("SELECT FIRST 1 * FROM FIRMA")));
    switch (cariRaporSablonTuru(tur, s)) {
    case kCariDurumSablonu: {
        // One source under two names, so the accounts are queried once.
        const SourcePtr cariler = cariHesaplari(db, s.cari);
        b.insert(QStringLiteral("frxCariBakiyeListesi"), cariler);
        b.insert(QStringLiteral("frxCariBaslik"), cariler);
        break;
    }
    case kCariDurumTarihSablonu: {
        const SourcePtr cariler = cariHesaplari(db, s.cari);
        // With dates the period's sums; "Vadeleri  Göster" without them the
        // cards' own totals, under the same names.
        SourcePtr satirlar = s.tarih.var ? donemBakiyeleri(db, s.cari, s.tarih, s.donemBakiyesi) : cariler;
        // Only the two totals are named differently in the two sources; donemBakiyeSorgusu gives
        // its other columns the card's names, so the loop below reads both alike.
        const QString borc = s.tarih.var ? QStringLiteral("BORC") : QStringLiteral("TOPLAMBORC");
        const QString alacak = s.tarih.var ? QStringLiteral("ALACAK") : QStringLiteral("TOPLAMALACAK");
        auto t = std::make_shared<TableSource>(QStringList{QStringLiteral("CARIKOD"), QStringLiteral("ORT_VADE_BORC"),
                                                           QStringLiteral("ORT_VADE_ALACAK"), QStringLiteral("ORT_VADE"),
                                                           QStringLiteral("ORT_GUN"), QStringLiteral("BORÇ"),
                                                           QStringLiteral("ALACAK"), QStringLiteral("INDEXNO")});
        // Values must follow the column order declared above. INDEXNO counts from 1. A period
        // balance filter can leave fewer rows here than in `cariler`, so the two match by CARIKOD
        // and not by row position.
        for (int i = 0; i < satirlar->rowCount(); ++i)
            t->addRow({satirlar->value(i, QStringLiteral("CARIKOD")), satirlar->value(i, QStringLiteral("ORTVADE_BORC")),
                       satirlar->value(i, QStringLiteral("ORTVADE_ALACAK")), satirlar->value(i, QStringLiteral("ORTVADE")),
                       satirlar->value(i, QStringLiteral("ORTGUN")), satirlar->value(i, borc),
                       satirlar->value(i, alacak), i + 1});
        b.insert(QStringLiteral("frxCariBakiyeListesiTarih"), t);
        b.insert(QStringLiteral("frxCariBaslik"), cariler);
        break;
    }
    case kMutabakatSablonu:
        b.insert(QStringLiteral("frxCariBaslik"), mutabakatCarileri(db, s.cari, tarih, bugun));
        b.insert(QStringLiteral("MutabakatFatura"), mutabakatFaturalari(db, s.cari, tarih));
        break;
    case kTopluAdresEtiketSablonu: b.insert(QStringLiteral("frxCari"), cariHesaplari(db, s.cari)); break;
    default: break;
    }
    return b;
}

} // namespace darvo
