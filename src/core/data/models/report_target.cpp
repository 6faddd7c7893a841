#include "core/data/models/report_target.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

ReportTarget ReportTarget::fromJson(const JsonValue& json)
{
    ReportTarget target;
    target.kind = fromName<ReportTargetKind>(Json::call<QString>(json, "kind")).value_or(ReportTargetKind::share);
    target.id = Json::call<QString>(json, "id");
    return target;
}

JsonValue ReportTarget::toJson() const
{
    JsonValue json = JsonValue::object();
    json["kind"] = toJsonName(kind);
    json["id"] = toJsonText(id);
    return json;
}

size_t qHash(const ReportTarget& target, size_t seed) noexcept
{
    return qHashMulti(seed, target.kind, target.id);
}

} // namespace qb
