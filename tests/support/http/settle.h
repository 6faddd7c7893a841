#pragma once

#include "support/fake_time.h"

namespace qb {

// Lets every sleep still pending run out (deadlines, delayed answers) and deletes what was left for
// deletion, so nothing a test started outlives it.
void settle(FakeTime& time);

} // namespace qb
