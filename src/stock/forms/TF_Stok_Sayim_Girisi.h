#pragma once
// "Stok Sayim Girişi": the count of one row of a count sheet with its unit
// price. It only asks; the count window writes the answer
// (StokSayim::sayimYaz). The calculated price follows the price and the
// extra cost as they are typed.

#include "stock/StokSayim.h"

#include <QDialog>
#include <QSqlDatabase>

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class SayiKutusu;

class TF_Stok_Sayim_Girisi : public QDialog {
    Q_OBJECT
public:
    TF_Stok_Sayim_Girisi(const QSqlDatabase& db, const stock::SayimGirisi& giris, QWidget* parent = nullptr);

    QLabel* LStokKodu;
    QLabel* LStokAdi;
    SayiKutusu* EditAdet;         // "Adet Giriniz :"
    QLineEdit* EditBirim;         // "Stok Birimi :", read-only
    SayiKutusu* EditOran;         // "Ek Maliyet Oran % :"
    SayiKutusu* EditFiyat;        // "Sayım Birim Fiyatı :"
    SayiKutusu* EditFiyatToplam;  // "Hesaplanan Sayım Birim Fiyatı :"
    QComboBox* PBirimi;           // "Para Birimi :", disabled
    QPushButton* Tamam;
    QPushButton* Iptal;

    // The answer after "Tamam"; nothing after "İptal".
    std::optional<stock::SayimSonucu> sonuc() const;
    // Recalculates "Hesaplanan Sayım Birim Fiyatı :".
    void hesapla();

protected:
    // The count's box takes the keys as soon as the dialog is up.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_paraBirimi = 0;
};

} // namespace darvo
