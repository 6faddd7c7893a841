#include "core/di/dependencies.h"

#include "core/app/config/debug_access.h"
#include "core/app/config/pill_lift_controller.h"
#include "core/app/l10n/locale_state_controller.h"
#include "core/app/lens/track_lens_controller.h"
#include "core/app/links/link_intake.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/app/updates/updates_state_controller.h"
#include "core/app/window/window_chrome_controller.h"
#include "core/data/sources/local/cache_database.h"
#include "core/data/sources/local/draft_store.h"
#include "core/data/sources/local/local_traces.h"
#include "core/data/sources/local/network_cache.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/mock/mock_scenario_controller.h"
#include "core/utils/controllers/type_name.h"
#include "features/auth/models/auth_gateway.h"
#include "http_middleware/http_factory.h"
#include "http_middleware/token_storage.h"
#include "platform/preferences_store.h"

namespace qb {

namespace {

QString textOf(const TokenStorage& storage)
{
    return storage.toString();
}

template <class T> QString textOf(const T& service)
{
    return shortTypeName(typeid(service));
}

template <class T> QString fieldText(const SetOnce<std::shared_ptr<T>>& field)
{
    if (!field.isSet())
        return QStringLiteral("unset");
    const std::shared_ptr<T>& service = field();
    return service ? textOf(*service) : QStringLiteral("null");
}

} // namespace

Dependencies::Dependencies(ChannelRegistry& registry) : windowChrome(std::make_shared<WindowChromeController>(registry))
{
}

Dependencies::~Dependencies() = default;

QString Dependencies::toString() const
{
    return QStringLiteral("Dependencies{localStorage: %1, tokenStorage: %2, httpFactory: %3, api: %4, "
                          "themeController: %5, localeController: %6}")
        .arg(fieldText(localStorage), fieldText(tokenStorage), fieldText(httpFactory), fieldText(api),
             fieldText(themeController), fieldText(localeController));
}

} // namespace qb
