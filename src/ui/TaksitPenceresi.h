#pragma once
// The window of a run of monthly instalments that become lines of a
// current-account slip: "Çoklu Evrak Oluştur " (notes and cheques) and
// "Çoklu Visa Oluştur " / "Çoklu Firma Visa Oluştur " (card lines).
//
// It holds what they share: the account in "Cari Bilgileri", the count, the
// total and the start date with its long form beside it, "Oluştur " and
// "İptal ", the grid of instalments (number, amount, due date) in a fixed
// pitch font whose cells are typed over through "Değer Girişi", and the
// keys (Esc closes, Enter in the grid edits the cell, Enter in the field
// named for it builds, the transfer buttons' F-keys). What a window builds
// and writes is its own.

#include "document/TaksitPlani.h"

#include <QDialog>

#include <vector>

#include "ui/WidgetsFwd.h"

namespace darvo {

class WidgetUserPort;

class TaksitPenceresi : public QDialog {
    Q_OBJECT
public:
    QLabel* CariKod = nullptr;
    QLabel* AdSoyad = nullptr;
    QLineEdit* Sayi = nullptr;  // the count ("Evrak Sayısı :", "Taksit Sayısı :")
    QLineEdit* ToplamTutar = nullptr;
    QDateEdit* BaslangicTarihi = nullptr;
    QLabel* UzunTarih = nullptr;
    QPushButton* Olustur = nullptr;
    QPushButton* Iptal = nullptr;
    QTableWidget* Grid = nullptr;

    // "Oluştur ": the rows from the fields.
    virtual void olustur() = 0;
    // A cell typed over through "Değer Girişi"; a text the window refuses
    // leaves the row as it was.
    void hucreDegistir(int row, int column);

protected:
    TaksitPenceresi(const QString& baslik, const QString& sayiEtiketi, const QString& cariKod, const QString& cariAdi,
                    QWidget* parent = nullptr);

    // The field rows under the start date (currency, rate).
    QFormLayout* alanlar() const { return m_alanlar; }
    // A transfer button in the bottom row, pressed also by `key`.
    void aktarmaDugmesi(QPushButton* button, int key);
    // Enter in this control builds the rows.
    void olusturmaAlani(QWidget* control) { m_olusturmaAlani = control; }
    // Shows the rows and puts the cursor on the first amount.
    void gridiDoldur(const std::vector<Taksit>& plan);
    // Applies a typed cell to the window's rows; false when refused (the
    // window has told why).
    virtual bool hucreyiYaz(int row, int column, const QString& text) = 0;
    virtual const std::vector<Taksit>& satirlar() const = 0;
    WidgetUserPort& port() const { return *m_port; }

private:
    WidgetUserPort* m_port;
    QFormLayout* m_alanlar;
    QHBoxLayout* m_aktarma;
    QWidget* m_olusturmaAlani = nullptr;
    QList<QPair<int, QPushButton*>> m_tuslar;
};

} // namespace darvo
