/*
 * Converts an earlier send to and from JSON under the keys "recipient" and "sentAt", and hashes
 * it. The hash covers the two fields that the defaulted equality compares, so equal sends hash
 * alike.
 */
#include "features/composer/models/previous_send.h"

#include "core/data/models/json_fields.h"

namespace qb {

PreviousSend PreviousSend::fromJson(const JsonValue& json)
{
    PreviousSend send;
    send.recipient = Json::parseJson<CorrespondentRef>(json, "recipient", CorrespondentRef::fromJson);
    send.sentAt = readTime(json, "sentAt", ReadZone::local);
    return send;
}

JsonValue PreviousSend::toJson() const
{
    JsonValue json = JsonValue::object();
    json["recipient"] = recipient.toJson();
    json["sentAt"] = toJsonTime(sentAt);
    return json;
}

size_t qHash(const PreviousSend& send, size_t seed) noexcept
{
    return qHashMulti(seed, send.recipient, send.sentAt);
}

} // namespace qb
