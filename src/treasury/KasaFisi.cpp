/*
 * Runs the entry of cash receipts and cash payments through one class, with the slip's kind
 * choosing the texts, the number series, the line kinds and the checks. A line goes through its
 * steps in order: turYaz writes the kind into ISLEMKODU, then ilgiliSec reads that kind back to
 * choose a picker, or ilgiliYaz takes a code as given, and both end with the day's rate.
 * satirKontrol judges the filled line and can stop it. Apart from the slip's kind the steps share
 * only the document's header and current line, so the kind must be written before the counterpart
 * is asked for.
 */
#include "treasury/KasaFisi.h"

#include "accounts/AccountPicks.h"
#include "accounts/SlipLookups.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "shell/ExchangeRates.h"
#include "shell/Kullanicilar.h"
#include "treasury/TreasuryPicks.h"

#include <QSqlQuery>

namespace darvo::treasury {

// Both descriptions are built on first use and live until the program ends, so the returned
// reference stays valid and can be kept. Any value other than Tahsilat gets the payment's texts.
const KasaFisTanim& kasaFisTanim(KasaFisTuru tur)
{
    static const KasaFisTanim tahsilat{
        KasaFisTuru::Tahsilat,
        QStringLiteral("Kasa Tahsilat Fisi"),
        QStringLiteral("          Kasa Tahsilat Fişi         (Nakit Giriş / Kasa Borç Dekont / Kasa Borç Virman)"),
        QStringLiteral("KASA TAHSİLAT FİŞİ"),
        QStringLiteral("   Kasa Tahsilat Fişi"),
        QStringLiteral("Kasa Giriş Fişi"),
        QStringLiteral("Kasa Giriş Fişi Liste"),
        QStringLiteral("TF_Kasa_Giris_Fisi"),
    };
    static const KasaFisTanim tediye{
        KasaFisTuru::Tediye,
        QStringLiteral("Kasa Ödeme Fişi"),
        QStringLiteral("                Kasa Tediye Fişi         (Nakit Çıkış / Kasa Alacak Dekont / Kasa Alacak "
                       "Virman)"),
        QStringLiteral("KASA TEDİYE FİŞİ"),
        QStringLiteral("   Kasa Tediye Fişi"),
        QStringLiteral("Kasa Çıkış Fişi"),
        QStringLiteral("Kasa Çıkış Fişi Liste"),
        QStringLiteral("TF_Kasa_Cikis_Fisi"),
    };
    return tur == KasaFisTuru::Tahsilat ? tahsilat : tediye;
}

QString kullaniciKasaSerisi(const QSqlDatabase& db)
{
    return currentUserSetting(db, "KASAFISSERINO");
}

DocumentSpec kasaFisiTanimi(KasaFisTuru tur)
{
    // Receipts and payments share the table: each form reads its own, both
    // number a series together, each checks its own numbers taken.
    DocumentSpec s = moneySlipSpec(QStringLiteral("KASA_FISI"), QStringLiteral("KASA_FISI_HAREKET"),
                                   QStringLiteral("FISTIPI"), static_cast<int>(tur), QStringLiteral("KASAKODU"),
                                   kasaSatir::Cari, QStringLiteral("Fiş no Girilmemiş. Lüten Giriniz !"));
    numberedByFisNo(s);
    s.lineItemField = QStringLiteral("CARI");
    // The receipt's series is the user's (set on each new slip below).
    s.defaultSeries = tur == KasaFisTuru::Tediye ? QStringLiteral("KÖ") : QString();
    // A series typed anew is numbered anew.
    s.seriesTypingClearsNumber = true;
    // The header's KASAKODU leads to the box's card in KASA, and PBIRIMI there gives the currency
    // whose rate the lines ask for.
    s.accountField = QStringLiteral("KASAKODU");
    s.accountTable = QStringLiteral("KASA");
    s.accountKeyField = QStringLiteral("KASAKODU");
    s.accountCurrencyField = QStringLiteral("PBIRIMI");
    s.rightsCode = QStringLiteral("a032");
    s.backDateLockCode = QStringLiteral("a032");
    return s;
}

// The base is built from the parameter tur because m_tur is set only after the base is complete.
KasaFisi::KasaFisi(const QSqlDatabase& db, KasaFisTuru tur)
    : ParaFisi(db, kasaFisiTanimi(tur), QStringLiteral("KASA_HAREKET_TIPLERI"), &rateOn), m_tur(tur)
{
    Document& b = *m_belge;
    // The closure keeps this, so it may run only while the slip object lives. The receipt's series
    // is asked for at each new slip and not in kasaFisiTanimi, which has no connection to read it
    // from.
    b.newSlipDefaults = [this](Dataset& h) {
        h.setValue(QStringLiteral("ACIKLAMA"), tanim().aciklama);
        if (m_tur == KasaFisTuru::Tahsilat)
            h.setValue(QStringLiteral("FISNOSOL"), kullaniciKasaSerisi(m_db));
    };
}

KasaFisi::~KasaFisi() = default;

QList<int> KasaFisi::popupTurleri() const
{
    QList<int> out;
    // Relies on the kinds being consecutive numbers from Cari to Gelir: a receipt yields 0, 1, 2,
    // 4, 5, 6 and a payment 0 to 5. A kind added after Gelir needs the upper bound moved.
    for (int t = kasaSatir::Cari; t <= kasaSatir::Gelir; ++t) {
        if ((m_tur == KasaFisTuru::Tahsilat && t == kasaSatir::Gider)
            || (m_tur == KasaFisTuru::Tediye && t == kasaSatir::Gelir))
            continue;
        out << t;
    }
    return out;
}

bool KasaFisi::turYaz(int tur)
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return false;
    if (m_tur == KasaFisTuru::Tahsilat && tur == kasaSatir::Gider) {
        soyle(QStringLiteral("Hata"), QStringLiteral("Kasa Tahsilat Fişi ile  Genel Gider İşlemi Yapılamaz"));
        // Cancel comes before append so that the refused line is dropped and the user goes on with
        // an empty one.
        l.cancel();
        l.append();
        return false;
    }
    l.setValue(QStringLiteral("ISLEMKODU"), tur);
    // ilgiliSec has no picker for a voucher, so its counterpart gets its fixed word here.
    if (tur == kasaSatir::Dekont)
        l.setValue(QStringLiteral("CARI"), QStringLiteral("Dekont"));
    return true;
}

