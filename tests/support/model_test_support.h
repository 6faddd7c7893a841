#pragma once

#include "json/app_exception.h"
#include "json/json_type.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <time.h>

namespace qb {

// Reads the compact text and writes it back: equal bytes show every key, its order and its value.
template <class M> std::string roundTrip(const std::string& text)
{
    return M::fromJson(JsonValue::parse(text)).toJson().dump();
}

template <class M> M read(const std::string& text)
{
    return M::fromJson(JsonValue::parse(text));
}

// "<key> | <message>" of the reader's ArgumentError, "<toString()>" of an AppException, or "no failure".
template <class M> QString readFailure(const std::string& text)
{
    try {
        (void)M::fromJson(JsonValue::parse(text));
    } catch (const ArgumentError& e) {
        return e.name() + QStringLiteral(" | ") + e.message();
    } catch (const AppException& e) {
        return e.toString();
    }
    return QStringLiteral("no failure");
}

// Local time is UTC+05:30 while a test of this fixture runs, so local and UTC forms differ.
class LocalZoneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _saved = qgetenv("TZ");
        _hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "QBT-05:30");
        tzset();
    }

    void TearDown() override
    {
        if (_hadZone)
            qputenv("TZ", _saved);
        else
            qunsetenv("TZ");
        tzset();
    }

    // 2024-03-10T12:34:56Z in microseconds since the epoch.
    static constexpr qint64 kNoonUtcMicros = 1710074096LL * 1000000;
    static constexpr qint64 kZoneOffsetMicros = (5 * 3600 + 30 * 60) * 1000000LL;

private:
    QByteArray _saved;
    bool _hadZone = false;
};

} // namespace qb
