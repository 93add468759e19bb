/*
 * Adds the sales rules to an invoice by hooking callbacks onto a document it does not own. The
 * constructor reads the e-invoicing state and the fiscal year once, then installs the defaults of
 * a new slip, the number proposal and the save checks. The number proposal reads the sending
 * method back from the header, so the method has to be set before a number is asked for. A sent
 * invoice is held by two separate tests, one for its series and number and one for the whole
 * document. Adding a package bypasses the datasets and writes by SQL, so open edits are saved
 * before it and the datasets are reread after it.
 */
#include "invoices/SatisFaturasi.h"
#include "core/Hooks.h"

#include "document/SatisPersoneli.h"

#include "accounts/AccountPicks.h"
#include "core/AmountInWords.h"
#include "core/FiyatHesapSorusu.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "core/UserPort.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Formats.h"
#include "db/Transaction.h"
#include "invoices/Faturalar.h"
#include "invoices/FaturalastirmaOnayi.h"
#include "invoices/GonderimSerisi.h"
#include "invoices/InvoicePicks.h"
#include "shell/Kullanicilar.h"
#include "shell/ExchangeRates.h"

#include <QSqlQuery>
#include <QTime>

namespace darvo::invoices {

namespace {

const QString kUyari = QStringLiteral("Uyarı");


} // namespace

EFaturaDurumu eFaturaDurumu()
{
    // With no provider installed the default state is returned, in which edm() is false, so the
    // rules below take their branches without e-invoicing.
    const auto kaynak = Hooks::get<EFaturaDurumuKaynagi>();
    return kaynak ? kaynak() : EFaturaDurumu{};
}

qint64 elektronikIlkNumara(int yil)
{
    // The year is widened before the multiplication, since 2026 times a thousand million does not
    // fit in an int.
    return qint64(yil) * 1000000000LL + 1;
}

bool numaraYilaUygun(const QString& numara, int yil)
{
    // Only the first four characters after trimming count: for 2026, "2026000000001" passes, while
    // "12026" and an empty number fail.
    return numara.trimmed().left(4) == QString::number(yil);
}

QString hataliYilMesaji(int yil)
{
    return QStringLiteral("Fatura Numarası geçerli yıl ile başlamalı. Aksi takdirde kesilen faturalar HATALI "
                          "olacaktır. \nEğer Yılın ilk Faturasını kesiyorsanız ")
        + QString::number(yil) + QStringLiteral("000000001  Numarasını elle giriniz.");
}

QString SatisFaturasi::gonderilmisNumaraMesaji()
{
    return QStringLiteral("E-Fatura Gönderilmiş Fatura Numarası Değiştirilemez");
}

QString SatisFaturasi::satisFiyatiAltindaMesaji()
{
    return QStringLiteral("DİKKAT!.. SATIŞ FİYATI ALIŞ FİYATININ ALTINDA");
}

DocumentSpec satisFaturasiTanimi()
{
    DocumentSpec s = faturaTanimi(FaturaTipi::Satis);
    // A restarted invoice keeps what the user gave it, its sending method
    // and e-invoice type among them, and its series.
    satisNumaralamasi(s, {QStringLiteral("CARIKOD"), QStringLiteral("SAAT"), QStringLiteral("OZELKOD"),
                          QStringLiteral("TESLIMALAN"), QStringLiteral("ACIKLAMA"), QStringLiteral("ODEMETARIHI"),
                          QStringLiteral("TARIH"), QStringLiteral("IADE"), QStringLiteral("ACIKKAPALI"),
                          QStringLiteral("KDVDAHIL"), QStringLiteral("KDVTEV"), QStringLiteral("ISK1"),
                          QStringLiteral("ISK2"), QStringLiteral("ISK3"), QStringLiteral("GONDERIM_SEKLI"),
                          QStringLiteral("E_FATURA_TIPISI"), QStringLiteral("E_FATURA_SENARYOSU"),
                          QStringLiteral("KASAKODU")});
    s.rightsCode = QStringLiteral("a052");
    s.backDateLockCode = QStringLiteral("a052");
    // A restarted invoice keeps its series; the user looks at it first.
    s.restartFocusField = QStringLiteral("FATNOSOL");
    return s;
}

void satisNumaralamasi(DocumentSpec& s, const QStringList& korunan)
{
    s.duplicateText = QStringLiteral(" Nolu Fatura Oluşturulmuş Seri No ");
    s.keptOnRestart = korunan;
    s.numberCheckedOnLeave = false;
    s.seriesTypingClearsNumber = true;
}

int maliYil(const QSqlDatabase& db)
{
    QSqlQuery q = runQuery(db, QStringLiteral("SELECT FIRST 1 CARIYIL FROM FIRMA"));
    int yil = q.next() && !q.isNull(0) ? q.value(0).toInt() : 0;
    // A missing FIRMA row, a NULL and a stored zero all arrive here as 0. The working year goes
    // through the same test, so one that cannot be read as a number falls through to today's year.
    if (yil <= 0)
        yil = Session::instance().Ayarlar.CalismaYili.toInt();
    return yil > 0 ? yil : QDate::currentDate().year();
}

qint64 satisNumaraOnerisi(int gonderimSekli, qint64 sonraki, int yil)
{
    // Sent electronically with a next number of 1 in 2026, the proposal is 2026000000001; a next
    // number of 2026000000002 is kept. On paper 1 stays 1.
    return gonderimSekli > gonderim::Kagit && sonraki == 1 ? elektronikIlkNumara(yil) : sonraki;
}

std::unique_ptr<Document> SatisFaturasi::belgeOlustur(const QSqlDatabase& db)
{
    return std::make_unique<Document>(db, satisFaturasiTanimi());
}

// Static: called before the invoice's base is made, it only keeps the
// pointer for the rules to call later.
stock::SatirKurallari SatisFaturasi::satirKurallari(Document& belge, SatisFaturasi* f)
{
    stock::SatirKurallari k = faturaSatirKurallari(belge, true);
    // The picker chose nothing: the line goes.
    k.secimsizSatirIptal = true;
    // A barcode brings the card's price and discount into the user's warehouse.
    k.hizliGiristeKartDegerleri = true;
    // An invoice sent through "Edm" is written in its e-invoice currency
    // ("TRY" puts every line in lira); a code without a currency row keeps
    // the stock's.
    k.paraBirimi = [f, &belge](int stokParaBirimi) {
        const QString kod = belge.header().text(QStringLiteral("E_FATURA_PARABIRIMI")).trimmed();
        const auto kurNo = Hooks::get<KurNoKaynagi>();
        // The stock's own currency stays when the invoice does not go through "Edm", when it names
        // no currency, or when nothing can translate the code into a currency number.
        if (!f->m_eFatura.edm() || kod.isEmpty() || !kurNo)
            return stokParaBirimi;
        const int no = kurNo(belge.database(), kod);
        // 0 is accepted as a currency number; only a negative answer means that the code was not
        // found.
        return no >= 0 ? no : stokParaBirimi;
    };
    k.kayitUyarilari = [f](Dataset& s, QStringList& uyarilar) {
        // Only adds a warning to the list and refuses nothing itself. The price has to be above
        // the card's purchase price to pass without it; a stock code with no STOK row adds none.
        QSqlQuery alis = runQuery(f->m_db, QStringLiteral("SELECT ALISFIYATI FROM STOK WHERE STOKKODU = ?"),
                                  {s.text(QStringLiteral("STOKKODU"))});
        if (alis.next() && !(s.decimal(QStringLiteral("FIYAT")) > Decimal::fromVariant(alis.value(0))))
            uyarilar << satisFiyatiAltindaMesaji();
    };
    return k;
}

SatisFaturasi::SatisFaturasi(Document& belge, UserPort& port)
    : FaturaKurallari(belge, port, satirKurallari(belge, this),
                      [] {
                          // A picker closed without a choice gives nothing rather than an empty
                          // code.
                          const auto kalem = Pickers::pick<IncomeItemPicker>();
                          return kalem ? std::optional<QString>(kalem->code) : std::nullopt;
                      }),
      m_eFatura(eFaturaDurumu())
{
    // The namespace is spelled out because the member maliYil() hides the free function of the
    // same name. The year is read once, so one changed in FIRMA while this object lives is not
    // seen.
    m_maliYil = invoices::maliYil(m_db);
    // The defaults and the number proposal are assigned, replacing whatever was set before, while
    // the save check and the new line rule are added to their events with +=.
    m_belge.newSlipDefaults = [this](Dataset& b) { yeniFaturaVarsayilanlari(b); };
    m_belge.numberProposal = [this](const QString&, qint64 sonraki) {
        return satisNumaraOnerisi(gonderimSekli(), sonraki, m_maliYil);
    };
    baslik().beforePost += [this](Dataset& b) { kayitKontrolleri(b); };
    // A line begun while IADE is 1 starts with KAR at 0. This acts only as the line is created, so
    // changing IADE later does not reach existing lines through it.
    satirlar().onNewRecord += [this](Dataset& d) {
        if (baslik().toInt(QStringLiteral("IADE")) == 1)
            d.setValue(QStringLiteral("KAR"), 0);
    };
}

SatisFaturasi::~SatisFaturasi() = default;

// Never gives less than 1: no open record, an empty header and a method stored as 0 or NULL all
// count as paper, so callers can compare with the constants directly.
int SatisFaturasi::gonderimSekli() const
{
    const Dataset& b = m_belge.header();
    if (!b.isActive() || b.isEmpty())
        return gonderim::Kagit;
    const int s = b.toInt(QStringLiteral("GONDERIM_SEKLI"));
    return s > 0 ? s : gonderim::Kagit;
}

bool SatisFaturasi::numarasiSabit() const
{
    const Dataset& b = m_belge.header();
    if (!b.isActive() || b.isEmpty() || b.state() == Dataset::State::Insert)
        return false;
    // Either sign is enough: an e-invoice number fixes the series and number even when the status
    // is empty or is some other text.
    const QString durum = b.text(QStringLiteral("E_FATURA_DURUM")).trimmed();
    return durum == QLatin1String("GONDERILIYOR") || durum == QLatin1String("GONDERILDI")
        || !b.text(QStringLiteral("E_FATURA_NO")).trimmed().isEmpty();
}

QString SatisFaturasi::belgeKilidi(bool silme) const
{
    const Dataset& b = m_belge.header();
    if (!b.isActive() || b.isEmpty() || b.state() == Dataset::State::Insert)
        return {};
    const QString durum = b.text(QStringLiteral("E_FATURA_DURUM")).trimmed();
    // An empty status and one still waiting in the queue leave the invoice open to change. Every
    // other text locks it, including answers that numarasiSabit does not list.
    if (durum.isEmpty() || durum == QLatin1String("GONDERIM_BEKLIYOR"))
        return {};
    // A status other than 'GONDERILIYOR' reads as sent. An e-archive invoice with 'GONDERILDI'
    // that is to be deleted gives "E-Arşiv Fatura Gönderilmiş Silinemez".
    return (gonderimSekli() == gonderim::EArsiv ? QStringLiteral("E-Arşiv Fatura") : QStringLiteral("E-Fatura"))
        + (durum == QLatin1String("GONDERILIYOR") ? QStringLiteral(" Gönderiliyor") : QStringLiteral(" Gönderilmiş"))
        + (silme ? QStringLiteral(" Silinemez") : QStringLiteral(" Değişiklik Yapılamaz"));
}

void SatisFaturasi::yeniFaturaVarsayilanlari(Dataset& b)
{
    b.setValue(QStringLiteral("ACIKKAPALI"), 0);
    b.setValue(QStringLiteral("KDVDAHIL"), 0);
    b.setValue(QStringLiteral("IADE"), 0);
    b.setValue(QStringLiteral("GONDERIM_SEKLI"), gonderim::Kagit);
    b.setValue(QStringLiteral("PARABIRIMI"), TurkLirasiNo);
    b.setValue(QStringLiteral("PARAKUR"), Decimal(1));
    b.setValue(QStringLiteral("FATNOSOL"), kullaniciFaturaSerisi(m_db));
    // Left empty here; the number is asked for when its box is entered, through
    // numaraKutusunaGirildi.
    b.clearValue(QStringLiteral("FATNOSAG"));
    b.setValue(QStringLiteral("SAAT"), QTime::currentTime().toString(QStringLiteral("hh:mm")));
    // Through "Edm" the type and scenario are left to gonderimSekliSecildi, which sets them with
    // the method. Without it, cariSecildi writes the paper method directly and does not pass
    // through there, so they get their values here.
    if (m_eFatura.edm()) {
        b.setValue(QStringLiteral("E_FATURA_PARABIRIMI"), QStringLiteral("TRY"));
        b.setValue(QStringLiteral("E_FATURA_KURDEGERI"), Decimal(1));
    } else {
        b.setValue(QStringLiteral("E_FATURA_TIPISI"), QStringLiteral("SATIS"));
        b.setValue(QStringLiteral("E_FATURA_SENARYOSU"), QStringLiteral("TEMELFATURA"));
    }
}

bool SatisFaturasi::numaraKutusundanCikis()
{
    Dataset& b = baslik();
    if (!b.isEditing())
        return true;
    // Paper needs both series and number but puts no condition on the number's form. The
    // electronic methods are tested by year alone, which an empty number fails as well.
    if (gonderimSekli() == gonderim::Kagit) {
        if (!b.text(QStringLiteral("FATNOSAG")).trimmed().isEmpty() &&
            !b.text(QStringLiteral("FATNOSOL")).trimmed().isEmpty())
            return true;
        // The cursor stays; the user hears why.
        m_port.warn(QStringLiteral("Uyarı"), faturaNoBosMesaji());
        return false;
    }
    if (!numaraYilaUygun(b.text(QStringLiteral("FATNOSAG")), m_maliYil)) {
        m_port.warn(QStringLiteral("Hatalı Yıl"), hataliYilMesaji(m_maliYil));
        return false;
    }
    return true;
}

bool SatisFaturasi::seriKutusundanCikis()
{
    Dataset& b = baslik();
    // Only paper insists on a series when this box is left; an electronic method lets the cursor
    // go on with it empty.
    if (!b.isEditing() || gonderimSekli() != gonderim::Kagit || !b.text(QStringLiteral("FATNOSOL")).trimmed().isEmpty())
        return true;
    m_port.warn(QStringLiteral("Uyarı"), faturaNoBosMesaji());
    return false;
}

void SatisFaturasi::gonderimSekliSecildi(int sekil)
{
    Dataset& b = baslik();
    if (!b.isEditing())
        return;
    // Written before any number is proposed, because the proposal rule reads the method from the
    // header. With the old method still there, an electronic series without invoices would be
    // offered 1 instead of the fiscal year's first number.
    b.setValue(QStringLiteral("GONDERIM_SEKLI"), sekil);
    // Read before the series is overwritten: it is what the lookup is given and what the result is
    // compared with to see whether the invoice really moves.
    const QString eski = b.text(QStringLiteral("FATNOSOL")).trimmed();
    const SeriSecimi secim = gonderimSekliSerisi(m_db, SeriBelgesi::Fatura, aktifKullaniciAdi(), sekil, eski);
    // A new invoice loses its number even when the series stays the same, since a number proposed
    // for the earlier method may not suit the new one.
    if (b.state() == Dataset::State::Insert) {
        b.setValue(QStringLiteral("FATNOSOL"), secim.seri);
        b.clearValue(QStringLiteral("FATNOSAG"));
    } else if (eski != secim.seri && !numarasiSabit()) {
        // A saved invoice moved to another series is given that series'
        // next number at once; in its own series it keeps its number.
        b.setValue(QStringLiteral("FATNOSOL"), secim.seri);
        m_belge.proposeNumberOnChange();
    }
    // Paper has no branch here, so going back to paper leaves the type and scenario as they were.
    if (sekil == gonderim::EFatura) {
        b.setValue(QStringLiteral("E_FATURA_TIPISI"), QStringLiteral("SATIS"));
        b.setValue(QStringLiteral("E_FATURA_SENARYOSU"), QStringLiteral("TICARIFATURA"));
    } else if (sekil == gonderim::EArsiv) {
        b.setValue(QStringLiteral("E_FATURA_TIPISI"), QStringLiteral("SATIS"));
        b.setValue(QStringLiteral("E_FATURA_SENARYOSU"), QStringLiteral("EARSIVFATURA"));
    }
    // Told at once, while the user is at the invoice, not at the send.
    if (!secim.uyari.isEmpty())
        m_port.warn(kUyari, secim.uyari);
}

void SatisFaturasi::seriYazildi()
{
    // A new invoice's number is emptied by the document itself.
    Dataset& b = baslik();
    // Emptying the number is what lets numaraKutusunaGirildi propose another: on a saved invoice
    // it acts only when the box is empty.
    if (b.state() == Dataset::State::Edit && !numarasiSabit())
        b.clearValue(QStringLiteral("FATNOSAG"));
}

bool SatisFaturasi::numaraKutusunaGirildi()
{
    Dataset& b = baslik();
    if (b.state() == Dataset::State::Insert)
        return m_belge.proposeNumber();
    // A saved invoice's number is left alone when the box is merely visited; only one already
    // emptied is proposed again.
    if (b.state() != Dataset::State::Edit || numarasiSabit() || !b.text(QStringLiteral("FATNOSAG")).trimmed().isEmpty())
        return false;
    // A saved invoice whose series was changed by hand is proposed the next
    // number of that series, and takes it at the save as a new one does.
    return m_belge.proposeNumberOnChange();
}

bool SatisFaturasi::cariSecildi(const QString& cariKod, bool acilistan)
{
    Dataset& b = baslik();
    if (b.state() != Dataset::State::Insert)
        return false; // a saved invoice keeps its customer
    b.setValue(QStringLiteral("CARIKOD"), cariKod);
    if (!m_eFatura.edm()) {
        b.setValue(QStringLiteral("GONDERIM_SEKLI"), gonderim::Kagit);
        return true;
    }
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FATURA_GONDERI_TIPI FROM CARI_BASLIK WHERE CARIKOD = ?"),
                           {cariKod});
    // A customer without a row, or with NULL in the column, gives 0, the same as a card that names
    // no method.
    const int tip = q.next() ? q.value(0).toInt() : 0;
    // For a customer picked by the user, 0 and 1 become e-archive (3), while 2 and 3 are taken as
    // they are. For an invoice opened from the account card, 0 leaves the method already set and 1
    // means paper.
    if (!acilistan)
        gonderimSekliSecildi(tip < gonderim::EFatura ? gonderim::EArsiv : tip);
    else if (tip > 0)
        gonderimSekliSecildi(tip);
    return true;
}

