/*
 * Builds the stock reports of three criteria pages, each in three steps: a list of boxes for the
 * user to fill, a query that turns the filled boxes into bound conditions, and a layout that draws
 * the rows. The entry functions stokRaporu, cariStokRaporu and genelStokRaporu read the firm's
 * heading, run the query that fits the chosen report and pass its rows to the layout. The steps
 * are tied together only by text: a box's key must be spelled the same where it is created and
 * where it is read, and a column's alias in the SQL must be the field name the layout asks for.
 * Where a cost kind is chosen, the query and the layout must get the same one, since the rows
 * carry the cost under the neutral name MALIYET.
 */
#include "stock/StokHareketRaporlari.h"

#include "accounts/SlipLookups.h"
#include "db/Dataset.h"
#include "db/Formats.h"
#include "report/ValueFormat.h"
#include "shell/ShellLookups.h"
#include "stock/GenelStokHareket.h"
#include "stock/StokDokumleri.h"

#include <algorithm>

namespace darvo::stock {

using namespace report;

namespace {

// The order of the three labels is a contract with maliyetTuru, which reads the choice back by
// position: 0 is the average, 1 the last purchase, 2 FIFO. The last argument hands over the enum's
// number as such a position, so renumbering KarMaliyeti or moving a label has to be done in both
// functions.
Criterion maliyetSecimi()
{
    return Criterion::radio(QStringLiteral("maliyet"), QStringLiteral("Maliyet Türü"),
                            {QStringLiteral("Ortalam Maliyet"), QStringLiteral("Son Alış Maliyet"),
                             QStringLiteral("FİFO Maliyet")},
                            int(KarMaliyeti::SonAlis));
}

KarMaliyeti maliyetTuru(const Criteria& c)
{
    const int i = c.choice(QStringLiteral("maliyet"));
    // Only 0 and 2 are tested, so position 1 and any unexpected number both end as the last
    // purchase cost.
    return i == 0 ? KarMaliyeti::Ortalama : i == 2 ? KarMaliyeti::Fifo : KarMaliyeti::SonAlis;
}

// The sales the profit reports count.
const QString kKarliSatislar = QStringLiteral("H.TIPI = 2 AND H.ISLEMTURU IN (1, 2) AND H.KAR = 1");

// The movement dates, both days whole.
const Filter kHareketTarihi = Filter::days(QStringLiteral("tarih"), QStringLiteral("H.TARIH"), QStringLiteral("T"));

// The chosen stocks on the card S, then the movement dates.
SqlKosulu stokVeTarih(const Criteria& c, bool miktarla, SqlKosulu into = {})
{
    // The conditions are added to those already in `into`, which is how karliSatislar gets its
    // fixed part in front. The texts name the aliases S and H, so a query using them must call the
    // card S and the movements H.
    return condition(stokFiltreleri(QStringLiteral("S"), miktarla) << kHareketTarihi, c, std::move(into));
}

// The profitable sales, then the chosen stocks and dates.
SqlKosulu karliSatislar(const Criteria& c, bool miktarla)
{
    // The fixed text has no bound values; the user's stocks and dates are then joined to it. KAR =
    // 1 on the movement is part of the rule, so a sale without that mark is in neither of the two
    // profit reports.
    SqlKosulu s;
    s.ekle(kKarliSatislar);
    return stokVeTarih(c, miktarla, std::move(s));
}

// The field name is fixed here, so a query whose report has a date column must deliver the date as
// TARIH.
Column tarihKolonu(const QString& baslik, double genislik)
{
    return col(baslik, tarihAlani(QStringLiteral("TARIH")), genislik);
}

// MIKTAR x price of the row, exact.
Decimal carpim(const Context& c, const QString& fiyat)
{
    return c.decimal(QStringLiteral("MIKTAR")) * c.decimal(fiyat);
}

QVariant yonMetni(const QVariant& tipi)
{
    // A null must be caught before toInt(), which turns it into 0 and would print an opening entry
    // on a row that has no movement.
    if (tipi.isNull())
        return {};
    switch (tipi.toInt()) {
    case 0:
        return QStringLiteral("DEVİR");
    case 1:
        return QStringLiteral("GİRİŞ");
    default:
        return QStringLiteral("ÇIKIŞ");
    }
}

} // namespace

// The name returned is pasted into the SQL text, where a bound value cannot stand for a column. It
// must therefore stay a fixed word from this list and never come from user input.
QString maliyetKolonu(KarMaliyeti t)
{
    switch (t) {
    case KarMaliyeti::Ortalama:
        return QStringLiteral("MALIYETORT");
    case KarMaliyeti::Fifo:
        return QStringLiteral("MALIYETFIFO");
    // The last purchase cost leaves the switch and shares the final return, so a value outside the
    // enum also gets a column name and the SQL stays complete.
    case KarMaliyeti::SonAlis:
        break;
    }
    return QStringLiteral("SONMALIYET");
}

// Profit as a percentage of the cost, not of the sale price: a sale of 150 with a cost of 120
// gives 30 x 100 / 120 = 25.00. A sale below cost gives a negative figure.
Decimal karOrani(const Decimal& satis, const Decimal& maliyet)
{
    // Without a positive cost there is nothing to divide by, so the ratio is 0 however large the
    // profit is. The averages and totals built on this function take that 0 as it is.
    if (maliyet.sign() <= 0)
        return Decimal();
    // The factor 100 comes before the division, so the rounding to two decimals falls on the
    // percentage itself and not on a fraction that is then magnified.
    return ((satis - maliyet) * Decimal(100)).divide(maliyet, 2);
}

// ================================================================ TF_Stok_Kriter

QList<Criterion> stokRaporKriterleri(StokRaporu tur)
{
    // The boxes are bits joined into one mask. The special report gets no date box because its
    // query reads the figures on the stock card and no movements a date could limit.
    unsigned kutular = StokKutulari::Kod | StokKutulari::OzelKodlar | StokKutulari::Miktar;
    if (tur != StokRaporu::OzelRapor)
        kutular |= StokKutulari::Tarih;
    QList<Criterion> k = stokKriterleri(kutular);
    // Only the profit report reads the cost choice back, in stokRaporu, so only its page shows the
    // radio.
    if (tur == StokRaporu::KarZarar)
        k << maliyetSecimi();
    return k;
}

SourcePtr karZararSatirlari(const QSqlDatabase& db, const Criteria& c, KarMaliyeti t)
{
    // `true` brings in the quantity box, which stokRaporKriterleri puts on this page. The sales
    // report of the other page passes false because its page has no such box.
    const SqlKosulu s = karliSatislar(c, true);
    // The rows must come sorted by STOKKODU first, as the layout groups on it and a stock
    // scattered over the result would open several groups. INDEXNO settles the order of movements
    // with the same TARIH. The cost column is filled in before the conditions are appended, so
    // arg() never touches their text.
    return TableSource::fromCondition(db,
               QStringLiteral("SELECT H.STOKKODU, H.BELGENO, H.ISLEMTURU, H.MIKTAR, H.TL_FIYAT AS SATIS, H.TARIH, "
                              "H.CARIKOD, H.%1 AS MALIYET FROM STOK_HAREKET H "
                              "JOIN STOK S ON S.STOKKODU = H.STOKKODU")
                       .arg(maliyetKolonu(t))
                   + s.whereIle() + QStringLiteral(" ORDER BY H.STOKKODU, H.TARIH, H.INDEXNO"),
               s);
}

// Draws one line per sale under its stock, then a summary with the total profit, the total cost
// and the average ratio. `t` chooses captions only; the cost values were already chosen by the
// query, so it must be the kind the rows were read with.
Report karZararDokumu(const FirmaBasligi& firma, KarMaliyeti t, SourcePtr satirlar)
{
    const bool sonAlis = t == KarMaliyeti::SonAlis;
    Report r = firmReport(firma, QStringLiteral("Stok Kar/Zarar Analiz"), PageSetup::a4(true));
    r.main.source = std::move(satirlar);
    // This has to stay the first group of the band: the stock's total text is placed further down
    // through groups[0].
    Group& g = r.main.groupBy(QStringLiteral("STOKKODU"));
    Q_UNUSED(g);
    // The profit of a line is the difference of two full amounts: 3 pieces sold at 50 with a cost
    // of 40 give 150 - 120 = 30. Nothing is rounded before the summing; the two decimals belong to
    // the printed format.
    const Expr satirKari = [](const Context& c) -> QVariant {
        return QVariant::fromValue(carpim(c, QStringLiteral("SATIS")) - carpim(c, QStringLiteral("MALIYET")));
    };
    const Expr satirMaliyeti = [](const Context& c) -> QVariant {
        return QVariant::fromValue(carpim(c, QStringLiteral("MALIYET")));
    };
    ColumnOptions o;
    o.totalsCaption = QStringLiteral("Genel Toplam Kar / Zarar :");
    addColumns(r,
               {col(QStringLiteral("Stok Kodu "), QStringLiteral("STOKKODU"), 30),
                col(QStringLiteral("Belge No"), QStringLiteral("BELGENO"), 24),
                col(QStringLiteral("İşlem Türü"),
                    [](const Context& c) -> QVariant {
                        const QVariant v = c.field(QStringLiteral("ISLEMTURU"));
                        // The -1 keeps a null apart from kind 0, since toInt() gives 0 for both.
                        // Rows from karZararSatirlari are limited to kinds 1 and 2, so with them
                        // only the invoice and slip texts appear.
                        const int i = v.isNull() ? -1 : v.toInt();
                        return i == 0   ? QStringLiteral("Irsaliye")
                             : i == 1 ? QStringLiteral("Fatura")
                             : i == 2 ? QStringLiteral("Stok Fişi")
                                      : QStringLiteral("DEVİR");
                    },
                    20),
                num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 20, QStringLiteral(",0.##")),
                num(QStringLiteral("Satış Fiyat"), QStringLiteral("SATIS"), 26, QStringLiteral(",0.00##")),
                col(QStringLiteral("Cari "), QStringLiteral("CARIKOD"), 28),
                tarihKolonu(QStringLiteral("Tarih "), 20),
                num(sonAlis ? QStringLiteral("Son Giriş Maliyet") : QStringLiteral("Ortalam Maliyet"),
                    QStringLiteral("MALIYET"), 26, QStringLiteral(",0.00##")),
                col(QStringLiteral("Kar / Zarar "), satirKari, 30).right().fmt(QStringLiteral(",0.00")).summed(),
                col(QStringLiteral("K/Z Oran "),
                    [](const Context& c) -> QVariant {
                        // The ratio is taken from unit prices. The quantity would stand in both
                        // the profit and the cost and cancel out, so the line's amounts would give
                        // the same percentage.
                        return QVariant::fromValue(
                            karOrani(c.decimal(QStringLiteral("SATIS")), c.decimal(QStringLiteral("MALIYET"))));
                    },
                    20)
                    .right()
                    .fmt(QStringLiteral(",0.00"))},
               o);
    // The stock's total under its sales.
    r.main.groups[0].footer.text(0, 1, 60, 5, QStringLiteral("Toplam Kar / Zarar")).bold().size(8);

