/*
 * Reads and writes the event nested in a mail book row, and hashes it. The kind needs a usable
 * value, so an unknown name falls back to one, while an unknown media kind or reaction becomes
 * none.
 */
#include "features/mail/models/correspondent_event.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

CorrespondentEvent CorrespondentEvent::fromJson(const JsonValue& json)
{
    CorrespondentEvent event;
    // An unknown kind is not kept: "other" is read as sentYouTrack and written back under that
    // name.
    event.kind = fromName<CorrespondentEventKind>(Json::call<QString>(json, "kind"))
                     .value_or(CorrespondentEventKind::sentYouTrack);
    event.mediaName = Json::call<std::optional<QString>>(json, "mediaName");
    event.mediaKind = fromName<MediaKind>(Json::call<std::optional<QString>>(json, "mediaKind"));
    event.reaction = fromName<Reaction>(Json::call<std::optional<QString>>(json, "reaction"));
    event.timestamp = readTime(json, "timestamp", ReadZone::local);
    return event;
}

JsonValue CorrespondentEvent::toJson() const
{
    JsonValue json = JsonValue::object();
    json["kind"] = toJsonName(kind);
    putIfPresent(json, "mediaName", mediaName);
    putIfPresent(json, "mediaKind", mediaKind);
    putIfPresent(json, "reaction", reaction);
    json["timestamp"] = toJsonTime(timestamp);
    return json;
}

// Uses every field that equality compares, keeping equal events equal in hash containers.
size_t qHash(const CorrespondentEvent& e, size_t seed) noexcept
{
    return qHashMulti(seed, e.kind, optHash(e.mediaName), optHash(e.mediaKind), optHash(e.reaction), e.timestamp);
}

} // namespace qb
