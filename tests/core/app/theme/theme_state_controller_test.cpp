/*
 * Drives the theme controller against a preferences store and checks the state it shows, the keys
 * it writes and the order of its state changes. The load tests seed the store with raw values and
 * read the state after loadPreferences(). The setter tests listen to stateChanged and note the
 * state, or only its phase, at each signal, since the steps in between are gone once the task
 * ends.
 */
#include "core/app/settings_test_support.h"
#include "core/app/theme/theme_state_controller.h"
#include "core/utils/controllers/make_controller.h"
#include "support/await_task.h"

namespace qb {
namespace {

// The keys are spelled out here, so renaming one in the controller fails these tests instead of
// silently dropping saved settings. The mode is stored as an integer (0 system, 1 light, 2 dark)
// and the density as a word.
const QString kThemeMode = QStringLiteral("theme_mode");
const QString kDensity = QStringLiteral("app_density");
const QString kColorPreset = QStringLiteral("color_preset");

class ThemeStateControllerTest : public testing::SettingsTest {};

TEST_F(ThemeStateControllerTest, BeforeTheLoadDarkAndComfortable)
{
    auto controller = makeController<ThemeStateController>(preferences());
    // This is not what loading an empty store gives: density is comfortable before the load and
    // compact after it.
    EXPECT_EQ(controller->state(), (ThemeState{ThemeMode::dark, AppDensity::comfortable, StateType::idle, {}}));
}

TEST_F(ThemeStateControllerTest, LoadTable)
{
    // A missing density gives compact, while an unknown word gives comfortable. The match is
    // case-sensitive, so "Compact" counts as unknown. A mode may be stored as text if it reads as
    // an integer, so "2" is dark but "light" fails. Valid indexes are 0 to 2, and both -1 and 3
    // are rejected.
    const struct {
        const char* name;
        QVariantMap stored;
        ThemeMode themeMode;
        AppDensity density;
        bool fails;
    } cases[] = {
        {"nothing stored", {}, ThemeMode::dark, AppDensity::compact, false},
        {"system", {{kThemeMode, 0}}, ThemeMode::system, AppDensity::compact, false},
        {"light", {{kThemeMode, 1}}, ThemeMode::light, AppDensity::compact, false},
        {"dark from text", {{kThemeMode, QStringLiteral("2")}}, ThemeMode::dark, AppDensity::compact, false},
        {"compact", {{kDensity, QStringLiteral("compact")}}, ThemeMode::dark, AppDensity::compact, false},
        {"comfortable", {{kDensity, QStringLiteral("comfortable")}}, ThemeMode::dark, AppDensity::comfortable, false},
        {"Compact", {{kDensity, QStringLiteral("Compact")}}, ThemeMode::dark, AppDensity::comfortable, false},
        {"dense", {{kDensity, QStringLiteral("dense")}}, ThemeMode::dark, AppDensity::comfortable, false},
        // A corrupt mode fails before anything changes, and the density is not read.
        {"index 3",
         {{kThemeMode, 3}, {kDensity, QStringLiteral("compact")}},
         ThemeMode::dark,
         AppDensity::comfortable,
         true},
        {"index -1", {{kThemeMode, -1}}, ThemeMode::dark, AppDensity::comfortable, true},
        {"not an integer",
         {{kThemeMode, QStringLiteral("light")}, {kDensity, QStringLiteral("compact")}},
         ThemeMode::dark,
         AppDensity::comfortable,
         true},
    };
    for (const auto& c : cases) {
        // Each row gets its own controller, so an error or value left by one row cannot leak into
        // the next.
        auto controller = makeController<ThemeStateController>(preferences(c.stored));
        awaitTask(controller->loadPreferences());
        const ThemeState& state = controller->state();
        EXPECT_EQ(state.themeMode, c.themeMode) << c.name;
        EXPECT_EQ(state.density, c.density) << c.name;
        // The phase is idle even for rows that fail; after a load only the error tells that
        // something went wrong.
        EXPECT_EQ(state.stateType, StateType::idle) << c.name;
        EXPECT_EQ(bool(state.error), c.fails) << c.name;
    }
}

TEST_F(ThemeStateControllerTest, LoadRemovesTheRetiredColorPresetUnlessTheModeIsCorrupt)
{
    auto store = preferences({{kColorPreset, QStringLiteral("ocean")}, {kThemeMode, 1}});
    auto controller = makeController<ThemeStateController>(store);
    awaitTask(controller->loadPreferences());
    EXPECT_FALSE(store->contains(kColorPreset));

    // Index 7 is outside 0 to 2, so the load stops before it reaches the clean-up and the old key
    // stays in the store.
    auto corrupt = preferences({{kColorPreset, QStringLiteral("ocean")}, {kThemeMode, 7}});
    auto failing = makeController<ThemeStateController>(corrupt);
    awaitTask(failing->loadPreferences());
    EXPECT_TRUE(corrupt->contains(kColorPreset));
}

TEST_F(ThemeStateControllerTest, SettersWriteThenChange)
{
    auto store = preferences();
    auto controller = makeController<ThemeStateController>(store);
    QList<ThemeState> states;
    // The signal carries no state, so the handler reads the controller at that moment and appends
    // a copy.
    QObject::connect(controller.get(), &ControllerBase::stateChanged, [&] { states.append(controller->state()); });

    awaitTask(controller->setThemeMode(ThemeMode::system));
    awaitTask(controller->setDensity(AppDensity::compact));
    EXPECT_EQ(store->getInt(kThemeMode), 0);
    EXPECT_EQ(store->getString(kDensity), QStringLiteral("compact"));
    // Each setter signals three times: loading with the old value, loading with the new one, then
    // idle. Two setters therefore give six entries, and the second starts from the mode the first
    // one set.
    EXPECT_EQ(states, (QList<ThemeState>{
                          {ThemeMode::dark, AppDensity::comfortable, StateType::loading, {}},
                          {ThemeMode::system, AppDensity::comfortable, StateType::loading, {}},
                          {ThemeMode::system, AppDensity::comfortable, StateType::idle, {}},
                          {ThemeMode::system, AppDensity::comfortable, StateType::loading, {}},
                          {ThemeMode::system, AppDensity::compact, StateType::loading, {}},
                          {ThemeMode::system, AppDensity::compact, StateType::idle, {}},
                      }));
}

TEST_F(ThemeStateControllerTest, AFailedWriteKeepsTheValueAndShowsTheError)
{
    auto store = preferences();
    auto controller = makeController<ThemeStateController>(store);
    // Writes start failing only after the controller exists, so the setter is the first thing to
    // meet the failure.
    store->setFailing(true);
    QList<StateType> phases;
    QObject::connect(controller.get(), &ControllerBase::stateChanged,
                     [&] { phases.append(controller->state().stateType); });

    awaitTask(controller->setThemeMode(ThemeMode::light));
    // The failure phase is a passing one: a listener sees it, but the state is idle again by the
    // time the task ends. Code that looks only afterwards has to check the error.
    EXPECT_EQ(phases, (QList<StateType>{StateType::loading, StateType::failure, StateType::idle}));
    // The mode was never switched to light, so there is nothing to roll back; the phases above
    // hold no entry for a changed value.
    EXPECT_EQ(controller->state().themeMode, ThemeMode::dark);
    EXPECT_TRUE(controller->state().error);

    // A later success keeps the stored error.
    store->setFailing(false);
    awaitTask(controller->setDensity(AppDensity::compact));
    EXPECT_EQ(controller->state().density, AppDensity::compact);
    EXPECT_TRUE(controller->state().error);
}

} // namespace
} // namespace qb
