#pragma once
// The two lists of card items waiting at a bank account, on one window told
// apart by its kind: "Bankada Bekleyen Visalar " (TF_Banka_Visa_Tahsil_Liste,
// customer card receipts) and "Bankada Bekleyen Firma Visa  Ödemeleri"
// (TF_Banka_Firma_Visa_Odeme_Liste, company-card charges).
//
// Space marks or unmarks the current row; marking an item not yet due on
// the slip's date asks first whether to go on (its settlement costs the
// commission), "&Tümünü Seç" marks every row without asking. F2 or
// "&Seçimi Aktar  (F2)" hands the marked rows back in list order; Esc
// hands back nothing. The list and its filters are treasury::BekleyenVisalar.

#include "treasury/BekleyenVisalar.h"
#include "treasury/TreasuryPicks.h"
#include "ui/DueItemPickerForm.h"

#include "ui/WidgetsFwd.h"

#include <algorithm>

namespace darvo {

class BekleyenVisaFormu : public DueItemPicker<treasury::BekleyenVisa> {
    Q_OBJECT
public:
    BekleyenVisaFormu(const QSqlDatabase& db, const PendingCardArgs& args, QWidget* parent = nullptr);
    ~BekleyenVisaFormu() override;

    static std::optional<QList<treasury::BekleyenVisa>> sec(const PendingCardArgs& args);

    treasury::BekleyenVisalar& bekleyenler() { return m_bekleyenler; }

    // The account filter: code and name boxes over every current account,
    // "<Hepsi>" first, each following the other.
    QComboBox* CariKod = nullptr;
    QComboBox* CariAdi = nullptr;

protected:
    void searchItems() override;
    // The slip takes the marked items in the list's order (by due date),
    // whatever order they were marked in.
    QList<treasury::BekleyenVisa> itemsOf(const QList<int>& rows) const override
    {
        QList<int> sirali = rows;
        std::sort(sirali.begin(), sirali.end());
        return m_bekleyenler.secilenler(sirali);
    }
    bool pickerKey(int key) override;

    int listedCount() const override { return m_bekleyenler.liste().recordCount(); }
    Decimal listedTotal() const override { return m_bekleyenler.listeToplami(); }

private:
    PendingCardArgs m_args;
    treasury::BekleyenVisalar m_bekleyenler;
};

} // namespace darvo
