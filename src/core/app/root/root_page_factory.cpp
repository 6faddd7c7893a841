#include "core/app/root/root_page_factory.h"

#include "core/app/root/route_placeholder.h"
#include "toolkit/navigation/adaptive_page.h"

namespace qb {

// The shell and sign-in screens take these places as they are built.
QWidget* RootPageFactory::createWidget(const AdaptivePage& page)
{
    return new RoutePlaceholder(page.name());
}

} // namespace qb
