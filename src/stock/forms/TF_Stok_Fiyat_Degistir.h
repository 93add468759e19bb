#pragma once
// "Stok Fiyat Değiştir": asks how to change up to three prices (add or
// subtract, a percentage or an amount, the amount). It changes nothing
// itself: the caller applies the FiyatDegisim it hands back
// (stock/FiyatDegisim.h), through the picker kind FiyatDegisimSorusu.

#include "stock/FiyatDegisim.h"

#include <QDialog>

#include <array>
#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class SayiKutusu;

class TF_Stok_Fiyat_Degistir : public QDialog {
    Q_OBJECT
public:
    explicit TF_Stok_Fiyat_Degistir(QWidget* parent = nullptr);

    static QString varsayilanBaslik() { return QStringLiteral(" Stok Toplu Fiyat Değiştirme"); }
    static QString onayMetni() { return QStringLiteral("Fiyatları Değiştirmek İstediğinizden Emin misiniz?"); }

    QLabel* Baslik;
    std::array<QComboBox*, 3> Degisken; // Degisken1..3: "Ekle" (0), "Çıkar" (1)
    std::array<QComboBox*, 3> Tip;      // Tip1..3: "" amount (0), "%" percentage (1)
    std::array<SayiKutusu*, 3> Tutar;   // tutar1, Tutar2, Tutar3
    QPushButton* BtnTamam;  // "Tamam"
    QPushButton* BtnIptal;  // "İptal"

    // A caller's own heading ("Stok Toplu Maliyet Değiştirme").
    void setBaslik(const QString& baslik);
    // Rows after the first `adet` are disabled (and read as 0).
    void satirlariSinirla(int adet);

    // The rows as shown; a disabled row comes back at 0.
    FiyatDegisim degisim() const;
    // The rows when the dialog closed with "Tamam"; nothing otherwise.
    std::optional<FiyatDegisim> sonuc() const;

    // "Tamam": closes only when the user confirms.
    void Tamam();

private:
    bool tus(QKeyEvent* event);
};

} // namespace darvo
