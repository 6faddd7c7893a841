#include "core/widgets/sheets/sheet_content_scroll_physics.h"

namespace qb {

SheetContentScrollPhysics::SheetContentScrollPhysics(std::shared_ptr<const ScrollPhysics> parent)
    : _parent(std::move(parent))
{
}

bool SheetContentScrollPhysics::bounces() const
{
    return _parent && _parent->bounces();
}

bool SheetContentScrollPhysics::alwaysScrollable() const
{
    return _parent && _parent->alwaysScrollable();
}

bool SheetContentScrollPhysics::acceptsDrag(const ScrollMetrics& metrics, double) const
{
    // Exactly 0: any offset, even a fraction of a pixel, means the content has been scrolled.
    return metrics.pixels != 0 || metrics.minScrollExtent != metrics.maxScrollExtent;
}

SpringDescription SheetContentScrollPhysics::spring() const
{
    return _parent ? _parent->spring() : ScrollPhysics::spring();
}

} // namespace qb
