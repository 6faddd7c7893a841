// A cold start of the application in the mock environment, signed in, up to the first painted frame of the
// shell, beside a bare frameless Qt window up to its first frame: time and peak resident memory of each, in
// the same run. Needs a display (xvfb-run with QT_QPA_PLATFORM=xcb).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>

namespace {

struct Start {
    double ms = 0;
    double peakKb = 0;
};

const QString kBin = QStringLiteral(QB_BIN_DIR);

double peakResidentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// Starts `program` and waits for its "first-paint" line.
std::optional<Start> launch(const QString& program, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    const auto began = std::chrono::steady_clock::now();
    process.start(program, {});
    std::optional<Start> start;
    // As long as the program runs: a busy machine (or a build under the sanitizers) may take far longer to
    // show its first frame than any guessed time.
    while (!start && process.waitForReadyRead(-1)) {
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == "first-paint") {
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
                start = Start{took.count(), peakResidentKb(process.processId())};
                break;
            }
        }
    }
    process.kill();
    process.waitForFinished();
    return start;
}

// A home of its own, in the mock environment and signed in.
QProcessEnvironment mockHome(const QTemporaryDir& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    // A runtime folder of its own: in the shared one, an instance already running (the person's, or one a
    // test started) would take the launch's hand-over and the launch would end without a frame.
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    for (const QStringList& setting : {QStringList{QStringLiteral("app.environment"), QStringLiteral("mock")},
                                       QStringList{QStringLiteral("mock.session"), QStringLiteral("true")}}) {
        QProcess prefs;
        prefs.setProcessEnvironment(environment);
        prefs.start(kBin + QStringLiteral("/tools/qb-prefs/qb-prefs"), QStringList{QStringLiteral("set")} + setting);
        prefs.waitForFinished();
    }
    environment.insert(QStringLiteral("QUILLBAY_REPORT_FIRST_PAINT"), QStringLiteral("1"));
    return environment;
}

void BM_ColdStartToTheShell(benchmark::State& state)
{
    QTemporaryDir home;
    const QProcessEnvironment environment = mockHome(home);
    Start app;
    Start bare;
    int runs = 0;
    for (auto _ : state) {
        const std::optional<Start> shown = launch(kBin + QStringLiteral("/src/main/quillbay"), environment);
        const std::optional<Start> yardstick =
            launch(kBin + QStringLiteral("/bench/main/bare_window/bench_bare_window"), environment);
        if (!shown || !yardstick) {
            state.SkipWithError("a program did not report its first paint");
            return;
        }
        app.ms += shown->ms;
        app.peakKb = std::max(app.peakKb, shown->peakKb);
        bare.ms += yardstick->ms;
        bare.peakKb = std::max(bare.peakKb, yardstick->peakKb);
        ++runs;
    }
    state.counters["app_ms"] = app.ms / runs;
    state.counters["bare_ms"] = bare.ms / runs;
    state.counters["time_ratio"] = app.ms / bare.ms;
    state.counters["app_peak_kb"] = app.peakKb;
    state.counters["bare_peak_kb"] = bare.peakKb;
    state.counters["rss_ratio"] = app.peakKb / bare.peakKb;
}
BENCHMARK(BM_ColdStartToTheShell)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
