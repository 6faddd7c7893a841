/*
 * Passes log lines from any thread to a shared list of sinks, and sets up the default one, which
 * writes through spdlog to stderr and a rotating file. A line is first checked against the lowest
 * minimum among the sinks, held in an atomic, then handed to the sinks, where SpdlogSink filters
 * again by its own level. One mutex guards the sink list and the file path, and code that changes
 * the list must refresh the minimum before releasing it.
 */
#include "core/utils/logging/log.h"

#include "core/utils/files/own_file.h"
#include "core/utils/logging/print_capture.h"

#include <QDir>
#include <QMutex>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <vector>

namespace qb {

namespace {

// Above every level: with no sink nothing is enabled.
constexpr int kNothing = int(LogLevel::error) + 1;

struct Registry {
    QMutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    QString filePath;
    // The lowest minimum of the sinks, kept beside them so enabled() takes no lock.
    std::atomic<int> minimum{kNothing};

    // Under the mutex, after the sinks changed.
    void updateMinimum()
    {
        // With no sinks this stays at 10, one above error (9), so even an error line is not
        // enabled.
        int lowest = kNothing;
        for (const auto& sink : sinks)
            lowest = std::min(lowest, int(sink->minimumLevel()));
        // Relaxed order is enough: the number stands alone, and the list itself is read under the
        // mutex.
        minimum.store(lowest, std::memory_order_relaxed);
    }
};

Registry& registry()
{
    // Built on first use, so lines logged while other statics are being initialised already find
    // it.
    static Registry r;
    return r;
}

LogLevel levelFromEnvironment()
{
    // Case and surrounding spaces do not matter: " Debug " selects debug. An unset variable or an
    // unknown name matches no level and gives info.
    const QString name = qEnvironmentVariable("QUILLBAY_LOG_LEVEL").trimmed().toLower();
    for (int i = 0; i <= int(LogLevel::error); ++i) {
        if (toText(LogLevel(i)) == name)
            return LogLevel(i);
    }
    return LogLevel::info;
}

spdlog::level::level_enum spdLevel(LogLevel level)
{
    switch (level) {
    case LogLevel::error:
        return spdlog::level::err;
    case LogLevel::warning:
        return spdlog::level::warn;
    case LogLevel::info:
        return spdlog::level::info;
    case LogLevel::debug:
        return spdlog::level::debug;
    // The six verbose levels all become trace, spdlog's lowest; the exact one survives in the
    // prefix that SpdlogSink puts on the line.
    default:
        return spdlog::level::trace;
    }
}

QString contextText(const QVariantMap& context)
{
    if (context.isEmpty())
        return {};
    QStringList parts;
    // QVariantMap iterates in key order, so the tags operation=b and controller=a come out as "
    // {controller=a, operation=b}" whatever order they were added in.
    for (auto it = context.cbegin(); it != context.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value().toString();
    return QStringLiteral(" {") + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

// Writes to spdlog's stderr and file sinks above a minimum level.
class SpdlogSink final : public LogSink {
public:
    SpdlogSink(std::shared_ptr<spdlog::logger> logger, LogLevel minimum) : _logger(std::move(logger)), _minimum(minimum)
    {
    }

    LogLevel minimumLevel() const override { return _minimum; }

    void write(const LogRecord& record) override
    {
        // Log::write lets a line through when any sink wants it, so one meant for a more detailed
        // sink arrives here too.
        if (record.level < _minimum)
            return;
        // Only the prefix goes through arg(), so a "%1" inside the message stays as it is.
        const QString line =
            QStringLiteral("[%1] ").arg(toText(record.level)) + record.message + contextText(record.context);
        // The line is an argument, not the format string: its own braces, such as those around the
        // context, must not be read as format fields.
        _logger->log(spdLevel(record.level), "{}", line.toStdString());
    }

private:
    std::shared_ptr<spdlog::logger> _logger;
    LogLevel _minimum;
};

} // namespace

QString toText(LogLevel level)
{
    switch (level) {
    case LogLevel::verbose6:
        return QStringLiteral("verbose6");
    case LogLevel::verbose5:
        return QStringLiteral("verbose5");
    case LogLevel::verbose4:
        return QStringLiteral("verbose4");
    case LogLevel::verbose3:
        return QStringLiteral("verbose3");
    case LogLevel::verbose2:
        return QStringLiteral("verbose2");
    case LogLevel::verbose1:
        return QStringLiteral("verbose1");
    case LogLevel::debug:
        return QStringLiteral("debug");
    case LogLevel::info:
        return QStringLiteral("info");
    case LogLevel::warning:
        return QStringLiteral("warning");
    case LogLevel::error:
        return QStringLiteral("error");
    }
    return {};
}

bool Log::enabled(LogLevel level)
{
    return int(level) >= registry().minimum.load(std::memory_order_relaxed);
}

void Log::write(LogLevel level, const QString& message, const QVariantMap& context)
{
    if (!enabled(level))
        return;
    auto& r = registry();
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        QMutexLocker lock(&r.mutex);
        // The sinks are copied under the lock and called outside it, so a sink may itself log or
        // change the list without deadlocking on this non-recursive mutex. The shared pointers
        // keep a sink alive meanwhile, and one removed just now may still get this record.
        sinks = r.sinks;
    }
    const LogRecord record{level, message, context};
    for (const auto& sink : sinks)
        sink->write(record);
}

void Log::verbose(int level, const QString& message, const QVariantMap& context)
{
    const int clamped = std::clamp(level, 1, 6);
    // The enum runs the other way: verbose1 is 5 and verbose6 is 0. Level 3 gives 5 - 2 = 3, which
    // is verbose3; level 9 is clamped to 6 and gives 0.
    write(LogLevel(int(LogLevel::verbose1) - (clamped - 1)), message, context);
}

void Log::debug(const QString& message, const QVariantMap& context)
{
    write(LogLevel::debug, message, context);
}

void Log::info(const QString& message, const QVariantMap& context)
{
    write(LogLevel::info, message, context);
}

void Log::warning(const QString& message, const QVariantMap& context)
{
    write(LogLevel::warning, message, context);
}

void Log::error(const QString& message, const QVariantMap& context)
{
    write(LogLevel::error, message, context);
}

void Log::addSink(std::shared_ptr<LogSink> sink)
{
    auto& r = registry();
    QMutexLocker lock(&r.mutex);
    // Duplicates are not checked: a sink added twice gets each line twice, until removeSink drops
    // both entries.
    r.sinks.push_back(std::move(sink));
    r.updateMinimum();
}

void Log::removeSink(const std::shared_ptr<LogSink>& sink)
{
    auto& r = registry();
    QMutexLocker lock(&r.mutex);
    std::erase(r.sinks, sink);
    r.updateMinimum();
}

void Log::installDefaultSinks(const QString& logDirectory)
{
    QDir().mkpath(logDirectory);
    const QString path = QDir(logDirectory).filePath(QStringLiteral("quillbay.log"));
    std::vector<spdlog::sink_ptr> sinks;
    // Added before the file is tried, so the logger still has an output when the file cannot be
    // opened.
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    try {
        // Opening a FIFO would wait for good for a reader; a folder or a link to nowhere cannot be one.
        if (!isOwnFileOrAbsent(path))
            throw spdlog::spdlog_ex(path.toStdString() + " is not a file");
        // At 5 MiB the file is rotated, with up to three older ones kept. The constructor throws
        // spdlog_ex when it cannot open the file, so filePath is set only after it succeeds.
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.toStdString(), 5 * 1024 * 1024, 3));
        QMutexLocker lock(&registry().mutex);
        registry().filePath = path;
    } catch (const spdlog::spdlog_ex& e) {
        std::fprintf(stderr, "Log file unavailable: %s\n", e.what());
    }
    auto logger = std::make_shared<spdlog::logger>("quillbay", sinks.begin(), sinks.end());
    // A spdlog logger starts at info and would drop debug and verbose lines; the choice of level
    // is left to SpdlogSink.
    logger->set_level(spdlog::level::trace);
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %v");
    // Each line at info and above reaches the file as it is written: the lines before a crash or a kill
    // are the ones that explain it.
    logger->flush_on(spdlog::level::info);
    // Lines below info may still be buffered at exit, hence the flush. The pointer is static
    // because a function given to atexit cannot capture, and weak so that it does not keep the
    // logger alive. It is declared before the atexit call, so it is destroyed only after the flush
    // has run.
    static std::weak_ptr<spdlog::logger> atExit;
    atExit = logger;
    std::atexit([] {
        if (const auto flushed = atExit.lock())
            flushed->flush();
    });
    addSink(std::make_shared<SpdlogSink>(std::move(logger), levelFromEnvironment()));
    // Installed after the sink, since Qt's messages now go only to the log and would be lost
    // without one.
    qInstallMessageHandler(routeQtMessage);
}

QString Log::logFilePath()
{
    QMutexLocker lock(&registry().mutex);
    return registry().filePath;
}

} // namespace qb
