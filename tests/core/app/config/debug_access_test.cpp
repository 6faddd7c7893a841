#include "core/app/config/debug_access.h"
#include "support/await_task.h"
#include "support/fake_time.h"
#include "support/memory_preferences.h"

#include "support/signal_counter.h"
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

const QString kUnlocked = QStringLiteral("debug.unlocked");

TEST(DebugAccess, StartsFromTheStoredSwitch)
{
    EXPECT_FALSE(DebugAccess(std::make_shared<MemoryPreferences>()).value());
    EXPECT_TRUE(DebugAccess(std::make_shared<MemoryPreferences>(QVariantMap{{kUnlocked, true}})).value());
    EXPECT_TRUE(
        DebugAccess(std::make_shared<MemoryPreferences>(QVariantMap{{kUnlocked, QStringLiteral("true")}})).value());
}

// Knocks at the given times after the first; what each returns, and the switch afterwards.
TEST(DebugAccess, EveryPairOfKnocksWithinThreeSecondsToggles)
{
    const struct {
        const char* name;
        std::vector<std::chrono::milliseconds> gaps; // before each knock after the first
        std::vector<bool> returns;
        bool unlocked;
    } cases[] = {
        {"a second knock at 2.9 s", {2900ms}, {false, true}, true},
        {"a second knock at exactly 3 s", {3000ms}, {false, true}, true},
        {"a second knock at 3.1 s", {3100ms}, {false, false}, false},
        {"a late knock starts a new pair", {3100ms, 1000ms}, {false, false, true}, true},
        {"three knocks toggle once", {1000ms, 1000ms}, {false, true, false}, true},
        {"four knocks toggle twice", {500ms, 500ms, 500ms}, {false, true, false, true}, false},
    };
    for (const auto& c : cases) {
        FakeTime time;
        auto store = std::make_shared<MemoryPreferences>();
        DebugAccess access(store);
        testing::SignalCounter changed(&access, &Notifier::changed);
        std::vector<bool> returns{awaitTask(access.knock())};
        for (auto gap : c.gaps) {
            time.advance(gap);
            returns.push_back(awaitTask(access.knock()));
        }
        EXPECT_EQ(returns, c.returns) << c.name;
        EXPECT_EQ(access.value(), c.unlocked) << c.name;
        const int toggles = int(std::count(c.returns.begin(), c.returns.end(), true));
        EXPECT_EQ(changed.count(), toggles) << c.name;
        EXPECT_EQ(store->getBool(kUnlocked), toggles ? std::optional(c.unlocked) : std::nullopt) << c.name;
    }
}

TEST(DebugAccess, AFailedWriteFailsTheKnockAndKeepsTheNewValue)
{
    FakeTime time;
    auto store = std::make_shared<MemoryPreferences>();
    DebugAccess access(store);
    EXPECT_FALSE(awaitTask(access.knock()));
    store->setFailing(true);
    time.advance(100ms);
    EXPECT_ANY_THROW(awaitTask(access.knock()));
    EXPECT_TRUE(access.value());
    EXPECT_FALSE(store->contains(kUnlocked));
}

} // namespace
} // namespace qb
