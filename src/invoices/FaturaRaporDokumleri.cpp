/*
 * Turns rows of invoice, stock and monthly data into printable report descriptions. A builder
 * starts from bos, which sets the page, row source and firm header, then lets addColumns lay out
 * the columns, and last places its own totals below them or restyles what was laid out. Group
 * captions go in before addColumns, while wrapping, reformatting and the bold twins work on
 * elements that already exist and so come after it. Computed cells are lambdas over
 * report::Context, evaluated when a row or total prints, not while the report is built. The
 * functions taking a database wrap builders of the same layout, reading the firm header and the
 * connection's TEMP rows themselves.
 */
#include "invoices/FaturaRaporDokumleri.h"

#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::invoices {

using report::col;
using report::Column;
using report::Context;
using report::num;
using report::tarihAlani;

namespace {

const quint32 kGumus = 0xC0C0C0;

// Report expressions return QVariant, so a Decimal computed in one is wrapped as a custom type
// here, which keeps it a Decimal instead of passing through a double.
QVariant ondalik(const Decimal& d)
{
    return QVariant::fromValue(d);
}

report::Expr cari(const QString& kod, const QString& ad)
{
    // The names are captured by value because the expression outlives this call, and the callers
    // pass temporaries. A code "120" and a name "ABC" print as "120 ABC"; the space stays even
    // when one of the two is empty.
    return [kod, ad](const Context& c) -> QVariant { return c.text(kod) + QStringLiteral(" ") + c.text(ad); };
}

report::Expr alisSatis()
{
    // TIP 1 is a purchase and other values count as a sale. A null TIP converts to 0, so it prints
    // SATIŞ as well.
    return [](const Context& c) -> QVariant {
        return c.field(QStringLiteral("TIP")).toInt() == 1 ? QStringLiteral("ALIŞ") : QStringLiteral("SATIŞ");
    };
}

// Common start of the print-outs. The source is moved into the report, so a caller must not use
// its own pointer afterwards. Portrait is the default; the wide lists pass true.
report::Report bos(const report::FirmaBasligi& firma, const QString& baslik, report::SourcePtr satirlar,
                   bool yatay = false)
{
    report::Report r;
    r.page = report::PageSetup::a4(yatay);
    r.main.source = std::move(satirlar);
    report::addFirmHeader(r, firma, baslik);
    return r;
}

// Returned by value, so a print-out can clear or replace a caption in its own copy before
// addColumns reads it, without touching the other print-outs.
report::ColumnOptions listeSecenekleri()
{
    report::ColumnOptions o;
    o.totalsCaption = QStringLiteral("Toplamları :");
    o.countCaption = QStringLiteral("Listelenen Kayıt Sayısı :");
    return o;
}

// Captions spanning columns, over the column captions: (caption, first
// column, last column) by the columns' widths and the options' gap.
void grupBasliklari(report::Report& r, const QList<Column>& kolonlar, const report::ColumnOptions& o,
                    const QList<std::tuple<QString, int, int>>& basliklar)
{
    // The captions start at the header's present height and the height then grows by 5.5, which
    // puts the captions addColumns adds later underneath. That is why callers run this first.
    const double top = r.columnHeader.height;
    for (const auto& [metin, ilk, son] : basliklar) {
        double x = 0;
        for (int i = 0; i < ilk; ++i)
            x += kolonlar[i].width + o.gap;
        // Starting at minus one gap makes n columns count n - 1 gaps, so the frame ends flush with
        // its last column. In faturaDurumDokumu, columns 1 to 3 of width 28 behind a first column
        // of 30 give x = 30 + gap and w = 84 + 2 gaps.
        double w = -o.gap;
        for (int i = ilk; i <= son; ++i)
            w += kolonlar[i].width + o.gap;
        r.columnHeader.text(x, top, w, 5, metin).bold().center().framed().size(o.fontSize);
    }
    r.columnHeader.height = top + 5.5;
}

// Long captions break into two lines over their column.
void sarmaliBasliklar(report::Report& r)
{
    // Works on the texts present in the header at this moment, so it has to follow addColumns.
    // Group captions put there earlier become wrapped too.
    for (report::Element& e : r.columnHeader.elements)
        if (e.kind == report::Element::Kind::Text)
            e.wrapped();
}

Decimal alan(const Context& c, const QString& ad)
{
    return c.decimal(ad);
}

} // namespace

