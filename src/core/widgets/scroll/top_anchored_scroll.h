#pragma once

#include "toolkit/scroll/scroll_controller.h"
#include "toolkit/scroll/scroll_position.h"

#include <functional>
#include <optional>

namespace qb {

// The scaffold's position: when content moves from before an anchored feed's anchor to after it, the offset
// moves as far, so what was on screen stays where it was; a fresh position over content before the anchor
// opens at the very top of that content.
class TopAnchoredScrollPosition : public ScrollPosition {
public:
    TopAnchoredScrollPosition(const ScrollPosition* oldPosition, double initialPixels, std::function<double()> inset);

    bool isFresh() const { return _fresh; }
    bool applyContentDimensions(double minScrollExtent, double maxScrollExtent) override;

private:
    std::function<double()> _inset;
    std::optional<double> _lastMin;
    double _lastInset = 0;
    // Created without an older position to take over from.
    bool _fresh;
};

// A plain controller whose positions are top-anchored ones, reading the inset through `inset` at every step.
class TopAnchoredScrollController : public ScrollController {
    Q_OBJECT
public:
    explicit TopAnchoredScrollController(std::function<double()> inset, QObject* parent = nullptr);

    std::unique_ptr<ScrollPosition> createPosition(const ScrollPosition* oldPosition) override;

private:
    std::function<double()> _inset;
};

} // namespace qb
