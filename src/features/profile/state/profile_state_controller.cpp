/*
 * Holds the profile and sends changes to the back end, publishing the result only after the
 * request has come back. Both kinds of write end in _write(), which compares epochs before it
 * touches the state. setProfile() and clearProfile() act at once and pass the new identity to the
 * crash reporter without waiting for it.
 */
#include "features/profile/state/profile_state_controller.h"

#include "core/data/sources/remote/lark_moor_api.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/crash_reporter.h"
#include "core/utils/logging/log.h"
#include "features/profile/models/avatar_upload_url.h"
#include "features/profile/models/update_profile_request.h"

namespace qb {

namespace {

const QString kIdentifyWhere = QStringLiteral("ProfileStateController.identify");

} // namespace

ProfileStateController::ProfileStateController(std::shared_ptr<LarkMoorAPI> api)
    : StateController(ProfileState{}), _api(std::move(api))
{
}

void ProfileStateController::setProfile(const UserProfile& profile)
{
    setState(ProfileState{.profile = profile});
    spawnDetached(CrashReporter::identify(profile.id), kIdentifyWhere);
    Log::info(QStringLiteral("[ProfileStateController] Profile set: ") + profile.name + QStringLiteral(" (@") +
              profile.username + QLatin1Char(')'));
}

void ProfileStateController::clearProfile()
{
    // Raised before the state is published, so a write that a listener starts in response already
    // carries the new epoch.
    ++_epoch;
    setState(ProfileState{});
    spawnDetached(CrashReporter::identify(std::nullopt), kIdentifyWhere);
    Log::debug(QStringLiteral("[ProfileStateController] Profile cleared"));
}

// The epoch is taken when the write is asked for, so one still queued behind a clearProfile cannot bring
// the profile back either.
QCoro::Task<> ProfileStateController::writeProfile(UpdateProfileRequest request)
{
    return rethrowing(QStringLiteral("write profile"),
                      [this, request, epoch = _epoch] { return _write(request, epoch); });
}

QCoro::Task<> ProfileStateController::writeAvatar(QByteArray bytes)
{
    return rethrowing(QStringLiteral("write avatar"),
                      [this, bytes, epoch = _epoch] { return _writeAvatar(bytes, epoch); });
}

QCoro::Task<> ProfileStateController::removeAvatar()
{
    return writeProfile(UpdateProfileRequest{.avatarUrl = clear});
}

// The queue runner keeps the controller alive while this runs.
OpTask<> ProfileStateController::_write(UpdateProfileRequest request, quint64 epoch)
{
    // The profile as it stood before the request, used as the base when the back end answers
    // without one.
    const std::optional<UserProfile> current = state().profile;
    const std::optional<UserProfile> answer = co_await _api->updateProfile(request);
    // Tested after the await, since the request may outlast the sign-in: a write asked for at
    // epoch 0 finds 1 after one clearProfile and leaves the state alone, though the back end has
    // handled it.
    if (epoch != _epoch || isDisposed())
        co_return;
    if (answer)
        setProfile(*answer);
    else if (current)
        setProfile(request.applyTo(*current));
}

OpTask<> ProfileStateController::_writeAvatar(QByteArray bytes, quint64 epoch)
{
    const AvatarUploadUrl slot = co_await _api->getAvatarUploadUrl();
    // The profile is pointed at the image only after the upload; if that throws, the old avatar
    // stays.
    co_await _api->uploadAvatarToPresignedUrl(std::move(bytes), slot.uploadUrl);
    // A named request: g++ 12 destroys a temporary argument of an awaited call twice.
    UpdateProfileRequest pointing{.avatarUrl = slot.objectUrl};
    // Awaits _write directly to stay within this operation, and hands on the epoch from the
    // original call so that a clearProfile during the upload counts too.
    co_await _write(std::move(pointing), epoch);
}

} // namespace qb
