#pragma once

namespace qb {

// One slot of a pill selector: its share of the free width and how many equal targets it holds.
struct InkPillSlot {
    double weight = 1;
    int count = 1;
    bool operator==(const InkPillSlot&) const = default;
};

// How a lifted pill grows and where its centre may sit.
enum class InkPillLift { free, contained, detached };

} // namespace qb
