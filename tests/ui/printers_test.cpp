/*
 * Checks how the program's printer is stored in Settings and read back, on a settings folder
 * created for each test. Writing a name and reading it use overloads of one function, and a name
 * that is empty or not installed gives the system's default.
 */
#include "core/Settings.h"
#include "ui/Printers.h"

#include <gtest/gtest.h>

#include <QPrinterInfo>
#include <QTemporaryDir>

using namespace darvo;

namespace {

class DefaultPrinter : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QTemporaryDir dir;
    Settings settings{dir.path()};
};

} // namespace

TEST_F(DefaultPrinter, AChosenPrinterIsRememberedAcrossSessions)
{
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (installed.isEmpty())
        GTEST_SKIP() << "no printer installed on this machine";
    const QString chosen = installed.last();
    DefaultPrinterName(chosen, settings);
    // A second Settings object over the same folder stands for the next session, so the name must
    // have reached the disk.
    EXPECT_EQ(DefaultPrinterName(Settings(dir.path())).toStdString(), chosen.toStdString());
    // Going back to the system's own choice.
    DefaultPrinterName(QString(), settings);
    EXPECT_EQ(DefaultPrinterName(Settings(dir.path())).toStdString(),
              QPrinterInfo::defaultPrinterName().toStdString());
}

TEST_F(DefaultPrinter, APrinterNoLongerInstalledFallsBackToTheSystemDefault)
{
    DefaultPrinterName(QStringLiteral("Muhasebe Nokta Vuruşlu (kaldırıldı)"), settings);
    // The stored name stays as written; the fallback is applied on reading.
    EXPECT_EQ(settings.regReadString(QString::fromLatin1(Settings::ProgramKey),
                                     QString::fromLatin1(DefaultPrinterValue))
                  .toStdString(),
              "Muhasebe Nokta Vuruşlu (kaldırıldı)");
    EXPECT_EQ(DefaultPrinterName(settings).toStdString(), QPrinterInfo::defaultPrinterName().toStdString());
}
