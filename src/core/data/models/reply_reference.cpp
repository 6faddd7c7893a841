#include "core/data/models/reply_reference.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

ReplyReference ReplyReference::fromJson(const JsonValue& json)
{
    ReplyReference reference;
    reference.shareId = Json::call<QString>(json, "shareId");
    reference.mediaName = Json::call<std::optional<QString>>(json, "mediaName");
    return reference;
}

JsonValue ReplyReference::toJson() const
{
    JsonValue json = JsonValue::object();
    json["shareId"] = toJsonText(shareId);
    putIfPresent(json, "mediaName", mediaName);
    return json;
}

std::optional<ReplyReference> ReplyReference::readFrom(const JsonValue& owner)
{
    return Json::parseJson<std::optional<ReplyReference>>(
        owner, "replyTo", [](const JsonValue& json) { return fromJson(json); }, [] { return std::nullopt; });
}

void ReplyReference::writeInto(JsonValue& owner, const std::optional<ReplyReference>& reference)
{
    if (reference)
        owner["replyTo"] = reference->toJson();
}

size_t qHash(const ReplyReference& reference, size_t seed) noexcept
{
    return qHashMulti(seed, reference.shareId, optHash(reference.mediaName));
}

} // namespace qb
