#pragma once
// The finders of the stock entry and exit slips (TF_Stok_Giris_Fisleri_Liste,
// TF_Stok_Cikis_Fisleri_Liste): a modal list of the slips of one kind by
// account, period and number range, with their count and total. Enter or a
// double-click chooses a slip; Esc closes without a choice.
#include "db/Dataset.h"
#include "stock/StokFisi.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace darvo {

class DatasetModel;

class StokFisListeFormu : public QDialog {
    Q_OBJECT
public:
    // `cariKod` presets the account (the account card's openers).
    StokFisListeFormu(StokFisTuru tur, const QString& cariKod = {}, QWidget* parent = nullptr);
    // The chosen slip's FISNO; empty when none was chosen.
    QString secilen() const { return m_secilen; }
    void listele();
    Dataset& liste() { return m_liste; }
    QLineEdit* noBaslangic() const { return m_noBas; }
    QLineEdit* noBitis() const { return m_noBit; }
    QLabel* sayi() const { return m_sayi; }
    QTableView* izgara() const { return m_izgara; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sec();
    StokFisTuru m_tur;
    Dataset m_liste;
    DatasetModel* m_model = nullptr;
    QLineEdit* m_cari = nullptr;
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

class TF_Stok_Giris_Fisleri_Liste : public StokFisListeFormu {
    Q_OBJECT
public:
    explicit TF_Stok_Giris_Fisleri_Liste(const QString& cariKod = {}, QWidget* parent = nullptr)
        : StokFisListeFormu(StokFisTuru::Giris, cariKod, parent)
    {
    }
};

class TF_Stok_Cikis_Fisleri_Liste : public StokFisListeFormu {
    Q_OBJECT
public:
    explicit TF_Stok_Cikis_Fisleri_Liste(const QString& cariKod = {}, QWidget* parent = nullptr)
        : StokFisListeFormu(StokFisTuru::Cikis, cariKod, parent)
    {
    }
};

} // namespace darvo
