#include "library_fixture_shares.h"

namespace qb {

LibraryShare shareOf(const ShareSpec& spec)
{
    Track track;
    track.id = QStringLiteral("t-") + QLatin1String(spec.id);
    track.name = spec.name;
    track.artistName = spec.artist;
    const Timestamp start = Timestamp::fromMicros(1'767'268'800'000'000).toLocal();
    return LibraryShare{
        .id = QLatin1String(spec.id),
        .media = track,
        .from = {QStringLiteral("p-") + QLatin1String(spec.id), spec.from, std::nullopt, false},
        .receivedAt = start.plusMicros(-qint64(spec.minutesAgo) * 60'000'000),
        .note = std::nullopt,
        .noteRemoved = std::nullopt,
        .vibe = spec.vibe,
        .reaction = spec.reaction,
        .reactionMessage = std::nullopt,
        .reactionMessageRemoved = std::nullopt,
        .reactedAt = std::nullopt,
        .archived = spec.archived,
        .listened = spec.listened,
        .replyTo = std::nullopt,
    };
}

QList<LibraryShare> sharesOf(std::initializer_list<ShareSpec> specs)
{
    QList<LibraryShare> shares;
    for (const ShareSpec& spec : specs)
        shares.append(shareOf(spec));
    return shares;
}

} // namespace qb
