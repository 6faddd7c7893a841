#pragma once

#include <QByteArray>

namespace qb {

// {"<key>": [[[…]]]} with `depth` arrays under the key: deep enough, it overflows any reader that
// recurses once per level.
inline QByteArray nestedUnder(const char* key, int depth)
{
    return "{\"" + QByteArray(key) + "\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

// An object of `keys` members "k0", "k1", … holding their index, then every tenth key again holding
// "again": wide enough, it takes quadratic time from a reader that scans for repeated keys.
inline QByteArray wideObject(int keys)
{
    QByteArray text = "{";
    for (int i = 0; i < keys; ++i)
        text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ',';
    for (int i = 0; i < keys; i += 10)
        text += "\"k" + QByteArray::number(i) + "\":\"again\",";
    text.back() = '}';
    return text;
}

// The depth of input that crashed readers which copied values level by level.
inline constexpr int kStackBreakingDepth = 70000;

} // namespace qb
