/*
 * Converts a draft to and from JSON under the same six keys, so a key renamed in one method must
 * be renamed in the other. Reading starts from an empty draft and fills it field by field, with a
 * fallback for what is absent.
 */
#include "features/composer/data/composer_draft.h"

#include "core/data/models/json_fields.h"
#include "features/composer/models/json_texts.h"

namespace qb {

ComposerDraft ComposerDraft::fromJson(const JsonValue& json)
{
    ComposerDraft draft;
    draft.media = Json::parseJson<std::optional<Media>>(json, "media", Media::fromJson, [] { return std::nullopt; });
    draft.vibe = fromName<Vibe>(Json::call<std::optional<QString>>(json, "vibe"));
    draft.note = Json::call<std::optional<QString>>(json, "note").value_or(QString());
    // Elements that are not strings are dropped without failing the draft: ["a", 7, "b"] gives a
    // and b.
    if (const auto ids = Json::call<std::optional<Json::List>>(json, "recipientIds"))
        draft.recipientIds = textsIn(*ids);
    draft.selfSelected = Json::call<std::optional<bool>>(json, "selfSelected").value_or(false);
    draft.newPersonSelected = Json::call<std::optional<bool>>(json, "newPersonSelected").value_or(false);
    return draft;
}

JsonValue ComposerDraft::toJson() const
{
    JsonValue json = JsonValue::object();
    json["media"] = media ? media->toJson() : JsonValue();
    json["vibe"] = vibe ? toJsonName(*vibe) : JsonValue();
    json["note"] = toJsonText(note);
    json["recipientIds"] = toJsonTexts(recipientIds);
    json["selfSelected"] = selfSelected;
    json["newPersonSelected"] = newPersonSelected;
    return json;
}

} // namespace qb
