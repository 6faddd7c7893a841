#pragma once

#include "core/data/models/vibe.h"
#include "json/json_type.h"

#include <QList>
#include <QString>
#include <optional>

namespace qb {

// The body of a send: one submission can address several friends, the user and a new person at once.
struct ComposerSubmission {
    std::optional<QString> mediaId = {};
    std::optional<QString> mediaUrl = {}; // a streaming link, resolved when no known media id is given
    QList<QString> recipientIds = {};
    bool toSelf = false;
    bool toNewPerson = false;
    std::optional<Vibe> vibe = {}; // an unrecognised name reads as none
    std::optional<QString> note = {};
    std::optional<QString> replyToShareId = {};
    std::optional<QString> originShareId = {};

    static ComposerSubmission fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const ComposerSubmission&) const = default;
};

} // namespace qb
