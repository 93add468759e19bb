#pragma once
// The picker registry.
//
// A picker is a modal window that lets the user choose one thing (an
// account, an expense item, a date, ...) and hands the choice straight back
// to the code that opened it. Each picker kind is a small tag type that
// names what the caller passes and what it gets back:
//
//   struct AccountPicker {                       // accounts/AccountPicks.h
//       using Args = NoPickerArgs;
//       using Result = AccountChoice;            // code and name
//       static QString displayName() { return QStringLiteral("Cari Arama"); }
//   };
//
// The area that owns the window registers it for its kind, and any caller
// asks for a choice by kind:
//
//   registry.picker<AccountPicker>([](const NoPickerArgs&) { ... return choice; });
//   if (const auto account = Pickers::pick<AccountPicker>())
//       use(account->code, account->name);
//
// An empty result means no choice: the user cancelled or closed the window.
// Nothing is left behind anywhere, so one caller's choice or cancel can never
// reach the next caller. The registry knows no kind; kinds live with the
// areas that own their windows, and the program-wide ones are below.
//
// A kind whose window is not registered (its area is not part of this
// build yet) tells the user so and aborts the calling action: it never
// returns a made-up choice.

#include <QDate>
#include <QString>

#include <any>
#include <functional>
#include <optional>
#include <typeindex>

namespace darvo {

// The arguments of a picker that takes none.
struct NoPickerArgs {};

// The window of a picker kind: shows itself modally and returns the choice,
// or nothing when there was none.
template <class Kind>
using PickerWindowFor = std::function<std::optional<typename Kind::Result>(const typename Kind::Args&)>;

class Pickers {
public:
    // The area that owns a kind's window registers it; an empty function
    // removes it again.
    template <class Kind>
    static void registerWindow(PickerWindowFor<Kind> window)
    {
        if (window)
            store(typeid(Kind), std::any(std::move(window)));
        else
            store(typeid(Kind), std::any());
    }

    template <class Kind>
    static bool isRegistered()
    {
        return find(typeid(Kind)) != nullptr;
    }

    // Opens the kind's window and returns the choice.
    template <class Kind>
    static std::optional<typename Kind::Result> pick(const typename Kind::Args& args = {})
    {
        const std::any* found = find(typeid(Kind));
        if (!found)
            unavailable(Kind::displayName());
        // Copied: a window may register or remove pickers while it is open.
        const auto window = std::any_cast<PickerWindowFor<Kind>>(*found);
        return window(args);
    }

