/*
 * Reads, writes and hashes the counters exchanged with one correspondent. Reading goes through one
 * helper that turns a missing count into zero, while writing puts out all three counts, so an
 * object with only "sentCount": 4 comes back as 4, 0, 0.
 */
#include "features/mail/models/correspondent_stats.h"

#include <QHashFunctions>

namespace qb {

namespace {

// Asking for an optional is what lets an absent key pass; the zero is applied afterwards.
qint64 readCount(const JsonValue& json, std::string_view key)
{
    return Json::call<std::optional<qint64>>(json, key).value_or(0);
}

} // namespace

CorrespondentStats CorrespondentStats::fromJson(const JsonValue& json)
{
    CorrespondentStats stats;
    stats.sentCount = readCount(json, "sentCount");
    stats.receivedCount = readCount(json, "receivedCount");
    stats.reactionsCount = readCount(json, "reactionsCount");
    return stats;
}

JsonValue CorrespondentStats::toJson() const
{
    JsonValue json = JsonValue::object();
    json["sentCount"] = sentCount;
    json["receivedCount"] = receivedCount;
    json["reactionsCount"] = reactionsCount;
    return json;
}

size_t qHash(const CorrespondentStats& stats, size_t seed) noexcept
{
    return qHashMulti(seed, stats.sentCount, stats.receivedCount, stats.reactionsCount);
}

} // namespace qb
