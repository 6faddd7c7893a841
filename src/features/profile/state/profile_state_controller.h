#pragma once

#include "core/utils/controllers/state_controller.h"
#include "features/profile/state/profile_state.h"

#include <QByteArray>
#include <memory>

namespace qb {

class LarkMoorAPI;
struct UpdateProfileRequest;

// Holds the signed-in user's profile and is the only way the client changes it. The sign-in
// controller fills and clears it; settings pages write through it. Made by makeController and owned by
// the root view; the state never leaves idle.
class ProfileStateController : public StateController<ProfileState> {
public:
    explicit ProfileStateController(std::shared_ptr<LarkMoorAPI> api);

    // Immediate: the profile is shown at once, also while a write waits for the network.
    void setProfile(const UserProfile& profile);
    void clearProfile();

    // "write profile": the error also reaches the caller; the state keeps the old profile.
    [[nodiscard]] QCoro::Task<> writeProfile(UpdateProfileRequest request);
    // "write avatar": slot, upload of the finished JPEG, then the profile points at it, all in one
    // operation. The error also reaches the caller.
    [[nodiscard]] QCoro::Task<> writeAvatar(QByteArray bytes);
    // A "write profile" that removes the avatar.
    [[nodiscard]] QCoro::Task<> removeAvatar();

private:
    OpTask<> _write(UpdateProfileRequest request, quint64 epoch);
    OpTask<> _writeAvatar(QByteArray bytes, quint64 epoch);

    std::shared_ptr<LarkMoorAPI> _api;
    // Counts clearProfile calls: a write asked for before one drops its answer.
    quint64 _epoch = 0;
};

} // namespace qb
