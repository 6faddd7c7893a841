#pragma once

#include <QHashFunctions>
#include <optional>
#include <type_traits>

namespace qb {

// Qt 6.4 hashes no scoped enumeration; ours hash by their underlying value (found by ADL).
template <class E>
requires std::is_enum_v<E>
constexpr size_t qHash(E value, size_t seed = 0) noexcept
{
    return ::qHash(std::underlying_type_t<E>(value), seed);
}

// Qt has no qHash for std::optional; an empty value hashes apart from every present one.
template <class T> size_t optHash(const std::optional<T>& value) noexcept
{
    using ::qHash;
    return value ? qHash(*value) + 1 : 0;
}

} // namespace qb
