#include "db/Decimal.h"
#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "core/Pickers.h"

#include <gtest/gtest.h>

using namespace darvo;

namespace {

// Kinds as an area declares them: the registry knows none of them.
struct StockChoice {
    QString code;              // "ÇOKLU STOK" after a multi-selection
    Decimal salePrice;
    QString unit;
};
struct StockPicker {
    struct Args {
        QString warehouse;
    };
    using Result = StockChoice;
    static QString displayName() { return QStringLiteral("Stok Arama"); }
};
struct CashBoxPicker {
    struct Args {
        QString cashType;
        QString filter;
    };
    using Result = QString;
    static QString displayName() { return QStringLiteral("Kasa Arama"); }
};
struct PersonnelPicker {
    using Args = NoPickerArgs;
    using Result = QString;
    static QString displayName() { return QStringLiteral("Personel Seçim"); }
};

// Two kinds of one shape declared through PickerKind, as areas declare most.
struct NoteKindA : PickerKind<NoPickerArgs, QString, "Çek Senet Ğüşıöç"> {};
struct NoteKindB : PickerKind<NoPickerArgs, QString, "Çek Senet Ğüşıöç"> {};

// Registers stand-in picker windows for one test and removes them after.
class PickersTest : public ::testing::Test {
protected:
    QStringList warnings;

    void SetUp() override
    {
        setWarningSink([this](const QString& t) { warnings << t; });
    }
    void TearDown() override
    {
        Pickers::registerWindow<StockPicker>({});
        Pickers::registerWindow<CashBoxPicker>({});
        Pickers::registerWindow<PersonnelPicker>({});
        Pickers::registerWindow<DatePrompt>({});
        Pickers::registerWindow<LeaveQuestion>({});
        Pickers::registerWindow<SpecialCodeList>({});
        Pickers::registerWindow<NoteKindA>({});
        Pickers::registerWindow<NoteKindB>({});
        setWarningSink({});
    }
};

// One kind, as a caller asks for it: its code on a choice, "" for none.
struct Operation {
    const char* name;
    QString displayName;
    std::function<std::optional<QString>()> call;
    // Registers a window that chooses `code`, or chooses nothing when empty.
    std::function<void(const QString& code)> windowChoosing;
};

const Operation kOperations[] = {
    {"stock", StockPicker::displayName(),
     [] {
         const auto r = Pickers::pick<StockPicker>({QStringLiteral("1")});
         return r ? std::optional<QString>(r->code) : std::nullopt;
     },
     [](const QString& code) {
         Pickers::registerWindow<StockPicker>([code](const StockPicker::Args&) -> std::optional<StockChoice> {
             if (code.isEmpty())
                 return std::nullopt;
             return StockChoice{code, {}, {}};
         });
     }},
    {"cash box", CashBoxPicker::displayName(), [] { return Pickers::pick<CashBoxPicker>({"1", "PBIRIMI=0"}); },
     [](const QString& code) {
         Pickers::registerWindow<CashBoxPicker>([code](const CashBoxPicker::Args&) -> std::optional<QString> {
             if (code.isEmpty())
                 return std::nullopt;
             return code;
         });
     }},
    {"personnel", PersonnelPicker::displayName(), [] { return Pickers::pick<PersonnelPicker>(); },
     [](const QString& code) {
         Pickers::registerWindow<PersonnelPicker>([code](const NoPickerArgs&) -> std::optional<QString> {
             if (code.isEmpty())
                 return std::nullopt;
             return code;
         });
     }},
    {"special code", SpecialCodeList::displayName(), [] { return Pickers::pick<SpecialCodeList>({"CARI_KOD2"}); },
     [](const QString& code) {
         Pickers::registerWindow<SpecialCodeList>([code](const SpecialCodeList::Args&) -> std::optional<QString> {
             if (code.isEmpty())
                 return std::nullopt;
             return code;
         });
     }},
};

TEST_F(PickersTest, APickerWithoutItsWindowSaysSoAndStopsTheAction)
{
    for (const auto& op : kOperations) {
        SCOPED_TRACE(op.name);
        warnings.clear();
        EXPECT_THROW(op.call(), SilentAbort);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings[0], Pickers::unavailableText(op.displayName));
        EXPECT_TRUE(warnings[0].contains(op.displayName));
    }
    EXPECT_THROW(Pickers::pick<DatePrompt>({"Tarih", 0, ""}), SilentAbort);
    EXPECT_FALSE(Pickers::isRegistered<DatePrompt>());
}

