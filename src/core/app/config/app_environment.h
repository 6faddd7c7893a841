#pragma once

#include "core/data/models/enum_names.h"
#include "core/utils/debug_choice.h"

#include <QCoroTask>

namespace qb {

class PreferencesStore;

// Which back end the process talks to: the built-in mock or the production service. Read once at start;
// a new choice applies at the next start.
enum class AppEnvironment { mock, production };
template <> struct EnumNames<AppEnvironment> {
    static constexpr std::array<std::string_view, 2> names{"mock", "production"};
};

DebugChoice debugChoice(AppEnvironment environment);

namespace AppEnvironmentX {
// The value named exactly by "app.environment"; production when it is absent or names none.
AppEnvironment read(const PreferencesStore& localStorage);
// Completes once the store has written the value's name.
[[nodiscard]] QCoro::Task<> write(PreferencesStore& localStorage, AppEnvironment environment);
} // namespace AppEnvironmentX

} // namespace qb