QString firmaParaBirimi(const QSqlDatabase& db)
{
    // Takes the first FIRMA row the server returns. Without a row, or with a null PBIRIMI, the
    // name is empty and the place for the currency stays blank.
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 1 F.PBIRIMI FROM FIRMA F"));
    return q.next() ? q.value(0).toString() : QString();
}

report::Report faturaRaporDokumu(const report::FirmaBasligi& firma, FaturaRaporTuru tur, report::SourcePtr satirlar)
{
    report::ColumnOptions o = listeSecenekleri();
    // Cases that need other captions or a taller header change o before addColumns reads it; a
    // change after that call would have no effect on the columns already laid out.
    switch (tur) {
    case FaturaRaporTuru::Liste: {
        report::Report r = bos(firma, QStringLiteral("FATURA LİSTESİ"), std::move(satirlar), true);
        report::addColumns(r,
                           {col(QStringLiteral("TARİH"), tarihAlani(QStringLiteral("TARIH")), 20),
                            col(QStringLiteral("FATURA NO"), QStringLiteral("FATNO"), 26),
                            col(QStringLiteral("VADE"), tarihAlani(QStringLiteral("ODEMETARIHI")), 20),
                            col(QStringLiteral("TİPİ"), alisSatis(), 14),
                            col(QStringLiteral("CARİ"), cari(QStringLiteral("CARIKOD"), QStringLiteral("CARIAD")), 64),
                            col(QStringLiteral("İRS NO"), QStringLiteral("IRSNOLARI"), 30),
                            num(QStringLiteral("MATRAHI"), QStringLiteral("KDVMATRAHI"), 30).summed(),
                            num(QStringLiteral("KDV TUTARI"), QStringLiteral("KDVTUTARI"), 30).summed(),
                            num(QStringLiteral("GENEL TUTAR"), QStringLiteral("GENELTOPLAM"), 30).summed()},
                           o);
        // FATURATEV has no column in this list, so its sum is registered by hand. The summary cell
        // below finds it by the same key, and the two strings must stay equal.
        r.addSum(QStringLiteral("sum:FATURATEV"), QStringLiteral("FATURATEV"));
        // Read after addColumns, so the extra line lands below the totals that call placed. The
        // height is then moved past the line to give it room in the band.
        const double top = r.summary.height;
        r.summary.text(0, top + 1, 30, 5, QStringLiteral("KDV TEV Top :")).bold().size(8);
        r.summary.sum(30, top + 1, 30, 5, QStringLiteral("sum:FATURATEV")).right().size(8);
        r.summary.height = top + 6;
        return r;
    }
    case FaturaRaporTuru::DetayliListe: {
        report::Report r = bos(firma, QStringLiteral("DETAYLI FATURA LİSTESİ"), std::move(satirlar), true);
        o.totalsCaption = QStringLiteral("FATURA TOPLAMI :");
        o.countCaption.clear();
        report::addColumns(
            r,
            {col(QStringLiteral("Tarih :"), tarihAlani(QStringLiteral("TARIH")), 20),
             col(QStringLiteral("Fatura No :"), QStringLiteral("FATNO"), 24),
             col(QStringLiteral("Tipi:"), alisSatis(), 12),
             col(QStringLiteral("Cari :"), QStringLiteral("CARIAD"), 44),
             col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), 46),
             col(QStringLiteral("Birim"), QStringLiteral("BIRIMADI"), 12),
             num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 16, QStringLiteral(",0.###")),
             num(QStringLiteral("Fiyat"), QStringLiteral("NETFIYAT"), 20, QStringLiteral(",0.00##")),
             num(QStringLiteral("KDV Matrahı"), QStringLiteral("KDVMATRAHI"), 22),
             num(QStringLiteral("KDV Tutarı"), QStringLiteral("KDVTUTARI"), 20),
             num(QStringLiteral("Fatura. Tutar"), QStringLiteral("TOPLAMFIYAT"), 24).summed()},
            o);
        return r;
    }
    case FaturaRaporTuru::KdvDurum: {
        report::Report r = bos(firma, QStringLiteral("ALIŞ - SATIŞ FATURA DURUM RAPORU"), std::move(satirlar), true);
        o.totalsCaption = QStringLiteral("TOPLAMLAR");
        o.countCaption.clear();
        // Room for the long captions, which sarmaliBasliklar breaks into several lines further
        // down. Both belong together: the widths of 22 are too narrow for a caption such as "GİRİŞ
        // FATURA KDV TUTARI" on one line.
        o.headerHeight = 12;
        report::addColumns(
            r,
            {col(QStringLiteral("TARİH"), tarihAlani(QStringLiteral("TARIH")), 18),
             col(QStringLiteral("VADE"), tarihAlani(QStringLiteral("ODEMETARIHI")), 18),
             col(QStringLiteral("CARİ KOD"), QStringLiteral("CARIKOD"), 20),
             col(QStringLiteral("CARİ AD"), QStringLiteral("CARIAD"), 30),
             col(QStringLiteral("HAREKET"),
                 [](const Context& c) -> QVariant {
                     return c.field(QStringLiteral("TIP")).toInt() == 1 ? QStringLiteral("Giriş") : QStringLiteral("Çıkış");
                 },
                 16),
             col(QStringLiteral("TİPİ"),
                 [](const Context& c) -> QVariant {
                     // IADE 1 marks a return. A null or another value converts to something other
                     // than 1 and prints NOR.
                     return c.field(QStringLiteral("IADE")).toInt() == 1 ? QStringLiteral("İADE") : QStringLiteral("NOR");
                 },
                 10),
             col(QStringLiteral("FATNO"), QStringLiteral("FATNO"), 18),
             num(QStringLiteral("GİRİŞ FATURA MATRAHI"), QStringLiteral("ALIS_MATRAH"), 22).summed(),
             num(QStringLiteral("GİRİŞ FATURA KDV TUTARI"), QStringLiteral("ALIS_KDV"), 22).summed(),
             num(QStringLiteral("GİRİŞ FATURA TUTARI"), QStringLiteral("ALIS_TUTAR"), 22).summed(),
             num(QStringLiteral("KESİLEN FATURA MATRAHI"), QStringLiteral("SATIS_MATRAH"), 22).summed(),
             num(QStringLiteral("KESİLEN  KDV TUTARI"), QStringLiteral("SATIS_KDV"), 22).summed(),
             num(QStringLiteral("KESİLEN FATURA TUTARI"), QStringLiteral("SATIS_TUTAR"), 22).summed()},
            o);
        sarmaliBasliklar(r);
        // Sales VAT less purchase VAT: payable when the sales carry more.
        const auto fark = [](const Context& c) {
            // The keys are "sum:" followed by the field name, as registered by the summed columns
            // above. Dropping summed() from SATIS_KDV or ALIS_KDV would take away what this
            // difference is built on.
            return c.sum(QStringLiteral("sum:SATIS_KDV")) - c.sum(QStringLiteral("sum:ALIS_KDV"));
        };
        const double top = r.summary.height;
        r.summary
            .expr(150, top + 2, 45, 5,
                  [fark](const Context& c) -> QVariant {
                      // With sales VAT 1800 and purchase VAT 1500 the difference is 300 and the
                      // caption is ÖDENECEK. With 1500 against 1800 it is -300 and the caption is
                      // DEVREDEN, as it also is for an exact zero. The amount beside it comes from
                      // the same lambda, so caption and figure cannot disagree.
                      return fark(c).sign() > 0 ? QStringLiteral("ÖDENECEK KDV : ") : QStringLiteral("DEVREDEN KDV : ");
                  })
            .bold()
            .right()
            .size(9);
        r.summary.expr(196, top + 2, 30, 5, [fark](const Context& c) { return ondalik(fark(c)); }, QStringLiteral(",0.00"))
            .bold()
            .right()
            .size(9);
        r.summary.height = top + 8;
        return r;
    }
    case FaturaRaporTuru::Personel: {
        report::Report r = bos(firma, QStringLiteral("PERSONEL FATURA ANALİZ"), std::move(satirlar), true);
        report::addColumns(
            r,
            {col(QStringLiteral("TARİH"), tarihAlani(QStringLiteral("TARIH")), 18),
             col(QStringLiteral("PERSONEL"), QStringLiteral("PERSONELAD"), 34),
             col(QStringLiteral("FATURA NO"), QStringLiteral("FATNO"), 22),
             col(QStringLiteral("VADE"), tarihAlani(QStringLiteral("ODEMETARIHI")), 18),
             col(QStringLiteral("CARİ"), cari(QStringLiteral("CARIKOD"), QStringLiteral("CARIAD")), 50),
             num(QStringLiteral("ARA TOP."), QStringLiteral("ARATOPLAM"), 22).summed(),
             num(QStringLiteral("İSKONTO"), QStringLiteral("ISKONTO"), 20).summed(),
             num(QStringLiteral("MATRAHI"), QStringLiteral("KDVMATRAHI"), 22).summed(),
             num(QStringLiteral("KDV TUTARI"), QStringLiteral("KDVTUTARI"), 20).summed(),
             num(QStringLiteral("GENEL TUTAR"), QStringLiteral("GENELTOPLAM"), 24).summed()},
            o);
        return r;
    }
    }
    // Reached when tur matches none of the cases; the caller then gets a default report without
    // source, header or columns. A new FaturaRaporTuru value needs its own case to print anything.
    return {};
}

