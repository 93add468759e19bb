#pragma once
// "Hızlı Stok Tanımm": the small card the stock picker opens (its "Yeni Stok
// Tanımla  (F2)") to add a missing item on the spot. It only adds: each time
// it comes up it starts a new card; "K&aydet" saves it and closes, "İ&ptal",
// "&Kapat" and Esc close without saving. The rules are StokHizliTanim's
// (stock/StokHizliTanim.h). Opened directly or through the picker kind
// HizliStokTanimi, which hands back the saved code.

#include "stock/StokHizliTanim.h"

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace darvo {

class FieldBinder;
class WidgetUserPort;

class TF_Stok_Hizli_Tanim : public QDialog {
    Q_OBJECT
public:
    explicit TF_Stok_Hizli_Tanim(QWidget* parent = nullptr);
    TF_Stok_Hizli_Tanim(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Stok_Hizli_Tanim() override;

    StokHizliTanim& tanim() { return *m_tanim; }

    QLineEdit* STOKKODU;       // "Stok Kodu :"
    QPushButton* BtnKodUret;   // "&Stok Kodu Üret"
    QLineEdit* STOKAD;         // "Stok Adı :"
    QLineEdit* SATISFIYATI1;   // "Satış Fiyatı 1 :"
    QComboBox* KDV;            // "KDV Oranı :"
    QCheckBox* KDVDAHIL;       // "KDV Dahil"
    QLineEdit* MIKTAR;         // "Mevcut Miktar :"
    QComboBox* PARABIRIMI;     // "Para Birimi :"
    QLineEdit* ZORUNLUMIKTAR;  // "Zorunlu Miktar :"
    QComboBox* BIRIM;          // "Birim:"
    QPushButton* BtnYeni;      // "&Yeni Kayıt"
    QPushButton* BtnKaydet;    // "K&aydet"
    QPushButton* BtnIptal;     // "İ&ptal"
    QPushButton* BtnKapat;     // "&Kapat"

    void YeniKayit();
    // Saves and closes; a refused save keeps the card open in insert.
    void Kaydet();
    void Iptal();
    // The saved code, after "K&aydet" closed the window.
    QString kaydedilenKod() const { return m_tanim->kaydedilenKod(); }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void durumUygula();
    bool tus(QKeyEvent* event);

    std::unique_ptr<WidgetUserPort> m_port;
    std::unique_ptr<StokHizliTanim> m_tanim;
    FieldBinder* m_alanlar;
};

} // namespace darvo
