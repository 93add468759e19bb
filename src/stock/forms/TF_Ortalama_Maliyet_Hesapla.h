#pragma once
// The calculation dialogs of the main menu's "Hesaplamalar": each runs one
// cost or average procedure (stock/MaliyetHesabi.h) for the stock chosen in
// its two boxes ("Stok Kod :", "Stok Adı :", kept in step; "<Hepsi>" is
// every stock).
//
//   TF_Ortalama_Hesapla           "Ortalama Hesapla": the monthly sales averages
//   TF_Ortalama_Maliyet_Hesapla   MaliyetTipi 1 "Ortalama Maliyet Hesapla",
//                                 2 "FIFO Maliyet Hesapla"; with "Kontrollü
//                                 Hesapla Hata Oluşanı Göster" ticked every
//                                 stock is run and the codes of the failed
//                                 ones are listed in the memo on the right
//   TF_SonAlis_Maliyet_Hesapla    "Son Alış Maliyet Hesapla" (no menu item)
//
// A run over every stock goes stock by stock with its progress under the
// boxes; "İptal" then stops it before the next stock instead of closing.
// A failing plain run shows the database's message and no completion.

#include "stock/MaliyetHesabi.h"

#include <QDialog>
#include <QSqlDatabase>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace darvo {

class MaliyetHesapDialogu : public QDialog {
    Q_OBJECT
public:
    MaliyetHesapDialogu(stock::MaliyetTuru tur, const QSqlDatabase& db, QWidget* parent = nullptr);

    QComboBox* a1 = nullptr;  // "Stok Kod :"
    QComboBox* a2 = nullptr;  // "Stok Adı :"
    QCheckBox* Kontrollu = nullptr;   // only TF_Ortalama_Maliyet_Hesapla
    QPlainTextEdit* Hatalar = nullptr; // the failed stocks' codes, with the box
    QProgressBar* Ilerleme = nullptr;
    QPushButton* BtnHesapla = nullptr;
    QPushButton* BtnIptal = nullptr;

    stock::MaliyetTuru tur() const { return m_tur; }
    // "Hesapla".
    void Hesapla();
    // True while a run is going.
    bool calisiyor() const { return m_calisiyor; }

    void reject() override;

protected:
    // Adds the check box and the memo (TF_Ortalama_Maliyet_Hesapla).
    void kontrolluEkle();

private:
    bool ilerle(int yapilan, int toplam);

    stock::MaliyetTuru m_tur;
    QSqlDatabase m_db;
    bool m_calisiyor = false;
    bool m_iptal = false;
};

class TF_Ortalama_Hesapla : public MaliyetHesapDialogu {
    Q_OBJECT
public:
    explicit TF_Ortalama_Hesapla(QWidget* parent = nullptr);
    TF_Ortalama_Hesapla(const QSqlDatabase& db, QWidget* parent);
};

class TF_Ortalama_Maliyet_Hesapla : public MaliyetHesapDialogu {
    Q_OBJECT
public:
    // MaliyetTipi 1 average cost, 2 FIFO.
    TF_Ortalama_Maliyet_Hesapla(int maliyetTipi, const QSqlDatabase& db, QWidget* parent = nullptr);
};

class TF_SonAlis_Maliyet_Hesapla : public MaliyetHesapDialogu {
    Q_OBJECT
public:
    explicit TF_SonAlis_Maliyet_Hesapla(QWidget* parent = nullptr);
    TF_SonAlis_Maliyet_Hesapla(const QSqlDatabase& db, QWidget* parent);
};

} // namespace darvo
