/*
 * Collects the members of an object in two phases: first a plain vector that is scanned, then the
 * ordered map itself with a hash index beside it. A non-empty _wide marks the second phase, and
 * take() returns to the first.
 */
#include "json/json_object_members.h"

#include <QHashFunctions>
#include <algorithm>
#include <bit>

namespace qb::Json {

namespace {

// Below this many keys a scan is cheaper than hashing every key.
constexpr std::size_t kIndexedFrom = 32;

} // namespace

void ObjectMembers::add(std::string key, JsonValue value)
{
    if (_wide.empty()) {
        const auto same =
            std::find_if(_small.begin(), _small.end(), [&key](const Member& known) { return known.first == key; });
        if (same != _small.end()) {
            same->second = std::move(value);
            return;
        }
        _small.emplace_back(std::move(key), std::move(value));
        // The 32nd distinct key moves all members to _wide; the index then starts with bit_ceil(32
        // * 4) = 128 slots.
        if (_small.size() < kIndexedFrom)
            return;
        _wide.reserve(2 * kIndexedFrom);
        for (Member& member : _small)
            _wide.emplace_back(std::move(member.first), std::move(member.second));
        _small.clear();
        _reindex();
        return;
    }
    std::uint32_t& slot = _slotFor(key);
    if (slot != 0) {
        (_wide.begin() + (slot - 1))->second = std::move(value);
        return;
    }
    _wide.emplace_back(std::move(key), std::move(value));
    // Stored before _reindex(), which refills _slots and ends the use of this reference. With 128
    // slots the 65th member triggers it, giving bit_ceil(260) = 512.
    slot = std::uint32_t(_wide.size());
    if (_wide.size() * 2 > _slots.size())
        _reindex();
}

JsonValue ObjectMembers::take()
{
    JsonValue result(JsonValue::value_t::object);
    auto& map = *result.get_ptr<JsonValue::object_t*>();
    if (!_wide.empty()) {
        map = std::move(_wide);
        // Settles the moved-from state: add() chooses its phase by whether _wide is empty.
        _wide.clear();
        _slots.clear();
        return result;
    }
    map.reserve(_small.size());
    for (Member& member : _small)
        map.emplace_back(std::move(member.first), std::move(member.second));
    _small.clear();
    return result;
}

std::uint32_t& ObjectMembers::_slotFor(const std::string& key)
{
    const std::size_t mask = _slots.size() - 1;
    // The high bits of the hash spread by a Fibonacci multiplier: the low bits alone cluster for short keys.
    const quint64 hash = quint64(qHashBits(key.data(), key.size(), QHashSeed::globalSeed())) * 0x9E3779B97F4A7C15ULL;
    // Starts at the top bits of the hash, 7 of them for 128 slots, and probes onward with
    // wraparound. The mask needs a power-of-two size, and the loop ends because empty slots
    // remain.
    for (std::size_t i = std::size_t(hash >> (64 - std::countr_zero(_slots.size()))) & mask;; i = (i + 1) & mask) {
        std::uint32_t& slot = _slots[i];
        if (slot == 0 || (_wide.begin() + (slot - 1))->first == key)
            return slot;
    }
}

void ObjectMembers::_reindex()
{
    _slots.assign(std::bit_ceil(_wide.size() * 4), 0);
    for (std::size_t i = 0; i < _wide.size(); ++i)
        _slotFor((_wide.begin() + qsizetype(i))->first) = std::uint32_t(i + 1);
}

} // namespace qb::Json
