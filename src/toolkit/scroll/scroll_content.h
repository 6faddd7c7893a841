#pragma once

namespace qb {

// What a content widget answers when it lays itself out for its scroll view, in pixels along the axis.
struct ScrollContentLayout {
    // Content placed before offset 0 (it makes the minimum extent negative) and from offset 0 on.
    double extentBefore = 0;
    double extentAfter = 0;
    // Rows above what is shown changed their height: the offset moves by this much so what is shown stays.
    double correction = 0;
};

// Implemented by content widgets that lay out only what is near the viewport, or that place content before
// offset 0. Other content widgets are measured by their size hint (height for width on a vertical axis).
class ScrollContent {
public:
    virtual ~ScrollContent() = default;

    // `pixels` and `viewportExtent` say what the view will show; `crossExtent` is the content's fixed size
    // across the axis. With `reversed`, offset 0 shows the content's end.
    virtual ScrollContentLayout layoutContent(double pixels, double viewportExtent, int crossExtent, bool reversed) = 0;
};

} // namespace qb
