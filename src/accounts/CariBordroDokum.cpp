/*
 * Lays out a current-account slip as a report, and collects the data, title and error text for the
 * templates that print slips. cariBordroDokumu reads the slip and its account as two global
 * sources, B and C, takes the slip's lines as the main source and then fills the bands from top to
 * bottom. The three template functions each switch on the same template kind, so a new kind has to
 * be added to all of them. The slip is found by its INDEXNO throughout.
 */
#include "accounts/CariBordroDokum.h"

#include "db/Connection.h"
#include "db/Formats.h"
#include "report/BelgeBantlari.h"

#include <QSqlQuery>

#include <stdexcept>

namespace darvo::accounts {

using report::Band;
using report::Context;
using report::TableSource;
using report::ondalik;

namespace {

// Puts the account's address on one line. HANGIADRES 0, which a null also reads as, takes the EV
// fields; another value takes the IS fields and adds ISTEL.
QString hesapAdresi(const Context& c)
{
    auto t = [&](const char* f) { return c.text(QStringLiteral("C.") + QLatin1String(f)).trimmed(); };
    if (c.field(QStringLiteral("C.HANGIADRES")).toInt() == 0)
        return t("EVADRES1") + QStringLiteral("  ") + t("EVADRES2") + QStringLiteral("  ") + t("EVILCE") +
               QStringLiteral(" / ") + t("EVILGOS");
    return t("ISADRES1") + u' ' + t("ISADRES2") + QStringLiteral("  ") + t("ISILCE") + QStringLiteral(" / ") +
           t("ISILGOS") + QStringLiteral(" - Tel  :") + t("ISTEL");
}

} // namespace

report::Report cariBordroDokumu(const QSqlDatabase& db, qint64 indexNo)
{
    using namespace report;
    // Read before the report is built, because its row decides whether there is anything to print
    // and which wording is used.
    auto baslik = TableSource::fromSql(db,
                                       QStringLiteral("SELECT BORDROTIPI, CARIKOD, TARIH, ACIKLAMA, BORDRONO, TOPLAMTUTAR, "
                                                      "NAKITTOPLAM, CEKTOPLAM, SENETTOPLAM, DEKONTTOPLAM, VISATOPLAM, "
                                                      "ORT_GUN, ORT_VADE FROM CARI_BORDRO WHERE INDEXNO = ?"),
                                       {indexNo});
    if (baslik->rowCount() == 0)
        throw std::runtime_error("Fiş bulunamadı.");
    Report r;
    r.page = PageSetup::a4();
    r.title = QStringLiteral("Cari Fiş Dökümü");
    // Bands reach this row with the prefix "B." and the account's with "C."; names without a
    // prefix come from the line being printed.
    r.globals.insert(QStringLiteral("B"), baslik);
    // The account is found through the slip, so the one key serves both queries.
    r.globals.insert(QStringLiteral("C"),
                     TableSource::fromSql(db,
                                          QStringLiteral("SELECT C.ADISOYADI, C.HANGIADRES, C.EVADRES1, C.EVADRES2, C.EVILCE, "
                                                         "C.EVILGOS, C.ISADRES1, C.ISADRES2, C.ISILCE, C.ISILGOS, C.ISTEL, "
                                                         "C.BAKIYE FROM CARI_BORDRO B JOIN CARI_BASLIK C ON C.CARIKOD = B.CARIKOD "
                                                         "WHERE B.INDEXNO = ?"),
                                          {indexNo}));
    // The LEFT JOINs keep a line whose operation or currency has no name row, so no amount
    // disappears from the print-out. The alias H is passed on beside the statement and must stay
    // the same in both.
    r.main.source = slipLineRows(
        db,
        QStringLiteral("SELECT T.ADI AS HAREKETADI, H.ACIKLAMA, H.VADE, H.TUTARI, "
                       "P.KURADI, H.PARAKUR FROM CARI_BORDRO_HAREKET H "
                       "LEFT JOIN CARI_BORDRO_TIPLERI T ON T.TIP = H.ISLEMKODU "
                       "LEFT JOIN KUR_BASLIK P ON P.KURNO = H.PARABIRIMI"),
        QStringLiteral("H"), indexNo);
    const double w = r.page.contentWidth();
    // Type 1 is a collection and any other value prints as a payment. The title and the closing
    // sentence both use this flag, so they cannot disagree.
    const bool tahsilat = baslik->value(0, baslik->fieldIndex(QStringLiteral("BORDROTIPI"))).toInt() == 1;

    const FirmaBasligi firma = FirmaBasligi::oku(db, QStringLiteral(" - "));
    Band& p = r.pageHeader;
    p.text(0, 0, w - 30, 6, firma.adi).bold().size(12);
    p.pageNumber(w - 30, 0, 30, 5, QStringLiteral("Sayfa :")).right().size(8);
    p.text(0, 6, w, 5, firma.adres).size(8);
    p.text(0, 11, w, 5, firma.telefon).size(8);
    p.text(0, 17, w, 8, tahsilat ? QStringLiteral("Tahsilat Fişi") : QStringLiteral("Tediye Fişi")).bold().size(14).center();
    // The title ends at 17 + 8 = 25, which leaves 2 free below it.
    p.height = 27;

    Band& b = r.columnHeader;
    b.text(0, 0, 22, 5, QStringLiteral("Cari Adı ")).bold().size(9);
    b.field(22, 0, 100, 5, QStringLiteral("C.ADISOYADI")).size(9);
    b.text(130, 0, 25, 5, QStringLiteral("FişTarihi :")).bold().size(9);
    b.expr(155, 0, 35, 5, tarihAlani(QStringLiteral("B.TARIH"))).size(9);
    // Ends at 22 + 105 = 127, just before the labels that start at 130.
    b.expr(22, 5, 105, 5, [](const Context& c) { return QVariant(hesapAdresi(c)); }).size(8);
    b.text(130, 5, 25, 5, QStringLiteral("Fiş No :")).bold().size(9);
    b.field(155, 5, 35, 5, QStringLiteral("B.BORDRONO")).size(9);
    b.text(0, 10, 22, 5, QStringLiteral("Açıklama :")).bold().size(9);
    b.field(22, 10, 168, 5, QStringLiteral("B.ACIKLAMA")).size(9);
    // A column heading: its text, left edge, width and whether it is right-aligned. This baslik
    // has nothing to do with the slip row of the same name outside.
    struct Kolon {
        const char* baslik;
        double x, g;
        bool sag;
    };
    // The detail band below repeats these positions and widths, so a column has to be moved in
    // both places. "Tutar" ends at 119 + 28 = 147, which leaves a gap of 2 before the currency at
    // 149.
    const Kolon kolonlar[] = {{"Sr", 0, 10, false},         {" İşlem ", 10, 25, false}, {"Açıklama", 35, 62, false},
                              {"Vade", 97, 22, false},      {"Tutar", 119, 28, true},   {"P. Birimi", 149, 18, false},
                              {"Kur", 167, 23, true}};
    for (const Kolon& k : kolonlar) {
        // Held by reference, because right() must change the element inside the band and not a
        // copy of it.
        auto& e = b.text(k.x, 17, k.g, 5, QString::fromUtf8(k.baslik)).bold().size(8);
        if (k.sag)
            e.right();
    }
    // The headings end at 17 + 5 = 22, so the line runs just under them and inside the band's
    // height of 23.
    b.line(0, 22.5, w);
    b.height = 23;

    Band& d = r.main.detail;
    // Numbers the lines as they are printed: the third one reads "3 )".
    d.expr(0, 0, 10, 5, [](const Context& c) { return QVariant(QString::number(c.recordNo()) + QStringLiteral(" )")); }).size(8);
    d.field(10, 0, 25, 5, QStringLiteral("HAREKETADI")).size(8);
    d.field(35, 0, 62, 5, QStringLiteral("ACIKLAMA")).size(8);
    d.expr(97, 0, 22, 5, tarihAlani(QStringLiteral("VADE"))).size(8);
    // Right-aligned like its heading. The format has two fixed decimals and two optional ones, so
    // finer amounts and rates keep their digits.
    d.expr(119, 0, 28, 5, ondalik(QStringLiteral("TUTARI")), QStringLiteral(",0.00##")).right().size(8);
    d.field(149, 0, 18, 5, QStringLiteral("KURADI")).size(8);
    d.expr(167, 0, 23, 5, ondalik(QStringLiteral("PARAKUR")), QStringLiteral(",0.00##")).right().size(8);
    d.height = 5;

    Band& s = r.summary;
    s.line(0, 0.5, w);
    s.text(0, 2, 35, 5, QStringLiteral("TOPLAMTUTAR")).bold().size(9);
    s.expr(35, 2, 35, 5, ondalik(QStringLiteral("B.TOPLAMTUTAR")), QStringLiteral(",0.00##")).right().bold().size(9);
    // Label and slip column of each total. A further pair takes its own row, and what stands below
    // moves down with it.
    const std::pair<const char*, const char*> kinds[] = {{"Toplam Nakit ", "B.NAKITTOPLAM"},
                                                         {"Toplam Çek", "B.CEKTOPLAM"},
                                                         {"Toplam Senet", "B.SENETTOPLAM"},
                                                         {"Toplam Dekont", "B.DEKONTTOPLAM"},
                                                         {"Toplam Visa", "B.VISATOPLAM"}};
    // Starts at 8 and grows by 5 for each of the five pairs, to 33. The gap added later puts the
    // closing sentence at 35 and makes the band 41 high.
    double y = 8;
    for (const auto& [etiket, alan] : kinds) {
        s.text(0, y, 35, 5, QString::fromUtf8(etiket)).size(9);
        s.expr(35, y, 35, 5, ondalik(QString::fromLatin1(alan)), QStringLiteral(",0.00##")).right().size(9);
        y += 5;
    }
    // A second block beside the totals, with fixed positions. It ends at 18 + 5 = 23, above the
    // end of the totals, so it does not affect the band's height.
    s.text(85, 8, 30, 5, QStringLiteral("Ortalama Gün")).size(9);
    s.expr(115, 8, 25, 5, ondalik(QStringLiteral("B.ORT_GUN")), QStringLiteral(",0")).right().size(9);
    s.text(85, 13, 30, 5, QStringLiteral("Ortalama Vede")).size(9);
    s.expr(115, 13, 25, 5, tarihAlani(QStringLiteral("B.ORT_VADE"))).right().size(9);
    s.text(85, 18, 30, 5, QStringLiteral("Son Bakiye ")).size(9);
    s.expr(115, 18, 25, 5, ondalik(QStringLiteral("C.BAKIYE")), QStringLiteral(",0.00")).right().size(9);
    y += 2;
    // Runs when the band is printed, after this function has returned, so tahsilat is captured by
    // value; a reference would point to a variable that is gone. A collection reads ALACAK, a
    // payment BORÇ.
    s.expr(0, y, w, 5, [tahsilat](const Context& c) {
         return QVariant(QStringLiteral("Yukarıda detayi verilen ") + formatAmount(c.decimal(QStringLiteral("B.TOPLAMTUTAR"))) +
                         QStringLiteral(" TL  hesabınıza ") + (tahsilat ? QStringLiteral("ALACAK") : QStringLiteral("BORÇ")) +
                         QStringLiteral(" olarak kaydedilmiştir"));
     }).bold().size(9);
    s.height = y + 6;
    return r;
}

// Gives each template kind its data sources under the names used for that kind. The same header
// rows are "frxBordroBaslik" for one kind and "frxCari_Bordro" for another, so the keys must keep
// their exact spelling, uneven capitals included.
report::Bindings cariBordroSablonVerileri(const QSqlDatabase& db, qint64 indexNo, int sablonTuru)
{
    // Needed only for the account source. An unknown slip is not refused here, unlike in
    // cariBordroDokumu; the code is simply left empty.
    const QString cariKod = [&] {
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT CARIKOD FROM CARI_BORDRO WHERE INDEXNO = ?"), {indexNo});
        return q.next() ? q.value(0).toString() : QString();
    }();
    // This and the next two are functions, so a kind runs only the queries whose rows it binds.
    auto baslik = [&] {
        return TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_CARI_BORDRO_BASLIK WHERE BB_INDEXNO = ?"), {indexNo});
    };
    auto detay = [&] {
        return TableSource::fromSql(
            db, QStringLiteral("SELECT * FROM VW_CARI_BORDRO_DETAY WHERE BD_LINEINDEX = ? ORDER BY BD_INDEXNO"), {indexNo});
    };
    auto cari = [&] { return TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_CARI WHERE CARIKOD = ?"), {cariKod}); };
    report::Bindings b;
    switch (sablonTuru) {
    case kTahsilatFisiSablonu:
        b.insert(QStringLiteral("frxBordroBaslik"), baslik());
        b.insert(QStringLiteral("frxBordRoDetay"), detay());
        b.insert(QStringLiteral("frxCari"), cari());
        break;
    // Binds no account source but adds the notes. ISLEMKODU 2 picks the note lines, and the CAST
    // makes SA_PORTFOYNO text so that it can be compared with the line's PORTFOYNO. A line that
    // matches no note adds no row.
    case kSenetDokumSablonu:
        b.insert(QStringLiteral("frxBordroBaslik"), baslik());
        b.insert(QStringLiteral("frxBordRoDetay"), detay());
        // The notes the slip's note lines name, in line order.
        b.insert(QStringLiteral("frxSenet"),
                 TableSource::fromSql(db,
                                      QStringLiteral("SELECT S.* FROM CARI_BORDRO_HAREKET H "
                                                     "JOIN VW_SENEL_ALINAN S ON CAST(S.SA_PORTFOYNO AS VARCHAR(17)) = H.PORTFOYNO "
                                                     "WHERE H.LINEINDEX = ? AND H.ISLEMKODU = 2 ORDER BY H.INDEXNO"),
                                      {indexNo}));
        break;
    case kTediyeFisiSablonu:
        b.insert(QStringLiteral("frxCari_Bordro"), baslik());
        b.insert(QStringLiteral("frxCari_Bordro_Hareket"), detay());
        b.insert(QStringLiteral("frxCari"), cari());
        break;
    // Without this a wrong kind would return an empty set of bindings that looks like a valid
    // answer. The title and message functions below fall back to the collection wording instead.
    default:
        throw std::invalid_argument("not a slip template kind");
    }
    return b;
}

QString cariBordroSablonBasligi(const QSqlDatabase& db, qint64 indexNo, int sablonTuru)
{
    QSqlQuery q =
        runQuery(db, QStringLiteral("SELECT BORDRONO, BORNOSOL, BORNOSAG FROM CARI_BORDRO WHERE INDEXNO = ?"), {indexNo});
    const bool var = q.next();
    // Reads a column only if the slip was found; otherwise the title keeps its words and the
    // number stays blank.
    auto t = [&](int i) { return var ? q.value(i).toString().trimmed() : QString(); };
    switch (sablonTuru) {
    case kSenetDokumSablonu:
        // Joins the two halves of the number: BORNOSOL "A" and BORNOSAG "12" give "A-12". The
        // other kinds print BORDRONO as it is.
        return QStringLiteral("Tediye Fişi Döküm ") + t(1) + u'-' + t(2);
    case kTediyeFisiSablonu:
        return QStringLiteral("Tediye Fiş No ") + t(0);
    default:
        return QStringLiteral("Tahsilat Fiş No ") + t(0);
    }
}

QString cariBordroSablonEksikMesaji(int sablonTuru)
{
    // The shared ending starts with its own space, so the beginnings below must not end with one.
    const QString sonu = QStringLiteral(" Ulaşılamıyor. Lütfen Kullanıcı Tanımlarında Siparis Dizyan Dosyasını Kontrol Ediniz.");
    switch (sablonTuru) {
    case kSenetDokumSablonu:
        return QStringLiteral("Döküm Dosyasına") + sonu;
    case kTediyeFisiSablonu:
        return QStringLiteral("Tediye Fiş Dosyasına") + sonu;
    default:
        return QStringLiteral("Tahsilat Fiş Dosyasına") + sonu;
    }
}

} // namespace darvo::accounts
