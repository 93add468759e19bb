/*
 * Reads sales invoices from a worksheet and writes them to the database, each in a transaction of
 * its own. aktar() groups the rows by invoice number, faturaTopla() checks them and gathers the
 * good ones into a Fatura, and faturaYaz() inserts that. The outcome of a row goes through
 * isaretle() into m_satirlar, which also feeds the counts in m_ozet. Lookups, skipped names,
 * column limits and prepared statements live in m_onbellek, which exists only while aktar() runs,
 * so the other steps must be called from there.
 */
#include "invoices/FaturaImport.h"

#include "core/ErrorTranslation.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "db/Formats.h"
#include "db/Transaction.h"
#include "document/Document.h"
#include "document/LineBatch.h"
#include "invoices/Faturalar.h"
#include "invoices/SatisFaturasi.h"
#include "shell/ExchangeRates.h"
#include "stock/PartiNo.h"
#include "stock/SeriNo.h"
#include "stock/StokFisSatirlari.h"
#include "stock/StokYardimcilari.h"

#include <QHash>
#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace darvo::invoices {

using report::SheetCell;
using report::Worksheet;
using Durum = ImportSatiri::Durum;

// The room of a NUMERIC(hane, olcek) column as the catalogue declares it.
struct ImportSayiAlani {
    // hane counts all digits and olcek those after the point: (18, 6) leaves 12 whole digits.
    int hane = 18;
    int olcek = 0;
    int tamHane() const { return hane - olcek; }
};

namespace {

// The database computes a line's amounts exactly by carrying each quantity,
// price and amount with 8 decimals in a 64-bit integer (OLCEKLI's
// NUMERIC(18, 8)): whatever a column declares, no more whole digits than
// that go through its triggers.
constexpr ImportSayiAlani HesapAlani{18, 8};

// A column's room as the catalogue declares it, narrowed to what the
// database's arithmetic carries.
ImportSayiAlani sayiAlaniOku(const QSqlRecord& tablo, const char* ad, ImportSayiAlani yoksa)
{
    const QSqlField f = tablo.field(QLatin1String(ad));
    ImportSayiAlani a = yoksa;
    // A field the catalogue does not know, or gives no length for, keeps the fallback. The cut
    // below then leaves at most 10 whole digits: (18, 4) has room for 14 and becomes (14, 4), (18,
    // 2) becomes (12, 2). The scale itself is never changed.
    if (f.isValid() && f.length() > 0)
        a = ImportSayiAlani{f.length(), std::max(f.precision(), 0)};
    a.hane = a.olcek + std::min(a.tamHane(), HesapAlani.tamHane());
    return a;
}

int metinAlani(const QSqlRecord& tablo, const char* ad, int yoksa)
{
    const QSqlField f = tablo.field(QLatin1String(ad));
    return f.isValid() && f.length() > 0 ? f.length() : yoksa;
}

// `deger` rounded once, half away from zero, to the column's scale; none when
// it then needs more whole digits than the column has.
std::optional<Decimal> alanaYuvarla(const Decimal& deger, ImportSayiAlani alan)
{
    // The limit is the first value too large, 10 to the power of the whole digits. It is tested
    // again after rounding because rounding can carry over it: with 10 whole digits and scale 2,
    // 9999999999.996 passes the first test, rounds to 10000000000.00 and is refused by the second.
    Int128 sinir = 1;
    for (int i = 0; i < alan.tamHane(); ++i)
        sinir *= 10;
    const Decimal ust = Decimal::fromMantissa(sinir, 0);
    if (deger.abs() >= ust) // before rounding: a 38-digit value has no room for decimals
        return std::nullopt;
    const Decimal d = deger.round(alan.olcek);
    if (d.abs() >= ust)
        return std::nullopt;
    return d;
}

// Firebird's "arithmetic exception, numeric overflow, or string truncation".
constexpr qint64 AritmetikHata = 335544321;

// "H5" for row 4, column 7.
QString hucreAdi(int satir, int sutun)
{
    // Column letters have no zero digit, hence the c - 1 in both places. Column 7 gives c = 8 and
    // "H"; column 26 gives c = 27, first "A" with 1 left over, then another "A" in front: "AA".
    QString harf;
    for (int c = sutun + 1; c > 0; c = (c - 1) / 26)
        harf.prepend(QChar(u'A' + (c - 1) % 26));
    return harf + QString::number(satir + 1);
}

QString alinti(const QString& metin)
{
    return QStringLiteral("'") + metin + QStringLiteral("'");
}

// The invoice is refused before its commit; the transaction rolls back.
struct Red {
    QString neden;
};

} // namespace

