#pragma once
// The pickers of received cheques and notes lodged at a bank for collection
// (TF_Banka_Cek_Arama "Çek Arama", TF_Banka_Senet_Arama "Senet Ödeme
// Seçim"), the window of LodgedItemPicker: a MarkingPickerForm over
// treasury::BankaEvrakSecimi for the bank `IlgiliBankaKodu`.
//
// Filters: the account (code and name boxes following each other,
// "<Hepsi>" for every account), the due-date and received-date ranges with
// their boxes, the sort column. Space marks, "&Tümünü Seç" marks all, F2
// hands back the marked items in marking order, Esc nothing.

#include "core/Pickers.h"
#include "treasury/BankaEvrakSecimi.h"
#include "ui/MarkingPickerForm.h"
#include "treasury/TreasuryPicks.h"

#include <QStringList>

class QComboBox;

namespace darvo {

class BankaEvrakSecimFormu : public MarkingPickerForm {
    Q_OBJECT
public:
    BankaEvrakSecimFormu(const QSqlDatabase& db, const LodgedItemPicker::Args& args, QWidget* parent = nullptr);
    ~BankaEvrakSecimFormu() override;

    // The window of LodgedItemPicker: TF_Banka_Cek_Arama or
    // TF_Banka_Senet_Arama shown modally over the active window; the marked
    // items, none after Esc or with nothing marked.
    static std::optional<QList<SecilenEvrak>> sec(const LodgedItemPicker::Args& args);

    treasury::BankaEvrakSecimi& secim() { return m_secim; }
    // The marked items after "&Seçimi Aktar  (F2)"; empty after Esc.
    const QList<SecilenEvrak>& secilenler() const { return m_secilenler; }

    QComboBox* CariKod = nullptr;
    QComboBox* CariAdi = nullptr;
    QCheckBox* VadeSiniri = nullptr;
    QDateEdit* VadeBas = nullptr;
    QDateEdit* VadeBit = nullptr;
    QCheckBox* TarihSiniri = nullptr;
    QDateEdit* TarihBas = nullptr;
    QDateEdit* TarihBit = nullptr;
    QComboBox* Siralama = nullptr;
    QLabel* IlgiliBanka = nullptr;

protected:
    void search() override;
    bool choose() override;
    void cancel() override;

    bool isMarked(int row) const override;
    void toggleMark(int row) override;
    void markAll() override;
    int listedCount() const override { return m_secim.adet(); }
    Decimal listedTotal() const override { return m_secim.toplam(); }
    int markedCount() const override;
    Decimal markedTotal() const override;

private:
    QString anahtar(int row) const;
    // The rows of the marked items now listed, in marking order.
    QList<int> isaretliSatirlar() const;

    LodgedItemPicker::Args m_args;
    treasury::BankaEvrakSecimi m_secim;
    QStringList m_isaretli;  // portfolio numbers, in marking order
    QList<SecilenEvrak> m_secilenler;
    bool m_hazir = false;
};

class TF_Banka_Cek_Arama : public BankaEvrakSecimFormu {
    Q_OBJECT
public:
    TF_Banka_Cek_Arama(const QSqlDatabase& db, const QString& bankaKodu, const QString& bankaAdi,
                       QWidget* parent = nullptr)
        : BankaEvrakSecimFormu(db, LodgedItemPicker::Args{true, bankaKodu, bankaAdi}, parent)
    {
    }
};

class TF_Banka_Senet_Arama : public BankaEvrakSecimFormu {
    Q_OBJECT
public:
    TF_Banka_Senet_Arama(const QSqlDatabase& db, const QString& bankaKodu, const QString& bankaAdi,
                         QWidget* parent = nullptr)
        : BankaEvrakSecimFormu(db, LodgedItemPicker::Args{false, bankaKodu, bankaAdi}, parent)
    {
    }
};

} // namespace darvo
