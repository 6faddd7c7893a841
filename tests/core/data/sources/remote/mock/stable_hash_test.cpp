#include "core/data/sources/remote/mock/stable_hash.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(StableHash, Fnv1aOverUtf8)
{
    EXPECT_EQ(fnv1a32(u""), 0x811c9dc5u);
    EXPECT_EQ(fnv1a32(u"a"), 0xe40c292cu);
    EXPECT_EQ(fnv1a32(u"foobar"), 0xbf9cf968u);
    // "é" hashes as its two UTF-8 bytes, not as one UTF-16 unit.
    EXPECT_EQ(fnv1a32(u"\u00e9"), ((0x811c9dc5u ^ 0xc3u) * 16777619u ^ 0xa9u) * 16777619u);

    EXPECT_EQ(stableIndex(u"foobar", 4), qsizetype(0xbf9cf968u % 4));
    EXPECT_EQ(stableIndex(u"https://x", 1), 0);
}

} // namespace
} // namespace qb
