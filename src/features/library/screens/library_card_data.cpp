#include "features/library/screens/library_card_data.h"

namespace qb {

MusicCardData libraryCardData(const LibraryShare& share, bool archived)
{
    return {.media = share.media,
            .from = share.from,
            .receivedAt = share.receivedAt,
            .note = share.note,
            .noteRemoved = share.noteRemoved,
            .vibe = share.vibe,
            .unplayed = !archived && !share.listened && !share.reaction,
            .byYou = share.from.id == QStringLiteral("me")};
}

} // namespace qb
