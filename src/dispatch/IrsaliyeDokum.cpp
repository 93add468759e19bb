/*
 * Prints one dispatch note in two ways, as fixed-position text lines and through a report
 * template, and registers both as a print kind. For text, the constructor resolves the layout's
 * items into three bands, and the band methods then query the note by its key and write header,
 * lines and footer. The detail band also drives page breaks and calls the header method again for
 * each new page. For the template, named data sources are bound to the names its expressions use.
 * The table lists tell a layout which columns it may place, so they have to agree with the joins
 * in the band queries.
 */
#include "dispatch/IrsaliyeDokum.h"

#include "core/PrinterText.h"
#include "db/Connection.h"
#include "invoices/InvoicePrintKinds.h"
#include "report/PrintKinds.h"
#include "report/ReportSource.h"
#include "report/TemplateBuilder.h"
#include "report/ValueFormat.h"

#include <QSqlQuery>

namespace darvo::dispatch {

using report::MvrBant;

namespace {

// The tables the bands read, by the catalogue's names.
const QStringList BaslikTablolari{QStringLiteral("IRSALIYE"), QStringLiteral("CARI_BASLIK")};
// Has to name the same tables as the FROM clause of the detail query: an item on a table that is
// not joined there would make the whole SELECT fail.
const QStringList DetayTablolari{QStringLiteral("IRSALIYE_HAREKET"), QStringLiteral("STOK"),
                                 QStringLiteral("STOK_BIRIMLER")};

// The header and footer read the note with its account, the detail band the
// lines with their stock and unit. Outer joins: a note whose account row is
// gone, or a line whose unit or stock row is missing, still prints.
const QString BaslikKaynagi = QStringLiteral(
    " FROM IRSALIYE LEFT JOIN CARI_BASLIK ON CARI_BASLIK.CARIKOD = IRSALIYE.CARIKOD WHERE IRSALIYE.INDEXNO = ?");
// LINEINDEX carries the note's key. The joins count on BIRIMKODU and STOKKODU being unique, since
// a second match would print a line twice and add its amount twice to the running total.
const QString DetayKaynagi = QStringLiteral(
    " FROM IRSALIYE_HAREKET LEFT JOIN STOK_BIRIMLER ON STOK_BIRIMLER.BIRIMKODU = IRSALIYE_HAREKET.BIRIM "
    "LEFT JOIN STOK ON STOK.STOKKODU = IRSALIYE_HAREKET.STOKKODU "
    "WHERE IRSALIYE_HAREKET.LINEINDEX = ? ORDER BY IRSALIYE_HAREKET.INDEXNO");

const QString Tutar = QStringLiteral(",0.00");

} // namespace

IrsaliyeDokum::IrsaliyeDokum(const QSqlDatabase& db, const report::MvrDuzeni& duzen)
    : m_db(db), m_duzen(duzen), m_birimFiyat(report::mvrBirimFiyatBicimi(duzen))
{
    // One catalogue covers both table lists, but each band is resolved against the tables its own
    // query joins.
    const report::MvrKatalog katalog(db, BaslikTablolari + DetayTablolari);
    m_bb = report::mvrBantOgeleri(duzen, MvrBant::Baslik, katalog, BaslikTablolari);
    m_dty = report::mvrBantOgeleri(duzen, MvrBant::Detay, katalog, DetayTablolari);
    m_ab = report::mvrBantOgeleri(duzen, MvrBant::Alt, katalog, BaslikTablolari);
}

// Column names cannot be bound as parameters, so they are joined into the text and only the key is
// bound. They need their table prefix: CARIKOD, for one, exists in both joined tables.
QSqlQuery IrsaliyeDokum::bantSorgusu(const QStringList& kolonlar) const
{
    return runQuery(m_db, QStringLiteral("SELECT ") + kolonlar.join(QStringLiteral(", ")) + BaslikKaynagi, {m_indexNo});
}

// A band without items is not printed, nor a detail band without data
// items; a band of free text only is.
void IrsaliyeDokum::BBYaz()
{
    if (m_bb.empty())
        return;
    report::MvrTampon tampon;
    report::mvrBantDoldur(tampon, m_bb, [this](const QStringList& k) { return bantSorgusu(k); });
    bantiYaz(tampon, m_duzen.baslikSatir);
}

// Runs its own query, as the header does. The detail band leaves blank lines in the footer's place
// on the pages it closes, so the footer's content comes only from here.
void IrsaliyeDokum::ABYaz()
{
    if (m_ab.empty())
        return;
    report::MvrTampon tampon;
    report::mvrBantDoldur(tampon, m_ab, [this](const QStringList& k) { return bantSorgusu(k); });
    bantiYaz(tampon, m_duzen.altSatir);
}

// Prints a row for each note line while counting rows in p and summing the line totals. The sum is
// never reset at a page break, so both page totals are cumulative: lines of 100 and 50 on a full
// page give 150 at its foot and 150 carried to the next.
void IrsaliyeDokum::DBYaz()
{
    const int d = m_duzen.detaySatir;
    // The line's total is read last, for the running total.
    QStringList kolonlar = report::mvrSecimListesi(m_dty);
    // Has to be tested before the total's column is added, because after that the list is never
    // empty.
    if (kolonlar.isEmpty())
        return;
    // Taken before the append, so it is the index of the appended column: with three item columns,
    // 0 to 2 belong to the items and 3 is the line total.
    const int toplamKolonu = int(kolonlar.size());
    kolonlar << QStringLiteral("IRSALIYE_HAREKET.TOPLAMFIYAT");
    QSqlQuery q =
        runQuery(m_db, QStringLiteral("SELECT ") + kolonlar.join(QStringLiteral(", ")) + DetayKaynagi, {m_indexNo});
    report::MvrTampon tampon;
    Decimal toplam;
    int p = 1;
    while (q.next()) {
        int n = 0;
        for (const report::MvrBaskiOgesi& o : m_dty) {
            // Free text has no place in a detail row; a detail item's row is
            // not used: one line gives one printed row.
            if (!o.veri)
                continue;
            // n moves on only for data items, which keeps it in step with the select list built
            // from the same band. For data, free text, data, the two values come from columns 0
            // and 1.
            tampon.yaz(0, o.sutun, report::mvrDetayDegeri(o, q.value(n++), m_birimFiyat));
        }
        const QVariant t = q.value(toplamKolonu);
        // A line without a total still prints and leaves the sum as it was.
        if (!t.isNull())
            toplam += report::toDecimal(t);
        satir(tampon.satir(0));
        if (p == d) {
            // A full page, also after the last line: its total, the footer's
            // blank lines, the next page's header and the total carried.
            satir(report::mvrAraToplamMetni() + report::formatNumber(toplam, Tutar));
            bosSatirlar(m_duzen.altSatir);
            BBYaz();
            satir(report::mvrDevirToplamMetni() + report::formatNumber(toplam, Tutar));
            // The increment below makes this 2, because the carried total already took the new
            // page's first row. With d = 5 the first page holds five lines and the later ones
            // four.
            p = 1;
        }
        ++p;
    }
    // p already stands one past the last row used. With d = 10 and three lines it is 4, and six
    // blank lines follow; the test keeps zero and negative counts out.
    if (d - p > 0)
        bosSatirlar(d - p);
}

QString irsaliyeDosyasiYokMesaji()
{
    return QStringLiteral("Irsaliye Dosyasına Ulaşılamıyor. Lütfen Kullanıcı Tanımlarında Irsaliye Dizyan Dosyasını "
                          "Kontrol Ediniz.");
}

// Halves "A" and "15" give "İrsaliye No A-15"; a null half becomes empty text. An unknown key
// throws, so callers have to expect an exception.
QString irsaliyeDokumBasligi(const QSqlDatabase& db, qint64 indexNo)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT IRSNOSOL, IRSNOSAG FROM IRSALIYE WHERE INDEXNO = ?"), {indexNo});
    if (!q.next())
        throw std::runtime_error("İrsaliye bulunamadı.");
    return QStringLiteral("İrsaliye No ") + q.value(0).toString() + u'-' + q.value(1).toString();
}

