#pragma once

#include <concepts>
#include <optional>
#include <utility>

namespace qb {

// The argument of every copy-with for a nullable field: absent keeps the field, `clear` empties it,
// a value replaces it.
inline constexpr struct Clear {
} clear;

template <class N> struct Patch {
    std::optional<N> change;

    Patch() = default;
    Patch(Clear) : change(N{}) {}
    template <class V>
    requires std::constructible_from<N, V> &&
        (!std::same_as<std::decay_t<V>, Clear>)&&(!std::same_as<std::decay_t<V>, Patch>)Patch(V&& v)
        : change(N(std::forward<V>(v)))
    {
    }

    N or_(const N& current) const { return change ? *change : current; }
};

// The same rule for a non-nullable field: absent keeps it.
template <class T> T keepOr(const std::optional<T>& change, const T& current)
{
    return change ? *change : current;
}

} // namespace qb