report::Report faturaStokMizanDokumu(const report::FirmaBasligi& firma, FaturaStokRaporTuru tur,
                                     report::SourcePtr satirlar, const QString& paraBirimi)
{
    report::ColumnOptions o = listeSecenekleri();
    // The movement list is finished inside this branch. Other values of tur fall through to the
    // inventory layout, which does not use paraBirimi.
    if (tur == FaturaStokRaporTuru::Hareket) {
        report::Report r = bos(firma, QStringLiteral("STOK FATURA HAREKET LİSTESİ"), std::move(satirlar), true);
        o.countCaption.clear();
        report::addColumns(
            r,
            {col(QStringLiteral("Tarih "), tarihAlani(QStringLiteral("TARIH")), 18),
             col(QStringLiteral("Fat No"), QStringLiteral("FATNO"), 22),
             col(QStringLiteral("Tipi "), alisSatis(), 12),
             col(QStringLiteral("Cari "), QStringLiteral("CARIAD"), 36),
             col(QStringLiteral("Stok Kodu"), QStringLiteral("STOKKODU"), 22),
             col(QStringLiteral("Stok Adi"), QStringLiteral("STOKAD"), 36),
             num(QStringLiteral("Fiyatı"), QStringLiteral("FIYAT"), 18, QStringLiteral(",0.00##")),
             num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 14, QStringLiteral(",0.###")),
             num(QStringLiteral("İsk 1"), QStringLiteral("ISK1"), 12, QStringLiteral("'% ',0.##")),
             num(QStringLiteral("İsk 2"), QStringLiteral("ISK2"), 12, QStringLiteral("'% ',0.##")),
             num(QStringLiteral("Net Fiyat"), QStringLiteral("NETFIYAT"), 18, QStringLiteral(",0.00##")),
             num(QStringLiteral("Toplam Tutar"), QStringLiteral("TUTAR"), 22),
             col(QStringLiteral("P.Birimi"), QStringLiteral("PARABIRIMIADI"), 12)},
            o);
        // The lira total of the lines so far, at every page's foot.
        r.addSum(QStringLiteral("sum:TL_TUTAR"), QStringLiteral("TL_TUTAR"));
        // Positions count back from the right edge of the content: caption from w - 100 to w - 60,
        // amount from w - 60 to w - 20, currency name in the last 19. The foot totals TL_TUTAR
        // instead of TUTAR because the lines carry their own currency in P.Birimi, and adding
        // those amounts would mix currencies.
        const double w = r.page.contentWidth();
        r.pageFooter.text(w - 100, 1, 40, 5, QStringLiteral("Toplam Tutar :")).bold().right().size(9);
        r.pageFooter.sum(w - 60, 1, 40, 5, QStringLiteral("sum:TL_TUTAR")).bold().right().size(9);
        r.pageFooter.text(w - 19, 1, 19, 5, paraBirimi).bold().size(9);
        r.pageFooter.height = 7;
        return r;
    }
    report::Report r = bos(firma, QStringLiteral("FATURALI STOK ENVANTER DURUM RAPORU"), std::move(satirlar));
    const QString miktar = QStringLiteral(",0.###");
    QList<Column> k{col(QStringLiteral("STOKKODU"), QStringLiteral("STOKKODU"), 28),
                    col(QStringLiteral("STOK ADI"), QStringLiteral("STOKAD"), 46),
                    num(QStringLiteral("GİRİŞ "), QStringLiteral("GIRIS"), 18, miktar).summed(),
                    num(QStringLiteral("ÇIKIŞ"), QStringLiteral("CIKIS"), 18, miktar).summed(),
                    num(QStringLiteral("KALAN"), QStringLiteral("KALAN"), 18, miktar).summed(),
                    num(QStringLiteral("ORT.MALİYET"), QStringLiteral("MALIYET"), 22, QStringLiteral(",0.00##")).summed(),
                    num(QStringLiteral("TUTAR"), QStringLiteral("TUTAR"), 26).summed()};
    // The sums print with ",0.##".
    report::addColumns(r, k, o);
    // Runs after addColumns because it changes the summary cells that call created. Elements with
    // an empty format are skipped, so plain texts are not given a number mask, and the detail rows
    // keep their own formats.
    for (report::Element& e : r.summary.elements)
        if (!e.format.isEmpty())
            e.format = QStringLiteral(",0.##");
    return r;
}

