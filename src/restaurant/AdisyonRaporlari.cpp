/*
 * Produces the restaurant reports in one chain: the chosen criteria become a condition over the
 * bills, the condition completes the SQL of a report kind, and the rows are printed with the
 * columns of that same kind. adisyonRaporu runs the whole chain; a caller that takes the steps one
 * by one must pass the same tur to the rows and to the print-out, because the columns name fields
 * of that kind's query. The criteria and the filters meet through shared names.
 */
#include "restaurant/AdisyonRaporlari.h"

#include "db/Dataset.h"
#include "db/Formats.h"
#include "restaurant/Adisyon.h"
#include "restaurant/AdisyonFisi.h"
#include "restaurant/AdisyonListesi.h"
#include "report/CriteriaFields.h"
#include "report/ReportKind.h"

#include <array>

namespace darvo::restaurant {

using report::Criterion;
using report::Filter;
namespace fields = report::fields;

namespace {

// These names tie each criterion in adisyonKriterleri to its filter in adisyonRaporKosulu. Both
// sides use the constants, as a name that differed on one side would leave the filter without its
// value.
const QString No = QStringLiteral("no");
const QString Sinir = QStringLiteral("tarihSiniri");
const QString Odeme = QStringLiteral("odeme");

// NULL and blank text both come out empty, which tutarSiniri reads as no bound.
QString kirpilmis(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The bills' date as the lists show it: the day alone.
report::Expr gunu(const QString& alan)
{
    // The field name is captured by value because the expression is evaluated after this function
    // has returned. NULL is passed on as NULL, so a bill without a date does not reach formatDate.
    return [alan](const report::Context& c) -> QVariant {
        const QVariant v = c.field(alan);
        return v.isNull() ? QVariant() : QVariant(formatDate(v.toDateTime().date()));
    };
}

} // namespace

AdisyonRaporu adisyonRaporuTuru(int raporTipi)
{
    // 0, the bill list, has no case of its own and shares the default with unknown numbers.
    switch (raporTipi) {
    case 1:
        return AdisyonRaporu::GunSonu;
    case 2:
        return AdisyonRaporu::OdemeAnalizi;
    case 3:
        return AdisyonRaporu::PersonelAnalizi;
    default:
        return AdisyonRaporu::FisListe;
    }
}

QList<Criterion> adisyonKriterleri(AdisyonRaporu tur)
{
    // Both dates start on today, but they bound nothing until the box below them is ticked;
    // adisyonRaporKosulu ties the two together with tickedBy.
    QList<Criterion> k{
        Criterion::dateRange(fields::Dates, QStringLiteral("Tarih :"), Criterion::Group, false, report::StartDay::Today,
                             report::StartDay::Today),
        Criterion::check(Sinir, QStringLiteral("Tarih Sınırı Uygular")),
    };
    if (tur == AdisyonRaporu::FisListe || tur == AdisyonRaporu::OdemeAnalizi)
        k << Criterion::textRange(No, QStringLiteral("Fiş No :"), 10)
          << Criterion::textRange(fields::Amount, QStringLiteral("Tutar :"), 24);
    // The combo gets the function and not a finished list, since there is no database connection
    // here to read the payment types with.
    if (tur == AdisyonRaporu::OdemeAnalizi)
        k << Criterion::combo(Odeme, QStringLiteral("Ödeme Tipi :"), &odemeTipiSecenekleri, QStringLiteral("<Hepsi>"));
    return k;
}

Choices odemeTipiSecenekleri(const QSqlDatabase& db)
{
    Choices out;
    for (const auto& [tip, adi] : odemeTipleri(db))
        out.append({tip, adi});
    return out;
}

SqlKosulu adisyonRaporKosulu(const report::Criteria& c)
{
    // The amounts are read first, as the bill list reads them (its forms, its
    // message; 0 leaves an end open), and bound as the numbers they are.
    report::Criteria okunan = c;
    // The two ends of the amount range are stored under the criterion's name with ".from" and
    // ".to". Each typed text is replaced in the copy: "1.250,50" becomes the number 1250.50, and
    // an empty text or 0 becomes a null value, which leaves that end open. The caller's criteria
    // keep what was typed. An unreadable amount throws here, before any condition exists.
    for (const QString& uc : {fields::Amount + QStringLiteral(".from"), fields::Amount + QStringLiteral(".to")}) {
        const std::optional<Decimal> d = tutarSiniri(kirpilmis(c.value(uc)));
        okunan.set(uc, d ? QVariant::fromValue(*d) : QVariant());
    }
    // The numbers compare as text, as every slip list bounds them.
    return report::condition({Filter::days(fields::Dates, QStringLiteral("F.TARIH")).tickedBy(Sinir),
                              Filter::codeRange(No, QStringLiteral("F.FIS_NO"), QStringLiteral("NO")),
                              Filter::numbers(fields::Amount, QStringLiteral("F.TUTAR"), QStringLiteral("TUTAR")),
                              Filter::equals(Odeme, QStringLiteral("F.ODEME_TIPI"), QStringLiteral("ODEMETIPI"))},
                             okunan);
}

namespace {

// The four lists of the bills, by AdisyonRaporu.
const report::ReportKind& turu(AdisyonRaporu tur)
{
    using report::col;
    using report::Context;
    using report::num;
    // Built once, on the first call, and shared from then on; nothing in it may depend on a single
    // run. The order of the entries must follow the values of AdisyonRaporu, because the enum
    // value is used as the index.
    static const auto kinds = [] {
        // The running number comes from the report's context and not from the query, so it needs
        // no column in the SQL.
        const auto siraNo = [](const Context& c) -> QVariant { return c.recordNo(); };
        // The other options are copies of o that differ in their captions alone. The waiter report
        // uses o as it is, since none of its columns is summed.
        const report::ColumnOptions o{.fontSize = 8, .gap = 3};
        report::ColumnOptions liste = o;
        liste.totalsCaption = QStringLiteral("Listelenen Tutar :");
        liste.countCaption = QStringLiteral("Listelenen Kayıt Sayısı :");
        report::ColumnOptions gunSonu = o;
        gunSonu.totalsCaption = QStringLiteral("Toplam Satış Tutarı :");
        report::ColumnOptions odeme = o;
        odeme.totalsCaption = QStringLiteral("Toplam Tutar :");
        // Each query is held as a head and a tail, and the condition's WHERE belongs between them,
        // so a head must end where a WHERE may follow and must call the bills F. In the waiter
        // report the head stops inside the open subquery: the condition then picks bills before
        // they are grouped, and the names are joined to the finished groups. The day end joins the
        // bills only to make F available to the condition. The LEFT JOINs keep rows whose menu
        // item, payment type or waiter card is missing.
        return std::array<report::ReportKind, 4>{
            report::ReportKind{
                QStringLiteral("ADİSYON FİŞİ LİSTE DÖKÜM"),
                QStringLiteral("SELECT F.INDEXNO, F.FIS_NO, F.TARIH, F.TUTAR, F.ACIKLAMA FROM ADISYON_FIS F"),
                QStringLiteral(" ORDER BY F.TARIH, F.INDEXNO"),
                {col(QString(), siraNo, 10).right(), col(QStringLiteral("Fiş No "), QStringLiteral("FIS_NO"), 24),
                 col(QStringLiteral("Tarih"), gunu(QStringLiteral("TARIH")), 22),
                 num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 28).summed(),
                 col(QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 94)},
                liste},
            report::ReportKind{
                QStringLiteral("Adisyon Fişi Gün Sonu Döküm "),
                QStringLiteral("SELECT A.STOK, S.STOK_ADI, SUM(A.MIKTAR) AS MIKTAR, SUM(A.TOPLAMFIYAT) AS TUTAR "
                               "FROM ADISYON_FIS_AYRINTI A JOIN ADISYON_FIS F ON F.INDEXNO = A.LINEINDEX "
                               "LEFT JOIN ADISYON_STOK S ON S.STOKKODU = A.STOK"),
                QStringLiteral(" GROUP BY A.STOK, S.STOK_ADI ORDER BY A.STOK"),
                {col(QStringLiteral("STOK"), QStringLiteral("STOK"), 30),
                 col(QStringLiteral("Stok Adı "), QStringLiteral("STOK_ADI"), 76),
                 num(QStringLiteral("Satış Toplam Miktarı "), QStringLiteral("MIKTAR"), 36, QStringLiteral(",0.##")),
                 num(QStringLiteral("Satış Toplam Tutarı"), QStringLiteral("TUTAR"), 36, QStringLiteral(",0.00")).summed()},
                gunSonu},
            report::ReportKind{
                QStringLiteral("Adisyon Ödeme Analiz"),
                QStringLiteral("SELECT F.INDEXNO, F.TARIH, F.FIS_NO, F.ISKONTO, F.ODEME_TIPI, T.ADI AS ODEME_ADI, "
                               "F.TUTAR, F.ACIKLAMA FROM ADISYON_FIS F "
                               "LEFT JOIN ADISYON_ODEME_TIPLERI T ON T.TIP = F.ODEME_TIPI"),
                QStringLiteral(" ORDER BY F.TARIH, F.INDEXNO"),
                {col(QStringLiteral("Sıra No"), siraNo, 13).right(),
                 col(QStringLiteral("Tarih"), gunu(QStringLiteral("TARIH")), 20),
                 col(QStringLiteral("Fis No"), QStringLiteral("FIS_NO"), 22),
                 num(QStringLiteral("Isk Oran"), QStringLiteral("ISKONTO"), 15, QStringLiteral("'%' #0.##")),
                 col(QStringLiteral("Ödeme Tipi"), QStringLiteral("ODEME_ADI"), 28),
                 num(QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 28).summed(),
                 col(QStringLiteral("Açıklama "), QStringLiteral("ACIKLAMA"), 46)},
                odeme},
            // Grouped by the waiter's key, so two waiters of one name stay two
            // rows and every bill without a waiter falls into the NULL group.
            report::ReportKind{
                QStringLiteral("PERSONEL SATIŞ ANALİZ "),
                QStringLiteral("SELECT G.PERSONEL, P.ADISOYADI, G.ADET, G.TUTAR FROM "
                               "(SELECT F.PERSONEL, COUNT(*) AS ADET, SUM(F.TUTAR) AS TUTAR FROM ADISYON_FIS F"),
                QStringLiteral(" GROUP BY F.PERSONEL) G LEFT JOIN PERSONEL P ON P.INDEXNO = G.PERSONEL "
                               "ORDER BY P.ADISOYADI NULLS FIRST, G.PERSONEL NULLS FIRST"),
                {col(QStringLiteral("Personel Ad Soyad "), QStringLiteral("ADISOYADI"), 90),
                 num(QStringLiteral("Adisyon Adet"), QStringLiteral("ADET"), 30, QStringLiteral("0")),
                 num(QStringLiteral("Toplam Tutar"), QStringLiteral("TUTAR"), 36, QStringLiteral(",0.##"))},
                o},
        };
    }();
    // at() checks the index, so a value outside the enum throws std::out_of_range instead of
    // reading past the array.
    return kinds.at(std::size_t(tur));
}

} // namespace

report::SourcePtr adisyonRaporSatirlari(const QSqlDatabase& db, AdisyonRaporu tur, const SqlKosulu& kosul)
{
    Dataset ds(db);
    // kosul has to be written over the alias F, as adisyonRaporKosulu writes it; every kind's
    // query gives the bills that name.
    report::openKind(ds, turu(tur), kosul);
    return report::TableSource::fromDataset(ds);
}

report::Report adisyonRaporDokumu(const report::FirmaBasligi& firma, AdisyonRaporu tur, report::SourcePtr satirlar,
                                  const report::Criteria& secim)
{
    // The other reports print with their shared kind unchanged. The day end needs a kind of its
    // own for each run, because its heading carries the chosen dates.
    if (tur != AdisyonRaporu::GunSonu)
        return report::printKind(turu(tur), firma, std::move(satirlar));
    // Beside the day end's title: the first date and, with the date limit,
    // "  -" and the last.
    QString tarihler = formatDate(secim.from(fields::Dates).toDate());
    if (secim.isOn(Sinir))
        tarihler += QStringLiteral("  - ") + formatDate(secim.to(fields::Dates).toDate());
    // This has to be a copy: turu() returns the shared entry, and a finish step stored there would
    // carry this run's dates into later print-outs. The lambda holds the text by value, so it does
    // not depend on this function's variables.
    report::ReportKind gunSonu = turu(tur);
    gunSonu.finish = [tarihler](report::Report& r, const report::ReportKind& kind) {
        // The title is found by its text, so that the dates stand on the same line at the same
        // height. With several matches the last one counts; with none the rectangle stays empty
        // and the dates get a top and a height of 0.
        QRectF basligin;
        for (const report::Element& e : std::as_const(r.pageHeader.elements))
            if (e.text == kind.title)
                basligin = e.rect;
        // The dates fill a box 58 wide at the right edge: with a content width of 190 it runs from
        // 132 to 190, and the text is aligned to its right side.
        const double w = r.page.contentWidth();
        r.pageHeader.text(w - 58, basligin.top(), 58, basligin.height(), tarihler).right().size(9);
    };
    return report::printKind(gunSonu, firma, std::move(satirlar));
}

report::Report adisyonRaporu(const QSqlDatabase& db, AdisyonRaporu tur, const report::Criteria& c)
{
    // The condition comes first, so an amount that cannot be read is refused before any query
    // runs. The criteria are passed on to the print-out as well, for the day end's dates.
    const SqlKosulu kosul = adisyonRaporKosulu(c);
    return adisyonRaporDokumu(report::FirmaBasligi::oku(db), tur, adisyonRaporSatirlari(db, tur, kosul), c);
}

} // namespace darvo::restaurant
