#pragma once
// The e-invoice panel of the sales invoice's header: type, scenario,
// currency and rate, ETTN, sending state and the newest status comment,
// the buttons "Taslak Gönder", "Taslağı Onayla Gönder ", "Mükellef
// Sorgula" and "(F)" with its menu. The rules are
// edocs::SatisFaturasiEBelge's; the panel binds fields and forwards.
#include "edocs/SatisFaturasiEBelge.h"

#include <QGroupBox>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace darvo {

class TF_Fatura_Satis;

class EFaturaPaneli : public QGroupBox {
    Q_OBJECT
public:
    EFaturaPaneli(TF_Fatura_Satis& form, QWidget* parent);
    ~EFaturaPaneli() override;

    edocs::SatisFaturasiEBelge& kurallar() { return *m_kurallar; }
    // F9 and "Görüntüle && Yazdır".
    void goruntule();
    // Re-reads what the header row shows: state, comment, enabling.
    void guncelle();

    QMenu* menu() const { return m_menu; }

private:
    void eylem(const std::function<void()>& is);

    TF_Fatura_Satis& m_form;
    std::unique_ptr<edocs::SatisFaturasiEBelge> m_kurallar;
    QComboBox* m_tip = nullptr;
    QComboBox* m_senaryo = nullptr;
    QLineEdit* m_paraBirimi = nullptr;
    QLabel* m_yorum = nullptr;
    QLabel* m_mukellef = nullptr;
    QMenu* m_menu = nullptr;
};

// Installs the panel into every sales invoice window opened afterwards.
void kurEFaturaPaneli();

} // namespace darvo
