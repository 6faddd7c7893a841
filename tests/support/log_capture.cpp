#include "support/log_capture.h"

#include <QMutex>

namespace qb {

class LogCapture::Sink final : public LogSink {
public:
    void write(const LogRecord& record) override
    {
        QMutexLocker lock(&mutex);
        records.append(record);
    }

    mutable QMutex mutex;
    QList<LogRecord> records;
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>())
{
    Log::addSink(_sink);
}

LogCapture::~LogCapture()
{
    Log::removeSink(_sink);
}

QList<LogRecord> LogCapture::records() const
{
    QMutexLocker lock(&_sink->mutex);
    return _sink->records;
}

QStringList LogCapture::lines() const
{
    QStringList out;
    for (const auto& r : records())
        out << r.message;
    return out;
}

QStringList LogCapture::lines(LogLevel level) const
{
    QStringList out;
    for (const auto& r : records()) {
        if (r.level == level)
            out << r.message;
    }
    return out;
}

bool LogCapture::contains(const QString& message) const
{
    return lines().contains(message);
}

void LogCapture::clear()
{
    QMutexLocker lock(&_sink->mutex);
    _sink->records.clear();
}

} // namespace qb
