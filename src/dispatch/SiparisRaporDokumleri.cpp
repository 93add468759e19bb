/*
 * Lays out order rows as printable reports, choosing the captions, widths, formats and totals of
 * each. Every layout starts from taslak, which sets page, header and row source, and then hands
 * its columns to report::addColumns; values not stored in a row are computed by expressions over
 * its Context. siparisRaporDokumu prints rows the caller has read, while siparisDurumRaporu first
 * fills the TEMP rows and reads them back. The numbered ALAN columns of those rows change meaning
 * from report to report, so a layout fits only rows filled for its own kind.
 */
#include "dispatch/SiparisRaporDokumleri.h"

namespace darvo::dispatch {

using report::col;
using report::Column;
using report::Context;
using report::num;

namespace {

const QString Miktar = QStringLiteral(",0.####");

QVariant ondalik(const Decimal& d)
{
    // Keeps the Decimal type inside the variant, so computed amounts do not pass through floating
    // point on their way to the column.
    return QVariant::fromValue(d);
}

// A computed column with a name of its own, so that two columns of one
// caption keep their own sums.
Column hesap(const QString& baslik, const QString& ad, report::Expr deger, double genislik,
             const QString& bicim = QStringLiteral(",0.00"))
{
    Column c = col(baslik, std::move(deger), genislik).right().fmt(bicim);
    // The name must be unique within a report. The financial layout has three columns captioned
    // "Tutar", told apart only as SIPARISTUTAR, TESLIMTUTAR and KALANTUTAR.
    c.field = ad;
    return c;
}

// a − b of two columns.
report::Expr fark(const QString& a, const QString& b)
{
    // The column names are captured by value because the expression is run after this call has
    // returned. The result is not held at zero: 10 ordered and 12 delivered gives -2.
    return [a, b](const Context& c) { return ondalik(c.decimal(a) - c.decimal(b)); };
}

// "Alış" for order type 1, else "Satış"; the type comes as the order's
// integer or as a TEMP number column.
QVariant tipMetni(const Context& c, const QString& alan)
{
    return c.decimal(alan) == Decimal(1) ? QStringLiteral("Alış") : QStringLiteral("Satış");
}

// A line's value of `miktar`: NETFIYAT × quantity × rate × (1 + KDV / 100),
// to the kuruş.
report::Expr kdvliDeger(report::Expr miktar)
{
    return [miktar](const Context& c) {
        // A line without a rate counts at 1, as lira. A stored rate of 0 is not null, so it makes
        // the whole value 0.
        const Decimal kur = c.field(QStringLiteral("PARAKUR")).isNull() ? Decimal(1) : c.decimal(QStringLiteral("PARAKUR"));
        // VAT is applied as (100 + KDV) and divided by 100 at the end, so the division and the
        // rounding happen in one step. For a net price of 1.235, quantity 3, rate 1 and KDV 18:
        // 3.705 × 118 = 437.19, which becomes 4.37.
        const Decimal d = c.decimal(QStringLiteral("NETFIYAT")) * Decimal::fromVariant(miktar(c)) * kur
                        * (Decimal(100) + c.decimal(QStringLiteral("KDV")));
        return ondalik(d.divide(Decimal(100), 2));
    };
}

// The common start of every layout here: A4, landscape when `yatay` is true, with the title also
// used in the firm's header. It has no columns yet; the caller must add them.
report::Report taslak(const report::FirmaBasligi& firma, const QString& baslik, bool yatay,
                      const report::SourcePtr& satirlar)
{
    report::Report r;
    r.page = report::PageSetup::a4(yatay);
    r.title = baslik;
    r.main.source = satirlar;
    report::addFirmHeader(r, firma, baslik);
    return r;
}

} // namespace

report::Report siparisListeDokumu(const report::FirmaBasligi& firma, const report::SourcePtr& satirlar)
{
    // With one row per order, summing GENELTOPLAM counts each order once. If the rows hold both
    // kinds, sales and purchases are added into the same total.
    report::Report r = taslak(firma, QStringLiteral("GENEL SİPARİŞ RAPORU"), true, satirlar);
    report::ColumnOptions o;
    o.totalsCaption = QStringLiteral("Toplam Tutar :");
    o.countCaption = QStringLiteral("Listelenen Kayıt Sayısı : ");
    report::addColumns(
        r,
        {col(QStringLiteral("Tarih"), report::tarihAlani(QStringLiteral("TARIH")), 20),
         col(QStringLiteral("Evrak No"), QStringLiteral("SIPARISNO"), 24),
         col(QStringLiteral("Cari Kod"), QStringLiteral("CARIKOD"), 24),
         col(QStringLiteral("Cari Ad Soyad"), QStringLiteral("CARIAD"), 52),
         col(QStringLiteral("Tipi"), [](const Context& c) { return tipMetni(c, QStringLiteral("TIP")); }, 12),
         col(QStringLiteral("Sipariş Notu "), QStringLiteral("ACIKLAMA"), 52),
         num(QStringLiteral("Toplam Tutar"), QStringLiteral("GENELTOPLAM"), 28).summed(),
         col(QStringLiteral("Durum"), [](const Context& c) { return QVariant(siparisRaporDurumu(c.field(QStringLiteral("DURUM")))); }, 22),
         col(QStringLiteral("Teslim Tarihi"), report::tarihAlani(QStringLiteral("TESLIM_TARIHI")), 20)},
        o);
    return r;
}

report::Report siparisDetayliDokumu(const report::FirmaBasligi& firma, int rapor, const report::SourcePtr& satirlar)
{
    // Any report number except 2 gets the layout with values.
    const bool degerli = rapor != 2;
    report::Report r = taslak(firma,
                              degerli ? QStringLiteral("AYRINTILI SİPARİŞ RAPORU")
                                      : QStringLiteral("AYRINTILI MİKTARSAL SİPARİŞ RAPORU"),
                              true, satirlar);
    report::ColumnOptions o;
    o.fontSize = 7;
    o.totalsCaption = QStringLiteral("Toplamlar  :");
    o.countCaption = QStringLiteral("Listelenen Kayıt Sayısı :");
    const auto tip = [](const Context& c) { return tipMetni(c, QStringLiteral("TIP")); };
    // Both layouts print on a landscape A4 page. The column widths add up to 264 with values and
    // 232 without, so the customer name gets 26 in the first and 40 in the second; widening a
    // column in the value layout has little room to draw on.
    QList<Column> k{col(QStringLiteral("Sipariş No "), QStringLiteral("SIPARISNO"), 20),
                    col(QStringLiteral("Tipi "), tip, 9),
                    col(QStringLiteral("Tarih "), report::tarihAlani(QStringLiteral("TARIH")), 16),
                    col(QStringLiteral("Cari Ad Soyad "), QStringLiteral("CARIAD"), degerli ? 26 : 40),
                    col(QStringLiteral("Stok Kodu "), QStringLiteral("STOKKODU"), 18)};
    if (degerli)
        k << col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), 26);
    else
        k << col(QStringLiteral("Stok Adı & Notu"),
                 [](const Context& c) {
                     // The line's note follows the stock name only when something is left after
                     // trimming, so a note of spaces adds no stray " / ".
                     const QString not_ = c.text(QStringLiteral("HAREKETACIKLAMA")).trimmed();
                     const QString ad = c.text(QStringLiteral("STOKAD"));
                     return QVariant(not_.isEmpty() ? ad : ad + QStringLiteral(" / ") + not_);
                 },
                 62);
    k << col(QStringLiteral("Birim "), QStringLiteral("BIRIMADI"), 10);
    // This is FIYAT, while the amounts further on use NETFIYAT with rate and VAT, so this price
    // times the quantity need not equal them.
    if (degerli)
        k << num(QStringLiteral("B. Fiyatı "), QStringLiteral("FIYAT"), 16, QStringLiteral(",0.00##"));
    // KALAN is read from the row here, unlike the stock status layouts, which subtract it
    // themselves. The totals add quantities whatever their unit.
    k << num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 13, Miktar).summed()
      << num(QStringLiteral("Teslim"), QStringLiteral("ONAY"), 13, Miktar).summed()
      << num(QStringLiteral("Kalan"), QStringLiteral("KALAN"), 13, Miktar).summed();
    if (degerli) {
        // Wraps a plain column as an expression, the form kdvliDeger takes for its quantity.
        const auto alan = [](const QString& a) { return [a](const Context& c) { return c.field(a); }; };
        // Delivered and remaining values are rounded separately, so together they can miss the
        // value of the whole line by a kuruş. At a net price of 0.104, rate 1 and no VAT, one
        // delivered and one remaining give 0.10 each, while both at once would give 0.21.
        k << hesap(QStringLiteral("Teslim Tutar"), QStringLiteral("TESLIMTUTAR"), kdvliDeger(alan(QStringLiteral("ONAY"))), 20)
                 .summed()
          << hesap(QStringLiteral("Kalan Tutar "), QStringLiteral("KALANTUTAR"), kdvliDeger(alan(QStringLiteral("KALAN"))), 20)
                 .summed()
          << col(QStringLiteral("T. Türü"),
                 [](const Context& c) -> QVariant {
                     // A null delivery kind converts to 0 and, like any code other than 1 and 2,
                     // prints blank.
                     switch (c.field(QStringLiteral("TESLIM_TURU")).toInt()) {
                     case 1: return QStringLiteral("Fatura");
                     case 2: return QStringLiteral("S.Fişi");
                     default: return QString();
                     }
                 },
                 10)
          << col(QStringLiteral("T. Tarih"), report::tarihAlani(QStringLiteral("TESLIM_TARIHI")), 16)
          << col(QStringLiteral("T.Belge No"), QStringLiteral("TESLIM_BELGENO"), 18);
    } else {
        k << col(QStringLiteral("Tes.Tarihi "), report::tarihAlani(QStringLiteral("TESLIM_TARIHI")), 18);
    }
    o.gap = 0.8;
    report::addColumns(r, k, o);
    return r;
}

