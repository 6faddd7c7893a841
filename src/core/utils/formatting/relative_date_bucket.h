#pragma once

#include "core/data/models/enum_names.h"
#include "core/data/models/timestamp.h"

namespace qb {

// The groups of a time-ordered list: today (and the future), yesterday, the five calendar days before
// yesterday, and everything older.
enum class RelativeDateBucket { today, yesterday, thisWeek, longAgo };
template <> struct EnumNames<RelativeDateBucket> {
    static constexpr std::array<std::string_view, 4> names{"today", "yesterday", "thisWeek", "longAgo"};
};

namespace RelativeDateBucketX {
// By local calendar days: each bucket starts at a local midnight, so daylight-saving changes shift
// nothing.
RelativeDateBucket of(Timestamp time, Timestamp now);
} // namespace RelativeDateBucketX

} // namespace qb
