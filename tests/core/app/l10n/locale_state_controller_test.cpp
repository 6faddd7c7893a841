/*
 * Checks how the chosen app language is loaded from preferences and saved there, and which states
 * listeners see meanwhile. Each test gives a controller its own store, waits for the task to end
 * and compares the state with the stored value. Following the system is expressed by the absence
 * of a stored value.
 */
#include "core/app/l10n/locale_state_controller.h"
#include "core/app/settings_test_support.h"
#include "core/utils/controllers/make_controller.h"
#include "support/await_task.h"

namespace qb {
namespace {

const QString kLocale = QStringLiteral("app_locale");

class LocaleStateControllerTest : public testing::SettingsTest {};

TEST_F(LocaleStateControllerTest, LoadReadsTheExactNameElseTheSystemLanguage)
{
    // Names match exactly, including case. "RU", the unsupported "de" and even the word "system"
    // all fall back to the system language, with no error in the state.
    const struct {
        std::optional<QVariant> stored;
        AppLocale expected;
    } cases[] = {
        {std::nullopt, AppLocale::system},         {QStringLiteral("ru"), AppLocale::ru},
        {QStringLiteral("en"), AppLocale::en},     {QStringLiteral("RU"), AppLocale::system},
        {QStringLiteral("de"), AppLocale::system}, {QStringLiteral("system"), AppLocale::system},
    };
    for (const auto& c : cases) {
        auto controller = makeController<LocaleStateController>(
            preferences(c.stored ? QVariantMap{{kLocale, *c.stored}} : QVariantMap{}));
        awaitTask(controller->loadPreferences());
        EXPECT_EQ(controller->state(), (LocaleState{c.expected, StateType::idle, {}}));
    }
}

TEST_F(LocaleStateControllerTest, LocaleIsNoneForTheSystemLanguage)
{
    EXPECT_EQ(LocaleState{}.locale(), std::nullopt);
    EXPECT_EQ(LocaleState{.appLocale = AppLocale::en}.locale(), QLocale(QStringLiteral("en")));
    EXPECT_EQ(LocaleState{.appLocale = AppLocale::ru}.locale(), QLocale(QStringLiteral("ru")));
}

TEST_F(LocaleStateControllerTest, SettingStoresTheNameAndSystemRemovesIt)
{
    auto store = preferences();
    auto controller = makeController<LocaleStateController>(store);
    QList<LocaleState> states;
    QObject::connect(controller.get(), &ControllerBase::stateChanged, [&] { states.append(controller->state()); });

    awaitTask(controller->setLocale(AppLocale::en));
    EXPECT_EQ(store->getString(kLocale), QStringLiteral("en"));
    // The first state still carries the old language and the second the new one, so a listener
    // must not take the language from the first loading state as the result.
    EXPECT_EQ(states, (QList<LocaleState>{{AppLocale::system, StateType::loading, {}},
                                          {AppLocale::en, StateType::loading, {}},
                                          {AppLocale::en, StateType::idle, {}}}));

    awaitTask(controller->setLocale(AppLocale::system));
    EXPECT_FALSE(store->contains(kLocale));
    EXPECT_EQ(controller->state().appLocale, AppLocale::system);
}

// The failure phase is only passed through: the controller comes to rest in idle with the error
// still set. Code that looks at the state afterwards has to check the error, not the phase.
TEST_F(LocaleStateControllerTest, AFailedWriteKeepsTheLanguageAndTheError)
{
    auto store = preferences({{kLocale, QStringLiteral("ru")}});
    auto controller = makeController<LocaleStateController>(store);
    awaitTask(controller->loadPreferences());
    // Failing starts only after the load, so "ru" is in place as the value to fall back on.
    store->setFailing(true);
    QList<StateType> phases;
    QObject::connect(controller.get(), &ControllerBase::stateChanged,
                     [&] { phases.append(controller->state().stateType); });

    awaitTask(controller->setLocale(AppLocale::en));
    EXPECT_EQ(phases, (QList<StateType>{StateType::loading, StateType::failure, StateType::idle}));
    EXPECT_EQ(controller->state().appLocale, AppLocale::ru);
    EXPECT_EQ(controller->state().stateType, StateType::idle);
    EXPECT_TRUE(controller->state().error);
    EXPECT_EQ(store->getString(kLocale), QStringLiteral("ru"));
}

} // namespace
} // namespace qb
