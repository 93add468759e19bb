/*
 * Pins down how key presses are translated before a form or grid sees them. keyp and keyp1 turn a
 * key and the kind of focused control into a resulting key and a focus move, with keyp also taking
 * modifiers and the configured keys. SayiGirisSuzgeci builds the text of a numeric cell one key at
 * a time and remembers things between keys. Its tests therefore run through typeInto, which keeps
 * one filter for a whole entry and passes each result through Decimal and back.
 */
#include "db/Decimal.h"
#include "core/KeyFilter.h"
#include "core/SayiGirisSuzgeci.h"

#include <gtest/gtest.h>

using namespace darvo;

namespace {

TEST(KeyFilterTest, KeysBecomeWhatTheFormsExpect)
{
    const TusAyarlari defaults;
    const auto none = Qt::NoModifier;
    const auto ctrl = Qt::ControlModifier;
    // Each expected pair is the resulting key and the focus move. Enter in a field gives key 0 and
    // a move, while Up and Down keep their key and move as well. In a grid, Enter becomes Tab and
    // the focus move stays None.
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        FocusKind focus;
        KeypResult expected;
    } cases[] = {
        {"Enter in a field", Qt::Key_Return, none, FocusKind::Other, {0, FocusMove::Next}},
        {"keypad Enter in a field", Qt::Key_Enter, Qt::KeypadModifier, FocusKind::Other, {0, FocusMove::Next}},
        {"Enter in a grid", Qt::Key_Return, none, FocusKind::Grid, {Qt::Key_Tab, FocusMove::None}},
        {"Enter in a combo", Qt::Key_Return, none, FocusKind::LookupCombo, {0, FocusMove::Next}},
        {"Ctrl+Enter is the bar's", Qt::Key_Return, ctrl, FocusKind::Other, {Qt::Key_Return, FocusMove::None}},
        {"Up in a field", Qt::Key_Up, none, FocusKind::Other, {Qt::Key_Up, FocusMove::Previous}},
        {"Down in a field", Qt::Key_Down, none, FocusKind::Other, {Qt::Key_Down, FocusMove::Next}},
        {"Down in a grid", Qt::Key_Down, none, FocusKind::Grid, {Qt::Key_Down, FocusMove::None}},
        {"Down in a combo", Qt::Key_Down, none, FocusKind::LookupCombo, {Qt::Key_Down, FocusMove::None}},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, FocusKind::Other, {Qt::Key_Down, FocusMove::None}},
        {"Esc closes", Qt::Key_Escape, none, FocusKind::Other, {Qt::Key_F12, FocusMove::None}},
        {"F3 is the cancel key", Qt::Key_F3, none, FocusKind::Other, {Qt::Key_F3, FocusMove::None}},
        {"F2 is the save key", Qt::Key_F2, none, FocusKind::Grid, {Qt::Key_F2, FocusMove::None}},
        {"a letter", Qt::Key_A, none, FocusKind::Other, {Qt::Key_A, FocusMove::None}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keyp(c.key, c.mods, c.focus, defaults), c.expected);
    }
}

TEST(KeyFilterTest, TheLoginFilterOnlyMovesOnEnter)
{
    // keyp1 shares the Enter rules with keyp, but Esc stays Esc instead of becoming F12, and Down
    // in a field moves nothing.
    EXPECT_EQ(keyp1(Qt::Key_Return, FocusKind::Other), (KeypResult{0, FocusMove::Next}));
    EXPECT_EQ(keyp1(Qt::Key_Return, FocusKind::Grid), (KeypResult{Qt::Key_Tab, FocusMove::None}));
    EXPECT_EQ(keyp1(Qt::Key_Escape, FocusKind::Other), (KeypResult{Qt::Key_Escape, FocusMove::None}));
    EXPECT_EQ(keyp1(Qt::Key_Down, FocusKind::Other), (KeypResult{Qt::Key_Down, FocusMove::None}));
}

TEST(KeyFilterTest, ConfiguredKeysAreReadOnceAndEscStaysClose)
{
    // The codes are decimal virtual-key numbers, cancel first and save second. A configured key
    // comes out as the fixed key for its role: F4 becomes F3 and F5 becomes F2.
    const TusAyarlari t = TusAyarlari::fromCodes("115", "116"); // F4 cancels, F5 saves
    EXPECT_EQ(keyp(Qt::Key_F4, Qt::NoModifier, FocusKind::Other, t).key, Qt::Key_F3);
    EXPECT_EQ(keyp(Qt::Key_F5, Qt::NoModifier, FocusKind::Other, t).key, Qt::Key_F2);
    // F3 has lost its cancel role here and simply passes through unchanged.
    EXPECT_EQ(keyp(Qt::Key_F3, Qt::NoModifier, FocusKind::Other, t).key, Qt::Key_F3);

    // Even with 27, the code of Esc, set as the cancel key, Esc comes out as F12 and not as F3.
    const TusAyarlari esc = TusAyarlari::fromCodes("27", "113");
    EXPECT_EQ(keyp(Qt::Key_Escape, Qt::NoModifier, FocusKind::Other, esc).key, Qt::Key_F12);

    // Zero is accepted as a code, unlike the values below, and leaves F3 and F2 as they are.
    const TusAyarlari off = TusAyarlari::fromCodes("0", "0");
    EXPECT_EQ(keyp(Qt::Key_F3, Qt::NoModifier, FocusKind::Other, off).key, Qt::Key_F3);
    EXPECT_EQ(keyp(Qt::Key_F2, Qt::NoModifier, FocusKind::Other, off).key, Qt::Key_F2);

    // Text that is no number, an empty code and one out of range such as 500 are refused with an
    // exception, not replaced by a default.
    EXPECT_THROW(TusAyarlari::fromCodes("F3", "113"), std::invalid_argument);
    EXPECT_THROW(TusAyarlari::fromCodes("114", ""), std::invalid_argument);
    EXPECT_THROW(TusAyarlari::fromCodes("114", "500"), std::invalid_argument);
}