// ------------------------------------------------------------- cell readers

std::optional<ImportNumarasi> importNumarasi(const QString& metin)
{
    // "ABC0000000123" gives series ABC and number 123; the leading zeros do not survive, so
    // messages use the cell's own text. At least one digit must follow the series.
    const QString t = metin.trimmed();
    if (t.size() < 4)
        return std::nullopt;
    const QString seri = t.left(3);
    for (const QChar c : seri)
        if (c.isSpace() || !c.isPrint())
            return std::nullopt;
    const QString rakamlar = t.mid(3);
    if (rakamlar.size() > 13)
        return std::nullopt;
    // Compared with the plain digits because QChar::isDigit would also accept digits of other
    // scripts. With at most 13 of them the conversion below cannot overflow 64 bits.
    for (const QChar c : rakamlar)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return ImportNumarasi{seri, rakamlar.toLongLong()};
}

std::optional<Decimal> importSayisi(const SheetCell& hucre)
{
    // In text a comma counts as the decimal point: "1234,5" is read as 1234.5. A cell that is
    // neither number nor text gives no value, which the callers report as a faulty cell.
    switch (hucre.kind) {
    case SheetCell::Kind::Number:
        return Decimal::parse(hucre.text);
    case SheetCell::Kind::Text: {
        QString t = hucre.text.trimmed();
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (t.count(QLatin1Char('.')) > 1)
            return std::nullopt; // "1.234,5": thousands are not guessed at
        return Decimal::parse(t);
    }
    default:
        return std::nullopt;
    }
}