    // No column prints this amount, so it is summed under a name of its own. The summary asks for
    // "maliyet", "oran" and "satis" by these names, and a changed name must be changed there too.
    r.addSum(QStringLiteral("maliyet"), satirMaliyeti);
    // The sales' ratios averaged, each sale one.
    r.addSum(QStringLiteral("oran"), [](const Context& c) -> QVariant {
        // Each ratio is already rounded to two decimals when it is added, and a sale without a
        // positive cost adds 0 while still being counted. Two sales at 10 and 30 percent average
        // 20.00, whatever their quantities.
        return QVariant::fromValue(karOrani(c.decimal(QStringLiteral("SATIS")), c.decimal(QStringLiteral("MALIYET"))));
    });
    r.addCount(QStringLiteral("satis"));
    Band& s = r.summary;
    // The band's height at this moment marks the end of what addColumns has put there, so the
    // extra lines start below it. Reading it before addColumns would place them over the totals.
    const double y = s.height;
    s.text(0, y + 1, 80, 5, sonAlis ? QStringLiteral("Genel Toplam Son Alış Maliyet :")
                                    : QStringLiteral("Genel Toplam Ortalam Maliyet :"))
        .bold()
        .size(8);
    s.sum(80, y + 1, 40, 5, QStringLiteral("maliyet")).right().bold().size(8);
    s.text(0, y + 7, 80, 5, QStringLiteral("Ortalama K/Z Oran :")).bold().size(8);
    s.expr(
         80, y + 7, 40, 5,
         [](const Context& c) -> QVariant {
             // With no sales in the range the count is 0, and the average is printed as 0 instead
             // of dividing by it.
             const qint64 adet = c.count(QStringLiteral("satis"));
             return QVariant::fromValue(adet == 0 ? Decimal()
                                                  : c.sum(QStringLiteral("oran")).divide(Decimal(adet), 2));
         },
         QStringLiteral(",0.00"))
        .right()
        .bold()
        .size(8);
    // The band does not end at its old height any more: the second line starts at y + 7 and is 5
    // high, so it ends at y + 12, and one more unit is left below it.
    s.height = y + 13;
    return r;
}

