#pragma once
// The finders of the cheque and note operation slips (F10 on the slip):
// "Çek / Senet İşlemleri Liste" (TF_Cek_senet_Liste, with the account),
// "Toplu Çek/ Senet İşlemleri Liste" (TF_Cek_senet_Toplu_Liste) and "Baka
// Çek Senet İşlmeleri Listesi" (TF_Banka_Cek_senet_Liste, with the bank).
// Filters: the account or bank as a code box and a name box kept in step
// ("<Hepsi>"), "Dosya No" from and to (compared as numbers), the special
// code ("<Hepsi>") and "Tarih Sınırı Uygula" with its dates (1 January and
// today); "Listelenen Tutar : " and "Listelenen Kayıt Sayısı : " under the
// list. It lists once on opening. Enter or a double click gives the slip's
// DOSYANO, Esc nothing (ui/FinderForm.h).

#include "portfolio/CekSenetIslemleri.h"
#include "ui/FinderForm.h"

#include "ui/WidgetsFwd.h"

namespace darvo {

class CekSenetFisListesi : public FinderForm {
    Q_OBJECT
public:
    explicit CekSenetFisListesi(portfolio::CekSenetFisTuru tur, QWidget* parent = nullptr);

    QComboBox* HesapKodu = nullptr;  // none on the bulk slip's finder
    QComboBox* HesapAdi = nullptr;
    QComboBox* OzelKod = nullptr;
    QCheckBox* TarihSiniri = nullptr;
    QDateEdit* Bas = nullptr;
    QDateEdit* Bit = nullptr;
    QLineEdit* NoBas = nullptr;
    QLineEdit* NoBit = nullptr;

    // The filters as the boxes stand.
    portfolio::CekSenetFisFiltresi filtre() const;

protected:
    void search() override;

private:
    portfolio::CekSenetFisTuru m_tur;
    SlipBounds m_sinir;
};

// Shows the kind's finder modally and returns the chosen DOSYANO; empty
// when it was closed without a choice.
QString cekSenetFisiBul(portfolio::CekSenetFisTuru tur, QWidget* parent);

// What the form registry runs for the finders opened by name: the finder,
// and a chosen slip shown in its slip window (its AcilacakFisNo).
void cekSenetFisListesiniAc(portfolio::CekSenetFisTuru tur, QWidget* parent);

} // namespace darvo
