#pragma once
// The window of the stock entry slip (TF_Stok_Giris_Fisleri) and of its
// twin, the exit slip (TF_Stok_Cikis_Fisleri): a DocumentForm over the
// Document of stokFisiTanimi(), the lines ruled by StokFisSatirlari, the
// account panel and the totals the database computes (read-only).
//
// Open requests: a new slip (newRecord), a new slip for an account
// (newRecord with the account code as key), or the slip numbered `key`.
#include "accounts/SlipLookups.h"
#include "stock/StokFisBasligi.h"
#include "stock/StokFisSatirlari.h"
#include "stock/StokFisi.h"
#include "ui/DocumentForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace darvo {

class StokFisFormu : public DocumentForm {
    Q_OBJECT
public:
    StokFisFormu(StokFisTuru tur, Finder bulucu, QWidget* parent = nullptr);
    ~StokFisFormu() override;

    void FormActivate() override;
    // After an opening on the slip numbered `fisNo`: the line of
    // `stokKodu` is made current in the grid. False when the slip was not
    // found or has no line of the stock.
    bool stokSatiriniSec(const QString& fisNo, const QString& stokKodu);

    stock::StokFisSatirlari& satirlar() { return *m_satirlar; }
    stock::StokFisBasligi& baslik() { return *m_baslik; }
    QLineEdit* cariKodu() const { return m_cariKodu; }
    QLineEdit* hizliGiris() const { return m_hizli; }
    QLabel* genelToplam() const { return m_toplamlar[3]; }

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    // F4, F7 and Ctrl+F7, typed or clicked.
    bool formKeyBeforeBar(int key, Qt::KeyboardModifiers modifiers) override;

private:
    void kur();
    void cariSec();
    // F4: the collection or payment slip of the account for this slip.
    void odemeKaydi();
    void baslikGoster();
    void hizliGir();
    void faturalastir();

    StokFisTuru m_tur;
    // The grid's stock names, read once per code as rows show them, for as
    // long as the window is open.
    CardNames m_stokAdlari;
    std::unique_ptr<stock::StokFisSatirlari> m_satirlar;
    std::unique_ptr<stock::StokFisBasligi> m_baslik;
    QString m_yeniFisCarisi;
    bool m_yeniFisAciliyor = false;
    QLineEdit* m_seri = nullptr;
    QLineEdit* m_numara = nullptr;
    QLineEdit* m_cariKodu = nullptr;
    QLineEdit* m_cariAdi = nullptr;
    QLabel* m_adres = nullptr;
    QLineEdit* m_hizli = nullptr;
    QLabel* m_satirSayisi = nullptr;
    QLabel* m_faturaNo = nullptr;
    QLabel* m_kasaPersonel = nullptr;
    QLabel* m_toplamlar[6] = {};
};

// Opens the entry or exit slip window (`formSinifi` TF_Stok_Giris_Fisleri or
// TF_Stok_Cikis_Fisleri) through the form host on the slip numbered `fisNo`
// (a stock movement's BELGENO, an account movement's DOSYANO) and, when
// `stokKodu` is given, with the line of that stock current. A number no
// slip has is told and the window closed ("Kayıt Bulunamadı !\rF5 Yapın").
// False for a form class that is not one of the two: the caller opens it
// its own way.
bool stokFisiniAc(const QString& formSinifi, const QString& fisNo, const QString& stokKodu = {});

class TF_Stok_Giris_Fisleri : public StokFisFormu {
    Q_OBJECT
public:
    explicit TF_Stok_Giris_Fisleri(QWidget* parent = nullptr);
};

class TF_Stok_Cikis_Fisleri : public StokFisFormu {
    Q_OBJECT
public:
    explicit TF_Stok_Cikis_Fisleri(QWidget* parent = nullptr);
};

} // namespace darvo
