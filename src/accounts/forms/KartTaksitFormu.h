#pragma once
// "Çoklu Visa Oluştur " (TF_Visa_Coklu, F8 of the collection slip) and
// "Çoklu Firma Visa Oluştur " (TF_Firma_Visa_Coklu, F8 of the payment slip):
// a card payment in monthly instalments built as a grid and written as card
// lines of the slip. The rules are accounts::KartTaksitleri; the window asks
// the cash account (kind 3, or 5 for the company card) and the card account
// through their pickers.

#include "accounts/KartTaksitleri.h"
#include "core/Pickers.h"
#include "ui/TaksitPenceresi.h"
#include "accounts/AccountSlipPicks.h"

namespace darvo {

class KartTaksitFormu : public TaksitPenceresi {
    Q_OBJECT
public:
    KartTaksitFormu(const QSqlDatabase& db, const CardInstalments::Args& args, QWidget* parent = nullptr);

    QLineEdit* TaksitSayisi = nullptr;  // "Taksit Sayısı :"
    QPushButton* Aktar = nullptr;

    accounts::KartTaksitleri& kurallar() { return m_kurallar; }
    void olustur() override;
    // The transfer button (F2).
    void aktar();
    int yazilan() const { return m_yazilan; }

protected:
    bool hucreyiYaz(int row, int column, const QString& text) override
    {
        return m_kurallar.hucreDegistir(row, column, text);
    }
    const std::vector<Taksit>& satirlar() const override { return m_kurallar.plan(); }

private:
    CardInstalments::Args m_args;
    accounts::KartTaksitleri m_kurallar;
    int m_yazilan = 0;
};

class TF_Visa_Coklu : public KartTaksitFormu {
    Q_OBJECT
public:
    TF_Visa_Coklu(const QSqlDatabase& db, CardInstalments::Args args, QWidget* parent = nullptr)
        : KartTaksitFormu(db, (args.firma = false, args), parent)
    {
        setObjectName(QStringLiteral("F_Visa_Coklu"));
    }
};

class TF_Firma_Visa_Coklu : public KartTaksitFormu {
    Q_OBJECT
public:
    TF_Firma_Visa_Coklu(const QSqlDatabase& db, CardInstalments::Args args, QWidget* parent = nullptr)
        : KartTaksitFormu(db, (args.firma = true, args), parent)
    {
        setObjectName(QStringLiteral("F_Firma_Visa_Coklu"));
    }
};

} // namespace darvo
