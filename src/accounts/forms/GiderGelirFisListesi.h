#pragma once
// The slip finder of the expense slip (TF_Genel_Gider_L) and of the
// service/income slip (TF_SHG_Fisi_Liste): a modal list of the slips of a
// period and a range of visible numbers, with their total. Enter or a
// double-click chooses a slip; Esc closes without a choice.

#include "accounts/GiderGelir.h"
#include "db/Dataset.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace darvo {

class DatasetModel;

class GiderGelirFisListesi : public QDialog {
    Q_OBJECT
public:
    explicit GiderGelirFisListesi(GGTur tur, QWidget* parent = nullptr);

    // The chosen slip's visible number; empty when none was chosen.
    QString secilen() const { return m_secilen; }
    void listele();
    Dataset& liste() { return m_liste; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void sec();

    GGTur m_tur;
    Dataset m_liste;
    DatasetModel* m_model = nullptr;
    QDateEdit* m_bas = nullptr;
    QDateEdit* m_bit = nullptr;
    QLineEdit* m_noBas = nullptr;
    QLineEdit* m_noBit = nullptr;
    QCheckBox* m_tarihSiniri = nullptr;
    QTableView* m_izgara = nullptr;
    QLabel* m_toplam = nullptr;
    QLabel* m_sayi = nullptr;
    QString m_secilen;
};

} // namespace darvo
