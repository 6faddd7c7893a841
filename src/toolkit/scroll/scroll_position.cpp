/*
 * Holds an offset and its range, both taken over from an older position if given. The offset stays
 * unset until the first extents arrive.
 */
#include "toolkit/scroll/scroll_position.h"

namespace qb {

ScrollPosition::ScrollPosition(const ScrollPosition* oldPosition, double initialPixels) : _initialPixels(initialPixels)
{
    if (oldPosition) {
        _pixels = oldPosition->_pixels;
        _min = oldPosition->_min;
        _max = oldPosition->_max;
        _viewport = oldPosition->_viewport;
        _axisDirection = oldPosition->_axisDirection;
    }
}

ScrollMetrics ScrollPosition::metrics() const
{
    return {pixels(), minScrollExtent(), maxScrollExtent(), _viewport, _axisDirection};
}

bool ScrollPosition::applyContentDimensions(double minScrollExtent, double maxScrollExtent)
{
    return applyStandardDimensions(minScrollExtent, maxScrollExtent);
}

bool ScrollPosition::applyStandardDimensions(double minScrollExtent, double maxScrollExtent)
{
    _min = minScrollExtent;
    _max = maxScrollExtent;
    // Tests whether an offset is set, not its value, so a view resting at 0 is not sent back to
    // the initial offset.
    if (!_pixels)
        _pixels = _initialPixels;
    return true;
}

} // namespace qb
