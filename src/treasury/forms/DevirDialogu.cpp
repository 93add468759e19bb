/*
 * Asks for an account's opening balance, starting from a proposed one. The constructor fills the
 * boxes from the proposal, devir() reads them back into a Devir, and valuesRead() uses that same
 * reading to decide whether the entry is acceptable. The currency and rate boxes exist only for a
 * bank, and their null pointers tell devir() to leave those fields alone.
 */
#include "treasury/forms/DevirDialogu.h"

#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

using treasury::Devir;
using treasury::HesapTuru;

namespace {

// An empty box counts as zero, while unreadable text gives no value. With a comma present the
// points are dropped as thousands marks, so "1.234,50" becomes "1234.50". Without one the point
// stays as the decimal mark, so "1.234" is a little over one, not a thousand.
std::optional<Decimal> tutarOku(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    if (t.isEmpty())
        return Decimal(0);
    // Typed the Turkish way ("1.234,50") or with a point as the separator.
    if (t.contains(QLatin1Char(',')))
        t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::parse(t);
}

} // namespace

DevirDialogu::DevirDialogu(HesapTuru tur, const QString& kod, const QString& ad, const Devir& oneri,
                           const Choices& paraBirimleri, QWidget* parent)
    : OpeningBalanceDialog(parent)
{
    const QString hesap = tur == HesapTuru::Kasa ? QStringLiteral("Kasa")
                          : tur == HesapTuru::Banka ? QStringLiteral("Banka")
                                                    : QStringLiteral("Personel");
    setWindowTitle(hesap + QStringLiteral(" Devir Bilgileri"));
    addRow(hesap + QStringLiteral(" Kodu :"), new QLabel(kod, this));
    addRow(hesap + QStringLiteral(" Adı :"), new QLabel(ad, this));
    Tarih = addDate(QStringLiteral("Devir Tarihi :"), oneri.tarih, QStringLiteral("dd/MM/yyyy"));
    // An amount of nothing shows as an empty box.
    auto tutar = [](const Decimal& d) { return d.isZero() ? QString() : d.toString(); };
    Alacak = addAmount(QStringLiteral("Devir Alacak :"), tutar(oneri.alacak));
    Borc = addAmount(QStringLiteral("Devir Borc :"), tutar(oneri.borc));
    // The debit comes before the credit when Tab moves on.
    setTabOrder(Tarih, Borc);
    if (tur == HesapTuru::Banka) {
        ParaBirimi = new QComboBox(this);
        fillLookup(ParaBirimi, paraBirimleri);
        // A currency missing from the choices gives -1, and the first entry is selected instead.
        const int at = ParaBirimi->findData(oneri.paraBirimi);
        ParaBirimi->setCurrentIndex(at >= 0 ? at : 0);
        addRow(QStringLiteral("Para Cinsi :"), ParaBirimi);
        ParaKur = addAmount(QStringLiteral("Para Kuru :"), oneri.paraKur.toString());
    }
    addButtons(Enter::Saves);
    BtnTamam = BtnDegistir;
}

std::optional<Devir> DevirDialogu::devir() const
{
    Devir d;
    d.tarih = Tarih->date();
    const auto borc = tutarOku(Borc);
    const auto alacak = tutarOku(Alacak);
    if (!borc || !alacak)
        return std::nullopt;
    d.borc = *borc;
    d.alacak = *alacak;
    // ParaKur is created together with ParaBirimi, so this one test covers both.
    if (ParaBirimi) {
        d.paraBirimi = ParaBirimi->currentData().toInt();
        const auto kur = tutarOku(ParaKur);
        // A blank rate reads as zero and is refused here, unlike a blank debit or credit, which is
        // accepted as nothing.
        if (!kur || kur->isZero())
            return std::nullopt;
        d.paraKur = *kur;
    }
    return d;
}

bool DevirDialogu::valuesRead()
{
    if (devir())
        return true;
    uyariGoster(QStringLiteral("Girilen Tutar Geçerli Bir Sayı Değil !"));
    return false;
}

} // namespace darvo
