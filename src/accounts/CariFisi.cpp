/*
 * Drives the entry of a collection or payment slip and gathers its data for printing and listing.
 * One class serves both kinds: cariFisTanim gives the texts, cariFisiTanimi the document's rules,
 * and m_tur decides where the steps differ. While a line is entered, sutunAdimi sends the cursor
 * on and runs the pickers, which write straight into the line being edited. Hooks on the lines
 * then act after a post and before a cancel. dokumBilgisi and cariFisListele read the database
 * afresh and do not depend on the slip open in the form.
 */
#include "accounts/CariFisi.h"

#include "accounts/AccountPicks.h"
#include "core/AmountInWords.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "shell/ExchangeRates.h"
#include "shell/Kullanicilar.h"
#include "accounts/AccountSlipPicks.h"
#include "accounts/SlipLookups.h"

#include <QSqlQuery>

namespace darvo::accounts {

// An unknown column number gives an empty name, so a caller can tell that no field stands behind
// it.
QString cariSutun::alan(int sutun)
{
    switch (sutun) {
    case Hareket: return QStringLiteral("ISLEMKODU");
    case Kasa: return QStringLiteral("KASAKODU");
    case Portfoy: return QStringLiteral("PORTFOYNO");
    case Aciklama: return QStringLiteral("ACIKLAMA");
    case Vade: return QStringLiteral("VADE");
    case Tutar: return QStringLiteral("TUTARI");
    case ParaBirimi: return QStringLiteral("PARABIRIMI");
    case Kur: return QStringLiteral("PARAKUR");
    default: return {};
    }
}

// Both definitions are built once, on first use, and live until the program ends, so the reference
// may be kept. The values are matched to the struct's fields by position: a field added in the
// middle needs its value at the same place in both.
const CariFisTanim& cariFisTanim(CariFisTuru tur)
{
    static const CariFisTanim tahsilat{
        CariFisTuru::Tahsilat,
        QStringLiteral("Cari  Giriş Fişi"),
        QStringLiteral("  TAHSİLAT MAKBUZU          (Nakit Tahsilat / Çek-Senet Giriş / Alacak Dekontu / Virman "
                       "Alacak)"),
        QStringLiteral("TAHSİLAT MAKBUZU"),
        QStringLiteral("NAKİT TAHSİLAT"),
        QStringLiteral("Cari Alacak Dekontu"),
        QStringLiteral(" / VİRMAN "),
        QStringLiteral(" Tahsilat Kaydı"),
        QStringLiteral("F7 Çoklu Evrak Oluştur  -  F8 Çoklu Visa"),
        QStringLiteral("F7 Çoklu Evrak Oluştur  -  F8 Çoklu Visa"),
        QStringLiteral("TF_Cari_Giris_Fis"),
        QStringLiteral("Cari Tahsilat Fiş liste"),
        QStringLiteral("Tahsilat Fişi "),
        23,
    };
    static const CariFisTanim tediye{
        CariFisTuru::Tediye,
        QStringLiteral("Cari Çıkış Fişi"),
        QStringLiteral("  TEDİYE MAKBUZU  (Nakit Ödeme / Çek- Senet Ciro / Firma  Çeki / Borç Dekont / Virman Borç)"),
        QStringLiteral("TEDİYE MAKBUZU"),
        QStringLiteral("NAKİT ÖDEME"),
        QStringLiteral("Cari Borç Dekontu"),
        QStringLiteral(" / Virman "),
        QStringLiteral(" Ödeme Kaydı"),
        QStringLiteral("F7 Çoklu Firma Çeki - F8 Çoklu Firna Visa"),
        QStringLiteral("F7 Çoklu Firma Çeki -  F8 Çoklu Firna Visa"),
        QStringLiteral("TF_Cari_Cikis_Fisi"),
        QStringLiteral("Cari Ödeme Fişi Listesi"),
        QStringLiteral("Tediye Fişi "),
        22,
    };
    return tur == CariFisTuru::Tahsilat ? tahsilat : tediye;
}

// The number of the enum value goes in with BORDROTIPI, the same number cariFisListele filters on
// and the reports read as 1 for a collection and 2 for a payment.
DocumentSpec cariFisiTanimi(CariFisTuru tur)
{
    // Collections and payments share the table: each form reads its own,
    // both number a series together, each checks its own numbers taken.
    DocumentSpec s = moneySlipSpec(QStringLiteral("CARI_BORDRO"), QStringLiteral("CARI_BORDRO_HAREKET"),
                                   QStringLiteral("BORDROTIPI"), static_cast<int>(tur), QStringLiteral("CARIKOD"),
                                   cariSatir::Nakit, QStringLiteral("Bordrono Girilmemiş. Lüten Giriniz !"));
    // Both kinds carry the same code, so this spec cannot tell a right on collections from one on
    // payments.
    s.rightsCode = QStringLiteral("a012");
    s.backDateLockCode = QStringLiteral("a012");
    s.seriesTypingClearsNumber = true;
    // The series is the user's, which a new user has none of: a slip
    // without one is numbered in the series without letters.
    s.emptySeriesAllowed = true;
    return s;
}

// Each kind has its own setting, so a user can number collections and payments in different
// series. An empty result is a normal answer, handled in the constructor.
QString kullaniciCariFisSerisi(const QSqlDatabase& db, CariFisTuru tur)
{
    return currentUserSetting(db, tur == CariFisTuru::Tahsilat ? "CARITAHSILATFISSERINO" : "CARIFISSERINO");
}

CariFisi::CariFisi(const QSqlDatabase& db, CariFisTuru tur)
    : ParaFisi(db, cariFisiTanimi(tur), QStringLiteral("CARI_BORDRO_TIPLERI"), &rateOn), m_tur(tur)
{
    // The hooks hold this object's pointer, so they are good only as long as it lives. The line
    // handlers are added with += beside those already there, while newSlipDefaults is assigned and
    // replaces what was set before.
    Document& b = *m_belge;
    b.newSlipDefaults = [this](Dataset& h) {
        h.setValue(QStringLiteral("ACIKLAMA"), tanim().aciklama);
        h.setValue(QStringLiteral("RESMI"), 1);
        const QString seri = kullaniciCariFisSerisi(m_db, m_tur);
        // Without a series BORNOSOL is left untouched, which cariFisiTanimi permits through
        // emptySeriesAllowed.
        if (!seri.isEmpty())
            h.setValue(QStringLiteral("BORNOSOL"), seri);
    };
    b.lines().afterPost += [this](Dataset& satir) { satirKaydedildi(satir); };
    b.lines().beforeCancel += [this](Dataset& satir) { satirBirakildi(satir); };
}

CariFisi::~CariFisi() = default;

// Only informs. Callers do not stop or undo anything after it, so a value warned about stays as
// entered.
void CariFisi::uyar(const QString& metin)
{
    soyle(QStringLiteral("Uyarı"), metin);
}

// Starts a slip for another document's payment. The header must be appended before its fields can
// be set, and the number is proposed last, once account and date are in place.
void CariFisi::belgedenBasla(const BelgeOdemesi& b)
{
    m_belge->activate(false);
    Dataset& h = m_belge->header();
    h.append();
    h.setValue(QStringLiteral("CARIKOD"), b.cariKod);
    // An invalid date leaves TARIH as the new header has it.
    if (b.tarih.isValid())
        h.setValue(QStringLiteral("TARIH"), QDateTime(b.tarih, QTime(0, 0)));
    // The cut comes after joining, so a long text costs the suffix first: 35 characters of text
    // leave room for 5 of the suffix.
    h.setValue(QStringLiteral("ACIKLAMA"), (b.aciklama + tanim().belgeEki).left(40));
    m_belge->proposeNumber();
}

// Takes the typed answer as the line's kind. Text that is not a whole number, or no line being
// edited, returns false and changes nothing.
bool CariFisi::turDegistir(const QString& cevap)
{
    Dataset& l = m_belge->lines();
    bool ok = false;
    const int tur = cevap.trimmed().toInt(&ok);
    if (!ok || !l.isEditing())
        return false;
    l.setValue(QStringLiteral("ISLEMKODU"), tur);
    return true;
}

// Tells whether the line is a payment's cheque or note endorsed from the portfolio. ciroAdimi
// marks such lines with BORDROTIPI 1 and the firm's own paper with 0, so only the former are
// locked; collections never are.
bool CariFisi::satirKilitli() const
{
    // An empty set still counts when a line is being edited in it, which is the case for the first
    // line of a slip.
    Dataset& l = m_belge->lines();
    if (m_tur != CariFisTuru::Tediye || !l.isActive() || (l.isEmpty() && !l.isEditing()))
        return false;
    const int tur = l.toInt(QStringLiteral("ISLEMKODU"));
    return (tur == cariSatir::Cek || tur == cariSatir::Senet) && !l.isNull(QStringLiteral("BORDROTIPI"))
        && l.toInt(QStringLiteral("BORDROTIPI")) == 1;
}

// ------------------------------------------------------------ column steps

std::optional<int> CariFisi::sutunAdimi(int sutun, const QString& cariAdi)
{
    // Takes the column being entered and answers with the one to go to, after running that
    // column's step. An empty result means a prompt was left without an answer, and is passed on
    // as it came. Steps chain within one call: for a new cheque on a collection the portfolio step
    // answers Vade, the date step then runs and answers Tutar. Without a line in edit the column
    // is returned unchanged.
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return sutun;
    const int tur = l.toInt(QStringLiteral("ISLEMKODU"));
    int c = sutun;
    // The result is not looked at here: if no cash account was picked, KASAKODU is empty and the
    // last check below brings the cursor back.
    if (c == cariSutun::Kasa
        && (tur == cariSatir::Nakit || tur == cariSatir::Cek || tur == cariSatir::Senet || tur == cariSatir::Visa))
        kasaSec();
    if (c == cariSutun::Portfoy) {
        const auto sonra = portfoyAdimi(cariAdi);
        if (!sonra)
            return std::nullopt;
        c = *sonra;
        // Back to the kind: the pass ends there.
        if (c == cariSutun::Hareket)
            return c;
    }
    // Tests c and not sutun, since the portfolio step may just have moved the cursor to the due
    // date.
    if (c == cariSutun::Vade) {
        const auto sonra = vadeAdimi();
        if (!sonra)
            return std::nullopt;
        c = *sonra;
    }
    // The lines written by an endorsement are saved already.
    if (!l.isEditing())
        return cariSutun::Hareket;
    // The columns after the amount stay closed while it is zero. This and the next check compare
    // column numbers, so they rely on the numbers following the order of entry.
    if (c > cariSutun::Tutar && l.decimal(QStringLiteral("TUTARI")).isZero())
        c = cariSutun::Tutar;
    // Comes after the amount check so that a missing cash account wins: heading for Kur with
    // neither filled, c becomes Tutar and then Kasa. Debit or credit notes and transfers need no
    // cash account and are let through.
    const int simdiki = l.toInt(QStringLiteral("ISLEMKODU"));
    if (c > cariSutun::Kasa && l.text(QStringLiteral("KASAKODU")).trimmed().isEmpty()
        && simdiki != cariSatir::Dekont && simdiki != cariSatir::Virman)
        c = cariSutun::Kasa;
    return c;
}

// Picks the cash account for the line's kind. Leaving the picker empty-handed also clears an
// account chosen earlier, so false means the line has none, unless no line was being edited.
bool CariFisi::kasaSec()
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return false;
    const int tur = l.toInt(QStringLiteral("ISLEMKODU"));
    // The box types follow the kinds: 0 money, 1 cheques, 2 notes; the card
    // line's box is type 3 on a collection and type 5 on a payment.
    const int tip = tur == cariSatir::Visa && m_tur == CariFisTuru::Tahsilat ? 3 : tur;
    const auto kasa = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{tip, {}});
    if (!kasa || kasa->kasaKodu.isEmpty()) {
        l.clearValue(QStringLiteral("KASAKODU"));
        return false;
    }
    l.setValue(QStringLiteral("KASAKODU"), kasa->kasaKodu);
    // The currency follows the cash account and must be set before fillDayRate, which fills the
    // rate for the line.
    l.setValue(QStringLiteral("PARABIRIMI"), kasa->paraBirimi);
    m_belge->fillDayRate();
    return true;
}