bool KasaFisi::ilgiliSec()
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return false;
    std::optional<QString> kod;
    // A cancelled expense or income picker ends the column's entry there;
    // any other kind goes on to the day's rate, chosen or not.
    bool gelirGiderIptal = false;
    // The kind comes from the line itself, so turYaz must have run first. A case without a picker
    // leaves kod unset, which later counts as nothing chosen, not as a cancelled entry.
    switch (l.toInt(QStringLiteral("ISLEMKODU"))) {
    case kasaSatir::Cari:
        if (const auto c = Pickers::pick<AccountPicker>())
            kod = c->code;
        break;
    case kasaSatir::Banka:
        if (const auto c = Pickers::pick<BankPicker>())
            kod = c->bankaKodu;
        break;
    case kasaSatir::Personel:
        if (const auto c = Pickers::pick<PersonnelPicker>())
            kod = c->personelKodu;
        break;
    case kasaSatir::Gider:
        if (m_tur == KasaFisTuru::Tediye) {
            if (const auto c = Pickers::pick<ExpenseItemPicker>())
                kod = c->code;
            gelirGiderIptal = !kod;
        }
        break;
    case kasaSatir::Virman:
        // Other cash boxes only; the slip's own, typed, is refused when the
        // line is saved.
        if (const auto c = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{
                0, QStringLiteral("0"), std::nullopt, m_belge->header().text(QStringLiteral("KASAKODU")).trimmed()}))
            kod = c->kasaKodu;
        break;
    case kasaSatir::Gelir:
        if (m_tur == KasaFisTuru::Tahsilat) {
            if (const auto c = Pickers::pick<IncomeItemPicker>())
                kod = c->code;
            gelirGiderIptal = !kod;
        }
        break;
    default:
        break;
    }
    // Editing is tested a second time because the line may have left that state while a picker was
    // open; writing to it then would be wrong.
    if (gelirGiderIptal || !l.isEditing())
        return false;
    // A picker that returns an empty code counts as no choice: CARI keeps its value, the rate is
    // still read and the answer is false.
    const bool secildi = kod && !kod->isEmpty();
    if (secildi)
        l.setValue(QStringLiteral("CARI"), *kod);
    // The rate of the box's currency on the slip's date, read again on
    // every entry into the column: a slip redated since shows that day's.
    m_belge->fillDayRate();
    return secildi;
}

void KasaFisi::ilgiliYaz(const QString& kod)
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return;
    l.setValue(QStringLiteral("CARI"), kod);
    m_belge->fillDayRate();
}

void KasaFisi::satirKontrol(Dataset& satir)
{
    const int tur = satir.toInt(QStringLiteral("ISLEMKODU"));
    // Both codes are trimmed before they are compared, so "K1 " and "K1" are the same box.
    const QString kod = satir.text(QStringLiteral("CARI")).trimmed();
    // Both slips refuse a transfer to their own box, typed or chosen.
    if (tur == kasaSatir::Virman && kod == m_belge->header().text(QStringLiteral("KASAKODU")).trimmed()) {
        soyle(QStringLiteral("Hata"), QStringLiteral("Ayın Kasaya Virman Yapılamaz! Kasa Seçimini Kotrol Ediniz"));
        // The user has already been told why, so the exception only has to keep the row from being
        // written.
        throw SilentAbort();
    }
    if (m_tur == KasaFisTuru::Tediye && tur == kasaSatir::Personel) {
        // No card or no salary on it means nothing to compare with, and no warning. With a salary
        // of 5000 an advance of 5000 passes quietly and 5000.01 warns.
        const auto m = maas(kod);
        // A warning only: an advance above the salary is still paid.
        if (m && satir.decimal(QStringLiteral("TUTARI")) > *m)
            soyle(QStringLiteral("Uyarı"), QStringLiteral("Verilen Avans Personel Maaşındam Fazla"));
    }
}

std::optional<Decimal> KasaFisi::maas(const QString& personelKodu) const
{
    // The CAST gives the parameter its own width; otherwise it would take the column's, and a
    // longer code would raise an error where it should just find no employee.
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT MAAS FROM PERSONEL WHERE PERSONELKODU = CAST(? AS VARCHAR(40))"),
                           {personelKodu});
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return Decimal::fromVariant(q.value(0));
}

} // namespace darvo::treasury
