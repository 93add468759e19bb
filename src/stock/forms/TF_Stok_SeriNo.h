#pragma once
// "Stok Seri No" (TF_Stok_SeriNo): gathers the serial numbers of one
// document line, the SerialPicker kind's window. The rules are
// SeriNoSecimi's (stock/SeriNo.h); the dialog lays them out, forwards its
// keys and buttons and hands the gathered set back. Nothing is written here
// except by "Kayıt Sil": the line's save writes the set with the line.
//
// Receipt: numbers typed into the box ("Ekle >>", Enter), asked for ("Yeni
// Kayıt") or generated ("Seri No Üret [F7]") fill the new list; a double
// click takes one out. Issue: the units in stock, marked with Space or a
// double click (which also hands the set over). Typing in the box narrows
// the grid in both modes. "Seçimi Aktar (F2)" hands the set over when it
// holds the line's count; "Seçimi İptal Et (F3)" and Esc leave without one.

#include "stock/SeriNo.h"
#include "ui/WidgetUserPort.h"

#include <QDialog>

#include <optional>

#include "ui/WidgetsFwd.h"

namespace darvo {
class DatasetModel;
}

namespace darvo::stock {

class TF_Stok_SeriNo : public QDialog {
    Q_OBJECT
public:
    TF_Stok_SeriNo(const QSqlDatabase& db, const SeriSatir& satir, QWidget* parent = nullptr);
    ~TF_Stok_SeriNo() override;

    SeriNoSecimi& secimKurali() { return m_secim; }
    // The gathered set; none unless "Seçimi Aktar (F2)" accepted it.
    const std::optional<SeriSecimi>& secim() const { return m_sonuc; }

    QLabel* LabelAdet;   // the count asked for
    QLabel* LabelSecim;  // the count gathered
    QLineEdit* Edit1;    // "Seri No Giriş :"
    QPushButton* BtnEkle;
    QPushButton* BtnUret;
    QLabel* LabelYeni;   // "Yeni Eklenece Seri Nolar (n)"
    QListWidget* ListBox1;
    QTableView* Grid;
    QPushButton* BtnYeniKayit;
    QPushButton* BtnKaydet;
    QPushButton* BtnIptal;
    QPushButton* BtnKayitSil;
    QPushButton* BtnAktar;
    QPushButton* BtnSecimIptal;

    void ekle();          // "Ekle >>", Enter in the box
    void uret();          // "Seri No Üret [F7]"
    void yeniKayit();     // "Yeni Kayıt"
    void kayitSil();      // "Kayıt Sil"
    void isaretle(bool sonrakine); // Space (then the next row), a double click
    void aktar();         // "Seçimi Aktar (F2)"
    void secimIptal();    // "Seçimi İptal Et (F3)", Esc

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void goster();
    void yenileriGoster();
    void dugmeleriAyarla();

    WidgetUserPort m_port;
    SeriNoSecimi m_secim;
    DatasetModel* m_model;
    std::optional<SeriSecimi> m_sonuc;
};

} // namespace darvo::stock
