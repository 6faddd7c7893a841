#include "core/app/root/app_root.h"

#include "core/app/lens/track_lens_scope.h"
#include "core/app/root/auth_guard.h"
#include "core/app/router/routes.h"
#include "core/app/updates/updates_scope.h"
#include "core/di/dependencies.h"
#include "core/di/dependency_inherited.h"
#include "core/utils/controllers/make_controller.h"
#include "features/auth/scope/auth_scope.h"
#include "features/profile/scope/profile_scope.h"
#include "toolkit/navigation/app_navigator_widget.h"

namespace qb {

AppRoot::AppRoot(QWidget* parent) : QWidget(parent), _pages(DependencyInherited::of(parent).api())
{
    const Dependencies& dependencies = DependencyInherited::of(parent);
    _profileController = makeController<ProfileStateController>(dependencies.api());
    _authController =
        AuthStateController::make(dependencies.api(), dependencies.authGateway(), _profileController,
                                  dependencies.tokenStorage(), dependencies.localTraces(), dependencies.localStorage());
    for (ControllerBase* controller :
         {static_cast<ControllerBase*>(_profileController.get()), static_cast<ControllerBase*>(_authController.get())})
        connect(controller, &ControllerBase::stateChanged, &_revalidate, &Notifier::changed);
    const auto feedPlatform = [this] {
        const std::optional<UserProfile>& profile = _profileController->state().profile;
        _accountPlatform.set(profile ? profile->primaryPlatformId : std::nullopt);
    };
    feedPlatform();
    connect(_profileController.get(), &ControllerBase::stateChanged, this, feedPlatform);

    // Outside in; the scopes all sit on this widget, so the order only reads as the nesting.
    new UpdatesScope(this, dependencies.updatesController());
    new ProfileScope(this, _profileController);
    new TrackLensScope(this, dependencies.trackLensController(), &_accountPlatform);
    new AuthScope(this, _authController);

    ProfileStateController* profile = _profileController.get();
    AuthStateController* auth = _authController.get();
    const PageGuard guard = createAuthGuard([profile] { return profile->state().profile.has_value(); },
                                            [auth] { return auth->state().stateType == StateType::loading; });
    _navigator = new AppNavigatorWidget(
        {.navigation = {.pages = {Routes(Routes::shell).page()}, .guards = {guard}, .revalidate = &_revalidate},
         .factory = &_pages,
         .observers = {&_heroFlights}},
        this);
}

AppRoot::~AppRoot()
{
    _authController->dispose();
    _profileController->dispose();
    // The navigator reads the page factory and the guards' controllers: it goes while they are here.
    delete _navigator;
}

void AppRoot::resizeEvent(QResizeEvent*)
{
    _navigator->setGeometry(rect());
}

} // namespace qb
