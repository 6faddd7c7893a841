/*
 * Wraps a borrowed controller as a scope and answers lookups from the nearest one above a widget,
 * with the whole profile or its platform id alone.
 */
#include "features/profile/scope/profile_scope.h"

namespace qb {

ProfileScope::ProfileScope(QWidget* host, std::shared_ptr<ProfileStateController> controller)
    : ControllerScope(host, std::move(controller))
{
}

std::optional<UserProfile> ProfileScope::profileOf(const QWidget* from)
{
    return stateOf(from).profile;
}

std::optional<QString> ProfileScope::platformOf(const QWidget* from)
{
    const std::optional<UserProfile>& profile = stateOf(from).profile;
    return profile ? profile->primaryPlatformId : std::nullopt;
}

} // namespace qb
