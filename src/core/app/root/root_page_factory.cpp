#include "core/app/root/root_page_factory.h"

#include "core/app/root/route_placeholder.h"
#include "core/app/router/page_registry.h"
#include "toolkit/navigation/adaptive_page.h"

namespace qb {

QWidget* RootPageFactory::createWidget(const AdaptivePage& page)
{
    if (QWidget* widget = _pages.build({.page = page, .api = _api}))
        return widget;
    return new RoutePlaceholder(page.name());
}

} // namespace qb
