#include "desktop_kit/tooltip_group.h"

#include "core/utils/async/clock.h"

namespace qb {

TooltipGroup::TooltipGroup(QWidget* host, std::chrono::milliseconds grace) : Scope(host, scopeName), _grace(grace)
{
}

void TooltipGroup::tooltipHidden()
{
    _hiddenAt = Clock::current().elapsed();
}

bool TooltipGroup::inGrace() const
{
    return _hiddenAt >= 0 && Clock::current().elapsed() - _hiddenAt <= qint64(_grace.count()) * 1000;
}

} // namespace qb
