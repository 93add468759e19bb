/*
 * The rules of the bank entry and exit slips live here, on top of the general money slip in
 * ParaFisi. The constructor gives the base a storage and numbering description for the slip's
 * kind, then installs the defaults of new slips and lines. A line gets its kind through turYaz;
 * ilgiliSec reads that kind, opens the matching picker and passes the answer to one of the writing
 * methods. Those methods work on the document's current line and do nothing unless it is being
 * edited. Before a line is accepted, satirKontrol refuses a transfer to the slip's own bank and
 * fills in a missing due date.
 */
#include "treasury/BankaFisi.h"

#include "accounts/AccountPicks.h"
#include "accounts/SlipLookups.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/EngineErrors.h"
#include "shell/ExchangeRates.h"
#include "shell/Kullanicilar.h"
#include "treasury/TreasuryPicks.h"

#include <QSqlQuery>

namespace darvo::treasury {

// Both descriptions are built once, on the first call, and live until the program ends, so callers
// may keep the reference. A kind other than Giris gets the exit slip's texts.
const BankaFisTanim& bankaFisTanim(BankaFisTuru tur)
{
    static const BankaFisTanim giris{
        BankaFisTuru::Giris,
        QStringLiteral("Banka Giriş Fişi"),
        QStringLiteral("Bankaya Giriş Fişi (Para Yatırma / Tahsile Çek - Senet Giriş / Gelen Havale)"),
        QStringLiteral("Banka Borç Dekontu"),
        QStringLiteral("Banka Giriş Fişi Liste"),
        QStringLiteral("TF_Banka_Giris_Fisi"),
    };
    static const BankaFisTanim cikis{
        BankaFisTuru::Cikis,
        QStringLiteral("Banka Çıkış Fişi"),
        QStringLiteral("Bankadan Çıkış Fişi (Para Çekme / Tahsile Çek - Senet İade Alış / Giden Havele)"),
        QStringLiteral("Banka Alacak Dekontu"),
        QStringLiteral("Banka Çıkış Fişi Liste"),
        QStringLiteral("TF_Banka_Cikis_Fisi"),
    };
    return tur == BankaFisTuru::Giris ? giris : cikis;
}

QString kullaniciBankaSerisi(const QSqlDatabase& db) { return currentUserSetting(db, "BANKAFISSERINO"); }
QString kullaniciPersoneli(const QSqlDatabase& db) { return currentUserSetting(db, "BAGLI_PERSONEL"); }

// The account number comes last, so it is what the final cut shortens. With a name of 20 letters,
// a bank name of 12 and an account number of 10, the parts take 15 + 3 + 12 + 3 = 33 places,
// leaving 7 for the number, whose last 3 characters are lost.
QString karsiAciklamasi(const QString& ad, const QString& bankaAdi, const QString& hesapNo)
{
    return (ad.left(15) + QStringLiteral(" / ") + bankaAdi + QStringLiteral(" / ") + hesapNo).left(40);
}

DocumentSpec bankaFisiTanimi(BankaFisTuru tur)
{
    // Entry and exit slips share the table: each form reads its own, both
    // number a series together, each checks its own numbers taken; a number
    // the other kind holds is stopped by the unique visible number and
    // restarts the slip like a taken one.
    DocumentSpec s = moneySlipSpec(QStringLiteral("BANKA_BORDRO"), QStringLiteral("BANKA_BORDRO_HAREKET"),
                                   QStringLiteral("BORDROTIPI"), static_cast<int>(tur), QStringLiteral("BANKAKOD"),
                                   bankaSatir::Nakit, QStringLiteral("Bordrono Girilmemiş. Lüten Giriniz !"));
    // A new line's S_MERKEZI is set from the session by newLineDefaults in the constructor.
    s.centreField.clear();
    // A new line has no due date: entering its column asks for one with the
    // slip's date preset (vadeSec), and a line saved without it takes that
    // date (satirKontrol).
    s.lineDueField.clear();
    // Only the exit slip has a fixed series. The entry slip's comes from the user's own setting,
    // written to BORNOSOL when a new slip starts.
    s.defaultSeries = tur == BankaFisTuru::Cikis ? QStringLiteral("BÇ") : QString();
    s.seriesTypingClearsNumber = true;
    // The bank card's slip buttons name the bank; the bank has no currency,
    // so lines are not held to one.
    s.openerAccountField = QStringLiteral("BANKAKOD");
    s.rightsCode = QStringLiteral("a072");
    s.backDateLockCode = QStringLiteral("a051");
    return s;
}

// The base is constructed before m_tur, so the description is made from the parameter and not from
// the member. The callbacks below capture this and read m_tur and m_db when they run; the object
// must therefore stay in place for as long as its document can call them.
BankaFisi::BankaFisi(const QSqlDatabase& db, BankaFisTuru tur)
    : ParaFisi(db, bankaFisiTanimi(tur), QStringLiteral("BANKA_HAREKET_TIPLERI"), &rateOn), m_tur(tur)
{
    Document& b = *m_belge;
    b.newSlipDefaults = [this](Dataset& h) {
        if (m_tur == BankaFisTuru::Giris)
            h.setValue(QStringLiteral("BORNOSOL"), kullaniciBankaSerisi(m_db));
        const QString personel = kullaniciPersoneli(m_db);
        // A user without a linked employee leaves PERSONEL untouched instead of having an empty
        // code written into it.
        if (!personel.isEmpty())
            h.setValue(QStringLiteral("PERSONEL"), personel);
    };
    b.newLineDefaults = [this](Dataset& l) {
        // The exit slip's line has no kind until one is chosen.
        if (m_tur == BankaFisTuru::Cikis)
            l.setValue(QStringLiteral("ISLEMKODU"), QVariant());
        // The session keeps the centre as text. " 12 " is written as 12, while an empty or
        // non-numeric text fails the conversion and leaves the field as it was.
        bool ok = false;
        const int centre = Session::instance().Ayarlar.OturumSMerkezi.trimmed().toInt(&ok);
        if (ok)
            l.setValue(QStringLiteral("S_MERKEZI"), centre);
        l.setValue(QStringLiteral("PARABIRIMI"), 0);
    };
}

BankaFisi::~BankaFisi() = default;

// The loop counts on the kind constants being consecutive. Giris stops at Cari and yields 0 to 5,
// Cikis goes on to Gider and yields 0 to 7. turYaz checks against this same list, so a change here
// alters both what is offered and what is accepted.
QList<int> BankaFisi::popupTurleri() const
{
    QList<int> out;
    const int son = m_tur == BankaFisTuru::Giris ? bankaSatir::Cari : bankaSatir::Gider;
    for (int t = bankaSatir::Nakit; t <= son; ++t)
        out << t;
    return out;
}

bool BankaFisi::turYaz(int tur)
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return false;
    if (!popupTurleri().contains(tur)) {
        soyle(QStringLiteral("Hata"), QStringLiteral("Banka Giriş Fişi ile Personel ve Genel Gider İşlemi Yapılamaz"));
        // Cancelling throws away the whole line being entered, including values already typed, and
        // not just the refused kind. The caller must not go on writing to that line after false.
        l.cancel();
        return false;
    }
    l.setValue(QStringLiteral("ISLEMKODU"), tur);
    return true;
}

