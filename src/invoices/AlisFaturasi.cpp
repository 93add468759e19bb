/*
 * Applies the purchase invoice's own rules on top of the shared invoice rules: the document
 * definition, the defaults of a new slip, the checks on leaving the number boxes, and the
 * conditions for a transfer to expenses. The number is the supplier's, so an invoice counts as
 * already entered by number and supplier together. The definition sets this up; leaving the number
 * box or choosing the supplier triggers the comparison through m_belge.
 */
#include "invoices/AlisFaturasi.h"

#include "accounts/AccountPicks.h"
#include "accounts/GiderGelir.h"
#include "core/Pickers.h"
#include "core/UserPort.h"
#include "db/Errors.h"
#include "invoices/Faturalar.h"
#include "shell/ExchangeRates.h"
#include "db/Connection.h"

#include <QSqlQuery>

namespace darvo::invoices {

QString AlisFaturasi::girilmisMesaji()
{
    return QStringLiteral("Fatura Daha Önceden Girilmiş");
}

QString AlisFaturasi::numaraBosMesaji()
{
    return faturaNoBosMesaji();
}

DocumentSpec alisFaturasiTanimi()
{
    // The general invoice definition is the base, and the lines below overwrite parts of it, so
    // they have to follow this call.
    DocumentSpec s = faturaTanimi(FaturaTipi::Alis);
    // The supplier's number is typed series first.
    s.emptyNumberFocusField = QStringLiteral("FATNOSOL");
    tedarikciNumaralamasi(s, AlisFaturasi::girilmisMesaji());
    s.rightsCode = QStringLiteral("a051");
    s.backDateLockCode = QStringLiteral("a051");
    return s;
}

void tedarikciNumaralamasi(DocumentSpec& s, const QString& girilmisMesaji)
{
    // Ties a number to its supplier: number 15 of supplier A and number 15 of supplier B can both
    // be entered, a second 15 of A is reported as taken.
    s.numberOwnerField = QStringLiteral("CARIKOD");
    s.takenNumberText = girilmisMesaji;
    s.numberCheckedOnLeave = true;
}

std::unique_ptr<Document> AlisFaturasi::belgeOlustur(const QSqlDatabase& db)
{
    return std::make_unique<Document>(db, alisFaturasiTanimi());
}

AlisFaturasi::AlisFaturasi(Document& belge, UserPort& port)
    : FaturaKurallari(belge, port, faturaSatirKurallari(belge, false), [] {
          // A cancelled choice stays an empty optional, distinct from an item with an empty code.
          const auto kalem = Pickers::pick<ExpenseItemPicker>();
          return kalem ? std::optional<QString>(kalem->code) : std::nullopt;
      })
{
    // The defaults are assigned and replace an earlier function, while the check before posting is
    // added to those already there. Both capture this, so the object must live as long as the
    // document can call them.
    m_belge.newSlipDefaults = [this](Dataset& b) { yeniFaturaVarsayilanlari(b); };
    baslik().beforePost += [this](Dataset& b) { ortakKayitKontrolleri(b); };
}

AlisFaturasi::~AlisFaturasi() = default;

void AlisFaturasi::yeniFaturaVarsayilanlari(Dataset& b)
{
    // 0 is an open invoice; giderEngeli() treats 1 as closed.
    b.setValue(QStringLiteral("ACIKKAPALI"), 0);
    b.setValue(QStringLiteral("KDVDAHIL"), 0);
    b.setValue(QStringLiteral("IADE"), 0);
    b.setValue(QStringLiteral("PARABIRIMI"), TurkLirasiNo);
    // The rate belongs to the currency set above: Turkish lira counts 1 to 1.
    b.setValue(QStringLiteral("PARAKUR"), Decimal(1));
    b.clearValue(QStringLiteral("FATNOSOL"));
    b.clearValue(QStringLiteral("FATNOSAG"));
}

bool AlisFaturasi::seriKutusundanCikis()
{
    Dataset& b = baslik();
    // Outside editing the cursor may leave freely; spaces alone count as an empty series.
    if (!b.isEditing() || !b.text(QStringLiteral("FATNOSOL")).trimmed().isEmpty())
        return true;
    // The cursor stays; the user hears why.
    m_port.warn(QStringLiteral("Uyarı"), numaraBosMesaji());
    return false;
}

bool AlisFaturasi::numaraKutusundanCikis()
{
    Dataset& b = baslik();
    if (!b.isEditing())
        return true;
    if (b.text(QStringLiteral("FATNOSAG")).trimmed().isEmpty()) {
        m_port.warn(QStringLiteral("Uyarı"), numaraBosMesaji());
        return false;
    }
    // The same number of the same supplier: that invoice is shown instead,
    // and the cursor goes on.
    m_belge.checkNumberOnLeave();
    return true;
}

bool AlisFaturasi::cariSecildi(const QString& cariKod)
{
    Dataset& b = baslik();
    if (b.state() != Dataset::State::Insert)
        return false;
    // The supplier has to be in the header before the check below, which compares the number
    // within that supplier.
    b.setValue(QStringLiteral("CARIKOD"), cariKod);
    // A number typed before the supplier is checked for this supplier now.
    if (!b.text(QStringLiteral("FATNOSAG")).trimmed().isEmpty())
        m_belge.checkNumberOnLeave();
    return true;
}

QString AlisFaturasi::odemeAciklamasi() const
{
    return m_belge.header().text(QStringLiteral("FATNO")) + QStringLiteral(" Nolu Alış Faturasının");
}

QString AlisFaturasi::irsaliyeNo() const
{
    const Dataset& b = m_belge.header();
    if (!b.isActive() || b.isEmpty() || b.isNull(QStringLiteral("IRSNO")))
        return {};
    // The header's IRSNO holds the INDEXNO of the dispatch note, while the column of the same name
    // in IRSALIYE is the number to show. If no such row exists, the result is empty.
    QSqlQuery q = runQuery(m_db, QStringLiteral("SELECT IRSNO FROM IRSALIYE WHERE INDEXNO = ?"),
                           {b.value(QStringLiteral("IRSNO"))});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QString AlisFaturasi::giderEngeli() const
{
    const Dataset& b = m_belge.header();
    // An empty return means nothing stands in the way. The unsaved invoice is ruled out first,
    // because the lookup below needs the INDEXNO of a saved one.
    if (!b.isActive() || b.isEmpty() || b.state() == Dataset::State::Insert)
        return QStringLiteral("Fatura Kaydedilmeden Gidere Aktarılamaz !..");
    if (b.toInt(QStringLiteral("ACIKKAPALI")) == 1)
        return QStringLiteral("Kapalı Fatura Gidere Aktarılamaz !..");
    // An invoice without expense lines gives no slip; one transferred
    // before shows its slip there.
    const FaturaGiderAktarimi aktarim =
        faturaGiderAktarimi(m_belge.database(), b.toLongLong(QStringLiteral("INDEXNO")));
    if (aktarim.durum == FaturaGiderAktarimi::Durum::GiderKalemiYok)
        return aktarim.mesaj();
    return {};
}

} // namespace darvo::invoices
