/*
 * Gives each mode its texts for the debug choice and reads the stored mode back by name.
 */
#include "core/app/config/pill_lift_mode.h"

#include "platform/preferences_store.h"

namespace qb {

DebugChoice debugChoice(PillLiftMode mode)
{
    // There is no default case, so the compiler can warn when a new mode has no texts. A value
    // outside the enum would reach Q_UNREACHABLE, which is undefined behaviour in release builds.
    switch (mode) {
    case PillLiftMode::byPlace:
        return {QStringLiteral("by place"), QStringLiteral("bar out, in-flow in")};
    case PillLiftMode::free:
        return {QStringLiteral("free"), QStringLiteral("always outside the track")};
    case PillLiftMode::contained:
        return {QStringLiteral("contained"), QStringLiteral("always inside the track")};
    }
    Q_UNREACHABLE();
}

PillLiftMode PillLiftModeX::read(const PreferencesStore& localStorage)
{
    return fromName<PillLiftMode>(localStorage.getString(QStringLiteral("debug.pillLift")))
        .value_or(PillLiftMode::byPlace);
}

} // namespace qb