// The three names are the ones the default template refers to, so renaming one here means renaming
// it there too. LINEINDEX is the same for all the rows selected, which leaves INDEXNO to decide
// the line order.
report::Bindings irsaliyeSablonVerileri(const QSqlDatabase& db, qint64 indexNo)
{
    using report::TableSource;
    return {
        {QStringLiteral("frxSirket"), TableSource::fromSql(db, QStringLiteral("SELECT FIRST 1 * FROM FIRMA"))},
        {QStringLiteral("frxIrsaliyeBaslik"),
         TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_IRSALIYE_BASLIK WHERE IRS_INDEXNO = ?"), {indexNo})},
        {QStringLiteral("frxIrsaliyeDetay"),
         TableSource::fromSql(db,
                              QStringLiteral("SELECT * FROM VW_IRSALIYE_HAREKET WHERE LINEINDEX = ? "
                                             "ORDER BY LINEINDEX, INDEXNO"),
                              {indexNo})},
    };
}

report::BelgeDokumTuru irsaliyeDokumTuru(const QSqlDatabase& db, qint64 indexNo)
{
    // The lambda holds its own copies of the connection handle and the key, so it can run after
    // this function has returned, as long as the connection is still open.
    return {irsaliyeDosyasiYokMesaji(), QStringLiteral("İrsaliye Döküm Dosyası Okunamadı: "),
            [db, indexNo] { return irsaliyeSablonVerileri(db, indexNo); },
            report::belgeMetni<IrsaliyeDokum>(db, indexNo)};
}

// These are the tables the header and footer query joins; offering another one needs a join there
// as well. The last entry has neither table nor columns.
QList<report::MvrTablo> irsaliyeBaslikTablolari(const QSqlDatabase& db)
{
    return {
        report::mvrTablo(db, "Başlık Bilgisi Ekle ", "Irsaliye", "IRSALIYE",
                         "TARIH IRSNO OZELKOD ACIKLAMA DEPO ODEMETARIHI "
                         "TOPLAMTUTAR KALEMISKONTOSU ARATOPLAM KDVMATRAHI "
                         "KDVTUTARI GENELTOPLAM TESLIMALAN YAZIILE MASRAFTUTARI "
                         "FATURANO TESLIM_TARIH SAAT"),
        report::mvrTablo(db, "Cari Bilgi Ekle ", "Cari_Baslik", "CARI_BASLIK",
                         "CARIKOD FIRMAUNVANI1 FIRMAUNVANI2 VERGIDAIRESI "
                         "VERGINUMARASI VADEOPSIYON TOPLAMBORC TOPLAMALACAK "
                         "BAKIYE ADISOYADI ISADRES1 ISADRES2 ISILCE ISILGOS "
                         "E_POSTA ISTEL ISFAX ISTEL_2 ISTEL_3 ISTEL_4 ISFAX2 "
                         "ISPOSTAKODU"),
        report::MvrTablo{QStringLiteral("Mesaj "), QString(), {}},
    };
}

// Matches the joins of the detail query. There is no entry without a table here, unlike in the
// header's list, since detail rows skip free text.
QList<report::MvrTablo> irsaliyeDetayTablolari(const QSqlDatabase& db)
{
    return {
        report::mvrTablo(db, "Ayrıntı Ekle ", "Irsaliye_Hareket", "IRSALIYE_HAREKET",
                         "FIYAT KDV MIKTAR KDVMATRAHI TUTAR TOPLAMFIYAT "
                         "KDVTUTARI ISK1 ISK2 NETFIYAT ACIKLAMA"),
        report::mvrTablo(db, "Stok", "Stok", "STOK", "STOKAD STOKKODU BARKODNO ACIKLAMA"),
        report::mvrTablo(db, "Stok Birimleri", "Stok_birimler", "STOK_BIRIMLER", "BIRIMADI"),
    };
}

namespace {

// The default text layout ("Irsaliye.Mvr"): the note's number, date and
// delivery date, the account, the lines, the receiver and the totals.
report::MvrDuzeni varsayilanIrsaliyeDuzeni()
{
    // The column names used here are among those the two table lists above offer, so the default
    // layout stays within what the band queries can read.
    BelgeDuzeniTanimi t;
    t.belge = QStringLiteral("Irsaliye");
    t.satirlar = QStringLiteral("Irsaliye_Hareket");
    t.tutar = QStringLiteral("TOPLAMFIYAT");
    t.sag = {{QStringLiteral("İrsaliye No :"), QStringLiteral("IRSNO")},
             {QStringLiteral("Tarih :"), QStringLiteral("TARIH")},
             {QStringLiteral("Sevk Tarihi :"), QStringLiteral("TESLIM_TARIH")}};
    t.alt = {{QStringLiteral("TESLIMALAN"), 3, 40}};
    t.toplamlar = {{QStringLiteral("Ara Toplam :"), QStringLiteral("ARATOPLAM")},
                   {QStringLiteral("Kalem İsk. :"), QStringLiteral("KALEMISKONTOSU")},
                   {QStringLiteral("KDV Matrahı :"), QStringLiteral("KDVMATRAHI")},
                   {QStringLiteral("KDV Tutarı :"), QStringLiteral("KDVTUTARI")},
                   {QStringLiteral("Genel Toplam :"), QStringLiteral("GENELTOPLAM")}};
    return varsayilanBelgeDuzeni(t);
}

report::Template irsaliyeSablonu()
{
    const QString b = QStringLiteral("frxIrsaliyeBaslik");
    const QString d = QStringLiteral("frxIrsaliyeDetay");
    // Header values are bracketed expressions with an optional format after a colon, as in
    // [frxIrsaliyeBaslik.GENELTOPLAM:,0.00], while line columns take the bare name and a separate
    // format. The second group of fields goes to the summary band, after the lines.
    return report::TemplateBuilder(QStringLiteral("İRSALİYE"), {QStringLiteral("frxSirket"), b, d})
        .firmHeader()
        .fields({{QStringLiteral("İrsaliye No :"), u'[' + b + QStringLiteral(".IRSNO]")},
                 {QStringLiteral("Tarih :"), u'[' + b + QStringLiteral(".TARIH]")},
                 {QStringLiteral("Cari Kod :"), u'[' + b + QStringLiteral(".CARIKOD]")},
                 {QStringLiteral("Sayın :"), u'[' + b + QStringLiteral(".FIRMAUNVANI1]")}})
        .lines(d,
               {{QStringLiteral("Stok Kodu"), d + QStringLiteral(".STOKKODU"), 30, {}},
                {QStringLiteral("Stok Adı"), d + QStringLiteral(".STOKAD"), 66, {}},
                {QStringLiteral("Miktar"), d + QStringLiteral(".MIKTAR"), 20, QStringLiteral(",0.###")},
                {QStringLiteral("Birim"), d + QStringLiteral(".BIRIMADI"), 14, {}},
                {QStringLiteral("Fiyat"), d + QStringLiteral(".FIYAT"), 22, QStringLiteral(",0.00##")},
                {QStringLiteral("Tutar"), d + QStringLiteral(".TOPLAMFIYAT"), 28, report::TemplateAmount, true}})
        .fields({{QStringLiteral("KDV Matrahı :"), u'[' + b + QStringLiteral(".KDVMATRAHI:,0.00]")},
                 {QStringLiteral("KDV Tutarı :"), u'[' + b + QStringLiteral(".KDVTUTARI:,0.00]")},
                 {QStringLiteral("Genel Toplam :"), u'[' + b + QStringLiteral(".GENELTOPLAM:,0.00]")},
                 {QStringLiteral("Teslim Alan :"), u'[' + b + QStringLiteral(".TESLIMALAN]")}},
                report::BandKind::Summary)
        .result();
}

} // namespace

// Should run after the stock area has declared kind 2, so that its name is carried over; when no
// such kind is found the name falls back to "İrsaliye".
void registerDispatchPrintKinds()
{
    using report::PrintKinds;
    // Replaces the kind the stock area declares for the notes' movements
    // with one that has its default designs.
    const auto eski = PrintKinds::find(2);
    report::PrintKind tur{.number = 2,
                          .name = eski ? eski->name : QStringLiteral("İrsaliye"),
                          .defaultTemplate = irsaliyeSablonu,
                          .templateFile = QStringLiteral("Irsaliye.FR3"),
                          .defaultTextLayout = varsayilanIrsaliyeDuzeni,
                          .proposal = {QStringLiteral("Irsaliye.Mvr"), QStringLiteral("IRSALIYE_DOSYASI"), false,
                                       QStringLiteral("YAZICI_IRS")}};
    // Comes last because the name is read from the existing entry, which this call replaces.
    PrintKinds::add(std::move(tur));
}

} // namespace darvo::dispatch
