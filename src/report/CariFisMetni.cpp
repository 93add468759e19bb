/*
 * Builds the plain text of two account slips, a collection receipt and a payment slip, for
 * fixed-width printing. Both functions write the same heading block and slip rows through the
 * helpers above them, then their own closing lines, and end by filling the page. The settings in
 * `p` give the column widths, and some of them also switch a line: a width of zero leaves it out.
 * Headings, rules and rows pass through the same fitting, which keeps their columns aligned.
 */
#include "report/CariFisMetni.h"

#include "db/Formats.h"
#include "core/PrinterText.h"

#include <QStringList>

namespace darvo::report {

namespace {

QString padR(const QString& t, int n) { return PadRightSpaces(t, n); }
QString padL(const QString& t, int n) { return PadLeftSpaces(t, n); }
QString amount(const Decimal& d) { return formatAmount(d, 2); }
// A line moved right by the left block width.
QString shifted(const QString& t, int solBosluk) { return padL(t, int(t.size()) + solBosluk); }

// The left value is padded to its own width and then to SOLBOSLUK, so the right-hand labels line
// up as long as the value is not longer than that. The left labels are all 10 characters, so with
// SOLBOSLUK 40 the right label starts after 50. The right value is set against the right edge of
// its width.
void headerLines(textprint::TextDocument& doc, const CariFisParametre& p, const CariFisBilgisi& f)
{
    const auto line = [&](const QString& label, const QString& value, int width, const QString& label2,
                          const QString& value2, int width2) {
        doc.line(label + padR(padR(value, width), p.SOLBOSLUK) + label2 + padL(value2, width2));
    };
    line(QStringLiteral("FisNo   : "), f.fisNo, p.FISNO, QStringLiteral("Tarih    : "), formatDate(f.tarih), p.TARIH);
    line(QStringLiteral("Cari Kod: "), f.cariKod, p.CARIKOD, QStringLiteral("Ozel Kod : "), f.ozelKod, p.OZELKOD);
    line(QStringLiteral("Cari Ad : "), f.cariAd, p.CARIAD, QStringLiteral("Fis Notu : "), f.fisNotu, p.FISNOTU);
}

// The nine columns from Hareket to Net Tutar, fitted like their headings.
QStringList fitted(const CariFisParametre& p, const QStringList& texts)
{
    // `texts` must hold nine entries in this column order, since they are read by index. Amount,
    // rate and net amount are padded on the left so that their digits line up; the others are
    // padded on the right.
    return {padR(texts[0], p.HAREKET), padR(texts[1], p.KASA),    padR(texts[2], p.PORTFOYNO),
            padR(texts[3], p.ACIKLAMA), padR(texts[4], p.VADE),   padL(texts[5], p.TUTAR),
            padR(texts[6], p.P_BIRIMI), padL(texts[7], p.PARA_KURU), padL(texts[8], p.NET_TUTAR)};
}

QString headingLine(const CariFisParametre& p)
{
    // The number column is 3 wide and the join adds one space, so the other columns start after 4
    // characters, as they do in the slip rows.
    return (QStringList{padR(QStringLiteral("No "), 3)}
            + fitted(p, {QStringLiteral("Hareket"), QStringLiteral("Kasa"), QStringLiteral("Portfoyno"),
                         QStringLiteral("Açıklama"), QStringLiteral("Vade"), QStringLiteral("Tutar"),
                         QStringLiteral("P.Birimi"), QStringLiteral("Para Kuru"), QStringLiteral("Net Tutar")}))
        .join(u' ');
}

QString ruleColumns(const CariFisParametre& p, int run)
{
    // `run` is the longest stretch of signs a column can get: with 32, a column 40 wide is filled
    // up with 8 spaces.
    const QString r(run, u'=');
    return fitted(p, {r, r, r, r, r, r, r, r, r}).join(u' ');
}

void slipLines(textprint::TextDocument& doc, const CariFisParametre& p, const CariFisBilgisi& f)
{
    int no = 0;
    for (const CariFisSatiri& s : f.satirlar) {
        ++no;
        // An invalid due date prints as blanks, which keeps the columns after it in place. The net
        // amount is computed from the full rate and not from the two decimals shown: 100 at 1.2345
        // comes to 123.45.
        doc.line((QStringList{padR(QString::number(no), 3)}
                  + fitted(p, {s.hareket, s.kasa, s.portfoyNo, s.aciklama,
                               s.vade.isValid() ? formatDate(s.vade) : QString(), amount(s.tutar), s.paraBirimi,
                               amount(s.kur), amount(s.tutar * s.kur)}))
                     .join(u' '));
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
    // The four characters in front stand for the number column and its space, so the rule's
    // columns fall under the headings.
    doc.line(QStringLiteral("=== ") + ruleColumns(p, 65));
    // The eight lines written so far: title, blank, three heading lines, blank, captions and rule.
    int counter = 8;
    slipLines(doc, p, f);
    counter += int(f.satirlar.size());
    const QString rule = ruleColumns(p, 32);
    doc.line(rule);
    // TOPLAMATUTAR is both the width of the amount and the switch for this line.
    if (p.TOPLAMATUTAR > 0)
        doc.line(shifted(QStringLiteral("Toplam Tutar   :") + padL(amount(f.toplam), p.TOPLAMATUTAR), p.SOLBOSLUK));
    doc.line(rule);
    if (p.ALTBILGIBOSLUK > 0)
        doc.emptyLines(p.ALTBILGIBOSLUK);
    counter += p.ALTBILGIBOSLUK;
    doc.line(QStringLiteral("   Yukarıda Dökümü yapılan toplam ") + padL(amount(f.toplam), p.TOPLAMATUTAR)
             + QLatin1Char(' ') + f.paraBirimi
             + QStringLiteral(" tarafımızdan"));
    doc.line(QStringLiteral("   teslim alınmış ve hesabınıza alacak kaydedilmiştir."));
    counter += 2;
    // Printed only when the balance has a width; the sentence presents the balance as already
    // including this slip.
    if (p.ONCEKI_BAKIYE > 0) {
        doc.line(QStringLiteral("   Bu hareket dahil yeni bakiyeniz  ") + padL(amount(f.bakiye), p.ONCEKI_BAKIYE)
                 + QLatin1Char(' ') + f.paraBirimi
                 + QStringLiteral(" olarak görünmektedir "));
        ++counter;
    }
    doc.emptyLine();
    doc.line(QStringLiteral("   Saygılarımızla"));
    doc.line(QStringLiteral("   ") + f.firmaAdi);
    counter += 3;
    doc.fillPage(counter, p.SATIRSAYISI);
    return doc;
}

// Differs from the receipt in having no rules, no confirming sentences and no closing with the
// firm's name. The new balance comes before the total, and each of the two needs a width of at
// least 1 to be printed.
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
        doc.line(shifted(QStringLiteral("Yeni Bakiye :") + padL(amount(f.bakiye), p.ONCEKI_BAKIYE), p.SOLBOSLUK));
    if (p.TOPLAMATUTAR >= 1)
        doc.line(shifted(QStringLiteral("Toplam Tutar   :") + padL(amount(f.toplam), p.TOPLAMATUTAR), p.SOLBOSLUK));
    doc.fillPage(1 + int(f.satirlar.size()) + 11, p.SATIRSAYISI);
    return doc;
}

} // namespace darvo::report
