/*
 * Builds the layouts of the stock print-outs: one stock's movements, movements grouped by stock,
 * the stock list and the general movement list. Each builder fills a Report with its page, bands,
 * row source and columns and returns it; the field lambdas are evaluated later, against the row
 * being printed. The two per-stock reports share the band of figures (stokBandi) and the column
 * list (stokHareketKolonlari), and the general list reuses the direction, kind and amount helpers.
 * Where a summary is laid out by hand, this comes after addColumns and starts from the height the
 * band has by then.
 */
#include "stock/StokDokumleri.h"

#include "db/Formats.h"
#include "report/ValueFormat.h"

namespace darvo::stock {

using namespace report;

namespace {

// Quantity times price of the row, so 12 at 2.50 gives 30.00. The row's currency rate (PARAKUR)
// does not enter into it.
Decimal satirTutari(const Context& c)
{
    return c.decimal(QStringLiteral("MIKTAR")) * c.decimal(QStringLiteral("FIYAT"));
}

// The direction of a movement (TIPI): 0 opening, 1 entry, anything else exit.
QVariant stokHareketYonu(const Context& c)
{
    // Null has to be tested before toInt(), which turns a null into 0 and would print the row as
    // an opening.
    const QVariant tipi = c.field(QStringLiteral("TIPI"));
    if (!tipi.isNull() && tipi.toInt() == 0)
        return QStringLiteral("DEVİR");
    if (!tipi.isNull() && tipi.toInt() == 1)
        return QStringLiteral("GİRİŞ");
    return QStringLiteral("ÇIKIŞ");
}

} // namespace

QString dokumIslemTuru(const QVariant& islemTuru)
{
    // The position in the table is the ISLEMTURU code, so the order must not change, and a name
    // added at the end also needs the upper bound 10 below raised.
    static const char* const adlar[] = {"İrsaliye", "Fatura", "Stokfişi", "Devir", "Adisyon", "Üretim",
                                        "Teslim Fişi", "Zai", "Sarf", "Sair", "Depo Aktar"};
    // Null becomes -1 and so falls outside the table. Codes out of range print the same text as
    // code 3: 10 gives "Depo Aktar", 11 gives "Devir".
    const int t = islemTuru.isNull() ? -1 : islemTuru.toInt();
    return t >= 0 && t <= 10 ? QString::fromUtf8(adlar[t]) : QStringLiteral("Devir");
}

// The stock's figures over its movements: in the one stock's print-out
// once, in the grouped list above each stock's movements.
void stokBandi(Band& b, double y, const StokBandiDegerleri& d)
{
    // One caption and value pair: the caption is 42 wide and the value 90, so the left pairs end
    // at 132, clear of the right pairs that start at 140. A wider caption or value on the left
    // would run into them.
    auto satir = [&](double x, double yy, const QString& caption, const Expr& value, const QString& bicim = {}) {
        b.text(x, yy, 42, 5, caption).bold().size(8);
        b.expr(x + 42, yy, 90, 5, value, bicim).size(8);
    };
    satir(0, y, QStringLiteral("Stok Adı :"), d.ad);
    satir(0, y + 5, QStringLiteral("Stok Kodu :"), d.kod);
    satir(0, y + 10, QStringLiteral("Birim :"), d.birim);
    // Quantities as the card shows them.
    const QString miktarBicimi = QStringLiteral(",0.###");
    satir(140, y, QStringLiteral("Mevcut Miktar"), d.miktar, miktarBicimi);
    satir(140, y + 5, QStringLiteral("Giriş Toplam :"), d.giren, miktarBicimi);
    satir(140, y + 10, QStringLiteral("Çıkış Toplam :"), d.cikan, miktarBicimi);
    // This caption is longer than the others, so it gets 70 instead of the 42 that satir allows.
    b.text(0, y + 15, 70, 5, QStringLiteral("Stok Değeri (Alış Fiyatına Göre ):")).bold().size(8);
    b.expr(70, y + 15, 60, 5, d.deger, QStringLiteral(",0.00")).size(8);
    // The last row ends at y + 20, which leaves 2 below it. The height follows y, so a band
    // started at 1 is 23 high.
    b.height = y + 22;
}

QList<Column> stokHareketKolonlari()
{
    // The last two columns must stay the entry and exit amounts: the grouped report picks them by
    // position to sum them, and the single-stock report places its totals by their widths of 36.
    return {col(QStringLiteral("H. Tipi "), stokHareketYonu, 18),
            col(QStringLiteral("İşlem Tipi "),
                [](const Context& c) -> QVariant { return dokumIslemTuru(c.field(QStringLiteral("ISLEMTURU"))); }, 24),
            num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 24, QStringLiteral(",0.##")),
            num(QStringLiteral("Kdvli B.Fiyatı"), QStringLiteral("FIYAT"), 28, QStringLiteral(",0.00####")),
            col(QStringLiteral("Tarih "), tarihAlani(QStringLiteral("TARIH")), 22),
            col(QStringLiteral("Belge No"), QStringLiteral("BELGENO"), 24),
            col(QStringLiteral("Cari Adı Soyadı"), QStringLiteral("CARI_AD"), 61),
            col(QStringLiteral("Giriş Toplam"),
                [](const Context& c) -> QVariant {
                    // Everything but an exit belongs here, so an opening (TIPI 0) adds its amount
                    // to the entry side. An exit returns an empty value, not a zero.
                    const QVariant tipi = c.field(QStringLiteral("TIPI"));
                    return tipi.isNull() || tipi.toInt() != 2 ? QVariant::fromValue(satirTutari(c)) : QVariant();
                },
                36)
                .right()
                .fmt(QStringLiteral(",0.00")),
            col(QStringLiteral("Çıkış Toplam"),
                [](const Context& c) -> QVariant {
                    // The counterpart of the entry column: a row has its amount in one of the two,
                    // never in both.
                    const QVariant tipi = c.field(QStringLiteral("TIPI"));
                    return !tipi.isNull() && tipi.toInt() == 2 ? QVariant::fromValue(satirTutari(c)) : QVariant();
                },
                36)
                .right()
                .fmt(QStringLiteral(",0.00"))};
}

