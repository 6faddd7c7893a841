#include "core/utils/controllers/make_controller.h"
#include "features/profile/scope/lastfm_scope.h"
#include "features/profile/scope/profile_scope.h"
#include "support/log_capture.h"
#include "support/model_test_support.h"
#include "support/signal_counter.h"
#include "toolkit/scope_error.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qb {
namespace {

UserProfile sampleProfile(const char* name, const char* platform = "SPOTIFY")
{
    return read<UserProfile>(std::string(R"({"id":"u1","username":"anna","name":")") + name +
                             R"(","primaryPlatformId":")" + platform +
                             R"(","createdAt":"2024-03-10T12:34:56.789Z","updatedAt":"2024-03-11T00:00:00.000Z"})");
}

// Immediate changes reach the scope; no request is made, so no REST client is needed.
class ProfileScopeTest : public ::testing::Test {
protected:
    QWidget root;
    QWidget* view = new QWidget(&root);
    std::shared_ptr<ProfileStateController> controller = makeController<ProfileStateController>(nullptr);
    ProfileScope* scope = new ProfileScope(&root, controller);
};

TEST_F(ProfileScopeTest, SetAndClearReplaceTheWholeStateWithTheirLogLines)
{
    LogCapture log;
    controller->setProfile(sampleProfile("Anna"));
    EXPECT_EQ(ProfileScope::profileOf(view), sampleProfile("Anna"));
    EXPECT_EQ(ProfileScope::platformOf(view), QStringLiteral("SPOTIFY"));
    EXPECT_EQ(ProfileScope::stateOf(view).stateType, StateType::idle);

    controller->clearProfile();
    EXPECT_EQ(ProfileScope::stateOf(view), ProfileState{});
    EXPECT_EQ(ProfileScope::platformOf(view), std::nullopt);
    EXPECT_EQ(log.lines(LogLevel::info), QStringList{"[ProfileStateController] Profile set: Anna (@anna)"});
    EXPECT_TRUE(log.lines(LogLevel::debug).contains("[ProfileStateController] Profile cleared"));
}

TEST_F(ProfileScopeTest, EachAspectNotifiesOnlyItsOwnChange)
{
    testing::SignalCounter states(scope, &ProfileScope::stateChanged);
    // A view that only calls the controller follows the controller aspect alone.
    int controllerViewCalls = 0;
    ScopeLink<ProfileScope> controllerView(view, &ProfileScope::controllerChanged,
                                           [&](ProfileScope&) { ++controllerViewCalls; });
    ASSERT_EQ(controllerView.get(), scope);
    ASSERT_EQ(controllerViewCalls, 1);

    controller->setProfile(sampleProfile("Anna"));
    EXPECT_EQ(states.count(), 1);
    // An equal profile is an equal state: nobody hears of it.
    controller->setProfile(sampleProfile("Anna"));
    EXPECT_EQ(states.count(), 1);
    controller->setProfile(sampleProfile("Anna", "DEEZER"));
    EXPECT_EQ(states.count(), 2);
    EXPECT_EQ(controllerViewCalls, 1) << "a new profile reached a view of the controller";
    EXPECT_EQ(&ProfileScope::controllerOf(view), controller.get());
    // The scope object, as every scope hands out.
    EXPECT_EQ(&ProfileScope::scopeControllerOf(view), scope);

    auto next = makeController<ProfileStateController>(nullptr);
    scope->setController(next);
    EXPECT_EQ(controllerViewCalls, 2);
    EXPECT_EQ(&ProfileScope::controllerOf(view), next.get());
    // The borrowed controllers are their owner's to dispose of.
    delete scope;
    EXPECT_FALSE(controller->isDisposed());
    EXPECT_FALSE(next->isDisposed());
}

// Both scopes of the profile library name themselves when a view looks for them in vain.
TEST(ProfileLibraryScopes, AMissingScopeIsAWiringFault)
{
    QWidget lonely;
    const std::pair<std::function<void()>, const char*> lookups[] = {
        {[&] { (void)ProfileScope::platformOf(&lonely); }, "No ProfileScope widget ancestor found."},
        {[&] { (void)LastfmScope::stateOf(&lonely); }, "No LastfmScope widget ancestor found."},
    };
    for (const auto& [lookup, summary] : lookups) {
        try {
            lookup();
            ADD_FAILURE() << "no scope error: " << summary;
        } catch (const ScopeError& error) {
            EXPECT_EQ(error.summary(), summary);
        }
    }
}

} // namespace
} // namespace qb
