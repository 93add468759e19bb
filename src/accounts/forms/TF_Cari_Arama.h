#pragma once
// "Cari Arama": the modal search window every form uses to choose a current
// account (the AccountPicker kind, or opened directly). The search is
// CariArama's; the window lays out the fields, runs the search
// on every change and forwards its buttons and keys.
//
// A choice is the code and the name (secim()); "İptal" (or Esc) leaves none.
// "Yeni Cari Tanımla  (F2)" opens the quick account card; the new account is
// found by the next search.

#include "accounts/CariArama.h"
#include "ui/PickerForm.h"

#include <QSqlDatabase>

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetModel;

class TF_Cari_Arama : public PickerForm {
    Q_OBJECT
public:
    explicit TF_Cari_Arama(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Cari_Arama() override;

    CariArama& arama() { return m_arama; }

    QLineEdit* Kod;
    QLineEdit* Ad;
    QLineEdit* Soyad;
    QButtonGroup* CAktifPasif; // ids: CariAramaKriteri::Durum
    QPushButton* BtnYeni;

    // What the user chose; none after "İptal" or with nothing listed.
    const std::optional<AccountChoice>& secim() const { return m_secim; }

    // "Yeni Cari Tanımla  (F2)": the quick account card, modally.
    void YeniCari();

protected:
    void search() override;
    // The current row ("Tamam", Enter or a double click in the list); with
    // nothing listed the picker closes without a choice.
    bool choose() override;
    // "İptal": no choice.
    void cancel() override;
    bool pickerKey(int key) override;

private:
    QSqlDatabase m_db;
    CariArama m_arama;
    DatasetModel* m_model;
    std::optional<AccountChoice> m_secim;
};

} // namespace darvo
