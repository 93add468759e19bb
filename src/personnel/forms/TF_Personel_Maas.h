#pragma once
// The bulk salary payment slip ("Personel Maaş Formu", TOPLU PERSONEL ÖDEME
// BORDROSU) and its finder ("Personel Maaş Fişi Liste"): a DocumentForm
// (ui/DocumentForm.h) over the Document of personnel::PersonelMaasFisi.
//
// Opened through TF_Main::OpenForm: a request for a new slip
// (OpenRequest::newRecord) inserts one; the personnel card's drill-down
// asks for a movement's DOSYANO (ISLEMKODU 5 and 6) as the request's key.
// A new line opens the personnel picker, then the cursor stands on the
// first column; entering "Personel Adı" opens the cash picker. F2 and F10
// as every slip; there is no print key.

#include "personnel/PersonelMaasFisi.h"
#include "ui/DocumentForm.h"
#include "ui/FinderForm.h"

#include <memory>

#include "ui/WidgetsFwd.h"

namespace darvo {

class ChoiceCells;

// The slips of a period, a range of visible numbers and a special code
// (its beginning), newest first, with their total.
class TF_Personel_Maas_Liste : public FinderForm {
    Q_OBJECT
public:
    explicit TF_Personel_Maas_Liste(QWidget* parent = nullptr);

    QLineEdit* OzelKod = nullptr;

protected:
    void search() override;

private:
    SlipBounds m_sinir;
};

class TF_Personel_Maas : public DocumentForm {
    Q_OBJECT
public:
    explicit TF_Personel_Maas(QWidget* parent = nullptr);
    ~TF_Personel_Maas() override;

    personnel::PersonelMaasFisi& fis() { return *m_fis; }
    QLabel* toplam() const { return m_toplam; }

protected:
    void lineStarted() override;

private:
    void kur();
    void toplamGoster();
    void sutunaGirildi(int column);

    TF_Personel_Maas(std::unique_ptr<personnel::PersonelMaasFisi> fis, QWidget* parent);

    // Uses the Document the base owns, so it goes first.
    std::unique_ptr<personnel::PersonelMaasFisi> m_fis;
    QLabel* m_toplam = nullptr;
};

} // namespace darvo