Report stokHareketDokumu(const FirmaBasligi& firma, const StokOzeti& stok, SourcePtr hareketler,
                         const StokHareketToplamlari& t)
{
    Report r = firmReport(firma, QStringLiteral("STOK HAREKET"), PageSetup::a4(true),
                          QStringLiteral("Stok Hareket ") + stok.kod);

    const double w = r.page.contentWidth();
    // stokBandi takes expressions, so the known figures are wrapped in lambdas that return them.
    // The value is captured by copy because the report is evaluated after this function has
    // returned, when `stok` may be gone.
    auto sabit = [](const QVariant& v) { return [v](const Context&) { return v; }; };
    // The values follow the order of the StokBandiDegerleri fields: name, code, unit, quantity,
    // total in, total out, value. Most of them have the same type, so a swapped pair would still
    // compile and print under the wrong caption.
    stokBandi(r.titleBand, 0,
              {sabit(stok.ad), sabit(stok.kod), sabit(stok.birimAdi), sabit(QVariant::fromValue(stok.miktar)),
               sabit(QVariant::fromValue(stok.topGiren)), sabit(QVariant::fromValue(stok.topCikan)),
               sabit(QVariant::fromValue(stok.stokDegeri()))});

    // The pointer is moved from here, so later steps such as the row count have to go through
    // r.main.source.
    r.main.source = std::move(hareketler);
    addColumns(r, stokHareketKolonlari());

    Band& s = r.summary;
    // Read after addColumns so that the totals go below whatever the band already holds; every
    // offset that follows is relative to it.
    const double y = s.height;
    s.line(0, y + 0.5, w);
    // The quantities moved, in and out together (the page shows what is left).
    s.text(0, y + 1.5, 40, 5, QStringLiteral("Toplamlar :")).bold().size(8);
    s.text(40, y + 1.5, 50, 5, formatNumber(t.girisMiktar + t.cikisMiktar, QStringLiteral(",0.##"))).size(8);
    // The two amounts use the width of the last two columns: 36 each, at w - 72 and w - 36. They
    // come from `t` and are not added up from the printed rows.
    s.text(w - 72, y + 1.5, 36, 5, t.girisTl.format(2)).right().size(8);
    s.text(w - 36, y + 1.5, 36, 5, t.cikisTl.format(2)).right().size(8);
    s.text(0, y + 7, 40, 5, QStringLiteral("Real Stok Değeri :")).bold().size(8);
    s.text(40, y + 7, 50, 5, t.tlOrtalamaKar.format(2)).size(8);
    s.text(w - 110, y + 7, 110, 5,
           QStringLiteral(" Listelenen Kayıt Sayısı : %1 ").arg(r.main.source ? r.main.source->rowCount() : 0))
        .right()
        .size(8);
    // The lowest texts start at y + 7 and are 5 high, so they end at y + 12 and 1 is left over.
    s.height = y + 13;
    return r;
}

