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
    pages.add(Routes(Routes::profileAbout).name(),
              [](const PageRequest& request) { return SettingsDetailPage::forRequest(request, new AboutContent); });
    pages.add(Routes(Routes::profileLicenses).name(),
              [](const PageRequest& request) { return SettingsDetailPage::forRequest(request, new LicensesContent); });
    pages.add(Routes(Routes::profileLicense).name(), [](const PageRequest& request) -> QWidget* {
        const auto* route = std::any_cast<LicenseRoute>(&request.page.route());
        if (!route)
            return nullptr;
        return SettingsDetailPage::forRequest(request, new LicenseTextContent(route->license));
    });
}

} // namespace qb
