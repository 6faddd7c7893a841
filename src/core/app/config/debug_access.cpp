/*
 * Pairs knocks by the time between them and stores the switch they toggle; the pending knock is
 * the only state a pair needs.
 */
#include "core/app/config/debug_access.h"

#include "platform/preferences_store.h"

namespace qb {

namespace {

const QString kUnlockedPreference = QStringLiteral("debug.unlocked");
constexpr qint64 kKnockWindowMicros = 3'000'000;

} // namespace

// The base is initialised before the members, so the store is read before its pointer is moved
// away.
DebugAccess::DebugAccess(std::shared_ptr<PreferencesStore> localStorage, Clock& clock)
    : ValueNotifier(localStorage->getBool(kUnlockedPreference).value_or(false)), _localStorage(std::move(localStorage)),
      _clock(clock)
{
}

QCoro::Task<bool> DebugAccess::knock()
{
    const qint64 now = _clock.elapsed();
    // A late knock opens a new pair: after knocks at 0 s and 4 s nothing has toggled, but one at 6
    // s pairs with the one at 4 s. A gap of exactly 3 s still counts.
    if (!_lastKnock || now - *_lastKnock > kKnockWindowMicros) {
        _lastKnock = now;
        co_return false;
    }
    _lastKnock.reset();
    const bool unlocked = !value();
    set(unlocked);
    co_await _localStorage->setBool(kUnlockedPreference, unlocked);
    co_return true;
}

} // namespace qb
