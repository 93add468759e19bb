#pragma once
// The picker kinds (core/Pickers.h) of the collection and payment slips
// (CariFisi): the line-kind popup, the card accounts and instalments and the
// slip prints, whose windows the area registers (accounts/forms/Register.cpp).
//
// The slips also pick cash accounts (the treasury's window) and cheques and
// notes (the portfolio's windows). Those areas come after the accounts in
// the road order and may not be seen from here, so their kinds are declared
// below, where the slips and the areas above both see them; the treasury and
// the portfolio register their windows for them.

#include "core/Pickers.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace darvo {

// ---- the slips' own windows ----

// The line kinds of a collection or payment slip as a popup
// (TF_Cari_Hareket_Tipleri, HrktTipget) at a screen position: the chosen
// TIP as text, "kay" after F2 (the slip finishes), empty after Esc. The cash
// and bank slips show it too.
struct ScreenPosition {
    int x = 0;
    int y = 0;
};
struct AccountLineKindPopup : PickerKind<ScreenPosition, QString, "Cari Hareket Tipleri"> {};

// "Visa Arama" (POS accounts, VISA = 1) and "Firma Visa Arama" (company
// cards, FIRMA_VIZA = 1). The description is name / branch / account number,
// with the card number after the name for a company card. Its window comes
// with the banks.
struct CardAccountArgs {
    bool firma = false;
};
struct CardAccountChoice {
    QString bankaKodu;
    QString aciklama;
};
struct CardAccountPicker : PickerKind<CardAccountArgs, CardAccountChoice, "Visa Arama"> {};

// "Çoklu Visa Oluştur " (customer cards, collection slip) and "Çoklu Firma
// Visa Oluştur " (company card, payment slip): card instalments written as
// lines of the slip `hedefBordroIndexNo`. The count of lines written; empty
// when nothing was written.
struct CardInstalmentsArgs {
    bool firma = false;
    QString cariKod;
    QString cariAdi;
    qint64 hedefBordroIndexNo = 0;
};
struct CardInstalments : PickerKind<CardInstalmentsArgs, int, "Çoklu Visa Oluştur"> {};

// The prints of a collection or payment slip other than its text page: the
// banded print-out (sablonTuru 0, TF_Cari_bordro_dokum) or the user's
// template of kind 23 ("Tahsilat Fişi "), 8 ("Senet Döküm") or 22
// ("Tediye Fişi "). True when something was shown.
struct AccountSlipPrintArgs {
    qint64 indexNo = 0;
    int sablonTuru = 0;
};
struct AccountSlipPrint : PickerKind<AccountSlipPrintArgs, bool, "Cari Fiş Dökümü"> {};

// ---- the treasury's cash accounts ----

// The cash-account picker ("Kasa Listesi"): a cash account of the preset
// type (0 money, 1 cheques, 2 notes), its type and currency. A caller that
// names a currency is offered only the accounts kept in it (the instalment
// planner's portfolio). Its window comes with the cash accounts; the account
// slips, the stock slips and the invoices pick from it.
struct CashBoxArgs {
    int tip = 0;
    QString filtre;
    std::optional<int> paraBirimi;
    QString haricKod;  // a box not offered (a cash transfer's own box)
};
struct CashBoxChoice {
    QString kasaKodu;
    int tip = 0;
    int paraBirimi = 0;
};
struct CashBoxPicker : PickerKind<CashBoxArgs, CashBoxChoice, "Kasa Listesi"> {};

// ---- the cheque and note portfolio's windows ----

// What the received cheque or note entry hands back: the new item's
// portfolio number and drawer data (a run of instalments repeats them) and
// the description it composed for the slip line (`SecilenAciklama`).
struct GirilenCekSenet {
    QString portfoyNo;
    QString kesideEden;
    QDate kesideTarihi;
    QString vergiDai;
    // cheques
    QString banka;
    QString sube;
    QString hesapNo;
    QString cekNo;
    QString kesideYeri;
    // notes
    QString adres1;
    QString adres2;
    QString sehir;
    QString aciklama;
};

