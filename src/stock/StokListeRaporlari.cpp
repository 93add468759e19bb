#include "stock/StokListeRaporlari.h"
#include "stock/StokSayimDokumu.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "report/ReportKind.h"
#include "report/ValueFormat.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace darvo::stock {

using namespace report;

namespace {

const QString kSayimMetni = QStringLiteral("Listelenen Kayıt Sayısı :"); // the count follows after a blank

// "Sıralama :" "Ad Göre".
bool adaGore(const Criteria& c)
{
    return c.choice(QStringLiteral("sira")) == 1;
}

QString listeSirasi(const Criteria& c, const QString& takma)
{
    return takma + (adaGore(c) ? QStringLiteral(".STOKAD, ") : QStringLiteral(".STOKKODU, ")) + takma
         + QStringLiteral(".STOKKODU");
}

// The warehouse chosen, on `kolon`.
SqlKosulu depoKosulu(const Criteria& c, const QString& kolon, SqlKosulu into)
{
    return condition({Filter::key(QStringLiteral("depo"), kolon, QStringLiteral("DEPO"))}, c, std::move(into));
}

// What a valuation of kind 5 prices the quantities at.
struct Degerlemesi {
    // Without dates, the unit price VAT added: the card's sales price only
    // when it excludes VAT (KDVDAHIL 0), the purchase price and the average
    // cost always (they are kept without it).
    QString kdvliFiyat;
    // With dates, the newest price of the period (donemFiyatPaketi): the
    // movements that carry one, and that price.
    QString donemKosulu;
    QString donemFiyati;
    // The card's price standing in when the period has none.
    QString kartFiyati;
    QString baslik;
};

const Degerlemesi& degerlemesiOf(Degerleme d)
{
    // A sale's or purchase's lira price of the main unit (a row in a second
    // unit holds the price of that unit); transfers and returns are neither;
    // the average cost is the newest one above 0. No VAT: the movements'
    // lira prices are without it.
    static const QString birimFiyati =
        QStringLiteral("IIF(H.STOKMIKTAR = H.MIKTAR, H.TL_FIYAT, TUTAR_BOL_MIKTAR(H.TL_TUTAR, H.STOKMIKTAR))");
    static const std::array<Degerlemesi, 3> degerlemeler{{
        {QStringLiteral("IIF(COALESCE(S.KDVDAHIL, 0) = 1, COALESCE(S.SATISFIYATI1, 0), "
                        "COALESCE(S.SATISFIYATI1, 0) + COALESCE(FIYAT_YUZDE(S.SATISFIYATI1, K.KDVORAN), 0))"),
         QStringLiteral("H.TIPI = 2 AND H.ISLEMTURU IS DISTINCT FROM 10 AND H.IADE IS DISTINCT FROM 1"), birimFiyati,
         QStringLiteral("S.SATISFIYATI1"), QStringLiteral("STOK DURUM RAPORU (Satış Fiaytına Göre )")},
        {QStringLiteral("COALESCE(S.TL_ALISFIYATI, 0) + COALESCE(FIYAT_YUZDE(S.TL_ALISFIYATI, K.KDVORAN), 0)"),
         QStringLiteral("H.TIPI IN (0, 1) AND H.ISLEMTURU IS DISTINCT FROM 10 AND H.IADE IS DISTINCT FROM 1"),
         birimFiyati, QStringLiteral("S.ALISFIYATI"), QStringLiteral("STOK DURUM RAPORU (Son Alış Fiaytına Göre )")},
        {QStringLiteral("COALESCE(S.MALIYETORT, 0) + COALESCE(FIYAT_YUZDE(S.MALIYETORT, K.KDVORAN), 0)"),
         QStringLiteral("H.MALIYETORT > 0"), QStringLiteral("H.MALIYETORT"), QStringLiteral("S.MALIYETORT"),
         QStringLiteral("STOK DURUM RAPORU (Ortalama Maliyete Göre )")},
    }};
    return degerlemeler.at(std::size_t(d));
}

// The newest price of the period in the same grouped pass as the
// quantities: the largest of "when (seconds), key, price" as one text over
// the movements that carry such a price, so the newest by date and then by
// key wins, and its price is what follows the first 30 characters.
QString donemFiyatPaketi(Degerleme d)
{
    // Bytes, not text: the largest under the database's Turkish collation
    // would cost a collation key a movement.
    return QStringLiteral("MAX(IIF(%1, CAST(LPAD(DATEDIFF(SECOND FROM TIMESTAMP '1900-01-01' TO H.TARIH), 11, '0') "
                          "|| LPAD(H.INDEXNO, 19, '0') || %2 AS VARCHAR(64) CHARACTER SET OCTETS), NULL))")
        .arg(degerlemesiOf(d).donemKosulu, degerlemesiOf(d).donemFiyati);
}
constexpr int kPaketAnahtari = 30;

// The cards of the grouped stocks (their STOKKODU, in the column `kod` of
// `g`): STOKKODU, STOKAD, BARKODNO, KDV and the card's price of the
// valuation as KARTFIYATI; by name and then code when `adaGore`. A few by
// their keys, many in one read of the cards (a probe per card would cost
// more than the read). By name one statement orders them, so by their keys
// only as many as one list of keys takes.
std::shared_ptr<TableSource> kartBilgileri(const QSqlDatabase& db, const TableSource& g, int kod, Degerleme d,
                                           bool adaGore)
{
    QStringList kodlar;
    for (int r = 0; r < g.rowCount(); ++r) {
        const QString s = g.value(r, kod).toString();
        if (kodlar.isEmpty() || kodlar.constLast() != s)
            kodlar << s;
    }
    const QString sql = QStringLiteral("SELECT S.STOKKODU, S.STOKAD, S.BARKODNO, S.KDV, ") + degerlemesiOf(d).kartFiyati
                      + QStringLiteral(" KARTFIYATI FROM STOK S");
    const QString sira = adaGore ? QStringLiteral(" ORDER BY S.STOKAD, S.STOKKODU") : QString();
    const int parti = adaGore ? 1000 : 200;
    if (kodlar.size() > (adaGore ? parti : 4000))
        return TableSource::fromSql(db, sql + sira);
    auto kartlar = std::make_shared<TableSource>(QStringList{QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"),
                                                             QStringLiteral("BARKODNO"), QStringLiteral("KDV"),
                                                             QStringLiteral("KARTFIYATI")});
    for (qsizetype i = 0; i < kodlar.size(); i += parti) {
        const QStringList bu = kodlar.mid(i, parti);
        const QStringList isaretler(bu.size(), QStringLiteral("?"));
        QSqlQuery q = runQuery(db, sql + QStringLiteral(" WHERE S.STOKKODU IN (") + isaretler.join(u',') + u')' + sira,
                               QVariantList(bu.cbegin(), bu.cend()));
        while (q.next())
            kartlar->addRow({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    }
    return kartlar;
}

// The period valuation's rows from the grouped rows (by code and warehouse)
// and the stocks' cards, in the grouped rows' order or, `kartSirasiyla`, in
// the cards': each stock's newest price over all its warehouses, the chosen
// warehouse's rows with a quantity above 0, the amount as MIKTAR_CARP_FIYAT
// rounds it. The warehouse names and VAT rates come from their short lists,
// read once.
SourcePtr donemDegerlemesi(const QSqlDatabase& db, const report::TableSource& g, const report::TableSource& kartlar,
                           std::optional<int> depo, bool kartSirasiyla)
{
    auto liste = [&db](const QString& sql) {
        QHash<QString, QVariant> l;
        QSqlQuery q = runQuery(db, sql);
        while (q.next())
            l.insert(q.value(0).toString(), q.value(1));
        return l;
    };
    const auto depoAdlari = liste(QStringLiteral("SELECT DEPONO, DEPOADI FROM STOK_DEPO"));
    const auto kdvOranlari = liste(QStringLiteral("SELECT KDVGRUP, KDVORAN FROM KDVTIPLERI"));
    auto alan = [](const report::TableSource& t, const char* ad) { return t.fieldIndex(QString::fromLatin1(ad)); };
    const int kod = alan(g, "STOKKODU"), depoNo = alan(g, "DEPONO"), miktar = alan(g, "MIKTAR"), paket = alan(g, "PAKET");
    const int kKod = alan(kartlar, "STOKKODU"), ad = alan(kartlar, "STOKAD"), barkod = alan(kartlar, "BARKODNO"),
              kdv = alan(kartlar, "KDV"), kart = alan(kartlar, "KARTFIYATI");
    QHash<QString, int> kartSatiri;
    kartSatiri.reserve(kartlar.rowCount());
    for (int r = 0; r < kartlar.rowCount(); ++r)
        kartSatiri.insert(kartlar.value(r, kKod).toString(), r);

    auto sonuc = std::make_shared<report::TableSource>(
        QStringList{QStringLiteral("STOKKODU"), QStringLiteral("STOKAD"), QStringLiteral("BARKODNO"),
                    QStringLiteral("DEPONO"), QStringLiteral("DEPOADI"), QStringLiteral("KDVORAN"),
                    QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("TUTAR")});
    // One stock's grouped rows [ilk, son) with its card's row c.
    auto stokSatirlari = [&](int ilk, int son, int c) {
        QString enYeni;
        for (int r = ilk; r < son; ++r) {
            const QString p = g.value(r, paket).toString();
            if (p > enYeni)
                enYeni = p;
        }
        Decimal fiyat;
        if (!enYeni.isEmpty())
            fiyat = Decimal::parse(QStringView(enYeni).mid(kPaketAnahtari)).value_or(Decimal(0));
        else if (!kartlar.value(c, kart).isNull())
            fiyat = Decimal::fromVariant(kartlar.value(c, kart));
        const QVariant k = kartlar.value(c, kdv);
        const QVariant oran = k.isNull() ? QVariant() : kdvOranlari.value(k.toString());
        for (int r = ilk; r < son; ++r) {
            const Decimal m = Decimal::fromVariant(g.value(r, miktar));
            const QVariant d = g.value(r, depoNo);
            if (!(m > Decimal(0)) || (depo && d.toInt() != *depo))
                continue;
            sonuc->addRow({g.value(r, kod), kartlar.value(c, ad), kartlar.value(c, barkod), d,
                           d.isNull() ? QVariant() : depoAdlari.value(d.toString()), oran, g.value(r, miktar),
                           QVariant::fromValue(fiyat), QVariant::fromValue((m.rescaled(4) * fiyat.rescaled(6)).round(2))});
        }
    };
    // A stock's grouped rows come one after another.
    QHash<QString, QPair<int, int>> stokAraligi;
    for (int ilk = 0; ilk < g.rowCount();) {
        const QString s = g.value(ilk, kod).toString();
        int son = ilk + 1;
        while (son < g.rowCount() && g.value(son, kod).toString() == s)
            ++son;
        if (kartSirasiyla)
            stokAraligi.insert(s, {ilk, son});
        else if (const auto c = kartSatiri.constFind(s); c != kartSatiri.cend())
            stokSatirlari(ilk, son, *c);
        ilk = son;
    }
    if (kartSirasiyla)
        for (int c = 0; c < kartlar.rowCount(); ++c)
            if (const auto a = stokAraligi.constFind(kartlar.value(c, kKod).toString()); a != stokAraligi.cend())
                stokSatirlari(a->first, a->second, c);
    return sonuc;
}

// The cards of kinds 1, 4, 6, 8, 9 and 10.
BagliSorgu kartSorgusu(StokListeRaporu tur, const Criteria& k)
{
    BagliSorgu q;
    q.kosul = stokKosulu(k, QStringLiteral("S"), !tarihSinirli(k));
    const bool grup = tur == StokListeRaporu::GrupluFiyatListesi;
    QString sira = QStringLiteral("S.STOKKODU");
    if (grup)
        sira = QStringLiteral("G.GRUPADI, G.STOKGRUBU, S.STOKKODU");
    else if (tur == StokListeRaporu::FiyatListesi)
        sira = listeSirasi(k, QStringLiteral("S"));
    q.sql = QStringLiteral("SELECT S.*, B.BIRIMADI, KT.KDVORAN, G.GRUPADI, U.FIRMAADI, "
                           "MIKTAR_CARP_FIYAT(S.MIKTAR, S.MALIYETORT) ORT_DEGER, "
                           "MIKTAR_CARP_FIYAT(S.MIKTAR, S.ALISFIYATI) ALIS_DEGER, "
                           "MIKTAR_CARP_FIYAT(S.MIKTAR, S.SONSATISFIYATI) SATIS_DEGER "
                           "FROM STOK S "
                           "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM "
                           "LEFT JOIN KDVTIPLERI KT ON KT.KDVGRUP = S.KDV ")
          + (grup ? QStringLiteral("JOIN ") : QStringLiteral("LEFT JOIN "))
          + QStringLiteral("STOK_STOKGRUBU G ON G.STOKGRUBU = S.STOKGURUBU "
                           "LEFT JOIN STOK_URETICI_FIRMA U ON U.FIRMAKODU = S.URETICIKODU")
          + q.kosul.whereIle() + QStringLiteral(" ORDER BY ") + sira;
    return q;
}

BagliSorgu depoSorgusu(const Criteria& k)
{
    BagliSorgu q;
    q.kosul = depoKosulu(k, QStringLiteral("D.DEPONO"), stokKosulu(k, QStringLiteral("S"), !tarihSinirli(k)));
    q.sql = QStringLiteral("SELECT S.STOKKODU, S.STOKAD, S.BARKODNO, D.DEPONO, DP.DEPOADI, D.MIKTAR "
                           "FROM STOK S JOIN STOK_DEPO_TOPLAM D ON D.STOKKODU = S.STOKKODU "
                           "LEFT JOIN STOK_DEPO DP ON DP.DEPONO = D.DEPONO")
          + q.kosul.whereIle() + QStringLiteral(" ORDER BY S.STOKKODU, D.DEPONO");
    return q;
}

// "caption value" lines under the summary, each the total of a column.
void toplamSatirlari(Report& r, const QList<QPair<QString, QString>>& satirlar, const QString& bicim = QStringLiteral(",0.00"))
{
    Band& s = r.summary;
    double sag = 0; // under the right edge of the columns
    for (const Element& e : r.main.detail.elements)
        sag = std::max(sag, e.rect.right());
    double y = s.height + 1;
    for (const auto& [baslik, alan] : satirlar) {
        const QString ad = QStringLiteral("toplam:") + alan;
        r.addSum(ad, alan);
        s.text(sag - 95, y, 50, 5, baslik).bold().size(8);
        s.sum(sag - 45, y, 45, 5, ad, alan == QLatin1String("MIKTAR") ? quantityPattern() : bicim).right().bold().size(8);
        y += 5;
    }
    s.height = y + 1;
}

Column durumKolonu()
{
    return col(QStringLiteral("Durum"),
               [](const Context& c) -> QVariant {
                   return c.field(QStringLiteral("AKTIF")).toInt() == 1 ? QStringLiteral("Aktif") : QStringLiteral("Pasif");
               },
               14);
}

// A kind of the window: its title there and its print-out (the count sheet
// prints as the stock count does), and what the choices change in it.
struct ListeTuru {
    StokListeRaporu tur;
    QString pencere;
    SourcePtr (*satirlar)(const QSqlDatabase&, StokListeRaporu, const Criteria&);
    ReportKind baski;
    void (*secimle)(ReportKind&, const Criteria&) = nullptr;
};

SourcePtr bagliSatirlar(const QSqlDatabase& db, const BagliSorgu& q)
{
    return TableSource::fromCondition(db, q.sql, q.kosul);
}

SourcePtr kartSatirlari(const QSqlDatabase& db, StokListeRaporu tur, const Criteria& k)
{
    return bagliSatirlar(db, kartSorgusu(tur, k));
}

// The count sheets' rows of the chosen stocks.
SourcePtr sayimSatirlari(const QSqlDatabase& db, StokListeRaporu, const Criteria& k)
{
    return sayimListesiSatirlari(db, stokKosulu(k, QStringLiteral("S")));
}

SourcePtr depoSatirlari(const QSqlDatabase& db, StokListeRaporu, const Criteria& k)
{
    return bagliSatirlar(db, depoSorgusu(k));
}

// With dates the period's movements grouped, priced per stock in the program.
SourcePtr finansalDurumSatirlari(const QSqlDatabase& db, StokListeRaporu, const Criteria& k)
{
    if (!tarihSinirli(k))
        return bagliSatirlar(db, finansalDurumSorgusu(k));
    const BagliSorgu q = finansalDurumSorgusu(k);
    const auto g = TableSource::fromCondition(db, q.sql, q.kosul);
    const auto kartlar = kartBilgileri(db, *g, g->fieldIndex(QStringLiteral("STOKKODU")), degerlemesi(k), adaGore(k));
    return donemDegerlemesi(db, *g, *kartlar, seciliDepo(k), adaGore(k));
}

SourcePtr stokDurumSatirlari(const QSqlDatabase& db, StokListeRaporu, const Criteria& k)
{
    return bagliSatirlar(db, stokDurumSorgusu(k));
}

// Kind 5: the valuation in the title and, with dates, the period above the
// rows; the totals of the quantity and the value under them.
void finansalDurumSecimi(ReportKind& baski, const Criteria& k)
{
    baski.title = finansalDurumBasligi(degerlemesi(k));
    QString donem;
    if (tarihSinirli(k))
        donem = formatDate(k.from(QStringLiteral("tarih")).toDate()) + QStringLiteral("- ")
              + formatDate(k.to(QStringLiteral("tarih")).toDate()) + QStringLiteral(" arası");
    baski.finish = [donem](Report& r, const ReportKind&) {
        if (!donem.isEmpty()) {
            r.titleBand.text(0, 0, 120, 5, donem).size(8);
            r.titleBand.height = 6;
        }
        toplamSatirlari(r, {{QStringLiteral("Toplam Miktar :"), QStringLiteral("MIKTAR")},
                            {QStringLiteral("Depo Toplam Değer :"), QStringLiteral("TUTAR")}});
    };
}

// Kind 8: the ticked prices keep to the right edge, the name takes the rest.
void fiyatListesiSecimi(ReportKind& baski, const Criteria& k)
{
    const std::array<bool, 3> secili = fiyatSecimi(k);
    const bool fiyat[3] = {secili[0], secili[1], secili[2]};
    for (const auto& [alan, baslik] : fiyatKolonlari(fiyat))
        baski.columns << num(baslik, alan, 25, unitPricePattern());
    double dolu = 0;
    for (const Column& c : baski.columns)
        dolu += c.width + 1;
    baski.columns[1].width = baski.page.contentWidth() - dolu - 1;
}

const QList<ListeTuru>& listeTurleri()
{
    static const QList<ListeTuru> turler = [] {
        const ColumnOptions sayili{.countCaption = kSayimMetni};
        const auto fiyat = [](const QString& baslik, const QString& alan, double genislik) {
            return num(baslik, alan, genislik, unitPricePattern());
        };
        const auto miktar = [](const QString& baslik, const QString& alan, double genislik) {
            return num(baslik, alan, genislik, quantityPattern());
        };
        const auto kod = [](double genislik) { return col(QStringLiteral("Stok Kodu"), QStringLiteral("STOKKODU"), genislik); };
        const auto ad = [](double genislik) { return col(QStringLiteral("Stok Adı"), QStringLiteral("STOKAD"), genislik); };
        const auto birim = [](double genislik) { return col(QStringLiteral("Birim"), QStringLiteral("BIRIMADI"), genislik); };
        const auto satisFiyatlari = [&](double genislik) {
            QList<Column> l;
            for (int i = 1; i <= 3; ++i)
                l << fiyat(QStringLiteral("Satış Fiyatı %1").arg(i), QStringLiteral("SATISFIYATI%1").arg(i), genislik);
            return l;
        };
        const auto finansal = [&](const QString& baslik) {
            return ReportKind{
                .title = baslik,
                .columns = {kod(30), ad(58), miktar(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 22).summed(),
                            fiyat(QStringLiteral("Ort. Maliyet"), QStringLiteral("MALIYETORT"), 24),
                            num(QStringLiteral("Ort. M. Değer"), QStringLiteral("ORT_DEGER"), 26).summed(),
                            fiyat(QStringLiteral("Son Alış F."), QStringLiteral("ALISFIYATI"), 24),
                            num(QStringLiteral("Alış Değer"), QStringLiteral("ALIS_DEGER"), 26).summed(),
                            fiyat(QStringLiteral("Son Satış F."), QStringLiteral("SONSATISFIYATI"), 24),
                            num(QStringLiteral("Satış Değer"), QStringLiteral("SATIS_DEGER"), 26).summed()},
                .totals = sayili,
                .page = PageSetup::a4(true)};
        };
        return QList<ListeTuru>{
            {StokListeRaporu::AlisSatisFiyatlari, QStringLiteral("Stok Listesi Alış-Satış Fiyatları"), &kartSatirlari,
             {.title = QStringLiteral("STOK LİSTESİ (Alış-Satış Fiyatları)"),
              .columns = QList<Column>{kod(28), ad(50), birim(12),
                                       miktar(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 18),
                                       fiyat(QStringLiteral("Alış Fiyatı"), QStringLiteral("ALISFIYATI"), 19)}
                       + satisFiyatlari(19),
              .totals = sayili}},
            {StokListeRaporu::SayimCizelgesi, QStringLiteral("Stok Sayım Çizelgesi"), &sayimSatirlari, {}},
            {StokListeRaporu::DepoListesi, QStringLiteral("Depolara Göre Stok Listesi"), &depoSatirlari,
             {.title = QStringLiteral("DEPOLARA GÖRE STOK LİSTESİ"),
              .columns = {kod(32), ad(62), col(QStringLiteral("Barkod No"), QStringLiteral("BARKODNO"), 28),
                          col(QStringLiteral("Depo"), QStringLiteral("DEPOADI"), 30),
                          miktar(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 30)},
              .totals = sayili,
              .finish = [](Report& r, const ReportKind&) {
                  toplamSatirlari(r, {{QStringLiteral("Toplam Miktar :"), QStringLiteral("MIKTAR")}});
              }}},
            {StokListeRaporu::GenelListe, QStringLiteral("Genel Stok Listesi"), &kartSatirlari,
             {.title = QStringLiteral("GENEL STOK LİSTESİ"),
              .columns = {kod(28), ad(52), col(QStringLiteral("Barkod No"), QStringLiteral("BARKODNO"), 24), birim(12),
                          col(QStringLiteral("Stok Grubu"), QStringLiteral("GRUPADI"), 26),
                          miktar(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 22), durumKolonu()},
              .totals = sayili}},
            {StokListeRaporu::FinansalDurum, QStringLiteral("Finansal Durum Raporu"), &finansalDurumSatirlari,
             {.columns = {kod(26), ad(48), col(QStringLiteral("Depo"), QStringLiteral("DEPOADI"), 20),
                          miktar(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 22),
                          fiyat(QStringLiteral("Fiyat"), QStringLiteral("FIYAT"), 24),
                          num(QStringLiteral("KDV %"), QStringLiteral("KDVORAN"), 12, QStringLiteral("0.##")),
                          num(QStringLiteral("Değer"), QStringLiteral("TUTAR"), 28)},
              .totals = sayili},
             &finansalDurumSecimi},
            {StokListeRaporu::GrupluFiyatListesi, QStringLiteral("Gruplara Göre Fiyat Listesi"), &kartSatirlari,
             {.title = QStringLiteral("Gruplu Fiyat Listesi "),
              .columns = QList<Column>{kod(32), ad(64), birim(14)} + satisFiyatlari(25),
              .totals = sayili,
              .finish = [](Report& r, const ReportKind&) {
                  Group& g = r.main.groupBy(QStringLiteral("STOKGURUBU"));
                  g.header.field(0, 1, 120, 5, QStringLiteral("GRUPADI")).bold().size(9);
                  g.header.height = 7;
              },
              .name = QStringLiteral("Gruplu Fiyat Listesi")}},
            {StokListeRaporu::StokDurumu, QStringLiteral("Stok Durum Raporu"), &stokDurumSatirlari,
             {.title = QStringLiteral("GENEL STOK DURUM RAPORU"),
              .columns = {col(QStringLiteral("STOK KOD"), QStringLiteral("STOKKODU"), 28),
                          col(QStringLiteral("STOK AD"), QStringLiteral("STOKAD"), 50),
                          col(QStringLiteral("BİRİM"), QStringLiteral("BIRIMADI"), 14),
                          miktar(QStringLiteral("GİREN "), QStringLiteral("TOPGIREN"), 20).summed(),
                          miktar(QStringLiteral("ÇIKAN"), QStringLiteral("TOPCIKAN"), 20).summed(),
                          miktar(QStringLiteral("KALAN"), QStringLiteral("MIKTAR"), 20).summed(),
                          num(QStringLiteral("KDV"), QStringLiteral("KDVORAN"), 10, QStringLiteral("0.##")),
                          miktar(QStringLiteral("DURUM"), QStringLiteral("MIKTAR2"), 20)},
              .totals = {.totalsCaption = QStringLiteral("Son Toplamlar"), .countCaption = kSayimMetni}}},
            {StokListeRaporu::FiyatListesi, QStringLiteral("Stok Fiyat Listesi"), &kartSatirlari,
             {.title = QStringLiteral("Stok Listesi (Satış Fiyatları)"),
              .columns = {kod(30), ad(0), birim(14),
                          col(QStringLiteral("KDV"),
                              [](const Context& c) -> QVariant {
                                  return c.field(QStringLiteral("KDVDAHIL")).toInt() == 1 ? QStringLiteral("Dahil")
                                                                                         : QStringLiteral("Hariç");
                              },
                              14)},
              .totals = sayili},
             &fiyatListesiSecimi},
            {StokListeRaporu::FinansalGenel, QStringLiteral("Finansal Genel Stok Raporu"), &kartSatirlari,
             finansal(QStringLiteral("FİNANSAL GENEL STOK  DURUM RAPORU"))},
            {StokListeRaporu::FinansDetayli, QStringLiteral("Finans Detaylı Cari Stok Hareket Raporu"), &kartSatirlari,
             finansal(QStringLiteral("FİNANS DETAYLI CARİ STOK HAREKET RAPORU"))},
        };
    }();
    return turler;
}

const ListeTuru& listeTuru(StokListeRaporu tur)
{
    const QList<ListeTuru>& turler = listeTurleri();
    const auto it = std::find_if(turler.cbegin(), turler.cend(), [tur](const ListeTuru& t) { return t.tur == tur; });
    return it != turler.cend() ? *it : turler.constLast();
}

} // namespace

bool stokListeRaporuMu(int t)
{
    return t >= 1 && t <= 10;
}

QString stokListeBasligi(StokListeRaporu tur)
{
    return listeTuru(tur).pencere;
}

QList<Criterion> stokListeKriterleri(StokListeRaporu tur)
{
    const bool tarihli = tur == StokListeRaporu::FinansalDurum || tur == StokListeRaporu::StokDurumu;
    const bool depolu = tarihli || tur == StokListeRaporu::DepoListesi;
    unsigned kutular = StokKutulari::Kod | StokKutulari::OzelKodlar | StokKutulari::GrupUretici | StokKutulari::Miktar;
    if (tarihli)
        kutular |= StokKutulari::Tarih;
    if (depolu)
        kutular |= StokKutulari::Depo;
    QList<Criterion> k = stokKriterleri(kutular);
    if (tarihli || tur == StokListeRaporu::FiyatListesi)
        k << Criterion::radio(QStringLiteral("sira"), QStringLiteral("Sıralama :"),
                              {QStringLiteral("Koda Göre"), QStringLiteral("Ad Göre")});
    if (tur == StokListeRaporu::FinansalDurum)
        k << Criterion::radio(QStringLiteral("degerleme"), QStringLiteral("Değerleme "),
                              {QStringLiteral("Satış Fiyatı"), QStringLiteral("Alış Fiyatı"), QStringLiteral("Ortalama M.")});
    if (tur == StokListeRaporu::FiyatListesi)
        k << Criterion::check(QStringLiteral("fiyat1"), QStringLiteral("1. Fiyat"), true)
          << Criterion::check(QStringLiteral("fiyat2"), QStringLiteral("2.Fiyat"))
          << Criterion::check(QStringLiteral("fiyat3"), QStringLiteral("3.Fiyat"));
    if (tur == StokListeRaporu::StokDurumu)
        k << Criterion::check(QStringLiteral("ikincibirim"), QStringLiteral("2. Birime Göre "));
    return k;
}

Degerleme degerlemesi(const Criteria& c)
{
    const int d = c.choice(QStringLiteral("degerleme"));
    return d == 1 ? Degerleme::AlisFiyati : d == 2 ? Degerleme::OrtalamaMaliyet : Degerleme::SatisFiyati;
}

std::array<bool, 3> fiyatSecimi(const Criteria& c)
{
    // Without the ticks (a caller of its own), the first price.
    if (!c.contains(QStringLiteral("fiyat1")))
        return {true, false, false};
    return {c.isOn(QStringLiteral("fiyat1")), c.isOn(QStringLiteral("fiyat2")), c.isOn(QStringLiteral("fiyat3"))};
}

BagliSorgu finansalDurumSorgusu(const Criteria& k)
{
    BagliSorgu q;
    const bool tarihli = tarihSinirli(k);
    const Degerleme degerleme = degerlemesi(k);
    const SqlKosulu stokta = stokKosulu(k, QStringLiteral("S"), !tarihli);
    const QString sira = QStringLiteral(" ORDER BY ") + listeSirasi(k, QStringLiteral("X"))
                       + QStringLiteral(", X.DEPONO");
    if (!tarihli) {
        q.kosul = depoKosulu(k, QStringLiteral("D.DEPONO"),
                             condition({Filter::fixed(QStringLiteral("D.MIKTAR > 0"))}, k, stokta));
        q.sql = QStringLiteral("SELECT X.*, MIKTAR_CARP_FIYAT(X.MIKTAR, X.FIYAT) TUTAR FROM ("
                               "SELECT S.STOKKODU, S.STOKAD, S.BARKODNO, D.DEPONO, DP.DEPOADI, K.KDVORAN, "
                               "D.MIKTAR, ")
              + degerlemesiOf(degerleme).kdvliFiyat
              + QStringLiteral(" FIYAT FROM STOK S JOIN STOK_DEPO_TOPLAM D ON D.STOKKODU = S.STOKKODU "
                               "LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV "
                               "LEFT JOIN STOK_DEPO DP ON DP.DEPONO = D.DEPONO")
              + q.kosul.whereIle() + QStringLiteral(") X") + sira;
        return q;
    }
    // One grouped pass over the period's movements, per stock and
    // warehouse in the main unit, with the newest price (donemFiyatPaketi),
    // in the grouping's own order (by code; no sort of its own). Every
    // warehouse is grouped, as a stock's newest price may come from another
    // one than the chosen: donemDegerlemesi keeps the chosen one's rows with
    // a quantity above 0. The cards are read apart (kartBilgileri), by name
    // when so ordered: joined here they would sort the wide joined rows once
    // more.
    q.kosul = condition(QList<Filter>{Filter::days(QStringLiteral("tarih"), QStringLiteral("H.TARIH"), QStringLiteral("T"))}
                            << stokFiltreleri(QStringLiteral("S"), false),
                        k);
    // The cards are joined only when a stock box narrows them.
    const QString hareketler = stokta.bos() ? QStringLiteral("STOK_HAREKET H")
                                            : QStringLiteral("STOK_HAREKET H JOIN STOK S ON S.STOKKODU = H.STOKKODU");
    q.sql = QStringLiteral("SELECT H.STOKKODU, H.DEPOKODU DEPONO, "
                           "SUM(IIF(H.TIPI = 2, -H.STOKMIKTAR, H.STOKMIKTAR)) MIKTAR, ")
          + donemFiyatPaketi(degerleme) + QStringLiteral(" PAKET FROM ") + hareketler + q.kosul.whereIle()
          + QStringLiteral(" GROUP BY H.STOKKODU, H.DEPOKODU ORDER BY H.STOKKODU, H.DEPOKODU");
    return q;
}

BagliSorgu stokDurumSorgusu(const Criteria& k)
{
    BagliSorgu q;
    const bool ikinciBirim = k.isOn(QStringLiteral("ikincibirim"));
    // The quantities in the second unit when asked and the stock has one.
    auto birimle = [&](const QString& deger) {
        return ikinciBirim ? QStringLiteral("IIF(X.BIRIM2 IS NOT NULL AND X.BCARPAN2 <> 0, "
                                              "CAST(%1 / X.BCARPAN2 AS NUMERIC(18, 4)), %1)")
                                   .arg(deger)
                             : deger;
    };
    const QString birim = ikinciBirim ? QStringLiteral("COALESCE(X.BIRIM2, X.BIRIM)") : QStringLiteral("X.BIRIM");
    const QString dis = QStringLiteral("SELECT X.STOKKODU, X.STOKAD, B.BIRIMADI, ") + birimle(QStringLiteral("X.GIREN"))
                      + QStringLiteral(" TOPGIREN, ") + birimle(QStringLiteral("X.CIKAN"))
                      + QStringLiteral(" TOPCIKAN, ") + birimle(QStringLiteral("(X.GIREN - X.CIKAN)"))
                      + QStringLiteral(" MIKTAR, K.KDVORAN, X.MIKTAR2 FROM (");
    const QString kapanis = QStringLiteral(") X LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = ") + birim
                          + QStringLiteral(" LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = X.KDV ORDER BY ")
                          + listeSirasi(k, QStringLiteral("X"));
    if (!tarihSinirli(k)) {
        // The card's own totals.
        q.kosul = stokKosulu(k, QStringLiteral("S"));
        q.sql = dis
              + QStringLiteral("SELECT S.STOKKODU, S.STOKAD, S.BIRIM, S.BIRIM2, S.BCARPAN2, S.KDV, "
                               "S.TOPGIREN GIREN, S.TOPCIKAN CIKAN, S.MIKTAR MIKTAR2 FROM STOK S")
              + q.kosul.whereIle() + kapanis;
        return q;
    }
    // One grouped pass: every chosen stock with its movements of the period
    // (through an index on the stock and the date). A warehouse counts its transfers; the
    // stock as a whole does not, as its own totals do not.
    SqlKosulu hareket =
        condition({Filter::days(QStringLiteral("tarih"), QStringLiteral("H.TARIH"), QStringLiteral("T"))}, k);
    if (seciliDepo(k))
        hareket = depoKosulu(k, QStringLiteral("H.DEPOKODU"), hareket);
    else
        hareket.ekle(QStringLiteral("H.ISLEMTURU IS DISTINCT FROM 10"));
    q.kosul = hareket;
    const SqlKosulu stokta = stokKosulu(k, QStringLiteral("S"), false);
    for (auto it = stokta.degerler.cbegin(); it != stokta.degerler.cend(); ++it)
        q.kosul.deger(it.key(), it.value());
    const QString giren = QStringLiteral("COALESCE(SUM(IIF(H.TIPI = 2, 0, H.STOKMIKTAR)), 0)");
    const QString cikan = QStringLiteral("COALESCE(SUM(IIF(H.TIPI = 2, H.STOKMIKTAR, 0)), 0)");
    QString sahip;
    if (const std::optional<Decimal> alt = typedNumber(k.from(QStringLiteral("miktar")))) {
        sahip = giren + QStringLiteral(" - ") + cikan + QStringLiteral(" >= :HMIKTARALT");
        q.kosul.deger(QStringLiteral("HMIKTARALT"), alt->toString());
    } else {
        sahip = QStringLiteral("(") + cikan + QStringLiteral(" > 0 OR ") + giren + QStringLiteral(" > 0)");
    }
    q.sql = dis
          + QStringLiteral("SELECT S.STOKKODU, S.STOKAD, S.BIRIM, S.BIRIM2, S.BCARPAN2, S.KDV, ") + giren
          + QStringLiteral(" GIREN, ") + cikan
          + QStringLiteral(" CIKAN, S.MIKTAR MIKTAR2 FROM STOK S LEFT JOIN STOK_HAREKET H ON H.STOKKODU = S.STOKKODU AND ")
          + hareket.metin + stokta.whereIle()
          + QStringLiteral(" GROUP BY S.STOKKODU, S.STOKAD, S.BIRIM, S.BIRIM2, S.BCARPAN2, S.KDV, S.MIKTAR HAVING ")
          + sahip + kapanis;
    return q;
}

SourcePtr stokListeSatirlari(const QSqlDatabase& db, StokListeRaporu tur, const Criteria& k)
{
    return listeTuru(tur).satirlar(db, tur, k);
}

QList<QPair<QString, QString>> fiyatKolonlari(const bool fiyat[3])
{
    QList<QPair<QString, QString>> l;
    for (int i = 0; i < 3; ++i)
        if (fiyat[i])
            l.append({QStringLiteral("SATISFIYATI%1").arg(i + 1), QString()});
    const QString tek = QStringLiteral("Satış Fiyatı");
    const bool numarali = l.size() == 3 || (l.size() == 2 && fiyat[0] && fiyat[1]);
    for (int i = 0; i < l.size(); ++i)
        l[i].second = numarali ? tek + QString::number(i + 1) : tek;
    return l;
}

QString finansalDurumBasligi(Degerleme d)
{
    return degerlemesiOf(d).baslik;
}

Report stokListeDokumu(const FirmaBasligi& firma, StokListeRaporu tur, const Criteria& k, SourcePtr satirlar)
{
    if (tur == StokListeRaporu::SayimCizelgesi)
        return sayimListesiDokumu(firma, std::move(satirlar));
    const ListeTuru& t = listeTuru(tur);
    if (!t.secimle)
        return printKind(t.baski, firma, std::move(satirlar));
    ReportKind baski = t.baski;
    t.secimle(baski, k);
    return printKind(baski, firma, std::move(satirlar));
}

Report stokListeRaporu(const QSqlDatabase& db, StokListeRaporu tur, const Criteria& k)
{
    return stokListeDokumu(FirmaBasligi::oku(db), tur, k, stokListeSatirlari(db, tur, k));
}

QString sablonBasligi(StokListeRaporu tur)
{
    return tur == StokListeRaporu::FiyatListesi ? QStringLiteral("Fiyat Listesi") : QStringLiteral("Finansal Stok Raporu");
}

int sablonTuru(StokListeRaporu tur)
{
    return tur == StokListeRaporu::FinansalDurum ? kFinansalStokDizaynTuru
         : tur == StokListeRaporu::FiyatListesi  ? kFiyatListesiDizaynTuru
                                                  : 0;
}

Bindings sablonVerisi(const QSqlDatabase& db, StokListeRaporu tur, const Criteria& k)
{
    Bindings b;
    b.insert(QStringLiteral("frxSirket"), TableSource::fromSql(db, QStringLiteral("SELECT FIRST 1 * FROM FIRMA")));
    b.insert(tur == StokListeRaporu::FiyatListesi ? QStringLiteral("frxFiyatListesi") : QStringLiteral("frxFinansalStok"),
             stokListeSatirlari(db, tur, k));
    return b;
}

} // namespace darvo::stock
