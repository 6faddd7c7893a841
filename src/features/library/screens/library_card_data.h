#pragma once

#include "core/widgets/music_card/music_card_data.h"
#include "features/library/models/library_share.h"

namespace qb {

// What a library card shows of a share. Only a live share that was neither opened nor answered is marked
// as not played; the owner's own shares read as sent by you.
MusicCardData libraryCardData(const LibraryShare& share, bool archived);

} // namespace qb
