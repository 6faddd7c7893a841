#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace qb {

// The values a theme carries for particular parts of the interface, one per type, found by type. An
// extension E is an immutable value with `E lerp(const E* other, double t) const` (towards nothing: itself
// unchanged) and `operator==`. Libraries below the application theme read their own extension through
// this without knowing the theme's type.
class ThemeExtensions {
public:
    template <class E> ThemeExtensions with(E extension) const
    {
        ThemeExtensions out = *this;
        out.put(Entry{typeid(E), std::make_shared<const E>(std::move(extension)), &lerpOf<E>, &equalOf<E>});
        return out;
    }

    template <class E> const E* get() const
    {
        const Entry* entry = find(typeid(E));
        return entry ? static_cast<const E*>(entry->value.get()) : nullptr;
    }

    // Each extension moves towards the other's extension of its type.
    ThemeExtensions lerp(const ThemeExtensions& other, double t) const;

    bool operator==(const ThemeExtensions& other) const;

private:
    using Value = std::shared_ptr<const void>;
    struct Entry {
        std::type_index type;
        Value value;
        Value (*lerp)(const void* self, const void* other, double t);
        bool (*equal)(const void* a, const void* b);
    };

    template <class E> static Value lerpOf(const void* self, const void* other, double t)
    {
        return std::make_shared<const E>(static_cast<const E*>(self)->lerp(static_cast<const E*>(other), t));
    }
    template <class E> static bool equalOf(const void* a, const void* b)
    {
        return *static_cast<const E*>(a) == *static_cast<const E*>(b);
    }

    void put(Entry entry);
    const Entry* find(std::type_index type) const;

    std::vector<Entry> _entries;
};

} // namespace qb
