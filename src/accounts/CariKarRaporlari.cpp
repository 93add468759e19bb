/*
 * Builds two account reports, the profit analysis of sales lines and the general activity list. In
 * both, the user's criteria become one SQL condition, the condition opens a dataset, and a layout
 * function turns the rows into a printable report. The profit report also runs a separate
 * aggregate under the same condition and cost choice, so its bottom totals belong to the rows
 * printed. The layout functions query nothing themselves: rows, firm heading and profit totals are
 * handed to them, and the rows must already be open.
 */
#include "accounts/CariKarRaporlari.h"
#include "accounts/CariDokumAlanlari.h"

#include "accounts/CariDokumleri.h"
#include "accounts/CariIslemAdlari.h"
#include "db/Connection.h"
#include "document/FisListesi.h"
#include "db/Formats.h"
#include "report/FirmReport.h"
#include "report/ReportSource.h"
#include "report/ValueFormat.h"

#include <QSqlQuery>

namespace darvo {

using report::Context;
using report::Criterion;
using report::Filter;

namespace {

// Keys that tie a criterion on the form to the filter or choice that reads it. Both sides must use
// the same key, also where the criterion comes from cariKriterleri.
const QString kStok = QStringLiteral("stok");
const QString kCari = QStringLiteral("cari");
const QString kMaliyet = QStringLiteral("maliyet");
const QString kTipi = QStringLiteral("tipi");
const QString kTuru = QStringLiteral("turu");
const QString kDikey = QStringLiteral("dikey");

// The lines counted for profit and the accounts they belong to.
const QString kKarKaynagi = QStringLiteral(" FROM STOK_HAREKET H JOIN CARI_BASLIK C ON C.CARIKOD = H.CARIKOD "
                                           "WHERE H.TIPI = 2 AND H.ISLEMTURU IN (1, 2) AND H.KAR = 1");

// The unit sales price as SQL. An empty price counts as 0, since a null would make the whole
// difference and the line's profit null.
QString fiyatIfadesi()
{
    return QStringLiteral("COALESCE(H.TL_FIYAT, 0)");
}

// The unit cost as SQL, from the line's average or last-purchase column, empty counting as 0. It
// is a single call, so callers can put it after a minus sign without brackets.
QString maliyetIfadesi(MaliyetTuru m)
{
    return m == MaliyetTuru::Ortalama ? QStringLiteral("COALESCE(H.MALIYETORT, 0)")
                                      : QStringLiteral("COALESCE(H.SONMALIYET, 0)");
}

} // namespace

// ---------------------------------------------------------------- profit

MaliyetTuru cariKarMaliyeti(const report::Criteria& c)
{
    // Choice 0 is the first radio button in cariKarKriterleri, the average cost; any other value
    // means the last purchase cost. Reordering the buttons would swap the costs.
    return c.choice(kMaliyet) == 0 ? MaliyetTuru::Ortalama : MaliyetTuru::SonAlis;
}

// Code and name pairs for the stock criterion's pick list, sorted by code and read afresh from
// STOK at each call.
QList<QPair<QString, QString>> stokKodlariVeAdlari(const QSqlDatabase& db)
{
    QList<QPair<QString, QString>> l;
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT S.STOKKODU, S.STOKAD FROM STOK S ORDER BY S.STOKKODU"));
    while (q.next())
        l.append({q.value(0).toString(), q.value(1).toString()});
    return l;
}

QList<Criterion> cariKarKriterleri()
{
    // Stock is asked as a range of codes but the account as a single one, which is why
    // cariKarKosulu filters them with codeRange and equals.
    QList<Criterion> k{
        Criterion::codeRange(kStok, QString(), report::accountChoices(&stokKodlariVeAdlari), {},
                             {QStringLiteral("Stok Kodu :"), QStringLiteral("Stok Adı :")}),
        Criterion::code(kCari, report::accountChoices(&cariKodlariVeAdlari),
                        {QStringLiteral("Cari Kod :"), QStringLiteral("Cari Adı :")}, QStringLiteral("<Seçimsiz>")),
    };
    k << cariKriterleri(CariKriterKutulari::Tarih);
    k << Criterion::radio(kMaliyet, QStringLiteral("Maliyet Türü"),
                          {QStringLiteral("Ortalam Maliyet"), QStringLiteral("Son Alış Maliyet")}, 1);
    return k;
}

// Shared by the rows and the totals, so a filter added here reaches both. The columns carry the
// alias H of kKarKaynagi, and each filter has its own parameter prefix, so their values cannot
// collide within one statement.
SqlKosulu cariKarKosulu(const report::Criteria& c)
{
    return report::condition({Filter::equals(kCari, QStringLiteral("H.CARIKOD"), QStringLiteral("KCARI")),
                              Filter::codeRange(kStok, QStringLiteral("H.STOKKODU"), QStringLiteral("KSTOK")),
                              Filter::days(QStringLiteral("tarih"), QStringLiteral("H.TARIH"), QStringLiteral("KT"))},
                             c);
}

// Opens the profit lines with the card's fields repeated on each row for the account block. Unit
// profit is price less cost: a price of 12.50 and a cost of 10 give BIRIM_KAR 2.50, which is then
// multiplied by the quantity for SATIR_KAR.
void cariKarSatirlariniAc(Dataset& ds, const report::Criteria& k)
{
    const SqlKosulu kosul = cariKarKosulu(k);
    const QString fiyat = fiyatIfadesi();
    const QString maliyet = maliyetIfadesi(cariKarMaliyeti(k));
    // The stock join is slipped in before the " WHERE " of kKarKaynagi, which must contain that
    // word once, with a space on both sides. As a left join it keeps lines whose stock card is
    // gone. Sorting by CARIKOD first keeps an account's lines together for the group in
    // cariKarDokumu.
    const QString sql =
        QStringLiteral("SELECT C.CARIKOD, C.ADISOYADI, C.HANGIADRES, C.EVADRES1, C.EVADRES2, C.ISADRES1, C.ISADRES2, "
                       "C.ISTEL, C.ISFAX, C.MOBIL, C.EVTEL, C.ISTEL_2, C.TOPLAMBORC, C.TOPLAMALACAK, C.BAKIYE, "
                       "H.INDEXNO, H.STOKKODU, S.STOKAD, H.BELGENO, H.ISLEMTURU, H.TARIH, H.MIKTAR, ")
        + fiyat + QStringLiteral(" AS SATIS_FIYATI, ") + maliyet + QStringLiteral(" AS BIRIM_MALIYET, ") + fiyat
        + QStringLiteral(" - ") + maliyet + QStringLiteral(" AS BIRIM_KAR, MIKTAR_CARP_FIYAT(H.MIKTAR, ") + fiyat
        + QStringLiteral(" - ") + maliyet + QStringLiteral(") AS SATIR_KAR")
        + QString(kKarKaynagi).replace(QStringLiteral(" WHERE "),
                                       QStringLiteral(" LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU WHERE "))
        + kosul.veIle() + QStringLiteral(" ORDER BY C.CARIKOD, H.TARIH, H.INDEXNO");
    kosul.okumayaAc(ds, sql);
}

// Sums in the database what cariKarSatirlariniAc lists. The stock join is left out because no name
// is needed and, being a left join, it filters nothing.
CariKarToplami cariKarToplami(const QSqlDatabase& db, const report::Criteria& k)
{
    const SqlKosulu kosul = cariKarKosulu(k);
    const QString fiyat = fiyatIfadesi();
    const QString maliyet = maliyetIfadesi(cariKarMaliyeti(k));
    // Profit is summed from the same per-line expression as SATIR_KAR, not taken as the difference
    // of the other two sums, so it follows the printed column. COALESCE turns the null sum of an
    // empty selection into 0.
    const auto t = report::TableSource::fromCondition(
        db,
        QStringLiteral("SELECT COALESCE(SUM(MIKTAR_CARP_FIYAT(H.MIKTAR, %1)), 0), "
                       "COALESCE(SUM(MIKTAR_CARP_FIYAT(H.MIKTAR, %2)), 0), "
                       "COALESCE(SUM(MIKTAR_CARP_FIYAT(H.MIKTAR, %1 - %2)), 0)")
                .arg(fiyat, maliyet)
            + kKarKaynagi + kosul.veIle(),
        kosul);
    CariKarToplami top;
    if (t->rowCount() > 0) {
        top.fiyat = report::toDecimal(t->value(0, 0));
        top.maliyet = report::toDecimal(t->value(0, 1));
        top.kar = report::toDecimal(t->value(0, 2));
    }
    return top;
}

// Profit as a percentage of cost, not of price: 2.50 on a cost of 10 gives 25. A zero or negative
// cost gives 0, which also avoids dividing by zero.
Decimal karOrani(const Decimal& birimKar, const Decimal& birimMaliyet)
{
    if (birimMaliyet.sign() <= 0)
        return Decimal();
    return (birimKar * Decimal(100)).divide(birimMaliyet, 4);
}

// Lays out rows opened by cariKarSatirlariniAc. `maliyet` changes only the captions here, so it
// must be the choice the rows and `toplam` were computed with.
report::Report cariKarDokumu(const report::FirmaBasligi& firma, MaliyetTuru maliyet, const Dataset& satirlar,
                             const CariKarToplami& toplam)
{
    using report::col;
    using report::num;
    report::Report r;
    r.page = report::PageSetup::a4(true);
    r.title = QStringLiteral("CARİ KAR / ZARAR ANALİZ");
    report::addFirmHeader(r, firma, r.title);
    r.main.source = report::TableSource::fromDataset(satirlar);
    const bool son = maliyet == MaliyetTuru::SonAlis;

    // The order matters beyond the print: the summary finds its columns by position in this list.
    const QList<report::Column> kolonlar{
        col(QStringLiteral("Stok Kodu "), QStringLiteral("STOKKODU"), 24),
        col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), 56),
        col(QStringLiteral("Belge No"), QStringLiteral("BELGENO"), 20),
        col(QStringLiteral("İşlem Türü"),
            [](const Context& c) -> QVariant {
                // Null is mapped to -1 so that it lands in the default branch; converted directly
                // it could become 0 and print as "Irsaliye". Rows from kKarKaynagi carry only 1 or
                // 2.
                const QVariant t = c.field(QStringLiteral("ISLEMTURU"));
                switch (t.isNull() ? -1 : t.toInt()) {
                case 0: return QStringLiteral("Irsaliye");
                case 1: return QStringLiteral("Fatura");
                case 2: return QStringLiteral("Stok Fişi");
                default: return QStringLiteral("DEVİR");
                }
            },
            18),
        col(QStringLiteral("Tarih "), report::tarihAlani(QStringLiteral("TARIH")), 18),
        num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 18, QStringLiteral(",0.####")),
        num(son ? QStringLiteral("Birim Fiyat") : QStringLiteral("Satış Birim Fiyat"), QStringLiteral("SATIS_FIYATI"), 22),
        num(son ? QStringLiteral("Son Alış Birim Maliyet") : QStringLiteral("Ortalam Birim Maliyet"),
            QStringLiteral("BIRIM_MALIYET"), 24),
        num(QStringLiteral("Birim Kar / Zarar "), QStringLiteral("BIRIM_KAR"), 22),
        col(QStringLiteral("K/Z Oran "),
            [](const Context& c) -> QVariant {
                // Worked out per row while printing, so the zero-cost rule stays in karOrani and
                // not in the SQL.
                return QVariant::fromValue(
                    karOrani(c.decimal(QStringLiteral("BIRIM_KAR")), c.decimal(QStringLiteral("BIRIM_MALIYET"))));
            },
            18)
            .right()
            .fmt(QStringLiteral("'%' ###,##0.##")),
        num(QStringLiteral("Toplam Kar / Zarar"), QStringLiteral("SATIR_KAR"), 24),
    };
    report::ColumnOptions o;
    o.headerHeight = 8;
    // Fills the column header, so it has to come before the loop that sets its captions to wrap.
    // The header height of 8 leaves room for their second line.
    report::addColumns(r, kolonlar, o);
    // The long captions break into two lines.
    for (report::Element& e : r.columnHeader.elements)
        if (e.kind == report::Element::Kind::Text)
            e.wrapped();

    // Each account's block over its lines.
    report::Group& g = r.main.groupBy(QStringLiteral("CARIKOD"));
    report::Band& h = g.header;
    h.line(0, 0.5, r.page.contentWidth());
    h.text(0, 1.5, 26, 5, QStringLiteral("Cari  Bilgileri ")).bold().size(8);
    h.expr(26, 1.5, 140, 5,
           [](const Context& c) -> QVariant {
               // The card's fields are the same on all rows of an account, so the block can take
               // them from the group's current row.
               return c.text(QStringLiteral("CARIKOD")).trimmed() + QStringLiteral(" - ")
                      + c.text(QStringLiteral("ADISOYADI")).trimmed();
           })
        .bold()
        .size(8);
    h.text(0, 6.5, 26, 5, QStringLiteral("Adres :")).bold().size(8);
    h.expr(26, 6.5, 140, 5, cariSeciliAdres).size(8);
    h.text(0, 11.5, 26, 5, QStringLiteral("Telefon :")).bold().size(8);
    h.expr(26, 11.5, 140, 5, cariTelefonSatiri).size(8);
    const QString tamSayi = QStringLiteral("###,###,###,###,###,###");
    // Caption and dataset field of the three figures at the right of the block. The captions are
    // UTF-8, the field names plain ASCII.
    const struct {
        const char* baslik;
        const char* alan;
    } bakiyeler[] = {{"TL Genel Borç Toplam :", "TOPLAMBORC"},
                     {"TL Genel Alacak Toplam :", "TOPLAMALACAK"},
                     {"TL Genel Bakiye :", "BAKIYE"}};
    // Steps through 1.5, 6.5 and 11.5, the same heights as the name, address and telephone lines
    // on the left.
    double y = 1.5;
    for (const auto& b : bakiyeler) {
        h.text(185, y, 40, 5, QString::fromUtf8(b.baslik)).bold().size(8);
        const QString alan = QString::fromLatin1(b.alan);
        // Printed without a sign; for the balance the letter beside it tells the side. The field
        // name is captured by value because the expression runs later, when this loop is over.
        h.expr(225, y, 36, 5, [alan](const Context& c) -> QVariant { return QVariant::fromValue(c.decimal(alan).abs()); },
               tamSayi)
            .right()
            .size(8);
        y += 5;
    }
    h.expr(262, 11.5, 12, 5,
           [](const Context& c) -> QVariant {
               // A balance above zero is marked "(B)", anything else, zero included, "(A)". The
               // mark stands at 11.5, the height of the balance line.
               return c.decimal(QStringLiteral("BAKIYE")).sign() > 0 ? QStringLiteral("(B)") : QStringLiteral("(A)");
           })
        .size(8);
    h.height = 17;

    // "Satır Sayısı :" and the totals of the grouped query, each under its column.
    r.addCount(QStringLiteral("satir"));
    // Must use the same gap as addColumns did, or the totals drift away from their columns.
    const QList<double> sol = report::columnLefts(kolonlar, o.gap);
    report::Band& s = r.summary;
    s.line(0, 0.5, sol.last() + kolonlar.last().width);
    s.text(0, 1.5, 26, 5, QStringLiteral("Satır Sayısı :")).bold().size(8);
    s.sum(26, 1.5, 20, 5, QStringLiteral("satir"), QStringLiteral("0")).size(8);
    s.text(sol[6] - 32, 1.5, 30, 5, QStringLiteral("Alt Toplamlar :")).bold().right().size(8);
    // Positions in `kolonlar` counted from 0: 6 is the sales price, 7 the unit cost, 10 the line's
    // profit. Adding or moving a column before them means changing these numbers. The first two
    // are totals of quantity times price and cost, not sums of the unit figures above them.
    const struct {
        int kolon;
        Decimal deger;
    } toplamlar[] = {{6, toplam.fiyat}, {7, toplam.maliyet}, {10, toplam.kar}};
    for (const auto& t : toplamlar) {
        // Copied so that the expression owns its value; the array is gone by the time the report
        // is printed.
        const Decimal d = t.deger;
        s.expr(sol[t.kolon], 1.5, kolonlar[t.kolon].width, 5, [d](const Context&) { return QVariant::fromValue(d); },
               QStringLiteral(",0.00"))
            .bold()
            .right()
            .size(8);
    }
    s.height = 8;
    return r;
}

