#pragma once
// "Banka Kriter": the criteria of the bank status report, an account range
// and a period. "Yazdır" prints each account's carried balance, the
// period's debit and credit and the closing balance; the dialog stays open
// for the next print.

#include <QDialog>
#include <QSqlDatabase>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace darvo {

namespace report {
class Report;
}

class TF_Banka_Kriter : public QDialog {
    Q_OBJECT
public:
    explicit TF_Banka_Kriter(QWidget* parent = nullptr);
    TF_Banka_Kriter(const QSqlDatabase& db, QWidget* parent);

    int RaporTipi = 4;
    QComboBox* KodBas;
    QComboBox* AdBas;
    QComboBox* KodBit;
    QComboBox* AdBit;
    QDateEdit* TarihBas;
    QDateEdit* TarihBit;
    QPushButton* BtnYazdir;
    QPushButton* BtnIptal;

    // The report of the criteria as they stand.
    report::Report rapor() const;
    void yazdir();

private:
    QSqlDatabase m_db;
};

} // namespace darvo
