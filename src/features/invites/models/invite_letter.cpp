/*
 * Converts an invite's letter to and from JSON and hashes it by the same three fields its equality
 * compares.
 */
#include "features/invites/models/invite_letter.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

InviteLetter InviteLetter::fromJson(const JsonValue& json)
{
    InviteLetter letter;
    letter.track = Json::parseJson<Track>(json, "track", Track::fromJson);
    letter.note = Json::call<std::optional<QString>>(json, "note");
    // The name is read as optional text first, so a missing vibe and an unknown one both end as
    // none; writing such a letter back does not restore the unknown name.
    letter.vibe = fromName<Vibe>(Json::call<std::optional<QString>>(json, "vibe"));
    return letter;
}

JsonValue InviteLetter::toJson() const
{
    JsonValue json = JsonValue::object();
    json["track"] = track.payloadJson();
    putIfPresent(json, "note", note);
    putIfPresent(json, "vibe", vibe);
    return json;
}

size_t qHash(const InviteLetter& letter, size_t seed) noexcept
{
    return qHashMulti(seed, letter.track, optHash(letter.note), optHash(letter.vibe));
}

} // namespace qb
