// The program's warm start to its login dialog against a bare Qt Widgets
// program showing a login dialog of the same kind (bench/startup), in
// paired rounds: each start is a new process, both sides end as their
// dialog shows (DARVO_EXIT_AT_LOGIN). Before the rounds, one start of each
// under LD_DEBUG=libs counts the shared libraries it loaded. A second
// figure, for comparison only, preloads the libraries the modules carry.
//
// The firm folder is laid out once (template and first firm) in a
// temporary folder with its own configuration, so the program's starts are
// warm ones of a set-up workstation. DARVO_BENCH_STARTUP_ROUNDS sets the
// rounds (default 21); the process returns 1 when the median ratio is over
// the goal.

#include "BenchSupport.h"

#include "app/TF_Data.h"
#include "core/FirmDatabase.h"
#include "core/Settings.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/resource.h>

namespace {

using namespace darvo;

constexpr double Goal = 1.5;

QProcessEnvironment environment(const QTemporaryDir& config, const QTemporaryDir& data)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("DARVO_CONFIG_DIR"), config.path());
    env.insert(QStringLiteral("DARVO_DATA_DIR"), data.path());
    env.insert(QStringLiteral("DARVO_EXIT_AT_LOGIN"), QStringLiteral("1"));
    return env;
}

struct Start {
    double wallMs = 0;
    double cpuMs = 0; // user and system time of the started process
};

double childrenCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) +
           (double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

// One start to the dialog; the bench ends if it fails.
Start start(const QString& program, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s did not end at its dialog (exit %d)\n", qPrintable(program), p.exitCode());
        std::exit(2);
    }
    return {double(t.nsecsElapsed()) / 1e6, childrenCpuMs() - cpuBefore};
}

// Paired rounds of the two starts: medians of the wall time and of the
// processes' own CPU time (which a busy machine disturbs less). Also
// printed: the median of each round's own ratio, which a load that changes
// during the rounds moves less than the ratio of the two medians.
std::pair<bench::Paired, bench::Paired> rounds(int n, const QString& bare, const QProcessEnvironment& bareEnv,
                                               const QString& program, const QProcessEnvironment& programEnv)
{
    std::vector<double> bw, bc, pw, pc, wallRatios, cpuRatios;
    start(bare, bareEnv);
    start(program, programEnv); // warm both before counting
    for (int i = 0; i < n; ++i) {
        const Start b = start(bare, bareEnv);
        const Start m = start(program, programEnv);
        bw.push_back(b.wallMs);
        bc.push_back(b.cpuMs);
        pw.push_back(m.wallMs);
        pc.push_back(m.cpuMs);
        wallRatios.push_back(m.wallMs / b.wallMs);
        if (b.cpuMs > 0)
            cpuRatios.push_back(m.cpuMs / b.cpuMs);
    }
    std::printf("median of the rounds' own ratios: wall %.2fx, CPU %.2fx\n", bench::median(wallRatios),
                bench::median(cpuRatios));
    bench::Paired wall, cpu;
    wall.bareMs = bench::median(bw);
    wall.measuredMs = bench::median(pw);
    cpu.bareMs = bench::median(bc);
    cpu.measuredMs = bench::median(pc);
    return {wall, cpu};
}

// The shared libraries a start loads (the dynamic linker's own report).
int librariesLoaded(const QString& program, QProcessEnvironment env)
{
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {});
    p.waitForFinished(60000);
    QSet<QString> loaded;
    for (const QByteArray& line : p.readAllStandardError().split('\n')) {
        const int at = line.indexOf("calling init: ");
        if (at >= 0)
            loaded.insert(QString::fromLocal8Bit(line.mid(at + 14)).trimmed());
    }
    return int(loaded.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir config;
    QTemporaryDir data;
    {
        // A workstation set up before: the main machine, its data folder
        // and the first firm in it.
        const QString year = QString::number(QDate::currentDate().year());
        prepareDataFolder(data.path(), year, TF_Data::firstFirmFile());
        Settings settings(config.path());
        settings.setServerDirectory(data.path());
        settings.setGdbDirectory(data.path());
        settings.setActiveYear(year);
        settings.setDefaultFirm(TF_Data::firstFirmFile());
        settings.setTipi(QString::fromLatin1(Settings::TipiMainMachine));
    }
    const QProcessEnvironment env = environment(config, data);
    const QString program = QStringLiteral(DARVO_BINARY);
    const QString bare = QStringLiteral(DARVO_BARE_DIALOG);

    std::printf("shared libraries at the dialog: program %d, bare dialog %d\n", librariesLoaded(program, env),
                librariesLoaded(bare, env));

    const int n = bench::envOr("DARVO_BENCH_STARTUP_ROUNDS", 21);
    const auto [wall, cpu] = rounds(n, bare, env, program, env);
    const bool ok = bench::report("warm start to the login dialog", wall, Goal);
    bench::report("  its CPU time (user and system)", cpu);

    // For comparison, not held to the goal: the same start with the
    // modules' libraries loaded as the program starts, as they were when
    // the program linked them.
    QProcessEnvironment linked = env;
    linked.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral("libQt6WebEngineWidgets.so.6 libxslt.so.1 libexslt.so.0 "
                                                               "libxlsxwriter.so.4 libminizip.so.1 libfreexl.so.1 "
                                                               "libQt6Network.so.6 libxml2.so.2 libqrencode.so.4"));
    std::printf("shared libraries at the dialog with them loaded at start: %d\n", librariesLoaded(program, linked));
    const auto [linkedWall, linkedCpu] = rounds(n, bare, env, program, linked);
    bench::report("  with the modules' libraries loaded at start", linkedWall);
    bench::report("    its CPU time (user and system)", linkedCpu);
    return ok ? 0 : 1;
}
