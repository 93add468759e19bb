#pragma once
// Tabs 3 to 5 of the personnel card: the current employee's sales, the
// movements of every employee and the employee list. The rules live in
// personnel::PersonelListeleri.

#include "personnel/PersonelListeleri.h"
#include "ui/MovementPage.h"

class QLineEdit;

namespace darvo {

// The employee filters of tabs 4 and 5: code and name linked, the job
// typed, the two special codes.
class PersonelSuzgecKutulari {
public:
    QComboBox* Kod;
    QComboBox* Ad;
    QLineEdit* Gorevi;
    QComboBox* Kod1;
    QComboBox* Kod2;

protected:
    // Makes the boxes on `sayfa`, in the order they take the focus.
    void kutulariKur(QWidget* sayfa);
    // The employees and the special codes offered ("<Seçisiz>" first).
    void kutulariDoldur(const QSqlDatabase& db);
    personnel::PersonelSuzgeci suzgec() const;
};

// "&3 Personel Satış Litesi ".
class PersonelSatisSayfasi : public MovementPage {
    Q_OBJECT
public:
    PersonelSatisSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    QTableView* Izgara;
    QLabel* Tutar;
    QPushButton* BtnYazdir;  // "PERSONEL SATIŞ LİSTESİ" of the rows listed
    QPushButton* BtnPrimAnaliz;  // "Prim &Analiz Yazdır ": the card opens the analysis of its employee
    void listele(const QString& personelKodu);
    const QString& kod() const { return m_kod; }
    Dataset& satislar() { return rows(); }

protected:
    void list() override { listele(m_kod); }

private:
    QString m_kod;
};

// "&4 Personel Genel Hareket".
class PersonelGenelHareketSayfasi : public MovementPage, public PersonelSuzgecKutulari {
    Q_OBJECT
public:
    PersonelGenelHareketSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    QCheckBox* GDevir;
    QCheckBox* GPersonelFisi;
    QCheckBox* GKasaFisi;
    QCheckBox* GMaas;
    QTableView* Izgara;
    QLabel* ToplamBorc;
    QLabel* ToplamAlacak;
    QPushButton* BtnYazdir;  // "PERSONEL GENEL HAREKET LİSTESİ"
    personnel::GenelHareketFiltresi filtre() const;
    void listele();
    Dataset& hareketler() { return rows(); }

protected:
    void list() override { listele(); }
};

// "&5 Personel Listesi".
class PersonelListeSayfasi : public MovementPage, public PersonelSuzgecKutulari {
    Q_OBJECT
public:
    PersonelListeSayfasi(const QSqlDatabase& db, QWidget* parent = nullptr);
    QComboBox* Durum;
    QTableView* Izgara;
    QLabel* Toplamlar;
    QPushButton* BtnListeYazdir;  // "PERSONEL LİSTESİ"
    QPushButton* BtnDurumYazdir;  // "Personel Durum  Listesi"
    QPushButton* BtnTahakkuk;     // "Maaş Tahakuk": a new salary accrual, no employee
    QPushButton* BtnOdeme;        // "Ödeme Fişi ": a new payment slip, no employee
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
