#pragma once
// The window of the expense slip (TF_Genel_Gider) and of its twin, the
// service/income slip (TF_SHG_Fisi): a DocumentForm (ui/DocumentForm.h)
// over the Document that fisTanimi() describes, with the header, the
// account panel, the line grid and the total. The twins differ in the data
// of ggTanim() only.
//
// The account is chosen by its code or by its name (typing into the name
// offers the names holding the text, the Turkish way) while the header is
// being entered or changed; Enter in the code opens the account picker,
// and the panel shows the name and address of the account the slip names,
// read by its code.

#include "accounts/GiderGelir.h"
#include "accounts/SlipLookups.h"
#include "ui/DocumentForm.h"

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class CariBilgiKutusu;

class GiderGelirFisFormu : public DocumentForm {
    Q_OBJECT
public:
    // The open request (DocumentForm::FormActivate): a new slip
    // (newRecord), or the slip numbered `key`.
    GiderGelirFisFormu(GGTur tur, Finder bulucu, QWidget* parent = nullptr);
    ~GiderGelirFisFormu() override;

    Document& belge() { return document(); }
    QTableView* izgara() const { return grid(); }
    QLineEdit* cariKodu() const { return m_cariKodu; }

protected:
    bool formKeyBeforeFilter(int key, Qt::KeyboardModifiers modifiers) override;
    void lineStarted() override;
    // The expense slip asked for with an invoice (OpenRequest::fromInvoice):
    // the slip of that purchase invoice is made and shown, or the slip made
    // from it before; an invoice that gives none is refused and the window
    // closes.
    void requestRead(const OpenRequest& request) override;

private:
    void kur();
    void faturadanKur(qint64 fatura);
    void cariSec();
    void cariAl(const QString& kod);
    void baslikGoster();

    GGTur m_tur;
    const GGTanim& m_tanim;
    CardNames m_kartAdlari;
    QLineEdit* m_seri = nullptr;
    CariBilgiKutusu* m_cariKutusu = nullptr;
    QLineEdit* m_cariKodu = nullptr;
    QLabel* m_toplam = nullptr;
    // While the slip of an invoice is being written: its lines take no
    // picker.
    bool m_faturadan = false;
};

} // namespace darvo
