#pragma once
// Tabs 3 to 5 of the personnel card: the current employee's sales, the
// movements of every employee and the employee list. The rules live in
// personnel::PersonelListeleri.

#include "personnel/PersonelListeleri.h"
#include "ui/MovementPage.h"

class QLineEdit;

namespace darvo {

// "&3 Personel Satış Litesi ".
class PersonelSatisSayfasi : public MovementPage {
    Q_OBJECT
public:
    PersonelSatisSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    QCheckBox* TarihSiniri;
    QDateEdit* Bas;
    QDateEdit* Bit;
    QComboBox* Merkez;
    QPushButton* BtnListele;
    QTableView* Izgara;
    QLabel* Sayi;
    QLabel* Tutar;
    void listele(const QString& personelKodu);
    Dataset& satislar() { return rows(); }

protected:
    void list() override { listele(m_kod); }

private:
    QString m_kod;
};

// "&4 Personel Genel Hareket".
class PersonelGenelHareketSayfasi : public MovementPage {
    Q_OBJECT
public:
    PersonelGenelHareketSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    QCheckBox* GDevir;
    QCheckBox* GPersonelFisi;
    QCheckBox* GKasaFisi;
    QCheckBox* GMaas;
    QCheckBox* Devir;
    QCheckBox* Giris;
    QCheckBox* Cikis;
    QCheckBox* TarihSiniri;
    QDateEdit* Bas;
    QDateEdit* Bit;
    QComboBox* Kod;
    QComboBox* Ad;
    QLineEdit* Gorevi;
    QComboBox* Kod1;
    QComboBox* Kod2;
    QComboBox* Merkez;
    QPushButton* BtnListele;
    QTableView* Izgara;
    QLabel* Sayi;
    QLabel* ToplamBorc;
    QLabel* ToplamAlacak;
    personnel::GenelHareketFiltresi filtre() const;
    void listele();
    Dataset& hareketler() { return rows(); }

protected:
    void list() override { listele(); }
};

// "&5 Personel Listesi".
class PersonelListeSayfasi : public MovementPage {
    Q_OBJECT
public:
    PersonelListeSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    QComboBox* Kod;
    QComboBox* Ad;
    QLineEdit* Gorevi;
    QComboBox* Kod1;
    QComboBox* Kod2;
    QComboBox* Durum;
    QPushButton* BtnListele;
    QTableView* Izgara;
    QLabel* Sayi;
    QLabel* Toplamlar;
    personnel::PersonelListeFiltresi filtre() const;
    void listele();
    Dataset& liste() { return rows(); }
    // The employee of a listed row.
    QString kodu(int row) const;

signals:
    // Enter or a double click on a row: the card moves to the employee.
    void personelSecildi(const QString& kod);

protected:
    void list() override { listele(); }
};

} // namespace darvo
