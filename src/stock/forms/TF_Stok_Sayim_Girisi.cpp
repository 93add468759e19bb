/*
 * Asks for the count of one stock row and works out the unit price that goes with it. The
 * constructor fills the boxes from a SayimGirisi, and from then on the boxes hold the working
 * values: hesapla() derives the calculated price from price and extra cost, and sonuc() reads the
 * boxes back once the dialog has been accepted. Nothing is written to the database here. Enter is
 * caught by an event filter on the number boxes, so that a count can be typed and confirmed
 * without the mouse.
 */
#include "stock/forms/TF_Stok_Sayim_Girisi.h"

#include "shell/ShellLookups.h"
#include "stock/forms/SayiKutusu.h"
#include "ui/DialogResult.h"
#include "ui/LookupCombo.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace darvo {

TF_Stok_Sayim_Girisi::TF_Stok_Sayim_Girisi(const QSqlDatabase& db, const stock::SayimGirisi& g, QWidget* parent)
    : QDialog(parent), m_paraBirimi(g.paraBirimi)
{
    setObjectName(QStringLiteral("F_Stok_Sayim_Girisi"));
    setWindowTitle(QStringLiteral("Stok Sayim Girişi"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    LStokKodu = new QLabel(g.stokKodu, this);
    LStokAdi = new QLabel(g.stokAdi, this);
    EditAdet = new SayiKutusu(0, 4, true, this);
    EditBirim = new QLineEdit(g.birimAdi, this);
    EditBirim->setReadOnly(true);
    EditBirim->setFocusPolicy(Qt::NoFocus);
    EditOran = new SayiKutusu(0, 2, false, this);
    EditFiyat = new SayiKutusu(2, 6, false, this);
    EditFiyatToplam = new SayiKutusu(2, 6, false, this);
    PBirimi = new QComboBox(this);
    // Shown for information; sonuc() returns m_paraBirimi as it came in, so a currency that
    // findData doesn't find leaves the box blank but still goes back unchanged.
    PBirimi->setEnabled(false);
    Tamam = new QPushButton(QStringLiteral("Tamam"), this);
    Iptal = new QPushButton(QStringLiteral("İptal"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Stok Kodu :"), LStokKodu);
    form->addRow(QStringLiteral("Stok Adı :"), LStokAdi);
    form->addRow(QStringLiteral("Adet Giriniz :"), EditAdet);
    form->addRow(QStringLiteral("Stok Birimi :"), EditBirim);
    form->addRow(QStringLiteral("Ek Maliyet Oran % :"), EditOran);
    form->addRow(QStringLiteral("Sayım Birim Fiyatı :"), EditFiyat);
    form->addRow(QStringLiteral("Hesaplanan Sayım Birim Fiyatı :"), EditFiyatToplam);
    form->addRow(QStringLiteral("Para Birimi :"), PBirimi);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(Tamam);
    dugmeler->addWidget(Iptal);
    auto* kolon = new QVBoxLayout(this);
    kolon->addLayout(form);
    kolon->addLayout(dugmeler);

    Choices kurlar{{QVariant(), QStringLiteral("<Seçimsiz>")}};
    kurlar += lookup(db, Lookup::Currencies);
    fillLookup(PBirimi, kurlar);
    PBirimi->setCurrentIndex(PBirimi->findData(g.paraBirimi));

    EditAdet->setDeger(g.adet);
    EditOran->setDeger(g.oran);
    EditFiyat->setDeger(g.fiyat);
    // The card's price stands; only a stock without one is priced here.
    EditFiyat->setReadOnly(!g.fiyatYazilabilir);
    // Needed once by hand: textEdited fires for typing but not for values set by code, so the
    // setDeger calls above would leave the calculated price unfilled.
    hesapla();
    connect(EditOran, &QLineEdit::textEdited, this, [this] { hesapla(); });
    connect(EditFiyat, &QLineEdit::textEdited, this, [this] { hesapla(); });
    connect(Tamam, &QPushButton::clicked, this, &QDialog::accept);
    connect(Iptal, &QPushButton::clicked, this, &QDialog::reject);
    // The filter sees Enter before the box and the dialog do; otherwise QDialog could take it as a
    // click on its default button.
    for (QWidget* w : {static_cast<QWidget*>(EditAdet), static_cast<QWidget*>(EditOran),
                       static_cast<QWidget*>(EditFiyat), static_cast<QWidget*>(EditFiyatToplam)})
        w->installEventFilter(this);
    resize(460, sizeHint().height());
    EditAdet->setFocus();
    EditAdet->selectAll();
}

// Only price and extra cost enter the result; the count plays no part, so EditAdet needs no
// connection to it.
void TF_Stok_Sayim_Girisi::hesapla()
{
    EditFiyatToplam->setDeger(stock::hesaplananSayimFiyati(EditFiyat->deger(), EditOran->deger()));
}

void TF_Stok_Sayim_Girisi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
    EditAdet->setFocus();
    EditAdet->selectAll();
}

// The price handed back is the calculated one, with the extra cost already in it, not the one in
// EditFiyat.
std::optional<stock::SayimSonucu> TF_Stok_Sayim_Girisi::sonuc() const
{
    return acceptedValue(this, [this] {
        return stock::SayimSonucu{EditAdet->deger(), EditFiyatToplam->deger(), m_paraBirimi};
    });
}

bool TF_Stok_Sayim_Girisi::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves on from the count, and confirms from the calculated price
    // (or straight after the count, counting by barcode: type, Enter, count,
    // Enter).
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == EditAdet || watched == EditFiyatToplam) {
                // Brings the price up to date before accept(), since sonuc() reads it from the
                // box; this replaces whatever EditFiyatToplam held.
                hesapla();
                accept();
                return true;
            }
            // Reached from the extra cost and the price, where Enter only walks on to the next
            // box.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace darvo
