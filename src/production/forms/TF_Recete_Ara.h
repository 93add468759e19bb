#pragma once
// "Recete Ara": the recipe picker every new production slip line and
// work-order line asks for its recipe (the RecipePicker kind). The code box
// "Recete Kodu :", the name box "Recete Adı :" (the focus first) and the
// status choice "Durum" narrow the list; it opens on every recipe, passive
// ones too, until the user types or changes the choice. "Tamam", Enter or a
// double click hands back the current recipe's code, "İptal" or Esc
// nothing. Rules: production/ReceteArama.

#include "production/ReceteArama.h"
#include "ui/PickerForm.h"

#include <QSqlDatabase>

#include <optional>

class QButtonGroup;
class QLineEdit;

namespace darvo {

class TF_Recete_Ara : public PickerForm {
    Q_OBJECT
public:
    explicit TF_Recete_Ara(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Recete_Ara() override;

    QLineEdit* ReceteKodu = nullptr;
    QLineEdit* ReceteAdi = nullptr;
    QButtonGroup* Durum = nullptr;

    production::ReceteArama& arama() { return m_arama; }
    // The chosen RECETEKODU; none after a cancel.
    const std::optional<QString>& secim() const { return m_secim; }

protected:
    void search() override;
    bool choose() override;
    void cancel() override;
    void showEvent(QShowEvent* event) override;

private:
    production::ReceteArama m_arama;
    std::optional<QString> m_secim;
};

} // namespace darvo