report::Report otvDokumu(const report::FirmaBasligi& firma, const QString& baslik, bool yatay,
                         report::SourcePtr satirlar)
{
    report::Report r = bos(firma, baslik, std::move(satirlar), yatay);
    report::ColumnOptions o = listeSecenekleri();
    o.countCaption = QStringLiteral("Listenen Kayıt Sayısı :");
    o.totalsCaption.clear();
    const QString maske = QStringLiteral(",0.00##");
    // The widths add up to 176 in portrait and 264 in landscape, gaps not counted: the three extra
    // columns bring 80 and the wider stock name 8. Keep both sums in mind when widening a column,
    // since the two layouts share most of the list.
    QList<Column> k{col(QStringLiteral("Stok Kodu"), QStringLiteral("STOKKODU"), 24),
                    col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), yatay ? 44 : 36),
                    col(QStringLiteral("Fatura No"), QStringLiteral("FATNO"), 20)};
    if (yatay)
        k << col(QStringLiteral("Cari Kodu"), QStringLiteral("CARIKOD"), 20)
          << col(QStringLiteral("Cari Adı "), QStringLiteral("CARIAD"), 40)
          << col(QStringLiteral("Fatura Tarihi"), tarihAlani(QStringLiteral("TARIH")), 20);
    // Appended after the optional customer columns, so quantities and tax close the row in both
    // orientations.
    k << num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR1"), 16, QStringLiteral(",0.###"))
      << col(QStringLiteral("Birim"), QStringLiteral("BIRIM1"), 12)
      << num(QStringLiteral("Miktar 2"), QStringLiteral("MIKTAR2"), 18, maske).summed()
      << col(QStringLiteral("Birim 2"), QStringLiteral("BIRIM2"), 12)
      << num(QStringLiteral("ÖTV Oran"), QStringLiteral("OTVORAN"), 16, QStringLiteral(",0.##"))
      << num(QStringLiteral("ÖTV Tutar"), QStringLiteral("OTVTUTAR"), 22, maske).summed();
    report::addColumns(r, k, o);
    return r;
}

