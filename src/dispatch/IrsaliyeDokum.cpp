#include "dispatch/IrsaliyeDokum.h"

#include "core/PrinterText.h"
#include "db/Connection.h"
#include "report/PrintKinds.h"
#include "report/ReportSource.h"
#include "report/TemplateBuilder.h"
#include "report/ValueFormat.h"

#include <QSqlQuery>

namespace darvo::dispatch {

using report::MvrBant;

namespace {

const QString Irsaliye = QStringLiteral("IRSALIYE");
const QString CariBaslik = QStringLiteral("CARI_BASLIK");
const QString IrsaliyeHareket = QStringLiteral("IRSALIYE_HAREKET");
const QString Stok = QStringLiteral("STOK");
const QString StokBirimler = QStringLiteral("STOK_BIRIMLER");

// The header and footer read the note with its account, the detail band the
// lines with their stock and unit. Outer joins: a note whose account row is
// gone, or a line whose unit or stock row is missing, still prints.
const QString BaslikKaynagi = QStringLiteral(
    " FROM IRSALIYE LEFT JOIN CARI_BASLIK ON CARI_BASLIK.CARIKOD = IRSALIYE.CARIKOD WHERE IRSALIYE.INDEXNO = ?");
const QString DetayKaynagi = QStringLiteral(
    " FROM IRSALIYE_HAREKET LEFT JOIN STOK_BIRIMLER ON STOK_BIRIMLER.BIRIMKODU = IRSALIYE_HAREKET.BIRIM "
    "LEFT JOIN STOK ON STOK.STOKKODU = IRSALIYE_HAREKET.STOKKODU "
    "WHERE IRSALIYE_HAREKET.LINEINDEX = ? ORDER BY IRSALIYE_HAREKET.INDEXNO");

const QString Tutar = QStringLiteral(",0.00");

report::MvrTablo tablo(const QSqlDatabase& db, const char* baslik, const char* kelime, const QString& katalog,
                       const char* kolonlar)
{
    return {QString::fromUtf8(baslik), QString::fromLatin1(kelime),
            report::mvrVarOlanKolonlar(db, katalog,
                                       QString::fromLatin1(kolonlar).split(u' ', Qt::SkipEmptyParts))};
}

} // namespace

IrsaliyeDokum::IrsaliyeDokum(const QSqlDatabase& db, const report::MvrDuzeni& duzen)
    : m_db(db), m_duzen(duzen), m_birimFiyat(report::mvrBirimFiyatBicimi(duzen))
{
    const report::MvrKatalog katalog(db, {Irsaliye, CariBaslik, IrsaliyeHareket, Stok, StokBirimler});
    m_bb = report::mvrBantOgeleri(duzen, MvrBant::Baslik, katalog, {Irsaliye, CariBaslik});
    m_dty = report::mvrBantOgeleri(duzen, MvrBant::Detay, katalog, {IrsaliyeHareket, Stok, StokBirimler});
    m_ab = report::mvrBantOgeleri(duzen, MvrBant::Alt, katalog, {Irsaliye, CariBaslik});
}

textprint::TextDocument IrsaliyeDokum::yazdir(qint64 indexNo, bool metinPortu)
{
    textprint::TextDocument cikti(metinPortu);
    m_cikti = &cikti;
    m_indexNo = indexNo;
    BBYaz();
    DBYaz();
    ABYaz();
    m_cikti = nullptr;
    return cikti;
}

QSqlQuery IrsaliyeDokum::bantSorgusu(const QStringList& kolonlar) const
{
    return runQuery(m_db, QStringLiteral("SELECT ") + kolonlar.join(QStringLiteral(", ")) + BaslikKaynagi, {m_indexNo});
}

void IrsaliyeDokum::bantiYaz(const report::MvrTampon& tampon, int satirlar)
{
    for (int r = 0; r <= satirlar; ++r)
        m_cikti->line(tampon.satir(r));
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

void IrsaliyeDokum::ABYaz()
{
    if (m_ab.empty())
        return;
    report::MvrTampon tampon;
    report::mvrBantDoldur(tampon, m_ab, [this](const QStringList& k) { return bantSorgusu(k); });
    bantiYaz(tampon, m_duzen.altSatir);
}

void IrsaliyeDokum::DBYaz()
{
    const int d = m_duzen.detaySatir;
    // The line's total is read last, for the running total.
    QStringList kolonlar = report::mvrSecimListesi(m_dty);
    if (kolonlar.isEmpty())
        return;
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
            tampon.yaz(0, o.sutun, report::mvrDetayDegeri(o, q.value(n++), m_birimFiyat));
        }
        const QVariant t = q.value(toplamKolonu);
        if (!t.isNull())
            toplam += report::toDecimal(t);
        m_cikti->line(tampon.satir(0));
        if (p == d) {
            // A full page, also after the last line: its total, the footer's
            // blank lines, the next page's header and the total carried.
            m_cikti->line(report::mvrAraToplamMetni() + report::formatNumber(toplam, Tutar));
            m_cikti->emptyLines(m_duzen.altSatir);
            BBYaz();
            m_cikti->line(report::mvrDevirToplamMetni() + report::formatNumber(toplam, Tutar));
            p = 1;
        }
        ++p;
    }
    if (d - p > 0)
        m_cikti->emptyLines(d - p);
}

