#pragma once

#include <QString>
#include <QtGlobal>

namespace qb {

struct WindowZone;

// The caption band's height everywhere: window insets, drag strip, caption buttons and what the host is told.
inline constexpr double captionBand = 56;

// The caption band's layout over one horizontal range of the window.
struct WindowChrome {
    bool present = false; // a band is drawn: the host reported at least one edge
    double width = 0;     // of the range this value describes
    double leading = 0;   // width of the leading button zone inside the range
    double trailing = 0;  // width of the trailing button zone inside the range
    double leadingField = 0;
    double trailingField = 0;
    bool liveTitlebar = false; // no drag strip is placed

    // The chrome of a whole window `width` wide under the zone.
    static WindowChrome of(const WindowZone& zone, double width);

    // The part of this chrome over [a, b], in the window's coordinates.
    WindowChrome slice(double a, double b) const;

    // "WindowChrome(present: true, width: 1000.0, leading: 0.0, trailing: 138.0, leadingField: 0.0, …)"
    QString toString() const;

    bool operator==(const WindowChrome&) const = default;
};

size_t qHash(const WindowChrome& chrome, size_t seed = 0) noexcept;

} // namespace qb
