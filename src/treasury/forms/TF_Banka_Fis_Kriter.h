#pragma once
// "Banka Fiş Kriter": a range of bank slips to print. Number bounds
// (compared as text), the slip date ("Fiş Tarihi"), a range of banks, a
// special code of BORDRO_OZELKODLARI and the kind ("Fiş Türü "); "Yazdır"
// prints every slip that meets them with its lines and its own total, and
// the sum of all of them at the end.

#include "treasury/BankaFisMetni.h"

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace darvo {

namespace report {
class Report;
}

class TF_Banka_Fis_Kriter : public QDialog {
    Q_OBJECT
public:
    explicit TF_Banka_Fis_Kriter(QWidget* parent = nullptr);
    TF_Banka_Fis_Kriter(const QSqlDatabase& db, QWidget* parent);

    QLineEdit* NoBas;
    QLineEdit* NoBit;
    QCheckBox* FisTarihi;
    QDateEdit* TarihBas;
    QDateEdit* TarihBit;
    QComboBox* KodBas;
    QComboBox* AdBas;
    QComboBox* KodBit;
    QComboBox* AdBit;
    QComboBox* OzelKod;
    QRadioButton* Hepsi;
    QRadioButton* Giris;
    QRadioButton* Cikis;
    QPushButton* BtnYazdir;
    QPushButton* BtnIptal;

    // The criteria as the boxes stand.
    treasury::BankaFisKriter kriter() const;
    // The print-out of the slips they give.
    report::Report rapor() const;
    void yazdir();

private:
    QSqlDatabase m_db;
};

} // namespace darvo