// Runs before each post of the header. Each refusal made here warns first and then throws
// SilentAbort, which stops the post; the checks shared with the other invoices come first.
void SatisFaturasi::kayitKontrolleri(Dataset& b)
{
    ortakKayitKontrolleri(b);
    // The integrator and the customer know a sent invoice by its number.
    if (b.state() == Dataset::State::Edit && numarasiSabit()) {
        // The stored row is read because the header in memory already holds what the user typed.
        // The numbers are compared as integers, so 12 and "0012" are the same number, while the
        // series are compared as trimmed text.
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT FATNOSOL, FATNOSAG FROM FATURA WHERE INDEXNO = ?"),
                               {b.value(QStringLiteral("INDEXNO"))});
        if (q.next()
            && (q.value(0).toString().trimmed() != b.text(QStringLiteral("FATNOSOL")).trimmed()
                || q.value(1).toLongLong() != b.value(QStringLiteral("FATNOSAG")).toLongLong())) {
            m_port.warn(kUyari, gonderilmisNumaraMesaji());
            throw SilentAbort();
        }
    }
    const QString tip = b.text(QStringLiteral("E_FATURA_TIPISI")).trimmed();
    // A missing rate and a rate key of 0 are refused alike, and the cursor is sent to the box that
    // has to be filled.
    if (tip == QLatin1String("TEVKIFAT") && b.toInt(QStringLiteral("TEV_ORAN_ID")) <= 0) {
        m_port.warn(QStringLiteral("Tevkifat Oranı"), QStringLiteral("Tevkifat Oranı Giriniz"));
        m_port.focus(QStringLiteral("TEV_ORAN_ID"));
        throw SilentAbort();
    }
    if (tip == QLatin1String("ISTISNA") && b.text(QStringLiteral("E_FATURA_ISTISNAKODU")).trimmed().isEmpty()) {
        m_port.warn(QStringLiteral("İstisna"), QStringLiteral("İstisna Giriniz"));
        m_port.focus(QStringLiteral("E_FATURA_ISTISNAKODU"));
        throw SilentAbort();
    }
}

