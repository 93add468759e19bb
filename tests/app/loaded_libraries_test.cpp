// What a process of ours loads before it needs it. The web view (Qt
// WebEngine, and Qt Quick and Qml under it), the stylesheet transform
// (libxslt, EXSLT), the charts (Qt Charts), the workbook libraries (libxlsxwriter, minizip, FreeXL),
// the XML reader (libxml2), the QR encoder (libqrencode) and the network
// (Qt Network with the Kerberos and proxy libraries it is linked with, and
// TLS) come with the program's modules, loaded the first time a window, an
// export, a label or a download uses them: the program at its
// login dialog may have none of them mapped, nor may a test program that
// links every area, but for the network's, which the test programs with a
// fake server of their own link themselves.

#include "modules/Modules.h"
#include "modules/XsltModule.h"
#include "support/FirmFolder.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace darvo::test {
namespace {

const char* const kModuleLibraries[] = {
    "libQt6WebEngineCore.so", "libQt6WebEngineWidgets.so", "libQt6Quick.so",    "libQt6Qml.so",
    "libxslt.so",             "libexslt.so",               "libxlsxwriter.so",  "libminizip.so",
    "libfreexl.so",           "libxml2.so",                "libqrencode.so",    "darvo_htmlview.so",
    "darvo_xslt.so",          "darvo_workbook.so",         "darvo_net.so",      "darvo_xml.so",
    "darvo_qrencode.so",
    "libQt6Charts.so",        "darvo_chart.so",
};
const char* const kNetworkLibraries[] = {
    "libQt6Network.so", "libgssapi_krb5.so", "libkrb5.so", "libk5crypto.so",
    "libproxy.so",      "libssl.so",         "libcrypto.so",
};
// Qt's image format plugins, which the main menu bar's making loads (the
// style's images): the program makes its menu once the login dialog shows.
const char* const kImagePlugins[] = {"libqgif.so", "libqico.so", "libqjpeg.so"};

// The libraries this test program has mapped as it starts, before any test
// of it has run (and could have loaded a module): what linking it brings.
const QByteArray kMappedAtStart = [] {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}();

// Those of the modules' libraries (and, with `program`, the network's and
// the image plugins) `text` names as loaded, comma-separated.
std::string named(const QByteArray& text, bool program)
{
    QStringList found;
    const auto look = [&](const auto& libraries) {
        for (const char* library : libraries)
            if (text.contains(QByteArray("/") + library))
                found << QString::fromLatin1(library);
    };
    look(kModuleLibraries);
    if (program) {
        look(kNetworkLibraries);
        look(kImagePlugins);
    }
    return found.join(QStringLiteral(", ")).toStdString();
}

TEST(LoadedLibraries, LinkingEveryAreaMapsNoneOfTheModulesLibraries)
{
    ASSERT_TRUE(kMappedAtStart.contains("libQt6Widgets.so")) << "the maps were not read";
    EXPECT_EQ(named(kMappedAtStart, false), "") << "mapped at start";
}

TEST(LoadedLibraries, TheProgramLoadsNoneOfThemUpToItsLoginDialog)
{
    FirmFolder folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DARVO_CONFIG_DIR"), folder.settings().configDir());
    env.insert(QStringLiteral("DARVO_DATA_DIR"), folder.root());
    env.insert(QStringLiteral("DARVO_EXIT_AT_LOGIN"), QStringLiteral("1"));
    // The dynamic linker reports every library it loads, dlopen'ed ones too.
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(DARVO_BINARY), {});
    // A guard against a program that never shows the dialog, not a speed limit.
    ASSERT_TRUE(program.waitForFinished(120000));
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QByteArray loaded = program.readAllStandardError();
    ASSERT_TRUE(loaded.contains("calling init: ") && loaded.contains("libfbclient.so"))
        << "no report of the loaded libraries";
    EXPECT_EQ(named(loaded, true), "");
}

TEST(LoadedLibraries, AModuleThatCannotBeLoadedSaysWhatItWasNeededFor)
{
    struct Case {
        const char* module;
        int version;
        const char* reason;
    };
    const Case cases[] = {
        {"darvo_olmayan", 1, "darvo_olmayan.so bulunamadı (aranan: "},
        {"darvo_xslt", modules::XsltTable::Version + 1, "darvo_xslt.so programın bu sürümüne ait değil"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(modules::loadTable(c.module, c.version, QStringLiteral("Deneme"), &error), nullptr) << c.module;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Deneme için gereken program modülü yüklenemedi: ")))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
    // The same module at the program's own version loads.
    QString error;
    EXPECT_NE(modules::load<modules::XsltTable>(QStringLiteral("Deneme"), &error), nullptr) << error.toStdString();
}

} // namespace
} // namespace darvo::test
