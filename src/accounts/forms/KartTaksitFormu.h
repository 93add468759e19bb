#pragma once
// "Çoklu Visa Oluştur " (TF_Visa_Coklu, F8 of the collection slip) and
// "Çoklu Firma Visa Oluştur " (TF_Firma_Visa_Coklu, F8 of the payment slip):
// a card payment in monthly instalments built as a grid and written as card
// lines of the slip. The rules are accounts::KartTaksitleri; the window asks
// the cash account (kind 3, or 5 for the company card) and the card account
// through their pickers.

#include "accounts/KartTaksitleri.h"
#include "core/Pickers.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace darvo {

class WidgetUserPort;

class KartTaksitFormu : public QDialog {
    Q_OBJECT
public:
    KartTaksitFormu(const QSqlDatabase& db, const CardInstalments::Args& args, QWidget* parent = nullptr);

    QLabel* CariKod = nullptr;
    QLabel* AdSoyad = nullptr;
    QLineEdit* TaksitSayisi = nullptr;
    QLineEdit* ToplamTutar = nullptr;
    QDateEdit* BaslangicTarihi = nullptr;
    QLabel* UzunTarih = nullptr;
    QPushButton* Olustur = nullptr;
    QPushButton* Iptal = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* Aktar = nullptr;

    accounts::KartTaksitleri& kurallar() { return m_kurallar; }
    // "Oluştur ": the grid from the fields.
    void olustur();
    // A cell typed over through "Değer Girişi".
    void hucreDegistir(int row, int column);
    // The transfer button (F2).
    void aktar();
    int yazilan() const { return m_yazilan; }

private:
    void gridiDoldur();

    CardInstalments::Args m_args;
    WidgetUserPort* m_port;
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
