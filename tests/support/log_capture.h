#pragma once

#include "core/utils/logging/log.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace qb {

// Records every log line at every level while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QList<LogRecord> records() const;
    // The messages, optionally of one level only.
    QStringList lines() const;
    QStringList lines(LogLevel level) const;
    bool contains(const QString& message) const;
    void clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
};

} // namespace qb
