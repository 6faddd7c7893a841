/*
 * Registers three routes in the page registry: two with a fixed settings body, and a third whose
 * body is built from the license carried in the requested route.
 */
#include "features/profile/screens/about/about_pages.h"

#include "core/app/router/page_registry.h"
#include "core/app/router/route_arguments.h"
#include "core/app/router/routes.h"
#include "features/profile/screens/about/about_content.h"
#include "features/profile/screens/about/license_text_content.h"
#include "features/profile/screens/about/licenses_content.h"
#include "features/profile/screens/settings_detail_page.h"

#include <any>

namespace qb {

void addAboutPages(PageRegistry& pages)
{
    addSettingsPage(pages, Routes::profileAbout, settingsBodyOf<AboutContent>());
    addSettingsPage(pages, Routes::profileLicenses, settingsBodyOf<LicensesContent>());
    addSettingsPage(pages, Routes::profileLicense, [](const PageRequest& request) -> QWidget* {
        // The pointer form of any_cast gives null instead of throwing when the page holds another
        // route type, and the builder then returns no widget.
        const auto* route = std::any_cast<LicenseRoute>(&request.page.route());
        return route ? new LicenseTextContent(route->license) : nullptr;
    });
}

} // namespace qb
