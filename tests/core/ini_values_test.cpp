/*
 * Checks that values written through the free registry and ini functions can be read back both by
 * those functions and by a Settings object opened on the same folder. The free functions take no
 * folder, so the fixture points DARVO_CONFIG_DIR at a temporary one for the length of a test.
 * TearDown puts the variable back, because the environment is shared by the whole process.
 */
#include "support/StdText.h"
#include "core/IniValues.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

using namespace darvo;

namespace {

using darvo::test::S;
using darvo::test::U;

// Failure messages show texts, not QString internals.
} // namespace

// Registry and ini values in their free-function form

class IniValues : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = qgetenv("DARVO_CONFIG_DIR");
        // qgetenv gives an empty array for an unset variable and for an empty one alike; this flag
        // lets TearDown tell them apart.
        hadPrevious = qEnvironmentVariableIsSet("DARVO_CONFIG_DIR");
        qputenv("DARVO_CONFIG_DIR", QFile::encodeName(dir.path()));
    }
    void TearDown() override
    {
        if (hadPrevious)
            qputenv("DARVO_CONFIG_DIR", previous);
        else
            qunsetenv("DARVO_CONFIG_DIR");
    }

    QTemporaryDir dir;
    QByteArray previous;
    bool hadPrevious = false;
};

TEST_F(IniValues, ReachTheWorkstationsSettings)
{
    RegWriteString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("Activeyear"), QStringLiteral("2026"));
    EXPECT_EQ(S(Settings(dir.path()).activeYear()), "2026");
    EXPECT_EQ(S(RegReadString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("Activeyear"))), "2026");
    EXPECT_EQ(S(RegReadString(QStringLiteral("\\SOFTWARE\\DARVO"), QStringLiteral("Yok"))), "");

    // The program's ini is named by its bare name, in any case.
    IniWriteString(QStringLiteral("Darvo.ini"), QStringLiteral("Server"), QStringLiteral("1"), QStringLiteral("sunucu:"));
    EXPECT_EQ(S(Settings(dir.path()).rememberedServers().value(0)), "sunucu:");
    EXPECT_EQ(S(IniReadString(QStringLiteral("DARVO.INI"), QStringLiteral("Server"), QStringLiteral("1"))), "sunucu:");
    // A missing key gives the caller's default, here "yok", whereas a foreign ini name throws.
    EXPECT_EQ(S(IniReadString(QStringLiteral("Darvo.ini"), QStringLiteral("Server"), QStringLiteral("9"),
                              QStringLiteral("yok"))),
              "yok");
    EXPECT_THROW(IniReadString(QStringLiteral("WIN.INI"), QStringLiteral("windows"), QStringLiteral("device")),
                 std::invalid_argument);
}
