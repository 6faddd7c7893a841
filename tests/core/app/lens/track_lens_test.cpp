/*
 * Checks the user's choice of music platform, which overrides that of the account, from the store
 * through the controller to the views. The controller loads and saves the override, and the scope
 * combines it with the account's platform and signals only when the value shown differs. Views
 * read the result through static lookups that need a scope above them.
 */
#include "core/app/lens/track_lens_scope.h"
#include "core/app/settings_test_support.h"
#include "core/utils/controllers/make_controller.h"
#include "support/await_task.h"
#include "support/signal_counter.h"

#include <QWidget>

namespace qb {
namespace {

const QString kPlatform = QStringLiteral("app.trackLensPlatform");

class TrackLensTest : public testing::SettingsTest {};

TEST_F(TrackLensTest, LoadReadsTheOverride)
{
    // The same optional serves as input and as expected result: without a value the key is missing
    // from the store and the override stays empty.
    for (const auto& stored : {std::optional<QString>(), std::optional(QStringLiteral("SPOTIFY"))}) {
        auto controller = makeController<TrackLensController>(
            preferences(stored ? QVariantMap{{kPlatform, *stored}} : QVariantMap{}));
        awaitTask(controller->loadPreferences());
        EXPECT_EQ(controller->state(), (TrackLensState{stored, StateType::idle, {}}));
    }
}

TEST_F(TrackLensTest, AStoredValueThatIsNotTextFailsTheLoad)
{
    // A list cannot be read as text. The load ends in idle with no override and the error set, so
    // the views can go on with the account's platform.
    auto controller = makeController<TrackLensController>(preferences({{kPlatform, QVariantList{1, 2}}}));
    awaitTask(controller->loadPreferences());
    EXPECT_EQ(controller->state().platformId, std::nullopt);
    EXPECT_EQ(controller->state().stateType, StateType::idle);
    EXPECT_TRUE(controller->state().error);
}

TEST_F(TrackLensTest, SetStoresOrRemovesTheOverrideAfterTheWrite)
{
    auto store = preferences();
    auto controller = makeController<TrackLensController>(store);
    awaitTask(controller->setPlatform(QStringLiteral("APPLE_MUSIC")));
    EXPECT_EQ(store->getString(kPlatform), QStringLiteral("APPLE_MUSIC"));
    EXPECT_EQ(controller->state().platformId, QStringLiteral("APPLE_MUSIC"));

    // Removing the override is a write too. While the store fails, the old platform stays in the
    // state, in step with what is still stored.
    store->setFailing(true);
    awaitTask(controller->setPlatform(std::nullopt));
    EXPECT_EQ(controller->state().platformId, QStringLiteral("APPLE_MUSIC"));
    EXPECT_TRUE(controller->state().error);

    store->setFailing(false);
    awaitTask(controller->setPlatform(std::nullopt));
    EXPECT_FALSE(store->contains(kPlatform));
    EXPECT_EQ(controller->state().platformId, std::nullopt);
    EXPECT_TRUE(controller->state().error); // kept until another failure replaces it
}

TEST_F(TrackLensTest, TheScopeShowsTheOverrideElseTheAccountsPlatform)
{
    auto store = preferences();
    auto controller = makeController<TrackLensController>(store);
    // Declared outside the inner block, since the scope is given its address and must not outlive
    // it.
    AccountPlatform account(QStringLiteral("YANDEX"));
    {
        QWidget root;
        auto* view = new QWidget(&root);
        auto* scope = new TrackLensScope(&root, controller, &account);
        testing::SignalCounter platformChanged(scope, &TrackLensScope::platformChanged);
        testing::SignalCounter overrideChanged(scope, &TrackLensScope::overrideChanged);

        EXPECT_EQ(TrackLensScope::platformOf(view), QStringLiteral("YANDEX"));
        EXPECT_EQ(TrackLensScope::overrideOf(view), std::nullopt);

        // One change of the override moves both values, from the account's YANDEX to SPOTIFY, so
        // each signal comes once.
        awaitTask(controller->setPlatform(QStringLiteral("SPOTIFY")));
        EXPECT_EQ(TrackLensScope::platformOf(view), QStringLiteral("SPOTIFY"));
        EXPECT_EQ(TrackLensScope::overrideOf(view), QStringLiteral("SPOTIFY"));
        EXPECT_EQ(platformChanged.count(), 1);
        EXPECT_EQ(overrideChanged.count(), 1);

        // The loading and idle phases of writing the same id again reach no view.
        awaitTask(controller->setPlatform(QStringLiteral("SPOTIFY")));
        // Under an override, the account's platform changes nothing shown.
        account.set(QStringLiteral("DEEZER"));
        EXPECT_EQ(platformChanged.count(), 1);
        EXPECT_EQ(overrideChanged.count(), 1);

        // With the override gone the view shows DEEZER, set on the account while it was hidden,
        // which means that the scope reads the account's present value and not the one it started
        // with.
        awaitTask(controller->setPlatform(std::nullopt));
        EXPECT_EQ(TrackLensScope::platformOf(view), QStringLiteral("DEEZER"));
        EXPECT_EQ(platformChanged.count(), 2);

        // Signed out, no override: nothing.
        account.set(std::nullopt);
        EXPECT_EQ(TrackLensScope::platformOf(view), std::nullopt);
        EXPECT_EQ(platformChanged.count(), 3);
        // The override changed twice, when it was set and when it was removed; signing out touches
        // only the platform shown.
        EXPECT_EQ(overrideChanged.count(), 2);
    }
    // The container's controller outlives the scope that borrowed it.
    EXPECT_FALSE(controller->isDisposed());
}

TEST_F(TrackLensTest, WithoutAScopeTheLookupFails)
{
    QWidget view;
    try {
        TrackLensScope::platformOf(&view);
        ADD_FAILURE() << "no scope";
    } catch (const ScopeError& error) {
        EXPECT_EQ(error.summary(), QStringLiteral("No Track lensScope widget ancestor found."));
    }
    EXPECT_THROW(TrackLensScope::overrideOf(&view), ScopeError);
}

TEST_F(TrackLensTest, WithoutAnAccountOnlyTheOverrideCounts)
{
    auto controller = makeController<TrackLensController>(preferences({{kPlatform, QStringLiteral("TIDAL")}}));
    QWidget root;
    // The scope is created before the preferences are loaded and without an account, so it first
    // shows no platform and has to pick up the stored override when the load ends.
    new TrackLensScope(&root, controller);
    EXPECT_EQ(TrackLensScope::platformOf(&root), std::nullopt);
    awaitTask(controller->loadPreferences());
    EXPECT_EQ(TrackLensScope::platformOf(&root), QStringLiteral("TIDAL"));
}

} // namespace
} // namespace qb
