#pragma once
// The picker kinds (core/Pickers.h) of the treasury: the bank-account picker
// and the cheques and notes lodged at a bank. The windows are registered by
// the area (treasury/forms/Register.cpp). The cash-account picker is picked
// by the account slips below the treasury too and is declared with them
// (accounts/AccountSlipPicks.h).

#include "accounts/AccountSlipPicks.h"
#include "treasury/BekleyenVisalar.h"

#include <QDate>

#include <QList>
#include <QString>

namespace darvo {

// The bank-account picker ("Banka Ara"): a deposit or card account, POS or
// company-card accounts only when asked.
struct BankPickerArgs {
    bool sadeceVisa = false;
    bool sadeceFirmaVisa = false;
};
struct BankChoice {
    QString bankaKodu;
    QString aciklama;  // name, branch and account number joined by " / "
};
struct BankPicker : PickerKind<BankPickerArgs, BankChoice, "Banka Ara"> {};

// "Çek Arama" / "Senet Ödeme Seçim" (TF_Banka_Cek_Arama,
// TF_Banka_Senet_Arama): received cheques or notes lodged for collection
// (status 3) at one bank account; the rows marked, in marking order. Empty
// after Esc or with nothing marked. Its window comes with the bank slips.
struct LodgedItemArgs {
    bool cek = true;
    QString bankaKodu;  // IlgiliBankaKodu
    QString bankaAdi;   // shown beside "İlgili Banka :"
};
struct LodgedItemPicker : PickerKind<LodgedItemArgs, QList<SecilenEvrak>, "Çek Arama"> {};

// "Bankada Bekleyen Visalar " / "Bankada Bekleyen Firma Visa  Ödemeleri"
// (TF_Banka_Visa_Tahsil_Liste, TF_Banka_Firma_Visa_Odeme_Liste): the card
// items waiting at one account, the rows marked, in marking order. The
// slip's date decides which items are not yet due (they ask before they are
// marked). Empty after Esc or with nothing marked.
struct PendingCardArgs {
    treasury::VisaTuru tur = treasury::VisaTuru::Tahsil;
    QString bankaKodu;  // BekleyenBankaKodu
    QDate fisTarihi;    // the slip's date; invalid: today
};
struct PendingCardPicker
    : PickerKind<PendingCardArgs, QList<treasury::BekleyenVisa>, "Bankada Bekleyen Visalar"> {};

} // namespace darvo