// Types keys into a cell the way a grid does: after every key the text goes
// into the field, and the next key sees the field's value again.
QString typeInto(SayiGirisSuzgeci& filter, QString cell, const QString& keys)
{
    for (QChar k : keys) {
        cell = filter.suz(cell, k);
        // An empty cell is a valid state, as after Backspace on the last digit, and is handed on
        // without parsing.
        if (!cell.isEmpty()) {
            const auto d = Decimal::parse(cell);
            EXPECT_TRUE(d.has_value()) << "not a number: " << cell.toStdString();
            // fieldText drops zeros that end the decimals, so while 12.05 is typed the cell reads
            // 12 again after the 0. The filter has to remember the separator and that zero itself
            // for the 5 to land in the right place.
            cell = d ? SayiGirisSuzgeci::fieldText(QVariant::fromValue(*d)) : QString();
        }
    }
    return cell;
}

TEST(SayiGirisSuzgeciTest, KeysBecomeTheAmountTyped)
{
    // Tab or Enter before a digit starts a new entry; without it, digits join the existing value.
    // Comma and point both separate decimals, and a second separator is ignored, so 12.5,3 gives
    // 12.53. A minus typed after the digits flips the sign, so 5-- is 5 again. Backspace on -3
    // leaves an empty cell, not a lone minus.
    const struct {
        const char* cell;
        const char* keys; // '\t' Tab, '\r' Enter, '\b' Backspace
        const char* result;
    } cases[] = {
        {"", "\t12.05", "12.05"},
        {"", "\t12.0507", "12.0507"},
        {"", "\t005", "5"},
        {"", "\t12,5", "12.5"},
        {"", "\t12.5,3", "12.53"},
        {"", "\t1234.56", "1234.56"},
        {"", "\t12.000001", "12.000001"},
        {"", "\t.5", "0.5"},
        {"", "\t120", "120"},
        {"", "\t12.5" "03", "12.503"},
        {"77.5", "\t3", "3"},          // the first digit after Tab replaces
        {"77.5", "\r\b", ""},          // Backspace right after Enter empties
        {"77.5", "\b", "77"},
        {"77.5", " ", ""},
        {"77.5", "x", "77.5"},
        {"7", "5", "75"},              // no Tab: digits append
        // Negative amounts.
        {"", "\t-0.5", "-0.5"},
        {"", "\t-1234.56", "-1234.56"},
        {"", "\t5-", "-5"},
        {"", "\t5--", "5"},
        {"-3", "\t-2", "-2"},
        {"-3", "4", "-34"},
        {"-3", "\b", ""},
        // A separator left waiting does not outlive the entry.
        {"", "\t1.\t5", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " + " + c.keys);
        // A fresh filter for each case keeps a waiting separator or Tab from leaking into the next
        // one.
        SayiGirisSuzgeci filter;
        EXPECT_EQ(typeInto(filter, QString::fromLatin1(c.cell), QString::fromLatin1(c.keys)),
                  QString::fromLatin1(c.result));
    }
}

TEST(SayiGirisSuzgeciTest, EachGridKeepsItsOwnEntry)
{
    SayiGirisSuzgeci a;
    SayiGirisSuzgeci b;
    EXPECT_EQ(typeInto(a, "", "\t12."), "12");
    EXPECT_TRUE(a.ondalikMod());
    EXPECT_EQ(typeInto(b, "", "\t5"), "5") << "the other grid's separator is not this one's";
    // Only the text 12 and the key 5 are passed in; the point comes from what filter a remembered,
    // otherwise this would be 125.
    EXPECT_EQ(typeInto(a, "12", "5"), "12.5");
}

TEST(SayiGirisSuzgeciTest, FieldTextIsPlain)
{
    // An invalid QVariant, a field without a value, shows as empty text and not as 0.
    EXPECT_EQ(SayiGirisSuzgeci::fieldText(QVariant()), "");
    EXPECT_EQ(SayiGirisSuzgeci::fieldText(QVariant::fromValue(*Decimal::parse("1234.50"))), "1234.5");
    EXPECT_EQ(SayiGirisSuzgeci::fieldText(QVariant::fromValue(*Decimal::parse("12.00"))), "12");
    EXPECT_EQ(SayiGirisSuzgeci::fieldText(QVariant::fromValue(*Decimal::parse("-0.50"))), "-0.5");
    EXPECT_EQ(SayiGirisSuzgeci::fieldText(QVariant(40)), "40");
    // Only the zeros that end the decimals go.
    EXPECT_EQ(SayiGirisSuzgeci::fieldText(QVariant::fromValue(*Decimal::parse("100"))), "100");
    EXPECT_EQ(SayiGirisSuzgeci::fieldText(QVariant::fromValue(*Decimal::parse("100.0"))), "100");
    EXPECT_EQ(SayiGirisSuzgeci::fieldText(QVariant::fromValue(*Decimal::parse("0.0010"))), "0.001");
}

} // namespace
