#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace qb::testing {

// Sets TZ for the local-time functions while it lives and restores the previous zone after.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : _previous(qgetenv("TZ")), _wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (_wasSet)
            qputenv("TZ", _previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    QByteArray _previous;
    bool _wasSet;
};

} // namespace qb::testing