Report grupluStokHareketDokumu(const FirmaBasligi& firma, SourcePtr satirlar)
{
    Report r = firmReport(firma, QStringLiteral("STOK HAREKET"), PageSetup::a4(true),
                          QStringLiteral("Gruplu Stok Hareket Listesi"));
    r.main.source = std::move(satirlar);
    // The name is copied into a QString held by the lambda, which is then evaluated for the row at
    // hand. This is the counterpart of `sabit` in the single-stock report: the figures change with
    // the stock.
    auto alan = [](const char* ad) { return [a = QString::fromLatin1(ad)](const Context& c) { return c.field(a); }; };
    Group& g = r.main.groupBy(QStringLiteral("STOK_STOKKODU"));
    // The figures are fields of the row, so the source has to repeat them on the stock's rows. The
    // value is worked out here: a purchase price of 2.50 and a quantity of 8 give 20.00.
    stokBandi(g.header, 1,
              {alan("STOKAD"), alan("STOK_STOKKODU"), alan("BIRIMADI"), alan("STOK_MIKTAR"), alan("TOPGIREN"),
               alan("TOPCIKAN"), [](const Context& c) -> QVariant {
                   return QVariant::fromValue(c.decimal(QStringLiteral("ALISFIYATI"))
                                              * c.decimal(QStringLiteral("STOK_MIKTAR")));
               }});
    // The list is returned by value, so marking its last two columns as summed does not touch the
    // single-stock report, which writes its totals itself.
    QList<Column> kolonlar = stokHareketKolonlari();
    kolonlar[kolonlar.size() - 2].summed();
    kolonlar[kolonlar.size() - 1].summed();
    ColumnOptions o;
    o.totalsCaption = QStringLiteral("Genel Toplam :");
    addColumns(r, kolonlar, o);
    // A stock without movements in the range shows its figures only.
    r.main.detail.printIf = [](const Context& c) { return !c.field(QStringLiteral("INDEXNO")).isNull(); };
    return r;
}

Report stokListesiDokumu(SourcePtr satirlar, const StokListeToplamlari& t)
{
    Report r;
    r.page = PageSetup::a4(true);
    r.title = QStringLiteral("Stok Listesi ");
    const double w = r.page.contentWidth();
    // The header is laid out here instead of by firmReport, so this list carries no firm heading.
    // The title leaves 60 at the right for the date and the page, one above the other, and both
    // end at 10, just above the line at 10.5.
    Band& h = r.pageHeader;
    h.text(0, 0, w - 60, 7, QStringLiteral("Stok Listesi ")).bold().size(13);
    h.expr(w - 60, 0, 60, 5,
           [](const Context& c) { return QVariant(QStringLiteral("Tarih : ") + formatDate(c.printDate())); })
        .right()
        .size(8);
    // The page and the column of the page ("Sayfa 2 / 1"); the list prints
    // in one column.
    h.expr(w - 60, 5, 60, 5,
           [](const Context& c) { return QVariant(QStringLiteral("Sayfa %1 / 1").arg(c.page())); })
        .right()
        .size(8);
    h.line(0, 10.5, w);
    h.height = 12;

    r.main.source = std::move(satirlar);
    addColumns(r, {col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), 70),
                   col(QStringLiteral("Stok Kodu"), QStringLiteral("STOKKODU"), 35),
                   num(QStringLiteral("Satış Fiyatı"), QStringLiteral("SATISFIYATI1"), 25, QStringLiteral(",0.00###")),
                   num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 22, QStringLiteral(",0.##")),
                   col(QStringLiteral("KDV"),
                       [](const Context& c) -> QVariant {
                           // A null rate leaves the cell empty, which keeps it apart from a real
                           // rate of 0. A rate of 20 prints as "%20", with the sign in front.
                           const QVariant oran = c.field(QStringLiteral("KDVORAN"));
                           return oran.isNull() ? QString()
                                                : QStringLiteral("%") + Decimal::fromVariant(oran).format(0, false);
                       },
                       12),
                   // The stored purchase price (the list's grid adds VAT to it).
                   num(QStringLiteral("Alış Fiyatı "), QStringLiteral("ALISFIYATI"), 25, QStringLiteral(",0.00")),
                   col(QStringLiteral("P.Birimi"), QStringLiteral("KURADI"), 18),
                   col(QStringLiteral("Depo "), QStringLiteral("DEPOADI"), 28),
                   col(QStringLiteral("Birim"), QStringLiteral("BIRIMADI"), 20)});

    Band& s = r.summary;
    const double y = s.height;
    s.line(0, y + 0.5, w);
    // Unlike the helper in stokBandi, this one prints finished text: a caption of 60 and a
    // right-aligned value of 40, so the figures line up at 100.
    auto satir = [&](double yy, const QString& caption, const QString& value) {
        s.text(0, yy, 60, 5, caption).bold().size(8);
        s.text(60, yy, 40, 5, value).right().size(8);
    };
    // The count and the sums are the caller's, not taken from the source, so `t` has to be worked
    // out over the same rows that are printed.
    satir(y + 1.5, QStringLiteral("Listelenen Kayıt :"), QString::number(t.kayitSayisi));
    satir(y + 6.5, QStringLiteral("Stok Miktar :"), t.miktar.format(2));
    satir(y + 11.5, QStringLiteral("Mevcut Stok TUTARI (A.F.G):"), t.alisTutari.format(2));
    satir(y + 16.5, QStringLiteral("Mevcut Stok TUTARI (S.F.G):"), t.satisTutari.format(2));
    // The four rows are 5 apart and the last ends at y + 21.5.
    s.height = y + 23;
    return r;
}

