#pragma once
// The finders of the bank entry and exit slips, "Banka Giriş Fişi Liste"
// and "Banka Çıkış Fişi Liste": the slips of the kind for a bank, a period
// and a range of visible numbers, newest first, with "Listelenen Tutar : "
// and "Listelenen Kayıt Sayısı : " under the list. Enter or a double click
// gives the slip's BORDRONO, Esc nothing (treasury/forms/FisListesiFormu.h).

#include "treasury/BankaFisi.h"
#include "treasury/forms/FisListesiFormu.h"

namespace darvo {

class BankaFisListesi : public HesapliFisListesi {
    Q_OBJECT
public:
    explicit BankaFisListesi(treasury::BankaFisTuru tur, QWidget* parent = nullptr);
};

class TF_Banka_Giris_Fisi_Liste : public BankaFisListesi {
    Q_OBJECT
public:
    explicit TF_Banka_Giris_Fisi_Liste(QWidget* parent = nullptr)
        : BankaFisListesi(treasury::BankaFisTuru::Giris, parent) {}
};

class TF_Banka_Cikis_Fisi_Liste : public BankaFisListesi {
    Q_OBJECT
public:
    explicit TF_Banka_Cikis_Fisi_Liste(QWidget* parent = nullptr)
        : BankaFisListesi(treasury::BankaFisTuru::Cikis, parent) {}
};

// Shows the kind's finder modally and returns the chosen BORDRONO; empty
// when it was closed without a choice.
QString bankaFisiBul(treasury::BankaFisTuru tur, QWidget* parent);

// What the form registry runs for "TF_Banka_Giris_Fisi_Liste" and
// "TF_Banka_Cikis_Fisi_Liste": the finder, and a chosen slip shown in its
// slip window (the window's AcilacakFisNo). `parent` is the opening window.
void bankaFisListesiniAc(treasury::BankaFisTuru tur, QWidget* parent);

} // namespace darvo
