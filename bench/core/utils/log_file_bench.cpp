// What a line at info costs the thread that writes it: formatting, the stderr sink and a write of the
// rotating file flushed at once, so that the lines before a kill are in the file.
#include "core/utils/logging/log.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qb {
namespace {

void BM_InfoLineFlushedToTheLogFile(benchmark::State& state)
{
    QTemporaryDir logs;
    Log::installDefaultSinks(logs.path());
    // The stderr sink still formats and writes; the terminal's own cost stays out of the figure.
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    const QVariantMap context{{QStringLiteral("letterId"), QStringLiteral("l-1024")}};
    for (auto _ : state)
        Log::info(QStringLiteral("[MailStateController] Pin toggled"), context);
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(null);
    close(kept);
}
BENCHMARK(BM_InfoLineFlushedToTheLogFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
