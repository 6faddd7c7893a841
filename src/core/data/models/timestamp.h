#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace qb {

// An instant in microseconds since the epoch, and whether it is held as UTC or as local time.
// A UTC value and a local value of the same instant are different values.
struct Timestamp {
    qint64 micros = 0;
    bool utc = true;

    // "Z" or an offset gives UTC; no zone gives local time. Date-only texts are midnight.
    static std::optional<Timestamp> parse(QStringView iso8601);
    // As parse, but a text that is not ISO-8601 throws FormatError.
    static Timestamp parseOrThrow(QStringView iso8601);
    static Timestamp fromMicros(qint64 micros, bool utc = true) { return {micros, utc}; }
    static Timestamp fromDateTime(const QDateTime& dateTime);

    // Three fraction digits, six when the microseconds are not zero; "Z" when UTC.
    QString toIso8601() const;
    // The UTC ISO-8601 text every writer uses.
    QString toUtcIso8601() const { return toUtc().toIso8601(); }

    Timestamp toLocal() const { return {micros, false}; }
    Timestamp toUtc() const { return {micros, true}; }

    // Milliseconds precision, in the value's own zone; for display and calendar dates. A local value
    // carries the local offset at its instant, so arithmetic across a clock change goes through QDate.
    QDateTime toDateTime() const;
    QDate date() const { return toDateTime().date(); }

    Timestamp plusMicros(qint64 delta) const { return {micros + delta, utc}; }
    bool isBefore(const Timestamp& other) const { return micros < other.micros; }
    bool isAfter(const Timestamp& other) const { return micros > other.micros; }

    bool operator==(const Timestamp&) const = default;
};

size_t qHash(const Timestamp& t, size_t seed = 0) noexcept;

// "yyyy-MM-dd" from the date's own calendar fields.
QString toDateText(const QDate& date);

} // namespace qb