// ---- the monthly analyses over TEMP ----

namespace {

// The totals row ("TOPLAMLAR") prints bold on silver, the months plain on
// white: every value of the detail band gets a bold twin shown on the
// totals row alone.
void toplamlarSatiri(report::Band& detay)
{
    // The row is recognised by its text alone: ALAN1 must read TOPLAMLAR in exactly these
    // capitals, with surrounding blanks ignored. A differently spelled totals row would print like
    // a month.
    const auto toplamMi = [](const Context& c) {
        return c.text(QStringLiteral("ALAN1")).trimmed() == QStringLiteral("TOPLAMLAR");
    };
    // The twins are gathered in a list of their own, because appending to detay.elements inside
    // the loop could reallocate it and leave e and the iteration dangling.
    QList<report::Element> ikizler;
    for (report::Element& e : detay.elements) {
        // Copied before e receives its condition, so the twin starts without the months' one. The
        // pair shares place and content and has opposite conditions, so a row shows one of the two
        // and they do not overprint.
        report::Element ikiz = e;
        ikiz.bold().fill(kGumus).when(toplamMi);
        e.when([toplamMi](const Context& c) { return !toplamMi(c); });
        ikizler << ikiz;
    }
    detay.elements << ikizler;
}

} // namespace

report::Report faturaDurumDokumu(const report::FirmaBasligi& firma, report::SourcePtr satirlar)
{
    // No column is summed here: the rows already bring their own TOPLAMLAR row, and a sum over
    // them would count the year twice.
    report::Report r = bos(firma, QStringLiteral("AYLARA GÖRE FATURA DURUM RAPORU"), std::move(satirlar), true);
    report::ColumnOptions o;
    o.totalsCaption.clear();
    o.headerHeight = 9;
    const QList<Column> k{
        col(QStringLiteral("AYLAR"), QStringLiteral("ALAN1"), 30),
        num(QStringLiteral("KDV MATRAHI"), QStringLiteral("ALAN11"), 28),
        num(QStringLiteral("KDV TUTARI"), QStringLiteral("ALAN12"), 28),
        num(QStringLiteral("F. TOPLAMI"), QStringLiteral("ALAN13"), 28),
        num(QStringLiteral("KDV MATRAHI"), QStringLiteral("ALAN14"), 28),
        num(QStringLiteral("KDV TUTARI"), QStringLiteral("ALAN15"), 28),
        num(QStringLiteral("F. TOPLAMI"), QStringLiteral("ALAN16"), 28),
        num(QStringLiteral("ÖNCEKİ AYDAN DEVREDEN KDV"), QStringLiteral("ALAN17"), 40),
        col(QStringLiteral("ÖDENECEK KDV"),
            [](const Context& c) -> QVariant {
                // Only a positive balance is payable. 250 prints as 250.00, while -250 prints as
                // 0.00.
                const Decimal d = c.decimal(QStringLiteral("ALAN18"));
                return ondalik(d.sign() > 0 ? d : Decimal());
            },
            30)
            .right()
            .fmt(QStringLiteral(",0.00")),
    };
    // The numbers are indexes into k, counted from 0 with AYLAR: 1 to 3 are the issued invoices
    // and 4 to 6 the received ones. Inserting or moving a column means adjusting them.
    grupBasliklari(r, k, o,
                   {{QStringLiteral("KESİLEN FATURA DURUM "), 1, 3}, {QStringLiteral("ALINAN FATURA DURUM"), 4, 6}});
    report::addColumns(r, k, o);
    sarmaliBasliklar(r);
    // Last, because it doubles the detail elements that exist now; one added later would have no
    // twin and would look the same on the totals row.
    toplamlarSatiri(r.main.detail);
    return r;
}