SourcePtr grupluHareketSatirlari(const QSqlDatabase& db, const Criteria& c)
{
    // The dates go into the movements' join: a stock without movements in
    // them keeps its row.
    const SqlKosulu hareket = condition({kHareketTarihi}, c);
    // Conditions on the card go to the WHERE and decide which stocks are listed; those on the
    // movements stay in the join and decide only which lines a stock has. A movement condition
    // moved to the WHERE would drop the stocks with no movements.
    SqlKosulu s = stokKosulu(c, QStringLiteral("S"));
    // The statement runs with the values of `s` alone, so those of the join's conditions must be
    // merged in. The two sets need different placeholder names, since one name can hold only one
    // value.
    s.degerler.insert(hareket.degerler);
    // The card and the movement both have STOKKODU-related and MIKTAR figures, so the card's get
    // the prefix STOK_ to stay distinct from the movement's MIKTAR. A stock without movements
    // comes as one row whose H columns are null.
    return TableSource::fromCondition(db,
               QStringLiteral("SELECT S.STOKKODU AS STOK_STOKKODU, S.STOKAD, B.BIRIMADI, S.MIKTAR AS STOK_MIKTAR, "
                              "S.TOPGIREN, S.TOPCIKAN, S.ALISFIYATI, H.INDEXNO, H.TIPI, H.ISLEMTURU, H.MIKTAR, "
                              "H.FIYAT, H.TARIH, H.BELGENO, C.ADISOYADI AS CARI_AD FROM STOK S "
                              "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM "
                              "LEFT JOIN STOK_HAREKET H ON H.STOKKODU = S.STOKKODU")
                   + hareket.veIle()
                   + QStringLiteral(" LEFT JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD") + s.whereIle()
                   + QStringLiteral(" ORDER BY S.STOKKODU, H.TARIH, H.INDEXNO"),
               s);
}

SourcePtr ozelRaporSatirlari(const QSqlDatabase& db, const Criteria& c)
{
    // Totals, costs and prices are read from the card as they stand now; no movement is summed, so
    // the report cannot be asked for a past period.
    const SqlKosulu s = stokKosulu(c, QStringLiteral("S"));
    return TableSource::fromCondition(db,
               QStringLiteral("SELECT S.STOKKODU, S.STOKAD, B.BIRIMADI, S.TOPGIREN, S.TOPCIKAN, S.MIKTAR, "
                              "S.MALIYETORT, S.ALISFIYATI, S.SONSATISFIYATI FROM STOK S "
                              "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = S.BIRIM")
                   + s.whereIle() + QStringLiteral(" ORDER BY S.STOKKODU"),
               s);
}

Report ozelRaporDokumu(const FirmaBasligi& firma, SourcePtr satirlar)
{
    const QString miktar = QStringLiteral(",0.##");
    const QString fiyat = QStringLiteral(",0.00##");
    return printKind(
        {.title = QStringLiteral("STOK ÖZEL RAPORU"),
         .columns = {col(QStringLiteral("Stokkodu"), QStringLiteral("STOKKODU"), 32),
                   col(QStringLiteral("Stok Adı"), QStringLiteral("STOKAD"), 60),
                   col(QStringLiteral("Birim "), QStringLiteral("BIRIMADI"), 16),
                   num(QStringLiteral("Top. Gir. Mik."), QStringLiteral("TOPGIREN"), 22, miktar),
                   num(QStringLiteral("Top. Çık. Mik. "), QStringLiteral("TOPCIKAN"), 22, miktar),
                   num(QStringLiteral("Kalan Miktar"), QStringLiteral("MIKTAR"), 22, miktar),
                   num(QStringLiteral("Ortralama Maliyet"), QStringLiteral("MALIYETORT"), 28, fiyat),
                   num(QStringLiteral("Son Alış Fiyatı "), QStringLiteral("ALISFIYATI"), 26, fiyat),
                   num(QStringLiteral("Son Satış Fiyatı"), QStringLiteral("SONSATISFIYATI"), 26, fiyat)},
         .page = PageSetup::a4(true)},
        firma, std::move(satirlar));
}

Report stokRaporu(const QSqlDatabase& db, StokRaporu tur, const Criteria& c)
{
    const FirmaBasligi firma = FirmaBasligi::oku(db);
    // The special report is also the way out for a value the switch does not know: its case only
    // breaks, and the return below serves both.
    switch (tur) {
    case StokRaporu::KarZarar: {
        // Read once and given to both calls, so the captions name the cost the query selected.
        const KarMaliyeti t = maliyetTuru(c);
        return karZararDokumu(firma, t, karZararSatirlari(db, c, t));
    }
    case StokRaporu::GrupluHareket:
        return grupluStokHareketDokumu(firma, grupluHareketSatirlari(db, c));
    case StokRaporu::OzelRapor:
        break;
    }
    return ozelRaporDokumu(firma, ozelRaporSatirlari(db, c));
}

