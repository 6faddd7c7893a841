#pragma once

#include "features/invites/models/pending_invite.h"

#include <QList>

namespace qb {

// The answer to a send: one id per letter created, and the invite that carries the letter to a new person.
struct SendResult {
    QList<QString> shareIds = {};
    std::optional<PendingInvite> invite = {};

    static SendResult fromJson(const JsonValue& json);
    JsonValue toJson() const;

    bool operator==(const SendResult&) const = default;
};

} // namespace qb