report::Report faturaDurumRaporu(const QSqlDatabase& db)
{
    // TEMP is read over this same connection, so the caller's rows must have been written through
    // db before the print-out is made.
    return faturaDurumDokumu(report::FirmaBasligi::oku(db), report::TableSource::fromTemp(db));
}

Decimal netKarYuzdesi(const Decimal& satis, const Decimal& maliyet, const Decimal& gelir, const Decimal& net)
{
    // The gross result decides only whether there is a percentage; it does not enter the ratio.
    // Sales 500, cost 500 and income 0 give 0 whatever the net is.
    const Decimal brut = satis - maliyet + gelir;
    if (brut.isZero())
        return Decimal();
    // Multiplying by 100 before dividing keeps the two decimals in the percentage itself. Sales
    // 1000, cost 600, income 50 and net 300 give a gross of 450 and 300 * 100 / 600 = 50. The sign
    // test also keeps a zero cost out of the division.
    if (maliyet.sign() > 0)
        return (net * Decimal(100)).divide(maliyet, 2);
    return Decimal(100);
}

report::Report aylaraGoreSatisDokumu(const report::FirmaBasligi& firma, const QString& baslik,
                                     report::SourcePtr satirlar)
{
    // An empty title selects the built-in one, so a caller that wants the standard heading passes
    // QString().
    report::Report r = bos(firma, baslik.isEmpty() ? QStringLiteral("YILI AYLARA GÖRE KARLILIK ANALİZİ ") : baslik,
                           std::move(satirlar));
    report::ColumnOptions o;
    o.totalsCaption = QStringLiteral("ALT TOPLAMLAR");
    o.fontSize = 7;
    o.headerHeight = 9;
    const QString yuzde = QStringLiteral("'% ' 0");
    const QList<Column> k{
        col(QStringLiteral("AYLAR"), QStringLiteral("ALAN1"), 22),
        num(QStringLiteral("SATIŞ TUTARI"), QStringLiteral("ALAN11"), 19).summed(),
        num(QStringLiteral("MALİYET"), QStringLiteral("ALAN12"), 18).summed(),
        col(QStringLiteral("BÜRÜT KÂR"),
            [](const Context& c) -> QVariant { return ondalik(alan(c, QStringLiteral("ALAN11")) - alan(c, QStringLiteral("ALAN12"))); },
            18)
            .right()
            .fmt(QStringLiteral(",0.00"))
            .summed(),
        num(QStringLiteral("HİZMET VADE FAR."), QStringLiteral("ALAN13"), 17).summed(),
        num(QStringLiteral("GENEL"), QStringLiteral("ALAN14"), 16).summed(),
        num(QStringLiteral("PERSONEL"), QStringLiteral("ALAN15"), 16).summed(),
        col(QStringLiteral("GİDERLER TOPLAMI"),
            [](const Context& c) -> QVariant { return ondalik(alan(c, QStringLiteral("ALAN14")) + alan(c, QStringLiteral("ALAN15"))); },
            18)
            .right()
            .fmt(QStringLiteral(",0.00"))
            .summed(),
        num(QStringLiteral("OLUŞAN NET KÂR % Sİ"), QStringLiteral("ALAN16"), 18, yuzde),
        num(QStringLiteral("NET KÂR TUTARI"), QStringLiteral("ALAN17"), 18).summed(),
    };
    // Indexes into k again: 1 to 4 run from sales to service income, 5 to 7 cover the two expense
    // columns and their total. The percentage and net profit columns stay without a group caption.
    grupBasliklari(r, k, o,
                   {{QStringLiteral("SATIŞLAR (GİRDİLER)"), 1, 4}, {QStringLiteral("GİDERLER (ÇIKTILAR)"), 5, 7}});
    report::addColumns(r, k, o);
    sarmaliBasliklar(r);
    // The year's percentage comes from the year's sums, not from adding the
    // months' percentages.
    double x = 0;
    // Adds the eight columns before the percentage column, index 8: 144 in widths plus 8 gaps. The
    // bound, k[8] and the order of k have to change together.
    for (int i = 0; i < 8; ++i)
        x += k[i].width + o.gap;
    // Placed one row height above the summary's end, which puts it on the totals row as long as
    // that row is the last thing in the band. Column 8 is not summed, so its cell there is free.
    r.summary
        .expr(x, r.summary.height - o.rowHeight, k[8].width, o.rowHeight,
              [](const Context& c) -> QVariant {
                  // A month with cost 100 and net 50 makes 50 percent, one with cost 900 and net
                  // 90 makes 10; the year is 140 * 100 / 1000 = 14. The arguments are the sums of
                  // sales, cost, service income and net profit.
                  return ondalik(netKarYuzdesi(c.sum(QStringLiteral("sum:ALAN11")), c.sum(QStringLiteral("sum:ALAN12")),
                                               c.sum(QStringLiteral("sum:ALAN13")), c.sum(QStringLiteral("sum:ALAN17"))));
              },
              yuzde)
        .bold()
        .right()
        .size(o.fontSize);
    return r;
}

