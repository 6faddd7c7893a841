/*
 * Reads the width of the top-level window around a widget and the side paddings there.
 */
#include "core/widgets/layout/window_metrics.h"

#include "toolkit/view_padding_scope.h"

#include <QWidget>

namespace qb {

WindowMetrics WindowMetrics::of(const QWidget* from)
{
    const QMarginsF padding = ViewPaddingScope::of(from);
    return {double(from->window()->width()), padding.left(), padding.right()};
}

} // namespace qb
