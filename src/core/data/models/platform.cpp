/*
 * Converts a catalog platform to and from JSON, hashes it and prints a short form of it. All four
 * fields are read as plain values and written unconditionally, so no key is optional here.
 */
#include "core/data/models/platform.h"

#include "core/data/models/json_fields.h"

namespace qb {

Platform Platform::fromJson(const JsonValue& json)
{
    Platform platform;
    platform.id = Json::call<QString>(json, "id");
    platform.name = Json::call<QString>(json, "name");
    platform.logoUrl = Json::call<QString>(json, "logoUrl");
    platform.order = Json::call<qint64>(json, "order");
    return platform;
}

JsonValue Platform::toJson() const
{
    JsonValue json = JsonValue::object();
    json["id"] = toJsonText(id);
    json["name"] = toJsonText(name);
    json["logoUrl"] = toJsonText(logoUrl);
    json["order"] = order;
    return json;
}

QString Platform::toString() const
{
    // Logo and order are left out, so platforms that differ only there print alike.
    return QStringLiteral("Platform(id: ") + id + QStringLiteral(", name: ") + name + QLatin1Char(')');
}

size_t qHash(const Platform& platform, size_t seed) noexcept
{
    return qHashMulti(seed, platform.id, platform.name, platform.logoUrl, platform.order);
}

} // namespace qb
