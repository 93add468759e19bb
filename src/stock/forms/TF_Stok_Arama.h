#pragma once
// "Stok Arama Formu": the modal window through which every document line
// chooses its stock (the StockPicker kind). The search is StokArama's; the
// window lays out the fields, searches on every change, marks rows for a
// bulk entry and forwards its buttons and keys.
//
// "Tamam", Enter or a double click chooses the current row (a row of another
// warehouse is refused under the user's rule 1); Space or Ctrl+click marks
// rows and "Toplu Seçim Aktar (F5)" hands the marked rows back; "Yeni Stok
// Tanımla  (F2)" opens the quick stock definition and searches again.

#include "stock/StockPicks.h"
#include "ui/PickerForm.h"

#include <QSqlDatabase>

#include <optional>
#include <vector>

#include "ui/WidgetsFwd.h"

namespace darvo {
class DatasetModel;
}

namespace darvo::stock {

class TF_Stok_Arama : public PickerForm {
    Q_OBJECT
public:
    TF_Stok_Arama(const QSqlDatabase& db, const QString& aramaDepo, QWidget* parent = nullptr);
    ~TF_Stok_Arama() override;

    StokArama& arama() { return m_arama; }

    QLineEdit* Kod;
    QLineEdit* Ad;
    QLineEdit* Barkod;
    QLineEdit* UreticiParcaNo;
    QComboBox* Depo;
    QComboBox* SGrup;
    QComboBox* UKodu;
    QButtonGroup* SAktifPasif; // ids: StokAramaKriteri::Durum
    QButtonGroup* ParcaNo;     // 0 "Getir ", 1 "Getirme"
    QLabel* SKSayisi;
    QPushButton* SpBtn_TopluSecimAktar;
    QPushButton* SpeedButton3; // "Yeni Stok Tanımla  (F2)"

    // What the user chose; none after "İptal", Esc or with nothing listed.
    const std::optional<StokSecimi>& secim() const { return m_secim; }

    // Space or Ctrl+click: marks or unmarks a row of the list.
    void isaretle(int row);
    const std::vector<int>& isaretliler() const { return m_isaretli; }
    bool isaretli(int row) const;
    // "Toplu Seçim Aktar (F5)".
    void TopluSecimAktar();
    // "Yeni Stok Tanımla  (F2)".
    void YeniStok();

protected:
    void search() override;
    bool choose() override;
    void cancel() override;
    bool pickerKey(int key) override;
    void enterInControl(QWidget* control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void isaretSayisiniGoster();

    QSqlDatabase m_db;
    StokArama m_arama;
    StokAramaKriteri m_temel;
    DatasetModel* m_model;
    std::vector<int> m_isaretli;
    std::optional<StokSecimi> m_secim;
};

} // namespace darvo::stock