// ============================================================== TF_Stok_Kriter_3

QList<Criterion> cariStokKriterleri(CariStokRaporu tur)
{
    QList<Criterion> k{Criterion::codeRange(QStringLiteral("cari"), QString(), &accountChoicesByCode, {},
                                            {QStringLiteral("Cari Kod "), QStringLiteral("Ad Soyad ")})};
    // The number i appears in the box's key, its label and the lookup alike. cariKosulu runs the
    // same 1 to 4 and builds the same keys, so a fifth code would need both loops changed.
    for (int i = 1; i <= 4; ++i)
        k << Criterion::combo(QStringLiteral("cariozel%1").arg(i), QStringLiteral("Özel Kod %1 :").arg(i),
                              lookupChoices({Lookup::AccountSpecialCodes, i}), QStringLiteral("<Seçimsiz>"));
    // The stock, quantity and date boxes belong to the movement list only. The summary query
    // filters by account alone, so its page must not offer them.
    if (tur == CariStokRaporu::Hareketler)
        k << stokKriterleri(StokKutulari::Kod | StokKutulari::Miktar | StokKutulari::Tarih)
          << Criterion::check(QStringLiteral("kur"), QStringLiteral("Para Kuru Göster"));
    return k;
}

// Turns the account boxes into conditions on the alias C and adds them to `into`. The second code,
// for example, links the box "cariozel2" to C.KOD2 with the name CKOD2, which keeps it apart from
// the movement conditions merged in later.
SqlKosulu cariKosulu(const Criteria& c, SqlKosulu into)
{
    QList<Filter> f{Filter::codeRange(QStringLiteral("cari"), QStringLiteral("C.CARIKOD"), QStringLiteral("CARI"))};
    for (int i = 1; i <= 4; ++i)
        f << Filter::equals(QStringLiteral("cariozel%1").arg(i), QStringLiteral("C.KOD%1").arg(i),
                            QStringLiteral("CKOD%1").arg(i));
    return condition(f, c, std::move(into));
}

namespace {

QString cariIslemTuru(const QVariant& v)
{
    // A null kind becomes -1 and so reads as an opening entry; toInt() alone would make it 0, the
    // delivery note.
    const int i = v.isNull() ? -1 : v.toInt();
    return i == 0   ? QStringLiteral("IRSALİYE")
         : i == 1 ? QStringLiteral("FATURA")
         : i == 2 ? QStringLiteral("STOKFİŞİ")
                  : QStringLiteral("DEVİR");
}

} // namespace