// "Cari Çek Giriş" / "Cari Senet Girişi": registers one received cheque or
// note of a customer in the portfolio. Empty after "İptal".
struct ReceivedItemArgs {
    bool cek = true;
    QString cariKod;  // YeniFisKodu
    QString cariAdi;  // YeniFisCariAdi
};
struct ReceivedItemEntry : PickerKind<ReceivedItemArgs, GirilenCekSenet, "Cari Çek Giriş"> {};

// "Çoklu Evrak Oluştur": a run of instalments as received notes or cheques,
// each with its line on the collection slip `hedefBordroIndexNo`. The count
// of items written; empty when nothing was written.
struct InstalmentPlannerArgs {
    QString cariKod;
    QString cariAdi;
    qint64 hedefBordroIndexNo = 0;
    int paraBirimi = 0;
    QString kur = QStringLiteral("1");
};
struct InstalmentPlanner : PickerKind<InstalmentPlannerArgs, int, "Çoklu Evrak Oluştur"> {};

// One item marked in a portfolio picker, as the openers turn it into a line.
struct SecilenEvrak {
    QString anahtar;  // PORTFOYNO, CEKNO or INDEXNO as text
    QString cariKod;  // ALINANKISI / CIROKISI / VERILENKISI
    QString tutar;    // decimal text
    QDate vade;
    QString aciklama;
    int paraBirimi = 0;
    // Made by the window's firm-item button (F3) rather than marked in the
    // list: a firm cheque (anahtar is its number) or a firm note (its key).
    bool firmaEvraki = false;
};

// The seven portfolio pickers on one window: the items of one table that
// match the filters; the rows marked, in marking order. Empty after Esc or
// with nothing marked.
enum class PortfolioItemList {
    AlinanCekler,     // TF_Alina_Cekler_Liste
    AlinanSenetler,   // TF_Alina_Senetler_Liste
    VerilenCekler,    // TF_Verilen_Cekler_Liste
    VerilenSenetler,  // TF_Verilen_Senetler_Liste
    CekSecim,         // TF_Cek_Secim
    CeklerCirolama,   // TF_Cekler_Cirolama
    SenetlerCirolama  // TF_Senetler_Cirolama
};
struct PortfolioItemArgs {
    PortfolioItemList uye = PortfolioItemList::AlinanCekler;
    QString cariKod;     // the account filter preset; empty: all
    bool cirolu = false; // endorsed-items mode (CiroluListele)
    QString bankaKodu;   // TF_Cek_Secim: ListelenecekBankaKodu; empty: all
    QString bankaAdi;    // shown beside "İlgili Banka :"
    // Endorsement windows on a payment slip: the account paid (YeniFisKodu)
    // and its name as the slip shows it, and the line's cash account; they
    // name the payee of a firm item the window makes, and filter nothing:
    // what is endorsed to a supplier was received from the customers. With
    // firmaEvrakiHemen the window makes a firm item at once (its F3)
    // without showing the list.
    QString yeniFisKodu;
    QString cariAdi;
    QString kasaKodu;
    bool firmaEvrakiHemen = false;
};
struct PortfolioItemPicker : PickerKind<PortfolioItemArgs, QList<SecilenEvrak>, "Portföy Listesi"> {
    using Uye = PortfolioItemList;
};

// The firm's own cheques in bulk (TF_Cek_FirmaCeki_Toplu), each with its
// line on the payment slip `hedefBordroIndexNo`, drawn on the cheque
// portfolio account `evrakKasaKodu`. The count written; empty when none.
struct FirmChequeBatchArgs {
    QString cariKod;
    QString cariAdi;
    QString evrakKasaKodu;
    qint64 hedefBordroIndexNo = 0;
};
struct FirmChequeBatch : PickerKind<FirmChequeBatchArgs, int, "Firma Çekleri"> {};

} // namespace darvo
