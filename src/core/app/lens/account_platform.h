#pragma once

#include "core/utils/notifiers/value_notifier.h"

#include <QString>
#include <optional>

namespace qb {

// The signed-in account's primary platform id, as the profile publishes it: none when nobody is signed
// in or the profile chose none. The root view feeds it from the profile and hands it to TrackLensScope.
using AccountPlatform = ValueNotifier<std::optional<QString>>;

} // namespace qb
