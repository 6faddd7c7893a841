#pragma once

#include "core/app/window/window_zone_edge.h"

namespace qb {

// The host's report on the caption band: its edges, the window's state and the button under the
// pointer. The initial zone (before and without a host) has nothing.
struct WindowZone {
    std::optional<WindowZoneEdge> leading = {};
    std::optional<WindowZoneEdge> trailing = {};
    bool maximized = false;
    std::optional<WindowButton> hovered = {};
    // The host keeps a live title bar: no drag strip, and the band's gestures are the host's.
    bool liveTitlebar = false;

    // A zone map read tolerantly: malformed values give the defaults, anything but a map the initial zone.
    static WindowZone decode(const QVariant& value);

    // "WindowZone(leading: null, trailing: WindowZoneEdge(…), maximized: false, hovered: null, liveTitlebar: false)"
    QString toString() const;

    bool operator==(const WindowZone&) const = default;
};

} // namespace qb
