/*
 * Lays out two account slips as plain text, the collection receipt and the payment slip.
 * CariFisParametre::oku reads the column widths and spacing from the database, and CariFisBilgisi
 * brings the contents. Both builders write the header, the column heading and the slip lines
 * through the same helpers, then their own closing part, and end with fillPage, which gets the
 * count of used lines and the page length. A width of zero or less switches off the optional total
 * and balance lines.
 */
#include "accounts/CariFisMetni.h"

#include "db/Formats.h"

#include <QStringList>

namespace darvo::accounts {

using report::shifted;
using report::sol;

CariFisParametre CariFisParametre::oku(const QSqlDatabase& db)
{
    using P = CariFisParametre;
    using enum report::SlipLayoutRow::Reading;
    // The row is loaded once and serves both the numeric layout and the printer name. A new
    // numeric setting needs its member and an entry that pairs the column name with it.
    const report::SlipLayoutRow row(db, "CARI_FIS_PARAMETRE");
    // Counts keep their sign: the filler arithmetic of the slips uses it.
    P p = report::readSlipLayout<P>(
        row,
        {{"CARIKOD", &P::CARIKOD}, {"CARIAD", &P::CARIAD}, {"FISNOTU", &P::FISNOTU},
         {"TOPLAMATUTAR", &P::TOPLAMATUTAR}, {"HAREKET", &P::HAREKET}, {"KASA", &P::KASA},
         {"PORTFOYNO", &P::PORTFOYNO}, {"ACIKLAMA", &P::ACIKLAMA}, {"VADE", &P::VADE}, {"TUTAR", &P::TUTAR},
         {"P_BIRIMI", &P::P_BIRIMI}, {"PARA_KURU", &P::PARA_KURU}, {"NET_TUTAR", &P::NET_TUTAR},
         {"ONCEKI_BAKIYE", &P::ONCEKI_BAKIYE}, {"ALTBILGIBOSLUK", &P::ALTBILGIBOSLUK, Signed}},
        Signed);
    p.DEFAULPRINTER = row.text("DEFAULPRINTER");
    return p;
}

namespace {

QString amount(const Decimal& d) { return formatAmount(d, 2); }

void headerLines(textprint::TextDocument& doc, const CariFisParametre& p, const CariFisBilgisi& f)
{
    report::slipHeader(
        doc,
        {{QStringLiteral("FisNo   : "), f.fisNo, p.FISNO, QStringLiteral("Tarih    : "), formatDate(f.tarih), p.TARIH},
         {QStringLiteral("Cari Kod: "), f.cariKod, p.CARIKOD, QStringLiteral("Ozel Kod : "), f.ozelKod, p.OZELKOD},
         {QStringLiteral("Cari Ad : "), f.cariAd, p.CARIAD, QStringLiteral("Fis Notu : "), f.fisNotu, p.FISNOTU}},
        p.SOLBOSLUK);
}

// The nine columns from Hareket to Net Tutar.
QList<report::SlipColumn> columns(const CariFisParametre& p)
{
    // The order is shared with the texts in headingLine and slipLines; a column added here needs a
    // text in both, and one more run in ruleColumns.
    return {{p.HAREKET}, {p.KASA},         {p.PORTFOYNO},     {p.ACIKLAMA},        {p.VADE},
            {p.TUTAR, true}, {p.P_BIRIMI}, {p.PARA_KURU, true}, {p.NET_TUTAR, true}};
}

// The lines' number before the nine columns.
QList<report::SlipColumn> numberedColumns(const CariFisParametre& p)
{
    // Puts a column of width 3 in front, so rows built with it take ten texts, not nine.
    return QList<report::SlipColumn>{{3}} + columns(p);
}

QString headingLine(const CariFisParametre& p)
{
    return report::slipRow(numberedColumns(p),
                           {QStringLiteral("No "), QStringLiteral("Hareket"), QStringLiteral("Kasa"),
                            QStringLiteral("Portfoyno"), QStringLiteral("Açıklama"), QStringLiteral("Vade"),
                            QStringLiteral("Tutar"), QStringLiteral("P.Birimi"), QStringLiteral("Para Kuru"),
                            QStringLiteral("Net Tutar")});
}

QString ruleColumns(const CariFisParametre& p, int run)
{
    // One run of equals signs per column, without the number column.
    const QString r(run, u'=');
    return report::slipRow(columns(p), {r, r, r, r, r, r, r, r, r});
}

void slipLines(textprint::TextDocument& doc, const CariFisParametre& p, const CariFisBilgisi& f)
{
    int no = 0;
    for (const CariFisSatiri& s : f.satirlar) {
        ++no;
        // Net Tutar is worked out here from the full rate, not from the two decimals printed
        // beside it: 100 at 1.256 gives 125.60. A line without a valid due date gets an empty
        // cell, which keeps the later columns in place.
        doc.line(report::slipRow(numberedColumns(p),
                                 {QString::number(no), s.hareket, s.kasa, s.portfoyNo, s.aciklama,
                                  s.vade.isValid() ? formatDate(s.vade) : QString(), amount(s.tutar), s.paraBirimi,
                                  amount(s.kur), amount(s.tutar * s.kur)}));
    }
}

} // namespace

textprint::TextDocument tahsilatMakbuzuMetni(const CariFisParametre& p, const CariFisBilgisi& f)
{
    textprint::TextDocument doc;
    doc.line(QStringLiteral("                         TAHSILAT MAKBUZU             "));
    doc.emptyLine();
    headerLines(doc, p, f);
    doc.emptyLine();
    doc.line(headingLine(p));
    // The leading "=== " stands under the number column, which ruleColumns leaves out.
    doc.line(QStringLiteral("=== ") + ruleColumns(p, 65));
    int counter = 8;
    slipLines(doc, p, f);
    counter += int(f.satirlar.size());
    const QString rule = ruleColumns(p, 32);
    doc.line(rule);
    // The width doubles as the switch for this line; the sentence further down states the total in
    // either case.
    if (p.TOPLAMATUTAR > 0)
        doc.line(shifted(QStringLiteral("Toplam Tutar   :") + sol(amount(f.toplam), p.TOPLAMATUTAR), p.SOLBOSLUK));
    doc.line(rule);
    if (p.ALTBILGIBOSLUK > 0)
        doc.emptyLines(p.ALTBILGIBOSLUK);
    // Added even when no blank lines were printed: a negative setting, say -2, prints none but
    // lowers the count by two, which is why its sign is kept on reading.
    counter += p.ALTBILGIBOSLUK;
    doc.line(QStringLiteral("   Yukarıda Dökümü yapılan toplam ") + sol(amount(f.toplam), p.TOPLAMATUTAR)
             + QLatin1Char(' ') + f.paraBirimi
             + QStringLiteral(" tarafımızdan"));
    doc.line(QStringLiteral("   teslim alınmış ve hesabınıza alacak kaydedilmiştir."));
    counter += 2;
    if (p.ONCEKI_BAKIYE > 0) {
        doc.line(QStringLiteral("   Bu hareket dahil yeni bakiyeniz  ") + sol(amount(f.bakiye), p.ONCEKI_BAKIYE)
                 + QLatin1Char(' ') + f.paraBirimi
                 + QStringLiteral(" olarak görünmektedir "));
        ++counter;
    }
    doc.emptyLine();
    doc.line(QStringLiteral("   Saygılarımızla"));
    doc.line(QStringLiteral("   ") + f.firmaAdi);
    counter += 3;
    // For three slip lines, an ALTBILGIBOSLUK of 2 and the balance sentence printed, the count is
    // 8 + 3 + 2 + 2 + 1 + 3 = 19.
    doc.fillPage(counter, p.SATIRSAYISI);
    return doc;
}

// Shares the header and the lines with the receipt but prints no rules and no acknowledgement, and
// puts the new balance before the total.
textprint::TextDocument tediyeFisiMetni(const CariFisParametre& p, const CariFisBilgisi& f)
{
    textprint::TextDocument doc;
    doc.line(QStringLiteral("    Cari Tediye Fişi"));
    headerLines(doc, p, f);
    doc.emptyLine();
    doc.line(headingLine(p));
    slipLines(doc, p, f);
    if (p.ALTBILGIBOSLUK >= 1)
        doc.emptyLines(p.ALTBILGIBOSLUK);
    if (p.ONCEKI_BAKIYE >= 1)
        doc.line(shifted(QStringLiteral("Yeni Bakiye :") + sol(amount(f.bakiye), p.ONCEKI_BAKIYE), p.SOLBOSLUK));
    if (p.TOPLAMATUTAR >= 1)
        doc.line(shifted(QStringLiteral("Toplam Tutar   :") + sol(amount(f.toplam), p.TOPLAMATUTAR), p.SOLBOSLUK));
    doc.fillPage(1 + int(f.satirlar.size()) + 11, p.SATIRSAYISI);
    return doc;
}

} // namespace darvo::accounts
