/*
 * Starts from the stored mode and writes each change back under its enum name, the form the
 * constructor's read expects.
 */
#include "core/app/config/pill_lift_controller.h"

#include "platform/preferences_store.h"

namespace qb {

PillLiftController::PillLiftController(std::shared_ptr<PreferencesStore> localStorage)
    : ValueNotifier(PillLiftModeX::read(*localStorage)), _localStorage(std::move(localStorage))
{
}

QCoro::Task<> PillLiftController::set(PillLiftMode mode)
{
    if (mode == value())
        co_return;
    // The qualified name reaches the base setter; a plain set(mode) would call this coroutine
    // again.
    ValueNotifier::set(mode);
    co_await _localStorage->setString(QStringLiteral("debug.pillLift"), toName(mode));
}

} // namespace qb
