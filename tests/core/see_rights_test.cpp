// Reaching a thing the menu reaches by several ways: one way whose every
// code the user sees is enough, and a refusal is told once.

#include "core/Rights.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace darvo;

namespace {

class SeeRightsTest : public ::testing::Test {
protected:
    // Both checks answer from the same codes, and only the telling one records a refusal. A letter
    // other than hak::Gor is refused even for a held code.
    void install(const QSet<QString>& held)
    {
        // Captured by value, since the installed checks outlive this call.
        const auto holds = [held](const QString& code, QChar letter) {
            return letter == hak::Gor && held.contains(code);
        };
        setSilentRightsCheck(holds);
        setRightsCheck([this, holds](const QString& code, QChar letter) {
            const bool ok = holds(code, letter);
            if (!ok)
                told << code;
            return ok;
        });
    }
    void TearDown() override
    {
        // The telling check holds this fixture's pointer, so it must be gone before the fixture
        // is.
        setRightsCheck({});
        setSilentRightsCheck({});
    }

    QStringList told; // the codes the telling check refused
};

} // namespace

TEST_F(SeeRightsTest, OneWayWhoseEveryCodeIsSeenIsEnough)
{
    struct Case {
        const char* what;
        QList<QStringList> ways;
        QSet<QString> held;
        bool allowed;
        QStringList told;
    };
    const QList<QStringList> twoWays{{"A001", "a014"}, {"A005", "a054"}};
    for (const Case& c : {
             Case{"no way asks nothing", {}, {}, true, {}},
             Case{"a way of no code", {{}}, {}, true, {}},
             Case{"every code of the way", {{"A002", "a022"}}, {"A002", "a022"}, true, {}},
             Case{"the item's own code missing", {{"A002", "a022"}}, {"A002"}, false, {"a022"}},
             Case{"the menu above missing", {{"A002", "a022"}}, {"a022"}, false, {"A002"}},
             Case{"the second way open", twoWays, {"A005", "a054", "A001"}, true, {}},
             Case{"half of each way", twoWays, {"A001", "a054"}, false, {"a014"}},
             Case{"nothing held", twoWays, {}, false, {"A001"}},
         }) {
        SCOPED_TRACE(c.what);
        // One fixture serves the whole table, so an earlier case's refusals would otherwise carry
        // over.
        told.clear();
        install(c.held);
        EXPECT_EQ(checkSeeRights(c.ways), c.allowed);
        EXPECT_EQ(told, c.told) << "a refusal is told once, for the first code missing";
    }
}