// Fills PORTFOYNO and the text according to the kind and names the next column. The field's
// meaning changes with the kind: an item's number for cheques and notes, the other account's code
// for a transfer, the bank's code for a card. visaGunu and satirBirakildi rely on that. Hareket as
// an answer means the picker gave nothing, or that an endorsement has written its lines.
std::optional<int> CariFisi::portfoyAdimi(const QString& cariAdi)
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return cariSutun::Aciklama;
    const CariFisTanim& t = tanim();
    const int tur = l.toInt(QStringLiteral("ISLEMKODU"));
    const QString cariKod = m_belge->header().text(QStringLiteral("CARIKOD")).trimmed();
    const bool yeni = l.state() == Dataset::State::Insert;
    switch (tur) {
    case cariSatir::Nakit:
        // A text already typed for cash is kept, unlike the debit or credit note below, whose text
        // and date are written again on each pass.
        if (l.text(QStringLiteral("ACIKLAMA")).trimmed().isEmpty())
            l.setValue(QStringLiteral("ACIKLAMA"), t.nakitAciklama);
        return cariSutun::Aciklama;
    case cariSatir::Cek:
    case cariSatir::Senet: {
        if (m_tur == CariFisTuru::Tediye)
            return ciroAdimi(tur, cariAdi);
        // A new item is entered once, for a new line that has none yet.
        if (!yeni || !l.text(QStringLiteral("ACIKLAMA")).trimmed().isEmpty())
            return cariSutun::Aciklama;
        const auto girilen =
            Pickers::pick<ReceivedItemEntry>(ReceivedItemEntry::Args{tur == cariSatir::Cek, cariKod, cariAdi});
        if (!girilen || girilen->portfoyNo.isEmpty())
            return cariSutun::Hareket;
        // Keeping the number on the line matters beyond display: satirBirakildi uses it to release
        // the item if the line is cancelled before it is saved.
        l.setValue(QStringLiteral("PORTFOYNO"), girilen->portfoyNo);
        l.setValue(QStringLiteral("ACIKLAMA"), girilen->aciklama.left(40));
        return cariSutun::Vade;
    }
    case cariSatir::Dekont:
        l.setValue(QStringLiteral("ACIKLAMA"), t.dekontAciklama);
        // The due date is today's, not the slip's.
        l.setValue(QStringLiteral("VADE"), QDateTime(QDate::currentDate(), QTime(0, 0)));
        return cariSutun::Aciklama;
    case cariSatir::Virman: {
        const auto cari = Pickers::pick<AccountPicker>();
        if (!cari || cari->code.isEmpty())
            return cariSutun::Hareket;
        l.setValue(QStringLiteral("PORTFOYNO"), cari->code);
        l.setValue(QStringLiteral("ACIKLAMA"), (cari->name + t.virmanEki).left(40));
        // A transfer on a collection goes past the due date to the text, while on a payment it
        // asks for the date. For cards below it is the other way round, since a card collection's
        // date depends on the bank's days.
        return m_tur == CariFisTuru::Tahsilat ? cariSutun::Aciklama : cariSutun::Vade;
    }
    case cariSatir::Visa: {
        const auto banka = Pickers::pick<CardAccountPicker>(CardAccountPicker::Args{m_tur == CariFisTuru::Tediye});
        if (!banka || banka->bankaKodu.isEmpty())
            return cariSutun::Hareket;
        l.setValue(QStringLiteral("PORTFOYNO"), banka->bankaKodu);
        l.setValue(QStringLiteral("ACIKLAMA"), banka->aciklama.left(40));
        return m_tur == CariFisTuru::Tahsilat ? cariSutun::Vade : cariSutun::Aciklama;
    }
    default:
        return cariSutun::Aciklama;
    }
}

