// The triggers of the documents with stock lines are written by
// scripts/gen-document-triggers.mjs from one skeleton, the cash, bank and
// personnel movement windows by scripts/gen-movement-windows.mjs from one
// text: the committed scripts hold what the generators write, and nothing
// else was changed by hand between their marks.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Anchored at the DARVO_SOURCE_DIR macro, joined as a string literal at compile time, so the
// repository's scripts are found whatever directory the test is started from.
QString documentTriggersSource(const QString& relative)
{
    return QStringLiteral(DARVO_SOURCE_DIR "/") + relative;
}

// A file that can't be opened reads the same as an empty one. Two missing files would therefore
// compare equal, so a caller must also prove that one of the texts has content.
QString documentTriggersText(const QString& path)
{
    // Opened without QIODevice::Text, so line endings are not translated and a script differing
    // just in CRLF against LF counts as different.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Runs scripts/<generator> writing into `dir`; what went wrong, or empty.
QString runGenerator(const QString& node, const QString& generator, const QString& dir)
{
    QProcess gen;
    // Error output is merged into what readAll() returns, so a node stack trace reaches the test's
    // failure message.
    gen.setProcessChannelMode(QProcess::MergedChannels);
    gen.start(node, {documentTriggersSource(QStringLiteral("scripts/") + generator), dir});
    // Also false when the process could not be started at all; both cases give the same message.
    // The limit is 60000 ms, one minute.
    if (!gen.waitForFinished(60000))
        return generator + QStringLiteral(" did not finish");
    // An exit code has a meaning only after a normal exit, so a crash is tested for first.
    if (gen.exitStatus() != QProcess::NormalExit || gen.exitCode() != 0)
        return QString::fromUtf8(gen.readAll());
    return QString();
}

TEST(DocumentTriggersScript, TheScriptsHoldTheGeneratorsOutput)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        GTEST_SKIP() << "node not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(runGenerator(node, QStringLiteral("gen-document-triggers.mjs"), dir.path()), QString());

    // Every script the generator writes into, each holding a document's
    // triggers that must come out of it.
    const struct {
        const char* script;
        const char* trigger;
    } cases[] = {
        {"0130_stock_slips.sql", "CREATE TRIGGER STOK_FIS_HAREKET_AIUD FOR STOK_FIS_HAREKET"},
        {"0130_stock_slips.sql", "CREATE TRIGGER STOK_DEPO_FIS_AU FOR STOK_DEPO_FIS"},
        {"0130_stock_slips.sql", "CREATE TRIGGER STOK_ZAI_SARF_BD FOR STOK_ZAI_SARF"},
        {"0140_invoices.sql", "CREATE TRIGGER FATURA_MASRAF_AIUD FOR FATURA_MASRAF"},
        {"0200_dispatch_notes.sql", "CREATE TRIGGER IRSALIYE_HAREKET_AIUD FOR IRSALIYE_HAREKET"},
        {"0205_orders.sql", "CREATE TRIGGER SIPARIS_FIS_HAREKET_AIUD FOR SIPARIS_FIS_HAREKET"},
        {"0217_restaurant.sql", "CREATE TRIGGER ADISYON_FIS_AYRINTI_AIUD FOR ADISYON_FIS_AYRINTI"},
    };
    // QDir sorts the names, and the last check compares this list with `expected` in order. The
    // cases must therefore stay sorted by script name, as 0130, 0140, 0200, 0205, 0217 are now.
    const QStringList written = QDir(dir.path()).entryList(QDir::Files);
    QStringList expected;
    for (const auto& c : cases) {
        // Several cases may share a script: the three 0130 cases add one name, so the seven cases
        // expect five files.
        if (!expected.contains(QString::fromLatin1(c.script)))
            expected << QString::fromLatin1(c.script);
        const QString script = QString::fromLatin1(c.script);
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(written.contains(script)) << "the generator no longer writes this script";
        const QString output = documentTriggersText(dir.filePath(script));
        const QString committed = documentTriggersText(documentTriggersSource(QStringLiteral("schema/") + script));
        ASSERT_FALSE(committed.isEmpty());
        // Compared inside EXPECT_TRUE, so a difference prints the advice below and not two whole
        // SQL scripts.
        EXPECT_TRUE(output == committed)
            << "schema/" << c.script << " differs from the output of scripts/gen-document-triggers.mjs; "
            << "change the script and run it";
        const qsizetype begin = output.indexOf(QStringLiteral(">>> written by scripts/gen-document-triggers.mjs"));
        const qsizetype end = output.indexOf(QStringLiteral("<<< end of the text written by scripts/gen-document-triggers.mjs"));
        const qsizetype at = output.indexOf(QString::fromLatin1(c.trigger));
        // indexOf gives -1 for a text not found. A missing trigger then fails begin < at and a
        // missing end mark fails at < end, so just `begin` needs a test of its own.
        EXPECT_TRUE(begin >= 0 && begin < at && at < end) << c.trigger << " is not between the generator's marks";
    }
    // A script the generator writes that no case names is checked by nobody.
    EXPECT_EQ(written, expected);
}

TEST(DocumentTriggersScript, TheMovementWindowsHoldTheirGeneratorsOutput)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        GTEST_SKIP() << "node not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(runGenerator(node, QStringLiteral("gen-movement-windows.mjs"), dir.path()), QString());

    const QString script = QStringLiteral("0143_cash_bank_personnel.sql");
    // The whole directory listing is compared, so a second file from this generator fails here and
    // can't go unchecked.
    ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{script});
    const QString output = documentTriggersText(dir.filePath(script));
    EXPECT_TRUE(output == documentTriggersText(documentTriggersSource(QStringLiteral("schema/") + script)))
        << "schema/" << script.toStdString() << " differs from the output of scripts/gen-movement-windows.mjs; "
        << "change the script and run it";
    const qsizetype begin = output.indexOf(QStringLiteral(">>> written by scripts/gen-movement-windows.mjs"));
    const qsizetype end = output.indexOf(QStringLiteral("<<< end of the text written by scripts/gen-movement-windows.mjs"));
    for (const char* procedure : {"KASA_HAREKET_PENCERE (", "BANKA_HAREKET_PENCERE (", "PERSONEL_HAREKET_PENCERE ("}) {
        const qsizetype at = output.indexOf(QStringLiteral("CREATE PROCEDURE ") + QString::fromLatin1(procedure));
        // These position checks also cover the case of both texts being empty, which the
        // comparison above would accept: begin would be -1.
        EXPECT_TRUE(begin >= 0 && begin < at && at < end) << procedure << " is not between the generator's marks";
    }
}

} // namespace
