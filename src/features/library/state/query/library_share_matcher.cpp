#include "features/library/state/query/library_share_matcher.h"

#include "features/library/models/library_share.h"

#include <algorithm>

namespace qb {

namespace {

QStringList lowered(const QStringList& terms)
{
    QStringList lower;
    lower.reserve(terms.size());
    for (const QString& term : terms)
        lower.append(term.toLower());
    return lower;
}

bool containsLowered(const std::optional<QString>& name, const QString& lowerTerm)
{
    return name && name->toLower().contains(lowerTerm);
}

// The name contains at least one of the terms; a share without the name fails.
bool containsAny(const std::optional<QString>& name, const QStringList& lowerTerms)
{
    if (!name)
        return false;
    const QString lower = name->toLower();
    return std::any_of(lowerTerms.cbegin(), lowerTerms.cend(),
                       [&lower](const QString& term) { return lower.contains(term); });
}

bool passesStatus(LibraryListenFilter filter, const LibraryShare& share)
{
    switch (filter) {
    case LibraryListenFilter::fresh:
        return !share.listened && !share.reaction;
    case LibraryListenFilter::opened:
        return share.listened && !share.reaction;
    case LibraryListenFilter::reacted:
        return share.reaction.has_value();
    }
    Q_UNREACHABLE();
}

} // namespace

LibraryShareMatcher::LibraryShareMatcher(const LibrarySearchFilters& filters)
    : _plainText(filters.plainText.value_or(QString()).toLower()), _fromAuthors(lowered(filters.fromAuthors)),
      _artists(lowered(filters.artists)), _vibes(filters.vibes), _listenFilter(filters.listenFilter)
{
}

bool LibraryShareMatcher::operator()(const LibraryShare& share) const
{
    if (!_plainText.isEmpty() && !containsLowered(share.media.name(), _plainText) &&
        !containsLowered(share.media.artistName(), _plainText) && !containsLowered(share.from.name, _plainText))
        return false;
    if (!_fromAuthors.isEmpty() && !containsAny(share.from.name, _fromAuthors))
        return false;
    if (!_artists.isEmpty() && !containsAny(share.media.artistName(), _artists))
        return false;
    if (!_vibes.isEmpty() && !(share.vibe && _vibes.contains(*share.vibe)))
        return false;
    return !_listenFilter || passesStatus(*_listenFilter, share);
}

} // namespace qb
