/*
 * Copies a sent letter with the given changes applied; a field without a change keeps its value.
 */
#include "core/data/sources/remote/mock/mock_outbox_letter.h"

namespace qb {

MockOutboxLetter MockOutboxLetter::copyWith(const Changes& changes) const
{
    MockOutboxLetter copy = *this;
    copy.sentTo = keepOr(changes.sentTo, sentTo);
    if (changes.friendReaction)
        copy.friendReaction = changes.friendReaction;
    // Patch wraps an optional here, so "no change" stays distinct from "set to nothing".
    copy.archivedAt = changes.archivedAt.or_(archivedAt);
    copy.awaitingInviteId = changes.awaitingInviteId.or_(awaitingInviteId);
    return copy;
}

} // namespace qb
