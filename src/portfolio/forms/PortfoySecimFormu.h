#pragma once
// The seven portfolio pickers on one window (PortfolioItemPicker), told
// apart by their member: "Portfoydeki Çekler Liste" (TF_Alina_Cekler_Liste,
// TF_Cekler_Cirolama), "Portfoydeki Senetler Liste" (TF_Alina_Senetler_Liste,
// TF_Senetler_Cirolama), "Firma Çekleri Liste" (TF_Verilen_Cekler_Liste),
// "Firma Senetleri Liste" (TF_Verilen_Senetler_Liste) and "Çek Seçim"
// (TF_Cek_Secim).
//
// Space marks or unmarks the current row (marks stay while the cursor
// moves and the list is made again); F2 or "&Seçimi Aktar  (F2)" hands the
// marked rows back in marking order; Esc hands back nothing. The list, its
// filters and the marks are portfolio::PortfoySecimi. The endorsement
// windows' F3 makes a firm cheque or note instead and hands back that one
// item (FirmaCekiFormu.h).

#include "portfolio/PortfoySecimi.h"
#include "ui/DueItemPickerForm.h"
#include "accounts/AccountSlipPicks.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class PortfoySecimFormu : public DueItemPicker<SecilenEvrak> {
    Q_OBJECT
public:
    PortfoySecimFormu(const QSqlDatabase& db, const PortfolioItemPicker::Args& args, QWidget* parent = nullptr);
    ~PortfoySecimFormu() override;

    portfolio::PortfoySecimi& secim() { return m_secim; }

    QLineEdit* CariKod = nullptr;
    QLineEdit* CariAdi = nullptr;
    QGroupBox* DurumKutusu = nullptr;
    QCheckBox* Portfoy = nullptr;
    QCheckBox* Karsiliksiz = nullptr;
    QLineEdit* TutarAlt = nullptr;   // endorsement windows
    QLineEdit* TutarUst = nullptr;
    QComboBox* Kasa = nullptr;
    QPushButton* FirmaEvraki = nullptr;  // endorsement windows: F3

    // F3 of the endorsement windows: the firm item made is the one handed
    // back. A cancelled firm cheque closes the window with nothing; a
    // cancelled note date leaves it open.
    void firmaEvraki();

protected:
    void searchItems() override;
    QList<SecilenEvrak> itemsOf(const QList<int>& rows) const override { return m_secim.secilenler(rows); }
    bool pickerKey(int key) override;

    int listedCount() const override { return m_secim.liste().recordCount(); }
    Decimal listedTotal() const override { return m_secim.listeToplami(); }

private:
    QSqlDatabase m_db;
    PortfolioItemPicker::Args m_args;
    portfolio::PortfoySecimi m_secim;
};

} // namespace darvo