std::optional<QDate> importTarihi(const SheetCell& hucre)
{
    // A date cell is taken by its value and needs a year after 1900. Text goes through the
    // program's own parseDate first, and only then through the two fixed patterns, so "5.3.2024"
    // is read as day 5 of month 3.
    if (hucre.kind == SheetCell::Kind::Date) {
        if (hucre.date.isValid() && hucre.date.date().year() > 1900)
            return hucre.date.date();
        return std::nullopt;
    }
    if (hucre.kind != SheetCell::Kind::Text)
        return std::nullopt;
    const QString t = hucre.text.trimmed();
    if (const auto d = parseDate(t))
        return d;
    for (const char* bicim : {"d.M.yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(bicim));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

// ------------------------------------------------------------------ messages

QString FaturaImport::soruBasligi()
{
    return QStringLiteral("Çıkış Onayı");
}

QString FaturaImport::tekrarBasligi()
{
    return QStringLiteral("Fatura Tekrarı");
}

QString FaturaImport::tekrarMesaji(const QString& numara)
{
    return numara + QStringLiteral(" Nolu Fatura Var. Fatura atlanıyor ");
}

QString FaturaImport::cariSorusu(const QString& ad)
{
    return ad + QStringLiteral(" Cari Ad Soyad Eşleştirmesi Yapıladı. İşlemi İptal etmek istermisiniz?");
}

QString FaturaImport::stokSorusu(const QString& ad)
{
    return ad + QStringLiteral(" Stok Adı Eşleştirmesi Yapıladı. İşlemi İptal etmek istermisiniz?");
}

QString FaturaImport::tutarSigmiyorMesaji()
{
    return QStringLiteral("Faturanın toplamları veritabanındaki alanlarına sığmayacak kadar büyük; fatura aktarılmadı.");
}

QString FaturaImport::tamamMesaji()
{
    return QStringLiteral("Aktarım Tamamlandı");
}

QString FaturaImport::ozetMesaji(const ImportOzeti& o)
{
    // The first line tells whether the run ended or was stopped; skipped and refused rows are
    // mentioned only when there are some.
    QString m = o.durduruldu ? QStringLiteral("Aktarım Durduruldu") : tamamMesaji();
    m += QStringLiteral("\n%1 fatura, %2 satır aktarıldı.").arg(o.fatura).arg(o.satir);
    if (o.atlanan > 0)
        m += QStringLiteral("\n%1 satır atlandı.").arg(o.atlanan);
    if (o.reddedilen > 0)
        m += QStringLiteral("\n%1 satır reddedildi; nedenleri tablonun Durum sütununda.").arg(o.reddedilen);
    return m;
}

// ------------------------------------------------------------------ import

struct FaturaImport::Cari {
    QString kod;
};

struct FaturaImport::Stok {
    QString kod;
    int birim = 0;
    int depo = 0;
    QString engel; // why the import cannot sell it (lots, serial numbers)
};

// One invoice gathered from the sheet but not yet written. It holds copies of the customer and
// stock found, not pointers into the cache.
struct FaturaImport::Fatura {
    QString metin; // the number as the cells give it
    ImportNumarasi numara;
    QDate tarih;
    QString cariAdi;
    Cari cari;
    struct Satir {
        // The worksheet row the line came from, so that the result of the write can be marked on
        // it.
        int satir = 0;
        Stok stok;
        Decimal miktar;
        Decimal fiyat;
    };
    std::vector<Satir> satirlar;
};

struct FaturaImport::Onbellek {
    // An entry without a value means the name was looked up and not found. It is kept as well, so
    // a missing name on many rows costs one query.
    QHash<QString, std::optional<Cari>> cariler;
    QHash<QString, std::optional<Stok>> stoklar;
    // Names missing from the database that the user chose to go on without; their later rows are
    // skipped without asking again.
    QSet<QString> atlananCariler;
    QSet<QString> atlananStoklar;
    QSet<QString> bildirilenler; // numbers told as repeated: their later rows skip silently
    std::optional<int> merkez;
    std::optional<int> depo;     // the user's warehouse, for a stock without one
    // The columns a cell goes to, as the database declares them.
    ImportSayiAlani miktar{18, 4};
    ImportSayiAlani fiyat{18, 6};
    ImportSayiAlani tutar{18, 2};
    // These lengths apply only when the catalogue gives none for the column.
    int cariAdi = 250;
    int stokAdi = 50;
    // Prepared once a run; a statement outlives the transactions it runs in.
    bool hazir = false;
    QSqlQuery baslik;
    QSqlQuery satir;
};

FaturaImport::FaturaImport(const QSqlDatabase& db, UserPort& port)
    : m_db(db), m_port(port), m_belge(SatisFaturasi::belgeOlustur(db))
{
}

FaturaImport::~FaturaImport() = default;

// The row number is the index into m_satirlar, so it must come from the sheet being imported. Each
// call with Atlandi or Reddedildi raises its count, so a row should get such a mark once; a
// stopped row (Iptal) is not counted.
void FaturaImport::isaretle(int satir, Durum durum, const QString& aciklama, qint64 fatura)
{
    ImportSatiri& s = m_satirlar[size_t(satir)];
    s.durum = durum;
    s.aciklama = aciklama;
    s.fatura = fatura;
    if (durum == Durum::Atlandi)
        ++m_ozet.atlanan;
    else if (durum == Durum::Reddedildi)
        ++m_ozet.reddedilen;
}

const FaturaImport::Cari* FaturaImport::cariBul(const QString& ad)
{
    auto it = m_onbellek->cariler.find(ad);
    if (it == m_onbellek->cariler.end()) {
        std::optional<Cari> c;
        if (const auto kod = stock::cariBul(m_db, stock::CariKolon::AdiSoyadi, ad))
            c = Cari{*kod};
        it = m_onbellek->cariler.insert(ad, c);
    }
    // The pointer leads into the hash, and a later insert may move its entries. Callers use it at
    // once or copy what it points to before the next lookup.
    return it->has_value() ? &**it : nullptr;
}

const FaturaImport::Stok* FaturaImport::stokBul(const QString& ad)
{
    auto it = m_onbellek->stoklar.find(ad);
    if (it == m_onbellek->stoklar.end()) {
        std::optional<Stok> s;
        // A stock found with a blank code is treated as not found, since a line could not name it.
        if (const auto st = stock::stokBul(m_db, stock::StokKolon::Ad, ad); st && !st->STOKKODU.trimmed().isEmpty()) {
            Stok k;
            k.kod = st->STOKKODU;
            k.birim = st->BIRIM;
            // The line goes where the sales invoice would put it: the
            // stock's warehouse, else the user's.
            k.depo = st->DEPONO.value_or(m_onbellek->depo.value_or(0));
            // A stock that needs lots or serial numbers is still found, but carries the reason it
            // cannot be imported; faturaTopla refuses its rows with that text. When both apply,
            // the lot message is the one given.
            if (stock::stokPartiLotZorunlumu(m_db, k.kod))
                k.engel = stock::StokFisSatirlari::partiEksikMesaji();
            else if (stock::stokSeriNoZorunlumu(m_db, k.kod))
                k.engel = stock::seriNoEksikMesaji();
            s = k;
        }
        it = m_onbellek->stoklar.insert(ad, s);
    }
    return it->has_value() ? &**it : nullptr;
}

ImportOzeti FaturaImport::aktar(const Worksheet& sayfa, const std::function<void(int)>& ilerleme)
{
    // One entry for each row of the sheet, headings and blank rows included, so that row numbers
    // serve as indexes without shifting.
    m_satirlar.assign(size_t(std::max(sayfa.rowCount(), 0)), ImportSatiri{});
    m_ozet = ImportOzeti{};
    m_onbellek = std::make_unique<Onbellek>();
    bool ok = false;
    // A session value that is not a number leaves the field unset: the header then gets NULL as
    // its centre, and a stock without a warehouse falls to 0.
    const int merkez = Session::instance().Ayarlar.OturumSMerkezi.trimmed().toInt(&ok);
    if (ok)
        m_onbellek->merkez = merkez;
    const int depo = Session::instance().Ayarlar.OturumDepo.trimmed().toInt(&ok);
    if (ok)
        m_onbellek->depo = depo;
    {
        Onbellek& o = *m_onbellek;
        const QSqlRecord satir = m_db.record(QStringLiteral("FATURA_HAREKET"));
        o.miktar = sayiAlaniOku(satir, "MIKTAR", o.miktar);
        o.fiyat = sayiAlaniOku(satir, "FIYAT", o.fiyat);
        o.tutar = sayiAlaniOku(satir, "TUTAR", o.tutar);
        o.cariAdi = metinAlani(m_db.record(QStringLiteral("CARI_BASLIK")), "ADISOYADI", o.cariAdi);
        o.stokAdi = metinAlani(m_db.record(QStringLiteral("STOK")), "STOKAD", o.stokAdi);
    }

    // Starts at 1: row 0 is passed over and never read as an invoice.
    int i = 1;
    while (i < sayfa.rowCount()) {
        const QString numara = sayfa.text(i, import_sutun::FaturaNo).trimmed();
        if (numara.isEmpty()) {
            ++i;
            continue;
        }
        // The rows of this number up to the next number; rows without one
        // between them do not end the invoice.
        std::vector<int> satirlar;
        // With the numbers A, A, blank, A, B the group is the three A rows and j stops at B; the
        // blank row keeps its empty mark. An A after B starts a new group, and if the first one
        // was written, the taken-number check finds it.
        int j = i;
        for (; j < sayfa.rowCount(); ++j) {
            const QString n = sayfa.text(j, import_sutun::FaturaNo).trimmed();
            if (n == numara)
                satirlar.push_back(j);
            else if (!n.isEmpty())
                break;
        }
        Fatura f;
        f.metin = numara;
        const bool devam = faturaTopla(sayfa, satirlar, f);
        // Nothing is written when the user stopped or no row passed the checks; the rows already
        // carry their reasons by then.
        if (!f.satirlar.empty() && devam)
            faturaYaz(f);
        i = j;
        if (ilerleme)
            ilerleme(i);
        // A stop has two sources: the user's answer, which makes faturaTopla return false, and a
        // failed save, for which faturaYaz sets durduruldu itself.
        if (!devam || m_ozet.durduruldu) {
            m_ozet.durduruldu = true;
            break;
        }
    }
    // Rows the run did not reach after a stop.
    if (m_ozet.durduruldu)
        for (size_t r = size_t(i); r < m_satirlar.size(); ++r)
            if (m_satirlar[r].durum == Durum::Bos && !sayfa.text(int(r), import_sutun::FaturaNo).trimmed().isEmpty())
                m_satirlar[r] = ImportSatiri{Durum::Iptal, QStringLiteral("Aktarım durduruldu"), 0};
    // The prepared statements go with the cache, and the next run reads names, limits and session
    // values afresh.
    m_onbellek.reset();
    return m_ozet;
}

FaturaImport::Eksik FaturaImport::eksikMi(int satir, const QString& ad, bool bulundu, QSet<QString>& atlananlar,
                                            const QString& soru, const QString& yok)
{
    // The skipped names are looked at first, so the question comes once for a name in a run. On a
    // stop the row is left unmarked here, because the caller marks all the remaining rows
    // together.
    if (!atlananlar.contains(ad)) {
        if (bulundu)
            return Eksik::Yok;
        if (m_port.askStop(soruBasligi(), soru))
            return Eksik::Dur;
        atlananlar.insert(ad);
    }
    isaretle(satir, ImportSatiri::Durum::Atlandi, yok + alinti(ad));
    return Eksik::Atla;
}

// Returns false only when the user stops the import. A refused invoice returns true with no lines
// gathered, and a refused row drops out alone: the invoice is still written with the rows that
// passed.
bool FaturaImport::faturaTopla(const Worksheet& sayfa, const std::vector<int>& satirlar, Fatura& f)
{
    const auto hepsi = [&](Durum d, const QString& neden) {
        for (int r : satirlar)
            isaretle(r, d, neden);
    };
    // The user was already warned about this number, so its rows are marked without another
    // dialog.
    if (m_onbellek->bildirilenler.contains(f.metin)) {
        hepsi(Durum::Atlandi, tekrarMesaji(f.metin));
        return true;
    }
    const auto numara = importNumarasi(f.metin);
    if (!numara) {
        // Not done with hepsi, because the message names the cell and that differs from row to
        // row.
        for (int r : satirlar)
            isaretle(r, Durum::Reddedildi,
                     hucreAdi(r, import_sutun::FaturaNo) + QStringLiteral(" fatura numarası hatalı: ") + alinti(f.metin)
                         + QStringLiteral(" (üç karakter seri ve en çok 13 haneli numara olmalı)"));
        return true;
    }
    f.numara = *numara;
    // The sales invoice's own test of a taken number: its series and
    // number, or the joined number.
    if (!m_belge->slipHolding(f.numara.seri, f.numara.numara).isEmpty()) {
        m_port.warn(tekrarBasligi(), tekrarMesaji(f.metin));
        m_onbellek->bildirilenler.insert(f.metin);
        hepsi(Durum::Atlandi, tekrarMesaji(f.metin));
        return true;
    }

    // The header comes from the first row that passes the date, quantity, price, customer and
    // date-lock checks, which need not be the first row of the group. If row 2 has a bad date, row
    // 3 sets the customer and date that later rows must match.
    bool baslikVar = false;
    for (size_t k = 0; k < satirlar.size(); ++k) {
        const int r = satirlar[k];
        // Marks the current row and those after it, then the rows gathered before it. Rows already
        // refused or skipped keep their own reason. Emptying the lines keeps the half-read invoice
        // from being written.
        const auto durdur = [&] {
            for (size_t m = k; m < satirlar.size(); ++m)
                isaretle(satirlar[m], Durum::Iptal, QStringLiteral("Aktarım durduruldu"));
            // The invoice gathered so far is not written either.
            for (const Fatura::Satir& s : f.satirlar)
                isaretle(s.satir, Durum::Iptal, QStringLiteral("Aktarım durduruldu"));
            f.satirlar.clear();
            return false;
        };
        const SheetCell& tarihHucresi = sayfa.cell(r, import_sutun::Tarih);
        const auto tarih = importTarihi(tarihHucresi);
        if (!tarih) {
            isaretle(r, Durum::Reddedildi,
                     hucreAdi(r, import_sutun::Tarih) + QStringLiteral(" tarihi hatalı: ") + alinti(tarihHucresi.text));
            continue;
        }
        const Onbellek& o = *m_onbellek;
        const auto cokBuyuk = [&](int sutun, const QString& ne, const SheetCell& hucre, ImportSayiAlani alan) {
            isaretle(r, Durum::Reddedildi,
                     hucreAdi(r, sutun) + QStringLiteral(" hücresindeki ") + ne + QStringLiteral(" çok büyük: ")
                         + alinti(hucre.text) + QStringLiteral(" (virgülden önce en çok %1 hane)").arg(alan.tamHane()));
        };
        const SheetCell& miktarHucresi = sayfa.cell(r, import_sutun::Miktar);
        const auto miktarSayisi = importSayisi(miktarHucresi);
        const auto miktar = miktarSayisi ? alanaYuvarla(*miktarSayisi, o.miktar) : std::nullopt;
        // Must come before the general test below: a value that does not fit also has no miktar
        // and would otherwise be reported as faulty instead of too large.
        if (miktarSayisi && *miktarSayisi > Decimal(0) && !miktar) {
            cokBuyuk(import_sutun::Miktar, QStringLiteral("miktar"), miktarHucresi, o.miktar);
            continue;
        }
        // The rounded quantity is tested, since that is what gets stored: at scale 4, 0.00004
        // becomes 0 and is refused.
        if (!miktar || !(*miktar > Decimal(0))) {
            isaretle(r, Durum::Reddedildi,
                     hucreAdi(r, import_sutun::Miktar) + QStringLiteral(" miktarı hatalı: ") + alinti(miktarHucresi.text));
            continue;
        }
        const SheetCell& fiyatHucresi = sayfa.cell(r, import_sutun::Fiyat);
        const auto fiyatSayisi = importSayisi(fiyatHucresi);
        // A price of zero is allowed, unlike a quantity of zero; only a negative or unreadable one
        // is refused.
        if (!fiyatSayisi || *fiyatSayisi < Decimal(0)) {
            isaretle(r, Durum::Reddedildi,
                     hucreAdi(r, import_sutun::Fiyat) + QStringLiteral(" birim fiyatı hatalı: ") + alinti(fiyatHucresi.text));
            continue;
        }
        const auto fiyat = alanaYuvarla(*fiyatSayisi, o.fiyat);
        if (!fiyat) {
            cokBuyuk(import_sutun::Fiyat, QStringLiteral("birim fiyatı"), fiyatHucresi, o.fiyat);
            continue;
        }
        // Both factors can fit while their product does not: 100000 × 200000 is 20000000000,
        // eleven whole digits where at most ten are let through. The rounded factors are
        // multiplied because those are the ones saved.
        if (const Decimal tutar = *miktar * *fiyat; !alanaYuvarla(tutar, o.tutar)) {
            isaretle(r, Durum::Reddedildi,
                     hucreAdi(r, import_sutun::Miktar) + QStringLiteral(" × ") + hucreAdi(r, import_sutun::Fiyat)
                         + QStringLiteral(" satır tutarı çok büyük: ") + alinti(tutar.round(o.tutar.olcek).toString())
                         + QStringLiteral(" (virgülden önce en çok %1 hane)").arg(o.tutar.tamHane()));
            continue;
        }
        const auto cokUzun = [&](int sutun, const QString& ne, const QString& metin, int enCok) {
            if (metin.size() <= enCok)
                return false;
            isaretle(r, Durum::Reddedildi,
                     hucreAdi(r, sutun) + QStringLiteral(" hücresindeki ") + ne
                         + QStringLiteral(" çok uzun: %1 karakter (en çok %2)").arg(metin.size()).arg(enCok));
            return true;
        };
        const QString cariAdi = sayfa.text(r, import_sutun::Cari).trimmed();
        if (cokUzun(import_sutun::Cari, QStringLiteral("cari adı"), cariAdi, o.cariAdi))
            continue;
        if (!baslikVar) {
            const Cari* cari = cariBul(cariAdi);
            const Eksik cariEksik = eksikMi(r, cariAdi, cari != nullptr, m_onbellek->atlananCariler,
                                            cariSorusu(cariAdi), QStringLiteral("Cari bulunamadı: "));
            if (cariEksik == Eksik::Dur)
                return durdur();
            if (cariEksik == Eksik::Atla)
                continue;
            // Checked only for the row that sets the header; the rows after it must have the same
            // date, so they need no check of their own.
            const QString kilit = BackDateLock::check(m_db, *tarih, m_belge->spec().backDateLockCode);
            if (!kilit.isEmpty()) {
                isaretle(r, Durum::Reddedildi, hucreAdi(r, import_sutun::Tarih) + QStringLiteral(": ") + kilit);
                continue;
            }
            f.tarih = *tarih;
            f.cariAdi = cariAdi;
            f.cari = *cari;
            baslikVar = true;
        } else if (cariAdi != f.cariAdi) {
            isaretle(r, Durum::Reddedildi,
                     hucreAdi(r, import_sutun::Cari) + QStringLiteral(" carisi faturanın ilk satırındakinden farklı: ")
                         + alinti(cariAdi));
            continue;
        } else if (*tarih != f.tarih) {
            isaretle(r, Durum::Reddedildi,
                     hucreAdi(r, import_sutun::Tarih) + QStringLiteral(" tarihi faturanın ilk satırındakinden farklı: ")
                         + alinti(tarihHucresi.text));
            continue;
        }
        const QString stokAdi = sayfa.text(r, import_sutun::Stok).trimmed();
        if (cokUzun(import_sutun::Stok, QStringLiteral("stok adı"), stokAdi, o.stokAdi))
            continue;
        const Stok* stok = stokBul(stokAdi);
        const Eksik stokEksik = eksikMi(r, stokAdi, stok != nullptr, m_onbellek->atlananStoklar, stokSorusu(stokAdi),
                                        QStringLiteral("Stok bulunamadı: "));
        if (stokEksik == Eksik::Dur)
            return durdur();
        if (stokEksik == Eksik::Atla)
            continue;
        if (!stok->engel.isEmpty()) {
            isaretle(r, Durum::Reddedildi, hucreAdi(r, import_sutun::Stok) + QStringLiteral(": ") + stok->engel);
            continue;
        }
        // The stock is copied here, so the line stays right when later lookups add to the cache.
        f.satirlar.push_back({r, *stok, *miktar, *fiyat});
    }
    return true;
}

void FaturaImport::faturaYaz(const Fatura& f)
{
    Onbellek& o = *m_onbellek;
    const auto hepsi = [&](Durum d, const QString& neden, qint64 anahtar = 0) {
        for (const Fatura::Satir& s : f.satirlar)
            isaretle(s.satir, d, neden, anahtar);
    };
    // Written whole again when another workstation's write of the same
    // account or stock is in the way.
    WriteConflictRetry cakisma(m_db);
    // Goes round again only through the continue after a write conflict; all other outcomes reach
    // the return at the end.
    for (;;) {
        QString not_;
        try {
            // Lives inside the try block, so an exception thrown before the commit destroys it,
            // and so rolls back, before a handler below marks rows or shows a warning.
            Transaction islem(m_db);
            // Read before the invoice is written: the credit check compares the balance after the
            // lines with this one to see whether the debt grew. A customer without a row counts as
            // 0.
            QSqlQuery bakiye = runQuery(m_db, QStringLiteral("SELECT BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?"),
                                        {f.cari.kod});
            const Decimal oncekiBakiye = bakiye.next() ? Decimal::fromVariant(bakiye.value(0)) : Decimal(0);

            // The header as the sales invoice gives a new one, marked for
            // electronic sending; the database keys it, joins FATNO and keeps
            // every total.
            if (!o.hazir) {
                // Prepared with the first invoice that gets this far. hazir is set after both
                // statements succeed, so a failure at either one leads to preparing both again.
                o.baslik = QSqlQuery(m_db);
                if (!o.baslik.prepare(QStringLiteral(
                        "INSERT INTO FATURA (TIP, CARIKOD, TARIH, FATNOSOL, FATNOSAG, S_MERKEZI, ACIKKAPALI, KDVDAHIL, IADE, "
                        "PARABIRIMI, PARAKUR, E_FATURA, E_FATURA_SENARYO, E_FATURA_TIPI, E_FATURA_SENARYOSU, "
                        "E_FATURA_TIPISI, E_FATURA_PARABIRIMI, E_FATURA_KURDEGERI, GONDERIM_SEKLI) "
                        "VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 1, 1, 1, 1, 'TEMELFATURA', 'SATIS', 'TRY', 1, ?) "
                        "RETURNING INDEXNO, FATNO")))
                    throw DatabaseError(o.baslik.lastError());
                o.satir = QSqlQuery(m_db);
                if (!o.satir.prepare(QStringLiteral(
                        "INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, BIRIM, MIKTAR, FIYAT, DEPONO, PARABIRIMI, "
                        "PARAKUR) VALUES (?, ?, ?, ?, ?, ?, ?, 1)")))
                    throw DatabaseError(o.satir.lastError());
                o.hazir = true;
            }
            // In the order of the question marks in the insert, eight of them; a new column with a
            // parameter needs its value at the same place here. An unset centre is bound as a
            // typed NULL.
            const QVariantList baslikDegerleri{static_cast<int>(FaturaTipi::Satis),
                                               f.cari.kod,
                                               QDateTime(f.tarih, QTime(0, 0)),
                                               f.numara.seri,
                                               f.numara.numara,
                                               o.merkez ? QVariant(*o.merkez) : QVariant(QMetaType(QMetaType::Int)),
                                               TurkLirasiNo,
                                               gonderim::EFatura};
            for (int i = 0; i < baslikDegerleri.size(); ++i)
                o.baslik.bindValue(i, baslikDegerleri[i]);
            if (!o.baslik.exec())
                throw DatabaseError(o.baslik.lastError());
            if (!o.baslik.next())
                throw DatabaseError(QStringLiteral("Fatura kaydedilemedi."));
            const qint64 anahtar = o.baslik.value(0).toLongLong();
            const QString fatno = o.baslik.value(1).toString();
            // The key and the joined number are copied out first; finishing then frees the
            // statement's result, so it can be run again for the next invoice.
            o.baslik.finish();

            // The header's totals and its account posting follow once, when
            // the lines are all in, before the credit limit reads the balance.
            writeLinesAtOnce(m_db, BatchHeader::Invoice, anahtar, [&] {
                for (const Fatura::Satir& s : f.satirlar) {
                    // Seven values for the seven question marks, with the exchange rate fixed at 1
                    // in the statement. Line totals are not sent: the database works them out from
                    // quantity and price.
                    const QVariantList d{anahtar,
                                         s.stok.kod,
                                         s.stok.birim,
                                         QVariant::fromValue(s.miktar),
                                         QVariant::fromValue(s.fiyat),
                                         s.stok.depo,
                                         TurkLirasiNo};
                    for (int i = 0; i < d.size(); ++i)
                        o.satir.bindValue(i, d[i]);
                    if (!o.satir.exec())
                        throw DatabaseError(o.satir.lastError());
                }
                return true;
            });

            // The credit limit, as the sales invoice's lines keep it: a sale
            // that leaves the customer at or over the limit, raising the debt,
            // is refused unless the firm allows going over.
            const auto kredi = stock::StokFisSatirlari::krediDurumu(m_db, f.cari.kod, oncekiBakiye);
            // Thrown before the commit, so an invoice over the limit leaves neither header nor
            // lines behind.
            if (kredi == stock::StokFisSatirlari::Kredi::Reddedildi)
                throw Red{stock::StokFisSatirlari::krediMesaji() + QLatin1Char(' ')
                          + stock::StokFisSatirlari::iptalMesaji()};
            // The firm lets this sale go over the limit: the invoice stays, and the message is
            // added to its rows' status after the number.
            if (kredi == stock::StokFisSatirlari::Kredi::Asildi)
                not_ = stock::StokFisSatirlari::krediMesaji();
            islem.commit();
            // Counted after the commit, so an attempt that was rolled back and repeated is not
            // counted twice.
            ++m_ozet.fatura;
            m_ozet.satir += int(f.satirlar.size());
            const QString aciklama = QStringLiteral("Fatura ") + fatno + (not_.isEmpty() ? QString() : QStringLiteral(" - ") + not_);
            hepsi(Durum::Aktarildi, aciklama, anahtar);
        } catch (const Red& red) {
            hepsi(Durum::Reddedildi, red.neden);
        } catch (const DatabaseError& e) {
            // Asked before the error is sorted, so a passing conflict does not mark the rows as
            // refused. The next round starts with a new transaction and an empty note.
            if (cakisma.again(e))
                continue;
            // Both the kind of error and the constraint's name must match; a duplicate key
            // elsewhere in the write is not a taken invoice number and falls through to the
            // branches below.
            if (classifyEngineError(e) == EngineErrorKind::DuplicateKey &&
                e.message().toUpper().contains(QLatin1String("UQ_FATURA"))) {
                // Taken by another workstation since the check.
                m_port.warn(tekrarBasligi(), tekrarMesaji(f.metin));
                m_onbellek->bildirilenler.insert(f.metin);
                hepsi(Durum::Atlandi, tekrarMesaji(f.metin));
            } else if (e.message().contains(QLatin1String("DEPO_YETERSIZ"))) {
                hepsi(Durum::Reddedildi, stock::StokFisSatirlari::eksiyeDusmezMesaji());
            } else if (e.engineCodes().value(0) == AritmetikHata) {
                // The lines fit their columns one by one; their sums or taxes
                // do not fit the invoice's.
                hepsi(Durum::Reddedildi, tutarSigmiyorMesaji());
            } else {
                // A conflict arrives here when no further attempt is granted, and gets the text
                // for a locked record. Of all the branches only this one stops the run; the others
                // give up this invoice and let the next one follow.
                const QString neden = isWriteConflict(e) ? engineErrorText(EngineErrorKind::Locked)
                                                         : translateErrorMessage(e.message());
                hepsi(Durum::Reddedildi, neden);
                m_port.warn(QStringLiteral("Hata"), f.metin + QStringLiteral(" Nolu Fatura Kaydedilemedi: ") + neden);
                m_ozet.durduruldu = true;
            }
        }
        return;
    }
}

} // namespace darvo::invoices
