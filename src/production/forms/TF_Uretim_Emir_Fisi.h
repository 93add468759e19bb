#pragma once
// "Stok Üretim Emir Fişi" (TF_Uretim_Emir_Fisi, menu a212): the work order
// window, and its list "Stok Üretim Emir Fişi Liste"
// (TF_Uretim_Emir_Fisi_Liste, F10).
//
// The header: "Fis No :" (series and number, typed only on a new work
// order), "Tarih :", "Üretim Yapılacak Tarih :" (empty until typed),
// "Özel Kod :", "Fis Notu :", "Üretim Yapan Personel :". The lines: a
// recipe chosen through the recipe picker for each new line ("Recete Adı"
// beside it), the quantity, and what the database keeps: produced, pending
// and the cost basis. F2 saves and starts a new work order (one left
// without lines is removed), F10 lists. F9 prints through the print setup
// of kind 20; when the user leaves the setup, the banded "Stok Üretim Emir
// Fişi" goes to the screen instead. Rules: production/UretimEmri.

#include "production/UretimEmri.h"
#include "report/Report.h"
#include "ui/DocumentForm.h"
#include "ui/FinderForm.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;

namespace darvo {

class TF_Uretim_Emir_Fisi : public DocumentForm {
    Q_OBJECT
public:
    explicit TF_Uretim_Emir_Fisi(QWidget* parent = nullptr);
    ~TF_Uretim_Emir_Fisi() override;

    production::UretimEmri& emir() { return *m_emir; }
    QLabel* kalemSayisi() const { return m_kalemSayisi; }
    // Where the banded print-out goes (the output chooser; tests replace it).
    std::function<void(const report::Report&)> yazdirici;

protected:
    void lineStarted() override;

private:
    void kur();
    void yazdir();
    void sayiGoster();

    std::unique_ptr<production::UretimEmri> m_emir;
    QLabel* m_kalemSayisi = nullptr;
};

class TF_Uretim_Emir_Fisi_Liste : public FinderForm {
    Q_OBJECT
public:
    explicit TF_Uretim_Emir_Fisi_Liste(QWidget* parent = nullptr);

    QButtonGroup* Durum = nullptr;
    QComboBox* OzelKod = nullptr;
    QComboBox* Personel = nullptr;

    // The filters as set.
    production::EmirListeFiltresi filtre() const;

protected:
    void search() override;

private:
    SlipBounds m_sinirlar;
};

} // namespace darvo
