/*
 * Finds an upright hinge among the display's features and shares the content area's properties
 * with the widgets below a host. Updates go through set, which compares the old and new area and
 * signals only the aspects that differ. The static lookups search for a scope from the given
 * widget and have their own answer when there is none.
 */
#include "core/widgets/layout/content_area_scope.h"

#include "core/widgets/layout/window_metrics.h"
#include "platform/display_features.h"

namespace qb {

std::optional<QRectF> verticalDisplayHinge(const DisplayFeatures& features)
{
    for (const DisplayFeature& feature : features.features()) {
        const bool kind = feature.type == DisplayFeature::Type::hinge || feature.type == DisplayFeature::Type::fold;
        const bool upright = feature.bounds.height() > feature.bounds.width();
        // A hinge without width splits the display only when the device is half opened.
        const bool splits = feature.bounds.width() > 0 || feature.state == DisplayFeature::State::postureHalfOpened;
        if (kind && upright && splits)
            return feature.bounds;
    }
    return std::nullopt;
}

std::optional<QRectF> verticalDisplayHinge()
{
    return verticalDisplayHinge(DisplayFeatures::current());
}

ContentAreaScope::ContentAreaScope(QWidget* host, Area area) : Scope(host, scopeName), _area(area)
{
}

void ContentAreaScope::set(Area area)
{
    if (area == _area)
        return;
    // The whole new area is stored before the first signal, so a slot that reads area() never sees
    // a mix of old and new values.
    const Area old = std::exchange(_area, area);
    if (old.width != area.width)
        Q_EMIT widthChanged();
    if (old.desktop != area.desktop)
        Q_EMIT desktopChanged();
    if (old.hinge != area.hinge)
        Q_EMIT hingeChanged();
    // Without a hinge, going from 590 to 610 wide crosses 600 and signals here, while going from
    // 610 to 700 signals only the width.
    if (old.masterDetail() != area.masterDetail())
        Q_EMIT masterDetailChanged();
}

bool ContentAreaScope::masterDetailOf(const QWidget* from)
{
    if (const ContentAreaScope* scope = maybeScopeOf<ContentAreaScope>(from))
        return scope->area().masterDetail();
    // The display's features are consulted only when the window is narrower than 600.
    return WindowMetrics::of(from).width >= masterDetailWidth || verticalDisplayHinge().has_value();
}

std::optional<QRectF> ContentAreaScope::hingeOf(const QWidget* from)
{
    const ContentAreaScope* scope = maybeScopeOf<ContentAreaScope>(from);
    return scope ? scope->area().hinge : std::nullopt;
}

bool ContentAreaScope::isDesktopOf(const QWidget* from)
{
    const ContentAreaScope* scope = maybeScopeOf<ContentAreaScope>(from);
    return scope && scope->area().desktop;
}

} // namespace qb
