#pragma once
// "Hızlı Cari Tanım": the small account card the account picker opens
// (F2 there) to add a missing account on the spot. It only adds: each time
// the window comes up it starts a new card; "K&aydet" saves it and closes.
// The rules are the account card's (CariKart, quick kind), the add right
// that of the full card ("a011" E).

#include "accounts/CariKart.h"

#include "ui/QuickCardDialog.h"

#include <QSqlDatabase>

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class FieldBinder;

class TF_Cari_Hizli_Tanim : public QuickCardDialog {
    Q_OBJECT
public:
    explicit TF_Cari_Hizli_Tanim(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Cari_Hizli_Tanim() override;

    CariKart& kart() { return *m_kart; }

    QLineEdit* CARIKOD;
    QPushButton* BtnKodUret;   // "Cari Kod Üret"
    QLineEdit* FIRMAUNVANI1;
    QLineEdit* FIRMAUNVANI2;
    QLineEdit* VERGIDAIRESI;
    QLineEdit* VERGINUMARASI;
    QButtonGroup* HANGIADRES;
    QStackedWidget* Adresler;  // page 0 home, 1 work, as HANGIADRES
    QLineEdit* EVADRES1;
    QLineEdit* EVADRES2;
    QComboBox* EVIL;
    QLineEdit* EVILCE;
    QLineEdit* ISADRES1;
    QLineEdit* ISADRES2;
    QComboBox* ISIL;
    QLineEdit* ISILCE;
    QLineEdit* TOPLAMBORC;
    QLineEdit* TOPLAMALACAK;
    QLineEdit* BAKIYE;

private:
    void newCard() override { m_kart->yeni(); }
    void saveCard() override { m_kart->kaydet(); }
    void dropCard() override { m_kart->kart().cancel(); }
    void generateCode() override { m_kart->kodUret(); }

    QSqlDatabase m_db;
    std::unique_ptr<CariKart> m_kart;
    FieldBinder* m_alanlar;
};

} // namespace darvo
