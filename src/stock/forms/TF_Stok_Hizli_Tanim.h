#pragma once
// "Hızlı Stok Tanımm": the small card the stock picker opens (its "Yeni Stok
// Tanımla  (F2)") to add a missing item on the spot. It only adds: each time
// it comes up it starts a new card; "K&aydet" saves it and closes, "İ&ptal",
// "&Kapat" and Esc close without saving. The rules are StokHizliTanim's
// (stock/StokHizliTanim.h). Opened directly or through the picker kind
// HizliStokTanimi, which hands back the saved code.

#include "stock/StokHizliTanim.h"

#include "ui/QuickCardDialog.h"

#include <QSqlDatabase>

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class FieldBinder;
class WidgetUserPort;

class TF_Stok_Hizli_Tanim : public QuickCardDialog {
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

    // The saved code, after "K&aydet" closed the window.
    QString kaydedilenKod() const { return m_tanim->kaydedilenKod(); }

private:
    void newCard() override { m_tanim->yeni(); }
    void saveCard() override { m_tanim->kaydet(); }
    void dropCard() override { m_tanim->iptal(); }
    void generateCode() override { m_tanim->kodUret(); }

    std::unique_ptr<WidgetUserPort> m_port;
    std::unique_ptr<StokHizliTanim> m_tanim;
    FieldBinder* m_alanlar;
};

} // namespace darvo
