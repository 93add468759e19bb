#pragma once
// "Adisyon Ürün Seçim": the menu-item picker of the bill window (F1). The
// code box and the name box narrow the list together by prefix, in the
// Turkish case rules; "Seç", Enter or a double click on a row hands back
// its code, "İptal", Esc or the close box nothing.

#include "ui/PickerForm.h"

#include <QSqlDatabase>

#include <optional>

class QLineEdit;

namespace darvo {

class DatasetModel;

class TF_Adisyon_Secim : public PickerForm {
    Q_OBJECT
public:
    explicit TF_Adisyon_Secim(const QSqlDatabase& db, QWidget* parent = nullptr);

    QLineEdit* StokKodu = nullptr;
    QLineEdit* StokAdi = nullptr;

    // The chosen item's STOKKODU; empty after a cancel.
    const std::optional<QString>& secim() const { return m_secim; }

protected:
    void search() override;
    bool choose() override;
    void cancel() override;

private:
    QSqlDatabase m_db;
    Dataset m_menu;
    DatasetModel* m_model = nullptr;
    std::optional<QString> m_secim;
};

} // namespace darvo
