// The integrator's records (EdmOrtakKayitlari, EFaturaEDMKayitlari,
// EIrsaliyeEDMKayitlari) are written by scripts/gen-edm-records.py from
// src/edocs/data/edm_kayitlari.kayit: the committed files hold what the
// generator writes, and a faulty declaration writes nothing.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the generator as a child process and judges it by exit code, printed text and the files
// left on disk. Both tests need python3 and skip without it, and both write into a temporary
// directory, so the source tree is only read. One test compares a full run byte for byte with the
// committed files; the other feeds in small broken declarations. A shared runner folds a timeout
// or crash into exit code -1, which matches neither the 0 nor the 1 the tests expect.
QString edmSource(const QString& relative)
{
    return QStringLiteral(DARVO_SOURCE_DIR "/") + relative;
}

QByteArray edmFileBytes(const QString& path)
{
    // A file that cannot be opened gives the same empty array as an empty one, so a caller must
    // rule out emptiness before comparing two results.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct GeneratorRun {
    int exitCode = -1;
    QString output;
};

GeneratorRun runEdmGenerator(const QString& python, const QStringList& args)
{
    QProcess gen;
    // With both channels merged, the fault text is found whichever stream the script prints it on.
    gen.setProcessChannelMode(QProcess::MergedChannels);
    gen.start(python, QStringList{edmSource(QStringLiteral("scripts/gen-edm-records.py"))} + args);
    // Also false when python could not be started, so that case ends as -1 too.
    if (!gen.waitForFinished(60000))
        return {-1, QStringLiteral("the generator did not finish")};
    // exitCode() means nothing after a crash, hence the look at exitStatus() first.
    return {gen.exitStatus() == QProcess::NormalExit ? gen.exitCode() : -1, QString::fromUtf8(gen.readAll())};
}

TEST(EdmRecordsScript, TheRecordFilesHoldTheGeneratorsOutput)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const GeneratorRun run = runEdmGenerator(python, {dir.path()});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

    // Kept in the order QDir::Name gives, which is case-sensitive: the "d" of EdmOrtak sorts after
    // the capitals F and I.
    const QStringList expected{
        QStringLiteral("EFaturaEDMKayitlari.cpp"),   QStringLiteral("EFaturaEDMKayitlari.h"),
        QStringLiteral("EIrsaliyeEDMKayitlari.cpp"), QStringLiteral("EIrsaliyeEDMKayitlari.h"),
        QStringLiteral("EdmOrtakKayitlari.cpp"),     QStringLiteral("EdmOrtakKayitlari.h"),
    };
    // A file the generator writes that no one compares is checked by nobody.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    for (const QString& name : expected) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray written = edmFileBytes(dir.filePath(name));
        // Without this stop, two unreadable files would compare equal as empty arrays.
        ASSERT_FALSE(written.isEmpty());
        EXPECT_TRUE(written == edmFileBytes(edmSource(QStringLiteral("src/edocs/") + name)))
            << "src/edocs/" << name.toStdString() << " differs from the output of scripts/gen-edm-records.py; "
            << "change src/edocs/data/edm_kayitlari.kayit and run the script";
        EXPECT_TRUE(written.contains("Written by scripts/gen-edm-records.py"));
    }
}

// A declaration the generator cannot read must stop it with the line at
// fault, writing no file, rather than leave records half made.
TEST(EdmRecordsScript, AFaultyDeclarationWritesNothingAndNamesTheFault)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not installed";
    const struct {
        const char* declaration;
        const char* fault;
    } cases[] = {
        {"section ortak\nrecord A\n    X ?Unknown\nsection edm\nsection edm_irs\n", "unknown type Unknown"},
        {"section ortak\nrecord A\n    X text @ bold\nsection edm\nsection edm_irs\n", "unknown flag bold"},
        {"section ortak\nrecord A\n    X B\nrecord B\n    Y text\nsection edm\nsection edm_irs\n",
         "a record is held optional (?) or repeated (*)"},
        {"section edm\nsection ortak\nsection edm_irs\n", "the sections are ortak, edm and edm_irs"},
        {"record A\n", "a declaration before the first section"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString declaration = dir.filePath(QStringLiteral("faulty.kayit"));
        {
            // The inner block closes the file, which flushes the declaration to disk before the
            // child process reads it.
            QFile f(declaration);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.declaration);
        }
        // A path not created yet, so that its absence after the run shows the generator did not
        // even make the folder.
        const QString out = dir.filePath(QStringLiteral("out"));
        const GeneratorRun run = runEdmGenerator(python, {out, QStringLiteral("--from"), declaration});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.output.contains(QString::fromLatin1(c.fault))) << run.output.toStdString();
        EXPECT_FALSE(QDir(out).exists());
    }
}

} // namespace
