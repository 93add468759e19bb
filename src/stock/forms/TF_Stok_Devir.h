#pragma once
// "Stok Devir Bilgileri": the values of a stock item's opening balance. The
// dialog only asks; the stock card's "Devir Bilgilerini Değiştir" checks and
// writes them (stock/StokDevir.h). Opened through the picker kind
// StokDevirSorusu.

#include "stock/StockDialogPicks.h"
#include "stock/StokDevir.h"
#include "ui/OpeningBalanceDialog.h"

#include <QSqlDatabase>

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class SayiKutusu;

class TF_Stok_Devir : public OpeningBalanceDialog {
    Q_OBJECT
public:
    TF_Stok_Devir(const QSqlDatabase& db, const StokDevirSorusu::Args& args, QWidget* parent = nullptr);

    QLineEdit* STOKKODU;     // display only
    QLineEdit* STOKAD;       // display only
    QDateEdit* TARIH;        // "Devir Tarihi :"
    SayiKutusu* MIKTAR;      // "Devir Miktari :"
    SayiKutusu* FIYAT;       // "Devir Fiyatı :"
    QComboBox* PARABIRIMI;   // "Para Cinsi :"
    SayiKutusu* PARAKUR;     // "Para Kuru :"
    QComboBox* BIRIM;        // "Devir Birim :"
    QComboBox* DEPO;         // "Depo :"

    // The values as shown.
    StokDevirBilgisi bilgi() const;
    // The values when the dialog was confirmed; nothing otherwise.
    std::optional<StokDevirBilgisi> sonuc() const;

    // Leaving or clicking the currency: the rate of the chosen currency on
    // the dialog's date, when there is one.
    void kurDoldur();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A unit and a warehouse must be chosen (warehouse 0, the preset, may
    // have been deleted): the empty one gets the focus back.
    bool valuesRead() override;

private:
    StokDevir m_devir;
};

} // namespace darvo
