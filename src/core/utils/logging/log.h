#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

namespace qb {

// verbose6 is the most detailed level; verbose1 the least detailed of the verbose ones.
enum class LogLevel { verbose6, verbose5, verbose4, verbose3, verbose2, verbose1, debug, info, warning, error };

QString toText(LogLevel level);

struct LogRecord {
    LogLevel level = LogLevel::info;
    QString message;
    QVariantMap context;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
    // The least detailed level it writes nothing below; every level unless a sink says otherwise.
    virtual LogLevel minimumLevel() const { return LogLevel::verbose6; }
};

// The one logger of the process. Lines are the exact texts callers pass ("[MailStateController] …").
// Safe to call from any thread.
class Log {
public:
    // Whether any sink writes `level`: one atomic read, so a hot path can skip building its text.
    static bool enabled(LogLevel level);

    static void write(LogLevel level, const QString& message, const QVariantMap& context = {});
    // level 1 (least detailed) to 6 (most detailed)
    static void verbose(int level, const QString& message, const QVariantMap& context = {});
    static void debug(const QString& message, const QVariantMap& context = {});
    static void info(const QString& message, const QVariantMap& context = {});
    static void warning(const QString& message, const QVariantMap& context = {});
    static void error(const QString& message, const QVariantMap& context = {});

    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const std::shared_ptr<LogSink>& sink);

    // stderr and a rotating file in `logDirectory`; info and above unless QUILLBAY_LOG_LEVEL lowers it.
    // Also routes Qt's own messages in at info.
    static void installDefaultSinks(const QString& logDirectory);
    static QString logFilePath();
};

} // namespace qb
