#pragma once

#include "core/data/models/reaction.h"
#include "core/data/models/timestamp.h"

#include <QString>
#include <optional>

namespace qb {

// The recipient's reaction to a letter the owner sent.
struct MockOutboxReaction {
    Reaction type = Reaction::good;
    std::optional<QString> message;
    Timestamp reactedAt;

    bool operator==(const MockOutboxReaction&) const = default;
};

} // namespace qb
