#pragma once
// The retail payment dialog ("Parakende Satış  Tahsilat"): the customer,
// the total, what the customer hands over and the change, the user, the
// centre, the cash box and the collection's description. The quick buttons
// "5 TL" .. "200 TL" set the received amount. "Tamamla" refuses a received
// amount below the total or of 0 and keeps the dialog open; "Vazgeç"
// writes nothing. The dialog only collects the answer: the retail sale
// writes it (invoices::ParakendeSatis::ode).
#include "invoices/ParakendeOdeme.h"

#include <QDialog>

#include "ui/WidgetsFwd.h"

namespace darvo {

class TF_Parakende_Satis_Odeme : public QDialog {
    Q_OBJECT
public:
    explicit TF_Parakende_Satis_Odeme(const invoices::OdemeOnerisi& oneri, QWidget* parent = nullptr);

    // The confirmed answer (valid after "Tamamla" accepted the dialog).
    invoices::Odeme odeme() const;

    QLineEdit* alinan() const { return m_alinan; }
    QLabel* paraUstu() const { return m_paraUstu; }
    QLineEdit* kasa() const { return m_kasa; }
    QLineEdit* aciklama() const { return m_aciklama; }
    QPushButton* hizliDugme(int tutar) const;
    QPushButton* tamamla() const { return m_tamamla; }
    QPushButton* vazgec() const { return m_vazgec; }

    // "Tamamla": accepts, or says why not and stays open.
    void tamamlaBasildi();

private:
    Decimal alinanTutar() const;
    void paraUstunuYaz();
    void kasaSec();

    invoices::OdemeOnerisi m_oneri;
    QLineEdit* m_alinan = nullptr;
    QLabel* m_paraUstu = nullptr;
    QLineEdit* m_kasa = nullptr;
    QLineEdit* m_aciklama = nullptr;
    QList<QPushButton*> m_hizli;
    QPushButton* m_tamamla = nullptr;
    QPushButton* m_vazgec = nullptr;
};

} // namespace darvo
