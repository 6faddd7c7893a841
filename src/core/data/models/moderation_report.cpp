/*
 * Reads, writes and hashes a filed report. The target is converted by its own type, and the time
 * is held as local time but written as UTC text.
 */
#include "core/data/models/moderation_report.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

ModerationReport ModerationReport::fromJson(const JsonValue& json)
{
    ModerationReport report;
    report.id = Json::call<QString>(json, "id");
    report.target = Json::parseJson<ReportTarget>(json, "target", ReportTarget::fromJson);
    // The key must still hold text; an unknown word becomes other, so writing the report back
    // gives "other" and not the word that was read.
    report.reason = fromName<ReportReason>(Json::call<QString>(json, "reason")).value_or(ReportReason::other);
    report.createdAt = readTime(json, "createdAt", ReadZone::local);
    return report;
}

JsonValue ModerationReport::toJson() const
{
    JsonValue json = JsonValue::object();
    json["id"] = toJsonText(id);
    json["target"] = target.toJson();
    json["reason"] = toJsonName(reason);
    json["createdAt"] = toJsonTime(createdAt);
    return json;
}

size_t qHash(const ModerationReport& report, size_t seed) noexcept
{
    return qHashMulti(seed, report.id, report.target, report.reason, report.createdAt);
}

} // namespace qb