report::Report aylaraGoreSatisRaporu(const QSqlDatabase& db, const QString& baslik)
{
    return aylaraGoreSatisDokumu(report::FirmaBasligi::oku(db), baslik, report::TableSource::fromTemp(db));
}

namespace {

// The order is tied to the data: label i stands beside ALAN(11 + i), so the first names ALAN11 and
// the tenth ALAN20. The drawing loop runs to a fixed 10 and must match the number of labels.
const char* const kMaliEtiketler[] = {"MÜŞTERİ VE SATICILAR", "PERSONEL",         "STOK ENVANTER",
                                      "NAKİT KASA",           "PORTFOYDEKİ ÇEKLER", "FİRMA SANETLERİ",
                                      "BANKA MEVDUAT",        "BANKA KREDİ/TEMİNAT", "BANKADAKİ ÇEKLER",
                                      "BANKA MÜŞTERİ VİZA"};

// TEMP's rows three to a row: M<k>_ALAN1, M<k>_ALAN11 .. M<k>_ALAN20 for the
// k-th (0..2) month of each row, in the order they were written.
QString ucerAySql()
{
    QStringList kolonlar;
    for (int m = 0; m < 3; ++m) {
        // Within a group one row at most has a given K, so MAX merely picks its value past the
        // nulls of the others. A month that does not exist leaves its columns null, which the
        // print-out uses to hide the block.
        kolonlar << QStringLiteral("MAX(IIF(T.K = %1, T.ALAN1, NULL)) AS M%1_ALAN1").arg(m);
        // The first arg replaces both %1 with the month and the second both %2 with the field
        // number, giving for example M1_ALAN14 from T.ALAN14 where K = 1.
        for (int a = 11; a <= 20; ++a)
            kolonlar << QStringLiteral("MAX(IIF(T.K = %1, T.ALAN%2, NULL)) AS M%1_ALAN%2").arg(m).arg(a);
    }
    // Counting from zero, the integer division gives the printed row and the remainder the place
    // in it. The fifth row by INDEXNO has 4 / 3 = 1 and MOD(4, 3) = 1, so it becomes the middle
    // block of the second row.
    return QStringLiteral("SELECT T.B, ") + kolonlar.join(QStringLiteral(", "))
        + QStringLiteral(" FROM (SELECT (ROW_NUMBER() OVER (ORDER BY X.INDEXNO) - 1) / 3 AS B, "
                         "MOD(ROW_NUMBER() OVER (ORDER BY X.INDEXNO) - 1, 3) AS K, X.* FROM TEMP X) T "
                         "GROUP BY T.B ORDER BY T.B");
}

} // namespace