report::Report siparisMiktarsalDurumDokumu(const report::FirmaBasligi& firma, int rapor,
                                           const report::SourcePtr& satirlar)
{
    // Numbers other than 2 and 3 fall to the quantities report, both in this title and in the
    // switch below; the two must agree.
    const QString baslik = rapor == 2   ? QStringLiteral("ONAYLI STOK SİPARİŞ DURUM RAPORU")
                           : rapor == 3 ? QStringLiteral("ONAYLI SİPARİŞ - MEVCUT STOK VE İHTİYAÇ DURUM RAPORU")
                                        : QStringLiteral("STOK SİPARİŞ DURUM RAPORU (MİKTARSAL)");
    // Report 2 is the only upright page: its widths add up to 168, against 248 for report 3 and
    // 252 for the quantities report.
    report::Report r = taslak(firma, baslik, rapor != 2, satirlar);
    report::ColumnOptions o;
    o.totalsCaption = QStringLiteral("Alt Toplamlar :");
    QList<Column> k{col(QStringLiteral("Stok Kodu "), QStringLiteral("ALAN1"), 26),
                    col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), rapor == 2 ? 50 : rapor == 3 ? 70 : 48),
                    col(QStringLiteral("Birim "), QStringLiteral("BIRIMADI"), 12)};
    const auto miktar = [](const QString& ad, const QString& alan, double g) {
        return num(ad, alan, g, Miktar).summed();
    };
    // The same ALAN column holds different things in each case. ALAN13, for example, is the order
    // type in report 2, the stock on hand in report 3 and the sales order quantity in the default.
    switch (rapor) {
    case 2:
        k << miktar(QStringLiteral("Alış Sipariş"), QStringLiteral("ALAN11"), 22)
          << miktar(QStringLiteral("Teslim"), QStringLiteral("ALAN12"), 22)
          << hesap(QStringLiteral("Kalan Miktar"), QStringLiteral("KALAN"), fark(QStringLiteral("ALAN11"), QStringLiteral("ALAN12")), 22, Miktar)
                 .summed()
          << col(QStringLiteral("Tipi"), [](const Context& c) { return tipMetni(c, QStringLiteral("ALAN13")); }, 14);
        break;
    case 3:
        // All four figures come ready from the rows, including the stock that will be left;
        // nothing is computed in this layout.
        k << miktar(QStringLiteral("Bekleyen Alış  Sipariş"), QStringLiteral("ALAN11"), 38)
          << miktar(QStringLiteral("Bekleyen Satış Sipariş"), QStringLiteral("ALAN12"), 38)
          << miktar(QStringLiteral("Mevcut Stok Miktarı"), QStringLiteral("ALAN13"), 36)
          << miktar(QStringLiteral("Kalacak Stok "), QStringLiteral("ALAN14"), 28);
        break;
    default:
        // "Teslim" appears twice, for purchases from ALAN12 and for sales from ALAN14. Each
        // remainder subtracts its own pair and has its own name, ASKALAN or SSKALAN.
        k << miktar(QStringLiteral("Alış Sipariş"), QStringLiteral("ALAN11"), 22)
          << miktar(QStringLiteral("Teslim"), QStringLiteral("ALAN12"), 18)
          << hesap(QStringLiteral("A.S. Kalan"), QStringLiteral("ASKALAN"), fark(QStringLiteral("ALAN11"), QStringLiteral("ALAN12")), 20, Miktar)
                 .summed()
          << miktar(QStringLiteral("Satış Sipariş"), QStringLiteral("ALAN13"), 22)
          << miktar(QStringLiteral("Teslim"), QStringLiteral("ALAN14"), 18)
          << hesap(QStringLiteral("S.S. Kalan"), QStringLiteral("SSKALAN"), fark(QStringLiteral("ALAN13"), QStringLiteral("ALAN14")), 20, Miktar)
                 .summed()
          << miktar(QStringLiteral("Mevcut Miktar"), QStringLiteral("STOKMIKTAR"), 26)
          << hesap(QStringLiteral("Fark"), QStringLiteral("FARK"),
                   [](const Context& c) {
                       // Stock on hand less the sales still to be delivered; purchases still
                       // awaited are not counted. With 50 in stock, 80 sold and 20 delivered the
                       // result is 50 - 60 = -10, a shortage.
                       return ondalik(c.decimal(QStringLiteral("STOKMIKTAR"))
                                      - (c.decimal(QStringLiteral("ALAN13")) - c.decimal(QStringLiteral("ALAN14"))));
                   },
                   20, Miktar)
                 .summed();
        break;
    }
    report::addColumns(r, k, o);
    return r;
}

