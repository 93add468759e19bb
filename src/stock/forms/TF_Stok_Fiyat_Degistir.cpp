/*
 * The three rows of widgets are the only store for the answer: nothing is copied out until
 * degisim() reads them. satirlariSinirla() narrows the question by disabling rows, and degisim()
 * tests that same enabled state to decide which rows count. Tamam() accepts only after a yes, and
 * sonuc() then passes the rows on through acceptedValue(). The heading and the row limit therefore
 * belong before the dialog is shown, and sonuc() after it has closed.
 */
#include "stock/forms/TF_Stok_Fiyat_Degistir.h"

#include "stock/forms/SayiKutusu.h"
#include "ui/FormSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/DialogResult.h"
#include "ui/PanelGrids.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace darvo {

TF_Stok_Fiyat_Degistir::TF_Stok_Fiyat_Degistir(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("F_Stok_Fiyat_Degistir"));
    setWindowTitle(QStringLiteral("Stok Fiyat Değiştir"));

    // Borderless: the frame and the heading stand in for the title bar.
    auto* cerceve = new QFrame(this);
    cerceve->setFrameShape(QFrame::Box);
    cerceve->setLineWidth(1);
    Baslik = new QLabel(varsayilanBaslik(), cerceve);
    QFont f = Baslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    Baslik->setFont(f);

    auto* g = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* etiket = new QLabel(QStringLiteral("%1. Fiyat ").arg(i + 1), cerceve);
        Degisken[i] = new QComboBox(cerceve);
        Degisken[i]->setObjectName(QStringLiteral("Degisken%1").arg(i + 1));
        // The order of the entries is a contract: degisim() takes index 1 as "subtract", so a new
        // entry must go after these two.
        Degisken[i]->addItems({QStringLiteral("Ekle"), QStringLiteral("Çıkar")});
        Degisken[i]->setCurrentIndex(0);
        Tip[i] = new QComboBox(cerceve);
        Tip[i]->setObjectName(QStringLiteral("Tip%1").arg(i + 1));
        // Here too degisim() goes by position: index 1 is the percentage. It is also preselected,
        // so a row left untouched reads as a percentage.
        Tip[i]->addItems({QString(), QStringLiteral("%")});
        Tip[i]->setCurrentIndex(1);
        Tutar[i] = new SayiKutusu(2, 4, false, cerceve);
        // The first box's object name has a small "t", unlike the other two; a lookup by object
        // name must use this spelling.
        Tutar[i]->setObjectName(i == 0 ? QStringLiteral("tutar1") : QStringLiteral("Tutar%1").arg(i + 1));
        g->addWidget(etiket, i, 0);
        g->addWidget(Degisken[i], i, 1);
        g->addWidget(Tip[i], i, 2);
        g->addWidget(Tutar[i], i, 3);
    }
    g->setColumnStretch(3, 1);

    BtnTamam = new QPushButton(QStringLiteral("Tamam"), cerceve);
    BtnIptal = new QPushButton(QStringLiteral("İptal"), cerceve);
    QHBoxLayout* tuslar = dialogButtonRow({BtnTamam, BtnIptal});

    auto* ic = new QVBoxLayout(cerceve);
    ic->addWidget(Baslik);
    ic->addLayout(g);
    ic->addLayout(tuslar);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(cerceve);
    resize(380, sizeHint().height());
    adjustSize();

    // Centred on the desktop, not on the window that opened it.
    if (const QScreen* ekran = screen())
        move(ekran->availableGeometry().center() - rect().center());

    connect(BtnTamam, &QPushButton::clicked, this, [this] { Tamam(); });
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject);
    new KeyPreview(this, [this](QKeyEvent* e) { return tus(e); });
    Tutar[0]->setFocus();
}

void TF_Stok_Fiyat_Degistir::setBaslik(const QString& baslik)
{
    Baslik->setText(baslik);
}

void TF_Stok_Fiyat_Degistir::satirlariSinirla(int adet)
{
    for (int i = 0; i < 3; ++i) {
        // With `adet` 1 only row 0 stays enabled; 0 or less disables all three rows, 3 or more
        // enables them all, so no range check is needed.
        const bool etkin = i < adet;
        Degisken[i]->setEnabled(etkin);
        Tip[i]->setEnabled(etkin);
        Tutar[i]->setEnabled(etkin);
    }
}

FiyatDegisim TF_Stok_Fiyat_Degistir::degisim() const
{
    FiyatDegisim d;
    for (int i = 0; i < 3; ++i) {
        // A skipped row keeps what FiyatDegisim starts with. isEnabled() is also false when a
        // parent widget is disabled, so the rows have to be read while the dialog itself is
        // enabled.
        if (!Tutar[i]->isEnabled())
            continue;
        FiyatDegisimSatiri& s = d.satirlar[i];
        // Row 2 set to "Çıkar", "%" and 5 fills satirlar[1] with cikar true, yuzde true and tutar
        // 5.
        s.cikar = Degisken[i]->currentIndex() == 1;
        s.yuzde = Tip[i]->currentIndex() == 1;
        s.tutar = Tutar[i]->deger();
    }
    return d;
}

std::optional<FiyatDegisim> TF_Stok_Fiyat_Degistir::sonuc() const
{
    return acceptedValue(this, [this] { return degisim(); });
}

void TF_Stok_Fiyat_Degistir::Tamam()
{
    // "Hayır" keeps the dialog open with what was typed.
    if (evetHayir(onayMetni()))
        accept();
}

bool TF_Stok_Fiyat_Degistir::tus(QKeyEvent* e)
{
    return applyDialogKeys(this, e);
}

} // namespace darvo
