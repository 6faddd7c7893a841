#pragma once

#include <QRectF>
#include <Qt>
#include <utility>

class QPainter;
class QWidget;

namespace qb {

// The toolkit's thin scroll bar, shared by every scrolling part that shows one: its thickness, where its
// thumb lies along the bar, and how the thumb is painted.
struct ScrollbarLook {
    static constexpr int thickness = 6;

    // The thumb's start and length along a bar `track` long, for a viewport of `viewport` over `range`
    // more, scrolled `fraction` of the way (0 to 1).
    static std::pair<double, double> thumb(double track, double viewport, double range, double fraction);
    // The fraction the thumb stands at when the pointer is `at` along the bar, held `grab` into the thumb
    // (the thumb shorter than the bar).
    static double fractionAt(double at, double grab, double track, double length);
    // The rounded thumb in `bar`'s colour of text, darker while it is held.
    static void paint(QPainter& painter, const QWidget& bar, Qt::Orientation axis, double start, double length,
                      bool held);
};

} // namespace qb
