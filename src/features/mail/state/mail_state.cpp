/*
 * Derives the mail book's lists and its count of news from one state value. The lists are filtered
 * copies, so `friends` keeps its own order. Whatever is sorted here goes through one recency key,
 * so search results and the pinned and living lists agree on what is newest.
 */
#include "features/mail/state/mail_state.h"

#include <algorithm>

namespace qb {

namespace {

// A row without an event ranks by the start of the friendship, so a new friend stands among recent
// conversations.
qint64 recencyKey(const Correspondent& row)
{
    return row.lastEvent ? row.lastEvent->timestamp.micros : row.becameFriendsAt.micros;
}

template <class Keep> QList<Correspondent> newestFirst(const QList<Correspondent>& rows, Keep keep)
{
    QList<Correspondent> kept;
    std::copy_if(rows.cbegin(), rows.cend(), std::back_inserter(kept), keep);
    // Stable, so equal keys keep their server order: 5, 9, 5 becomes 9, then the two fives as they
    // came.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Correspondent& a, const Correspondent& b) { return recencyKey(a) > recencyKey(b); });
    return kept;
}

} // namespace

MailState MailState::copyWith(const Changes& changes) const
{
    // Positional: the values must follow the order of MailState's fields. `self` and `error` are
    // patches because a change may also empty them.
    return {keepOr(changes.stateType, stateType),
            changes.self.or_(self),
            keepOr(changes.friends, friends),
            keepOr(changes.freshIds, freshIds),
            keepOr(changes.departingIds, departingIds),
            keepOr(changes.query, query),
            changes.error.or_(error)};
}

QList<Correspondent> MailState::visibleFriends() const
{
    const QString needle = query.trimmed();
    if (needle.isEmpty())
        return friends;
    // Filtered before sorting: the same rows in the same order, at a fraction of the cost.
    return newestFirst(friends, [&needle](const Correspondent& row) {
        return row.name.contains(needle, Qt::CaseInsensitive) || row.username.contains(needle, Qt::CaseInsensitive);
    });
}

QList<Correspondent> MailState::pinned() const
{
    return newestFirst(friends, [](const Correspondent& row) { return row.isPinned; });
}

QList<Correspondent> MailState::living() const
{
    return newestFirst(friends, [](const Correspondent& row) { return !row.isPinned; });
}

int MailState::newEventsTotal() const
{
    const auto fresh =
        std::count_if(friends.cbegin(), friends.cend(), [](const Correspondent& row) { return row.isNew; });
    return int(fresh) + (self && self->isNew ? 1 : 0);
}

} // namespace qb
