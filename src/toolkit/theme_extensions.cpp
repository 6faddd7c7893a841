#include "toolkit/theme_extensions.h"

#include <algorithm>

namespace qb {

void ThemeExtensions::put(Entry entry)
{
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.type == entry.type; });
    if (it != _entries.end())
        *it = std::move(entry);
    else
        _entries.push_back(std::move(entry));
}

const ThemeExtensions::Entry* ThemeExtensions::find(std::type_index type) const
{
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.type == type; });
    return it == _entries.end() ? nullptr : &*it;
}

ThemeExtensions ThemeExtensions::lerp(const ThemeExtensions& other, double t) const
{
    ThemeExtensions out;
    for (const Entry& entry : _entries) {
        const Entry* counterpart = other.find(entry.type);
        Entry blended = entry;
        blended.value = entry.lerp(entry.value.get(), counterpart ? counterpart->value.get() : nullptr, t);
        out._entries.push_back(std::move(blended));
    }
    return out;
}

bool ThemeExtensions::operator==(const ThemeExtensions& other) const
{
    if (_entries.size() != other._entries.size())
        return false;
    return std::all_of(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        const Entry* counterpart = other.find(entry.type);
        return counterpart && entry.equal(entry.value.get(), counterpart->value.get());
    });
}

} // namespace qb