std::optional<int> CariFisi::ciroAdimi(int tur, const QString& cariAdi)
{
    // Pays with a cheque or note in one of two ways. The firm's own paper fills the current line
    // and goes on to the due date. Items taken from the portfolio are complete already, so they
    // are written and posted here and the cursor returns to the kind.
    Dataset& l = m_belge->lines();
    const bool cek = tur == cariSatir::Cek;
    const QString kasa = l.text(QStringLiteral("KASAKODU")).trimmed();
    PortfolioItemPicker::Args a;
    a.uye = cek ? PortfolioItemPicker::Uye::CeklerCirolama : PortfolioItemPicker::Uye::SenetlerCirolama;
    a.yeniFisKodu = m_belge->header().text(QStringLiteral("CARIKOD")).trimmed();
    a.cariAdi = cariAdi;
    a.kasaKodu = kasa;
    // Only the portfolio accounts hold items to endorse; any other account
    // pays with a cheque or note of the firm's own.
    a.firmaEvrakiHemen = kasa != (cek ? CekPortfoyu : SenetPortfoyu);
    const auto secilen = Pickers::pick<PortfolioItemPicker>(a);
    // Leaving the picker returns to the kind when it was opened for the firm's own paper, and
    // gives an empty result when it was opened on the portfolio.
    if (!secilen || secilen->isEmpty())
        return a.firmaEvrakiHemen ? std::optional<int>(cariSutun::Hareket) : std::nullopt;
    // The first item decides for the whole choice whether it is the firm's own paper; in that case
    // only this one is used.
    const SecilenEvrak& ilk = secilen->first();
    if (ilk.firmaEvraki) {
        if (ilk.anahtar.isEmpty())
            return cariSutun::Hareket;
        // 0 keeps the line open for editing, see satirKilitli.
        l.setValue(QStringLiteral("BORDROTIPI"), 0);
        l.setValue(QStringLiteral("PORTFOYNO"), ilk.anahtar);
        l.setValue(QStringLiteral("ACIKLAMA"),
                   (cek ? ilk.aciklama : QStringLiteral("Firma Borç Senedi / ") + cariAdi).left(40));
        return cariSutun::Vade;
    }
    // Each marked item becomes a line of its own, saved at once; the line
    // being entered takes the first.
    satirlariYaz([&] {
        // Three marked items make two appends and three posts. Kind and cash account are written
        // each time because an appended line starts without them, which is also why kasa was read
        // before the loop.
        bool ilkSatir = true;
        for (const SecilenEvrak& e : *secilen) {
            if (!ilkSatir)
                l.append();
            ilkSatir = false;
            l.setValue(QStringLiteral("ISLEMKODU"), tur);
            l.setValue(QStringLiteral("PORTFOYNO"), e.anahtar);
            l.setValue(QStringLiteral("ACIKLAMA"), e.aciklama.left(40));
            if (e.vade.isValid())
                l.setValue(QStringLiteral("VADE"), QDateTime(e.vade, QTime(0, 0)));
            // An amount that cannot be parsed is written as zero.
            const auto tutar = Decimal::parse(e.tutar);
            l.setValue(QStringLiteral("TUTARI"), tutar.value_or(Decimal()));
            l.setValue(QStringLiteral("PARABIRIMI"), e.paraBirimi);
            l.setValue(QStringLiteral("BORDROTIPI"), 1);
            l.setValue(QStringLiteral("KASAKODU"), kasa);
            // Needs the currency set above, and has to run before the post so that the rate is
            // saved with the line.
            m_belge->fillDayRate();
            l.post();
        }
    });
    return cariSutun::Hareket;
}

