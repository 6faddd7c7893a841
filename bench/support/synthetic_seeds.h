#pragma once

#include "core/data/sources/remote/mock/mock_seeds.h"

namespace qb {

// The lived history grown to `friendCount` friends and `shareCount` received letters: the lived ones
// first, then made-up friends sending copies of the lived letters in turn, each a minute older than the
// one before; every made-up friend also gets one of the owner's sent letters.
MockSeeds syntheticSeeds(int shareCount, int friendCount, const Clock& clock = Clock::current());

} // namespace qb
