#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>

namespace qb {

// The last `Kept` values made, found again by the key they were made for, the most recent first: for paints
// and measures that ask for the same few shapes, masks or text layouts on every frame of a list.
template <class Key, class Value, std::size_t Kept> class RecentlyMade {
public:
    // The value for `key`, made by `make` when none is kept. The reference holds until the next call.
    template <class Make> Value& at(const Key& key, Make&& make)
    {
        const auto found =
            std::find_if(_kept.begin(), _kept.end(), [&](const std::pair<Key, Value>& k) { return k.first == key; });
        if (found != _kept.end()) {
            std::rotate(_kept.begin(), found, found + 1);
            return _kept.front().second;
        }
        _kept.emplace_front(key, make());
        if (_kept.size() > Kept)
            _kept.pop_back();
        return _kept.front().second;
    }
    void forget() { _kept.clear(); }

private:
    std::deque<std::pair<Key, Value>> _kept;
};

} // namespace qb