// Gives 0 for an unknown bank or an empty VISA_GUN, so the due date prompt then opens without an
// offset. The CAST gives the parameter a type of its own instead of the column's.
int CariFisi::visaGunu(const QString& bankaKodu) const
{
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT VISA_GUN FROM BANKA WHERE BANKAKODU = CAST(? AS VARCHAR(40))"),
                           {bankaKodu.trimmed()});
    return q.next() ? q.value(0).toInt() : 0;
}

std::optional<int> CariFisi::vadeAdimi()
{
    // Settles the due date and normally answers Tutar. An empty result means the prompt was left,
    // with the line's date untouched.
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return cariSutun::Tutar;
    const int tur = l.toInt(QStringLiteral("ISLEMKODU"));
    const QDate fisTarihi = m_belge->header().date(QStringLiteral("TARIH"));
    if (m_tur == CariFisTuru::Tediye && tur == cariSatir::Nakit) {
        // Cash is paid on the slip's day: no prompt.
        if (l.isNull(QStringLiteral("VADE")) || l.state() == Dataset::State::Insert) {
            l.setValue(QStringLiteral("VADE"), QDateTime(fisTarihi, QTime(0, 0)));
            return cariSutun::Tutar;
        }
        // A saved cash line that has a date keeps it, and the cursor stays in the column so that
        // it can be changed by hand.
        return cariSutun::Vade;
    }
    DatePrompt::Args a;
    a.caption = QStringLiteral("Vade Tarihi");
    // PORTFOYNO holds the bank's code on a card line. With a VISA_GUN of 30 the prompt gets an
    // offset of 30 days; the other lines start from the slip's date.
    if (m_tur == CariFisTuru::Tahsilat && tur == cariSatir::Visa) {
        // A card collection is paid out after the bank's days.
        a.dayOffset = visaGunu(l.text(QStringLiteral("PORTFOYNO")));
    } else {
        a.presetDate = fisTarihi.toString(QStringLiteral("dd/MM/yyyy"));
    }
    const auto vade = Pickers::pick<DatePrompt>(a);
    if (!vade || !vade->isValid())
        return std::nullopt;
    l.setValue(QStringLiteral("VADE"), QDateTime(*vade, QTime(0, 0)));
    // The date is stored before the warning and remains. A due date equal to the slip's date
    // passes without one.
    if (fisTarihi.isValid() && *vade < fisTarihi)
        uyar(QStringLiteral("Dikkat Girilen Vade Tarihi Fiş Tarihinden Küçük"));
    return cariSutun::Tutar;
}

