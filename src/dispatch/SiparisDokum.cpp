/*
 * Builds an order's print-outs in two ways: as four reports laid out in code, and from a template
 * file filled with the order's data. The reports in code all start from siparisRaporu, which reads
 * the header row and the lines; shared helpers then fill the bands and hand back the height
 * reached, so that the next block starts below. The template way checks the chosen file first,
 * then reads firm, header and lines as named datasets and passes them on to a callback. The
 * default template registered for the print kind refers to those same dataset names, so the two
 * must change together.
 */
#include "dispatch/SiparisDokum.h"

#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Formats.h"
#include "report/BelgeBantlari.h"
#include "report/PrintKinds.h"
#include "report/PrintSetup.h"
#include "report/ReportSource.h"
#include "report/TemplateBuilder.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <stdexcept>

namespace darvo::dispatch {

using report::Band;
using report::Context;
using report::Expr;
using report::HesapliKolon;
using report::ondalik;
using report::Report;
using report::TableSource;

namespace {

// The order (bound as S) as its print view gives it: the customer's name
// and the address its card chooses, the currency's name, the totals; and the
// number of its lines.
const QString SiparisBasligi = QStringLiteral(
    "SELECT V.TIP, V.SIPARISNO, V.TARIH, V.ACIKLAMA, V.ODEMETARIHI, V.OPSIYON, V.TESLIMSURESI, "
    "V.GENELACIKLAMA, V.PERSONEL, V.ARATOPLAM, V.ISKTOPLAM, V.KDVMATRAHI, V.KDVTUTARI, V.GENELTOPLAM, "
    "V.PARAKUR, V.DOVIZ_GENELTOPLAM, V.PARABIRIMIADI, V.CARIAD, V.ADRES1, V.ADRES2, V.IL, V.ILCE, "
    "(SELECT COUNT(*) FROM SIPARIS_FIS_HAREKET H WHERE H.LINEINDEX = V.S_INDEXNO) AS SATIRSAYISI "
    "FROM VW_SIPARIS_BASLIK V WHERE V.S_INDEXNO = ?");

// Its lines in their order, from their print view (outer joins: a line whose
// stock or unit row is missing prints).
const QString SiparisSatirlari =
    QStringLiteral("SELECT * FROM VW_SIPARIS_HAREKET WHERE LINEINDEX = ? ORDER BY LINEINDEX, INDEXNO");

// A 0 in these patterns is a digit that is always printed, a # one that appears only when needed.
// A price of 12.5 thus shows two decimals and 12.3456 keeps its four, while a quantity of 3 shows
// none and 2.125 keeps its three.
const QString DokumTutari = QStringLiteral(",0.00");
const QString DokumFiyati = QStringLiteral(",0.00##");
const QString DokumMiktari = QStringLiteral(",0.###");
const QString DokumOrani = QStringLiteral(",0.##");

// The lira amount of a line: its discounted amount at its rate.
Expr satirTlTutari()
{
    // Both names lack the "S." prefix, so they are read from the current line: the rate is the
    // line's own, not the order's S.PARAKUR. A TOPLAMTUTAR of 100 at a PARAKUR of 32.5 gives 3250.
    // The product is taken on decimals, without passing through a double.
    return [](const Context& c) {
        return QVariant::fromValue(c.decimal(QStringLiteral("TOPLAMTUTAR")) * c.decimal(QStringLiteral("PARAKUR")));
    };
}

// Wraps a field name as an expression that is read when the report is filled, not when it is laid
// out. With "S." in front the name means the order's header row, as in S.CARIAD; without it, the
// current line, as in STOKAD.
Expr dokumAlani(const QString& ad)
{
    // The name is captured by copy because the expression outlives this call; a reference would
    // point at a string that is gone by the time the report is filled.
    return [ad](const Context& c) { return c.field(ad); };
}

// The customer's address lines, then district and province, in one line;
// what the card leaves empty is left out.
Expr dokumAdresi()
{
    // Collects the filled parts first and joins them afterwards, so an empty field leaves no stray
    // separator. ADRES1 "Çınar Sok. 5", ADRES2 empty, ILCE "Kadıköy" and IL "İstanbul" give "Çınar
    // Sok. 5  Kadıköy / İstanbul". With all four empty the result is an empty text.
    return [](const Context& c) {
        // Trimming comes before the emptiness tests below, so a field that holds only blanks
        // counts as empty too.
        auto t = [&](const char* f) { return c.text(QStringLiteral("S.") + QLatin1String(f)).trimmed(); };
        QStringList satir, yer;
        for (const char* f : {"ADRES1", "ADRES2"})
            if (!t(f).isEmpty())
                satir << t(f);
        for (const char* f : {"ILCE", "IL"})
            if (!t(f).isEmpty())
                yer << t(f);
        // District and province enter as one element, so the slash stands between those two only
        // and the double blank sets them off from the address lines.
        if (!yer.isEmpty())
            satir << yer.join(QStringLiteral(" / "));
        return QVariant(satir.join(QStringLiteral("  ")));
    };
}

// A print-out of the order: its row as S, its lines as the main rows.
Report siparisRaporu(const QSqlDatabase& db, qint64 indexNo, const QString& ad, bool yatay)
{
    // The header is read and checked before anything else: an unknown key throws here, and the
    // callers get no half-built report. An order without lines does pass, and its SATIRSAYISI is
    // then 0.
    auto baslik = TableSource::fromSql(db, SiparisBasligi, {indexNo});
    if (baslik->rowCount() == 0)
        throw std::runtime_error("Sipariş bulunamadı.");
    Report r;
    r.page = report::PageSetup::a4(yatay);
    r.title = ad;
    // The expressions that begin with "S." find the header row through this name; renaming it
    // means changing each of them.
    r.globals.insert(QStringLiteral("S"), baslik);
    r.main.source = TableSource::fromSql(db, SiparisSatirlari, {indexNo});
    return r;
}

// Caption at x, its value after it.
void etiketliDeger(Band& b, double x, double y, double etiket, double deger, const QString& baslik, Expr e,
              const QString& bicim = {})
{
    // The value begins exactly where the caption's width ends, so `etiket` must be wide enough for
    // the caption's text in bold 9 point. `deger` is the width of the value alone: the pair takes
    // etiket + deger from x, in a row 5 high.
    b.text(x, y, etiket, 5, baslik).bold().size(9);
    b.expr(x + etiket, y, deger, 5, std::move(e), bicim).size(9);
}

// The customer's name and address, the date, the number and the note,
// from `y` of band `b`; returns the height taken.
double siparisBilgileri(Band& b, double y, double w, const QString& noEtiketi)
{
    // The name's value ends at 22 + w - 90 = w - 68, which leaves 6 free before the date block at
    // w - 62. That block fills the rest up to the right edge, as 28 + 34 = 62.
    etiketliDeger(b, 0, y, 22, w - 90, QStringLiteral("Cari Adı :"), dokumAlani(QStringLiteral("S.CARIAD")));
    b.expr(22, y + 5, w - 90, 5, dokumAdresi()).size(8);
    etiketliDeger(b, w - 62, y, 28, 34, QStringLiteral("Tarih :"), report::tarihAlani(QStringLiteral("S.TARIH")));
    etiketliDeger(b, w - 62, y + 5, 28, 34, noEtiketi, dokumAlani(QStringLiteral("S.SIPARISNO")));
    etiketliDeger(b, 0, y + 10, 22, w - 22, QStringLiteral("Açıklama :"), dokumAlani(QStringLiteral("S.ACIKLAMA")));
    // Three rows of 5 and a gap of 1. Callers add this to their own y, so a row added above has to
    // raise it.
    return 16;
}

// The totals on the right and the currency block on the left of the
// summary, from `y`; returns where they end.
double toplamlarVeDoviz(Report& r, double y, const QList<std::pair<const char*, const char*>>& toplamlar)
{
    // Draws into the summary band but leaves the band's height alone; the caller must set it from
    // the returned value.
    Band& o = r.summary;
    const double w = r.page.contentWidth();
    o.line(0, y, w);
    double sy = y + 1.5;
    // Captions hold Turkish letters as UTF-8 bytes, hence fromUtf8; fromLatin1 would turn the "ı"
    // of "Tutarı" into two wrong characters. The field names are plain ASCII, so Latin-1 is enough
    // for them.
    for (const auto& [etiket, f] : toplamlar) {
        o.text(w - 95, sy, 60, 5, QString::fromUtf8(etiket)).right().bold().size(9);
        o.expr(w - 35, sy, 35, 5, ondalik(QString::fromLatin1(f)), DokumTutari).right().size(9);
        sy += 5;
    }
    etiketliDeger(o, 0, y + 1.5, 50, 35, QStringLiteral("Döviz Kuru  :"), ondalik(QStringLiteral("S.PARAKUR")),
             QStringLiteral(",0.00####"));
    etiketliDeger(o, 0, y + 6.5, 50, 35, QStringLiteral("Cari Para Birimi  :"), dokumAlani(QStringLiteral("S.PARABIRIMIADI")));
    etiketliDeger(o, 0, y + 11.5, 50, 35, QStringLiteral("Cari Para Biriminde Tutar  :"),
             ondalik(QStringLiteral("S.DOVIZ_GENELTOPLAM")), DokumTutari);
    // The taller side decides. From y = 1, three totals end at 2.5 + 15 = 17.5, so the currency
    // block's 18 wins; five totals end at 27.5 and win themselves.
    return std::max(sy, y + 17);
}

// The quote letter's table of lines, which the order form shares.
QList<HesapliKolon> teklifKolonlari()
{
    // The widths add up to 180. Both print-outs using this table are upright A4 pages, so widening
    // one column means narrowing another.
    return {{QStringLiteral("Stok Kodu"), dokumAlani(QStringLiteral("STOKKODU")), 22, {}},
            {QStringLiteral("Stok Adı "), dokumAlani(QStringLiteral("STOKAD")), 34, {}},
            {QStringLiteral("Birim Fiyat"), ondalik(QStringLiteral("FIYAT")), 20, DokumFiyati},
            {QStringLiteral("Iskontolu Tutar "), ondalik(QStringLiteral("TOPLAMTUTAR")), 28, DokumTutari},
            {QStringLiteral("Miktar"), ondalik(QStringLiteral("MIKTAR")), 14, DokumMiktari},
            {QStringLiteral("Birim"), dokumAlani(QStringLiteral("BIRIMADI")), 12, {}},
            {QStringLiteral("Isk1"), ondalik(QStringLiteral("ISK1")), 9, DokumOrani},
            {QStringLiteral("Isk2"), ondalik(QStringLiteral("ISK2")), 9, DokumOrani},
            {QStringLiteral("Tutar"), ondalik(QStringLiteral("ARATOPLAM")), 22, DokumTutari},
            {QStringLiteral("KDV"), ondalik(QStringLiteral("KDV")), 10, DokumOrani}};
}

const QList<std::pair<const char*, const char*>> KdvToplamlari{{"KDV Matrahı : ", "S.KDVMATRAHI"},
                                                               {"KDV Tutarı :", "S.KDVTUTARI"},
                                                               {"Genel Toplam :", "S.GENELTOPLAM"}};

// The header of a quote: the firm's lines when `firma`, the title, the
// order's time and the day it is printed beside its date and number.
double teklifBasligi(Report& r, const QSqlDatabase& db, bool firma, const QString& baslik)
{
    // Stacks the header from the top and returns the band's height. Without the firm's lines the
    // title starts at 0 and the customer's block at 10, y then stands at 26 and the band is 31
    // high.
    Band& t = r.titleBand;
    const double w = r.page.contentWidth();
    double y = 0;
    if (firma)
        y = report::firmaSatirlari(t, w, report::FirmaBasligi::oku(db, QStringLiteral(" * ")));
    t.text(0, y, w, 8, baslik).bold().size(13).center();
    y += 10;
    y += siparisBilgileri(t, y, w, QStringLiteral("Sipariş No :"));
    // y has already moved 16 past the top of the customer's block, so y - 6 is that block's row at
    // 10 and y - 1 the row just below it, at 15. The time comes from TARIH itself: a value without
    // a time part shows 00:00, a missing one shows nothing.
    etiketliDeger(t, w - 62, y - 6, 28, 34, QStringLiteral("Saat :"), [](const Context& c) {
        const QDateTime d = c.field(QStringLiteral("S.TARIH")).toDateTime();
        return QVariant(d.isValid() ? d.toString(QStringLiteral("HH:mm")) : QString());
    });
    etiketliDeger(t, w - 62, y - 1, 28, 34, QStringLiteral("Döküm Tarihi :"),
             [](const Context& c) { return QVariant(formatDate(c.printDate())); });
    t.height = y + 5;
    return t.height;
}

} // namespace

// The landscape form of the order. Firm lines, title and customer's block go into the column
// header band together with the captions, not into the title band as in the quotes, so `y` is
// carried from one to the next and handed to kolonlar, which sets the captions below them.
Report siparisDokumu(const QSqlDatabase& db, qint64 indexNo)
{
    Report r = siparisRaporu(db, indexNo, QStringLiteral("Sipariş Fişi"), true);
    double y = report::firmaSatirlari(r, report::FirmaBasligi::oku(db, QStringLiteral(" * ")));
    Band& b = r.columnHeader;
    const double w = r.page.contentWidth();
    // Only TIP 1 is titled a purchase; any other value, a missing one included, prints as a sales
    // order.
    b.expr(0, y, w, 7, [](const Context& c) {
         return QVariant(c.field(QStringLiteral("S.TIP")).toInt() == 1 ? QStringLiteral("Alış Sipariş Fişi")
                                                                       : QStringLiteral("Satış Sipariş Fişi"));
     }).bold().size(12).center();
    y += 9;
    y += siparisBilgileri(b, y, w, QStringLiteral("Sipari No :"));
    // These widths add up to 257, more than the 210 mm an upright A4 page measures across, so this
    // table depends on the landscape page asked for above.
    report::kolonlar(r, y,
                     QList<HesapliKolon>{{QStringLiteral("Stok Kodu"), dokumAlani(QStringLiteral("STOKKODU")), 25, {}},
                                         {QStringLiteral("Stok Adı "), dokumAlani(QStringLiteral("STOKAD")), 45, {}},
                                         {QStringLiteral("Miktar"), ondalik(QStringLiteral("MIKTAR")), 16, DokumMiktari},
                                         {QStringLiteral("Birim"), dokumAlani(QStringLiteral("BIRIMADI")), 14, {}},
                                         {QStringLiteral("Birim Fiyat"), ondalik(QStringLiteral("FIYAT")), 22, DokumFiyati},
                                         {QStringLiteral("Isk1"), ondalik(QStringLiteral("ISK1")), 10, DokumOrani},
                                         {QStringLiteral("Isk2"), ondalik(QStringLiteral("ISK2")), 10, DokumOrani},
                                         {QStringLiteral("Tutar"), ondalik(QStringLiteral("ARATOPLAM")), 24, DokumTutari},
                                         {QStringLiteral("P. Birimi"), dokumAlani(QStringLiteral("PARABIRIMIADI")), 14, {}},
                                         {QStringLiteral("P. Kuru"), ondalik(QStringLiteral("PARAKUR")), 18,
                                          QStringLiteral(",0.00####")},
                                         {QStringLiteral("KDV"), ondalik(QStringLiteral("KDV")), 10, DokumOrani},
                                         {QStringLiteral("İsk Tutar "), ondalik(QStringLiteral("TOPLAMTUTAR")), 24, DokumTutari},
                                         {QStringLiteral("İsk TL Tutar "), satirTlTutari(), 25, DokumTutari}});
    // With three totals the helper returns 18, so the band is 19 high.
    r.summary.height = toplamlarVeDoviz(r, 1, KdvToplamlari) + 1;
    return r;
}

Report teklifMektubu(const QSqlDatabase& db, qint64 indexNo, const QString& metin, bool baslik)
{
    // `baslik` decides only whether the firm's lines are printed; the title and the customer's
    // block appear either way. The header has to be laid out first, because the letter starts
    // below the height it returns.
    Report r = siparisRaporu(db, indexNo, QStringLiteral("Teklif Mektubu"), false);
    const double w = r.page.contentWidth();
    double y = teklifBasligi(r, db, baslik, QStringLiteral("TEKLİF MEKTUBU"));
    // The letter under the order's particulars, as many rows as it takes.
    int satirlar = 0;
    for (const QString& s : metin.split(u'\n'))
        satirlar += 1 + int(s.size()) / 100;
    const double h = 4.5 * satirlar;
    r.titleBand.text(0, y + 2, w, h, metin).wrapped().size(9);
    // Replaces the height teklifBasligi set. The letter starts 2 below the header and the band
    // ends 2 below the letter: 31 + 22.5 + 4 = 57.5 for a header without firm lines and a letter
    // of five rows.
    r.titleBand.height = y + h + 4;
    report::kolonlar(r, 0, teklifKolonlari());
    r.summary.height = toplamlarVeDoviz(r, 1, KdvToplamlari) + 1;
    return r;
}

Report siparisTeklifDokumu(const QSqlDatabase& db, qint64 indexNo)
{
    Report r = siparisRaporu(db, indexNo, QStringLiteral("Sipariş Teklif"), false);
    const double w = r.page.contentWidth();
    Band& t = r.titleBand;
    // The firm's lines, the title and the customer's block once; the
    // captions of the lines head every page.
    const double y = report::firmaSatirlari(t, w, report::FirmaBasligi::oku(db, QStringLiteral(" * ")));
    t.text(0, y, w, 8, QStringLiteral("MAL SATIŞ SİPARİŞ FORMU (TEKLİF)")).bold().size(13).center();
    etiketliDeger(t, 0, y + 10, 22, 100, QStringLiteral("Cari Adı :"), dokumAlani(QStringLiteral("S.CARIAD")));
    t.expr(22, y + 15, 100, 5, dokumAdresi()).size(8);
    // The right-hand block is 32 + 38 = 70 wide and ends at the margin. Its last row is y + 25, so
    // the delivery time and the note at y + 30 and y + 35 can be 150 wide, while the left-hand
    // values beside it stay at 100.
    const double x = w - 70;
    etiketliDeger(t, x, y + 10, 32, 38, QStringLiteral("Tarih :"), report::tarihAlani(QStringLiteral("S.TARIH")));
    etiketliDeger(t, x, y + 15, 32, 38, QStringLiteral("Evrak No :"), dokumAlani(QStringLiteral("S.SIPARISNO")));
    etiketliDeger(t, x, y + 20, 32, 38, QStringLiteral("Personel :"), dokumAlani(QStringLiteral("S.PERSONEL")));
    etiketliDeger(t, x, y + 25, 32, 38, QStringLiteral("VADE :"), report::tarihAlani(QStringLiteral("S.ODEMETARIHI")));
    etiketliDeger(t, 0, y + 25, 32, 100, QStringLiteral("OPSİYON :"), dokumAlani(QStringLiteral("S.OPSIYON")));
    etiketliDeger(t, 0, y + 30, 32, 150, QStringLiteral("TESLİM SÜRESİ :"), dokumAlani(QStringLiteral("S.TESLIMSURESI")));
    etiketliDeger(t, 0, y + 35, 32, 150, QStringLiteral("AÇIKLAMA :"), dokumAlani(QStringLiteral("S.ACIKLAMA")));
    t.height = y + 42;
    report::kolonlar(r, 0,
                     QList<HesapliKolon>{{QStringLiteral("MALIN CİNSİ & ADI"), dokumAlani(QStringLiteral("STOKAD")), 48, {}},
                                         {QStringLiteral("AÇIKLAMA "), dokumAlani(QStringLiteral("ACIKLAMA")), 36, {}},
                                         {QStringLiteral("MİKTAR"), ondalik(QStringLiteral("MIKTAR")), 16, DokumMiktari},
                                         {QStringLiteral("BRM"), dokumAlani(QStringLiteral("BIRIMADI")), 12, {}},
                                         {QStringLiteral("B. FİYAT"), ondalik(QStringLiteral("FIYAT")), 22, DokumFiyati},
                                         {QStringLiteral("İSK%"), ondalik(QStringLiteral("ISK1")), 10, DokumOrani},
                                         {QStringLiteral("İSK%"), ondalik(QStringLiteral("ISK2")), 10, DokumOrani},
                                         {QStringLiteral("TUTAR "), satirTlTutari(), 26, DokumTutari}});
    Band& o = r.summary;
    o.line(0, 1, w);
    double sy = 2.5;
    for (const auto& [etiket, f] : std::initializer_list<std::pair<const char*, const char*>>{
             {"TOPLAM :", "S.KDVMATRAHI"},
             {"İSKONTO TUTARI :", "S.ISKTOPLAM"},
             {"ARA TOPLAM :", "S.ARATOPLAM"},
             {"KDV TUTARI :", "S.KDVTUTARI"},
             {"GENEL TOPLAM :", "S.GENELTOPLAM"}}) {
        report::ozetSatiri(o, sy, QString::fromUtf8(etiket), ondalik(QString::fromLatin1(f)));
        sy += 5;
    }
    o.text(0, 2.5, 80, 5, QStringLiteral("Genel Açıklamamlar")).bold().size(9);
    o.expr(0, 7.5, 90, 15, dokumAlani(QStringLiteral("S.GENELACIKLAMA"))).wrapped().size(8);
    // The general note's box ends at 7.5 + 15 = 22.5, so 23 is the highest this row may stand
    // whatever the number of totals. With five totals sy is 27.5 and decides, and the band becomes
    // 33.5 high.
    o.expr(0, std::max(sy, 23.0), 90, 5, [](const Context& c) {
         return QVariant(QStringLiteral("Listelenen Kayıt Sayısı : ") + c.text(QStringLiteral("S.SATIRSAYISI")));
     }).size(8);
    o.height = std::max(sy, 23.0) + 6;
    return r;
}

Report siparisFormuDokumu(const QSqlDatabase& db, qint64 indexNo)
{
    Report r = siparisRaporu(db, indexNo, QStringLiteral("Sipariş Teklif"), false);
    // The returned height is not needed here: nothing more goes into the title band, and the
    // table's captions start at 0 in a band of their own.
    teklifBasligi(r, db, true, QStringLiteral("SİPARİŞ TEKLİF "));
    report::kolonlar(r, 0, teklifKolonlari());
    r.summary.height = toplamlarVeDoviz(r, 1,
                                        {{"İskonto Toplam :", "S.ISKTOPLAM"},
                                         {"Ara Toplam :", "S.ARATOPLAM"},
                                         {"KDV Matrahı : ", "S.KDVMATRAHI"},
                                         {"KDV Tutarı :", "S.KDVTUTARI"},
                                         {"Genel Toplam :", "S.GENELTOPLAM"}})
                       + 1;
    return r;
}

// ---- kind 3 ----

QString siparisDokumBasligi(const QSqlDatabase& db, qint64 indexNo)
{
    // Puts the number together from its two stored parts: "A" and 125 give "Sipariş No A-125". The
    // right part passes through an integer, so leading zeros vanish and a null becomes 0. An
    // unknown key throws, as in siparisRaporu.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT SIPNOSOL, SIPNOSAG FROM SIPARIS_FIS WHERE INDEXNO = ?"), {indexNo});
    if (!q.next())
        throw std::runtime_error("Sipariş bulunamadı.");
    return QStringLiteral("Sipariş No ") + q.value(0).toString().trimmed() + u'-'
        + QString::number(q.value(1).toLongLong());
}

QString siparisDosyasiYokMesaji()
{
    return QStringLiteral("Siparis Dosyasına Ulaşılamıyor. Lütfen Kullanıcı Tanımlarında Siparis Dizyan Dosyasını "
                          "Kontrol Ediniz.");
}

QString siparisSablonDegilMesaji(const QString& dosya)
{
    // Names the file without its folders, so the message stays short for a deep path.
    return QStringLiteral("Sipariş yalnız şablon (.FR3) dosyasıyla dökülebilir; seçilen dosya şablon değil: ")
        + QFileInfo(dosya).fileName();
}

report::Bindings siparisSablonVerileri(const QSqlDatabase& db, qint64 indexNo)
{
    // The keys are the names by which templates address the data, so renaming one breaks the
    // templates that use it. Whole rows are selected, which lets a template use any column of the
    // views. Unlike siparisRaporu, an unknown order does not throw here; its datasets simply come
    // back empty.
    return {
        {QStringLiteral("frxSirket"), TableSource::fromSql(db, QStringLiteral("SELECT FIRST 1 * FROM FIRMA"))},
        {QStringLiteral("frxSiparisBaslik"),
         TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_SIPARIS_BASLIK WHERE S_INDEXNO = ?"), {indexNo})},
        {QStringLiteral("frxSiparisDetay"),
         TableSource::fromSql(db,
                              QStringLiteral("SELECT * FROM VW_SIPARIS_HAREKET WHERE LINEINDEX = ? "
                                             "ORDER BY LINEINDEX, INDEXNO"),
                              {indexNo})},
    };
}

SiparisSablonSonucu siparisSablonDokumu(const QSqlDatabase& db, qint64 indexNo, const QString& dosya, UserPort& port,
                                         const std::function<bool(const QString&, const report::Bindings&)>& sablon)
{
    // Both checks run before any data is read, and each warns the user and returns its own result.
    // The order matters: a missing path or a folder gets the "cannot be reached" message, and only
    // an existing file is tested for being a template.
    if (dosya.trimmed().isEmpty() || !QFileInfo(dosya).isFile()) {
        port.warn(QStringLiteral("Uyarı"), siparisDosyasiYokMesaji());
        return SiparisSablonSonucu::DosyaYok;
    }
    if (!report::sablonDosyasi(dosya)) {
        port.warn(QStringLiteral("Uyarı"), siparisSablonDegilMesaji(dosya));
        return SiparisSablonSonucu::SablonDegil;
    }
    // Gosterildi means that the file passed both checks and was handed to `sablon`, whatever bool
    // came back. `sablon` must hold a function, since calling an empty std::function throws.
    sablon(dosya, siparisSablonVerileri(db, indexNo));
    return SiparisSablonSonucu::Gosterildi;
}

namespace {

report::Template siparisSablonu()
{
    // Only names are set down here; no order is read. The bracketed texts, such as
    // [frxSiparisBaslik.SIPARISNO], are filled in from the datasets siparisSablonVerileri
    // supplies, and ":,0.00" after a name gives the amount's format. The columns of the lines name
    // their field without brackets.
    const QString b = QStringLiteral("frxSiparisBaslik");
    const QString d = QStringLiteral("frxSiparisDetay");
    return report::TemplateBuilder(QStringLiteral("SİPARİŞ"), {QStringLiteral("frxSirket"), b, d})
        .firmHeader()
        .fields({{QStringLiteral("Sipariş No :"), u'[' + b + QStringLiteral(".SIPARISNO]")},
                 {QStringLiteral("Tarih :"), u'[' + b + QStringLiteral(".TARIH]")},
                 {QStringLiteral("Cari Kod :"), u'[' + b + QStringLiteral(".CARIKOD]")},
                 {QStringLiteral("Cari Adı :"), u'[' + b + QStringLiteral(".CARIAD]")},
                 {QStringLiteral("Teslim Tarihi :"), u'[' + b + QStringLiteral(".TESLIM_TARIHI]")},
                 {QStringLiteral("Açıklama :"), u'[' + b + QStringLiteral(".ACIKLAMA]")}})
        .lines(d,
               {{QStringLiteral("Stok Kodu"), d + QStringLiteral(".STOKKODU"), 28, {}},
                {QStringLiteral("Stok Adı"), d + QStringLiteral(".STOKAD"), 56, {}},
                {QStringLiteral("Miktar"), d + QStringLiteral(".MIKTAR"), 18, QStringLiteral(",0.###")},
                {QStringLiteral("Birim"), d + QStringLiteral(".BIRIMADI"), 14, {}},
                {QStringLiteral("Fiyat"), d + QStringLiteral(".FIYAT"), 22, QStringLiteral(",0.00##")},
                {QStringLiteral("İsk1"), d + QStringLiteral(".ISK1"), 10, QStringLiteral(",0.##")},
                {QStringLiteral("İsk2"), d + QStringLiteral(".ISK2"), 10, QStringLiteral(",0.##")},
                {QStringLiteral("Tutar"), d + QStringLiteral(".TOPLAMTUTAR"), 32, report::TemplateAmount, true}})
        .fields({{QStringLiteral("Ara Toplam :"), u'[' + b + QStringLiteral(".ARATOPLAM:,0.00]")},
                 {QStringLiteral("İskonto :"), u'[' + b + QStringLiteral(".ISKTOPLAM:,0.00]")},
                 {QStringLiteral("KDV Matrahı :"), u'[' + b + QStringLiteral(".KDVMATRAHI:,0.00]")},
                 {QStringLiteral("KDV Tutarı :"), u'[' + b + QStringLiteral(".KDVTUTARI:,0.00]")},
                 {QStringLiteral("Genel Toplam :"), u'[' + b + QStringLiteral(".GENELTOPLAM:,0.00]")}},
                report::BandKind::Summary)
        .result();
}

} // namespace

// Run it after the stock area has registered its kinds: the earlier entry is looked up for its
// name, which is kept, and without one the name falls back to "Sipariş".
void registerOrderPrintKinds()
{
    using report::PrintKinds;
    // Replaces the kind the stock area declares for the orders' movements
    // with one whose default template reads the order's print views.
    const auto eski = PrintKinds::find(SiparisDokumTuru);
    // siparisSablonu is passed as a function, not called, so registering builds no template.
    PrintKinds::add({.number = SiparisDokumTuru,
                     .name = eski ? eski->name : QStringLiteral("Sipariş"),
                     .defaultTemplate = siparisSablonu,
                     .proposal = {QStringLiteral("Siparis.FR3"), QStringLiteral("SIPARIS_DOSYASI")}});
}

} // namespace darvo::dispatch
