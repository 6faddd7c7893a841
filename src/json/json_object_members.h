#pragma once

#include "json/json_type.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qb::Json {

// The members of one JSON object while it is read, in the order they came. A repeated key keeps its
// first place and takes the later value, as nlohmann's tree builder does. Repeats are found by a scan
// while the object is small and through an index of its keys once it is wide, so an answer of many
// keys costs linear time, not quadratic.
class ObjectMembers {
public:
    void add(std::string key, JsonValue value);
    // The members as a JSON object; this is left empty, with its buffers kept for the next object.
    JsonValue take();

private:
    using Member = std::pair<std::string, JsonValue>;

    // The index slot that holds the key's member, or the empty one where it would go.
    std::uint32_t& _slotFor(const std::string& key);
    void _reindex();

    // A small object's members, in a buffer kept from object to object.
    std::vector<Member> _small;
    // A wide object grows in place and is handed out whole, so its members are never moved again.
    JsonValue::object_t _wide;
    // The index of a wide object: open addressing over a per-process seeded hash, so keys cannot be
    // chosen to collide. A member's place plus one, 0 for an empty slot; kept at most half full.
    std::vector<std::uint32_t> _slots;
};

} // namespace qb::Json