Report genelStokHareketDokumu(const QString& firmaAdi, SourcePtr hareketler, const GenelHareketDokumAltBilgisi& alt)
{
    Report r;
    r.page = PageSetup::a4(true);
    r.title = QStringLiteral("Genel Stok Hareket Listesi");
    const double w = r.page.contentWidth();
    Band& h = r.pageHeader;
    // The firm's name takes the top left and the title goes below it from 6 to 13, so the line at
    // 14 and the height of 15 must move if either text gets taller.
    h.text(0, 0, w - 60, 6, firmaAdi).bold().size(12);
    h.expr(w - 60, 0, 60, 5,
           [](const Context& c) { return QVariant(QStringLiteral("Tarih  : ") + formatDate(c.printDate())); })
        .right()
        .size(8);
    h.pageNumber(w - 60, 5, 60, 5, QStringLiteral("Sayfa ")).right().size(8);
    h.text(0, 6, w, 7, QStringLiteral("Genel Stok Hareket Listesi")).bold().size(13).center();
    h.line(0, 14, w);
    h.height = 15;

    r.main.source = std::move(hareketler);
    addColumns(r,
               {col(QStringLiteral("Stok Kodu "), QStringLiteral("STOKKODU"), 22),
                col(QStringLiteral("Tarih "), tarihAlani(QStringLiteral("TARIH")), 16),
                num(QStringLiteral("Miktar"), QStringLiteral("MIKTAR"), 16, QStringLiteral(",0.##")),
                num(QStringLiteral("Birim Fiyat"), QStringLiteral("FIYAT"), 19, QStringLiteral(",0.00##")),
                col(QStringLiteral("Tipi"), stokHareketYonu, 11),
                col(QStringLiteral("Stok Adı "), QStringLiteral("STOKAD"), 36),
                num(QStringLiteral("P.Kuru"), QStringLiteral("PARAKUR"), 13, QStringLiteral(",0.00###")),
                col(QStringLiteral("İşlem Türü"),
                    [](const Context& c) -> QVariant { return dokumIslemTuru(c.field(QStringLiteral("ISLEMTURU"))); },
                    16),
                col(QStringLiteral("Belge No"), QStringLiteral("BELGENO"), 18),
                col(QStringLiteral("Birim"), QStringLiteral("BIRIMADI"), 11),
                col(QStringLiteral("P.Brm"), QStringLiteral("KURADI"), 10),
                col(QStringLiteral("Cari"), QStringLiteral("CARI_AD"), 30),
                col(QStringLiteral("Depo"), QStringLiteral("DEPOADI"), 18),
                col(QStringLiteral("İade"),
                    [](const Context& c) -> QVariant {
                        // Only 1 prints "E"; null and other values print "H".
                        const QVariant iade = c.field(QStringLiteral("IADE"));
                        return !iade.isNull() && iade.toInt() == 1 ? QStringLiteral("E") : QStringLiteral("H");
                    },
                    7),
                col(QStringLiteral("Tutar"), [](const Context& c) -> QVariant { return QVariant::fromValue(satirTutari(c)); },
                    22)
                    .right()
                    .fmt(QStringLiteral(",0.00"))},
               {.fontSize = 7});

    Band& s = r.summary;
    const double y = s.height;
    s.line(0, y + 0.5, w);
    // The texts arrive finished and are printed from left to right in this order.
    const QString metinler[] = {alt.toplamMiktar, alt.toplamTutar, alt.girisToplam, alt.cikisToplam, alt.realDurum};
    double x = 0;
    // Each text gets a fifth of the width: at a width of 270 they start at 0, 54, 108, 162 and
    // 216. The 5 in both divisions must match the number of texts, or the last one runs past the
    // edge.
    for (const QString& m : metinler) {
        s.text(x, y + 1.5, w / 5, 5, m).bold().size(8);
        x += w / 5;
    }
    s.text(0, y + 7, 60, 5, QStringLiteral("Listelenen Kayıt Sayısı :")).bold().size(8);
    // Counted from the source the report now owns; a report without a source shows 0.
    s.text(60, y + 7, 30, 5, QString::number(r.main.source ? r.main.source->rowCount() : 0)).size(8);
    s.height = y + 13;
    return r;
}

} // namespace darvo::stock
