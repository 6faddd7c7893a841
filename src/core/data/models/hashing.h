#pragma once

#include <QHashFunctions>
#include <optional>

namespace qb {

// Qt has no qHash for std::optional; an empty value hashes apart from every present one.
template<class T> size_t optHash(const std::optional<T>& value) noexcept
{
    using ::qHash;
    return value ? qHash(*value) + 1 : 0;
}

} // namespace qb
