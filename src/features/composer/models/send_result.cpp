/*
 * Reads and writes the answer to a send, under the keys "shareIds" and "invite".
 */
#include "features/composer/models/send_result.h"

#include "features/composer/models/json_texts.h"

namespace qb {

SendResult SendResult::fromJson(const JsonValue& json)
{
    SendResult result;
    result.shareIds = textsIn(Json::call<Json::List>(json, "shareIds"));
    result.invite = Json::parseJson<std::optional<PendingInvite>>(
        json, "invite", [](const JsonValue& invite) { return PendingInvite::fromJson(invite); },
        [] { return std::nullopt; });
    return result;
}

JsonValue SendResult::toJson() const
{
    JsonValue json = JsonValue::object();
    json["shareIds"] = toJsonTexts(shareIds);
    // With no invite the key is left out, not written as null; fromJson falls back to nullopt in
    // turn.
    if (invite)
        json["invite"] = invite->toJson();
    return json;
}

} // namespace qb