QString BankaFisi::turdanSonrakiAlan() const
{
    return m_belge->lines().toInt(QStringLiteral("ISLEMKODU")) == bankaSatir::Nakit ? QStringLiteral("KASAKODU")
                                                                                    : QStringLiteral("PORTFOYNO");
}

bool BankaFisi::evrakSatiri() const
{
    const Dataset& l = m_belge->lines();
    // A slip with no saved lines can still have its first one in entry, so an empty dataset is
    // turned away only when nothing is being edited.
    if (!l.isActive() || (l.isEmpty() && !l.isEditing()))
        return false;
    const QVariant v = l.value(QStringLiteral("ISLEMKODU"));
    return !v.isNull() && (v.toInt() == bankaSatir::Cek || v.toInt() == bankaSatir::Senet);
}

// The code is taken from the slip's head, so the bank must be chosen before items are picked. A
// code without a bank card passes an empty name.
LodgedItemPicker::Args BankaFisi::evrakSecimArgs(bool cek) const
{
    const QString kod = m_belge->header().text(QStringLiteral("BANKAKOD")).trimmed();
    return {cek, kod, banka(kod).adi};
}

// The kind must be set first: a null kind ends here and is not taken for 0, a cash line.
// Cancelling does not act alike everywhere: for cash and transfers it clears what the line held,
// while for cheques, notes and parties it leaves the line as it was.
bool BankaFisi::ilgiliSec()
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing() || l.value(QStringLiteral("ISLEMKODU")).isNull())
        return false;
    const int tur = l.toInt(QStringLiteral("ISLEMKODU"));
    switch (tur) {
    case bankaSatir::Nakit: {
        // A cancelled picker writes an empty box, as it does on the slip.
        const auto c = Pickers::pick<CashBoxPicker>(CashBoxPicker::Args{0, QString()});
        kasaYaz(c ? c->kasaKodu : QString(), c ? c->paraBirimi : 0);
        return c && !c->kasaKodu.isEmpty();
    }
    case bankaSatir::Cek:
    case bankaSatir::Senet: {
        std::optional<QList<SecilenEvrak>> secilen;
        // An entry slip takes items out of the portfolio to lodge them; an exit slip offers those
        // lodged at its own bank. Confirming with nothing marked writes no line and returns false,
        // like a cancel.
        if (m_tur == BankaFisTuru::Giris) {
            PortfolioItemPicker::Args a;
            a.uye = tur == bankaSatir::Cek ? PortfolioItemPicker::Uye::CeklerCirolama
                                           : PortfolioItemPicker::Uye::SenetlerCirolama;
            secilen = Pickers::pick<PortfolioItemPicker>(a);
        } else {
            secilen = Pickers::pick<LodgedItemPicker>(evrakSecimArgs(tur == bankaSatir::Cek));
        }
        return secilen && evrakYaz(*secilen) > 0;
    }
    case bankaSatir::Dekont:
        l.setValue(QStringLiteral("ACIKLAMA"), tanim().dekont);
        return true;
    case bankaSatir::Virman: {
        const auto c = Pickers::pick<BankPicker>();
        virmanYaz(c ? c->bankaKodu : QString(), c ? c->aciklama : QString());
        return c && !c->bankaKodu.isEmpty();
    }
    case bankaSatir::Cari:
        return karsiSec<AccountPicker>(&AccountChoice::code, &AccountChoice::name);
    case bankaSatir::Personel:
        // The slip's kind is tested before karsiSec, so on an entry slip the picker never opens.
        return m_tur == BankaFisTuru::Cikis
            && karsiSec<PersonnelPicker>(&PersonnelChoice::personelKodu, &PersonnelChoice::adiSoyadi);
    case bankaSatir::Gider:
        return m_tur == BankaFisTuru::Cikis && karsiSec<ExpenseItemPicker>(&ItemChoice::code, &ItemChoice::name);
    default:
        return false;
    }
}

