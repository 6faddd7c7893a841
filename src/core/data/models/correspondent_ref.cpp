/*
 * Converts a reference to a person from and to JSON and hashes it; only the id is read as a
 * required value.
 */
#include "core/data/models/correspondent_ref.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

CorrespondentRef CorrespondentRef::fromJson(const JsonValue& json)
{
    CorrespondentRef ref;
    ref.id = Json::call<QString>(json, "id");
    ref.name = Json::call<std::optional<QString>>(json, "name");
    ref.avatarUrl = Json::call<std::optional<QString>>(json, "avatarUrl");
    // A flag without a value counts as false, which is why toJson needs to write it only when
    // true.
    ref.deleted = Json::call<std::optional<bool>>(json, "deleted").value_or(false);
    return ref;
}

JsonValue CorrespondentRef::toJson() const
{
    JsonValue json = JsonValue::object();
    json["id"] = toJsonText(id);
    putIfPresent(json, "name", name);
    putIfPresent(json, "avatarUrl", avatarUrl);
    putIfTrue(json, "deleted", deleted);
    return json;
}

size_t qHash(const CorrespondentRef& ref, size_t seed) noexcept
{
    // Uses the same four fields as ==, so equal references hash alike.
    return qHashMulti(seed, ref.id, optHash(ref.name), optHash(ref.avatarUrl), ref.deleted);
}

} // namespace qb
