#pragma once

#include "features/profile/state/profile_state_controller.h"
#include "toolkit/controller_scope.h"

#include <QString>
#include <memory>
#include <optional>

namespace qb {

// Publishes the profile controller and its state to the views below the root. The controller is the
// root view's: borrowed, never disposed of here. The statics connect nothing; a view that follows the
// profile links stateChanged through a ScopeLink, one that only calls the controller links nothing.
class ProfileScope : public ControllerScope<ProfileScope, ProfileStateController> {
    Q_OBJECT
public:
    static constexpr const char* scopeName = "profile";

    ProfileScope(QWidget* host, std::shared_ptr<ProfileStateController> controller);

    // Of the nearest scope; each throws ScopeError without one.
    static std::optional<UserProfile> profileOf(const QWidget* from);
    // The primary platform id; none without a profile or when it has chosen none.
    static std::optional<QString> platformOf(const QWidget* from);
};

} // namespace qb
