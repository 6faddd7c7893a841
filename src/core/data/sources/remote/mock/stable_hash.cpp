/*
 * Mixes each byte in before a multiply that wraps at 32 bits, and reduces the result to an index
 * by remainder.
 */
#include "core/data/sources/remote/mock/stable_hash.h"

#include <QByteArray>

namespace qb {

quint32 fnv1a32(QStringView text)
{
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

qsizetype stableIndex(QStringView text, qsizetype count)
{
    Q_ASSERT(count > 0);
    return qsizetype(fnv1a32(text) % quint32(count));
}

} // namespace qb
