#pragma once

#include "desktop_kit/theme/kit_theme.h"
#include "toolkit/rounded_border.h"

class QPainter;
class QWidget;

namespace qb {

// The kit's focus ring, drawn by painted controls that take focus themselves while the keyboard gave it to
// them; never after a click. A widget whose children cover it shows the ring through a FocusRing.
class FocusOutline {
public:
    // The ring inside `box`, following `shape`.
    static void paint(QPainter& painter, const QRectF& box, const RoundedBorder& shape, const KitTheme& theme);
    // For a child whose fill covers the whole box of the control it sits in (a filled button face): the
    // control's ring would be under the fill, so the child draws it over, while the keyboard has the control;
    // `inset` into the child's box where its own outline runs along the edge.
    static void paintOverFill(QPainter& painter, const QWidget& child, const RoundedBorder& shape, qreal inset = 0);
};

} // namespace qb