SourcePtr cariHareketSatirlari(const QSqlDatabase& db, const Criteria& c)
{
    // The movement's own conditions go into its join, so an account keeps
    // its header without movements in the range.
    const SqlKosulu hareket =
        condition({Filter::codeRange(QStringLiteral("stok"), QStringLiteral("H.STOKKODU"), QStringLiteral("SKOD")),
                   Filter::numbers(QStringLiteral("miktar"), QStringLiteral("H.MIKTAR"), QStringLiteral("HMIKTAR")),
                   kHareketTarihi},
                  c);
    SqlKosulu s = cariKosulu(c);
    // The stock, quantity and date values belong to text inside the join, but the statement gets
    // its values from `s` only, so they are merged here under their own names.
    s.degerler.insert(hareket.degerler);
    // Debit and credit are summed per account inside the subquery before the join, so they neither
    // multiply with the movements nor follow the date range: the balance covers the account's
    // whole ledger. The home address is taken when HANGIADRES is 0 and the business address
    // otherwise, a null included. Sorting by CARIKOD first keeps each account's rows together for
    // the group header.
    return TableSource::fromCondition(db,
               QStringLiteral(
                   "SELECT C.CARIKOD, C.ADISOYADI, C.MUHATAPADI, C.ISTEL, C.ISFAX, C.MOBIL, C.EVTEL, C.ISTEL_2, "
                   "IIF(C.HANGIADRES = 0, C.EVADRES1, C.ISADRES1) AS ADRES1, "
                   "IIF(C.HANGIADRES = 0, C.EVADRES2, C.ISADRES2) AS ADRES2, "
                   "COALESCE(T.BORC, 0) AS BORC, COALESCE(T.ALACAK, 0) AS ALACAK, "
                   "H.INDEXNO, H.STOKKODU, S.STOKAD, H.BELGENO, H.ISLEMTURU, H.TIPI, H.TARIH, H.MIKTAR, H.FIYAT, "
                   "H.PARAKUR, K.KURADI FROM CARI_BASLIK C "
                   "LEFT JOIN (SELECT X.CARIKOD, SUM(X.TL_BORC) AS BORC, SUM(X.TL_ALACAK) AS ALACAK "
                   "FROM CARI_HAREKET_AYRINTI_TOPLAM X GROUP BY X.CARIKOD) T ON T.CARIKOD = C.CARIKOD "
                   "LEFT JOIN STOK_HAREKET H ON H.CARIKOD = C.CARIKOD")
                   + hareket.veIle()
                   + QStringLiteral(" LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                                    "LEFT JOIN KUR_BASLIK K ON K.KURNO = H.PARABIRIMI")
                   + s.whereIle() + QStringLiteral(" ORDER BY C.CARIKOD, H.TARIH, H.INDEXNO"),
               s);
}

Report cariHareketDokumu(const FirmaBasligi& firma, SourcePtr satirlar, bool paraKuru)
{
    Report r = firmReport(firma, QStringLiteral("STOK HAREKET LİSTESİ CARİLERE GÖRE"), PageSetup::a4(true));
    r.main.source = std::move(satirlar);
    // The header prints from the account's row data, so every field it reads, from the balance to
    // the phones, must be selected on the movement rows as well.
    Group& g = r.main.groupBy(QStringLiteral("CARIKOD"));
    Band& b = g.header;
    const double w = r.page.contentWidth();
    b.field(0, 1, 40, 5, QStringLiteral("CARIKOD")).bold().size(9);
    b.field(40, 1, 110, 5, QStringLiteral("ADISOYADI")).bold().size(9);
    b.expr(w - 80, 1, 80, 5,
           [](const Context& c) -> QVariant {
               // BORC and ALACAK repeat on each row of the account, so they are read once here and
               // must not be summed. The smaller is taken from the larger and the letter shows the
               // side: debit 500 and credit 800 print 300.00 (A), and equal sides print 0.00 (B).
               const Decimal borc = c.decimal(QStringLiteral("BORC")), alacak = c.decimal(QStringLiteral("ALACAK"));
               const bool borclu = borc >= alacak;
               return QStringLiteral("Bakiye : ") + (borclu ? borc - alacak : alacak - borc).format(2)
                    + (borclu ? QStringLiteral(" (B)") : QStringLiteral(" (A)"));
           })
        .right()
        .bold()
        .size(9);
    b.expr(0, 6, 150, 4.5,
           [](const Context& c) -> QVariant {
               // simplified() removes the space that is left over when one of the two address
               // lines is empty.
               return (c.text(QStringLiteral("ADRES1")) + u' ' + c.text(QStringLiteral("ADRES2"))).simplified();
           })
        .size(8);
    b.expr(0, 10.5, w, 4.5,
           [](const Context& c) -> QVariant {
               // Only the filled numbers are collected, so the separator never stands beside a
               // gap. The contact's name comes in front with two spaces, and nothing extra is
               // printed when it is empty.
               QStringList t;
               for (const char* a : {"ISTEL", "ISFAX", "MOBIL", "EVTEL", "ISTEL_2"})
                   if (const QString v = c.text(QString::fromLatin1(a)); !v.isEmpty())
                       t << v;
               QString m = c.text(QStringLiteral("MUHATAPADI"));
               return (m.isEmpty() ? QString() : m + QStringLiteral("  ")) + t.join(QStringLiteral(" - "));
           })
        .size(8);
    // The last header line starts at 10.5 and is 4.5 high, which ends at 15; a line added below it
    // needs a larger height here.
    b.height = 16;

    const Column tarih = tarihKolonu(QStringLiteral("Tarih "), 20);
    const Column stokKodu = col(QStringLiteral("Stok Kodu "), QStringLiteral("STOKKODU"), 30);
    const Column stokAdi = col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), 60);
    const Column tip = col(QStringLiteral("Tipi "),
                           [](const Context& c) { return yonMetni(c.field(QStringLiteral("TIPI"))); }, 16);
    const Column miktar = num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 20, QStringLiteral(",0.##"));
    const Column fiyat = num(QStringLiteral("Fiyat"), QStringLiteral("FIYAT"), 26, QStringLiteral(",0.00##"));
    QList<Column> kolonlar;
    // Two column sets share the same stock, quantity and price columns. With the rate shown, the
    // document's kind and number get separate columns and the currency and its rate take the place
    // of the amount; otherwise kind and number share one column and the amount is printed.
    if (paraKuru)
        kolonlar = {tarih,
                    col(QStringLiteral("Evrak "),
                        [](const Context& c) -> QVariant { return cariIslemTuru(c.field(QStringLiteral("ISLEMTURU"))); },
                        22),
                    col(QStringLiteral("Belge No"), QStringLiteral("BELGENO"), 24),
                    stokKodu,
                    stokAdi,
                    tip,
                    miktar,
                    fiyat,
                    col(QStringLiteral("P.Birimi "), QStringLiteral("KURADI"), 18),
                    num(QStringLiteral("Para Kuru "), QStringLiteral("PARAKUR"), 22, QStringLiteral(",0.00###"))};
    else
        kolonlar = {tarih,
                    col(QStringLiteral("Evrak "),
                        [](const Context& c) -> QVariant {
                            return cariIslemTuru(c.field(QStringLiteral("ISLEMTURU"))) + QStringLiteral(" / ")
                                 + c.text(QStringLiteral("BELGENO"));
                        },
                        40),
                    stokKodu,
                    stokAdi,
                    tip,
                    miktar,
                    fiyat,
                    col(QStringLiteral("Tutar"),
                        [](const Context& c) -> QVariant {
                            // The amount stays in the movement's own currency, as PARAKUR is not
                            // applied. Lines of one account may therefore be in different
                            // currencies, and the column carries no total.
                            return QVariant::fromValue(carpim(c, QStringLiteral("FIYAT")));
                        },
                        30)
                        .right()
                        .fmt(QStringLiteral(",0.00"))};
    addColumns(r, kolonlar);
    // An account without movements in the range still has one row, with INDEXNO null from the
    // outer join. That row is needed to print the account's header, and this test keeps it from
    // adding an empty line beneath.
    r.main.detail.printIf = [](const Context& c) { return !c.field(QStringLiteral("INDEXNO")).isNull(); };
    return r;
}