report::Report siparisFinansalDurumDokumu(const report::FirmaBasligi& firma, const report::SourcePtr& satirlar)
{
    report::Report r = taslak(
        firma, QStringLiteral("STOK SİPARİŞ DURUM RAPORU (FİNANSAL LİSTE ALIŞ / SATIŞ FİYATINA GÖRE)"), true, satirlar);
    report::ColumnOptions o;
    o.totalsCaption = QStringLiteral("Alt Toplamlar :");
    // A quantity at the average price, to the kuruş.
    const auto tutar = [](report::Expr miktar) {
        // Takes an expression rather than a column name, so it can price a stored quantity as well
        // as a difference of two. Each row is rounded on its own: 3 at 1.234 is 3.702 and becomes
        // 3.70.
        return [miktar](const Context& c) {
            return ondalik((Decimal::fromVariant(miktar(c)) * c.decimal(QStringLiteral("ALAN14"))).round(2));
        };
    };
    const auto alan = [](const QString& a) { return [a](const Context& c) { return c.field(a); }; };
    // The average price has no total, as a sum of averages would mean nothing. The remaining
    // amount is priced from the remaining quantity, not taken as the difference of the two rounded
    // amounts: at 0.334 with 2 ordered and 1 delivered it is 0.33, while 0.67 - 0.33 would give
    // 0.34.
    report::addColumns(
        r,
        {col(QStringLiteral("Stok Kodu "), QStringLiteral("ALAN1"), 24),
         col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), 40),
         col(QStringLiteral("Birim "), QStringLiteral("BIRIMADI"), 12),
         num(QStringLiteral("Ort. Birim Fiyatı"), QStringLiteral("ALAN14"), 28, QStringLiteral(",0.00##")),
         num(QStringLiteral("Sipariş Miktar"), QStringLiteral("ALAN12"), 24, Miktar).summed(),
         hesap(QStringLiteral("Tutar"), QStringLiteral("SIPARISTUTAR"), tutar(alan(QStringLiteral("ALAN12"))), 22).summed(),
         num(QStringLiteral("Teslim Miktar"), QStringLiteral("ALAN13"), 24, Miktar).summed(),
         hesap(QStringLiteral("Tutar"), QStringLiteral("TESLIMTUTAR"), tutar(alan(QStringLiteral("ALAN13"))), 22).summed(),
         col(QStringLiteral("Sipariş Tipi"), [](const Context& c) { return tipMetni(c, QStringLiteral("ALAN11")); }, 18),
         hesap(QStringLiteral("Sipariş Kalan"), QStringLiteral("KALAN"), fark(QStringLiteral("ALAN12"), QStringLiteral("ALAN13")), 22, Miktar)
             .summed(),
         hesap(QStringLiteral("Tutar"), QStringLiteral("KALANTUTAR"), tutar(fark(QStringLiteral("ALAN12"), QStringLiteral("ALAN13"))), 22)
             .summed()},
        o);
    return r;
}