QString SatisFaturasi::tahsilatEngeli() const
{
    return cariVeNumaraEngeli();
}

int SatisFaturasi::paketEkle(qint64 paket)
{
    Dataset& s = satirlar();
    // The line being typed and then the header are saved first. The lines added below hang on the
    // header's INDEXNO, and the reread at the end should find no edit still open.
    stock::yazilanSatiriBitir(s);
    Dataset& b = baslik();
    if (b.isEditing())
        b.post();
    if (b.isEmpty())
        return 0;
    const QVariant fatura = b.value(QStringLiteral("INDEXNO"));
    // The invoice's own date, not today's, decides the exchange rate of each package line.
    const QDate gun = b.date(QStringLiteral("TARIH"));
    int eklenen = 0;
    // All of the package or none; tried again whole when another
    // workstation's write of the same stock or account is in the way.
    runInTransaction(m_db, [&] {
        // The count starts again with each attempt. If a try failed after three of five lines, the
        // retry would otherwise report eight.
        eklenen = 0;
        QSqlQuery q = runQuery(m_db,
                               QStringLiteral("SELECT STOKKODU, ADET, FIYAT, BIRIM, DEPO, PARABIRIMI "
                                              "FROM FATURA_PAKET_AYRINTI WHERE LINEINDEX = ? ORDER BY INDEXNO"),
                               {paket});
        while (q.next()) {
            const int para = q.value(5).toInt();
            const std::optional<Decimal> kur = rateOn(m_db, para, gun);
            // One line without a usable rate ends the whole package: the exception leaves the
            // transaction, so lines inserted before it do not stay.
            if (!kur || !stock::satirKuruYazilabilir(para, *kur)) {
                m_port.warn(kUyari, kurYokMesaji());
                throw SilentAbort(); // rolls back what was added
            }
            runQuery(m_db,
                     QStringLiteral("INSERT INTO FATURA_HAREKET (LINEINDEX, STOKKODU, MIKTAR, FIYAT, BIRIM, DEPONO, "
                                    "PARABIRIMI, PARAKUR) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {fatura, q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), para,
                      QVariant::fromValue(*kur)});
            ++eklenen;
        }
        return true;
    });
    // The rows were inserted behind the datasets' backs, so the lines are read again, and then the
    // header for what the database changed in it.
    s.refresh();
    b.refreshRecord();
    yaziIleYenile(true);
    return eklenen;
}

int SatisFaturasi::paketSecVeEkle()
{
    const auto paket = Pickers::pick<PackagePicker>();
    // A key of 0 is treated like a closed picker, so nothing is saved or written.
    if (!paket || *paket == 0)
        return 0;
    return paketEkle(*paket);
}

bool SatisFaturasi::personelSec()
{
    // The function handed over settles whatever line is still being entered, so that a half-typed
    // line does not stand in the way of the header's save.
    return satisPersoneliSec(m_belge, m_port, [this] {
        Dataset& s = m_belge.lines();
        if (s.isActive() && s.isEditing()) {
            // The line's total is worked out by the database when it is
            // saved: here it is its price times its quantity.
            if (s.decimal(QStringLiteral("FIYAT")) * s.decimal(QStringLiteral("MIKTAR")) <= Decimal(0))
                s.cancel();
            else
                s.post();
        }
        // Service lines are not tested by amount: one being entered is saved as it stands.
        Dataset& h = m_belge.secondLines();
        if (h.isActive() && h.isEditing())
            h.post();
    }, true);
}

} // namespace darvo::invoices
