#pragma once
// "İl ve İlçeler": the province list above, the districts of the chosen
// province below, and buttons to add to either. The rules are IlIlce's.
//
// Opening: F_Main->OpenForm<TF_Il_Ilce>() from "İl İlçe Tanımları"; it is a
// window of its own that stays above the others. Rights: "a013".

#include "accounts/IlIlce.h"
#include "ui/FormSupport.h"

#include <QSqlDatabase>
#include <QWidget>

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Il_Ilce : public QWidget, public ActivatedForm {
    Q_OBJECT
public:
    explicit TF_Il_Ilce(QWidget* parent = nullptr);
    TF_Il_Ilce(const QSqlDatabase& db, QWidget* parent = nullptr);
    ~TF_Il_Ilce() override;

    void FormActivate() override {}
    IlIlce& iller() { return *m_iller; }

    QTableView* IlListe;
    QTableView* IlceListe;
    QPushButton* BtnIlEkle;    // "İl Ekle"
    QPushButton* BtnIlceEkle;  // "ilçe Ekle"
    QPushButton* BtnKaydet;    // "Kaydet"
    QPushButton* BtnIptal;     // "İptal"
    QPushButton* BtnKapat;     // "Kapat"

    void IlEkle();
    void IlceEkle();

private:
    std::unique_ptr<IlIlce> m_iller;
};

} // namespace darvo
