/*
 * Builds two printed reports over the entry and exit slips: a list with one row a slip and a
 * detail list with one row a slip line. The criteria given to the user and the SQL condition made
 * from the answers meet through shared field keys, so a key changed on one side must change on the
 * other. One condition serves both reports, which works because both queries call STOK_FIS by the
 * alias F. The report kinds are built once and kept, while the condition and the firm's header are
 * made anew for each print.
 */
#include "stock/StokFisRaporlari.h"

#include "accounts/SlipLookups.h"
#include "report/CriteriaFields.h"
#include "report/ReportKind.h"
#include "report/ValueFormat.h"

#include <array>

namespace darvo::stock {

using report::Criterion;
using report::Filter;
namespace fields = report::fields;

namespace {

// Ties the open/closed radio of stokFisKriterleri to its filter in stokFisKosulu.
const QString kFisKapali = QStringLiteral("kapali");

} // namespace

// Turns the user's answers into the condition for either report. Every column is qualified with F,
// so a query used with it must name STOK_FIS that way. COALESCE makes a slip with a null KAPALI
// count as open (0); without it such a slip would match neither 0 nor 1. The three values follow
// the order of the radio's options: a null for "Hepsi", 0 for open, 1 for closed.
SqlKosulu stokFisKosulu(const report::Criteria& c)
{
    // Entry and exit slips; an opening slip is neither.
    static const QList<Filter> kosullar{
        Filter::fixed(QStringLiteral("F.TIP IN (1, 2)")),
        report::saleKindFilter(QStringLiteral("F.TIP"), QStringLiteral("TUR")),
        Filter::codeRange(fields::Account, QStringLiteral("F.CARIKOD")),
        Filter::choice(kFisKapali, QStringLiteral("COALESCE(F.KAPALI, 0)"), {QVariant(), 0, 1}),
        report::returnsFilter(QStringLiteral("F.IADE"), QStringLiteral("IADE")),
        Filter::days(fields::Dates, QStringLiteral("F.TARIH")),
    };
    return report::condition(kosullar, c);
}

QList<Criterion> stokFisKriterleri()
{
    // The radio's captions must keep the order of the values in stokFisKosulu's KAPALI filter;
    // swapping two here would select the wrong slips without any error.
    return {
        Criterion::codeRange(fields::Account, QString(), &accountChoicesByCode, {},
                             {QStringLiteral("Cari Kod "), QStringLiteral("Ad Soyad ")}),
        Criterion::radio(kFisKapali, QString(),
                         {QStringLiteral("Hepsi"), QStringLiteral("Açık Stok Fişi"), QStringLiteral("Kapalı Stok Fişi")}),
        report::saleKind(QStringLiteral("Stok Fişi Türü ")),
        report::returnsChoice(),
        Criterion::dateRange(fields::Dates, QStringLiteral("Stok Fiş Tarihi"), Criterion::CheckBox, false),
    };
}

namespace {

// The three totals of the lines, one a line, right under the last column.
void detayToplamlari(report::Report& r, const report::ReportKind& kind)
{
    // Finds the right edge of the last column by adding each width and gap, then taking off the
    // gap after the last one. The detail list's widths add up to 258, so with a gap of 1 its
    // eleven columns give 269 and then 268. The kind must have at least one column, since last()
    // is called on the list.
    double sag = 0;
    for (const report::Column& k : kind.columns)
        sag += k.width + kind.totals.gap;
    sag -= kind.totals.gap;
    const double genislik = kind.columns.last().width;
    // The captions hold Turkish letters and are decoded as UTF-8 below; the field names are plain
    // ASCII, so Latin-1 is enough for them. Each field must be selected by the detail query.
    const struct {
        const char* baslik;
        const char* alan;
    } toplamlar[] = {{"İSKONTO TOPLAMI :", "ISKTOPLAM"},
                     {"MASRAF TOPLAMI :", "MASRAFTUTAR"},
                     {"GENEL TOPLAMI :", "TOPLAMTUTAR"}};
    // Starts just below the rule drawn at 0.5; each total then moves it down by one row height.
    double y = 1;
    r.summary.line(0, 0.5, sag);
    for (const auto& t : toplamlar) {
        const QString alan = QString::fromLatin1(t.alan);
        // The sum is registered under the same "sum:" name that the summary cell below asks for,
        // for example "sum:ISKTOPLAM".
        r.addSum(QStringLiteral("sum:") + alan, alan);
        // The caption's 50 units end where the amount begins. With a right edge of 268 and a last
        // column of 24, the caption runs from 194 to 244 and the amount from 244 to 268.
        r.summary.text(sag - genislik - 50, y, 50, kind.totals.rowHeight, QString::fromUtf8(t.baslik))
            .bold()
            .right()
            .size(kind.totals.fontSize);
        r.summary.sum(sag - genislik, y, genislik, kind.totals.rowHeight, QStringLiteral("sum:") + alan)
            .bold()
            .right()
            .size(kind.totals.fontSize);
        y += kind.totals.rowHeight;
    }
    // After the loop y is 1 plus three row heights, so the band is just tall enough for all the
    // totals.
    r.summary.height = y;
}

} // namespace

const report::ReportKind& stokFisListesi(StokFisRaporu tur)
{
    using report::col;
    using report::Context;
    using report::num;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const auto kinds = [] {
        // Anything but 1 reads as a sale, which holds only because stokFisKosulu limits TIP to 1
        // and 2.
        const auto tip = [](const Context& c) -> QVariant {
            return c.field(QStringLiteral("TIP")).toInt() == 1 ? QStringLiteral("ALIŞ") : QStringLiteral("SATIŞ");
        };
        const auto cari = [](const Context& c) -> QVariant {
            return c.text(QStringLiteral("CARIKOD")) + QStringLiteral(" ") + c.text(QStringLiteral("CARIAD"));
        };
        report::ColumnOptions fisler;
        fisler.totalsCaption = QStringLiteral("Toplamları :");
        fisler.countCaption = QStringLiteral("Listelenen Kayıt Sayısı :");
        // The query ends before its WHERE and the order is a separate text, so the condition can
        // go between them; the order's leading space keeps the words apart. Left joins keep slips
        // that have no matching account or invoice. INDEXNO settles the order of slips with the
        // same date and number.
        report::ReportKind liste{
            QStringLiteral("STOK FİŞ LİSTESİ"),
            QStringLiteral("SELECT F.INDEXNO, F.TIP, CAST(F.TARIH AS DATE) AS TARIH, F.FISNO, "
                           "CAST(F.ODEME_TARIHI AS DATE) AS ODEME_TARIHI, F.CARIKOD, C.ADISOYADI AS CARIAD, "
                           "FT.FATNO, F.ARATOPLAM, F.TOPISKONTO, F.TOPLAMMASRAF, F.GENELTOPLAM "
                           "FROM STOK_FIS F "
                           "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD "
                           "LEFT JOIN FATURA FT ON FT.INDEXNO = F.FATURANO"),
            QStringLiteral(" ORDER BY F.TARIH, F.FISNO, F.INDEXNO"),
            {col(QStringLiteral("TARİH"), report::tarihAlani(QStringLiteral("TARIH")), 17),
             col(QStringLiteral("FİŞ NO"), QStringLiteral("FISNO"), 17),
             col(QStringLiteral("VADE"), report::tarihAlani(QStringLiteral("ODEME_TARIHI")), 17),
             col(QStringLiteral("TİPİ"), tip, 11),
             col(QStringLiteral("CARİ"), cari, 38),
             col(QStringLiteral("FAT NO"), QStringLiteral("FATNO"), 14),
             num(QStringLiteral("ARATOPLAM "), QStringLiteral("ARATOPLAM"), 17).summed(),
             num(QStringLiteral("İSK TOP"), QStringLiteral("TOPISKONTO"), 15).summed(),
             num(QStringLiteral("MAS TOP"), QStringLiteral("TOPLAMMASRAF"), 15).summed(),
             num(QStringLiteral("GENEL TOPLAM "), QStringLiteral("GENELTOPLAM"), 19).summed()},
            fisler};
        // H.LINEINDEX holds the INDEXNO of the line's slip. That join is an inner one, so a slip
        // without lines is missing here though the slip list shows it; a line whose stock or unit
        // is not found still prints. The options stay empty because detayToplamlari, passed last,
        // draws the totals under each other.
        report::ReportKind detay{
            QStringLiteral("STOK FİŞ DETAY LİSTESİ"),
            QStringLiteral("SELECT H.INDEXNO, H.LINEINDEX, H.STOKKODU, S.STOKAD, H.BIRIM, B.BIRIMADI, H.MIKTAR, "
                           "H.FIYAT, H.TOPLAMTUTAR, H.PARABIRIMI, H.PARAKUR, H.ISKTOPLAM, H.MASRAFTUTAR, "
                           "H.NETFIYAT, F.TIP, CAST(F.TARIH AS DATE) AS TARIH, F.FISNO, F.CARIKOD, "
                           "C.ADISOYADI AS CARIAD "
                           "FROM STOK_FIS_HAREKET H "
                           "JOIN STOK_FIS F ON F.INDEXNO = H.LINEINDEX "
                           "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                           "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = H.BIRIM "
                           "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = F.CARIKOD"),
            QStringLiteral(" ORDER BY F.TARIH, F.FISNO, F.INDEXNO, H.INDEXNO"),
            {col(QStringLiteral("Tarih :"), report::tarihAlani(QStringLiteral("TARIH")), 18),
             col(QStringLiteral("Fiş No :"), QStringLiteral("FISNO"), 18),
             col(QStringLiteral("Tipi:"), tip, 12),
             col(QStringLiteral("Cari :"), QStringLiteral("CARIAD"), 44),
             col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), 50),
             col(QStringLiteral("Birim"), QStringLiteral("BIRIMADI"), 14),
             num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 18, report::quantityPattern()),
             num(QStringLiteral("Fiyat"), QStringLiteral("FIYAT"), 20, report::unitPricePattern()),
             num(QStringLiteral("İskonto Top"), QStringLiteral("ISKTOPLAM"), 20),
             num(QStringLiteral("Masraf Top"), QStringLiteral("MASRAFTUTAR"), 20),
             num(QStringLiteral("Toplam Fiyat"), QStringLiteral("TOPLAMTUTAR"), 24)},
            {},
            report::PageSetup::a4(true),
            &detayToplamlari};
        return std::array<report::ReportKind, 2>{liste, detay};
    }();
    // The enum value is the index, so the array must keep the order of StokFisRaporu: the slip
    // list at 0, the detail list at 1. A value outside these throws std::out_of_range.
    return kinds.at(std::size_t(tur));
}

report::Report stokFisRaporu(const QSqlDatabase& db, StokFisRaporu tur, const report::Criteria& c)
{
    return report::kindReport(db, stokFisListesi(tur), stokFisKosulu(c),
                              report::FirmaBasligi::oku(db, tur == StokFisRaporu::Liste ? QStringLiteral(" * ")
                                                                                         : QStringLiteral(" - ")));
}

} // namespace darvo::stock
