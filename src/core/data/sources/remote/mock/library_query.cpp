#include "core/data/sources/remote/mock/library_query.h"

namespace qb {

namespace {

bool matchesStatus(std::optional<LibraryStatusFilter> status, const LibraryShare& share)
{
    if (!status)
        return true;
    switch (*status) {
    case LibraryStatusFilter::notPlayed:
        return !share.listened;
    case LibraryStatusFilter::noReaction:
        return !share.reaction;
    case LibraryStatusFilter::reacted:
        return share.reaction.has_value();
    }
    Q_UNREACHABLE();
}

} // namespace

bool LibraryQuery::matches(const LibraryShare& share) const
{
    if (share.archived != archived)
        return false;
    const QString needle = q.value_or(QString()).toLower();
    if (!needle.isEmpty()) {
        const QString haystack =
            share.media.name().value_or(QString()) + QLatin1Char(' ') + share.media.artistName().value_or(QString());
        if (!haystack.toLower().contains(needle))
            return false;
    }
    if (!from.isEmpty() && !from.contains(share.from.id))
        return false;
    if (!artist.isEmpty()) {
        const QString shareArtist = share.media.artistName().value_or(QString()).toLower();
        if (std::none_of(artist.cbegin(), artist.cend(),
                         [&](const QString& wanted) { return wanted.toLower() == shareArtist; }))
            return false;
    }
    if (!vibes.isEmpty() && !(share.vibe && vibes.contains(*share.vibe)))
        return false;
    return matchesStatus(status, share);
}

} // namespace qb