TEST_F(PickersTest, EachKindReturnsTheChoiceOrNoneWhenCancelled)
{
    for (const auto& op : kOperations) {
        SCOPED_TRACE(op.name);
        op.windowChoosing("K-7");
        EXPECT_EQ(op.call(), std::optional<QString>("K-7"));
        // Cancelled: no choice, never the previous caller's.
        op.windowChoosing({});
        EXPECT_EQ(op.call(), std::nullopt);
        // And the cancel does not reach the next caller.
        op.windowChoosing("K-8");
        EXPECT_EQ(op.call(), std::optional<QString>("K-8"));
    }
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(PickersTest, KindsWithTheSameResultTypeKeepTheirOwnWindows)
{
    Pickers::registerWindow<CashBoxPicker>([](const CashBoxPicker::Args&) { return std::optional<QString>("KASA"); });
    Pickers::registerWindow<PersonnelPicker>([](const NoPickerArgs&) { return std::optional<QString>("P01"); });
    EXPECT_EQ(Pickers::pick<CashBoxPicker>(), std::optional<QString>("KASA"));
    EXPECT_EQ(Pickers::pick<PersonnelPicker>(), std::optional<QString>("P01"));
    Pickers::registerWindow<CashBoxPicker>({});
    EXPECT_FALSE(Pickers::isRegistered<CashBoxPicker>());
    EXPECT_TRUE(Pickers::isRegistered<PersonnelPicker>());
}

TEST_F(PickersTest, KindsDeclaredInOneLineKeepTheirNameAndTheirOwnWindows)
{
    EXPECT_EQ(NoteKindA::displayName(), QStringLiteral("Çek Senet Ğüşıöç"));
    EXPECT_EQ(NoteKindA::displayName().size(), 16);
    Pickers::registerWindow<NoteKindA>([](const NoPickerArgs&) { return std::optional<QString>("A"); });
    EXPECT_FALSE(Pickers::isRegistered<NoteKindB>());
    EXPECT_THROW(Pickers::pick<NoteKindB>(), SilentAbort);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0], Pickers::unavailableText(QStringLiteral("Çek Senet Ğüşıöç")));
    Pickers::registerWindow<NoteKindB>([](const NoPickerArgs&) { return std::optional<QString>("B"); });
    EXPECT_EQ(Pickers::pick<NoteKindA>(), std::optional<QString>("A"));
    EXPECT_EQ(Pickers::pick<NoteKindB>(), std::optional<QString>("B"));
}

TEST_F(PickersTest, PresetsReachTheWindow)
{
    CashBoxPicker::Args seen;
    Pickers::registerWindow<CashBoxPicker>([&](const CashBoxPicker::Args& a) {
        seen = a;
        return std::optional<QString>();
    });
    Pickers::pick<CashBoxPicker>({"1", "PBIRIMI=0"});
    EXPECT_EQ(seen.cashType, "1");
    EXPECT_EQ(seen.filter, "PBIRIMI=0");

    QString table;
    Pickers::registerWindow<SpecialCodeList>([&](const SpecialCodeList::Args& a) {
        table = a.tableName;
        return std::optional<QString>();
    });
    Pickers::pick<SpecialCodeList>({"CARI_KOD2"});
    EXPECT_EQ(table, "CARI_KOD2");
}

TEST_F(PickersTest, ACancelledDatePromptDoesNotLeakIntoTheNextPicker)
{
    Pickers::registerWindow<DatePrompt>([](const DatePrompt::Args& a) -> std::optional<QDate> {
        if (a.caption == "iptal")
            return std::nullopt;
        return QDate(2024, 3, 1).addDays(a.dayOffset);
    });
    Pickers::registerWindow<PersonnelPicker>([](const NoPickerArgs&) { return std::optional<QString>("P01"); });
    EXPECT_EQ(Pickers::pick<DatePrompt>({"Vade", 2, "28/02/2024"}), QDate(2024, 3, 3));
    EXPECT_EQ(Pickers::pick<DatePrompt>({"iptal", 0, ""}), std::nullopt);
    EXPECT_EQ(Pickers::pick<PersonnelPicker>(), std::optional<QString>("P01"));
    EXPECT_EQ(Pickers::pick<DatePrompt>({"Vade", 0, ""}), QDate(2024, 3, 1));
}

TEST_F(PickersTest, AStructResultArrivesWhole)
{
    Pickers::registerWindow<StockPicker>([](const StockPicker::Args& a) {
        EXPECT_EQ(a.warehouse, "3");
        return std::optional<StockChoice>(StockChoice{QStringLiteral("ÇOKLU STOK"), *Decimal::parse("12.50"), "ADET"});
    });
    const auto r = Pickers::pick<StockPicker>({"3"});
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->code, "ÇOKLU STOK");
    EXPECT_EQ(r->salePrice, *Decimal::parse("12.5"));
    EXPECT_EQ(r->unit, "ADET");
}

TEST_F(PickersTest, AWindowMayReplacePickersWhileItIsOpen)
{
    // The registry hands out a copy: the running window survives its own
    // replacement.
    Pickers::registerWindow<PersonnelPicker>([](const NoPickerArgs&) {
        const QString mine = QStringLiteral("ÖNCE");
        Pickers::registerWindow<PersonnelPicker>([](const NoPickerArgs&) { return std::optional<QString>("SONRA"); });
        return std::optional<QString>(mine);
    });
    EXPECT_EQ(Pickers::pick<PersonnelPicker>(), std::optional<QString>("ÖNCE"));
    EXPECT_EQ(Pickers::pick<PersonnelPicker>(), std::optional<QString>("SONRA"));
}

} // namespace