QString irsaliyeDosyasiYokMesaji()
{
    return QStringLiteral("Irsaliye Dosyasına Ulaşılamıyor. Lütfen Kullanıcı Tanımlarında Irsaliye Dizyan Dosyasını "
                          "Kontrol Ediniz.");
}

QString irsaliyeDokumBasligi(const QSqlDatabase& db, qint64 indexNo)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT IRSNOSOL, IRSNOSAG FROM IRSALIYE WHERE INDEXNO = ?"), {indexNo});
    if (!q.next())
        throw std::runtime_error("İrsaliye bulunamadı.");
    return QStringLiteral("İrsaliye No ") + q.value(0).toString() + u'-' + q.value(1).toString();
}

report::Bindings irsaliyeSablonVerileri(const QSqlDatabase& db, qint64 indexNo)
{
    using report::TableSource;
    return {
        {QStringLiteral("frxSirket"), TableSource::fromSql(db, QStringLiteral("SELECT FIRST 1 * FROM FIRMA"))},
        {QStringLiteral("frxIrsaliyeBaslik"),
         TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_IRSALIYE_BASLIK WHERE IRS_INDEXNO = ?"), {indexNo})},
        {QStringLiteral("frxIrsaliyeDetay"),
         TableSource::fromSql(db, QStringLiteral("SELECT * FROM VW_IRSALIYE_HAREKET WHERE LINEINDEX = ? "
                                                 "ORDER BY LINEINDEX, INDEXNO"),
                              {indexNo})},
    };
}

report::BelgeDokumTuru irsaliyeDokumTuru(const QSqlDatabase& db, qint64 indexNo)
{
    report::BelgeDokumTuru tur;
    tur.dosyaYokMesaji = irsaliyeDosyasiYokMesaji();
    tur.okunamadiMesaji = QStringLiteral("İrsaliye Döküm Dosyası Okunamadı: ");
    tur.sablonVerileri = [db, indexNo] { return irsaliyeSablonVerileri(db, indexNo); };
    tur.metin = [db, indexNo](const report::MvrDuzeni& duzen) {
        auto dok = std::make_shared<IrsaliyeDokum>(db, duzen);
        return [dok, indexNo](bool metinPortu) { return dok->yazdir(indexNo, metinPortu); };
    };
    return tur;
}

QList<report::MvrTablo> irsaliyeBaslikTablolari(const QSqlDatabase& db)
{
    return {
        tablo(db, "Başlık Bilgisi Ekle ", "Irsaliye", Irsaliye,
              "TARIH IRSNO OZELKOD ACIKLAMA DEPO ODEMETARIHI TOPLAMTUTAR KALEMISKONTOSU ARATOPLAM KDVMATRAHI "
              "KDVTUTARI GENELTOPLAM TESLIMALAN YAZIILE MASRAFTUTARI FATURANO TESLIM_TARIH SAAT"),
        tablo(db, "Cari Bilgi Ekle ", "Cari_Baslik", CariBaslik,
              "CARIKOD FIRMAUNVANI1 FIRMAUNVANI2 VERGIDAIRESI VERGINUMARASI VADEOPSIYON TOPLAMBORC TOPLAMALACAK "
              "BAKIYE ADISOYADI ISADRES1 ISADRES2 ISILCE ISILGOS E_POSTA ISTEL ISFAX ISTEL_2 ISTEL_3 ISTEL_4 ISFAX2 "
              "ISPOSTAKODU"),
        report::MvrTablo{QStringLiteral("Mesaj "), QString(), {}},
    };
}

QList<report::MvrTablo> irsaliyeDetayTablolari(const QSqlDatabase& db)
{
    return {
        tablo(db, "Ayrıntı Ekle ", "Irsaliye_Hareket", IrsaliyeHareket,
              "FIYAT KDV MIKTAR KDVMATRAHI TUTAR TOPLAMFIYAT KDVTUTARI ISK1 ISK2 NETFIYAT ACIKLAMA"),
        tablo(db, "Stok", "Stok", Stok, "STOKAD STOKKODU BARKODNO ACIKLAMA"),
        tablo(db, "Stok Birimleri", "Stok_birimler", StokBirimler, "BIRIMADI"),
    };
}

namespace {

// The default text layout ("Irsaliye.Mvr"): the note's number and dates,
// the account's title, address and tax numbers, the lines, the totals.
report::MvrDuzeni varsayilanIrsaliyeDuzeni()
{
    report::MvrDuzeni d;
    d.baslikSatir = 12;
    d.detaySatir = 20;
    d.altSatir = 7;
    d.ondalik = 2;
    const QString i = QStringLiteral("Irsaliye"), c = QStringLiteral("Cari_Baslik");
    const auto bb = [&](const QString& t, const char* cap, int r, int col, int w) {
        report::mvrOgeEkle(d, MvrBant::Baslik, t, QString::fromUtf8(cap), r, col, w);
    };
    bb({}, "İrsaliye No :", 1, 90, 15);
    bb(i, "IRSNO", 1, 105, 20);
    bb({}, "Tarih :", 2, 90, 15);
    bb(i, "TARIH", 2, 105, 12);
    bb({}, "Sevk Tarihi :", 3, 90, 15);
    bb(i, "TESLIM_TARIH", 3, 105, 12);
    bb(c, "FIRMAUNVANI1", 4, 5, 60);
    bb(c, "FIRMAUNVANI2", 5, 5, 60);
    bb(c, "ISADRES1", 6, 5, 60);
    bb(c, "ISADRES2", 7, 5, 60);
    bb(c, "ISILCE", 8, 5, 25);
    bb(c, "ISILGOS", 8, 31, 25);
    bb({}, "V.D. :", 9, 5, 7);
    bb(c, "VERGIDAIRESI", 9, 12, 30);
    bb({}, "V.No :", 9, 45, 7);
    bb(c, "VERGINUMARASI", 9, 52, 15);
    bb({}, "Cari Kod :", 10, 5, 11);
    bb(c, "CARIKOD", 10, 16, 15);
    const auto db = [&](const QString& t, const char* cap, int col, int w) {
        report::mvrOgeEkle(d, MvrBant::Detay, t, QString::fromUtf8(cap), 0, col, w);
    };
    const QString h = QStringLiteral("Irsaliye_Hareket");
    db(QStringLiteral("Stok"), "STOKKODU", 0, 15);
    db(QStringLiteral("Stok"), "STOKAD", 16, 40);
    db(h, "MIKTAR", 57, 10);
    db(QStringLiteral("Stok_birimler"), "BIRIMADI", 68, 8);
    db(h, "FIYAT", 77, 14);
    db(h, "KDV", 92, 6);
    db(h, "TOPLAMFIYAT", 99, 16);
    const auto ab = [&](const QString& t, const char* cap, int r, int col, int w) {
        report::mvrOgeEkle(d, MvrBant::Alt, t, QString::fromUtf8(cap), r, col, w);
    };
    ab(i, "YAZIILE", 1, 0, 80);
    ab({}, "Teslim Alan :", 3, 0, 14);
    ab(i, "TESLIMALAN", 3, 14, 40);
    const char* toplamlar[][2] = {{"Ara Toplam :", "ARATOPLAM"},
                                  {"Kalem İsk. :", "KALEMISKONTOSU"},
                                  {"KDV Matrahı :", "KDVMATRAHI"},
                                  {"KDV Tutarı :", "KDVTUTARI"},
                                  {"Genel Toplam :", "GENELTOPLAM"}};
    for (int k = 0; k < 5; ++k) {
        ab({}, toplamlar[k][0], k + 1, 84, 15);
        ab(i, toplamlar[k][1], k + 1, 99, 16);
    }
    return d;
}

report::Template irsaliyeSablonu()
{
    const QString b = QStringLiteral("frxIrsaliyeBaslik");
    const QString d = QStringLiteral("frxIrsaliyeDetay");
    return report::TemplateBuilder(QStringLiteral("İRSALİYE"), {QStringLiteral("frxSirket"), b, d})
        .firmHeader()
        .fields({{QStringLiteral("İrsaliye No :"), u'[' + b + QStringLiteral(".IRSNO]")},
                 {QStringLiteral("Tarih :"), u'[' + b + QStringLiteral(".TARIH]")},
                 {QStringLiteral("Cari Kod :"), u'[' + b + QStringLiteral(".CARIKOD]")},
                 {QStringLiteral("Sayın :"), u'[' + b + QStringLiteral(".FIRMAUNVANI1]")}})
        .lines(d, {{QStringLiteral("Stok Kodu"), d + QStringLiteral(".STOKKODU"), 30, {}},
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
    PrintKinds::add(std::move(tur));
}

} // namespace darvo::dispatch