// ------------------------------------------------- after a line is written

void CariFisi::satirKaydedildi(Dataset& satir)
{
    // Runs after the line is posted, so nothing here can refuse it: the checks only warn.
    // Collections are checked against the account's due date option, payments against its credit
    // limit.
    const QString cariKod = m_belge->header().text(QStringLiteral("CARIKOD")).trimmed();
    if (m_tur == CariFisTuru::Tahsilat) {
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT VADEOPSIYON FROM CARI_BASLIK WHERE CARIKOD = ?"), {cariKod});
        const int opsiyon = q.next() ? q.value(0).toInt() : 0;
        const QDate fisTarihi = m_belge->header().date(QStringLiteral("TARIH"));
        // An option of 0, or an account not found, means no check. With 30 days and a slip of 1
        // March, 31 March passes and 1 April warns.
        if (opsiyon > 0 && fisTarihi.isValid() && satir.date(QStringLiteral("VADE")) > fisTarihi.addDays(opsiyon))
            uyar(QStringLiteral("Carinin Ödeme Vadesi  Vade Opsiyonundan Uzun"));
        // A received note also gets its amount in words, in the firm's currency, stored through
        // the procedure. The amount is known only now, since the item was entered before the
        // line's amount. A PORTFOYNO that is not a number is passed over.
        if (satir.toInt(QStringLiteral("ISLEMKODU")) == cariSatir::Senet) {
            const QString portfoy = satir.text(QStringLiteral("PORTFOYNO")).trimmed();
            bool sayi = false;
            const qint64 no = portfoy.toLongLong(&sayi);
            if (sayi) {
                QSqlQuery f = runQuery(m_db, QStringLiteral("SELECT FIRST 1 PBIRIMI FROM FIRMA"));
                const QString birim = f.next() ? f.value(0).toString().trimmed() : QString();
                const QString yazi =
                    AmountInWords(0, birim, QStringLiteral("Krs"), satir.decimal(QStringLiteral("TUTARI")).round(2))
                        .left(100);
                runQuery(m_db, QStringLiteral("EXECUTE PROCEDURE ALINAN_SENET_YAZIYLA(?, ?)"), {no, yazi});
            }
        }
    } else {
        QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT KREDI, BAKIYE FROM CARI_BASLIK WHERE CARIKOD = ?"), {cariKod});
        if (q.next()) {
            const Decimal kredi = Decimal::fromVariant(q.value(0));
            const Decimal bakiye = Decimal::fromVariant(q.value(1));
            // A credit of 0 counts as no limit. Reaching the limit is enough: a balance of 1000
            // against a credit of 1000 warns.
            if (kredi > Decimal() && bakiye >= kredi)
                uyar(QStringLiteral("Carinin Borcu Kredisine Ulaştı!..."));
        }
    }
}