SourcePtr cariOzetSatirlari(const QSqlDatabase& db, const Criteria& c)
{
    SqlKosulu s = cariKosulu(c);
    // An account is listed when at least one of its four totals is not zero. The outer joins give
    // null where there are no documents, and COALESCE turns that into 0 so the comparison has a
    // plain answer. The totals come ready from the subqueries, so the test can stand in the WHERE.
    s.ekle(QStringLiteral("(COALESCE(FA.T, 0) <> 0 OR COALESCE(FS.T, 0) <> 0 OR COALESCE(GF.T, 0) <> 0 "
                          "OR COALESCE(CF.T, 0) <> 0)"));
    // Each subquery yields at most one row per account, so joining four of them multiplies
    // nothing. Joined directly, 3 purchase and 2 sales invoices would make 6 rows and inflate both
    // sums. TIP 1 feeds the purchase column, TIP 2 the sales one.
    auto fatura = [](int tip) {
        return QStringLiteral("(SELECT CARIKOD, SUM(GENELTOPLAM) AS T FROM FATURA WHERE TIP = %1 GROUP BY CARIKOD)")
            .arg(tip);
    };
    // Slips marked FATURALASTIMI = 1 are left out. The separate IS NULL test is needed because
    // NULL <> 1 is not true in SQL, and slips with an unset mark would otherwise be lost.
    auto fis = [](int tip) {
        return QStringLiteral("(SELECT CARIKOD, SUM(GENELTOPLAM) AS T FROM STOK_FIS WHERE TIP = %1 "
                              "AND (FATURALASTIMI <> 1 OR FATURALASTIMI IS NULL) GROUP BY CARIKOD)")
            .arg(tip);
    };
    return TableSource::fromCondition(db,
               QStringLiteral("SELECT C.CARIKOD, C.ADISOYADI, COALESCE(FA.T, 0) AS ALIS_FATURA, "
                              "COALESCE(FS.T, 0) AS SATIS_FATURA, COALESCE(GF.T, 0) AS GIRIS_FISI, "
                              "COALESCE(CF.T, 0) AS CIKIS_FISI FROM CARI_BASLIK C LEFT JOIN ")
                   + fatura(1) + QStringLiteral(" FA ON FA.CARIKOD = C.CARIKOD LEFT JOIN ") + fatura(2)
                   + QStringLiteral(" FS ON FS.CARIKOD = C.CARIKOD LEFT JOIN ") + fis(1)
                   + QStringLiteral(" GF ON GF.CARIKOD = C.CARIKOD LEFT JOIN ") + fis(2)
                   + QStringLiteral(" CF ON CF.CARIKOD = C.CARIKOD") + s.whereIle()
                   + QStringLiteral(" ORDER BY C.CARIKOD"),
               s);
}

Report cariOzetDokumu(const FirmaBasligi& firma, SourcePtr satirlar)
{
    return printKind(
        {.title = QStringLiteral("STOK HAREKET LİSTESİ CARİLERE GÖRE"),
         .columns = {col(QStringLiteral("Cari Kod"), QStringLiteral("CARIKOD"), 32),
                col(QStringLiteral("Cari "), QStringLiteral("ADISOYADI"), 85),
                num(QStringLiteral("Alış Fatura Toplam"), QStringLiteral("ALIS_FATURA"), 36).summed(),
                num(QStringLiteral("Satış Fatura Toplam"), QStringLiteral("SATIS_FATURA"), 36).summed(),
                num(QStringLiteral("Stok Fişi Giriş Toplam"), QStringLiteral("GIRIS_FISI"), 36).summed(),
                num(QStringLiteral("Stok Fişi Çıkış Toplam"), QStringLiteral("CIKIS_FISI"), 36).summed()},
         .totals = {.totalsCaption = QStringLiteral("Toplam")},
         .page = PageSetup::a4(true)},
        firma, std::move(satirlar));
}

Report cariStokRaporu(const QSqlDatabase& db, CariStokRaporu tur, const Criteria& c)
{
    const FirmaBasligi firma = FirmaBasligi::oku(db);
    if (tur == CariStokRaporu::Ozet)
        return cariOzetDokumu(firma, cariOzetSatirlari(db, c));
    // The rate box is on the movement list's page only, so it is read on this path and changes the
    // columns, not the query.
    return cariHareketDokumu(firma, cariHareketSatirlari(db, c), c.isOn(QStringLiteral("kur")));
}

// ============================================================== TF_Stok_Kriter_4

QList<Criterion> genelStokKriterleri(GenelStokRaporu tur)
{
    // No quantity box is requested here, which is why satisKarSatirlari builds its conditions
    // without the quantity.
    QList<Criterion> k =
        stokKriterleri(StokKutulari::Kod | StokKutulari::OzelKodlar | StokKutulari::GrupUretici | StokKutulari::Tarih);
    // The direction boxes start ticked, so an untouched page lists everything. In the other branch
    // the order of the sorting labels matters: the position chosen becomes a KarSirasi and then a
    // column number in the query.
    if (tur == GenelStokRaporu::HareketListesi)
        k << Criterion::check(QStringLiteral("giris"), QStringLiteral("Giriş "), true)
          << Criterion::check(QStringLiteral("cikis"), QStringLiteral("Çıkış "), true)
          << Criterion::check(QStringLiteral("devir"), QStringLiteral("Devir"), true);
    else
        k << maliyetSecimi()
          << Criterion::radio(QStringLiteral("sira"), QStringLiteral("Sıralama"),
                              {QStringLiteral("Stok Kodu"), QStringLiteral("Stok Miktarı"),
                               QStringLiteral("Satış Tutarı"), QStringLiteral("Kar")});
    return k;
}

SourcePtr genelHareketSatirlari(const QSqlDatabase& db, const Criteria& c, HareketTipleri tipler)
{
    // The general movement list's conditions: every movement kind, the
    // ticked directions (none ticked: all), the stock's boxes.
    GenelStokHareketKriteri g;
    g.turler.fill(false);
    g.kodBas = c.from(QStringLiteral("stok")).toString();
    g.kodBit = c.to(QStringLiteral("stok")).toString();
    // The boxes are numbered from 1 and the array from 0, so "ozelkod1" fills ozelKod[0].
    for (int i = 0; i < 4; ++i)
        g.ozelKod[size_t(i)] = c.text(QStringLiteral("ozelkod%1").arg(i + 1));
    g.stokGrubu = c.key(QStringLiteral("grup"));
    g.uretici = c.key(QStringLiteral("uretici"));
    // The dates are copied whether or not a limit is set, and an empty box becomes an invalid
    // QDate. The flag is what tells the condition to use them, so the three lines belong together.
    g.tarihSiniri = tarihSinirli(c);
    g.baslangic = c.from(QStringLiteral("tarih")).toDate();
    g.bitis = c.to(QStringLiteral("tarih")).toDate();
    g.giris = tipler.giris;
    g.cikis = tipler.cikis;
    g.devir = tipler.devir;
    // The alias given here must be the one STOK_HAREKET has in the statement below.
    const SqlKosulu s = GenelStokHareket::kosul(g, QStringLiteral("H"), true);
    // The joins are outer ones, so a movement whose warehouse, unit or VAT row is missing is not
    // lost through them. The VAT rate comes from the stock card's present group, not from the
    // movement.
    return TableSource::fromCondition(db,
               QStringLiteral("SELECT H.INDEXNO, H.TARIH, H.BELGENO, H.ISLEMTURU, H.STOKKODU, S.STOKAD, KT.KDVORAN, "
                              "D.DEPOADI, H.MIKTAR, B.BIRIMADI, H.TIPI, H.FIYAT, H.PARAKUR FROM STOK_HAREKET H "
                              "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                              "LEFT JOIN KDVTIPLERI KT ON KT.KDVGRUP = S.KDV "
                              "LEFT JOIN STOK_DEPO D ON D.DEPONO = H.DEPOKODU "
                              "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = H.BIRIM")
                   + s.whereIle() + QStringLiteral(" ORDER BY H.TARIH, H.BELGENO, H.INDEXNO"),
               s);
}