// An empty code is stored as null. The currency goes in before fillDayRate is called, so that the
// rate is filled for the new box's currency and not for the previous one.
void BankaFisi::kasaYaz(const QString& kasaKodu, int paraBirimi)
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return;
    l.setValue(QStringLiteral("KASAKODU"), kasaKodu.isEmpty() ? QVariant() : QVariant(kasaKodu));
    l.setValue(QStringLiteral("PARABIRIMI"), paraBirimi);
    m_belge->fillDayRate();
}

// The other bank's code goes into PORTFOYNO, the field satirKontrol later compares with the slip's
// own bank.
void BankaFisi::virmanYaz(const QString& bankaKodu, const QString& aciklama)
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return;
    l.setValue(QStringLiteral("PORTFOYNO"), bankaKodu);
    l.setValue(QStringLiteral("ACIKLAMA"), aciklama.left(40));
}

// The bank's name and account number are read through the slip head's BANKAKOD at the moment of
// writing. If no card is found both are empty and only the separators follow the name.
void BankaFisi::karsiYaz(const QString& kod, const QString& ad)
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing())
        return;
    const BankaBilgisi b = banka(m_belge->header().text(QStringLiteral("BANKAKOD")));
    l.setValue(QStringLiteral("PORTFOYNO"), kod);
    l.setValue(QStringLiteral("ACIKLAMA"), karsiAciklamasi(ad, b.adi, b.hesapNo));
}

