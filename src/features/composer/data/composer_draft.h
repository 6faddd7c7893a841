#pragma once

#include "core/data/models/media.h"
#include "core/data/models/vibe.h"
#include "json/json_type.h"

#include <QList>
#include <QString>
#include <optional>

namespace qb {

// What a composer keeps between openings. All six keys are always written, in order, nulls included.
struct ComposerDraft {
    std::optional<Media> media = {};
    std::optional<Vibe> vibe = {};
    QString note = {};
    QList<QString> recipientIds = {}; // a set, in the order chosen
    bool selfSelected = false;
    bool newPersonSelected = false;

    // Lenient: absent keys, a media that is not an object and an unknown vibe read as empty. A mistyped
    // key raises ArgumentError, a media of an unknown kind FormatError.
    static ComposerDraft fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const ComposerDraft&) const = default;
};

} // namespace qb
