#pragma once

namespace qb {

// A link between two pieces of a skin. No link joins pieces yet: a skin stores its links and counts
// their revision, and the field stays as the pieces make it.
struct MorphLink {
    bool operator==(const MorphLink&) const = default;
};

} // namespace qb
