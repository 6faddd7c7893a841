#pragma once

#include <QString>

namespace qb {

// What the debug group's choice tile shows for one value it offers.
struct DebugChoice {
    QString label; // short
    QString hint;  // one line

    bool operator==(const DebugChoice&) const = default;
};

} // namespace qb
