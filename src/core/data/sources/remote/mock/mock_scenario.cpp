#include "core/data/sources/remote/mock/mock_scenario.h"

#include "platform/preferences_store.h"

namespace qb {

namespace {

const QString kPreference = QStringLiteral("app.scenario");

} // namespace

DebugChoice debugChoice(MockScenario scenario)
{
    switch (scenario) {
    case MockScenario::lived:
        return {toName(scenario), QStringLiteral("a person with history")};
    case MockScenario::newcomer:
        return {toName(scenario), QStringLiteral("just signed up, nothing yet")};
    case MockScenario::quiet:
        return {toName(scenario), QStringLiteral("friends, but nothing new")};
    case MockScenario::resolving:
        return {toName(scenario), QStringLiteral("tracks stuck and one failed")};
    case MockScenario::moderated:
        return {toName(scenario), QStringLiteral("moderation removed some of your content")};
    }
    Q_UNREACHABLE();
}

MockScenario MockScenarioX::read(const PreferencesStore& preferences)
{
    return fromName<MockScenario>(preferences.getString(kPreference)).value_or(MockScenario::lived);
}

QCoro::Task<> MockScenarioX::write(PreferencesStore& preferences, MockScenario scenario)
{
    return preferences.setString(kPreference, toName(scenario));
}

} // namespace qb
