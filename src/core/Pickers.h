#pragma once
// The picker registry.
//
// A picker is a modal window that lets the user choose one thing (an
// account, an expense item, a date, ...) and hands the choice straight back
// to the code that opened it. Each picker kind is a small tag type that
// names what the caller passes and what it gets back:
//
//   // accounts/AccountPicks.h: no arguments, a code and name back
//   struct AccountPicker : PickerKind<NoPickerArgs, AccountChoice, "Cari Arama"> {};
//
// A kind of another shape gives `Args`, `Result` and `displayName()`
// itself.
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
// areas that own their windows (accounts/AccountPicks.h, ...), and the
// program-wide ones are below.
//
// A kind whose window is not registered (its area is not part of this
// build yet) tells the user so and aborts the calling action: it never
// returns a made-up choice.

#include <QDate>
#include <QString>

#include <algorithm>
#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <typeindex>
#include <vector>

namespace darvo {

// The arguments of a picker that takes none.
struct NoPickerArgs {};

// A kind's display name as a template argument (UTF-8 text).
template <std::size_t N>
struct PickerName {
    char text[N] {};
    constexpr PickerName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// Most kinds are their arguments, their result and their name, declared in
// one line through PickerKind (as AccountPicker above). Each kind is a type of its own, so two kinds of one shape keep their own
// windows.
template <class KindArgs, class KindResult, PickerName Name>
struct PickerKind {
    using Args = KindArgs;
    using Result = KindResult;
    static QString displayName() { return QString::fromUtf8(Name.text, qsizetype(sizeof(Name.text)) - 1); }
};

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
            store(typeid(Kind), std::any(std::move(window)),
                  {Kind::displayName(), [] { return pick<Kind>().has_value(); }});
        else
            store(typeid(Kind), std::any(), {});
    }

    // A registered kind: its name, and its window opened with the kind's
    // default arguments (true when a choice came back).
    struct Registered {
        QString name;
        std::function<bool()> openWithDefaults;
    };
    // Every kind registered now, in no particular order (the tests of the
    // whole program walk them).
    static std::vector<Registered> registered();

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
    static void store(std::type_index kind, std::any window, Registered entry);
    static const std::any* find(std::type_index kind);
    [[noreturn]] static void unavailable(const QString& displayName);
};

// ---- the program-wide kinds; their windows come with the shell ----

// The date prompt: a date proposed as `presetDate` ("dd/mm/yyyy", empty for
// today) plus `dayOffset` days. Empty when the user pressed Esc.
struct DatePromptArgs {
    QString caption;
    int dayOffset = 0;
    QString presetDate;
};
struct DatePrompt : PickerKind<DatePromptArgs, QDate, "Tarih"> {};

// "Çıkmak İstediğinizden Emin misiniz?" before leaving a slip with lines
// not saved: true for "&Evet".
struct LeaveQuestion : PickerKind<NoPickerArgs, bool, "Onay"> {};

// The special-code list of a table, to choose from and to edit: the code
// chosen; callers that only let the user edit the list ignore it.
struct SpecialCodeListArgs {
    QString tableName;
};
struct SpecialCodeList : PickerKind<SpecialCodeListArgs, QString, "Özel Kod"> {};

// The personnel picker ("Personel Seçim"): an active employee. Its window
// comes with the personnel accounts, the last area of the road; it is
// declared here because the documents' salesperson choice
// (document/SatisPersoneli) and the areas below personnel (invoices, cash
// and bank slips) pick an employee too.
struct PersonnelChoice {
    QString personelKodu;
    qint64 indexNo = 0;
    QString maas;  // the monthly salary as decimal text
    QString adiSoyadi;
};
struct PersonnelPicker : PickerKind<NoPickerArgs, PersonnelChoice, "Personel Seçim"> {};

// The currency list of the e-documents ("PARA BİRİMLERİ LİSTESİ"): the code
// chosen. Its window comes with the e-documents; the sales dispatch note,
// which stands beside them and not above, asks for it through here.
struct EDocumentCurrencyPicker : PickerKind<NoPickerArgs, QString, "PARA BİRİMLERİ LİSTESİ"> {};

} // namespace darvo
