#pragma once
// "Fiyat Seçim": the price chooser of a document line (FiyatSecim's rules).
// Page 1 the three sales prices, page 2 the special prices by dimensions
// (shown first when the stock has any), page 3 dimension rows handed back
// as one line each. Esc leaves without a choice. The PricePicker kind
// opens it.

#include "stock/FiyatSecim.h"

#include <QDialog>

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo::stock {

class TF_Fiyat_Secim : public QDialog {
    Q_OBJECT
public:
    TF_Fiyat_Secim(const QSqlDatabase& db, const QString& stokKodu, QWidget* parent = nullptr);
    ~TF_Fiyat_Secim() override;

    QTabWidget* Sayfalar;
    QTableWidget* Sgr1;
    QLineEdit* En;
    QLineEdit* Boy;
    QLineEdit* Yuk;
    QTableView* OzelFiyatlar;
    QLineEdit* En3;
    QLineEdit* Boy3;
    QLineEdit* Yuk3;
    QLineEdit* Adet;
    QPushButton* BtnEkle;
    QTableWidget* Sgr2;
    QPushButton* BtnAktar;
    QPushButton* BtnSil;

    const std::optional<FiyatSecimi>& secim() const { return m_secim; }
    FiyatSecim& kurallar() { return m_secimKurali; }

    void satisFiyatiSec();
    void ozelFiyatSec();
    void ekle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filtrele();
    void satirlariGoster();

    FiyatSecim m_secimKurali;
    std::optional<FiyatSecimi> m_secim;
};

} // namespace darvo::stock