// Reads the rows, the captions' cost type and the totals from the same criteria, which keeps the
// three in step. `ds` ends with this function, so the returned report must not depend on it.
report::Report cariKarRaporu(const QSqlDatabase& db, const report::Criteria& c)
{
    Dataset ds(db);
    cariKarSatirlariniAc(ds, c);
    return cariKarDokumu(report::FirmaBasligi::oku(db), cariKarMaliyeti(c), ds, cariKarToplami(db, c));
}

// ---------------------------------------------------------------- activity

QStringList faaliyetTurleri()
{
    // Positions 0 to 13 are the ISLEMKODU values themselves, since the ticks are filtered against
    // that column. Keep the order and add new names only at the end.
    return {QStringLiteral("Devir"),          QStringLiteral("Satış Faturası"),    QStringLiteral("Alış Faturası"),
            QStringLiteral("Tediye Fişi"),    QStringLiteral("Tahsilat Fişi"),     QStringLiteral("Virman"),
            QStringLiteral("Havale"),         QStringLiteral("Visa Komisyon"),     QStringLiteral("Toplu Tediye Fişi "),
            QStringLiteral("Toplu Tahsilat Fişi"), QStringLiteral("Stok Giriş Fişi"), QStringLiteral("Stok Çıkış Fişi"),
            QStringLiteral("Kasa Giriş Fişi "), QStringLiteral("Kasa Çıkış Fişi")};
}

