/*
 * Defines the dispatch-note reports: the criteria the user fills in, the filters that turn them
 * into SQL, and the query and columns of each list. irsaliyeRaporu joins the three: it takes the
 * list's definition from irsaliyeListesi, the condition from irsaliyeRaporKosulu, and the firm's
 * heading from the database. Criteria and filters meet only through their keys, and the filters
 * reach the queries only through the alias I, so a change to either has to be made on both sides.
 */
#include "dispatch/IrsaliyeRapor.h"
#include "accounts/AccountLookups.h"

#include "accounts/SlipLookups.h"
#include "dispatch/IrsaliyeListe.h"
#include "report/CriteriaFields.h"
#include "report/ReportKind.h"

#include <array>

namespace darvo::dispatch {

using report::Criterion;
using report::Filter;
namespace fields = report::fields;

namespace {

// The key under which the invoiced choice is stored by irsaliyeKriterleri and read by the filter
// list below. It has to stand above that list, which copies it while the file's constants are
// initialised in order. The filter's values follow the radio's positions: position 1,
// "Faturalaşmamış", takes the second value, 0, and position 2 takes 1, while the null at position
// 0 stands for no restriction.
const QString Fatura = QStringLiteral("fatura");

// Every list falls on the note's own columns, also where its lines are joined.
const QList<Filter> kosullar{
    Filter::codeRange(fields::Account, QStringLiteral("I.CARIKOD")),
    Filter::equals(fields::SpecialCode, QStringLiteral("I.OZELKOD")),
    Filter::equals(fields::Centre, QStringLiteral("I.S_MERKEZI")),
    Filter::choice(Fatura, QStringLiteral("COALESCE(I.FATURALASTIMI, 0)"), {QVariant(), 0, 1}),
    report::saleKindFilter(QStringLiteral("I.TIP"), QStringLiteral("TUR")),
    report::returnsFilter(QStringLiteral("COALESCE(I.IADE, 0)"), QStringLiteral("IADE")),
    Filter::days(fields::Dates, QStringLiteral("I.TARIH")),
};

} // namespace

// One condition serves all three lists, so each query has to name IRSALIYE as I. A filter on a
// column of the joined line table would fail in the two lists that do not join it.
SqlKosulu irsaliyeRaporKosulu(const report::Criteria& c)
{
    return report::condition(kosullar, c);
}

// The order here is the order on screen, and the keys tie each entry to its filter. The captions
// of the invoiced radio can be reworded freely, but moving one changes which value its position
// selects in the filter list.
QList<Criterion> irsaliyeKriterleri()
{
    return {
        Criterion::codeRange(fields::Account, QString(), &accountChoicesByCode,
                             {QStringLiteral("Başlangıç Cari :"), QStringLiteral("Bitiş Cari :")},
                             {QStringLiteral("Cari Kod"), QStringLiteral("Cari Adı")}),
        Criterion::combo(fields::SpecialCode, QStringLiteral("Özel Kod 1 :"), &irsaliyeOzelKodlari,
                         QStringLiteral("<Seçimsiz>")),
        Criterion::combo(fields::Centre, QStringLiteral("S Merkezi"), report::lookupChoices(Lookup::ActiveCentres),
                         QStringLiteral("<Hepsi>")),
        Criterion::radio(Fatura, QString(),
                         {QStringLiteral("Hepsi"), QStringLiteral("Faturalaşmamış"), QStringLiteral("Faturalaşmış")},
                         1),
        report::saleKind(QStringLiteral("İrsaliye Türü "), 2),
        report::returnsChoice(),
        Criterion::dateRange(fields::Dates, QStringLiteral("İrsaliye Tarihi"), Criterion::CheckBox, false),
    };
}

// The reference points into a static array built on the first call, so it stays valid for the rest
// of the run and callers may keep it.
const report::ReportKind& irsaliyeListesi(IrsaliyeRaporTuru tur)
{
    using report::col;
    using report::Context;
    using report::num;
    static const auto kinds = [] {
        // Makes a column function that shows code and name in one cell: "120" and "Deniz" give
        // "120 Deniz". The two field names are captured by value because the returned function
        // outlives this call.
        const auto cari = [](const QString& kod, const QString& ad) {
            return [kod, ad](const Context& c) -> QVariant { return c.text(kod) + QStringLiteral(" ") + c.text(ad); };
        };
        // Only TIP 1 reads as a purchase; any other value, a null included, shows as "SATIŞ".
        const auto tip = [](const Context& c) -> QVariant {
            return c.field(QStringLiteral("TIP")).toInt() == 1 ? QStringLiteral("ALIŞ") : QStringLiteral("SATIŞ");
        };
        report::ColumnOptions o;
        o.totalsCaption = QStringLiteral("Toplamları :");
        o.countCaption = QStringLiteral("Listelenen Kayıt Sayısı :");
        // Copied after the captions of o are set, so clearing the count caption here leaves the
        // other two lists with theirs. The detailed list has a row per line, and a count of its
        // rows would not be a count of notes.
        report::ColumnOptions satirlar = o;
        satirlar.totalsCaption = QStringLiteral("TOPLAM TUTARI :");
        satirlar.countCaption.clear();
        // Each query comes in two pieces because the condition belongs between them: the WHERE
        // must precede the GROUP BY or ORDER BY, and the second piece starts with a blank to stay
        // apart from it. The detailed list joins its lines with an inner join, so a note without
        // lines does not appear there. The INDEXNO keys at the end of the first two orders keep
        // notes with the same date and number in a fixed order.
        return std::array<report::ReportKind, 3>{
            report::ReportKind{
                QStringLiteral("İRSALİYE LİSTESİ"),
                QStringLiteral("SELECT I.INDEXNO, I.TIP, CAST(I.TARIH AS DATE) AS TARIH, I.IRSNO, "
                               "I.CARIKOD, C.ADISOYADI AS CARIAD, I.KDVTUTARI, "
                               "I.KDVMATRAHI, I.GENELTOPLAM, F.FATNO FROM IRSALIYE I "
                               "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = I.CARIKOD "
                               "LEFT JOIN FATURA F ON F.INDEXNO = I.FATURANO"),
                QStringLiteral(" ORDER BY I.TARIH, I.IRSNO, I.INDEXNO"),
                {col(QStringLiteral("Tarih "), QStringLiteral("TARIH"), 20),
                 col(QStringLiteral("İrs.Tipi"), tip, 14),
                 col(QStringLiteral("İrsaliye No"), QStringLiteral("IRSNO"), 22),
                 col(QStringLiteral("Cari"), cari(QStringLiteral("CARIKOD"), QStringLiteral("CARIAD")), 50),
                 num(QStringLiteral("KDV Tutarı "), QStringLiteral("KDVTUTARI"), 20).summed(),
                 num(QStringLiteral("KDV Matrahı "), QStringLiteral("KDVMATRAHI"), 22).summed(),
                 num(QStringLiteral("Toplam Tutar "), QStringLiteral("GENELTOPLAM"), 22).summed(),
                 col(QStringLiteral("Fatura No"), QStringLiteral("FATNO"), 18)},
                o},
            report::ReportKind{
                QStringLiteral("İRSALİYE LİSTESİ"),
                QStringLiteral("SELECT H.INDEXNO, H.LINEINDEX, H.STOKKODU, S.STOKAD, H.BIRIM, "
                               "B.BIRIMADI, H.FIYAT, H.KDV, "
                               "H.MIKTAR, H.TOPLAMFIYAT, H.KDVMATRAHI, H.KDVTUTARI, "
                               "H.STOKFISNO, H.ONAY, H.DEPONO, "
                               "I.TIP, CAST(I.TARIH AS DATE) AS TARIH, I.IRSNO, I.CARIKOD, C.ADISOYADI AS CARIAD "
                               "FROM IRSALIYE I JOIN IRSALIYE_HAREKET H ON H.LINEINDEX = I.INDEXNO "
                               "LEFT JOIN STOK S ON S.STOKKODU = H.STOKKODU "
                               "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = H.BIRIM "
                               "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = I.CARIKOD"),
                QStringLiteral(" ORDER BY I.TARIH, I.IRSNO, I.INDEXNO, H.INDEXNO"),
                {col(QStringLiteral("Tipi:"), tip, 12), col(QStringLiteral("Tarih :"), QStringLiteral("TARIH"), 18),
                 col(QStringLiteral("İrsaliye No :"), QStringLiteral("IRSNO"), 20),
                 col(QStringLiteral("Cari :"), cari(QStringLiteral("CARIKOD"), QStringLiteral("CARIAD")), 34),
                 col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), 34),
                 col(QStringLiteral("Birim"), QStringLiteral("BIRIMADI"), 10),
                 num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 14, QStringLiteral(",0.###")),
                 num(QStringLiteral("Fiyat"), QStringLiteral("FIYAT"), 16, QStringLiteral(",0.00##")),
                 num(QStringLiteral("Toplam Fiyat"), QStringLiteral("TOPLAMFIYAT"), 18).summed(),
                 num(QStringLiteral("KDV Tutarı"), QStringLiteral("KDVTUTARI"), 16)},
                satirlar},
            report::ReportKind{
                QStringLiteral("CARİ İRSALİYE LİSTESİ"),
                QStringLiteral("SELECT I.CARIKOD, C.ADISOYADI, COUNT(*) AS TOPLAM, "
                               "SUM(I.KDVMATRAHI) AS KDVMATRAHI, "
                               "SUM(I.KDVTUTARI) AS KDVTUTARI, SUM(I.GENELTOPLAM) AS GENELTOPLAM FROM IRSALIYE I "
                               "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = I.CARIKOD"),
                QStringLiteral(" GROUP BY I.CARIKOD, C.ADISOYADI ORDER BY I.CARIKOD"),
                {col(QStringLiteral("Cari Kodu "), QStringLiteral("CARIKOD"), 28),
                 col(QStringLiteral("Cari"), QStringLiteral("ADISOYADI"), 56),
                 num(QStringLiteral("KDV Tutarı "), QStringLiteral("KDVTUTARI"), 24).summed(),
                 num(QStringLiteral("KDV Matrahı "), QStringLiteral("KDVMATRAHI"), 24).summed(),
                 num(QStringLiteral("Toplam Tutar "), QStringLiteral("GENELTOPLAM"), 26).summed(),
                 num(QStringLiteral("İrsaliye Adeti"), QStringLiteral("TOPLAM"), 22, QStringLiteral("0"))},
                o},
        };
    }();
    // The enum's number is the position in the array, so CariDurum, 2, gives the third list. A new
    // kind needs its place in both; a number past the end makes at() throw.
    return kinds.at(std::size_t(tur));
}

report::Report irsaliyeRaporu(const QSqlDatabase& db, IrsaliyeRaporTuru tur, const report::Criteria& c)
{
    return report::kindReport(db, irsaliyeListesi(tur), irsaliyeRaporKosulu(c), report::FirmaBasligi::oku(db));
}

} // namespace darvo::dispatch
