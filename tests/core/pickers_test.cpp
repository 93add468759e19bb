#include "db/EngineErrors.h"
#include "db/Errors.h"
#include "core/Pickers.h"

#include <gtest/gtest.h>

using namespace darvo;

namespace {

// Registers stand-in picker windows for one test and removes them after.
class PickersTest : public ::testing::Test {
protected:
    QStringList warnings;
    QList<PickerKind> registered;

    void SetUp() override
    {
        Session::instance().reset();
        setWarningSink([this](const QString& t) { warnings << t; });
    }
    void TearDown() override
    {
        for (PickerKind k : registered)
            Pickers::registerWindow(k, {});
        setWarningSink({});
        Session::instance().reset();
    }
    void window(PickerKind kind, PickerWindow fn)
    {
        Pickers::registerWindow(kind, std::move(fn));
        registered << kind;
    }
};

// One picker operation, how its window leaves a choice, and its cancel rule.
struct Operation {
    const char* name;
    PickerKind kind;
    std::function<QString()> call;
    std::function<void(Session&, const QString&)> choose;
    bool cancelAborts;
};

const Operation kOperations[] = {
    {"Stokget", PickerKind::Stok, [] { return Pickers::Stokget("1"); },
     [](Session& s, const QString& c) { s.SecilenStok.STOKKODU = c; }, false},
    {"Carget", PickerKind::Cari, [] { return Pickers::Carget(""); },
     [](Session& s, const QString& c) { s.SecilenCariKodu = c; }, false},
    {"Kasaget", PickerKind::Kasa, [] { return Pickers::Kasaget("1", "PBIRIMI=0"); },
     [](Session& s, const QString& c) { s.SecilenKasaKodu = c; }, true},
    {"Bankaget", PickerKind::Banka, [] { return Pickers::Bankaget(""); },
     [](Session& s, const QString& c) { s.SecilenBankaKodu = c; }, true},
    {"Persget", PickerKind::Personel, [] { return Pickers::Persget(""); },
     [](Session& s, const QString& c) { s.SecilenPersonelKodu = c; }, true},
    {"Giderget", PickerKind::Gider, [] { return Pickers::Giderget(); },
     [](Session& s, const QString& c) { s.SecilenGiderKodu = c; }, true},
    {"Gelirget", PickerKind::Gelir, [] { return Pickers::Gelirget(); },
     [](Session& s, const QString& c) { s.SecilenGelirKodu = c; }, true},
    {"ReceteGet", PickerKind::Recete, [] { return Pickers::ReceteGet(); },
     [](Session& s, const QString& c) { s.SecilenReceteKodu = c; }, true},
    {"HrktTipget", PickerKind::CariHareketTipi, [] { return Pickers::HrktTipget(10, 20, "1"); },
     [](Session& s, const QString& c) { s.SecilenHareketTipi = c; }, false},
    {"CSHrktTipget", PickerKind::CekSenetHareketTipi, [] { return Pickers::CSHrktTipget(10, 20, ""); },
     [](Session& s, const QString& c) { s.SecilenHareketTipi = c; }, false},
};

TEST_F(PickersTest, APickerWithoutItsWindowSaysSoAndStopsTheAction)
{
    for (const auto& op : kOperations) {
        SCOPED_TRACE(op.name);
        warnings.clear();
        EXPECT_THROW(op.call(), SilentAbort);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings[0], Pickers::unavailableText(op.kind));
        EXPECT_TRUE(warnings[0].contains(Pickers::displayName(op.kind)));
    }
    EXPECT_THROW(Pickers::Target("Tarih", 0, ""), SilentAbort);
}

TEST_F(PickersTest, EachOperationReturnsTheChoiceAndFollowsItsCancelRule)
{
    for (const auto& op : kOperations) {
        SCOPED_TRACE(op.name);
        // A choice.
        window(op.kind, [&](Session& s, const PickerArgs&) {
            op.choose(s, "K-7");
            return QVariant();
        });
        EXPECT_EQ(op.call(), "K-7");

        // Closed without a choice: never the previous caller's choice.
        window(op.kind, [](Session&, const PickerArgs&) { return QVariant(); });
        EXPECT_EQ(op.call(), "");

        // Cancelled with the flag.
        window(op.kind, [](Session& s, const PickerArgs&) {
            s.SecimIptal = true;
            return QVariant();
        });
        if (op.cancelAborts) {
            EXPECT_THROW(op.call(), SilentAbort);
            EXPECT_FALSE(Session::instance().SecimIptal) << "cleared by the operation that read it";
        } else {
            EXPECT_EQ(op.call(), "");
        }
        Session::instance().SecimIptal = false;
    }
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(PickersTest, PresetsReachTheWindow)
{
    PickerArgs seen;
    auto record = [&](Session&, const PickerArgs& a) {
        seen = a;
        return QVariant();
    };
    window(PickerKind::Kasa, record);
    Pickers::Kasaget("1", "PBIRIMI=0");
    EXPECT_EQ(seen.a, "1");
    EXPECT_EQ(seen.b, "PBIRIMI=0");

    window(PickerKind::KasaHareketTipi, record);
    Pickers::KsHrktTipget(120, 340, "TIP<5");
    EXPECT_EQ(seen.position, QPoint(120, 340));
    EXPECT_EQ(seen.filter, "TIP<5");

    window(PickerKind::OzelKod, record);
    Pickers::OzelKodget("CARI_KOD2");
    EXPECT_EQ(seen.tableName, "CARI_KOD2");
}

TEST_F(PickersTest, ACancelledDatePromptDoesNotLeakIntoTheNextPicker)
{
    window(PickerKind::Tarih, [](Session& s, const PickerArgs& a) -> QVariant {
        if (a.caption == "iptal") {
            s.SecimIptal = true;
            return QDate(2024, 1, 1);
        }
        return QDate(2024, 3, 1).addDays(a.dayOffset);
    });
    window(PickerKind::Personel, [](Session& s, const PickerArgs&) {
        s.SecilenPersonelKodu = "P01";
        return QVariant();
    });
    EXPECT_EQ(Pickers::Target("Vade", 2, "28/02/2024"), QDate(2024, 3, 3));
    EXPECT_THROW(Pickers::Target("iptal", 0, ""), SilentAbort);
    EXPECT_EQ(Pickers::Persget(""), "P01");

    // A flag a window left set outside the operations does not cancel the next one.
    Session::instance().SecimIptal = true;
    EXPECT_EQ(Pickers::Persget(""), "P01");
}

TEST_F(PickersTest, StokgetHandsOnAMultiSelection)
{
    window(PickerKind::Stok, [](Session& s, const PickerArgs& a) {
        EXPECT_EQ(a.a, "3");
        s.SecilenStok.STOKKODU = SecilenStokKaydi::cokluStok();
        s.SecilenStok.SATISFIYATI1 = *Decimal::parse("12.50");
        return QVariant();
    });
    EXPECT_EQ(Pickers::Stokget("3"), "ÇOKLU STOK");
    EXPECT_EQ(Session::instance().SecilenStok.SATISFIYATI1, *Decimal::parse("12.5"));
}

} // namespace