// The first item fills the line already being entered, and each later one gets an appended line,
// because posting ends the edit. Three marked items thus give one filled line, two appended ones
// and the result 3. The kind is read once before the loop, since an appended line starts with its
// defaults, which on an exit slip means no kind at all.
int BankaFisi::evrakYaz(const QList<SecilenEvrak>& secilen)
{
    Dataset& l = m_belge->lines();
    if (secilen.isEmpty() || !l.isEditing())
        return 0;
    const int tur = l.toInt(QStringLiteral("ISLEMKODU"));
    int yazilan = 0;
    satirlariYaz([&] {
        for (const SecilenEvrak& e : secilen) {
            if (!l.isEditing())
                l.append();
            l.setValue(QStringLiteral("ISLEMKODU"), tur);
            l.setValue(QStringLiteral("PORTFOYNO"), e.anahtar);
            l.setValue(QStringLiteral("ACIKLAMA"), e.aciklama.left(40));
            l.setValue(QStringLiteral("VADE"), QDateTime(e.vade, QTime(0, 0)));
            l.setValue(QStringLiteral("TUTARI"), *Decimal::parse(e.tutar));
            l.setValue(QStringLiteral("PARABIRIMI"), e.paraBirimi);
            // The lira, 0, needs no day rate; for another currency the rate must be filled before
            // the post closes the line.
            if (e.paraBirimi != 0)
                m_belge->fillDayRate();
            l.post();
            ++yazilan;
        }
    });
    return yazilan;
}

// Cheque and note lines are refused because their due date belongs to the item. A slip without a
// valid date opens the prompt with no preset.
bool BankaFisi::vadeSec()
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing() || evrakSatiri())
        return false;
    const QDate tarih = m_belge->header().date(QStringLiteral("TARIH"));
    const auto d = Pickers::pick<DatePrompt>(
        DatePrompt::Args{QStringLiteral("Vade Tarihi"), 0, tarih.isValid() ? tarih.toString(QStringLiteral("dd/MM/yyyy")) : QString()});
    if (!d || !d->isValid())
        return false;
    l.setValue(QStringLiteral("VADE"), QDateTime(*d, QTime(0, 0)));
    return true;
}

void BankaFisi::kurSecildi(int paraBirimi, const Decimal& kur)
{
    Dataset& l = m_belge->lines();
    if (!l.isEditing() || paraBirimi == 0 || evrakSatiri())
        return;
    // The chosen rate is written directly, without fillDayRate, so the line carries the rate the
    // user picked and not one looked up for the day.
    l.setValue(QStringLiteral("PARABIRIMI"), paraBirimi);
    l.setValue(QStringLiteral("PARAKUR"), kur);
}

void BankaFisi::satirKontrol(Dataset& satir)
{
    const int tur = satir.toInt(QStringLiteral("ISLEMKODU"));
    const QString kod = satir.text(QStringLiteral("PORTFOYNO")).trimmed();
    // Both codes are trimmed, so with B1 as the slip's bank a transfer to "B1 " is refused too.
    // The message is shown before the throw, which also skips the due date step below.
    if (tur == bankaSatir::Virman && kod == m_belge->header().text(QStringLiteral("BANKAKOD")).trimmed()) {
        soyle(QStringLiteral("Hata"), QStringLiteral("Aynı Bankaya Virman Yapılamaz! Banka Seçimini Kontrol Ediniz"));
        throw SilentAbort();
    }
    // A line whose due date was never asked for falls due on the slip's
    // date, the date its prompt would have offered; refused, the amount
    // typed would wait on a column the user never reached.
    const QDate tarih = m_belge->header().date(QStringLiteral("TARIH"));
    // A date already on the line is kept, and if the slip's own date is not valid VADE stays null.
    if (satir.isNull(QStringLiteral("VADE")) && tarih.isValid())
        satir.setValue(QStringLiteral("VADE"), QDateTime(tarih, QTime(0, 0)));
}

// The braces fill BankaBilgisi by position, so the select list must keep the order name, branch,
// account number, YETKILI. An unknown code gives four empty texts and no error.
BankaFisi::BankaBilgisi BankaFisi::banka(const QString& bankaKodu) const
{
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT BANKAADI, SUBEADI, HESAPNO, YETKILI FROM BANKA "
                                          "WHERE BANKAKODU = CAST(? AS VARCHAR(40))"),
                           {bankaKodu.trimmed()});
    if (!q.next())
        return {};
    return {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
            q.value(3).toString().trimmed()};
}

// A blank code is answered without a query. A code with no employee record comes back as the code
// itself, so the user still sees what the slip holds.
QString BankaFisi::personelAdi(const QString& personelKodu) const
{
    if (personelKodu.trimmed().isEmpty())
        return QStringLiteral("<Seçimsiz>");
    QSqlQuery q = runQuery(m_db,
                           QStringLiteral("SELECT ADISOYADI FROM PERSONEL WHERE PERSONELKODU = CAST(? AS VARCHAR(40))"),
                           {personelKodu.trimmed()});
    return q.next() ? q.value(0).toString().trimmed() : personelKodu.trimmed();
}

} // namespace darvo::treasury
