#pragma once

#include <QString>

namespace qb {

// A linear text scale, as the system's accessibility settings give it.
struct TextScaler {
    double factor = 1.0;

    double scale(double fontSize) const { return fontSize * factor; }
    // "linear (1.0x)"
    QString toString() const;

    bool operator==(const TextScaler&) const = default;
};

} // namespace qb
