/*
 * Lets the user correct the quantity, unit price and two discounts of one line before it is
 * entered. The constructor fills the boxes from the SatirDuzenleme it is given and keeps a copy;
 * sonuc() lays the present contents of the boxes over that copy and returns it. The event filter
 * turns Enter in the four editable boxes into a step to the next control, so the dialog is
 * confirmed from its button and not from a box.
 */
#include "stock/forms/TF_StokFiyatMiktarDuzenle.h"

#include "report/ValueFormat.h"
#include "ui/PanelGrids.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace darvo::stock {

namespace {

// Reads a box as a number. Commas are dropped as grouping marks, so "1,250.50" gives 1250.50, and
// text that Decimal cannot read gives 0 instead of an error.
Decimal sayi(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const Decimal d = Decimal::fromVariant(t, &ok);
    return ok ? d : Decimal(0);
}

} // namespace

TF_StokFiyatMiktarDuzenle::TF_StokFiyatMiktarDuzenle(const SatirDuzenleme& satir, QWidget* parent)
    : QDialog(parent), m_satir(satir)
{
    setWindowTitle(QStringLiteral("Stoğun Fiyat ve Miktar bilgisini Düzenleme"));
    // Unfocusable as well as read-only, so Tab and the Enter step pass over these boxes.
    auto ro = [this](const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    Ed_StokKodu = ro(satir.stokKodu);
    Ed_StokAdi = ro(satir.stokAdi);
    Ed_Birim = ro(satir.birimAdi);
    Ed_ParaBirimi = ro(satir.paraBirimiAdi);
    // At least two and at most four decimals are shown, so 2.5 appears as 2.50. sonuc() reads this
    // text back, not the number it was made from.
    CurrEd_Miktari = new QLineEdit(report::formatNumber(satir.miktar, QStringLiteral("0.00##;-0.00##")), this);
    CurrEd_BirimFiyati =
        new QLineEdit(report::formatNumber(satir.birimFiyat, QStringLiteral("0.00####;-0.00####")), this);
    for (QLineEdit* e : {CurrEd_Miktari, CurrEd_BirimFiyati})
        e->setAlignment(Qt::AlignRight);
    RxSp_Iskonto1 = new QDoubleSpinBox(this);
    RxSp_Iskonto2 = new QDoubleSpinBox(this);
    for (QDoubleSpinBox* s : {RxSp_Iskonto1, RxSp_Iskonto2}) {
        // The range must be set before the value because setValue() clamps: the default maximum of
        // 99.99 would turn a discount of 100 into 99.99.
        s->setRange(0, 100);
        s->setDecimals(2);
    }
    // Spin boxes carry doubles; the discounts are typed with two places and
    // read back through their text, not the double.
    RxSp_Iskonto1->setValue(satir.iskonto1.toDouble());
    RxSp_Iskonto2->setValue(satir.iskonto2.toDouble());
    SormayaDevam = new QRadioButton(QStringLiteral("Diğer Stoklar için de Bu değişim Onayını Sor"), this);
    BirDahaSorma = new QRadioButton(QStringLiteral("Varsayılan Fiyat / Miktarı ata ve Bir daha sorma"), this);
    (satir.sormayaDevam ? SormayaDevam : BirDahaSorma)->setChecked(true);
    BtnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    connect(BtnTamam, &QPushButton::clicked, this, &QDialog::accept);

    auto* kodAd = new QHBoxLayout;
    kodAd->addWidget(Ed_StokKodu);
    kodAd->addWidget(Ed_StokAdi, 2);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Stok Kodu & Adı  "), kodAd);
    form->addRow(QStringLiteral("Birim"), Ed_Birim);
    form->addRow(QStringLiteral("Para Birimi"), Ed_ParaBirimi);
    form->addRow(QStringLiteral("Miktarı  "), CurrEd_Miktari);
    form->addRow(QStringLiteral("Birim Fiyatı  "), CurrEd_BirimFiyati);
    form->addRow(QStringLiteral("İskonto 1 % "), RxSp_Iskonto1);
    form->addRow(QStringLiteral("İskonto 2 % "), RxSp_Iskonto2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(SormayaDevam);
    v->addWidget(BirDahaSorma);
    v->addLayout(dialogButtonRow({BtnTamam}));
    for (QWidget* w : {static_cast<QWidget*>(CurrEd_Miktari), static_cast<QWidget*>(CurrEd_BirimFiyati),
                       static_cast<QWidget*>(RxSp_Iskonto1), static_cast<QWidget*>(RxSp_Iskonto2)})
        w->installEventFilter(this);
    CurrEd_Miktari->setFocus();
    CurrEd_Miktari->selectAll();
}

SatirDuzenleme TF_StokFiyatMiktarDuzenle::sonuc() const
{
    // Starting from the copy carries over the fields that have no editable box here.
    SatirDuzenleme s = m_satir;
    s.miktar = sayi(CurrEd_Miktari);
    s.birimFiyat = sayi(CurrEd_BirimFiyati);
    auto yuzde = [](const QDoubleSpinBox* sp) {
        // A value of 12.5 becomes the text "12.50" and then a Decimal, which leaves out the binary
        // tail of the double.
        return Decimal::fromVariant(QString::number(sp->value(), 'f', sp->decimals()));
    };
    s.iskonto1 = yuzde(RxSp_Iskonto1);
    s.iskonto2 = yuzde(RxSp_Iskonto2);
    s.sormayaDevam = SormayaDevam->isChecked();
    return s;
}

bool TF_StokFiyatMiktarDuzenle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Consumed here, or the key would travel on to QDialog, which presses its default
            // button on Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace darvo::stock
