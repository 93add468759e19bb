#pragma once
// The pickers of received cheques and notes lodged at a bank for collection
// (TF_Banka_Cek_Arama "Çek Arama", TF_Banka_Senet_Arama "Senet Ödeme
// Seçim"), the window of LodgedItemPicker: a DueItemPickerForm over
// treasury::BankaEvrakSecimi for the bank `IlgiliBankaKodu`.
//
// Filters: the account (code and name boxes following each other,
// "<Hepsi>" for every account), the due-date and received-date ranges with
// their boxes, the sort column. Space marks, "&Tümünü Seç" marks all, F2
// hands back the marked items in marking order, Esc nothing.

#include "core/Pickers.h"
#include "treasury/BankaEvrakSecimi.h"
#include "ui/DueItemPickerForm.h"
#include "treasury/TreasuryPicks.h"

class QComboBox;

namespace darvo {

class BankaEvrakSecimFormu : public DueItemPicker<SecilenEvrak> {
    Q_OBJECT
public:
    BankaEvrakSecimFormu(const QSqlDatabase& db, const LodgedItemPicker::Args& args, QWidget* parent = nullptr);
    ~BankaEvrakSecimFormu() override;

    // The window of LodgedItemPicker: TF_Banka_Cek_Arama or
    // TF_Banka_Senet_Arama shown modally over the active window; the marked
    // items, none after Esc or with nothing marked.
    static std::optional<QList<SecilenEvrak>> sec(const LodgedItemPicker::Args& args);

    treasury::BankaEvrakSecimi& secim() { return m_secim; }

    QComboBox* CariKod = nullptr;
    QComboBox* CariAdi = nullptr;

protected:
    void searchItems() override;
    QList<SecilenEvrak> itemsOf(const QList<int>& rows) const override { return m_secim.secilenler(rows); }

    int listedCount() const override { return m_secim.adet(); }
    Decimal listedTotal() const override { return m_secim.toplam(); }

private:
    LodgedItemPicker::Args m_args;
    treasury::BankaEvrakSecimi m_secim;
};

// The two windows by the program's names.
template <bool Cek>
class BankaEvrakPenceresi : public BankaEvrakSecimFormu {
public:
    BankaEvrakPenceresi(const QSqlDatabase& db, const QString& bankaKodu, const QString& bankaAdi,
                        QWidget* parent = nullptr)
        : BankaEvrakSecimFormu(db, LodgedItemPicker::Args{Cek, bankaKodu, bankaAdi}, parent)
    {
    }
};
using TF_Banka_Cek_Arama = BankaEvrakPenceresi<true>;
using TF_Banka_Senet_Arama = BankaEvrakPenceresi<false>;

} // namespace darvo
