#pragma once
// The two item pickers: "Genel Gider Ara" over the expense cards
// (TF_Gider_Ara) and "Servis/Hizmet/Gelir Ara" over the service and income
// cards (TF_Gelir_Ara). They differ only in their table and captions, so
// both are one window over KalemArama.
//
// Opened by Pickers::Giderget and Pickers::Gelirget. "Tamam", Enter or a
// double click in the list chooses the current row; "İptal" or Esc empties
// the code and sets Session::SecimIptal, which the picker operation turns
// into a silent end of the calling action.

#include "accounts/KalemArama.h"
#include "ui/PickerForm.h"

#include <QSqlDatabase>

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

protected:
    void search() override;
    // "Tamam": the current row into the picker results, and close. With
    // nothing listed there is nothing to choose and the window stays.
    bool choose() override;
    // "İptal": the code emptied, the cancel flag set, and close.
    void cancel() override;

private:
    KalemArama m_arama;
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
