/*
 * A plain value that carries one letter, its sender and its state to the card that shows it.
 */
#pragma once

#include "core/data/models/correspondent_ref.h"
#include "core/data/models/media.h"
#include "core/data/models/moderation_rule.h"
#include "core/data/models/timestamp.h"
#include "core/data/models/vibe.h"

#include <optional>

namespace qb {

// One received letter as a feed card shows it.
struct MusicCardData {
    Media media;
    CorrespondentRef from;
    Timestamp receivedAt;
    std::optional<QString> note = {};
    std::optional<ModerationRule> noteRemoved = {};
    std::optional<Vibe> vibe = {};
    bool unplayed = false;
    bool byYou = false;

    // A field added to the struct joins the comparison by itself, and MusicFeedItem::setData()
    // relies on that to tell another letter from the same one.
    bool operator==(const MusicCardData&) const = default;
};

} // namespace qb
