#include "library_fixture_shares.h"

namespace qb {

LibraryShare shareOf(const ShareRow& row)
{
    Track track;
    track.id = QStringLiteral("t-") + QLatin1String(row.id);
    track.name = row.name;
    track.artistName = row.artist;
    const Timestamp start = Timestamp::fromMicros(1'767'268'800'000'000).toLocal();
    return LibraryShare{
        .id = QLatin1String(row.id),
        .media = track,
        .from = {QStringLiteral("p-") + QLatin1String(row.id), row.from, std::nullopt, false},
        .receivedAt = start.plusMicros(-qint64(row.minutesAgo) * 60'000'000),
        .note = std::nullopt,
        .noteRemoved = std::nullopt,
        .vibe = row.vibe,
        .reaction = row.reaction,
        .reactionMessage = std::nullopt,
        .reactionMessageRemoved = std::nullopt,
        .reactedAt = std::nullopt,
        .archived = row.archived,
        .listened = row.listened,
        .replyTo = std::nullopt,
    };
}

QList<LibraryShare> sharesOf(std::initializer_list<ShareRow> rows)
{
    QList<LibraryShare> shares;
    for (const ShareRow& row : rows)
        shares.append(shareOf(row));
    return shares;
}

} // namespace qb
