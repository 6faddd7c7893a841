/*
 * Converts the body of a send to and from JSON. The recipient list and the two flags are written
 * in every case, while the six optional fields go through putIfPresent. Both methods must agree on
 * the key names.
 */
#include "features/composer/models/composer_submission.h"

#include "core/data/models/json_fields.h"
#include "features/composer/models/json_texts.h"

namespace qb {

ComposerSubmission ComposerSubmission::fromJson(const JsonValue& json)
{
    ComposerSubmission submission;
    submission.mediaId = Json::call<std::optional<QString>>(json, "mediaId");
    submission.mediaUrl = Json::call<std::optional<QString>>(json, "mediaUrl");
    // Without the key the list stays empty; elements that are not strings are dropped, so the
    // result can be shorter than the array.
    if (const auto ids = Json::call<std::optional<Json::List>>(json, "recipientIds"))
        submission.recipientIds = textsIn(*ids);
    submission.toSelf = Json::call<std::optional<bool>>(json, "toSelf").value_or(false);
    submission.toNewPerson = Json::call<std::optional<bool>>(json, "toNewPerson").value_or(false);
    submission.vibe = fromName<Vibe>(Json::call<std::optional<QString>>(json, "vibe"));
    // Stays optional, where ComposerDraft turns an absent note into an empty text.
    submission.note = Json::call<std::optional<QString>>(json, "note");
    submission.replyToShareId = Json::call<std::optional<QString>>(json, "replyToShareId");
    submission.originShareId = Json::call<std::optional<QString>>(json, "originShareId");
    return submission;
}

JsonValue ComposerSubmission::toJson() const
{
    JsonValue json = JsonValue::object();
    putIfPresent(json, "mediaId", mediaId);
    putIfPresent(json, "mediaUrl", mediaUrl);
    // A default submission still writes recipientIds as [] and both flags as false.
    json["recipientIds"] = toJsonTexts(recipientIds);
    json["toSelf"] = toSelf;
    json["toNewPerson"] = toNewPerson;
    putIfPresent(json, "vibe", vibe);
    putIfPresent(json, "note", note);
    putIfPresent(json, "replyToShareId", replyToShareId);
    putIfPresent(json, "originShareId", originShareId);
    return json;
}

} // namespace qb