QList<Criterion> cariFaaliyetKriterleri()
{
    // The account range comes from the shared criteria; the rest is this report's own. The three
    // movement types stand at positions 0, 1 and 2, their TIPI values.
    QList<Criterion> k = cariKriterleri(CariKriterKutulari::Kod);
    k << Criterion::dateRange(QStringLiteral("tarih"), QStringLiteral("Tarih Sınırı Uygula"), Criterion::CheckBox, false,
                              report::StartDay::YearStart, report::StartDay::Today)
      << Criterion::checks(kTipi, QStringLiteral(" İşlem Tipi"),
                           {QStringLiteral("Devir"), QStringLiteral("Giriş"), QStringLiteral("Çıkış")}, true, 1)
      << Criterion::checks(kTuru, QStringLiteral("İşlem Türü"), faaliyetTurleri(), true, 7)
             .withButtons(QStringLiteral("Tümünü Seç "), QStringLiteral("Seçimi Çevir"))
      << Criterion::check(kDikey, QStringLiteral("Dikey Yazdır"));
    return k;
}

// Reads the keys set up in cariFaaliyetKriterleri. All four filters are on the movement table H,
// so the joined names play no part in choosing rows.
SqlKosulu cariFaaliyetKosulu(const report::Criteria& c)
{
    return report::condition({Filter::codeRange(kCari, QStringLiteral("H.CARIKOD"), QStringLiteral("GKOD")),
                              Filter::days(QStringLiteral("tarih"), QStringLiteral("H.TARIHSAAT"), QStringLiteral("GT")),
                              Filter::ticked(kTipi, QStringLiteral("H.TIPI"), QStringLiteral("GTIP")),
                              Filter::ticked(kTuru, QStringLiteral("H.ISLEMKODU"), QStringLiteral("GTUR"))},
                             c);
}

