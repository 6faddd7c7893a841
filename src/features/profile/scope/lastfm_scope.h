#pragma once

#include "core/app/links/site_links.h"
#include "features/profile/state/lastfm_state_controller.h"
#include "toolkit/controller_scope.h"

#include <memory>

namespace qb {

// Owns the Last.fm controller for the profile space and publishes it: loads the link when made,
// re-checks a pending authorisation whenever the user comes back to the application (as after
// granting access in the browser), and disposes of the controller when it goes. Its forwarders are
// what the Last.fm page drives; each hands back the controller's Task. They hide QObject's connect and
// disconnect inside the class, as the controller's operations do in it: write QObject::connect there.
class LastfmScope : public ControllerScope<LastfmScope, LastfmStateController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "lastfm";

    // The default opener refuses anything but web addresses without reaching the system.
    LastfmScope(QWidget* host, std::shared_ptr<LarkMoorAPI> api,
                LastfmStateController::Opener opener = &SiteLinks::open);

    [[nodiscard]] QCoro::Task<> load() { return controller().load(); }
    [[nodiscard]] QCoro::Task<> connect() { return controller().connect(); }
    [[nodiscard]] QCoro::Task<LastfmCheck> check() { return controller().check(); }
    void cancel() { controller().cancel(); }
    [[nodiscard]] QCoro::Task<> disconnect() { return controller().disconnect(); }

private:
    void _onResume();
};

} // namespace qb
