/*
 * Ties the screen's user port to an invoice document: the constructor hangs checks and follow-up
 * work on the header, line and service datasets, and the other methods act on those same datasets.
 * A change is first held against the document's lock, then against the checks run before posting,
 * and a refusal leaves by throwing SilentAbort once the user has been told or has given up. After
 * a line, a service or the header is saved, yaziIleYenile() brings the total in words back in step
 * with the total the database computed. The free functions near the middle do that wording and
 * writing for callers that hold no dataset as well.
 */
#include "invoices/FaturaKurallari.h"

#include "core/AmountInWords.h"
#include "core/FiyatHesapSorusu.h"
#include "core/Pickers.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Formats.h"
#include "db/Transaction.h"
#include "document/OdemeTarihi.h"
#include "invoices/Faturalar.h"
#include "shell/ExchangeRates.h"
#include "accounts/AccountSlipPicks.h"
#include "stock/StockPicks.h"

#include <QSqlQuery>
#include <QTime>

#include <utility>

namespace darvo::invoices {

namespace {
const QString kUyari = QStringLiteral("Uyarı");
} // namespace

QString FaturaKurallari::cariBosMesaji()
{
    return QStringLiteral("CariKodu Boş Geçilemez");
}

QString FaturaKurallari::kurYokMesaji()
{
    return QStringLiteral("Döviz Kuru Girilmeden Satır Kaydedilemez");
}

// An empty answer means nothing stands in the way. A header that is closed or empty is reported as
// a missing customer, and the customer is checked before the number, so with both blank the user
// hears of the customer first.
QString FaturaKurallari::cariVeNumaraEngeli() const
{
    const Dataset& b = m_belge.header();
    if (!b.isActive() || b.isEmpty() || b.text(QStringLiteral("CARIKOD")).trimmed().isEmpty())
        return QStringLiteral("Cari girilmemiş işleme devam edilemez!");
    if (b.text(QStringLiteral("FATNO")).trimmed().isEmpty())
        return QStringLiteral("Fatura No girilmemiş işleme devam edilemez!");
    return {};
}

// The price rule keeps a reference to `belge`, so the document must outlive the returned rules. It
// reads the header's KDVDAHIL at the moment a price is worked out, not when the rules are made, so
// a setting changed in between counts for the next price.
stock::SatirKurallari FaturaKurallari::faturaSatirKurallari(Document& belge, bool cikis)
{
    stock::SatirKurallari k;
    k.cikis = cikis;
    k.seriBelge = stock::seri_fis::Fatura;
    k.sonFiyatKaynagi = stock::SonFiyatKaynagi::Fatura;
    k.stokSecimiBasligi = QStringLiteral("Uyarı");
    k.fiyat = [&belge](const stock::SecilenStok& st, const Decimal& p) {
        return kdvyeGoreFiyat(p, st.KDVORAN, st.KDVDAHIL == 1,
                              belge.header().toInt(QStringLiteral("KDVDAHIL")) == 1);
    };
    return k;
}

// The order matters: the hooks on `k` and the handler that checks the rate are in place before `k`
// is moved into the line rules, which add their own handlers. The handlers reach m_satirlar
// through `this`, so nothing may post a line before the constructor has created it.
FaturaKurallari::FaturaKurallari(Document& belge, UserPort& port, stock::SatirKurallari k,
                                 std::function<std::optional<QString>()> hizmetKalemi)
    : m_db(belge.database()), m_port(port), m_belge(belge), m_hizmetKalemi(std::move(hizmetKalemi))
{
    // An invoice without its number is a warning, not an error.
    m_belge.message = [this](const QString& baslik, const QString& metin) {
        // The missing number is recognised by comparing the text itself, so the document must send
        // exactly what faturaNoBosMesaji() returns for the milder title to apply.
        m_port.warn(metin == faturaNoBosMesaji() ? kUyari : baslik, metin);
    };
    m_belge.focus = [this](const QString& alan) { m_port.focus(alan); };
    m_belge.rights = [this](const QString& kod, QChar harf) { return m_port.allowed(kod, harf); };

    k.kurYok = [this](int, const QDate& gun) -> std::optional<Decimal> {
        // A foreign-currency line is never posted without its rate.
        const auto cevap = m_port.prompt(QStringLiteral("Kur"),
                                         formatDate(gun) + QStringLiteral(" Tarihli Kur Bulunamadı. Kuru Giriniz"),
                                         QString());
        if (!cevap)
            return std::nullopt;
        // A decimal comma is accepted: "32,5" is read as 32.5. Cancelling, unreadable text, zero
        // and negative numbers all come back as no rate.
        const auto kur = Decimal::parse(cevap->trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
        if (!kur || *kur <= Decimal(0))
            return std::nullopt;
        return kur;
    };
    // Before the line rules open the line's transaction.
    Dataset& s = satirlar();
    // A foreign-currency line is not written without its rate.
    s.beforePost += [this](Dataset& d) {
        // A line in lira carries a rate of exactly 1; one left over from a foreign currency is put
        // right here, and such a line needs no further check.
        if (d.toInt(QStringLiteral("PARABIRIMI")) == TurkLirasiNo) {
            if (d.decimal(QStringLiteral("PARAKUR")) != Decimal(1))
                d.setValue(QStringLiteral("PARAKUR"), Decimal(1));
            return;
        }
        // The lira's 1 left from before the currency changed is no rate.
        if (stock::satirKuruYazilabilir(d))
            return;
        // The line gets one more chance to find its rate, which may ask the user through kurYok.
        // If the second look still finds none, the post is given up and the cursor is sent to the
        // currency.
        m_satirlar->paraBirimiDegisti();
        if (stock::satirKuruYazilabilir(d))
            return;
        m_port.warn(kUyari, kurYokMesaji());
        if (m_satirlar->satirAlaninaGit)
            m_satirlar->satirAlaninaGit(QStringLiteral("PARABIRIMI"));
        throw SilentAbort();
    };
    // Read before `k` is moved from below; afterwards its content could not be relied on.
    m_secimsizSatirIptal = k.secimsizSatirIptal;
    // The words of the total are written with the line, in its transaction;
    // the document has read the header again after the line's write.
    k.kayitIcinde = [this](Dataset&) { yaziIleYenile(true); };
    m_satirlar = std::make_unique<stock::StokFisSatirlari>(m_belge, std::move(k), m_port);

    // The amount shows as soon as quantity and price are both there; the
    // database computes it again when the line is written.
    s.onFieldChange += [](Dataset& d, int) {
        const Decimal miktar = d.decimal(QStringLiteral("MIKTAR"));
        const Decimal fiyat = d.decimal(QStringLiteral("FIYAT"));
        if (miktar > Decimal(0) && fiyat > Decimal(0)) {
            // For example 3 at 1.25 gives 3.75. With a quantity or price of zero or less the
            // amount is left as it stands, and an amount that already agrees is not set again.
            const Decimal tutar = (miktar * fiyat).round(2);
            if (d.decimal(QStringLiteral("TUTAR")) != tutar)
                d.setValue(QStringLiteral("TUTAR"), tutar);
        }
    };
    s.afterDelete += [this](Dataset&) { yaziIleYenile(true); };
    // The header's discounts, withholding, correction and VAT setting change
    // the total too: its words follow every saved header.
    baslik().afterPost += [this](Dataset&) { yaziIleYenile(); };
    hizmetKurallari();

    // An invoice that keeps what it holds is refused before anything is
    // typed into it, in the words the database would refuse it with.
    const auto reddet = [this](bool silme) {
        // An empty reason means the change may go on. Otherwise the warning comes first and the
        // exception then stops the dataset's operation before it begins.
        const QString neden = belgeKilidi(silme);
        if (neden.isEmpty())
            return;
        m_port.warn(kUyari, neden);
        throw SilentAbort();
    };
    // The header gets no insert check, so a new invoice can always be started; lines and services
    // are checked on insert too, since adding one changes an existing invoice. Deletes pass true
    // so that a lock can treat them differently.
    baslik().beforeEdit += [reddet](Dataset&) { reddet(false); };
    baslik().beforeDelete += [reddet](Dataset&) { reddet(true); };
    for (Dataset* d : {&satirlar(), &hizmetler()}) {
        d->beforeInsert += [reddet](Dataset&) { reddet(false); };
        d->beforeEdit += [reddet](Dataset&) { reddet(false); };
        d->beforeDelete += [reddet](Dataset&) { reddet(true); };
    }
}

// The answer here is that nothing is locked, whether the question is about deleting or changing.
QString FaturaKurallari::belgeKilidi(bool) const
{
    return {};
}

FaturaKurallari::~FaturaKurallari() = default;

void FaturaKurallari::ac()
{
    m_belge.open();
}

// Works on the header `b` while it is still being saved, so what is set here goes into the same
// write. Throwing SilentAbort leaves the invoice unsaved.
void FaturaKurallari::ortakKayitKontrolleri(Dataset& b)
{
    // The customer is the document's own check (faturaTanimi).
    // An invoice is dated without a time of day.
    const QDateTime tarih = b.value(QStringLiteral("TARIH")).toDateTime();
    if (tarih.isValid() && tarih.time() != QTime(0, 0))
        b.setValue(QStringLiteral("TARIH"), QDateTime(tarih.date(), QTime(0, 0)));
    // A closed invoice names the cash account its money goes through.
    if (b.toInt(QStringLiteral("ACIKKAPALI")) == 1 && b.text(QStringLiteral("KASAKODU")).trimmed().isEmpty()) {
        // Choosing a cash account with a blank code opens the picker again; the loop ends with a
        // usable code or with the user cancelling, which gives up the save.
        for (;;) {
            const auto kasa = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{0, QStringLiteral("0")});
            if (!kasa)
                throw SilentAbort();
            if (!kasa->kasaKodu.trimmed().isEmpty()) {
                b.setValue(QStringLiteral("KASAKODU"), kasa->kasaKodu);
                break;
            }
        }
    }
}

std::optional<QDate> FaturaKurallari::odemeTarihiSor()
{
    // The namespace is spelled out because this method hides the free function of the same name;
    // without it the call would find the method itself and not compile.
    return darvo::odemeTarihiSor(m_db, baslik(),
                                 {.alan = QStringLiteral("ODEMETARIHI"), .cariKod = baslik().text(QStringLiteral("CARIKOD")),
                                  .baslangic = baslik().date(QStringLiteral("TARIH"))});
}

void FaturaKurallari::hizmetKurallari()
{
    Dataset& h = hizmetler();
    // Without a choice the empty line stays for the grid to drop.
    h.afterInsert += [this](Dataset&) { hizmetKalemiSec(); };
    h.beforePost += [](Dataset& d) {
        // A service line without a code or with a zero base is dropped rather than saved: cancel()
        // discards it and the exception keeps the post from carrying on with a record that is
        // gone. A negative base passes.
        if (d.text(QStringLiteral("MASRAFKODU")).trimmed().isEmpty() ||
            d.decimal(QStringLiteral("KDVMATRAHI")).isZero()) {
            d.cancel();
            throw SilentAbort();
        }
    };
    h.afterPost += [this](Dataset&) { yaziIleYenile(true); };
    h.afterDelete += [this](Dataset&) { yaziIleYenile(true); };
}

QString yaziyla(const QString& paraBirimi, const Decimal& toplam)
{
    // Rounded to two decimals first, so that the words never have to express a fraction of the
    // smaller unit.
    return AmountInWords(0, paraBirimi, QStringLiteral("Krs"), toplam.round(2));
}

void yaziIleYaz(Dataset& baslik, const QString& yazi)
{
    // During an edit the words join the pending changes and are saved or discarded with them; a
    // separate write here would run beside the user's unsaved edit.
    if (baslik.isEditing()) {
        baslik.setValue(QStringLiteral("YAZIILE"), yazi);
        return;
    }
    // Written by itself: the header's save rules are for what the user
    // changes, not for the words of a total the database computed. An
    // invoice's header triggers let the words through alone (yaziKaydet);
    // another header comes back with what its triggers made of the write.
    if (baslik.table() == QLatin1String("FATURA")) {
        // The row is written first and the loaded record is then given the same words, so that a
        // later comparison with YAZIILE sees what was written.
        yaziKaydet(baslik.database(), baslik.toLongLong(QStringLiteral("INDEXNO")), yazi);
        baslik.storeDerived(QStringLiteral("YAZIILE"), yazi);
    } else {
        baslik.writeDerived(QStringLiteral("YAZIILE"), yazi);
    }
}

void yaziKaydet(const QSqlDatabase& db, qint64 fatura, const QString& yazi)
{
    // Another transaction holding the row a moment (a collection slip
    // closing the invoice) is waited for.
    runWrite(db, QStringLiteral("EXECUTE PROCEDURE FATURA_YAZI_YAZ (?, ?)"), {fatura, yazi});
}

std::optional<QString> faturaYazisi(const QSqlDatabase& db, qint64 fatura)
{
    return belgeYazisi(db, QStringLiteral("FATURA"), fatura);
}

// `tablo` becomes part of the SQL text, as a table name cannot be bound, so it must be a fixed
// name from the code, of a table with INDEXNO and GENELTOPLAM. No row under the key gives no
// value, which differs from the words for a total of zero.
std::optional<QString> belgeYazisi(const QSqlDatabase& db, const QString& tablo, qint64 anahtar)
{
    QSqlQuery q = runQuery(db,
                           QStringLiteral("SELECT H.GENELTOPLAM, (SELECT FIRST 1 PBIRIMI FROM FIRMA) FROM %1 H "
                                          "WHERE H.INDEXNO = ?")
                               .arg(tablo),
                           {anahtar});
    if (!q.next())
        return std::nullopt;
    return yaziyla(q.value(1).toString().trimmed(), Decimal::fromVariant(q.value(0)));
}

const QString& FaturaKurallari::firmaParaBirimi()
{
    // Asked once and kept for the life of this object, even when FIRMA has no row and the answer
    // is empty. A currency changed in the meantime is not noticed here.
    if (!m_firmaParaBirimi) {
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FIRST 1 PBIRIMI FROM FIRMA"));
        m_firmaParaBirimi = q.next() ? q.value(0).toString().trimmed() : QString();
    }
    return *m_firmaParaBirimi;
}

// `baslikTaze` says that the header was read again after the write that led here, so its
// GENELTOPLAM can be used without a query. Saving the header itself gives no such promise, and the
// total is then read from the database.
void FaturaKurallari::yaziIleYenile(bool baslikTaze)
{
    Dataset& b = baslik();
    // A header still being inserted has no row in the database to read a total from or write words
    // to.
    if (!b.isActive() || b.isEmpty() || b.state() == Dataset::State::Insert)
        return;
    const qint64 anahtar = b.toLongLong(QStringLiteral("INDEXNO"));
    // A header being edited is not taken as fresh even if the caller says so, because its fields
    // may hold unsaved values.
    const bool taze = baslikTaze && !b.isEditing();
    Decimal toplam;
    if (taze) {
        toplam = b.decimal(QStringLiteral("GENELTOPLAM"));
    } else {
        QSqlQuery q =
            runQuery(m_db, QStringLiteral("SELECT F.GENELTOPLAM FROM FATURA F WHERE F.INDEXNO = ?"), {anahtar});
        if (!q.next())
            return;
        toplam = Decimal::fromVariant(q.value(0));
    }
    const QString yazi = yaziyla(firmaParaBirimi(), toplam);
    // A header read a moment ago that holds the words already needs no write.
    if (taze && b.text(QStringLiteral("YAZIILE")) == yazi)
        return;
    yaziIleYaz(b, yazi);
}

void FaturaKurallari::kaydetVeYeni()
{
    m_belge.finishAndStartNew();
}

void FaturaKurallari::kapat()
{
    Dataset& s = satirlar();
    // A line begun without a stock is thrown away before the document closes; one that has a stock
    // code is left for close() to deal with.
    if (s.isEditing() && s.text(QStringLiteral("STOKKODU")).trimmed().isEmpty())
        s.cancel();
    m_belge.close();
}

bool FaturaKurallari::barkodGiris(const QString& barkod, const std::function<Decimal(const Decimal&)>& fiyatSor)
{
    return m_satirlar->barkodVeyaKodGiris(barkod, {.arama = stock::HizliArama::Barkod, .fiyatSor = fiyatSor});
}

bool FaturaKurallari::satirHesapla(bool miktarSutunu)
{
    Dataset& s = satirlar();
    if (!s.isActive() || !s.isEditing())
        return false;
    const auto d = TolapToBFiyat(miktarSutunu ? 2 : 3, Decimal(0), s.decimal(QStringLiteral("MIKTAR")),
                                 s.decimal(QStringLiteral("FIYAT")));
    if (!d)
        return false;
    // The price is set before the quantity, so the amount may pass through an intermediate value:
    // a line of 2 at 10 that becomes 5 at 4 shows 8, then 20. Both fields must be set for it to
    // end right.
    s.setValue(QStringLiteral("FIYAT"), d->birimFiyat);
    s.setValue(QStringLiteral("MIKTAR"), d->miktar);
    return true;
}

// Runs by itself after a service line is inserted and can also be called on an existing one, which
// it then puts into edit. False means nothing was chosen or no chooser was given, and the line is
// left untouched.
bool FaturaKurallari::hizmetKalemiSec()
{
    Dataset& d = hizmetler();
    if (!d.isActive() || !m_hizmetKalemi)
        return false;
    const auto kalem = m_hizmetKalemi();
    if (!kalem)
        return false;
    if (!d.isEditing())
        d.edit();
    d.setValue(QStringLiteral("MASRAFKODU"), *kalem);
    if (hizmetAlaninaGit)
        hizmetAlaninaGit(QStringLiteral("ACIKLAMA"));
    return true;
}

bool FaturaKurallari::stokDogrudanSec()
{
    Dataset& s = satirlar();
    if (!s.isActive())
        return false;
    stock::StockPickerArgs args;
    if (const auto depo = m_satirlar->varsayilanDepo())
        args.aramaDepo = QString::number(*depo);
    const auto secim = Pickers::pick<stock::StockPicker>(args);
    // Everything that can fail is checked before the line is touched, so a cancelled or blank
    // choice changes nothing.
    if (!secim || secim->satirlar.empty() || secim->ilk().STOKKODU.trimmed().isEmpty())
        return false;
    const stock::SecilenStok& st = secim->ilk();
    if (!s.isEditing())
        s.edit();
    const bool cikis = m_satirlar->cikis();
    s.setValue(QStringLiteral("STOKKODU"), st.STOKKODU);
    // Goods going out take the sales price, goods coming in the purchase price, converted when the
    // card and the invoice differ on whether prices include VAT.
    s.setValue(QStringLiteral("FIYAT"), kdvyeGoreFiyat(cikis ? st.SATISFIYATI : st.ALISFIYATI, st.KDVORAN,
                                                       st.KDVDAHIL == 1,
                                                       baslik().toInt(QStringLiteral("KDVDAHIL")) == 1));
    // The chosen stock's own warehouse comes first, then the default one, and 0 when neither is
    // known.
    s.setValue(QStringLiteral("DEPONO"), st.DEPONO ? *st.DEPONO : m_satirlar->varsayilanDepo().value_or(0));
    s.setValue(QStringLiteral("BIRIM"), st.BIRIM);
    s.setValue(QStringLiteral("MIKTAR"), stock::SatirStogu::of(st).miktar);
    // Zero is written too, so that a discount left from the stock chosen before does not stay on
    // the line. Incoming lines keep whatever ISK1 holds.
    if (cikis)
        s.setValue(QStringLiteral("ISK1"), st.SATISISKONTOSU > Decimal(0) ? st.SATISISKONTOSU : Decimal(0));
    // The currency must be on the line before paraBirimiDegisti() runs, since that call works out
    // the rate for the currency it finds there.
    s.setValue(QStringLiteral("PARABIRIMI"), st.PARABIRIMI);
    m_satirlar->paraBirimiDegisti();
    if (m_satirlar->satirAlaninaGit)
        m_satirlar->satirAlaninaGit(QStringLiteral("MIKTAR"));
    return true;
}

void FaturaKurallari::stoksuzSatirStokSor()
{
    Dataset& s = satirlar();
    if (!s.isActive() || s.state() != Dataset::State::Insert || !s.text(QStringLiteral("STOKKODU")).trimmed().isEmpty())
        return;
    // The state is looked at again because choosing a stock may itself have ended the insert; a
    // line no longer being inserted must not be cancelled here.
    if (!m_satirlar->stokSec() && m_secimsizSatirIptal && s.state() == Dataset::State::Insert)
        s.cancel();
}

void FaturaKurallari::paraBirimiSutunundanCikis(int oncekiParaBirimi)
{
    Dataset& s = satirlar();
    if (!s.isActive() || !s.isEditing())
        return;
    // With the invoice in TRY the currency is worked through again even when the user left it as
    // it was; otherwise only a real change does so.
    const bool liraIle = baslik().text(QStringLiteral("E_FATURA_PARABIRIMI")).trimmed() == QLatin1String("TRY");
    if (liraIle || s.toInt(QStringLiteral("PARABIRIMI")) != oncekiParaBirimi)
        m_satirlar->paraBirimiDegisti();
}

void FaturaKurallari::notYaz(const QString& metin)
{
    Dataset& b = baslik();
    // The lock is asked here because the direct UPDATE below does not pass through the header's
    // beforeEdit check.
    if (const QString neden = belgeKilidi(); !neden.isEmpty()) {
        m_port.warn(kUyari, neden);
        return;
    }
    // While the header is being edited the note waits for its save; otherwise it is written at
    // once. Either way it is cut to 250 characters.
    if (b.isEditing()) {
        b.setValue(QStringLiteral("FATURANOTU"), metin.left(250));
        return;
    }
    if (b.isEmpty())
        return;
    runWrite(m_db, QStringLiteral("UPDATE FATURA SET FATURANOTU = ? WHERE INDEXNO = ?"),
             {metin.left(250), b.value(QStringLiteral("INDEXNO"))});
    // The UPDATE went past the dataset, so the record is read again to show the new note.
    b.refreshRecord();
}

} // namespace darvo::invoices
