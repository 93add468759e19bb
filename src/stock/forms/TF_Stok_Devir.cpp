#include "stock/forms/TF_Stok_Devir.h"

#include "stock/forms/SayiKutusu.h"
#include "core/Lookups.h"
#include "ui/ErrorReporting.h"
#include "ui/FormSupport.h"
#include "ui/LookupCombo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

namespace {

// Selects the item that carries `key`; none when it is not offered.
void secili(QComboBox* combo, int key)
{
    combo->setCurrentIndex(combo->findData(key));
}

int secim(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? -1 : combo->currentData().toInt();
}

} // namespace

TF_Stok_Devir::TF_Stok_Devir(const QSqlDatabase& db, const StokDevirSorusu::Args& args, QWidget* parent)
    : QDialog(parent), m_devir(db, args.stokKodu)
{
    setObjectName(QStringLiteral("F_Stok_Devir"));
    setWindowTitle(QStringLiteral("Stok Devir Bilgileri"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    STOKKODU = new QLineEdit(args.stokKodu, this);
    STOKAD = new QLineEdit(args.stokAdi, this);
    for (QLineEdit* e : {STOKKODU, STOKAD}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    TARIH = new QDateEdit(this);
    TARIH->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    TARIH->setCalendarPopup(true);
    MIKTAR = new SayiKutusu(0, 3, true, this);
    FIYAT = new SayiKutusu(2, 6, true, this);
    PARABIRIMI = new QComboBox(this);
    PARAKUR = new SayiKutusu(2, 6, false, this);
    BIRIM = new QComboBox(this);
    DEPO = new QComboBox(this);
    form->addRow(QStringLiteral("Stok Kodu :"), STOKKODU);
    form->addRow(QStringLiteral("Stok Adı :"), STOKAD);
    form->addRow(QStringLiteral("Devir Tarihi :"), TARIH);
    form->addRow(QStringLiteral("Devir Miktari :"), MIKTAR);
    form->addRow(QStringLiteral("Devir Fiyatı :"), FIYAT);
    form->addRow(QStringLiteral("Para Cinsi :"), PARABIRIMI);
    form->addRow(QStringLiteral("Para Kuru :"), PARAKUR);
    form->addRow(QStringLiteral("Devir Birim :"), BIRIM);
    form->addRow(QStringLiteral("Depo :"), DEPO);

    BtnDegistir = new QPushButton(QStringLiteral("Devir Bilgisini Değiştirr"), this);
    BtnIptal = new QPushButton(QStringLiteral("İptal "), this);
    auto* tuslar = new QHBoxLayout;
    tuslar->addStretch();
    for (QPushButton* b : {BtnDegistir, BtnIptal}) {
        b->setAutoDefault(false);
        tuslar->addWidget(b);
    }
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(tuslar);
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

    connect(PARABIRIMI, &QComboBox::activated, this, [this] { kurDoldur(); });
    PARABIRIMI->installEventFilter(this);
    connect(BtnDegistir, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject);
    new KeyPreview(this, [this](QKeyEvent* e) { return tus(e); });
    TARIH->setFocus();
}

StokDevirBilgisi TF_Stok_Devir::bilgi() const
{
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
    if (result() != QDialog::Accepted)
        return std::nullopt;
    return bilgi();
}

void TF_Stok_Devir::kurDoldur()
{
    runAction([this] {
        if (const auto kur = m_devir.kurOnerisi(secim(PARABIRIMI), TARIH->date()))
            PARAKUR->setDeger(*kur);
    });
}

bool TF_Stok_Devir::tus(QKeyEvent* e)
{
    return applyDialogKeys(this, e);
}

bool TF_Stok_Devir::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the currency, however, fills the rate as choosing one does.
    if (watched == PARABIRIMI && event->type() == QEvent::FocusOut)
        kurDoldur();
    return QDialog::eventFilter(watched, event);
}

} // namespace darvo
