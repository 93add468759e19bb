#pragma once
// "Stoğun Fiyat ve Miktar bilgisini Düzenleme": during a bulk line entry,
// the quantity, unit price and two discounts of the next line, and whether
// to keep asking for the rest of the run. The BulkLineEditPicker kind
// opens it; the opener fills it from the chosen stock (sales or purchase
// prices) and reads it back.

#include "stock/StockPicks.h"

#include <QDialog>

#include "ui/WidgetsFwd.h"

namespace darvo::stock {

class TF_StokFiyatMiktarDuzenle : public QDialog {
    Q_OBJECT
public:
    explicit TF_StokFiyatMiktarDuzenle(const SatirDuzenleme& satir, QWidget* parent = nullptr);

    QLineEdit* Ed_StokKodu;
    QLineEdit* Ed_StokAdi;
    QLineEdit* Ed_Birim;
    QLineEdit* Ed_ParaBirimi;
    QLineEdit* CurrEd_Miktari;
    QLineEdit* CurrEd_BirimFiyati;
    QDoubleSpinBox* RxSp_Iskonto1;
    QDoubleSpinBox* RxSp_Iskonto2;
    QRadioButton* SormayaDevam;
    QRadioButton* BirDahaSorma;
    QPushButton* BtnTamam;

    // What the boxes hold now.
    SatirDuzenleme sonuc() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SatirDuzenleme m_satir;
};

} // namespace darvo::stock