report::Report aylaraGoreMaliDurumDokumu(const report::FirmaBasligi& firma, const QString& baslik,
                                         report::SourcePtr satirlar)
{
    report::Report r = bos(firma, baslik, std::move(satirlar), true);
    report::Band& d = r.main.detail;
    const double blok = r.page.contentWidth() / 3;
    const double satir = 5;
    for (int m = 0; m < 3; ++m) {
        const double x = m * blok;
        const QString on = QStringLiteral("M%1_").arg(m);
        // ALAN1 stands for the month being there at all. With four rows in TEMP the second printed
        // row has only M0_, so the other two blocks lose frame, labels and total. A month written
        // with a null ALAN1 would be hidden the same way.
        const auto var = [on](const Context& c) { return !c.field(on + QStringLiteral("ALAN1")).isNull(); };
        // The frame holds twelve lines of 5 with a margin of 1 at top and bottom: it runs from 1
        // to 63, the lines from 2 to 62, and the band height of 65 leaves a little space before
        // the next three months.
        d.box(x + 1, 1, blok - 2, satir * 12 + 2).when(var);
        for (int i = 0; i < 10; ++i) {
            d.text(x + 3, 2 + i * satir, 50, satir, QString::fromUtf8(kMaliEtiketler[i])).size(8).when(var);
            d.field(x + 55, 2 + i * satir, blok - 60, satir, on + QStringLiteral("ALAN%1").arg(11 + i), QStringLiteral(",0.00"))
                .right()
                .size(8);
        }
        d.text(x + 3, 2 + 10 * satir, 50, satir, QStringLiteral("BANKA FİRMA VİZA")).size(8).when(var);
        d.field(x + 3, 2 + 11 * satir, 50, satir, on + QStringLiteral("ALAN1")).bold().size(8);
        d.expr(x + 55, 2 + 11 * satir, blok - 60, satir,
               [on, var](const Context& c) -> QVariant {
                   // Returning an empty value keeps a missing month blank; the sum would otherwise
                   // start from zero and print 0.00 in an empty block.
                   if (!var(c))
                       return {};
                   Decimal toplam;
                   for (int a = 11; a <= 20; ++a)
                       toplam += c.decimal(on + QStringLiteral("ALAN%1").arg(a));
                   return ondalik(toplam);
               },
               QStringLiteral(",0.00"))
            .bold()
            .right()
            .size(8);
    }
    d.height = satir * 12 + 5;
    return r;
}

report::Report aylaraGoreMaliDurumRaporu(const QSqlDatabase& db, const QString& baslik)
{
    // The pivoted statement is needed here because the layout reads M0_, M1_ and M2_ columns,
    // which plain TEMP rows do not have.
    return aylaraGoreMaliDurumDokumu(report::FirmaBasligi::oku(db), baslik, report::TableSource::fromSql(db, ucerAySql()));
}

} // namespace darvo::invoices
