#pragma once
// The line calculator "Fiyat Hesap": a line's total ("Toplan Tutar :"),
// quantity ("Miktar :"), unit price ("Birim Fiyat :") and the rate the
// total is counted in ("Para Kuru :"), with a "Hesapla" box beside the first
// three for the value to compute. Borderless and centred on the desktop.
// "Tamam   [F2]" confirms, "İptal   [ESC]" cancels; the keys go through the
// program's key filter first (Enter to the next box, the configured save key
// as F2).
//
// The arithmetic is FiyatHesabi (ui/FiyatHesabi.h); callers ask through the
// picker kind FiyatHesapSorusu (core/FiyatHesapSorusu.h), TolapToBFiyat.

#include "core/FiyatHesapSorusu.h"
#include "ui/FiyatHesabi.h"

#include <QDialog>

#include <array>
#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Fiyat_Hesap : public QDialog {
    Q_OBJECT
public:
    explicit TF_Fiyat_Hesap(QWidget* parent = nullptr);

    // TolapToBFiyat's set-up: ticks the box of `hesapla` and presets the
    // three values.
    void baslat(int hesapla, const FiyatHesapDegerleri& degerler);

    QLineEdit* Tutar;
    QLineEdit* Miktar;
    QLineEdit* BFiyat;
    QLineEdit* ParaKur;
    QCheckBox* CheckBox1; // compute the total
    QCheckBox* CheckBox2; // compute the quantity
    QCheckBox* CheckBox3; // compute the unit price
    QPushButton* BtnTamam;
    QPushButton* BtnIptal;

    const FiyatHesabi& hesap() const { return m_hesap; }
    // The three values as the boxes hold them.
    FiyatHesapDegerleri degerler() const;
    // The values when the dialog was confirmed; nothing otherwise.
    std::optional<FiyatHesapDegerleri> sonuc() const;

private:
    QLineEdit* kutusu(FiyatHesabi::Kutu kutu) const;
    void yazildi(FiyatHesabi::Kutu kutu, const QString& text);
    void isaretlendi(FiyatHesabi::Hesapla h);
    void goster(FiyatHesabi::Kutu kutu);
    void isaretleriGoster();
    bool tus(QKeyEvent* event);

    FiyatHesabi m_hesap;
};

} // namespace darvo
