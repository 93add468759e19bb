/*
 * Turns barcode scans at the counter into saved invoice lines. A scan goes through tara(): the
 * header is saved, the stock is looked up, and satirEkle runs the line entry while TaramaPortu
 * gathers the warnings into the status text it returns. Saving a new invoice goes through two
 * header events: one notes that the record is being inserted, the other moves the user's number on
 * and remembers the customer, cash box and staff member. The remembered values sit in one static
 * shared by the whole process, so the next invoice finds them even in another BarkodluSatis
 * object.
 */
#include "invoices/BarkodluSatis.h"

#include "core/ErrorTranslation.h"
#include "core/Pickers.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/Errors.h"
#include "db/Transaction.h"
#include "document/ParaFisi.h"
#include "shell/Kullanicilar.h"
#include "stock/StokYardimcilari.h"

#include <QScopedValueRollback>
#include <QSqlQuery>

namespace darvo::invoices {

namespace {

// Returned by reference, so kaydedildi() and unut() change the one stored value in place. Until
// the first save its firma is empty.
BarkodluSatis::Hatirlanan& sonKaydedilen()
{
    static BarkodluSatis::Hatirlanan h;
    return h;
}

} // namespace

DocumentSpec barkodluSatisTanimi()
{
    DocumentSpec s = satisFaturasiTanimi();
    // The counter keeps the number when the series is typed over.
    s.seriesTypingClearsNumber = false;
    s.rightsCode = QStringLiteral("a053");
    s.backDateLockCode = QStringLiteral("a053");
    return s;
}

void TaramaPortu::warn(const QString& title, const QString& text)
{
    if (taraniyor)
        uyarilar << text;
    else
        m_asil.warn(title, text);
}

bool TaramaPortu::satirHazirla(Dataset& baslik, Dataset& satirlar)
{
    if (baslik.isEditing())
        baslik.post();
    if (!baslik.isActive() || baslik.isEmpty())
        return false;
    // The typed line is dropped only after the header is saved and found; a header save that
    // throws leaves the line as it was.
    if (satirlar.isEditing())
        satirlar.cancel();
    return true;
}

TaramaSonucu TaramaPortu::satirEkle(Dataset& baslik, Dataset& satirlar, const QString& stokKodu,
                                    const std::function<bool()>& ekle)
{
    // Puts the flag back on every way out, also when an exception not caught below passes through;
    // otherwise the port would go on swallowing the window's warnings.
    const QScopedValueRollback<bool> bayrak(taraniyor, true);
    uyarilar.clear();
    bool eklendi = false;
    try {
        eklendi = ekle();
    } catch (const SilentAbort&) {
        // A refusal of the document's own (an invoiced slip takes no more
        // items) said its reason to the kept warnings.
        if (satirlar.isEditing())
            satirlar.cancel();
    } catch (const DatabaseError& e) {
        // The line must leave edit before the lines are read again. Lines and header are then both
        // reread from the database, and the translated error replaces the warnings gathered so
        // far.
        if (satirlar.isEditing())
            satirlar.cancel();
        satirlar.refresh();
        baslik.refreshRecord();
        return {false, translateErrorMessage(e.message())};
    }
    // A line that was added may still carry warnings, so a filled durum does not mean refusal;
    // eklendi decides. Two warnings "A" and "B" become "A  B".
    QString durum = uyarilar.join(QStringLiteral("  "));
    if (!eklendi && durum.isEmpty())
        durum = QStringLiteral("Satır Kaydedilemedi : ") + stokKodu;
    return {eklendi, durum};
}

void TaramaPortu::birerSay(Dataset& satirlar)
{
    // Set while the line is filled, so the line's own checks before its
    // save (serial numbers among them) see the quantity it is saved with.
    satirlar.onFieldChange += [this](Dataset& s, int alan) {
        if (!taraniyor || s.state() != Dataset::State::Insert || alan != s.fieldIndex(QStringLiteral("MIKTAR")))
            return;
        // A card quantity of 0 becomes 1, while 3 stays 3. Should setting the value raise this
        // event again, 1 fails the test and the handler ends there.
        if (Decimal::fromVariant(s.value(alan)) <= Decimal(0))
            s.setValue(alan, QVariant::fromValue(Decimal(1)));
    };
}

QString BarkodluSatis::faturaSilSorusu()
{
    return QStringLiteral("Fatura silinsinmi?");
}

QString BarkodluSatis::kalemSilSorusu()
{
    return QStringLiteral("Fatura Kalemi silinsinmi?");
}

QString BarkodluSatis::bulunamadiMesaji()
{
    return QStringLiteral("Kayıt Bulunamadı");
}

BarkodluSatis::Hatirlanan BarkodluSatis::hatirlanan()
{
    return sonKaydedilen();
}

void BarkodluSatis::unut()
{
    sonKaydedilen() = {};
}

std::unique_ptr<Document> BarkodluSatis::belgeOlustur(const QSqlDatabase& db)
{
    return std::make_unique<Document>(db, barkodluSatisTanimi());
}

// TaramaPortuSahibi stands first among the bases so that tarama is already built when
// SatisFaturasi takes it as its port. Swapping the bases would hand over a port not yet
// constructed.
BarkodluSatis::BarkodluSatis(Document& belge, UserPort& port)
    : detail::TaramaPortuSahibi(port), SatisFaturasi(belge, tarama)
{
    // The sales invoice's handler is copied out before it is replaced, so the new one can call it
    // first and then lay the counter's values over its defaults.
    auto satisVarsayilanlari = m_belge.newSlipDefaults;
    m_belge.newSlipDefaults = [this, satisVarsayilanlari](Dataset& b) {
        if (satisVarsayilanlari)
            satisVarsayilanlari(b);
        yeniBarkodFaturasi(b);
    };
    // After the sales invoice's own checks.
    baslik().beforePost += [this](Dataset& b) { m_yeniKaydediliyor = b.state() == Dataset::State::Insert; };
    baslik().afterPost += [this](Dataset& b) { kaydedildi(b); };
    tarama.birerSay(satirlar());
}

BarkodluSatis::~BarkodluSatis() = default;

void BarkodluSatis::yeniBarkodFaturasi(Dataset& b)
{
    // A counter sale is paid in cash.
    b.setValue(QStringLiteral("ACIKKAPALI"), 1);
    // The number is asked for the series the header holds by now, so this has to run after the
    // sales defaults.
    b.setValue(QStringLiteral("FATNOSAG"), m_belge.nextNumber(b.text(QStringLiteral("FATNOSOL"))));
    const Hatirlanan& h = sonKaydedilen();
    if (h.firma != m_db.databaseName())
        return;
    // A remembered value that is empty is not written, so it cannot wipe out what the defaults put
    // there.
    if (!h.cariKod.isEmpty())
        b.setValue(QStringLiteral("CARIKOD"), h.cariKod);
    if (!h.kasaKodu.isEmpty())
        b.setValue(QStringLiteral("KASAKODU"), h.kasaKodu);
    if (!h.personel.isEmpty())
        b.setValue(QStringLiteral("PERSONEL"), h.personel);
}

void BarkodluSatis::kaydedildi(Dataset& b)
{
    // The exchange clears the flag as it reads it, so one insert is counted once; saving a
    // correction of an older invoice returns here and moves neither the number nor the remembered
    // values.
    if (!std::exchange(m_yeniKaydediliyor, false))
        return;
    // The user's series and last number follow the sales saved here (the
    // same user may be saving on another workstation at the same moment).
    runWrite(m_db, QStringLiteral("EXECUTE PROCEDURE KULLANICI_FATURA_NO_YAZ (?, ?, ?)"),
             {aktifKullaniciAdi(), b.text(QStringLiteral("FATNOSOL")).left(3), b.toLongLong(QStringLiteral("FATNOSAG"))});
    // Stored after the number is written: if that write throws, the values of the sale before
    // stay.
    sonKaydedilen() = {m_db.databaseName(), b.text(QStringLiteral("CARIKOD")).trimmed(), b.text(QStringLiteral("KASAKODU")).trimmed(),
                       b.text(QStringLiteral("PERSONEL")).trimmed()};
}

TaramaSonucu BarkodluSatis::tara(const QString& barkod, const std::function<Decimal(const Decimal&)>& fiyatSor)
{
    const QString kod = barkod.trimmed();
    if (kod.isEmpty())
        return {};
    // Lines need a saved invoice.
    if (!TaramaPortu::satirHazirla(baslik(), satirlar()))
        return {};
    const auto stok = stock::hizliStokBul(m_db, stock::HizliArama::Barkod, kod, tarama, true);
    if (!stok)
        return {false, bulunamadiMesaji() + QStringLiteral(" : ") + kod};
    return tarama.satirEkle(baslik(), satirlar(), stok->STOKKODU,
                            [&] { return m_satirlar->hizliGiris(stok->STOKKODU, fiyatSor); });
}

bool BarkodluSatis::faturaSil()
{
    Dataset& b = baslik();
    if (!b.isActive() || b.isEmpty() || b.state() == Dataset::State::Insert)
        return false;
    if (!m_port.ask(faturaSilSorusu()))
        return false;
    Dataset& s = satirlar();
    // Open edits are dropped only after the question is confirmed, the line before its header, so
    // that a "no" costs the user nothing and the removal works on the saved record.
    if (s.isEditing())
        s.cancel();
    if (b.isEditing())
        b.cancel();
    // The invoice's lines go with it; a new invoice starts.
    b.remove();
    return true;
}

bool BarkodluSatis::kalemSil()
{
    Dataset& s = satirlar();
    if (!s.isActive() || s.isEmpty())
        return false;
    // A line not yet saved is dropped without a question, and the answer is false because nothing
    // was deleted from the database.
    if (s.state() == Dataset::State::Insert) {
        s.cancel();
        return false;
    }
    if (!m_port.ask(kalemSilSorusu()))
        return false;
    s.remove();
    return true;
}

void BarkodluSatis::duzelt()
{
    Dataset& b = baslik();
    // An empty table whose header is in edit still counts: that is the first invoice being typed,
    // and it can be saved.
    if (!b.isActive() || (b.isEmpty() && !b.isEditing()))
        return;
    if (b.isEditing())
        b.post();
    else
        b.edit();
}

QString BarkodluSatis::kasaAdi() const
{
    Dataset& b = m_belge.header();
    return b.isActive() ? darvo::kasaAdi(m_db, b.text(QStringLiteral("KASAKODU"))) : QString();
}

bool BarkodluSatis::personelSec()
{
    Dataset& b = baslik();
    if (!b.isActive() || (b.isEmpty() && !b.isEditing()))
        return false;
    const auto secim = Pickers::pick<PersonnelPicker>();
    if (!secim || secim->personelKodu.trimmed().isEmpty())
        return false;
    // A header opened only for this change is saved at once; one the user was already editing
    // stays open, so the rest of the typing is not saved early.
    const bool kaydet = !b.isEditing();
    if (kaydet)
        b.edit();
    b.setValue(QStringLiteral("PERSONEL"), secim->personelKodu.trimmed());
    if (kaydet)
        b.post();
    return true;
}

} // namespace darvo::invoices
