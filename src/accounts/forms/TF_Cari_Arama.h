#pragma once
// "Cari Arama": the modal search window every form uses to choose a current
// account (Pickers::Carget, or opened directly). The search and the result
// protocol are CariArama's; the window lays out the fields, runs the search
// on every change and forwards its buttons and keys.
//
// A choice leaves the code and the name in Session::SecilenCariKodu and
// SecilenCariAdi; "İptal" (or Esc) empties the code and leaves the name.
// "Yeni Cari Tanımla  (F2)" opens the quick account card; the new account is
// found by the next search.

#include "accounts/CariArama.h"
#include "ui/PickerForm.h"

#include <QSqlDatabase>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace darvo {

class DatasetModel;

class TF_Cari_Arama : public PickerForm {
    Q_OBJECT
public:
    explicit TF_Cari_Arama(QWidget* parent = nullptr);
    TF_Cari_Arama(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Cari_Arama() override;

    CariArama& arama() { return m_arama; }

    QLineEdit* Kod;
    QLineEdit* Ad;
    QLineEdit* Soyad;
    QButtonGroup* CAktifPasif; // ids: CariAramaKriteri::Durum
    QPushButton* BtnYeni;

    // "Yeni Cari Tanımla  (F2)": the quick account card, modally.
    void YeniCari();

    // The list's colours: the chosen row, an active account, a passive one.
    static QColor seciliRenk() { return QColor(0x40, 0x9F, 0xFF); }
    static QColor aktifRenk() { return QColor(0xD8, 0xDB, 0xFC); }
    static QColor pasifRenk() { return QColor(0xFF, 0xC4, 0xC4); }

protected:
    void search() override;
    // The current row ("Tamam", Enter or a double click in the list); with
    // nothing listed the picker closes without a choice.
    bool choose() override;
    // "İptal": empties the code result.
    void cancel() override;
    bool pickerKey(int key) override;
    // Enter in a filled field goes to the list, in an empty one on.
    void enterInField(QLineEdit* field) override;

private:
    QSqlDatabase m_db;
    CariArama m_arama;
    DatasetModel* m_model;
};

} // namespace darvo
