#pragma once
// The key-down filter every data-entry form runs first (the data module's
// `keyp`): data entry is keyboard-driven, so Enter moves to the next field
// and a few keys act on the whole form whatever control has the focus.
//
//  - Up and Down move to the previous and next field, except in grids and
//    lookup combos, where they move inside the control.
//  - Enter moves to the next field; inside a grid it becomes Tab, which moves
//    to the next column.
//  - Esc becomes F12 (close), always; the configured cancel key becomes F3
//    and the configured save key F2.
//
// The function only decides; the form applies the focus move and delivers
// the resulting key (FormKeys in the ui library).

#include <QString>
#include <Qt>

namespace darvo {

enum class FocusKind {
    Other,
    Grid,        // a data grid: Enter becomes Tab, arrows stay with it
    LookupCombo, // a drop-down list: arrows stay with it
};

enum class FocusMove { None, Next, Previous };

struct KeypResult {
    int key = 0;                   // the key to deliver; 0 swallows it
    FocusMove move = FocusMove::None;
    bool operator==(const KeypResult&) const = default;
};

// The configurable cancel and save keys. The per-user settings keep them as
// Windows virtual-key codes in text ("114" is F3); the list offers "0", "13",
// "27" and "112" to "121".
class TusAyarlari {
public:
    int Ipt = Qt::Key_F3;    // acts as cancel
    int Kaydet = Qt::Key_F2; // acts as save

    // From the stored codes. A code that is not a number, or that no key
    // has, is refused here with std::invalid_argument, once, when the
    // settings are read, rather than failing at every key press.
    static TusAyarlari fromCodes(const QString& ipt, const QString& kaydet);
    // The key of a Windows virtual-key code; 0 for code 0 ("no key");
    // -1 for a code the program does not know.
    static int keyOfVirtualKey(int code);

    // The keys in force for this run; the per-user settings replace them.
    static TusAyarlari& current();
};

KeypResult keyp(int key, Qt::KeyboardModifiers shift, FocusKind focus,
                const TusAyarlari& keys = TusAyarlari::current());

// The login dialog's filter: only Enter, which moves to the next control
// (Tab inside a grid); every other key stays as typed.
KeypResult keyp1(int key, FocusKind focus);

} // namespace darvo