void CariFisi::satirBirakildi(Dataset& satir)
{
    // A collection line dropped before it was saved takes the cheque or
    // note entered for it along, as long as nothing has happened to the
    // item since (its history is empty).
    if (m_tur != CariFisTuru::Tahsilat || satir.state() != Dataset::State::Insert)
        return;
    // The hook runs before the cancel because the kind and the item's number can still be read
    // from the line then.
    const int tur = satir.toInt(QStringLiteral("ISLEMKODU"));
    if (tur != cariSatir::Cek && tur != cariSatir::Senet)
        return;
    bool sayi = false;
    const qint64 no = satir.text(QStringLiteral("PORTFOYNO")).trimmed().toLongLong(&sayi);
    // An empty PORTFOYNO does not parse either, so a line dropped before an item was entered ends
    // here.
    if (!sayi)
        return;
    // The first argument tells the procedure the sort of item, 1 for a cheque and 2 for a note.
    runQuery(m_db, QStringLiteral("EXECUTE PROCEDURE ALINAN_EVRAK_BIRAK(?, ?)"),
             {tur == cariSatir::Cek ? 1 : 2, no});
}

// ------------------------------------------------------------------ lookups

QString CariFisi::cariAdi(const QString& cariKod) const
{
    return kodunAdi(QStringLiteral("SELECT ADISOYADI FROM CARI_BASLIK WHERE CARIKOD = ?"), cariKod);
}

