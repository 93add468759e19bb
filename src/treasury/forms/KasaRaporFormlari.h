#pragma once
// The cash reports' windows: "Kasa Kriter" (the movements of one cash box,
// printed as TF_Kasa_Hareket_Dokum) and "Özel Hareket Raporu " (one day of
// every cash box side by side). Both stay open after printing, so several
// reports can be printed in a row.

#include "ui/FormSupport.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace darvo {

namespace report {
class Report;
}

class TF_Kasa_Kriter : public QDialog {
    Q_OBJECT
public:
    explicit TF_Kasa_Kriter(QWidget* parent = nullptr);
    TF_Kasa_Kriter(const QSqlDatabase& db, QWidget* parent);

    QComboBox* KasaKodu;
    QComboBox* KasaAdi;
    QGroupBox* HareketTarihleri;  // checkable
    QDateEdit* Bas;
    QDateEdit* Bit;
    QRadioButton* Hepsi;
    QRadioButton* Devir;
    QRadioButton* Giris;
    QRadioButton* Cikis;
    QComboBox* Merkez;
    QPushButton* BtnYazdir;
    QPushButton* BtnIptal;

    // The report of the criteria as they stand; nothing without a cash box
    // (the user was told).
    std::optional<report::Report> rapor();
    void yazdir();

private:
    QSqlDatabase m_db;
};

class TF_Ozek_Hareket_Raporu : public QWidget {
    Q_OBJECT
public:
    explicit TF_Ozek_Hareket_Raporu(QWidget* parent = nullptr);
    TF_Ozek_Hareket_Raporu(const QSqlDatabase& db, QWidget* parent);

    QDateEdit* Tarih;
    QPushButton* BtnYazdir;
    QPushButton* BtnKapat;

    report::Report rapor() const;
    void yazdir();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSqlDatabase m_db;
};

} // namespace darvo
