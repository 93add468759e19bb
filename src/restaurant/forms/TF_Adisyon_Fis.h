#pragma once
// "Adisyon Fişi": the keyboard-driven bill window. The menu on the left
// (Enter or a double click adds the item), the bill's header and lines on
// the right, and the F-keys below. Every step is written at once through
// the bill rules (restaurant/Adisyon.h) and the bill is read back, so the
// number the database gave, the line amounts and the total show as stored.
//
//   F1 item picker, F2 new bill, F3 drop header edits or delete the bill,
//   F4 delete the line, F5/F6 quantity/price through the calculator, F7
//   discount, F8 payment type, F9 the text bill, F10 the bill list, F12
//   close; Ctrl+PgUp/Ctrl+PgDn the bill before and after.

#include "db/Dataset.h"
#include "ui/FormSupport.h"

#include <QSqlDatabase>
#include "ui/ToolPage.h"

#include <QWidget>

#include "ui/WidgetsFwd.h"

class QDateTimeEdit;

namespace darvo {

class DatasetModel;

class TF_Adisyon_Fis : public ToolPage, public ActivatedForm {
    Q_OBJECT
public:
    explicit TF_Adisyon_Fis(QWidget* parent = nullptr);

    void FormActivate() override;

    // ---- the window's parts, by their design names ----
    QTableView* MenuGrid = nullptr;
    QLineEdit* VarsayilanSeri = nullptr;
    QLineEdit* FisSol = nullptr;
    QLineEdit* FisSag = nullptr;
    QDateTimeEdit* Tarih = nullptr;
    QLabel* ToplamTutar = nullptr;
    QLineEdit* Aciklama = nullptr;
    QLabel* Iskonto = nullptr;
    QComboBox* OdemeTipi = nullptr;
    QTableView* SatirGrid = nullptr;
    QPushButton* BtnUrunSec = nullptr;
    QPushButton* BtnYeniFis = nullptr;
    QPushButton* BtnFisIptal = nullptr;
    QPushButton* BtnSatirIptal = nullptr;
    QPushButton* BtnAdet = nullptr;
    QPushButton* BtnFiyat = nullptr;
    QPushButton* BtnIskonto = nullptr;
    QPushButton* BtnOdemeTipi = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnKapat = nullptr;

    // The bill shown (INDEXNO); 0 when none is.
    qint64 fisKey() const { return m_fisKey; }
    // Shows the bill with this key (0: none) and its lines.
    void goster(qint64 fisKey);
    Dataset& satirlar() { return m_satirlar; }
    Dataset& menu() { return m_menu; }

    // What the keys do (also the buttons).
    void urunSec();         // F1
    void yeniFis();         // F2
    void fisIptal();        // F3
    void satirIptal();      // F4
    void adetDegistir();    // F5
    void fiyatDegistir();   // F6
    void iskontoYap();      // F7
    void odemeTipiSec();    // F8
    void yazdir();          // F9
    void listele();         // F10
    // Adds the menu grid's current item (Enter, double click).
    void menudenEkle();

protected:
    bool pageKeyPress(QKeyEvent* e) override { return tus(e); }

private:
    bool tus(QKeyEvent* e);
    void urunEkle(const QString& stokKodu);
    // Writes the header boxes the user changed; false when refused.
    bool baslikKaydet();
    void baslikDegisti();
    void satirDegistir(bool fiyat);
    qint64 satirKey() const;
    void hata(const QString& mesaj);
    void yeniden(qint64 satir = 0);

    QSqlDatabase m_db;
    Dataset m_menu;
    Dataset m_satirlar;
    DatasetModel* m_menuModel = nullptr;
    DatasetModel* m_satirModel = nullptr;
    qint64 m_fisKey = 0;
    bool m_baslikDegisti = false;
    bool m_gosteriliyor = false;
    bool m_acildi = false;
};

} // namespace darvo