Report genelHareketListesi(const FirmaBasligi& firma, SourcePtr satirlar)
{
    return printKind(
        {.title = QStringLiteral("Genel Stok Hareket Listesi"),
         .columns = {tarihKolonu(QStringLiteral("TARİH"), 18),
                col(QStringLiteral("EVRAK/SERİ/NO"),
                    [](const Context& c) -> QVariant {
                        const QVariant v = c.field(QStringLiteral("ISLEMTURU"));
                        // Null turns into -1 and prints as an opening entry, where a plain toInt()
                        // would call it a delivery note.
                        const int i = v.isNull() ? -1 : v.toInt();
                        const QString tur = i == 0   ? QStringLiteral("IRS")
                                          : i == 1 ? QStringLiteral("FAT")
                                          : i == 2 ? QStringLiteral("S.FİŞ")
                                                   : QStringLiteral("DEVİR");
                        return tur + QStringLiteral(" / ") + c.text(QStringLiteral("BELGENO"));
                    },
                    32),
                col(QStringLiteral("STOK KOD"), QStringLiteral("STOKKODU"), 26),
                col(QStringLiteral("STOK AD"), QStringLiteral("STOKAD"), 48),
                num(QStringLiteral("KDV"), QStringLiteral("KDVORAN"), 10, QStringLiteral("0.##")),
                col(QStringLiteral("DEPO"), QStringLiteral("DEPOADI"), 22),
                num(QStringLiteral("MİKTAR"), QStringLiteral("MIKTAR"), 16, QStringLiteral(",0.##")),
                col(QStringLiteral("BİRİM"), QStringLiteral("BIRIMADI"), 12),
                col(QStringLiteral("H.TİPİ"),
                    [](const Context& c) -> QVariant {
                        const QVariant t = c.field(QStringLiteral("TIPI"));
                        // A null direction leaves the cell empty; 1 and 2 are entry and exit, and
                        // any other number prints as an opening entry.
                        return t.isNull() ? QVariant()
                                          : QVariant(t.toInt() == 1   ? QStringLiteral("GİRİŞ")
                                                     : t.toInt() == 2 ? QStringLiteral("ÇIKIŞ")
                                                                      : QStringLiteral("DEVİR"));
                    },
                    12),
                // An invoice's price holds its VAT: the price before it.
                col(QStringLiteral("B.FİYATI"),
                    [](const Context& c) -> QVariant {
                        const Decimal fiyat = c.decimal(QStringLiteral("FIYAT"));
                        // Only kind 1, the invoice, is stored with VAT; other kinds print the
                        // price as it is. A null kind reads as 0 here and so also passes
                        // unchanged.
                        if (c.field(QStringLiteral("ISLEMTURU")).toInt() != 1)
                            return QVariant::fromValue(fiyat);
                        const Decimal bolen = Decimal(100) + c.decimal(QStringLiteral("KDVORAN"));
                        // The rate is taken out by dividing, not by subtracting a percentage: 118
                        // at 18 percent gives 118 x 100 / 118 = 100. Six decimals are kept, and
                        // the format then shows at most four.
                        return QVariant::fromValue((fiyat * Decimal(100)).divide(bolen, 6));
                    },
                    20)
                    .right()
                    .fmt(QStringLiteral(",0.00##")),
                num(QStringLiteral("KDV li B.Fiyat"), QStringLiteral("FIYAT"), 20, QStringLiteral(",0.00##")),
                col(QStringLiteral("TUTARI"),
                    [](const Context& c) -> QVariant {
                        // The rate brings each line into one currency, which is what allows the
                        // column to be totalled: 2 pieces at 10 with a rate of 32.5 give 650.
                        // FIYAT is the stored price, so an invoice line's amount includes its VAT.
                        return QVariant::fromValue(carpim(c, QStringLiteral("FIYAT"))
                                                   * c.decimal(QStringLiteral("PARAKUR")));
                    },
                    26)
                    .right()
                    .fmt(QStringLiteral(",0.00"))
                    .summed()},
         .totals = {.fontSize = 7, .totalsCaption = QStringLiteral("Toplam Tutar :")},
         .page = PageSetup::a4(true)},
        firma, std::move(satirlar));
}

