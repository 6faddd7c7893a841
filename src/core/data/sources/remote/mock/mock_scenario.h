#pragma once

#include "core/data/models/enum_names.h"
#include "core/utils/debug_choice.h"

#include <QCoroTask>

namespace qb {

class PreferencesStore;

// The prepared worlds the mock back end can present; each value's world is its seed data.
enum class MockScenario { lived, newcomer, quiet, resolving, moderated };
template <> struct EnumNames<MockScenario> {
    static constexpr std::array<std::string_view, 5> names{"lived", "newcomer", "quiet", "resolving", "moderated"};
};

// The value's name and what its world holds.
DebugChoice debugChoice(MockScenario scenario);

namespace MockScenarioX {
// The value named exactly by the stored "app.scenario"; lived when it is absent or names none.
MockScenario read(const PreferencesStore& preferences);
// Completes once the store has written the scenario's name.
[[nodiscard]] QCoro::Task<> write(PreferencesStore& preferences, MockScenario scenario);
} // namespace MockScenarioX

} // namespace qb