report::Report siparisRaporDokumu(const QSqlDatabase& db, SiparisRaporTuru tur, const report::SourcePtr& satirlar)
{
    // Only the firm's header data is read from the database here; the rows are the caller's and
    // must match `tur`.
    const report::FirmaBasligi firma = report::FirmaBasligi::oku(db);
    if (tur == SiparisRaporTuru::Liste)
        return siparisListeDokumu(firma, satirlar);
    // Any kind other than Liste and Detayli prints as report 2, the quantities.
    return siparisDetayliDokumu(firma, tur == SiparisRaporTuru::Detayli ? 1 : 2, satirlar);
}

report::Report siparisDurumRaporu(const QSqlDatabase& db, SiparisDurumRaporTuru tur, const report::Criteria& c)
{
    // The fill must come before the read, because siparisDurumSatirlari returns the rows this call
    // prepares. Both get the same kind and criteria; a different kind would put other figures
    // under the ALAN columns than the layout expects.
    siparisDurumTempDoldur(db, tur, c);
    const report::SourcePtr satirlar = siparisDurumSatirlari(db, tur, c);
    const report::FirmaBasligi firma = report::FirmaBasligi::oku(db);
    switch (tur) {
    case SiparisDurumRaporTuru::Finansal: return siparisFinansalDurumDokumu(firma, satirlar);
    case SiparisDurumRaporTuru::Onayli: return siparisMiktarsalDurumDokumu(firma, 2, satirlar);
    case SiparisDurumRaporTuru::Ihtiyac: return siparisMiktarsalDurumDokumu(firma, 3, satirlar);
    // Leaves the switch for the final return, which prints the quantities report and also catches
    // a value that matches no case.
    case SiparisDurumRaporTuru::Miktarsal: break;
    }
    return siparisMiktarsalDurumDokumu(firma, 1, satirlar);
}

} // namespace darvo::dispatch
