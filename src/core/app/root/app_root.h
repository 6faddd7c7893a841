#pragma once

#include "core/app/lens/account_platform.h"
#include "core/app/root/root_page_factory.h"
#include "toolkit/navigation/page_hero_flights.h"

#include <QWidget>
#include <memory>

namespace qb {

class AppNavigatorWidget;
class AuthStateController;
class ProfileStateController;

// The root of the signed-in world: it makes the profile controller, then the sign-in controller over it
// (which starts verifying a held session at once), owns both, and publishes the profile, the track lens
// (following the profile's primary platform) and the sign-in above the root navigator. The auth guard
// runs again after every state change of either controller. Going, it disposes the sign-in controller
// first, then the profile controller.
class AppRoot : public QWidget {
    Q_OBJECT
public:
    // `parent` lies under DependencyInherited.
    explicit AppRoot(QWidget* parent);
    ~AppRoot() override;

    const std::shared_ptr<ProfileStateController>& profileController() const { return _profileController; }
    const std::shared_ptr<AuthStateController>& authController() const { return _authController; }
    AppNavigatorWidget& navigator() const { return *_navigator; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<ProfileStateController> _profileController;
    std::shared_ptr<AuthStateController> _authController;
    // Either controller's state changed.
    Notifier _revalidate;
    AccountPlatform _accountPlatform{std::nullopt};
    RootPageFactory _pages;
    // The shared-element flights between the root's pages.
    PageHeroFlights _heroFlights;
    AppNavigatorWidget* _navigator;
};

} // namespace qb
