/*
 * Stores the chosen environment by name under one preference key, and describes each environment
 * as a debug choice.
 */
#include "core/app/config/app_environment.h"

#include "platform/preferences_store.h"

namespace qb {

namespace {

const QString kEnvironmentPreference = QStringLiteral("app.environment");

} // namespace

DebugChoice debugChoice(AppEnvironment environment)
{
    switch (environment) {
    case AppEnvironment::mock:
        return {toName(environment), QStringLiteral("no network, local sign-in")};
    case AppEnvironment::production:
        return {toName(environment), QStringLiteral("real backend and Firebase")};
    }
    // With no default in the switch, the compiler can warn when a new environment lacks a case.
    Q_UNREACHABLE();
}

AppEnvironment AppEnvironmentX::read(const PreferencesStore& localStorage)
{
    // Stored text that names no environment reads as production.
    return fromName<AppEnvironment>(localStorage.getString(kEnvironmentPreference))
        .value_or(AppEnvironment::production);
}

QCoro::Task<> AppEnvironmentX::write(PreferencesStore& localStorage, AppEnvironment environment)
{
    return localStorage.setString(kEnvironmentPreference, toName(environment));
}

} // namespace qb
