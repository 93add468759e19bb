/*
 * Asks for a stock item's opening balance and returns the answers as a StokDevirBilgisi. The
 * constructor builds the rows, fills the three lists and only then presets the suggested values,
 * because a key can be selected only once its list holds it. Choosing or leaving the currency runs
 * kurDoldur(), which asks StokDevir for a rate on the date shown. valuesRead() holds back a dialog
 * without a unit or warehouse; bilgi() reads the boxes at any time, sonuc() only for a confirmed
 * dialog.
 */
#include "stock/forms/TF_Stok_Devir.h"

#include "shell/ShellLookups.h"
#include "stock/StockLookups.h"
#include "stock/forms/SayiKutusu.h"
#include "ui/DialogResult.h"
#include "ui/ErrorReporting.h"
#include "ui/LookupCombo.h"
#include "ui/MessageBoxes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>

namespace darvo {

namespace {

// Selects the item that carries `key`; none when it is not offered.
void secili(QComboBox* combo, int key)
{
    combo->setCurrentIndex(combo->findData(key));
}

// Uses -1 for "nothing selected" because 0 is a real key, such as warehouse 0.
int secim(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

} // namespace

TF_Stok_Devir::TF_Stok_Devir(const QSqlDatabase& db, const StokDevirSorusu::Args& args, QWidget* parent)
    : OpeningBalanceDialog(parent), m_devir(db, args.stokKodu)
{
    setObjectName(QStringLiteral("F_Stok_Devir"));
    setWindowTitle(QStringLiteral("Stok Devir Bilgileri"));

    STOKKODU = new QLineEdit(args.stokKodu, this);
    STOKAD = new QLineEdit(args.stokAdi, this);
    for (QLineEdit* e : {STOKKODU, STOKAD}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    addRow(QStringLiteral("Stok Kodu :"), STOKKODU);
    addRow(QStringLiteral("Stok Adı :"), STOKAD);
    // The empty date is only a placeholder; the suggested date is set below, after the lists are
    // filled.
    TARIH = addDate(QStringLiteral("Devir Tarihi :"), QDate(), QStringLiteral("dd/MM/yyyy"));
    MIKTAR = new SayiKutusu(0, 3, true, this);
    FIYAT = new SayiKutusu(2, 6, true, this);
    PARABIRIMI = new QComboBox(this);
    PARAKUR = new SayiKutusu(2, 6, false, this);
    BIRIM = new QComboBox(this);
    DEPO = new QComboBox(this);
    addRow(QStringLiteral("Devir Miktari :"), MIKTAR);
    addRow(QStringLiteral("Devir Fiyatı :"), FIYAT);
    addRow(QStringLiteral("Para Cinsi :"), PARABIRIMI);
    addRow(QStringLiteral("Para Kuru :"), PARAKUR);
    addRow(QStringLiteral("Devir Birim :"), BIRIM);
    addRow(QStringLiteral("Depo :"), DEPO);
    addButtons(Enter::MovesOn);
    resize(440, sizeHint().height());

    // The dialog's own copies of the lists; the units are the item's own,
    // the only ones the database takes for its movements.
    fillLookup(PARABIRIMI, lookup(db, Lookup::Currencies));
    fillLookup(BIRIM, lookup(db, Lookup::UnitsOfStock, {args.stokKodu}));
    fillLookup(DEPO, lookup(db, Lookup::Warehouses));

    const StokDevirBilgisi& o = args.oneri;
    TARIH->setDate(o.tarih);
    MIKTAR->setDeger(o.miktar);
    FIYAT->setDeger(o.fiyat);
    secili(PARABIRIMI, o.paraBirimi);
    PARAKUR->setDeger(o.kur);
    secili(BIRIM, o.birim);
    secili(DEPO, o.depo);

    // activated() fires only when the user picks an entry, not on setCurrentIndex(), so presetting
    // the currency above does not replace the suggested rate.
    connect(PARABIRIMI, &QComboBox::activated, this, [this] { kurDoldur(); });
    PARABIRIMI->installEventFilter(this);
    TARIH->setFocus();
}

StokDevirBilgisi TF_Stok_Devir::bilgi() const
{
    // A list with no selection appears in the result as -1. valuesRead() rules this out for the
    // unit and the warehouse, but not for the currency.
    StokDevirBilgisi b;
    b.tarih = TARIH->date();
    b.miktar = MIKTAR->deger();
    b.fiyat = FIYAT->deger();
    b.paraBirimi = secim(PARABIRIMI);
    b.kur = PARAKUR->deger();
    b.birim = secim(BIRIM);
    b.depo = secim(DEPO);
    return b;
}

std::optional<StokDevirBilgisi> TF_Stok_Devir::sonuc() const
{
    return acceptedValue(this, [this] { return bilgi(); });
}

void TF_Stok_Devir::kurDoldur()
{
    runAction([this] {
        // Without a rate for that day the box keeps what it shows. When there is one, it also
        // replaces a rate typed by hand.
        if (const auto kur = m_devir.kurOnerisi(secim(PARABIRIMI), TARIH->date()))
            PARAKUR->setDeger(*kur);
    });
}

bool TF_Stok_Devir::valuesRead()
{
    // Checked in this order, and only the first gap is reported: with both empty the user is told
    // about the unit first.
    const std::pair<QComboBox*, const char*> zorunlu[] = {
        {BIRIM, "Birim girilmemiş işleme devam edilemez!"},
        {DEPO, "Depo girilmemiş işleme devam edilemez!"},
    };
    for (const auto& [kutu, mesaj] : zorunlu)
        if (secim(kutu) < 0) {
            // The messages are plain char literals with Turkish letters, so they are decoded as
            // UTF-8 explicitly.
            uyariGoster(QString::fromUtf8(mesaj));
            kutu->setFocus();
            return false;
        }
    return true;
}

bool TF_Stok_Devir::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the currency, however, fills the rate as choosing one does.
    if (watched == PARABIRIMI && event->type() == QEvent::FocusOut)
        kurDoldur();
    // The event is only observed; the combo box still has to receive its own focus change.
    return OpeningBalanceDialog::eventFilter(watched, event);
}

} // namespace darvo