    // The message of a picker whose window is missing.
    static QString unavailableText(const QString& displayName);

private:
    static void store(std::type_index kind, std::any window);
    static const std::any* find(std::type_index kind);
    [[noreturn]] static void unavailable(const QString& displayName);
};

// ---- the program-wide kinds; their windows come with the shell ----

// The date prompt: a date proposed as `presetDate` ("dd/mm/yyyy", empty for
// today) plus `dayOffset` days. Empty when the user pressed Esc.
struct DatePrompt {
    struct Args {
        QString caption;
        int dayOffset = 0;
        QString presetDate;
    };
    using Result = QDate;
    static QString displayName() { return QStringLiteral("Tarih"); }
};

// "Çıkmak İstediğinizden Emin misiniz?" before leaving a slip with lines
// not saved: true for "&Evet".
struct LeaveQuestion {
    using Args = NoPickerArgs;
    using Result = bool;
    static QString displayName() { return QStringLiteral("Onay"); }
};

// The special-code list of a table, to choose from and to edit: the code
// chosen; callers that only let the user edit the list ignore it.
struct SpecialCodeList {
    struct Args {
        QString tableName;
    };
    using Result = QString;
    static QString displayName() { return QStringLiteral("Özel Kod"); }
};

// The cash-account picker ("Kasa Listesi"): a cash account of the preset
// type (0 money, 1 cheques, 2 notes), its type and currency. A caller that
// names a currency is offered only the accounts kept in it (the instalment
// planner's portfolio). Its window comes with the cash accounts.
struct CashBoxPicker {
    struct Args {
        int tip = 0;
        QString filtre;
        std::optional<int> paraBirimi;
    };
    struct Result {
        QString kasaKodu;
        int tip = 0;
        int paraBirimi = 0;
    };
    static QString displayName() { return QStringLiteral("Kasa Listesi"); }
};

// The bank-account picker ("Banka Ara"): a deposit or card account, POS or
// company-card accounts only when asked. Its window comes with the banks.
struct BankPicker {
    struct Args {
        bool sadeceVisa = false;
        bool sadeceFirmaVisa = false;
    };
    struct Result {
        QString bankaKodu;
        QString aciklama;  // name, branch and account number joined by " / "
    };
    static QString displayName() { return QStringLiteral("Banka Ara"); }
};

// The personnel picker ("Personel Seçim"): an active employee. Its window
// comes with the personnel accounts.
struct PersonnelPicker {
    using Args = NoPickerArgs;
    struct Result {
        QString personelKodu;
        qint64 indexNo = 0;
        QString maas;  // the monthly salary as decimal text
        QString adiSoyadi;
    };
    static QString displayName() { return QStringLiteral("Personel Seçim"); }
};

// ---- the cheque and note portfolio; its windows come with the portfolio ----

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
struct ReceivedItemEntry {
    struct Args {
        bool cek = true;
        QString cariKod;  // YeniFisKodu
        QString cariAdi;  // YeniFisCariAdi
    };
    using Result = GirilenCekSenet;
    static QString displayName() { return QStringLiteral("Cari Çek Giriş"); }
};

// "Çoklu Evrak Oluştur": a run of instalments as received notes or cheques,
// each with its line on the collection slip `hedefBordroIndexNo`. The count
// of items written; empty when nothing was written.
struct InstalmentPlanner {
    struct Args {
        QString cariKod;
        QString cariAdi;
        qint64 hedefBordroIndexNo = 0;
        int paraBirimi = 0;
        QString kur = QStringLiteral("1");
    };
    using Result = int;
    static QString displayName() { return QStringLiteral("Çoklu Evrak Oluştur"); }
};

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
struct PortfolioItemPicker {
    enum class Uye {
        AlinanCekler,     // TF_Alina_Cekler_Liste
        AlinanSenetler,   // TF_Alina_Senetler_Liste
        VerilenCekler,    // TF_Verilen_Cekler_Liste
        VerilenSenetler,  // TF_Verilen_Senetler_Liste
        CekSecim,         // TF_Cek_Secim
        CeklerCirolama,   // TF_Cekler_Cirolama
        SenetlerCirolama  // TF_Senetler_Cirolama
    };
    struct Args {
        Uye uye = Uye::AlinanCekler;
        QString cariKod;     // the account filter preset; empty: all
        bool cirolu = false; // endorsed-items mode (CiroluListele)
        QString bankaKodu;   // TF_Cek_Secim: ListelenecekBankaKodu; empty: all
        QString bankaAdi;    // shown beside "İlgili Banka :"
        // Endorsement windows on a payment slip: the account paid and its
        // name as the slip shows it, and the line's cash account. With
        // firmaEvrakiHemen the window makes a firm item at once (its F3)
        // without showing the list.
        QString cariAdi;
        QString kasaKodu;
        bool firmaEvrakiHemen = false;
    };
    using Result = QList<SecilenEvrak>;
    static QString displayName() { return QStringLiteral("Portföy Listesi"); }
};

// The operation types of the cheque and note slips as a popup
// (TF_Cek_Senet_Hareket_Tipleri, CSHrktTipget): the chosen TIP, or the
// slip's save command after F2. Empty after Esc.
struct ChequeNoteOperationType {
    struct Args {
        int x = 0;
        int y = 0;
        int tipSiniri = -1;  // only types below it ("tip<6"); -1 all
    };
    struct Result {
        bool kaydet = false;  // F2: "kay"
        int tip = 0;
    };
    static QString displayName() { return QStringLiteral("Çek Senet Hareket Tipleri"); }
};

// ---- current-account slips: card lines, firm cheques in bulk, prints ----

// The line kinds of a collection or payment slip as a popup
// (TF_Cari_Hareket_Tipleri, HrktTipget) at a screen position: the chosen
// TIP as text, "kay" after F2 (the slip finishes), empty after Esc.
struct AccountLineKindPopup {
    struct Args {
        int x = 0;
        int y = 0;
    };
    using Result = QString;
    static QString displayName() { return QStringLiteral("Cari Hareket Tipleri"); }
};

// "Visa Arama" (POS accounts, VISA = 1) and "Firma Visa Arama" (company
// cards, FIRMA_VIZA = 1). The description is name / branch / account number,
// with the card number after the name for a company card. Its window comes
// with the banks.
struct CardAccountPicker {
    struct Args {
        bool firma = false;
    };
    struct Result {
        QString bankaKodu;
        QString aciklama;
    };
    static QString displayName() { return QStringLiteral("Visa Arama"); }
};

// "Çoklu Visa Oluştur " (customer cards, collection slip) and "Çoklu Firma
// Visa Oluştur " (company card, payment slip): card instalments written as
// lines of the slip `hedefBordroIndexNo`. The count of lines written; empty
// when nothing was written.
struct CardInstalments {
    struct Args {
        bool firma = false;
        QString cariKod;
        QString cariAdi;
        qint64 hedefBordroIndexNo = 0;
    };
    using Result = int;
    static QString displayName() { return QStringLiteral("Çoklu Visa Oluştur"); }
};

// The firm's own cheques in bulk (TF_Cek_FirmaCeki_Toplu), each with its
// line on the payment slip `hedefBordroIndexNo`, drawn on the cheque
// portfolio account `evrakKasaKodu`. The count written; empty when none.
struct FirmChequeBatch {
    struct Args {
        QString cariKod;
        QString cariAdi;
        QString evrakKasaKodu;
        qint64 hedefBordroIndexNo = 0;
    };
    using Result = int;
    static QString displayName() { return QStringLiteral("Firma Çekleri"); }
};

// The prints of a collection or payment slip other than its text page: the
// banded print-out (sablonTuru 0, TF_Cari_bordro_dokum) or the user's
// template of kind 23 ("Tahsilat Fişi "), 8 ("Senet Döküm") or 22
// ("Tediye Fişi "). True when something was shown.
struct AccountSlipPrint {
    struct Args {
        qint64 indexNo = 0;
        int sablonTuru = 0;
    };
    using Result = bool;
    static QString displayName() { return QStringLiteral("Cari Fiş Dökümü"); }
};

// "Çek Arama" / "Senet Ödeme Seçim" (TF_Banka_Cek_Arama,
// TF_Banka_Senet_Arama): received cheques or notes lodged for collection
// (status 3) at one bank account; the rows marked, in marking order. Empty
// after Esc or with nothing marked. Its window comes with the bank slips.
struct LodgedItemPicker {
    struct Args {
        bool cek = true;
        QString bankaKodu;  // IlgiliBankaKodu
        QString bankaAdi;   // shown beside "İlgili Banka :"
    };
    using Result = QList<SecilenEvrak>;
    static QString displayName() { return QStringLiteral("Çek Arama"); }
};

} // namespace darvo
