/*
 * Supplies the cash slip finder, the print-out of one slip, the movement report of one cash box
 * and the one-day report across the boxes. Each of the two reports works in two steps: a "Kaynagi"
 * function turns the criteria window's values into rows, and a "Dokumu" function lays those rows
 * out in bands. The overloads taking a database connection only read the firm's heading and pass
 * on to the overloads that do the layout. The daily report's row builder and its layout are tied
 * together by the text of the opening rows, which one writes and the other recognises. No state is
 * kept between calls.
 */
#include "treasury/KasaRaporlari.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "report/FirmReport.h"
#include "report/ValueFormat.h"
#include "document/ParaFisi.h"
#include "treasury/HazineDokumleri.h"
#include "treasury/Hesap.h"

#include <QSqlQuery>

#include <vector>

namespace darvo::treasury {

using namespace report;

namespace {

// Reads only the first column of the first row. A query without rows gives a default Decimal, so
// the sums below can be used without a check.
Decimal tekDeger(const QSqlDatabase& db, const QString& sql, const QVariantList& degerler)
{
    QSqlQuery q = runQuery(db, sql, degerler);
    return q.next() ? Decimal::fromVariant(q.value(0)) : Decimal();
}

// Decimals print only when they are there: 1250 has none and 1250.50 shows a single one, unlike
// the fixed two places of format(2) in the other reports.
QString sadeTutar(const Decimal& d)
{
    return formatNumber(d, QStringLiteral(",0.##"));
}

// Gives a column expression that prints only the day of a date-and-time field and leaves the cell
// empty when the field is null.
Expr tarihMetni(const char* alan)
{
    // The name is copied into a QString and captured by value, because the expression runs later,
    // while the rows are printed, and must not depend on the caller's pointer.
    const QString a = QLatin1String(alan);
    return [a](const Context& c) -> QVariant {
        const QVariant v = c.field(a);
        return v.isNull() ? QString() : formatDate(v.toDateTime().date());
    };
}

} // namespace

// ---------------------------------------------------------------- finders

void kasaFisleriniListele(Dataset& ds, KasaFisTuru tur, const KasaFisListeFiltresi& f)
{
    // The alias F set here is also written out in the column list and the sort order below, so all
    // of them have to change together.
    const FisListeAlanlari a{QStringLiteral("KASA_FISI F"), QStringLiteral("F.FISTIPI"), QStringLiteral("F.KASAKODU"),
                             QStringLiteral("F.TARIH"), QStringLiteral("F.FISNO")};
    // The sort uses the stored F.TARIH, not the day-only column of the list, so any time of day it
    // holds decides before FISNO does. FISTIPI is 1 for a receipt slip and 2 for the other kind.
    fisListesiniAc(ds,
                   QStringLiteral("CAST(F.TARIH AS DATE) AS TARIH, F.FISNO, F.KASAKODU, F.ACIKLAMA, F.OZELKOD, "
                                  "F.TOPLAMTUTAR, F.INDEXNO"),
                   a.tablo, fisListeKosulu(a, tur == KasaFisTuru::Tahsilat ? 1 : 2, f),
                   QStringLiteral("F.TARIH DESC, F.FISNO DESC"));
}

// Adds up the rows `ds` already holds, so kasaFisleriniListele has to have opened it first.
Decimal kasaFisListeToplami(const Dataset& ds)
{
    return fisListeToplami(ds);
}

// ---------------------------------------------------------- slip print-out

Report kasaFisDokumu(const QSqlDatabase& db, qint64 fisKey)
{
    // The left join keeps a slip whose box has no KASA row; its heading then shows the code
    // followed by " - " and no name.
    QSqlQuery h = runQuery(db,
                           QStringLiteral("SELECT F.KASAKODU, K.KASAADI, F.TARIH, F.ACIKLAMA, F.FISNO, F.FISTIPI, "
                                          "F.TOPLAMTUTAR FROM KASA_FISI F LEFT JOIN KASA K ON K.KASAKODU = F.KASAKODU "
                                          "WHERE F.INDEXNO = ?"),
                           {fisKey});
    QString kasa, aciklama, fisNo, tur, tarih;
    Decimal toplam;
    // When the key finds no slip the texts stay empty and the total keeps its default, and a
    // report is still returned.
    if (h.next()) {
        kasa = h.value(0).toString() + QStringLiteral(" - ") + h.value(1).toString();
        tarih = formatDate(h.value(2).toDateTime().date());
        aciklama = h.value(3).toString();
        fisNo = h.value(4).toString();
        // Any FISTIPI other than 1 is named as a payment, matching the 1 and 2 that
        // kasaFisleriniListele filters by.
        tur = kasaFisTanim(h.value(5).toInt() == 1 ? KasaFisTuru::Tahsilat : KasaFisTuru::Tediye).dokumTuru;
        // The printed total is the one stored on the slip's head; it is not added up from the
        // lines below.
        toplam = Decimal::fromVariant(h.value(6));
    }

    Report r = firmReport(FirmaBasligi::oku(db), QString(), PageSetup::a4(), tur + QStringLiteral(" ") + fisNo);
    const double w = r.page.contentWidth();

    // Two caption columns, at 0 and 110, with rows 5.5 apart. The last row starts at 11, so the
    // height of 18 leaves a gap before the lines; another row needs a greater height.
    Band& b = r.columnHeader;
    captioned(b, 0, 0, 26, QStringLiteral("Kasa Kodu "), kasa, 70);
    captioned(b, 110, 0, 26, QStringLiteral("Tarih :"), tarih, 50);
    captioned(b, 0, 5.5, 26, QStringLiteral("Açıklama :"), aciklama, 70);
    captioned(b, 110, 5.5, 26, QStringLiteral("Fiş No :"), fisNo, 50);
    captioned(b, 110, 11, 26, QStringLiteral("Kasa Fiş Tipi :"), tur, 50);
    b.height = 18;

    // The lookups are left joins, so a line whose kind or currency has no entry still prints, with
    // that cell empty.
    r.main.source = slipLineRows(
        db,
        QStringLiteral("SELECT T.ADI AS TURADI, H.CARI, H.ILGILI, H.ACIKLAMA, H.TUTARI, P.KURADI, H.PARAKUR "
                       "FROM KASA_FISI_HAREKET H "
                       "LEFT JOIN KASA_HAREKET_TIPLERI T ON T.TIP = H.ISLEMKODU "
                       "LEFT JOIN KUR_BASLIK P ON P.KURNO = H.PARABIRIMI"),
        QStringLiteral("H"), fisKey);
    addColumns(r, {col(QStringLiteral(" İşlem "), QStringLiteral("TURADI"), 28),
                   col(QStringLiteral("İlgili Kişi"),
                       [](const Context& c) -> QVariant {
                           // With CARI "C1" and ILGILI "X" the cell reads "C1 - X"; with ILGILI
                           // empty it reads just "C1".
                           const QString ilgili = c.field(QStringLiteral("ILGILI")).toString();
                           const QString cari = c.field(QStringLiteral("CARI")).toString();
                           return ilgili.isEmpty() ? cari : cari + QStringLiteral(" - ") + ilgili;
                       },
                       55),
                   col(QStringLiteral("Açıklama "), QStringLiteral("ACIKLAMA"), 45),
                   num(QStringLiteral("Tutarı"), QStringLiteral("TUTARI"), 24),
                   col(QStringLiteral("Para Birimi"), QStringLiteral("KURADI"), 18),
                   num(QStringLiteral("Para Kuru"), QStringLiteral("PARAKUR"), 18, QStringLiteral(",0.00####"))});
    Band& s = r.summary;
    s.line(0, 0.5, w);
    s.text(100, 1.5, 30, 5, QStringLiteral("TOPLAMTUTAR")).bold().size(8);
    // Placed to fall under the amount column, which follows widths of 28 + 55 + 45 = 128. Changing
    // those widths means moving this total and its caption too.
    s.text(130, 1.5, 24, 5, toplam.format(2)).right().bold().size(8);
    s.height = 8;
    return r;
}

// ------------------------------------------------------- movement report

Decimal kasaDevri(const QSqlDatabase& db, const QString& kasaKodu, const QDate& bas, std::optional<int> merkez)
{
    return devirBakiyesi(db, HesapTuru::Kasa, kasaKodu, bas, merkez);
}

// Receipts and payments are summed from the rows already listed, not queried again, so they follow
// whatever `f` left out. `hareketler` must therefore be open on the same box and filter.
KasaHareketBasligi kasaHareketBasligi(const QSqlDatabase& db, const QString& kasaKodu,
                                      const KasaHareketFiltresi& f, const Dataset& hareketler)
{
    KasaHareketBasligi b;
    b.kasaKodu = kasaKodu;
    b.kasaAdi = kasaAdi(db, kasaKodu);
    b.tarihSiniri = f.tarihSiniri;
    b.baslangic = f.baslangic;
    b.bitis = f.bitis;
    // The carried balance takes only the start date and the centre from the filter; the directions
    // ticked do not change it. Without a date limit it stays at its default, and mevcut() leaves
    // it out.
    if (f.tarihSiniri)
        b.devir = kasaDevri(db, kasaKodu, f.baslangic, f.merkez);
    b.giris = fisListeToplami(hareketler, QStringLiteral("BORC"));
    b.cikis = fisListeToplami(hareketler, QStringLiteral("ALACAK"));
    return b;
}

Report kasaHareketDokumu(const FirmaBasligi& firma, const KasaHareketBasligi& k, SourcePtr hareketler)
{
    Report r;
    r.title = QStringLiteral("KASA HAREKET RAPORU");
    r.page = PageSetup::a4();
    addFirmHeader(r, firma, QStringLiteral("KASA HAREKET RAPORU"));
    const double w = r.page.contentWidth();
    const QString donem = k.tarihSiniri ? formatDate(k.baslangic) + QStringLiteral(" - ") + formatDate(k.bitis)
                                              + k.donemEki
                                        : QString();

    Band& b = r.columnHeader;
    b.text(0, 0, 120, 5, QStringLiteral("Kasa : ") + k.kasaKodu + QStringLiteral(" - ") + k.kasaAdi).bold().size(8);
    if (k.tarihSiniri) {
        b.text(0, 5, 120, 5, donem).size(8);
        b.text(120, 5, w - 120, 5, QStringLiteral("Ö.Devir Kasa  : ") + k.devir.format(2)).right().size(8);
    }
    // The period and the carried balance take a second line at 5, printed only with a date limit,
    // hence 11 instead of 6.
    b.height = k.tarihSiniri ? 11 : 6;

    // `hareketler` is moved from here and must not be used further down.
    r.main.source = std::move(hareketler);
    ColumnOptions o;
    o.fontSize = 7;
    addColumns(r,
               {col(QStringLiteral("Tarih "), tarihMetni("TARIHSAAT"), 18),
                col(QStringLiteral("İşlem Türü"),
                    islemKoduMetni(kasaIslemBaskiMetni), 30),
                col(QStringLiteral("İşlem "),
                    [](const Context& c) -> QVariant {
                        // A direction yonMetni has no text for is printed as "Tanımsız" rather
                        // than as an empty cell.
                        const QString y = yonMetni(c.field(QStringLiteral("TIPI")));
                        return y.isEmpty() ? QStringLiteral("Tanımsız") : y;
                    },
                    12),
                col(QStringLiteral("Belge No"), QStringLiteral("DOSYANO"), 18),
                col(QStringLiteral("Açıklama "), QStringLiteral("ACIKLAMA"), 37),
                col(QStringLiteral("İlgili"), QStringLiteral("ILGILI"), 24),
                num(QStringLiteral("Borç / Giriş"), QStringLiteral("BORC"), 22),
                num(QStringLiteral("Alacak / Çıkış"), QStringLiteral("ALACAK"), 22)},
               o);

    Band& s = r.summary;
    double y = 1;
    s.line(0, 0.5, w);
    // Each call prints one line at `y` and moves `y` down by 5.5, so the order of the calls is the
    // order on paper. With a date limit there are five lines and `y` ends at 1 + 5 × 5.5 = 28.5;
    // without one, four lines and 23. The band's height is taken from it afterwards.
    auto satir = [&](const QString& baslik, const QString& deger) {
        s.text(70, y, 80, 5, baslik).bold().size(8);
        s.text(150, y, 40, 5, deger).right().size(8);
        y += 5.5;
    };
    if (k.tarihSiniri)
        satir(formatDate(k.baslangic) + QStringLiteral(" Tarihli Kasa Devri"), k.devir.format(2));
    satir(QStringLiteral("Listelenen Tahsilatlar (Kasa Giriş +)"), k.giris.format(2));
    satir(QStringLiteral("Listelenen Ödemeler (Kasa Çıkış -)"), k.cikis.format(2));
    // The difference of the listed rows alone, printed without a sign and with its side as a
    // letter. Receipts of 300 and payments of 500 give "200.00 (A)"; equal sums also get (A). With
    // 1000 carried in, the closing line from mevcut() then shows 300 - 500 + 1000 = 800.00.
    const Decimal fark = k.giris - k.cikis;
    satir(QString(), fark.abs().format(2) + (k.giris > k.cikis ? QStringLiteral(" (B)") : QStringLiteral(" (A)")));
    satir(k.tarihSiniri ? formatDate(k.bitis) + QStringLiteral("Tarihli Kasa Mevcudu")
                        : QStringLiteral("Kasa Mevcudu"),
          k.mevcut().format(2));
    s.height = y + 1;
    return r;
}

// ------------------------------------------------------------ daily report

std::shared_ptr<TableSource> ozelHareketSatirlari(const QSqlDatabase& db, const QDate& gun)
{
    // All columns hold ready-made text, because rows of different shapes share them: openings,
    // titles, movement pairs and totals. What a column means depends on the row it is in.
    auto t = std::make_shared<TableSource>(QStringList{QStringLiteral("ALAN1"), QStringLiteral("ALAN2"),
                                                       QStringLiteral("ALAN3"), QStringLiteral("ALAN4"),
                                                       QStringLiteral("ALAN5"), QStringLiteral("ALAN6"),
                                                       QStringLiteral("ALAN7"), QStringLiteral("ALAN8")});
    // The day runs from its first moment up to, but not including, the start of the next, so a
    // movement in its last second counts and one at the following midnight does not.
    const QDateTime bas = gun.startOfDay();
    const QDateTime bit = gun.addDays(1).startOfDay();

    // The opening of each kind is its balance before the day, so a movement
    // stamped at midnight counts in the day only.
    QSqlQuery turler = runQuery(db, QStringLiteral("SELECT INDEXNO, TIPI FROM KASA_TIPLERI ORDER BY INDEXNO"));
    while (turler.next()) {
        // One query per kind, over all boxes of that kind. COALESCE turns the null sum of a kind
        // without earlier movements into 0, so its opening row still prints.
        const Decimal devir = tekDeger(
            db,
            QStringLiteral("SELECT COALESCE(SUM(H.BORC), 0) - COALESCE(SUM(H.ALACAK), 0) FROM KASA_HAREKET H "
                           "JOIN KASA K ON K.KASAKODU = H.KASAKODU WHERE H.TARIHSAAT < ? AND K.TIPI = ?"),
            {bas, turler.value(0)});
        // The text has to go on starting with "Devir " and a space: ozelHareketDokumu knows an
        // opening row by that alone. The padding to 40 is trimmed off again there.
        t->addRow({QStringLiteral("Devir  ") + turler.value(1).toString(), sadeTutar(devir).rightJustified(40),
                   QString(), QString(), QString(), QString(), QString(), QString()});
    }
    // The titles are ordinary rows of the source, not a column header band, so they come once,
    // after the openings.
    t->addRow({QString(), QString(), QStringLiteral("KASA TAHSİLATLARI (GİRİŞ)"), QString(), QString(),
               QStringLiteral("KASA ÖDEMELERİ (ÇIKIŞ)"), QString(), QString()});
    t->addRow({QStringLiteral("TARİH"), QStringLiteral("CARİ TİP ADI"), QStringLiteral("AÇIKLAMA"),
               QStringLiteral("MEBLA"), QStringLiteral("TARİH"), QStringLiteral("CARİ TİP ADI"),
               QStringLiteral("AÇIKLAM"), QStringLiteral("MEBLA")});

    struct Hareket {
        QString tarih, tur, aciklama, tutar;
    };
    // Reads one side of the day for all boxes: `tutar` names the amount column, `tipi` the
    // direction. A column name cannot be a bound parameter, so it is written into the SQL text;
    // pass only fixed names from the code. INDEXNO settles the order of movements with the same
    // time.
    auto hareketler = [&](const char* tutar, int tipi) {
        std::vector<Hareket> l;
        QSqlQuery q = runQuery(db,
                               QStringLiteral("SELECT TARIHSAAT, ISLEMKODU, ACIKLAMA, %1, ILGILI FROM KASA_HAREKET "
                                              "WHERE TARIHSAAT >= ? AND TARIHSAAT < ? AND TIPI = ? "
                                              "ORDER BY TARIHSAAT, INDEXNO")
                                   .arg(QLatin1String(tutar)),
                               {bas, bit, tipi});
        while (q.next()) {
            // The report names the codes up to 34.
            const QString tur =
                q.value(1).isNull() || q.value(1).toInt() > 34 ? QString() : kasaIslemMetni(q.value(1).toInt());
            // Kind and party are cut or padded to exactly 40 characters. A row without a kind text
            // keeps the separator, as in " - X".
            l.push_back({formatDate(q.value(0).toDateTime().date()),
                         (tur + QStringLiteral(" - ") + q.value(4).toString()).left(40).leftJustified(40),
                         q.value(2).toString(), sadeTutar(Decimal::fromVariant(q.value(3)))});
        }
        return l;
    };
    const std::vector<Hareket> girisler = hareketler("BORC", 1);
    const std::vector<Hareket> cikislar = hareketler("ALACAK", 2);
    // The longer side sets the number of rows, and the 1 keeps one empty row on a day without
    // movements. With 3 receipts and 5 payments there are 5 rows, the last two with an empty left
    // half.
    const std::size_t n = std::max<std::size_t>({girisler.size(), cikislar.size(), 1});
    for (std::size_t i = 0; i < n; ++i) {
        const Hareket g = i < girisler.size() ? girisler[i] : Hareket{};
        const Hareket c = i < cikislar.size() ? cikislar[i] : Hareket{};
        t->addRow({g.tarih, g.tur, g.aciklama, g.tutar, c.tarih, c.tur, c.aciklama, c.tutar});
    }
    t->addRow({QStringLiteral("  "), QString(), QString(), QString(), QString(), QString(), QString(), QString()});

    // Sums one amount column over the day; the join is there so that `kosul` can test the box's
    // kind through K. The condition is added behind a finished WHERE, so it must be empty or begin
    // with " AND ".
    auto toplam = [&](const char* tutar, const QString& kosul) {
        const QVariantList d{bas, bit};
        return tekDeger(db,
                        QStringLiteral("SELECT COALESCE(SUM(H.%1), 0) FROM KASA_HAREKET H "
                                       "JOIN KASA K ON K.KASAKODU = H.KASAKODU "
                                       "WHERE H.TARIHSAAT >= ? AND H.TARIHSAAT < ?")
                                .arg(QLatin1String(tutar))
                            + kosul,
                        d);
    };
    const QString yok;
    // Receipts are split by the kind of the box and payments by ISLEMKODU, each figure with its
    // own query. The last pair has no condition, so it need not equal the three above it: a
    // payment under code 5 counts only there.
    const struct {
        QString solBaslik;
        Decimal sol;
        QString sagBaslik;
        Decimal sag;
    } toplamlar[] = {
        {QStringLiteral("Nakit Tahsilat"), toplam("BORC", QStringLiteral(" AND K.TIPI = 0")),
         QStringLiteral("Personel Ödeme Toplam"), toplam("ALACAK", QStringLiteral(" AND H.ISLEMKODU = 7"))},
        {QStringLiteral("Viza Tahsilat"), toplam("BORC", QStringLiteral(" AND K.TIPI = 3")),
         QStringLiteral("Genel Gider Toplam"), toplam("ALACAK", QStringLiteral(" AND H.ISLEMKODU = 26"))},
        {QStringLiteral("Portföye Giren Çek Senet Toplamı"), toplam("BORC", QStringLiteral(" AND K.TIPI IN (1, 2)")),
         QStringLiteral("Cari/Banka Kasa Ödemler Toplamı"),
         toplam("ALACAK", QStringLiteral(" AND H.ISLEMKODU IN (6, 4, 16)"))},
        {QStringLiteral("Kasa Tahsilat Toplam"), toplam("BORC", yok), QStringLiteral("Kasa Ödemeler Toplam"),
         toplam("ALACAK", yok)},
    };
    for (const auto& s : toplamlar)
        t->addRow({QString(), QString(), s.solBaslik, sadeTutar(s.sol), QString(), s.sagBaslik, sadeTutar(s.sag),
                   QString()});
    return t;
}

Report ozelHareketDokumu(const FirmaBasligi& firma, SourcePtr satirlar)
{
    Report r;
    r.title = QStringLiteral("ÖZEL HAREKET RAPORU");
    r.page = PageSetup::a4(true);
    addFirmHeader(r, firma, QStringLiteral("ÖZEL HAREKET RAPORU NAKİT / ÇEK / SENET / VİZA"));
    r.main.source = std::move(satirlar);
    // Receipts on the left half, payments on the right: date, kind and
    // party, description, amount. An opening row (a kind's name and its
    // balance) uses the first two columns' room for the name.
    Band& d = r.main.detail;
    // With the gaps added below, 0.5 between columns and 4 between the halves, the right half
    // starts at 139.5 and the last column ends at 275.
    const double genislik[8] = {20, 50, 46, 18, 20, 50, 46, 18};
    // Tests for one space although the rows carry two, which still matches. The prefix is the only
    // mark of an opening row, so both texts must change together.
    const auto acilis = [](const Context& c) {
        return c.field(QStringLiteral("ALAN1")).toString().startsWith(QLatin1String("Devir "));
    };
    double x = 0;
    for (int i = 0; i < 8; ++i) {
        const QString alan = QStringLiteral("ALAN%1").arg(i + 1);
        if (i < 2) {
            // Hidden on opening rows, where the two expressions after the loop print the same
            // fields in other places; without the condition the texts would overlap.
            d.field(x, 0, genislik[i], 4.5, alan).size(7).when([acilis](const Context& c) { return !acilis(c); });
        } else {
            Element& e = d.field(x, 0, genislik[i], 4.5, alan).size(7);
            if (i == 3 || i == 7)
                e.right();
        }
        x += genislik[i] + (i == 3 ? 4 : 0.5);
    }
    d.expr(0, 0, genislik[0] + genislik[1], 4.5,
           [](const Context& c) -> QVariant { return c.field(QStringLiteral("ALAN1")); })
        .size(7)
        .when(acilis);
    // Takes nearly the place of ALAN3, which opening rows leave empty, so nothing prints over it.
    // The padding is trimmed because the element aligns to the right itself.
    d.expr(genislik[0] + genislik[1] + 0.5, 0, genislik[2], 4.5,
           [](const Context& c) -> QVariant { return c.field(QStringLiteral("ALAN2")).toString().trimmed(); })
        .size(7)
        .right()
        .when(acilis);
    d.height = 4.5;
    return r;
}

// ---- the two reports' queries ----

KasaHareketKaynagi kasaHareketKaynagi(const QSqlDatabase& db, const report::Criteria& secilen)
{
    const QString kod = secilen.text(QStringLiteral("kasa"));
    const int hareket = secilen.choice(QStringLiteral("hareket"));
    KasaHareketFiltresi f;
    // Choice 0 ticks all three directions, any other choice at most one: 2 gives receipts only.
    f.devir = hareket == 0 || hareket == 1;
    f.giris = hareket == 0 || hareket == 2;
    f.cikis = hareket == 0 || hareket == 3;
    // The dates are copied even when the period is not ticked; tarihSiniri alone decides whether
    // they count.
    f.tarihSiniri = secilen.isOn(QStringLiteral("tarih"));
    f.baslangic = secilen.from(QStringLiteral("tarih")).toDate();
    f.bitis = secilen.to(QStringLiteral("tarih")).toDate();
    f.merkez = secilen.key(QStringLiteral("merkez"));
    Dataset hareketler(db);
    // The window size of 0 reads the whole list at once, since both the header's sums and the
    // printed rows need every movement and not just the first 200.
    KasaKart::hareketleriListele(hareketler, kod, f, 0);
    return {kasaHareketBasligi(db, kod, f, hareketler), TableSource::fromDataset(hareketler)};
}

// Only the firm's heading is read here. The rows and header come as prepared, so a caller can
// still adjust the header, such as its donemEki, between the two steps.
report::Report kasaHareketDokumu(const QSqlDatabase& db, const KasaHareketKaynagi& kaynak)
{
    return kasaHareketDokumu(FirmaBasligi::oku(db), kaynak.baslik, kaynak.hareketler);
}

report::SourcePtr ozelHareketKaynagi(const QSqlDatabase& db, const report::Criteria& secilen)
{
    return ozelHareketSatirlari(db, secilen.date(QStringLiteral("gun")));
}

// Hands on a copy of the pointer, so the caller keeps its own hold on the rows after the layout
// has moved the copy into the report.
report::Report ozelHareketDokumu(const QSqlDatabase& db, const report::SourcePtr& satirlar)
{
    return ozelHareketDokumu(FirmaBasligi::oku(db), satirlar);
}

} // namespace darvo::treasury
