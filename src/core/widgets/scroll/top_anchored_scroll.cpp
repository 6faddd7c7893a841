/*
 * Keeps the visible content in place when the minimum extent rises during layout. The controller
 * gives its positions one shared inset function; a position remembers the last minimum and inset
 * and compares them with the new ones each time dimensions arrive. The paths that correct the
 * offset here return false.
 */
#include "core/widgets/scroll/top_anchored_scroll.h"

#include <algorithm>

namespace qb {

TopAnchoredScrollPosition::TopAnchoredScrollPosition(const ScrollPosition* oldPosition, double initialPixels,
                                                     std::function<double()> inset)
    : ScrollPosition(oldPosition, initialPixels), _inset(std::move(inset)), _fresh(oldPosition == nullptr)
{
}

bool TopAnchoredScrollPosition::applyContentDimensions(double minScrollExtent, double maxScrollExtent)
{
    const std::optional<double> previousMin = _lastMin;
    const double insetNow = _inset();
    const double previousInset = _lastInset;
    _lastMin = minScrollExtent;
    _lastInset = insetNow;
    const bool hadPixels = hasPixels();

    if (_fresh) {
        _fresh = false;
        applyStandardDimensions(minScrollExtent, maxScrollExtent);
        // A start offset other than 0 is kept. From 0, a minimum of -300 moves the offset to -300.
        if (minScrollExtent < 0 && pixels() == 0) {
            correctPixels(minScrollExtent);
            return false;
        }
        return true;
    }
    if (previousMin && hadPixels) {
        // A change of the inset alone moves the minimum the other way: together they cancel.
        const double shift = (minScrollExtent - *previousMin) + (insetNow - previousInset);
        // If the minimum goes from -500 to -300 under an unchanged inset, the shift is 200 and an
        // offset of -100 becomes 100, within the new extents. A negative shift, as when content is
        // added before the anchor, needs no move.
        if (shift > 0) {
            const double target =
                std::clamp(pixels() + shift, minScrollExtent, std::max(minScrollExtent, maxScrollExtent));
            if (target != pixels()) {
                applyStandardDimensions(minScrollExtent, maxScrollExtent);
                correctPixels(target);
                return false;
            }
        }
    }
    return applyStandardDimensions(minScrollExtent, maxScrollExtent);
}

TopAnchoredScrollController::TopAnchoredScrollController(std::function<double()> inset, QObject* parent)
    : ScrollController(0.0, parent), _inset(std::move(inset))
{
}

std::unique_ptr<ScrollPosition> TopAnchoredScrollController::createPosition(const ScrollPosition* oldPosition)
{
    return std::make_unique<TopAnchoredScrollPosition>(oldPosition, initialOffset(), _inset);
}

} // namespace qb
