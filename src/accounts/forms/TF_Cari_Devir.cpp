/*
 * Fills its boxes from the given opening row, keeps the rate in step with the currency and the
 * opening date, and hands the values back through bilgi(). valuesRead and bilgi parse the number
 * boxes through the same sayi, so text that passed the check gives the same number when it is
 * collected. bilgi starts from the copy taken at construction, so a value without a box here
 * passes through unchanged.
 */
#include "accounts/forms/TF_Cari_Devir.h"

#include "accounts/AccountLookups.h"
#include "accounts/CariHareketleri.h"
#include "shell/ShellLookups.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace darvo {

namespace {

// Blank text is a valid zero, while nullopt means that neither format could read it. parse is
// tried before parseDisplay, so text that both would accept takes the meaning parse gives it.
std::optional<Decimal> sayi(const QString& t)
{
    if (t.trimmed().isEmpty())
        return Decimal();
    auto d = Decimal::parse(t.trimmed());
    return d ? d : Decimal::parseDisplay(t.trimmed());
}

} // namespace

TF_Cari_Devir::TF_Cari_Devir(const QSqlDatabase& db, const CariDevirBilgisi& b, const QString& cariAdi,
                             QWidget* parent)
    : OpeningBalanceDialog(parent), m_db(db), m_bilgi(b)
{
    setObjectName(QStringLiteral("F_Cari_Devir"));
    setWindowTitle(QStringLiteral("Cari Devir Bilgileri"));
    CariKodu = new QLabel(b.cariKod, this);
    CariAdi = new QLabel(cariAdi, this);
    addRow(QStringLiteral("Cari Kodu :"), CariKodu);
    addRow(QStringLiteral("Cari Adı :"), CariAdi);
    DevirTarihi = addDate(QStringLiteral("Devir Tarihi :"), b.tarih);
    DevirVade = addDate(QStringLiteral("Devir Vade Tarihi :"), b.vade);
    DevirAlacak = addAmount(QStringLiteral("Devir Alacak :"), b.alacak.format(2));
    DevirBorc = addAmount(QStringLiteral("Devir Borc :"), b.borc.format(2));
    ParaCinsi = new QComboBox(this);
    fillLookup(ParaCinsi, lookup(db, Lookup::Currencies));
    // findData returns -1 for a currency that is not in the list, and max turns that into entry 0
    // so that the box does not end up without a selection.
    ParaCinsi->setCurrentIndex(std::max(0, ParaCinsi->findData(b.paraBirimi)));
    addRow(QStringLiteral("Para Cinsi :"), ParaCinsi);
    ParaKuru = addAmount(QStringLiteral("Para Kuru :"), b.paraKur.toString());
    Aciklama = new QLineEdit(b.aciklama, this);
    Aciklama->setMaxLength(40);
    addRow(QStringLiteral("Açıkmlama :"), Aciklama);
    SMerkezi = new QComboBox(this);
    fillFilterLookup(SMerkezi, lookup(db, Lookup::ActiveCentres), QStringLiteral("<Hepsi>"));
    if (b.sMerkezi)
        SMerkezi->setCurrentIndex(std::max(0, SMerkezi->findData(*b.sMerkezi)));
    addRow(QStringLiteral("S Merkezi :"), SMerkezi);
    addButtons(Enter::Saves);
    Degistir = BtnDegistir;
    Iptal = BtnIptal;
    // Choosing a currency, or leaving its box, takes the rate of the
    // opening date, which may have changed since the box was last left.
    connect(ParaCinsi, &QComboBox::activated, this, [this] { runAction([this] { kuruYenile(); }); });
    // QComboBox has no signal for losing the focus, so leaving the box has to be caught in
    // eventFilter.
    ParaCinsi->installEventFilter(this);
}

bool TF_Cari_Devir::eventFilter(QObject* watched, QEvent* event)
{
    // Only the user moving on counts: a popup or the dialog closing is not
    // leaving the box, and must not replace a rate typed meanwhile.
    if (watched == ParaCinsi && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(event)->reason();
        if (neden == Qt::TabFocusReason || neden == Qt::BacktabFocusReason || neden == Qt::MouseFocusReason
            || neden == Qt::ShortcutFocusReason)
            runAction([this] { kuruYenile(); });
    }
    // The event goes on to the base even after the rate was refreshed, because the box still has
    // to handle its own loss of focus.
    return OpeningBalanceDialog::eventFilter(watched, event);
}

bool TF_Cari_Devir::valuesRead()
{
    for (QLineEdit* e : {DevirAlacak, DevirBorc, ParaKuru})
        if (!sayi(e->text())) {
            uyariGoster(QStringLiteral("Geçersiz sayı: ") + e->text());
            e->setFocus();
            return false;
        }
    return true;
}

void TF_Cari_Devir::kuruYenile()
{
    const int pb = ParaCinsi->currentData().toInt();
    // toInt also gives 0 when nothing is selected, so that case ends here too, with a rate of 1
    // and no query.
    if (pb <= 0) {
        ParaKuru->setText(QStringLiteral("1"));
        return;
    }
    // A day without a rate keeps the rate as it was.
    if (const auto kur = CariDevir::gununKuru(m_db, pb, DevirTarihi->date()))
        ParaKuru->setText(kur->toString());
}

// The fallbacks matter only when this is called without valuesRead having passed: "abc" would then
// give 0 as an amount and 1 as the rate.
CariDevirBilgisi TF_Cari_Devir::bilgi() const
{
    CariDevirBilgisi b = m_bilgi;
    b.tarih = DevirTarihi->date();
    b.vade = DevirVade->date();
    b.alacak = sayi(DevirAlacak->text()).value_or(Decimal());
    b.borc = sayi(DevirBorc->text()).value_or(Decimal());
    b.paraBirimi = ParaCinsi->currentData().toInt();
    b.paraKur = sayi(ParaKuru->text()).value_or(Decimal(1));
    b.aciklama = Aciklama->text();
    b.sMerkezi = chosenFilterKey(SMerkezi);
    return b;
}

} // namespace darvo