void cariFaaliyetRaporunuAc(Dataset& ds, const report::Criteria& k)
{
    // Left joins keep a movement even when its card or type name is missing; only the name is then
    // empty. INDEXNO closes the sort, so movements with the same time and document number still
    // come in a fixed order.
    fisListesiniAc(ds,
                   QStringLiteral("H.INDEXNO, H.CARIKOD, B.ADISOYADI, H.TARIHSAAT, H.ISLEMKODU, H.ISLEMNO, H.DOSYANO, "
                                  "H.BORC, H.ALACAK, H.IADE, H.ACIKLAMA, H.TIPI, T.LISTE_ADI AS TIPI_ADI"),
                   QStringLiteral("CARI_HAREKET H "
                                  "LEFT JOIN CARI_BASLIK B ON B.CARIKOD = H.CARIKOD "
                                  "LEFT JOIN CARI_HAREKET_TIPLERI T ON T.TIPI = H.TIPI"),
                   cariFaaliyetKosulu(k), QStringLiteral("H.TARIHSAAT, H.DOSYANO, H.INDEXNO"));
}

// Codes 12 and 13 are called cash entry and exit here, like their tick boxes, where the shared
// table has "Kasa Tahsilat Fişi" and "Kasa Tediye Fişi". Everything else goes to cariIslemAdi, so
// 3 gives "Tediye Fişi", a null gives blank and an unknown code "Tanınsız".
QString faaliyetIslemAdi(const QVariant& islemKodu)
{
    if (!islemKodu.isNull() && !islemKodu.toString().isEmpty()) {
        switch (islemKodu.toInt()) {
        case 12: return QStringLiteral("Kasa Giriş Fişi");
        case 13: return QStringLiteral("Kasa Çıkış Fişi");
        default: break;
        }
    }
    return cariIslemAdi(islemKodu, IslemAdlari::Tam);
}

