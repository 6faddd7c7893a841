#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace qb {

// Tolerant reads of the values that arrive over a method channel: each gives nothing for a value of
// another type, and never fails.
struct ChannelReads {
    // A map with string keys (a hash counts too).
    static std::optional<QVariantMap> map(const QVariant& value);
    // A list (a list of texts counts too).
    static std::optional<QVariantList> list(const QVariant& value);
    static std::optional<QString> text(const QVariant& value);
    // An integer or floating number, as a double; booleans and texts are not numbers.
    static std::optional<double> number(const QVariant& value);
    // A finite number, 0 for anything else.
    static double finiteOrZero(const QVariant& value);
    // True only for the boolean true.
    static bool isTrue(const QVariant& value);
};

} // namespace qb