// Reads the slip, the firm and the lines in three queries, from what is saved. An unknown indexNo
// gives an empty result. The account is a left join, so a slip whose account is missing still
// prints, without name and with no balance. BAKIYE is the balance at the time of reading: a slip
// printed again later can show another figure.
CariFisBilgisi CariFisi::dokumBilgisi(qint64 indexNo) const
{
    CariFisBilgisi f;
    QSqlQuery h = runQuery(m_db,
                           QStringLiteral("SELECT B.BORDRONO, B.TARIH, B.CARIKOD, B.OZELKOD, B.ACIKLAMA, B.TOPLAMTUTAR, "
                                          "C.ADISOYADI, C.BAKIYE FROM CARI_BORDRO B "
                                          "LEFT JOIN CARI_BASLIK C ON C.CARIKOD = B.CARIKOD WHERE B.INDEXNO = ?"),
                           {indexNo});
    if (!h.next())
        return f;
    f.fisNo = h.value(0).toString().trimmed();
    f.tarih = h.value(1).toDate();
    f.cariKod = h.value(2).toString().trimmed();
    f.ozelKod = h.value(3).toString().trimmed();
    f.fisNotu = h.value(4).toString().trimmed();
    f.toplam = Decimal::fromVariant(h.value(5));
    f.cariAd = h.value(6).toString().trimmed();
    f.bakiye = Decimal::fromVariant(h.value(7));
    QSqlQuery firma = runQuery(m_db, QStringLiteral("SELECT FIRST 1 FIRMAADI, PBIRIMI FROM FIRMA"));
    if (firma.next()) {
        f.firmaAdi = firma.value(0).toString().trimmed();
        f.paraBirimi = firma.value(1).toString().trimmed();
    }
    // The lines come in INDEXNO order. The names of cash account and currency are left joins, so a
    // line without a match keeps its place with an empty name.
    QSqlQuery s = runQuery(m_db,
                           QStringLiteral("SELECT H.ISLEMKODU, K.KASAADI, H.PORTFOYNO, H.ACIKLAMA, H.VADE, H.TUTARI, "
                                          "R.KURADI, H.PARAKUR FROM CARI_BORDRO_HAREKET H "
                                          "LEFT JOIN KASA K ON K.KASAKODU = H.KASAKODU "
                                          "LEFT JOIN KUR_BASLIK R ON R.KURNO = H.PARABIRIMI "
                                          "WHERE H.LINEINDEX = ? ORDER BY H.INDEXNO"),
                           {indexNo});
    while (s.next()) {
        CariFisSatiri l;
        l.hareket = turAdi(s.value(0).toInt());
        l.kasa = s.value(1).toString().trimmed();
        l.portfoyNo = s.value(2).toString().trimmed();
        l.aciklama = s.value(3).toString().trimmed();
        l.vade = s.value(4).toDate();
        l.tutar = Decimal::fromVariant(s.value(5));
        l.paraBirimi = s.value(6).toString().trimmed();
        // A missing rate becomes 0, which CariFisSatiri takes as a line without one.
        l.kur = s.isNull(7) ? Decimal() : Decimal::fromVariant(s.value(7));
        f.satirlar << l;
    }
    return f;
}

// -------------------------------------------------------------------- lists

void cariFisListele(Dataset& ds, CariFisTuru tur, const CariFisListeFiltresi& f)
{
    // The names carry the alias B because the query joins the account table, which has a CARIKOD
    // too.
    const FisListeAlanlari a{QStringLiteral("CARI_BORDRO B"), QStringLiteral("B.BORDROTIPI"), QStringLiteral("B.CARIKOD"),
                             QStringLiteral("B.TARIH"), QStringLiteral("B.BORDRONO")};
    // Newest slips come first, and within the same TARIH the highest BORNOSAG. The left join also
    // lists slips whose account has no row, where the reports leave them out.
    fisListesiniAc(ds,
                   QStringLiteral("B.INDEXNO, B.BORDRONO, CAST(B.TARIH AS DATE) AS TARIH, B.CARIKOD, C.ADISOYADI, "
                                  "B.ACIKLAMA, B.TOPLAMTUTAR"),
                   a.tablo + QStringLiteral(" LEFT JOIN CARI_BASLIK C ON C.CARIKOD = B.CARIKOD"),
                   fisListeKosulu(a, static_cast<int>(tur), f), QStringLiteral("B.TARIH DESC, B.BORNOSAG DESC"));
}

} // namespace darvo::accounts