// The upright layout of the activity rows. Unlike the profit report, its totals are added up from
// the printed rows and need no second query.
report::Report cariFaaliyetDikeyDokumu(const report::FirmaBasligi& firma, const Dataset& satirlar)
{
    using report::col;
    using report::num;
    report::Report r;
    r.page = report::PageSetup::a4();
    r.title = QStringLiteral("CARİ GENEL FAALİYET RAPORU");
    report::addFirmHeader(r, firma, r.title);
    r.main.source = report::TableSource::fromDataset(satirlar);
    const QString bicim = QStringLiteral("###,###,###,###,###,##0.##");
    const QList<report::Column> kolonlar{
        col(QStringLiteral("Cari Ad"), QStringLiteral("ADISOYADI"), 50),
        col(QStringLiteral("İşlem "), QStringLiteral("TIPI_ADI"), 14),
        col(QStringLiteral("Tarih "),
            [](const Context& c) -> QVariant {
                return formatDate(c.field(QStringLiteral("TARIHSAAT")).toDateTime().date());
            },
            18),
        col(QStringLiteral("İşlem Türü"),
            [](const Context& c) -> QVariant { return faaliyetIslemAdi(c.field(QStringLiteral("ISLEMKODU"))); }, 30),
        col(QStringLiteral("Dosya No "), QStringLiteral("DOSYANO"), 24),
        num(QStringLiteral("Borç "), QStringLiteral("BORC"), 24, bicim),
        num(QStringLiteral("Alacak "), QStringLiteral("ALACAK"), 24, bicim),
    };
    report::ColumnOptions o;
    report::addColumns(r, kolonlar, o);

    // The names given here are the ones the summary's expressions ask for, so they must be changed
    // together.
    r.addCount(QStringLiteral("kayit"));
    r.addSum(QStringLiteral("borc"), QStringLiteral("BORC"));
    r.addSum(QStringLiteral("alacak"), QStringLiteral("ALACAK"));
    report::Band& s = r.summary;
    const double w = r.page.contentWidth();
    s.line(0, 0.5, w);
    const struct {
        const char* baslik;
        report::Expr deger;
    } satirlar2[] = {
        {"Kayıt Sayısı :", [](const Context& c) -> QVariant { return c.count(QStringLiteral("kayit")); }},
        {"Toplam Borç :", [](const Context& c) -> QVariant { return QVariant::fromValue(c.sum(QStringLiteral("borc"))); }},
        {"Toplam Alacak :",
         [](const Context& c) -> QVariant { return QVariant::fromValue(c.sum(QStringLiteral("alacak"))); }},
        {"Toplam Bakiye :",
         [](const Context& c) -> QVariant {
             // The balance is taken from the two sums, so debits of 1500 and credits of 1200 give
             // 300, and an excess of credits comes out negative.
             return QVariant::fromValue(c.sum(QStringLiteral("borc")) - c.sum(QStringLiteral("alacak")));
         }},
    };
    double y = 1.5;
    for (const auto& t : satirlar2) {
        s.text(w - 80, y, 40, 5, QString::fromUtf8(t.baslik)).bold().right().size(8);
        // Only the first line, at 1.5, is below 2: it is the row count and gets no amount format.
        // The lines at 6.5, 11.5 and 16.5 are amounts.
        s.expr(w - 38, y, 38, 5, t.deger, y < 2 ? QString() : bicim).right().size(8);
        y += 5;
    }
    // After four lines `y` is 21.5, so the band grows by itself when a total is added.
    s.height = y + 1;
    return r;
}

report::Report cariFaaliyetRaporu(const QSqlDatabase& db, const report::Criteria& c)
{
    Dataset ds(db);
    cariFaaliyetRaporunuAc(ds, c);
    // The tick changes only the layout; both prints show the same rows in the same order.
    if (c.isOn(kDikey))
        return cariFaaliyetDikeyDokumu(report::FirmaBasligi::oku(db), ds);
    return genelFaliyetDokumu(report::FirmaBasligi::oku(db, QStringLiteral(" * ")), ds, false);
}

} // namespace darvo
