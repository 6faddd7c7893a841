#pragma once

#include "core/data/models/language.h"
#include "features/profile/models/update_profile_request.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace qb {

class ProfileStateController;

// Writes one choice a settings page made to the profile. Once the write ends, `settle` runs if `view` is
// still there; a failure is logged as `failure` followed by the error and then shown on a toast of
// `failureText` in the view's language. Gives whether the choice was written with the view still there.
QCoro::Task<bool> writeProfileChoice(QPointer<QWidget> view, std::shared_ptr<ProfileStateController> profile,
                                     UpdateProfileRequest request, QString failure, QString (*failureText)(Language),
                                     std::function<void()> settle);

} // namespace qb
