#pragma once

#include "core/app/window/window_button.h"

#include <QList>
#include <QVariant>
#include <optional>

namespace qb {

// One edge of the caption band as the host reports it.
struct WindowZoneEdge {
    double width = 0;                 // of the edge's zone, from the window's side; above 0
    double field = 0;                 // between the window's side and the outermost button
    QList<WindowButton> buttons = {}; // left to right
    WindowButtonGrammar grammar = WindowButtonGrammar::caption;
    double buttonSize = 0; // a circle button's diameter; 0 when the host gives none

    // The space between neighbouring buttons when their size is given, else 0.
    double gap() const;

    // An edge map read tolerantly: no edge unless it is a map with a finite "width" above 0.
    static std::optional<WindowZoneEdge> decode(const QVariant& value);

    // "WindowZoneEdge(width: 138.0, field: 0.0, buttons: [WindowButton.close], grammar: WindowButtonGrammar.caption)"
    QString toString() const;

    bool operator==(const WindowZoneEdge&) const = default;
};

} // namespace qb
