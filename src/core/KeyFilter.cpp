/*
 * Turns key presses into the program's function keys and focus moves. Stored numeric key codes
 * become Qt keys in a TusAyarlari, which keyp then consults for cancel and save; keyp1 handles
 * Enter alone and needs no settings.
 */
#include "core/KeyFilter.h"

#include <stdexcept>

namespace darvo {

// Leaves out the keypad flag, so Enter on the numeric keypad still counts as unmodified.
static constexpr Qt::KeyboardModifiers kRealModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

int TusAyarlari::keyOfVirtualKey(int code)
{
    if (code == 0)
        return 0;
    if (code == 13)
        return Qt::Key_Return;
    if (code == 27)
        return Qt::Key_Escape;
    if (code == 9)
        return Qt::Key_Tab;
    // For example, 114 gives Key_F1 + 2, which is Key_F3.
    if (code >= 112 && code <= 123)
        return Qt::Key_F1 + (code - 112);
    // Digits and letters carry the same codes in both worlds.
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return code;
    // Distinct from 0, which means no key assigned and is accepted by keyOfStoredCode.
    return -1;
}

static int keyOfStoredCode(const QString& text, const char* which)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    // Empty or non-numeric text takes the same -1 path as an unsupported code and throws.
    const int key = ok ? TusAyarlari::keyOfVirtualKey(code) : -1;
    if (key < 0)
        throw std::invalid_argument(std::string(which) + " key code is not a key: \"" + text.toStdString() + "\"");
    return key;
}

TusAyarlari TusAyarlari::fromCodes(const QString& ipt, const QString& kaydet)
{
    TusAyarlari t;
    t.Ipt = keyOfStoredCode(ipt, "cancel");
    t.Kaydet = keyOfStoredCode(kaydet, "save");
    return t;
}

TusAyarlari& TusAyarlari::current()
{
    static TusAyarlari t;
    return t;
}

static bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

KeypResult keyp(int key, Qt::KeyboardModifiers shift, FocusKind focus, const TusAyarlari& keys)
{
    // Guards only the arrow and Enter handling; the Esc, cancel and save tests further down match
    // with modifiers held too.
    const bool plain = (shift & kRealModifiers) == Qt::NoModifier;
    KeypResult r{key, FocusMove::None};
    if (focus == FocusKind::Other && plain) {
        if (key == Qt::Key_Up)
            r.move = FocusMove::Previous;
        else if (key == Qt::Key_Down)
            r.move = FocusMove::Next;
    }
    // Returns early, so a cancel or save key set to 13 has no effect on plain Enter.
    if (isEnter(key) && plain) {
        if (focus == FocusKind::Grid) {
            r.key = Qt::Key_Tab;
        } else {
            r.move = FocusMove::Next;
            r.key = 0;
        }
        return r;
    }
    // Esc is tested first, so it means "close" whatever the cancel key is.
    if (key == Qt::Key_Escape)
        r.key = Qt::Key_F12;
    else if (keys.Ipt != 0 && key == keys.Ipt)
        r.key = Qt::Key_F3;
    else if (keys.Kaydet != 0 && key == keys.Kaydet)
        r.key = Qt::Key_F2;
    return r;
}

KeypResult keyp1(int key, FocusKind focus)
{
    if (!isEnter(key))
        return {key, FocusMove::None};
    if (focus == FocusKind::Grid)
        return {Qt::Key_Tab, FocusMove::None};
    return {0, FocusMove::Next};
}

} // namespace darvo
