#pragma once

#include <QByteArray>

namespace qb {

// {"<key>": [[[…]]]} with `depth` arrays under the key: deep enough, it overflows any reader that
// recurses once per level.
inline QByteArray nestedUnder(const char* key, int depth)
{
    return "{\"" + QByteArray(key) + "\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

// The depth of input that crashed readers which copied values level by level.
inline constexpr int kStackBreakingDepth = 70000;

} // namespace qb
