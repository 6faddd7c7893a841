#pragma once

#include "features/composer/models/composer_intent.h"

#include <QCoroTask>
#include <QWidget>

namespace qb {

// Shows the composer for `intent` as a sheet over the frame above `from`; done when the sheet closes.
// The sheet holds the composer's scope, and with it its controller, for as long as it is open.
[[nodiscard]] QCoro::Task<> openComposer(QWidget* from, ComposerIntent intent);

} // namespace qb
