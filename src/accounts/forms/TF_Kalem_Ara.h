#pragma once
// The two item pickers: "Genel Gider Ara" over the expense cards
// (TF_Gider_Ara) and "Servis/Hizmet/Gelir Ara" over the service and income
// cards (TF_Gelir_Ara). They differ only in their table and captions, so
// both are one window over KalemArama.
//
// Opened as the ExpenseItemPicker and IncomeItemPicker kinds. "Tamam",
// Enter or a double click in the list chooses the current row; "İptal" or
// Esc closes without a choice.

#include "accounts/KalemArama.h"
#include "ui/PickerForm.h"

#include <QSqlDatabase>

#include <optional>

class QLineEdit;

namespace darvo {

class KalemAramaPenceresi : public PickerForm {
    Q_OBJECT
public:
    KalemAramaPenceresi(KalemArama::Tur tur, const QSqlDatabase& db, QWidget* parent);
    ~KalemAramaPenceresi() override;

    KalemArama& arama() { return m_arama; }

    QLineEdit* Kod;
    QLineEdit* Ad;

    // What the user chose; none after "İptal".
    const std::optional<ItemChoice>& secim() const { return m_secim; }

protected:
    void search() override;
    // "Tamam": the current row is the choice, and close. With nothing
    // listed there is nothing to choose and the window stays.
    bool choose() override;
    // "İptal": no choice, and close.
    void cancel() override;

private:
    KalemArama m_arama;
    std::optional<ItemChoice> m_secim;
};

class TF_Gider_Ara : public KalemAramaPenceresi {
    Q_OBJECT
public:
    explicit TF_Gider_Ara(QWidget* parent = nullptr);
    TF_Gider_Ara(const QSqlDatabase& db, QWidget* parent = nullptr);
};

class TF_Gelir_Ara : public KalemAramaPenceresi {
    Q_OBJECT
public:
    explicit TF_Gelir_Ara(QWidget* parent = nullptr);
    TF_Gelir_Ara(const QSqlDatabase& db, QWidget* parent = nullptr);
};

} // namespace darvo
