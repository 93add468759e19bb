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
#include "ui/MarkingPickerForm.h"
#include "accounts/AccountSlipPicks.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class DatasetModel;
class WidgetUserPort;

class PortfoySecimFormu : public MarkingPickerForm {
    Q_OBJECT
public:
    PortfoySecimFormu(const QSqlDatabase& db, const PortfolioItemPicker::Args& args, QWidget* parent = nullptr);
    ~PortfoySecimFormu() override;

    portfolio::PortfoySecimi& secim() { return m_secim; }
    // The marked rows after "&Seçimi Aktar  (F2)"; empty after Esc.
    const QList<SecilenEvrak>& secilenler() const { return m_secilenler; }

    QLineEdit* CariKod = nullptr;
    QLineEdit* CariAdi = nullptr;
    QCheckBox* VadeSiniri = nullptr;
    QDateEdit* VadeBas = nullptr;
    QDateEdit* VadeBit = nullptr;
    QCheckBox* TarihSiniri = nullptr;
    QDateEdit* TarihBas = nullptr;
    QDateEdit* TarihBit = nullptr;
    QComboBox* Siralama = nullptr;
    QGroupBox* DurumKutusu = nullptr;
    QCheckBox* Portfoy = nullptr;
    QCheckBox* Karsiliksiz = nullptr;
    QLineEdit* TutarAlt = nullptr;   // endorsement windows
    QLineEdit* TutarUst = nullptr;
    QComboBox* Kasa = nullptr;
    QLabel* IlgiliBanka = nullptr;   // TF_Cek_Secim
    QPushButton* FirmaEvraki = nullptr;  // endorsement windows: F3

    // F3 of the endorsement windows: the firm item made is the one handed
    // back. A cancelled firm cheque closes the window with nothing; a
    // cancelled note date leaves it open.
    void firmaEvraki();

protected:
    void search() override;
    bool choose() override;
    void cancel() override;
    bool pickerKey(int key) override;

    bool isMarked(int row) const override { return m_secim.isaretli(row); }
    void toggleMark(int row) override { m_secim.isaretDegistir(row); }
    void markAll() override { m_secim.tumunuIsaretle(); }
    int listedCount() const override;
    Decimal listedTotal() const override { return m_secim.listeToplami(); }
    int markedCount() const override { return m_secim.isaretliSayisi(); }
    Decimal markedTotal() const override { return m_secim.isaretliToplam(); }

private:

    QSqlDatabase m_db;
    PortfolioItemPicker::Args m_args;
    portfolio::PortfoySecimi m_secim;
    DatasetModel* m_model;
    WidgetUserPort* m_port;
    QList<SecilenEvrak> m_secilenler;
    bool m_hazir = false;
};

} // namespace darvo
