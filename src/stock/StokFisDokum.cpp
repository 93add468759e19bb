/*
 * Prints stock slips in two ways. The text print reads column widths from STOK_FIS_PARAMETRE and
 * the slip into a StokFisDokumBilgisi, lays both out as fixed-width lines and sends the bytes to a
 * printer. The banded print-outs and the template datasets run their own queries and use none of
 * those widths. In the text print the kind of slip picks the path: waste, consumption and other
 * slips share one reader and layout, entry and exit slips another, and the transfer slip is
 * refused.
 */
#include "stock/StokFisDokum.h"

#include "core/AmountInWords.h"
#include "core/PrinterText.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "report/BelgeBantlari.h"
#include "report/ValueFormat.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <stdexcept>

// The banded print-outs below read the slip's header as the single-row
// source "F" and walk its lines in the main section.

namespace darvo::stock {

// Fills each field from the column of the same name. The entries marked Signed are line counts and
// switches; the others are character widths and take the ByteWidth reading passed at the end. A
// new width needs its field in the struct and its pair in this list.
StokFisParametre StokFisParametre::oku(const QSqlDatabase& db)
{
    using enum report::SlipLayoutRow::Reading;
    StokFisParametre p;
    const report::SlipLayoutRow row(db, "STOK_FIS_PARAMETRE");
    row.read({
        {"STOKKODU", &p.STOKKODU}, {"STOKADI", &p.STOKADI}, {"ACIKLAMA", &p.ACIKLAMA}, {"BIRIM", &p.BIRIM},
        {"FIYAT", &p.FIYAT}, {"ISK1", &p.ISK1}, {"ISK2", &p.ISK2}, {"MASRAF", &p.MASRAF},
        {"MIKTAR", &p.MIKTAR}, {"ARATOPLAM", &p.ARATOPLAM}, {"TOPLAMTUTAR", &p.TOPLAMTUTAR},
        {"DEPONO", &p.DEPONO}, {"PARABIRIMI", &p.PARABIRIMI}, {"PARAKUR", &p.PARAKUR}, {"TLTUTAR", &p.TLTUTAR},
        {"NETFIYAT", &p.NETFIYAT}, {"KDV_ORAN", &p.KDV_ORAN}, {"MASRAFTUTAR", &p.MASRAFTUTAR},
        {"FISNO", &p.FISNO}, {"TARIH", &p.TARIH}, {"OZELKOD", &p.OZELKOD}, {"FISNOTU", &p.FISNOTU},
        {"CARIKOD", &p.CARIKOD}, {"CARIADI", &p.CARIADI}, {"ADRES1", &p.ADRES1},
        {"ODEME_TARIHI", &p.ODEME_TARIHI}, {"ONCEKI_BAKIYE", &p.ONCEKI_BAKIYE}, {"SON_BAKIYE", &p.SON_BAKIYE},
        {"ISK1_TOPLAM", &p.ISK1_TOPLAM}, {"ISK2_TOPLAM", &p.ISK2_TOPLAM}, {"TOPLAMISKONTO", &p.TOPLAMISKONTO},
        {"ARATOPLAM2", &p.ARATOPLAM2}, {"MASRAFTOPLAM", &p.MASRAFTOPLAM}, {"ALTMASRAF", &p.ALTMASRAF},
        {"GENELTOPLAM", &p.GENELTOPLAM}, {"SOLBOSLUK", &p.SOLBOSLUK}, {"SATIRSAYISI", &p.SATIRSAYISI, Signed},
        {"ALTBILGIBOSLUK", &p.ALTBILGIBOSLUK, Signed}, {"USTBOSLUK", &p.USTBOSLUK, Signed},
        {"DETAYBOSLUK", &p.DETAYBOSLUK, Signed}, {"DETAYETIKET", &p.DETAYETIKET, Signed},
        {"YAZDIRMA_TIPI", &p.YAZDIRMA_TIPI, Signed}}, ByteWidth);
    p.DEFAULPRINTER = row.text("DEFAULPRINTER");
    return p;
}

namespace {

using textprint::TextDocument;

// L(x, n): left-aligned in n characters; R(x, n): right-aligned. Both cut a
// longer text to its first n characters.
QString L(const QString& t, int n) { return PadRightSpaces(t, n); }
QString R(const QString& t, int n) { return PadLeftSpaces(t, n); }

QString tutar(const Decimal& d) { return formatAmount(d, 2); }                       // ",0.00"
QString fiyat(const Decimal& d) { return report::formatNumber(d, report::unitPricePattern()); }
// The percent sign stands in front of the number, so a discount of 8 prints as "%8". The sign
// takes one character of the column's width.
QString yuzde(const Decimal& d) { return QStringLiteral("%") + report::formatNumber(d, QStringLiteral("#0.##")); }
// A quantity as plain number text: "5", "2.5".
QString sayi(const Decimal& d) { return report::formatNumber(d, QStringLiteral("0.##########")); }
// An invalid date, which is what a NULL column gives, becomes an empty text. Callers still pad it
// through R, so the column keeps its width.
QString tarih(const QDate& d) { return d.isValid() ? formatDate(d) : QString(); }

// A footer line moved right by the left block width.
QString kaydir(const QString& t, int solBosluk) { return R(t, int(t.size()) + solBosluk); }

bool cikis(const StokFisDokumBilgisi& f) { return f.tur == StokFisTuru::Cikis; }

// ------------------------------------------------------- entry and exit slips

QStringList basliklar(const StokFisParametre& p, bool cikisFisi)
{
    // The headings must keep the order and widths of the fields in detay; a column added to one
    // needs its twin in the other. The description column belongs to the exit slip alone in both.
    QStringList t{L(QStringLiteral("Stok Kodu"), p.STOKKODU), L(QStringLiteral("Stok Adı"), p.STOKADI)};
    if (cikisFisi)
        t << L(QStringLiteral("Açıklama "), p.ACIKLAMA);
    // "Toplam Tutar" stands over the ARATOPLAM column and "Genel Toplam" over TOPLAMTUTAR, as
    // detay fills them. The caller joins the headings with one blank: on an entry slip with
    // STOKKODU 10 and STOKADI 20, the quantity column starts after 10 + 1 + 20 + 1 = 32
    // characters.
    t << R(QStringLiteral("Miktar"), p.MIKTAR) << L(QStringLiteral("Birim"), p.BIRIM)
      << R(QStringLiteral("Fiyat"), p.FIYAT) << R(QStringLiteral("Isk1"), p.ISK1) << R(QStringLiteral("Isk2"), p.ISK2)
      << R(QStringLiteral("Masraf"), p.MASRAF) << R(QStringLiteral("Toplam Tutar"), p.ARATOPLAM)
      << R(QStringLiteral("Genel Toplam "), p.TOPLAMTUTAR) << L(QStringLiteral("Depo"), p.DEPONO)
      << L(QStringLiteral("P.Birimi"), p.PARABIRIMI) << R(QStringLiteral("Para Kuru"), p.PARAKUR)
      << R(QStringLiteral("TL Tutarı"), p.TLTUTAR) << R(QStringLiteral("Net Fiyat"), p.NETFIYAT)
      << R(QStringLiteral("KDV Oran"), p.KDV_ORAN) << R(QStringLiteral("Masrf Toplam"), p.MASRAFTUTAR);
    return t;
}

// Columns up to TL Tutarı each end in a blank, Net Fiyat follows directly,
// the VAT rate (only when its column is shown) and Masrf Toplam each come
// after one blank.
QString detay(const StokFisParametre& p, const StokFisDokumSatiri& s, bool cikisFisi)
{
    QStringList t{L(s.stokKodu, p.STOKKODU), L(s.stokAdi, p.STOKADI)};
    if (cikisFisi)
        t << L(s.aciklama, p.ACIKLAMA);
    t << R(sayi(s.miktar), p.MIKTAR) << L(s.birimAdi, p.BIRIM) << R(fiyat(s.fiyat), p.FIYAT)
      << R(yuzde(s.isk1), p.ISK1) << R(yuzde(s.isk2), p.ISK2) << R(yuzde(s.masraf), p.MASRAF)
      << R(fiyat(s.araToplam), p.ARATOPLAM) << R(tutar(s.toplamTutar), p.TOPLAMTUTAR) << R(s.depoAdi, p.DEPONO)
      << R(s.paraBirimiAdi, p.PARABIRIMI) << R(fiyat(s.paraKur), p.PARAKUR) << R(tutar(s.toplamTutar), p.TLTUTAR);
    QString line;
    // The blank is added after a column of width 0 too, so a column set to 0 still takes one place
    // in the line, as it does in the joined headings.
    for (const QString& c : t)
        line += c + u' ';
    line += R(fiyat(s.netFiyat), p.NETFIYAT);
    if (p.KDV_ORAN > 0)
        line += u' ' + R(fiyat(s.kdvOran), p.KDV_ORAN);
    line += u' ' + R(fiyat(s.masrafTutar), p.MASRAFTUTAR);
    return line;
}

void adresSatirlari(TextDocument& doc, const StokFisParametre& p, const StokFisDokumBilgisi& f)
{
    // Eleven blanks are the length of "   Adres : ", so the second and third address lines start
    // right under the first.
    const QString bosluk(11, u' ');
    // The inner call cuts the text to its own field, the outer one pads it to the left block. With
    // ADRES1 30 and SOLBOSLUK 50, at most 30 characters of the address print and blanks fill the
    // rest up to 50. The slip headers nest the two calls in the same way.
    doc.line(QStringLiteral("   Adres : ") + L(L(f.adres1, p.ADRES1), p.SOLBOSLUK));
    doc.line(bosluk + L(L(f.adres2, p.ADRES1), p.SOLBOSLUK));
    // Province and district are joined before the cut, so they share one ADRES1 width and a long
    // province leaves less room for the district.
    doc.line(bosluk + L(L(f.il + u' ' + f.ilce, p.ADRES1), p.SOLBOSLUK));
}

// Writes the totals in the order they are worked out: subtotal, discounts, expenses, slip total. A
// width doubles as a switch here, so ISK1_TOPLAM at 0 drops its row altogether.
void toplamlar(TextDocument& doc, const StokFisParametre& p, const StokFisDokumBilgisi& f)
{
    const bool c = cikis(f);
    const auto satir = [&](const char* etiket, const Decimal& deger, int genislik) {
        // The captions are 18 characters each, which keeps the amounts in line where their widths
        // are equal. They are decoded from UTF-8 first, so that "İ" counts as one character when
        // kaydir measures the text. With an amount width of 12 and SOLBOSLUK 40 the line is 40 +
        // 18 + 12 = 70 characters long.
        doc.line(kaydir(QString::fromUtf8(etiket) + R(tutar(deger), genislik), p.SOLBOSLUK));
    };
    // The subtotal row hangs on the discount total's width, since it leads up to that figure;
    // ARATOPLAM sets just the room for the amount.
    if (p.TOPLAMISKONTO > 0)
        satir("Ara Toplam       :", f.araToplam, p.ARATOPLAM);
    if (p.ISK1_TOPLAM > 0)
        satir("İskonto1 Toplam  :", f.topIsk1, p.ISK1_TOPLAM);
    if (p.ISK2_TOPLAM > 0)
        satir("İskonto2 Toplam  :", f.topIsk2, p.ISK2_TOPLAM);
    if (p.TOPLAMISKONTO > 0) {
        satir("Toplam İskonto   :", f.topIskonto, p.TOPLAMISKONTO);
        // Worked out here and not read from the slip: a subtotal of 1000 with discounts of 150
        // prints 850.
        satir("Ara Toplam 2     :", f.araToplam - f.topIskonto, p.ARATOPLAM2);
    }
    // The switch differs by kind: the exit slip looks at the row's own width, the entry slip at
    // the discount total's.
    if (c ? p.MASRAFTOPLAM > 0 : p.TOPLAMISKONTO > 0)
        satir("Masraf Toplam    :", f.toplamMasraf, p.MASRAFTOPLAM);
    if (c && p.ALTMASRAF > 0)
        satir("Fiş Masraf       :", f.altMasraf, p.ALTMASRAF);
    if (p.GENELTOPLAM > 0) {
        // The exit slip's total stands out in emphasized print.
        if (c)
            doc.controlLine("\x1B" "E");
        satir("Toplam Tutar     :", f.genelToplam, p.GENELTOPLAM);
        // ESC F ends the emphasized print that ESC E began; without it the text after the total
        // would stay emphasized. The literals are split because E and F are hex digits: "\x1BF"
        // written in one piece would be read as a single escape.
        if (c)
            doc.controlLine("\x1B" "F");
    }
}

// Builds the page from top to bottom: slip header, address, headings, lines, balances, totals,
// filling. The two kinds differ in their captions and in the blank lines the parameters add; the
// top margin, the time and the payment date print on the exit slip alone.
TextDocument girisCikisMetni(const StokFisParametre& p, const StokFisDokumBilgisi& f)
{
    const bool c = cikis(f);
    TextDocument doc;
    if (c) {
        doc.emptyLines(p.USTBOSLUK);
        doc.line(QStringLiteral("Proforma Stok Çıkış Fişi"));
        // The left captions of the exit slip are 10 characters and their values are padded to
        // SOLBOSLUK, so the right-hand captions all start at column 10 + SOLBOSLUK. Changing the
        // length of one caption shifts its right half against the others.
        doc.line(QStringLiteral("FisNo   : ") + L(L(f.fisNo, p.FISNO), p.SOLBOSLUK) + QStringLiteral("Tarih        : ")
                 + R(tarih(f.tarih), p.TARIH) + u':' + f.saat);
        doc.line(QStringLiteral("Cari Kod: ") + L(L(f.cariKod, p.CARIKOD), p.SOLBOSLUK)
                 + QStringLiteral("Ozel Kod     : ") + R(f.ozelKod, p.OZELKOD));
        doc.line(QStringLiteral("Cari Ad : ") + L(L(f.cariAd, p.CARIADI), p.SOLBOSLUK)
                 + QStringLiteral("Fis Notu     : ") + R(f.aciklama, p.FISNOTU));
        // Nothing stands on the left of this line; ten blanks replace the caption and a padded
        // blank the value, which puts the payment date under the other right-hand fields.
        doc.line(QString(10, u' ') + L(QStringLiteral(" "), p.SOLBOSLUK) + QStringLiteral("Ödeme Tarihi : ")
                 + R(tarih(f.odemeTarihi), p.ODEME_TARIHI));
    } else {
        doc.line(QStringLiteral("Proforma Stok Fişi"));
        // The entry slip's left captions are 11 characters, the same as the start of the address
        // lines, so its values and the address share one left edge.
        doc.line(QStringLiteral("FisNo    : ") + L(L(f.fisNo, p.FISNO), p.SOLBOSLUK) + QStringLiteral("Tarih    : ")
                 + R(tarih(f.tarih), p.TARIH));
        doc.line(QStringLiteral("Cari Kod : ") + L(L(f.cariKod, p.CARIKOD), p.SOLBOSLUK)
                 + QStringLiteral("Ozel Kod : ") + R(f.ozelKod, p.OZELKOD));
        doc.line(QStringLiteral("Cari Ad  : ") + L(L(f.cariAd, p.CARIADI), p.SOLBOSLUK)
                 + QStringLiteral("Fis Notu : ") + R(f.aciklama, p.FISNOTU));
    }
    adresSatirlari(doc, p, f);
    if (c)
        doc.emptyLines(p.DETAYBOSLUK);
    doc.emptyLine();
    // The entry slip prints the headings at all times, the exit slip only when DETAYETIKET is
    // exactly 1.
    if (!c || p.DETAYETIKET == 1)
        doc.line(basliklar(p, c).join(u' '));
    for (const StokFisDokumSatiri& s : f.satirlar)
        doc.line(detay(p, s, c));
    // The gap comes after the last line, or right after the headings when the slip has no lines.
    doc.emptyLines(p.ALTBILGIBOSLUK);

    // The balance lines: the entry slip prints the stored balance and that
    // balance less the slip's total, the exit slip the balance less the
    // total ("Eski") and the balance ("Son").
    const Decimal oncesi = f.cariBakiye - f.genelToplam;
    // With a stored balance of 500 and a slip total of 120, the exit slip shows 380 as "Eski" and
    // 500 as "Son"; the entry slip shows 500 first and then 380. A width of 0 drops the row
    // concerned.
    if (p.ONCEKI_BAKIYE > 0)
        doc.line((c ? QStringLiteral("Eski Bakiye :") + R(tutar(oncesi), p.ONCEKI_BAKIYE)
                    : QStringLiteral("Yeni Bakiye :") + R(tutar(f.cariBakiye), p.ONCEKI_BAKIYE)));
    if (p.SON_BAKIYE > 0)
        doc.line(QStringLiteral("Son Bakiye :") + R(tutar(c ? f.cariBakiye : oncesi), p.SON_BAKIYE));
    toplamlar(doc, p, f);
    // The first argument is 12 plus one for each line, so 20 for a slip of 8 lines. The 12 is a
    // constant: it does not follow the optional rows above, and whoever adds a fixed row has to
    // reconsider it.
    doc.fillPage(12 + int(f.satirlar.size()), p.SATIRSAYISI);
    return doc;
}

// ------------------------------------------- waste, consumption, other entry

QString zaiBaslik(StokFisTuru tur)
{
    // Sair has no case of its own and takes the default; zaiSarf lets no kind but these three get
    // here from stokFisiMetni.
    switch (tur) {
    case StokFisTuru::Zai: return QStringLiteral("Stok Zai Fişi");
    case StokFisTuru::Sarf: return QStringLiteral("Stok Sarf Fişi");
    default: return QStringLiteral("Stok Sair Fişi");
    }
}

// The heading line has a "Toplam Tutar" part the detail lines leave out.
TextDocument zaiSarfMetni(const StokFisParametre& p, const StokFisDokumBilgisi& f)
{
    // This layout has no account, address or balance part, because zaiSarfOku does not read those
    // fields and they would print empty.
    TextDocument doc;
    doc.line(zaiBaslik(f.tur));
    doc.line(QStringLiteral("FisNo   : ") + L(L(f.fisNo, p.FISNO), p.SOLBOSLUK) + QStringLiteral("Tarih    : ")
             + R(tarih(f.tarih), p.TARIH));
    // The special code and the note get a line each with nothing beside them, so SOLBOSLUK plays
    // no part here; it places the date above and the total at the end.
    doc.line(QStringLiteral("Ozel Kod : ") + R(f.ozelKod, p.OZELKOD));
    doc.line(QStringLiteral("Fis Notu : ") + R(f.aciklama, p.FISNOTU));
    doc.emptyLine();
    doc.line(QStringList{L(QStringLiteral("Stok Kodu"), p.STOKKODU), L(QStringLiteral("Stok Adı"), p.STOKADI),
                         L(QStringLiteral("Birim"), p.BIRIM), R(QStringLiteral("Fiyat"), p.FIYAT),
                         R(QStringLiteral("Miktar"), p.MIKTAR), R(QStringLiteral("Toplam Tutar"), p.ARATOPLAM),
                         R(QStringLiteral("Genel Toplam "), p.TOPLAMTUTAR), L(QStringLiteral("Depo"), p.DEPONO),
                         R(QStringLiteral("Para Kuru"), p.PARAKUR), R(QStringLiteral("TL Tutarı"), p.TLTUTAR),
                         R(QStringLiteral("KDV Oran"), p.KDV_ORAN)}
                 .join(u' '));
    for (const StokFisDokumSatiri& s : f.satirlar) {
        // Price and rate print as amounts with two places here, where detay uses the unit price
        // pattern. The order of the fields is this function's own, with the price before the
        // quantity, so detay cannot stand in for it.
        QStringList t{L(s.stokKodu, p.STOKKODU),
                      L(s.stokAdi, p.STOKADI),
                      L(s.birimAdi, p.BIRIM),
                      R(tutar(s.fiyat), p.FIYAT),
                      R(sayi(s.miktar), p.MIKTAR),
                      R(tutar(s.toplamTutar), p.TOPLAMTUTAR),
                      R(s.depoAdi, p.DEPONO),
                      R(tutar(s.paraKur), p.PARAKUR),
                      R(tutar(s.fiyat * s.paraKur), p.TLTUTAR)};
        // Below 1 the VAT rate is not added to the list at all, so the join leaves no trailing
        // blank for it.
        if (p.KDV_ORAN >= 1)
            t << R(tutar(s.kdvOran), p.KDV_ORAN);
        doc.line(t.join(u' '));
    }
    doc.emptyLines(p.ALTBILGIBOSLUK);
    if (p.GENELTOPLAM >= 1)
        doc.line(kaydir(QStringLiteral("Toplam Tutar     :") + R(tutar(f.genelToplam), p.GENELTOPLAM), p.SOLBOSLUK));
    // This is the same sum as in girisCikisMetni, 12 plus the number of lines.
    doc.fillPage(1 + int(f.satirlar.size()) + 11, p.SATIRSAYISI);
    return doc;
}

// Decides both which reader runs and which layout prints, so the two always agree. A further kind
// kept in STOK_ZAI_SARF has to be added here, or it would be looked up among the entry and exit
// slips and not be found there.
bool zaiSarf(StokFisTuru tur)
{
    return tur == StokFisTuru::Zai || tur == StokFisTuru::Sarf || tur == StokFisTuru::Sair;
}

// Throws instead of returning, so a reader never goes on to take values from a query that gave no
// row.
[[noreturn]] void bulunamadi() { throw std::runtime_error("Stok fişi bulunamadı."); }

Decimal dec(const QSqlQuery& q, int i) { return Decimal::fromVariant(q.value(i)); }

// The columns every slip's line query starts with: code, name, description,
// quantity, unit and price.
StokFisDokumSatiri satirBasi(const QSqlQuery& s)
{
    // The values are taken by position, so both line queries have to keep these six columns first
    // and in this order. A swapped pair of text columns would raise no error and simply print in
    // the wrong places.
    StokFisDokumSatiri l;
    l.stokKodu = s.value(0).toString();
    l.stokAdi = s.value(1).toString();
    l.aciklama = s.value(2).toString();
    l.miktar = dec(s, 3);
    l.birimAdi = s.value(4).toString();
    l.fiyat = dec(s, 5);
    return l;
}

// Reads an entry or exit slip from the two views. The key and TIP must both match: the key of a
// slip of another kind gives no row and ends in bulunamadi, so a slip cannot print under another
// kind's title.
StokFisDokumBilgisi girisCikisOku(const QSqlDatabase& db, StokFisTuru tur, qint64 indexNo)
{
    StokFisDokumBilgisi f;
    f.tur = tur;
    QSqlQuery h = runQuery(db,
                           QStringLiteral("SELECT FISNO, TARIH, SAAT, ODEME_TARIHI, OZELKOD, ACIKLAMA, CARIKOD, CARIAD, "
                                          "ADRES1, ADRES2, IL, ILCE, ARATOPLAM, TOPISK1, TOPISK2, TOPISKONTO, "
                                          "TOPLAMMASRAF, ALTMASRAF, GENELTOPLAM, CARIBAKIYE "
                                          "FROM VW_STOK_FIS_BASLIK WHERE S_INDEXNO = ? AND TIP = ?"),
                           {indexNo, stokFisTanim(tur).tip});
    if (!h.next())
        bulunamadi();
    // The indices 0 to 19 follow the select list above. A new column belongs at its end; put in
    // the middle, it would shift the index of each one after it.
    f.fisNo = h.value(0).toString();
    f.tarih = h.value(1).toDate();
    f.saat = h.value(2).toString();
    f.odemeTarihi = h.value(3).toDate();
    f.ozelKod = h.value(4).toString();
    f.aciklama = h.value(5).toString();
    f.cariKod = h.value(6).toString();
    f.cariAd = h.value(7).toString();
    f.adres1 = h.value(8).toString();
    f.adres2 = h.value(9).toString();
    f.il = h.value(10).toString();
    f.ilce = h.value(11).toString();
    f.araToplam = dec(h, 12);
    f.topIsk1 = dec(h, 13);
    f.topIsk2 = dec(h, 14);
    f.topIskonto = dec(h, 15);
    f.toplamMasraf = dec(h, 16);
    f.altMasraf = dec(h, 17);
    f.genelToplam = dec(h, 18);
    f.cariBakiye = dec(h, 19);

    // LINEINDEX of a line holds the key of its slip, and INDEXNO gives the printing order. A slip
    // without lines is no error: the list stays empty and the header and totals still print.
    QSqlQuery s = runQuery(db,
                           QStringLiteral("SELECT STOKKODU, STOKAD, ACIKLAMA, MIKTAR, BIRIMADI, FIYAT, ISK1, ISK2, MASRAF, "
                                          "ARATOPLAM, TOPLAMTUTAR, DEPOADI, PARABIRIMIADI, PARAKUR, NETFIYAT, KDV_ORAN, "
                                          "MASRAFTUTAR FROM VW_STOK_FIS_HAREKET WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                           {indexNo});
    while (s.next()) {
        StokFisDokumSatiri l = satirBasi(s);
        l.isk1 = dec(s, 6);
        l.isk2 = dec(s, 7);
        l.masraf = dec(s, 8);
        l.araToplam = dec(s, 9);
        l.toplamTutar = dec(s, 10);
        l.depoAdi = s.value(11).toString();
        l.paraBirimiAdi = s.value(12).toString();
        l.paraKur = dec(s, 13);
        l.netFiyat = dec(s, 14);
        l.kdvOran = dec(s, 15);
        l.masrafTutar = dec(s, 16);
        f.satirlar << l;
    }
    return f;
}

// Does for waste, consumption and other slips what girisCikisOku does for the rest, but from the
// tables themselves, so the names belonging to the codes have to be joined in. Time, account,
// address and discount fields keep their initial values.
StokFisDokumBilgisi zaiSarfOku(const QSqlDatabase& db, StokFisTuru tur, qint64 indexNo)
{
    StokFisDokumBilgisi f;
    f.tur = tur;
    QSqlQuery h = runQuery(db,
                           QStringLiteral("SELECT FISNO, TARIH, OZELKOD, ACIKLAMA, GENELTOPLAM FROM STOK_ZAI_SARF "
                                          "WHERE INDEXNO = ? AND TIP = ?"),
                           {indexNo, stokFisTanim(tur).tip});
    if (!h.next())
        bulunamadi();
    f.fisNo = h.value(0).toString();
    f.tarih = h.value(1).toDate();
    f.ozelKod = h.value(2).toString();
    f.aciklama = h.value(3).toString();
    f.genelToplam = dec(h, 4);

    // The left joins keep a line whose stock, unit, depot or currency record is gone; its name
    // then comes as NULL and prints empty. The VAT rate is found through the stock's own VAT
    // group, so it is the rate of the stock at printing time and not one stored with the line.
    QSqlQuery s = runQuery(db,
                           QStringLiteral("SELECT L.STOKKODU, S.STOKAD, L.ACIKLAMA, L.MIKTAR, B.BIRIMADI, L.FIYAT, "
                                          "L.TOPLAMTUTAR, D.DEPOADI, P.KURADI, L.PARAKUR, K.KDVORAN "
                                          "FROM STOK_ZAI_SARF_HAREKET L "
                                          "LEFT JOIN STOK S ON S.STOKKODU = L.STOKKODU "
                                          "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = L.BIRIM "
                                          "LEFT JOIN STOK_DEPO D ON D.DEPONO = L.DEPONO "
                                          "LEFT JOIN KUR_BASLIK P ON P.KURNO = L.PARABIRIMI "
                                          "LEFT JOIN KDVTIPLERI K ON K.KDVGRUP = S.KDV "
                                          "WHERE L.LINEINDEX = ? ORDER BY L.INDEXNO"),
                           {indexNo});
    while (s.next()) {
        StokFisDokumSatiri l = satirBasi(s);
        l.toplamTutar = dec(s, 6);
        // The query has no separate subtotal, so the line total fills both fields.
        l.araToplam = l.toplamTutar;
        l.depoAdi = s.value(7).toString();
        l.paraBirimiAdi = s.value(8).toString();
        l.paraKur = dec(s, 9);
        l.kdvOran = dec(s, 10);
        f.satirlar << l;
    }
    return f;
}

} // namespace

// The transfer slip has to be turned away first: zaiSarf is false for it, so it would otherwise be
// searched for among the entry and exit slips. A missing slip throws as well, with another
// exception type.
StokFisDokumBilgisi stokFisiDokumBilgisi(const QSqlDatabase& db, StokFisTuru tur, qint64 indexNo)
{
    if (tur == StokFisTuru::DepoAktarim)
        throw std::invalid_argument("the transfer slip has no text print");
    return zaiSarf(tur) ? zaiSarfOku(db, tur, indexNo) : girisCikisOku(db, tur, indexNo);
}

// Works from values alone, without a database. The layout follows the kind the reader stored in
// the slip, so there is no second argument that could contradict it.
TextDocument stokFisiMetni(const StokFisParametre& p, const StokFisDokumBilgisi& fis)
{
    return zaiSarf(fis.tur) ? zaiSarfMetni(p, fis) : girisCikisMetni(p, fis);
}

TextDocument stokFisiMetni(const QSqlDatabase& db, StokFisTuru tur, qint64 indexNo)
{
    return stokFisiMetni(StokFisParametre::oku(db), stokFisiDokumBilgisi(db, tur, indexNo));
}

bool stokFisiMetinleYazdirilir(const QSqlDatabase& db)
{
    // The switch is read afresh at each call and takes no kind of slip, so it is one setting for
    // all of them.
    return report::isTextPrint(StokFisParametre::oku(db).YAZDIRMA_TIPI);
}

// On the exit slip the first name that is not blank wins: the one in the parameters, then the
// user's. With both blank, and on the other kinds at all times, the text goes to lpt1:. Trimming
// serves the test alone; the name is returned as it is stored.
QString stokFisiMetinYazicisi(StokFisTuru tur, const StokFisParametre& p, const QString& kullaniciYazicisi)
{
    if (tur == StokFisTuru::Cikis) {
        if (!p.DEFAULPRINTER.trimmed().isEmpty())
            return p.DEFAULPRINTER;
        if (!kullaniciYazicisi.trimmed().isEmpty())
            return kullaniciYazicisi;
    }
    return QStringLiteral("lpt1:");
}

void stokFisiMetniGonder(const QSqlDatabase& db, StokFisTuru tur, qint64 indexNo, const QString& kullaniciYazicisi,
                         const textprint::TextPrintSettings& ayarlar, const QStringList& yaziciKuyruklari)
{
    // The parameters are read once, so the widths and the printer come from the same reading. The
    // whole text is built before anything is sent: when the slip is missing, the exception comes
    // first and no half page reaches the printer.
    const StokFisParametre p = StokFisParametre::oku(db);
    const TextDocument doc = stokFisiMetni(p, stokFisiDokumBilgisi(db, tur, indexNo));
    textprint::send(doc.bytes(),
                    textprint::resolveDestination(stokFisiMetinYazicisi(tur, p, kullaniciYazicisi), ayarlar,
                                                  yaziciKuyruklari),
                    ayarlar);
}

// ------------------------------------------------------ banded print-outs

namespace {

using report::Band;
using report::BandKolonu;
using report::Context;
using report::firmaSatirlari;
using report::kolonlar;
using report::ondalik;
using report::ozetSatiri;

// "Fiş No :" at `y` and "Tarih :" under it, on the right of the header.
void fisNoVeTarih(Band& b, double y)
{
    b.text(130, y, 20, 5, QStringLiteral("Fiş No :")).bold().size(9);
    b.field(150, y, 40, 5, QStringLiteral("F.FISNO")).size(9);
    b.text(130, y + 5, 20, 5, QStringLiteral("Tarih :")).bold().size(9);
    // The date is an expression because it has to be formatted when the band prints, from the row
    // bound as F.
    b.expr(150, y + 5, 40, 5, [](const Context& c) {
         return QVariant(formatDate(c.field(QStringLiteral("F.TARIH")).toDate()));
     }).size(9);
}

// A slip's print-out on A4: the header row (bound as F) and the lines, both
// read by the slip's key, and the firm's lines on top; `y` is left under them.
report::Report fisDokumu(const QSqlDatabase& db, qint64 indexNo, const QString& baslik, const QString& baslikSql,
                         const QString& satirSql, double& y)
{
    using namespace report;
    Report r;
    r.page = PageSetup::a4();
    r.title = baslik;
    // Each of the two statements gets the key as its single value, so each must contain exactly
    // one question mark.
    r.globals.insert(QStringLiteral("F"), TableSource::fromSql(db, baslikSql, {indexNo}));
    r.main.source = TableSource::fromSql(db, satirSql, {indexNo});
    // Callers lay out their header relative to this y, so a firm with more lines pushes the whole
    // slip header down.
    y = firmaSatirlari(r, FirmaBasligi::oku(db, QStringLiteral(" * ")));
    return r;
}

// The lines of a slip by its key (LINEINDEX) in their order: `alanlar` of
// `tablo` (as L), after the joins `baglantilar`, with the stock's name (S)
// and the unit's (B).
QString satirSql(const QString& alanlar, const QString& tablo, const QString& baglantilar = {})
{
    // The joins passed in are put between the pieces as they are, so they have to end in a blank,
    // as the transfer slip's depot join does; otherwise they would run into the next LEFT JOIN.
    // The aliases L, S and B are already taken.
    return QStringLiteral("SELECT ") + alanlar + QStringLiteral(" FROM ") + tablo + QStringLiteral(" L ")
        + baglantilar
        + QStringLiteral("LEFT JOIN STOK S ON S.STOKKODU = L.STOKKODU "
                         "LEFT JOIN STOK_BIRIMLER B ON B.BIRIMKODU = L.BIRIM "
                         "WHERE L.LINEINDEX = ? ORDER BY L.LINEINDEX, L.INDEXNO");
}

// A line across the summary and the slip's total under it.
void toplamSatiri(report::Report& r, const QString& etiket, const QString& alan)
{
    // The height of the summary is left to the caller, because some print more under the total:
    // the waste slip sets 8, the transfer slip 26.
    r.summary.line(95, 1, r.page.contentWidth());
    ozetSatiri(r.summary, 2, etiket, ondalik(alan));
}

} // namespace

// The proforma print-out of an entry or exit slip. The header is looked up by key alone, without
// the kind, and the title follows the row's TIP. With dovizli it gains two currency columns and a
// block with the rate and the total in the account's currency.
report::Report stokFisDokumu(const QSqlDatabase& db, qint64 indexNo, bool dovizli)
{
    using namespace report;
    double y = 0;
    Report r = fisDokumu(db, indexNo, QStringLiteral("Stok Fişi"),
                         QStringLiteral("SELECT TIP, FISNO, TARIH, SAAT, ACIKLAMA, CARIKOD, CARIAD, "
                                        "ADRES1, ADRES2, IL, ILCE, ARATOPLAM, TOPISKONTO, ARATOPLAM2, "
                                        "TOPLAMMASRAF, ALTMASRAF, GENELTOPLAM, PARAKUR, PARABIRIMIADI, "
                                        "DOVIZ_GENELTOPLAM FROM VW_STOK_FIS_BASLIK WHERE S_INDEXNO = ?"),
                         QStringLiteral("SELECT * FROM VW_STOK_FIS_HAREKET WHERE LINEINDEX = ? "
                                        "ORDER BY INDEXNO"),
                         y);
    Band& b = r.columnHeader;
    const double w = r.page.contentWidth();
    b.expr(0, y, w, 7, [](const Context& c) {
         return QVariant(c.field(QStringLiteral("F.TIP")).toInt() == 1 ? QStringLiteral("Proforma Stok Giriş Fişi")
                                                                       : QStringLiteral("Proforma Stok Fişi"));
     }).bold().size(12).center();
    y += 9;
    b.text(0, y, 22, 5, QStringLiteral("Cari Adı :")).bold().size(9);
    b.field(22, y, 100, 5, QStringLiteral("F.CARIAD")).size(9);
    b.text(130, y, 20, 5, QStringLiteral("Tarih :")).bold().size(9);
    b.expr(150, y, 40, 5, [](const Context& c) {
         return QVariant(formatDate(c.field(QStringLiteral("F.TARIH")).toDate()) + u' ' + c.text(QStringLiteral("F.SAAT")));
     }).size(9);
    b.field(22, y + 5, 100, 5, QStringLiteral("F.ADRES1")).size(9);
    b.text(130, y + 5, 20, 5, QStringLiteral("Fiş No :")).bold().size(9);
    b.field(150, y + 5, 40, 5, QStringLiteral("F.FISNO")).size(9);
    b.field(22, y + 10, 100, 5, QStringLiteral("F.ADRES2")).size(9);
    b.expr(22, y + 15, 100, 5, [](const Context& c) {
         return QVariant(c.text(QStringLiteral("F.IL")) + u' ' + c.text(QStringLiteral("F.ILCE")));
     }).size(9);
    b.text(0, y + 20, 22, 5, QStringLiteral("Açıklama :")).bold().size(9);
    b.field(22, y + 20, 168, 5, QStringLiteral("F.ACIKLAMA")).size(9);
    // The last header row starts at y + 20 and is 5 high, so 27 leaves a gap of 2 above the column
    // headings.
    y += 27;

    // Both sets of widths add up to 190, the edge the header fields reach (150 + 40). The currency
    // unit and rate need 24, taken from the stock code (2), the stock name (10), the description
    // (10) and the price (2). Widening one column means narrowing another.
    QList<BandKolonu> k;
    if (dovizli)
        k = {{"Stok Kodu", "STOKKODU", 20, ""},   {"Stok Adı ", "STOKAD", 28, ""},    {"Açıklama ", "ACIKLAMA", 15, ""},
             {"Adet", "MIKTAR", 13, ",0.##"},    {"Birim", "BIRIMADI", 12, ""},      {"Birim Fiyat", "FIYAT", 16, ",0.00####"},
             {"Isk1", "ISK1", 9, "'%',0"},       {"Isk2", "ISK2", 9, "'%',0"},       {"Masraf", "MASRAF", 10, "'%',0"},
             {"İsk Tutar", "ARATOPLAM", 16, ",0.00"}, {"Tutar", "TOPLAMTUTAR", 18, ",0.00"},
             {"P.Birimi", "PARABIRIMIADI", 10, ""}, {"P.Kuru", "PARAKUR", 14, ",0.00####"}};
    else
        k = {{"Stok Kodu", "STOKKODU", 22, ""},   {"Stok Adı ", "STOKAD", 38, ""},    {"Açıklama ", "ACIKLAMA", 25, ""},
             {"Adet", "MIKTAR", 13, ",0.##"},    {"Birim", "BIRIMADI", 12, ""},      {"Birim Fiyat", "FIYAT", 18, ",0.00####"},
             {"Isk1", "ISK1", 9, "'%',0"},       {"Isk2", "ISK2", 9, "'%',0"},       {"Masraf", "MASRAF", 10, "'%',0"},
             {"İsk Tutar", "ARATOPLAM", 16, ",0.00"}, {"Tutar", "TOPLAMTUTAR", 18, ",0.00"}};
    kolonlar(r, y, k);

    Band& o = r.summary;
    o.line(95, 1, w);
    double sy = 2;
    // The rows print in this order, 5 apart from 2 downwards. Captions are decoded as UTF-8 for
    // their Turkish letters; the field names are plain ASCII.
    for (const auto& [etiket, f] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Ara Toplam :", "F.ARATOPLAM"},
             {"Toplam İskonto :", "F.TOPISKONTO"},
             {"Ara Toplam2 :", "F.ARATOPLAM2"},
             {"Kalem Masraf Toplam  :", "F.TOPLAMMASRAF"},
             {"Fiş  Alt Masraf :", "F.ALTMASRAF"},
             {"Genel Toplam Tutar :", "F.GENELTOPLAM"}}) {
        ozetSatiri(o, sy, QString::fromUtf8(etiket), ondalik(QString::fromLatin1(f)));
        sy += 5;
    }
    // The currency block ends at 45 + 40 = 85, left of the totals whose rule starts at 95, so both
    // can share the same rows.
    if (dovizli) {
        o.text(0, 2, 45, 5, QStringLiteral("Döviz Kuru  :")).bold().size(9);
        o.expr(45, 2, 40, 5, ondalik(QStringLiteral("F.PARAKUR")), QStringLiteral(",0.00####")).size(9);
        o.text(0, 7, 45, 5, QStringLiteral("Cari Para Birimi  :")).bold().size(9);
        o.field(45, 7, 40, 5, QStringLiteral("F.PARABIRIMIADI")).size(9);
        o.text(0, 12, 45, 5, QStringLiteral("Cari Para Biriminde Tutar  :")).bold().size(9);
        o.expr(45, 12, 40, 5, ondalik(QStringLiteral("F.DOVIZ_GENELTOPLAM")), QStringLiteral(",0.00")).size(9);
    }
    // Six rows take sy from 2 to 32, which makes the band 33 high. A row added to the list raises
    // the height by itself, and the currency block, ending at 17, fits inside.
    o.height = sy + 1;
    return r;
}

// The banded form for waste, consumption and other slips. It reads the tables directly and joins
// in just the stock and unit names, as its columns show no depot, currency or VAT.
report::Report stokZaiSarfDokumu(const QSqlDatabase& db, qint64 indexNo)
{
    using namespace report;
    double y = 0;
    Report r = fisDokumu(db, indexNo, QStringLiteral("Stok Fişi"),
                         QStringLiteral("SELECT TIP, FISNO, TARIH, ACIKLAMA, GENELTOPLAM "
                                        "FROM STOK_ZAI_SARF WHERE INDEXNO = ?"),
                         satirSql(QStringLiteral("L.STOKKODU, S.STOKAD, L.ACIKLAMA, B.BIRIMADI, L.MIKTAR, "
                                                 "L.FIYAT, L.TOPLAMTUTAR"),
                                  QStringLiteral("STOK_ZAI_SARF_HAREKET")),
                         y);
    Band& b = r.columnHeader;
    const double w = r.page.contentWidth();
    b.expr(0, y, w, 7, [](const Context& c) {
         // The caller passes no kind, so the row decides. Every value but 1 and 2 gives the "Sair"
         // title, and so does a NULL, which toInt turns into 0.
         const int tip = c.field(QStringLiteral("F.TIP")).toInt();
         return QVariant(tip == 1   ? QStringLiteral("Stok Sarf Fişi")
                         : tip == 2 ? QStringLiteral("Stok Zai Fişi")
                                    : QStringLiteral("Stok Sair Fişi"));
     }).bold().size(12).center();
    y += 9;
    fisNoVeTarih(b, y);
    // The description goes under its caption and is 125 wide, which keeps it clear of the number
    // and date starting at 130.
    b.text(0, y, 30, 5, QStringLiteral("Açıklama :")).bold().size(9);
    b.field(0, y + 5, 125, 5, QStringLiteral("F.ACIKLAMA")).size(9);
    y += 12;
    kolonlar(r, y,
             {{"Stok Kodu", "STOKKODU", 25, ""},
              {"Stok Adı ", "STOKAD", 50, ""},
              {"Açıklama ", "ACIKLAMA", 35, ""},
              {"Birim", "BIRIMADI", 15, ""},
              {"Adet", "MIKTAR", 15, ",0.##"},
              {"Birim Fiyat", "FIYAT", 25, ",0.00####"},
              {"Tutar", "TOPLAMTUTAR", 25, ",0.00####"}});
    // The total comes from the slip's header and is not summed from the lines.
    toplamSatiri(r, QStringLiteral("Genel Toplam Tutar :"), QStringLiteral("F.GENELTOPLAM"));
    r.summary.height = 8;
    return r;
}

report::Report depoAktarimFisDokumu(const QSqlDatabase& db, qint64 indexNo)
{
    using namespace report;
    double y = 0;
    // DEPOADI means two things here: in the header it is the depot the goods leave, in the lines
    // the depot each one goes to. The lines are counted in a subquery because joining them would
    // repeat the header row once per line. PERSONEL is joined twice, once for each of the two
    // people.
    Report r = fisDokumu(db, indexNo, QStringLiteral("Depo Aktarım Fişi"),
                         QStringLiteral("SELECT F.FISNO, F.TARIH, F.ACIKLAMA, F.TOPLAM_TUTAR, "
                                        "D.DEPOADI, (SELECT COUNT(*) FROM STOK_DEPO_FIS_HAREKET L "
                                        "WHERE L.LINEINDEX = F.INDEXNO) AS SATIRSAYISI, "
                                        "PE.ADISOYADI AS TESLIM_EDEN_ADI, PA.ADISOYADI AS TESLIM_ALAN_ADI "
                                        "FROM STOK_DEPO_FIS F "
                                        "LEFT JOIN STOK_DEPO D ON D.DEPONO = F.BASLANGICDEPO "
                                        "LEFT JOIN PERSONEL PE ON PE.INDEXNO = F.TESLIM_EDEN "
                                        "LEFT JOIN PERSONEL PA ON PA.INDEXNO = F.TESLIM_ALAN "
                                        "WHERE F.INDEXNO = ?"),
                         satirSql(QStringLiteral("D.DEPOADI, L.STOKKODU, S.STOKAD, L.MIKTAR, B.BIRIMADI, "
                                                 "L.FIYAT, L.TUTAR"),
                                  QStringLiteral("STOK_DEPO_FIS_HAREKET"),
                                  QStringLiteral("LEFT JOIN STOK_DEPO D ON D.DEPONO = L.HEDEFDEPO ")),
                         y);
    Band& b = r.columnHeader;
    const double w = r.page.contentWidth();
    b.text(0, y, w, 7, QStringLiteral("Depo Aktarım Fişi")).bold().size(12).center();
    y += 9;
    b.text(0, y, 32, 5, QStringLiteral("Başlangış Depo :")).bold().size(9);
    b.field(32, y, 90, 5, QStringLiteral("F.DEPOADI")).size(9);
    b.text(0, y + 5, 32, 5, QStringLiteral("Açıklama :")).bold().size(9);
    b.field(32, y + 5, 95, 5, QStringLiteral("F.ACIKLAMA")).size(9);
    fisNoVeTarih(b, y);
    y += 12;
    // These widths add up to 190 as well.
    kolonlar(r, y,
             {{"Hedef Depo", "DEPOADI", 30, ""},
              {"Stok Kodu", "STOKKODU", 28, ""},
              {"Stok Adı ", "STOKAD", 57, ""},
              {"Miktar", "MIKTAR", 20, ",0.##"},
              {"Birim", "BIRIMADI", 15, ""},
              {"Fiyat", "FIYAT", 20, ",0.00##"},
              {"Tutar", "TUTAR", 20, ",0.00"}});
    toplamSatiri(r, QStringLiteral("Toplam Tutar :"), QStringLiteral("F.TOPLAM_TUTAR"));
    // Who handed the goods over and who took them, by name, each to sign
    // under his caption.
    r.summary.text(0, 9, 25, 5, QStringLiteral("Teslim Eden ")).bold().size(9);
    r.summary.field(25, 9, 65, 5, QStringLiteral("F.TESLIM_EDEN_ADI")).size(9);
    r.summary.text(95, 9, 25, 5, QStringLiteral("Teslim Alan ")).bold().size(9);
    r.summary.field(120, 9, 65, 5, QStringLiteral("F.TESLIM_ALAN_ADI")).size(9);
    // The names end at 14 and this row starts at 20; the space between is left for the signatures.
    r.summary.expr(0, 20, 60, 5, [](const Context& c) {
        return QVariant(QStringLiteral("Satır Sayısı = ") + c.field(QStringLiteral("F.SATIRSAYISI")).toString());
    }).size(9);
    // The count ends at 25, so the band closes 1 below it.
    r.summary.height = 26;
    return r;
}

// Builds the datasets a user's template prints from. The dataset names and S_YAZIILE are what
// templates refer to, so renaming one breaks the existing designs.
report::Bindings stokFisiSablonVerileri(const QSqlDatabase& db, qint64 indexNo)
{
    using report::TableSource;
    // Without a FIRMA row the currency name is simply empty.
    const QString paraBirimi = [&] {
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT PBIRIMI FROM FIRMA"));
        return q.next() ? q.value(0).toString() : QString();
    }();
    // The view leaves the amount in words out: it is written here, from the
    // total rounded to two places, as every document prints it.
    auto baslik = TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_STOK_FIS_BASLIK WHERE S_INDEXNO = ?"),
                                       {indexNo});
    // The header is copied into a source with one more field. The values of a row have to follow
    // the order of these names, which is why the amount in words is appended last.
    auto tam = std::make_shared<TableSource>(baslik->fieldNames() + QStringList{QStringLiteral("S_YAZIILE")});
    const int gt = baslik->fieldIndex(QStringLiteral("GENELTOPLAM"));
    // A key without a slip gives no rows, so the header dataset is still bound but empty; nothing
    // is thrown here.
    for (int row = 0; row < baslik->rowCount(); ++row) {
        QVariantList values;
        for (int f = 0; f < int(baslik->fieldNames().size()); ++f)
            values << baslik->value(row, f);
        // A total of 1250.456 is written out as 1250.46.
        const Decimal toplam = Decimal::fromVariant(baslik->value(row, gt)).round(2);
        values << AmountInWords(0, paraBirimi, QStringLiteral("Krs"), toplam);
        tam->addRow(values);
    }
    return {
        {QStringLiteral("frxSirket"), TableSource::fromSql(db, QStringLiteral("SELECT * FROM FIRMA"))},
        {QStringLiteral("frxStokFisBaslik"), tam},
        {QStringLiteral("frxStokFisDetay"),
         TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_STOK_FIS_HAREKET WHERE LINEINDEX = ? "
                                                 "ORDER BY LINEINDEX, INDEXNO"),
                              {indexNo})},
    };
}

// Only the presence of the file is tested, not whether it is a template; an empty text means
// printing may go on.
QString stokFisiSablonEngeli(const QString& path)
{
    if (QFileInfo::exists(path))
        return {};
    return QStringLiteral("Stok Fişi Dosyasına Ulaşılamıyor. Lütfen Kullanıcı Tanımlarında Siparis Dizyan Dosyasını "
                          "Kontrol Ediniz.");
}

// Joins the two parts of the slip number with a hyphen: "A" and "125" give "Stok Fiş No A-125". It
// looks in STOK_FIS alone, and unlike the datasets above it throws when the key has no slip.
QString stokFisiSablonBasligi(const QSqlDatabase& db, qint64 indexNo)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FISSOL, FISSAG FROM STOK_FIS WHERE INDEXNO = ?"), {indexNo});
    if (!q.next())
        bulunamadi();
    return QStringLiteral("Stok Fiş No ") + q.value(0).toString() + u'-' + q.value(1).toString();
}

} // namespace darvo::stock
