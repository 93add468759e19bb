/*
 * Builds the printed responsibility-centre analysis from rows already read, and offers one call
 * that runs the analysis first. The layout is chosen by tip: it decides the columns and also the
 * names of the incoming and outgoing fields. Those two names are used again in the summary band,
 * where the difference is worked out from the column sums. The row source must come from
 * merkezAnalizSatirlari with the same tip, because the two layouts read different field names.
 */
#include "accounts/SorumlulukMerkeziDokumu.h"

namespace darvo::accounts {

using report::col;
using report::Context;
using report::num;

// The layout also uses this text to find the title element in the page header, so it must return
// the same string on each call for a given tip.
QString merkezAnalizBasligi(MerkezRaporTipi tip)
{
    return tip == MerkezRaporTipi::Detayli
               ? QStringLiteral("SORUMLULUK MERKEZİ  GELİR & TAHSİLAT (GİDER) VE GİDER ÖDME (ÇIKAR) ÖZET MİZAN DURUM "
                                "ANALİZ RAPORU ")
               : QStringLiteral("SORUMLULUK MERKEZİ  GELİR & TAHSİLAT (GİDER) VE GİDER ÖDME (ÇIKAR) ÖZET MİZAN DEYALI "
                                "DURUM RAPORU ");
}

report::Report TF_Sorumluluk_Merkezi_Aliz(const report::FirmaBasligi& firma, MerkezRaporTipi tip,
                                          report::SourcePtr satirlar)
{
    report::Report r;
    r.title = QStringLiteral("Sorumluluk Merkezi Analiz");
    r.page = report::PageSetup::a4(true);
    r.main.source = std::move(satirlar);
    // The header has to be in place before the loop below, which finds the title by its exact text
    // and makes it smaller.
    report::addFirmHeader(r, firma, merkezAnalizBasligi(tip));
    // The long title fits the landscape page in a smaller letter.
    for (report::Element& e : r.pageHeader.elements)
        if (e.text == merkezAnalizBasligi(tip))
            e.size(11);
    report::ColumnOptions o;
    o.fontSize = 8;
    o.gap = 2;
    o.totalsCaption = QStringLiteral("ALT TOPLAMLAR :");
    o.countCaption = QStringLiteral("Listelenen :");
    const QString giren = QStringLiteral("Tahsilatlar Giren ");
    const QString cikan = QStringLiteral("Ödemeler Tediye Çıkan");
    // Set in the branch for the chosen layout, then used both for the summed columns and for the
    // difference at the end, so the two cannot drift apart.
    QString girenAlani;
    QString cikanAlani;
    QString farkYazisi;
    if (tip == MerkezRaporTipi::Detayli) {
        girenAlani = QStringLiteral("ALAN12");
        cikanAlani = QStringLiteral("ALAN11");
        farkYazisi = QStringLiteral("FARK:");
        report::addColumns(r,
                           {col(QStringLiteral("Hareket Tarihi"),
                                [](const Context& c) -> QVariant {
                                    // "MM" is the month and "mm" the minutes: 5 March 2024, 14:07
                                    // prints as "05/03/2024 14:07". A null moment prints as empty
                                    // text.
                                    return c.field(QStringLiteral("ALAN22")).toDateTime().toString(
                                        QStringLiteral("dd/MM/yyyy hh:mm"));
                                },
                                26),
                            col(QStringLiteral("Belge Türü"), QStringLiteral("ALAN2"), 18),
                            col(QStringLiteral("Belge No"), QStringLiteral("ALAN3"), 22),
                            col(QStringLiteral("S Merkezi "), QStringLiteral("ALAN1"), 30),
                            col(QStringLiteral("Cari & Gider & Peronel"), QStringLiteral("ALAN21"), 46),
                            col(QStringLiteral("Açıklama"), QStringLiteral("ALAN6"), 42),
                            num(giren, girenAlani, 38).summed(), num(cikan, cikanAlani, 38).summed()},
                           o);
    } else {
        // The summary query names its sums BORC (from ALAN11, out) and ALACAK (from ALAN12, in),
        // so ALACAK belongs under the incoming caption here, whatever the source of the rows.
        girenAlani = QStringLiteral("ALACAK");
        cikanAlani = QStringLiteral("BORC");
        farkYazisi = QStringLiteral("FARK :");
        report::addColumns(r,
                           {col(QStringLiteral("S Merkezi "), QStringLiteral("ALAN1"), 34),
                            col(QStringLiteral("Belge Türü"), QStringLiteral("ALAN2"), 18),
                            col(QStringLiteral("Kodu"), QStringLiteral("ALAN5"), 24),
                            col(QStringLiteral("Cari & Gider & Peronel"), QStringLiteral("ALAN21"), 62),
                            col(QStringLiteral("Açıklama"),
                                [](const Context& c) -> QVariant {
                                    return c.text(QStringLiteral("ADET")) + QStringLiteral(" Adet Belge ile ");
                                },
                                40),
                            num(giren, girenAlani, 38).summed(), num(cikan, cikanAlani, 38).summed()},
                           o);
    }
    // "FARK": what came in less what went out, beside the count.
    const QString girenToplam = QStringLiteral("sum:") + girenAlani;
    const QString cikanToplam = QStringLiteral("sum:") + cikanAlani;
    // Places the difference in the lowest row of the summary band. The height is read after
    // addColumns, so it is the band's height with the columns already added.
    const double top = r.summary.height - o.rowHeight;
    r.summary.text(95, top, 16, o.rowHeight, farkYazisi).bold().size(o.fontSize);
    r.summary
        .expr(112, top, 40, o.rowHeight,
              [girenToplam, cikanToplam](const Context& c) {
                  // The sum names are captured by value because this function runs when the report
                  // is laid out, after the locals are gone. With 1500 in and 2000 out it gives
                  // -500.
                  return QVariant::fromValue(c.sum(girenToplam) - c.sum(cikanToplam));
              },
              QStringLiteral(",0.00"))
        .bold()
        .right()
        .size(o.fontSize);
    return r;
}

report::Report merkezAnalizDokumu(const QSqlDatabase& db, MerkezRaporTipi tip, const MerkezAnalizKriteri& k)
{
    // TEMP must be filled before it is read, and on the same connection, since its rows belong to
    // the connection that wrote them.
    merkezAnaliziYaz(db, k);
    return TF_Sorumluluk_Merkezi_Aliz(report::FirmaBasligi::oku(db), tip, merkezAnalizSatirlari(db, tip));
}

} // namespace darvo::accounts
