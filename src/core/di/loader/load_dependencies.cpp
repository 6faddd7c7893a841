#include "core/di/loader/load_dependencies.h"

#include "core/di/dependencies.h"
#include "core/utils/logging/log.h"

namespace qb {

namespace {

constexpr qint64 kSlowStartMicros = 3'000'000;

QString wholeMilliseconds(qint64 micros)
{
    return QString::number(micros / 1000);
}

} // namespace

QCoro::Task<std::shared_ptr<Dependencies>> loadDependencies(InitializationSteps steps, Clock& clock)
{
    auto dependencies = std::make_shared<Dependencies>();
    const qint64 started = clock.elapsed();
    const qsizetype count = steps.size();
    for (qsizetype i = 0; i < count; ++i) {
        const qint64 stepStarted = clock.elapsed();
        co_await steps[i].run(dependencies);
        Log::info(QStringLiteral("(%1/%2) %3 initialized in %4ms")
                      .arg(QString::number(i + 1), QString::number(count), steps[i].name,
                           wholeMilliseconds(clock.elapsed() - stepStarted)));
    }
    const qint64 total = clock.elapsed() - started;
    Log::info(QStringLiteral("initialized in %1ms").arg(wholeMilliseconds(total)));
    if (total > kSlowStartMicros)
        Log::warning(QStringLiteral("initialization took too long, consider optimizing"));
    co_return dependencies;
}

} // namespace qb