// The engine adds up each stock's sales, so the layout gets one row per stock. The quantity shown
// sums STOKMIKTAR, while sales and cost multiply prices by the movement's MIKTAR; the two fields
// must not be swapped. Profit is the difference of the two sums.
SourcePtr satisKarSatirlari(const QSqlDatabase& db, const Criteria& c, KarMaliyeti t, KarSirasi sira)
{
    const SqlKosulu s = karliSatislar(c, false);
    // The name replaces every %1 of the select in one arg() call, while the sort clause has a %1
    // of its own. The first four select columns must keep their order, because the sort refers to
    // them by number: choice 3 gives ORDER BY 4, 1, the lowest profit first and equal profits by
    // stock code.
    const QString maliyet = QStringLiteral("H.") + maliyetKolonu(t);
    // The order is the chosen column's place in the select (1 to 4).
    return TableSource::fromCondition(db,
               QStringLiteral("SELECT H.STOKKODU, SUM(H.STOKMIKTAR) AS MIKTAR, "
                              "SUM(MIKTAR_CARP_FIYAT(H.MIKTAR, H.TL_FIYAT)) AS FIYAT, "
                              "SUM(MIKTAR_CARP_FIYAT(H.MIKTAR, H.TL_FIYAT)) - SUM(MIKTAR_CARP_FIYAT(H.MIKTAR, %1)) "
                              "AS KAR, SUM(MIKTAR_CARP_FIYAT(H.MIKTAR, %1)) AS MALIYET, S.STOKAD "
                              "FROM STOK_HAREKET H JOIN STOK S ON S.STOKKODU = H.STOKKODU")
                       .arg(maliyet)
                   + s.whereIle() + QStringLiteral(" GROUP BY H.STOKKODU, S.STOKAD ORDER BY %1, 1").arg(int(sira) + 1),
               s);
}

Report satisKarDokumu(const FirmaBasligi& firma, KarMaliyeti t, SourcePtr satirlar)
{
    const QString baslik = t == KarMaliyeti::Ortalama ? QStringLiteral("STOK SATIŞ KAR DURUM RAPORU ANLIK ORTALAMA MALİYET")
                         : t == KarMaliyeti::Fifo     ? QStringLiteral("STOK SATIŞ KAR DURUM RAPORU ANLIK FIFO MALİYET")
                                                      : QStringLiteral("STOK SATIŞ KAR DURUM RAPORU ANLIK SON ALIŞ MALİYET");
    Report r = firmReport(firma, baslik, PageSetup::a4(true));
    r.main.source = std::move(satirlar);
    ColumnOptions o;
    o.totalsCaption = QStringLiteral("ALT TOPLAMLAR");
    addColumns(r,
               {col(QStringLiteral("STOKKODU"), QStringLiteral("STOKKODU"), 32),
                col(QStringLiteral("STOK ADI"), QStringLiteral("STOKAD"), 70),
                num(QStringLiteral("MİKTAR"), QStringLiteral("MIKTAR"), 22, QStringLiteral(",0.##")),
                num(QStringLiteral("SATIŞ TUTARI"), QStringLiteral("FIYAT"), 30).summed(),
                num(QStringLiteral("MALİYET"), QStringLiteral("MALIYET"), 30).summed(),
                col(QStringLiteral("KAR %"),
                    [](const Context& c) -> QVariant {
                        // Both figures are sums over the stock's sales, so larger sales weigh
                        // more. This differs from the average in karZararDokumu, where each sale
                        // counts the same.
                        return QVariant::fromValue(
                            karOrani(c.decimal(QStringLiteral("FIYAT")), c.decimal(QStringLiteral("MALIYET"))));
                    },
                    18)
                    .right()
                    .fmt(QStringLiteral(",0.00")),
                num(QStringLiteral("TOPLAM KAR"), QStringLiteral("KAR"), 30).summed(),
                col(QStringLiteral("ORTALAMA"),
                    [](const Context& c) -> QVariant {
                        const Decimal fiyat = c.decimal(QStringLiteral("FIYAT"));
                        const Decimal miktar = c.decimal(QStringLiteral("MIKTAR"));
                        // A zero quantity cannot be divided by, and a sales amount of zero or less
                        // is given no average; both print 0. Otherwise 150 for 4 pieces prints
                        // 37.50.
                        if (fiyat.sign() <= 0 || miktar.isZero())
                            return QVariant::fromValue(Decimal());
                        return QVariant::fromValue(fiyat.divide(miktar, 2));
                    },
                    24)
                    .right()
                    .fmt(QStringLiteral(",0.00"))},
               o);
    // The overall percentage, under the ratio column.
    Band& s = r.summary;
    // The sum is 189. It repeats the widths of the first five columns by hand, so a change to one
    // of those widths must be made here too or the percentage leaves its column.
    const double oranX = 32 + 70 + 22 + 30 + 30 + 5; // after five columns and their gaps
    // The text is placed in the last 5 units of the band, on the row of totals addColumns has just
    // made, so the height does not grow and this must come after that call.
    s.expr(oranX, s.height - 5, 18, 5,
           [](const Context& c) -> QVariant {
               // The overall ratio is worked out again from the two totals, as the stocks'
               // percentages cannot be added: sales of 1000 with a cost of 800 give 25.00. The
               // "sum:" names belong to the columns marked summed(), so both marks must stay.
               return QVariant::fromValue(
                   karOrani(c.sum(QStringLiteral("sum:FIYAT")), c.sum(QStringLiteral("sum:MALIYET"))));
           },
           QStringLiteral(",0.00"))
        .right()
        .bold()
        .size(8);
    return r;
}

Report genelStokRaporu(const QSqlDatabase& db, GenelStokRaporu tur, const Criteria& c)
{
    const FirmaBasligi firma = FirmaBasligi::oku(db);
    // The three direction flags are passed by position as entry, exit and opening, so their order
    // must follow the members of HareketTipleri.
    if (tur == GenelStokRaporu::HareketListesi)
        return genelHareketListesi(firma, genelHareketSatirlari(db, c,
                                                               {c.isOn(QStringLiteral("giris")),
                                                                c.isOn(QStringLiteral("cikis")),
                                                                c.isOn(QStringLiteral("devir"))}));
    const KarMaliyeti t = maliyetTuru(c);
    const int sira = c.choice(QStringLiteral("sira"));
    // The clamp keeps the number added into the sort clause between 1 and 4. A choice below 0
    // sorts by stock code, and one above 3 by profit.
    return satisKarDokumu(firma, t, satisKarSatirlari(db, c, t, KarSirasi(std::clamp(sira, 0, 3))));
}

} // namespace darvo::stock
