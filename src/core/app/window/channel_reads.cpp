/*
 * Reads loosely typed channel values by testing the stored type id before converting, because
 * QVariant's own conversions would accept far more, such as the text "12" as a number. A mismatch
 * gives nullopt, or 0 and false from the two readers that return plain values.
 */
#include "core/app/window/channel_reads.h"

#include <cmath>

namespace qb {

std::optional<QVariantMap> ChannelReads::map(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        return value.toMap();
    case QMetaType::QVariantHash: {
        const QVariantHash hash = value.toHash();
        QVariantMap out;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            out.insert(it.key(), it.value());
        return out;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QVariantList> ChannelReads::list(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return value.toList();
    default:
        return std::nullopt;
    }
}

std::optional<QString> ChannelReads::text(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

std::optional<double> ChannelReads::number(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

double ChannelReads::finiteOrZero(const QVariant& value)
{
    // number() lets NaN and infinities through, so they are turned into 0 here.
    const std::optional<double> read = number(value);
    return read && std::isfinite(*read) ? *read : 0.0;
}

bool ChannelReads::isTrue(const QVariant& value)
{
    // The type test is needed because toBool() is also true for a nonzero number or a text such as
    // "yes".
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace qb
