/*
 * Runs the updates controller against a scripted updater and checks the states it passes through,
 * from the check and the download to ready, failure or nothing newer. The fake updater supplies
 * the offer, the percentages and the failures, and counts checks and restarts. Most tests record
 * each signalled state through follow() and compare the full list. The tests at the end hold a
 * download open and ask for a second operation meanwhile: operations run one after another, but
 * their conditions are judged when they are asked for.
 */
#include "core/app/updates/app_updater.h"
#include "core/app/updates/updates_state_controller.h"
#include "core/app/updates/velopack_updater.h"
#include "core/utils/controllers/make_controller.h"
#include "core/utils/errors/describe.h"
#include "support/await_task.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/ui/fake_updater.h"

#include "core/app/settings_test_support.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

const UpdateOffer kOffer{QStringLiteral("1.5.0"), QStringLiteral("- faster mail")};

class UpdatesTest : public testing::SettingsTest {
protected:
    // Records every state the controller passes through from now on.
    void follow(const std::shared_ptr<UpdatesStateController>& controller)
    {
        // The receiver is the connection's context, so recording stops when the fixture goes. The
        // lambda takes a raw pointer because the connection belongs to the controller; a shared
        // pointer in it would make the controller keep itself alive.
        QObject::connect(controller.get(), &ControllerBase::stateChanged, &_receiver,
                         [this, c = controller.get()] { _seen.append(c->state()); });
    }
    const QList<UpdatesState>& seen() const { return _seen; }

    LogCapture log;
    std::shared_ptr<FakeUpdater> updater = std::make_shared<FakeUpdater>();

private:
    QObject _receiver;
    QList<UpdatesState> _seen;
};

// Builds the state expected while a sync runs. Fields not named keep their defaults, so it is not
// ready and has no error. Tests copy it and change a few fields to describe an end state.
UpdatesState loadingWith(std::optional<UpdateOffer> offer, std::optional<int> progress)
{
    return {.currentVersion = QStringLiteral("1.4.0"),
            .stateType = StateType::loading,
            .offer = std::move(offer),
            .progress = progress};
}

TEST_F(UpdatesTest, WithoutAnUpdaterSelfUpdateIsOff)
{
    // A build without the Velopack runtime attaches to nothing and returns null, which is a normal
    // result told at info level, not an error.
    EXPECT_EQ(awaitTask(VelopackUpdater::attach()), nullptr);
    EXPECT_EQ(log.lines(LogLevel::info),
              QStringList{QStringLiteral("Velopack: not an installed copy, self-update is off (this build has no "
                                         "Velopack runtime)")});

    const auto controller = makeController<UpdatesStateController>(nullptr);
    // With no updater there is no version to show either, so the state equals a default one.
    EXPECT_EQ(controller->state(), UpdatesState{});
    follow(controller);
    awaitTask(controller->sync());
    awaitTask(controller->restart());
    // Neither call signals even a loading state, so a view never shows activity for a feature that
    // is off.
    EXPECT_TRUE(seen().isEmpty());
}

TEST_F(UpdatesTest, ASyncDownloadsTheOfferUntilItIsReady)
{
    updater->offer = kOffer;
    updater->progress = {35, 100};
    const auto controller = makeController<UpdatesStateController>(updater);
    // The current version is there from the start, before a sync has been asked for.
    EXPECT_EQ(controller->state(), UpdatesState{.currentVersion = QStringLiteral("1.4.0")});
    follow(controller);
    awaitTask(controller->sync());

    // Once ready, the offer stays but the progress is empty again rather than 100.
    UpdatesState ready = loadingWith(kOffer, std::nullopt);
    ready.stateType = StateType::success;
    ready.ready = true;
    // The 0 is not among the scripted percentages: it marks the moment when the offer is known and
    // the download begins.
    EXPECT_EQ(seen(), (QList<UpdatesState>{loadingWith(std::nullopt, std::nullopt), loadingWith(kOffer, 0),
                                           loadingWith(kOffer, 35), loadingWith(kOffer, 100), ready}));

    // Ready: another sync does nothing; a restart that fails keeps the update ready.
    awaitTask(controller->sync());
    EXPECT_EQ(seen().size(), 5);
    awaitTask(controller->restart());
    EXPECT_EQ(updater->restarts, 1);
    // Failure and ready can hold at once, so a failed phase does not mean that no update is
    // waiting.
    EXPECT_EQ(controller->state().stateType, StateType::failure);
    EXPECT_TRUE(controller->state().ready);
    EXPECT_EQ(describe(controller->state().error), QStringLiteral("FeedDown: 503"));
    EXPECT_TRUE(log.contains(QStringLiteral("[UpdatesStateController] Restart failed: FeedDown: 503")));
}

TEST_F(UpdatesTest, ASyncWithoutANewerReleaseSucceedsWithNoOffer)
{
    const auto controller = makeController<UpdatesStateController>(updater);
    follow(controller);
    // With nothing ready the restart never reaches the updater and signals nothing: the list below
    // holds only the two states of the sync.
    awaitTask(controller->restart());
    EXPECT_EQ(updater->restarts, 0);
    awaitTask(controller->sync());
    // Success with no offer and ready still false, so success alone does not mean that there is
    // something to install.
    UpdatesState done = loadingWith(std::nullopt, std::nullopt);
    done.stateType = StateType::success;
    EXPECT_EQ(seen(), (QList<UpdatesState>{loadingWith(std::nullopt, std::nullopt), done}));
}

TEST_F(UpdatesTest, AFailedSyncKeepsTheOfferAndTheNextOneStartsOver)
{
    updater->offer = kOffer;
    updater->progress = {35};
    updater->downloadFailsAfterProgress = true;
    const auto controller = makeController<UpdatesStateController>(updater);
    awaitTask(controller->sync());
    EXPECT_EQ(controller->state().stateType, StateType::failure);
    EXPECT_EQ(controller->state().offer, kOffer);
    // The download had reached 35, but a failure clears the progress while the offer stays known.
    EXPECT_EQ(controller->state().progress, std::nullopt);
    EXPECT_FALSE(controller->state().ready);
    EXPECT_EQ(describe(controller->state().error), QStringLiteral("FeedDown: 503"));
    EXPECT_TRUE(log.contains(QStringLiteral("[UpdatesStateController] Sync failed: FeedDown: 503")));

    updater->downloadFailsAfterProgress = false;
    // Ready is still false after the failure, so this sync is not skipped. It also clears the old
    // error, which would otherwise remain beside a success.
    awaitTask(controller->sync());
    EXPECT_EQ(controller->state().stateType, StateType::success);
    EXPECT_EQ(controller->state().error, nullptr);
    EXPECT_TRUE(controller->state().ready);
}

// Not one of our failures, still the failure path: the state never stays loading.
TEST_F(UpdatesTest, AFaultOfTheUpdaterEndsTheSyncInFailureAndIsReported)
{
    updater->checkHasABug = true;
    const auto controller = makeController<UpdatesStateController>(updater);
    awaitTask(controller->sync());
    EXPECT_EQ(controller->state().stateType, StateType::failure);
    EXPECT_EQ(describe(controller->state().error), QStringLiteral("feed parser bug"));
    // A fault is reported as "controller | operation | message" at error level, unlike the "Sync
    // failed" text for FeedDown. The whole list is compared, so reporting it twice would fail too.
    EXPECT_EQ(log.lines(LogLevel::error), QStringList{"UpdatesStateController | Sync | feed parser bug"});
}

// Conditions hold when an operation is asked for: a restart asked mid-download finds nothing ready and
// never runs, not even once the download it waited behind is ready.
TEST_F(UpdatesTest, ARestartAskedDuringADownloadDoesNothingEvenAfterItEndsReady)
{
    updater->offer = kOffer;
    updater->progress = {35};
    // An unresolved result keeps the download open after its last percentage until the test calls
    // resolve().
    updater->held = SharedResult<void>::create();
    const auto controller = makeController<UpdatesStateController>(updater);
    // The sync runs up to the held download without being awaited, so 35 is already visible on the
    // next line. The assertion ends the test if it is not, since the rest relies on a download
    // being under way.
    auto syncing = controller->sync();
    ASSERT_EQ(controller->state().progress, 35);

    // Ready is false at this moment, which settles the matter. If the condition were read when the
    // restart's turn came, it would find ready true and the count below would be 1.
    auto restarting = controller->restart();
    updater->held->resolve();
    awaitTask(std::move(syncing));
    awaitTask(std::move(restarting));
    EXPECT_TRUE(controller->state().ready);
    EXPECT_EQ(controller->state().stateType, StateType::success);
    EXPECT_EQ(updater->restarts, 0);
}

// A sync asked while one downloads is queued behind it and checks the feed again, although the first
// one has made an update ready by the time its turn comes.
TEST_F(UpdatesTest, ASecondSyncAskedDuringOneRunsAfterItAsAFreshCheck)
{
    updater->offer = kOffer;
    updater->progress = {35};
    updater->held = SharedResult<void>::create();
    const auto controller = makeController<UpdatesStateController>(updater);
    follow(controller);
    auto first = controller->sync();
    // Accepted because nothing is ready yet; the same call after the download had ended would do
    // nothing. It waits its turn, so the feed has been checked only once so far.
    auto second = controller->sync();
    EXPECT_EQ(updater->checks, 1);

    // The first sync already has its offer, so this change reaches only the queued one.
    updater->offer = std::nullopt; // the second check finds nothing newer
    updater->held->resolve();
    awaitTask(std::move(first));
    awaitTask(std::move(second));
    EXPECT_EQ(updater->checks, 2);

    UpdatesState ready = loadingWith(kOffer, std::nullopt);
    ready.stateType = StateType::success;
    ready.ready = true;
    // While the second check runs, the offer and the ready flag of the first stay visible; only
    // the phase changes.
    UpdatesState checkingAgain = ready;
    checkingAgain.stateType = StateType::loading;
    // Finding nothing newer clears the offer but not ready, which still stands from the first
    // download.
    UpdatesState nothingNewer = ready;
    nothingNewer.offer = std::nullopt;
    EXPECT_EQ(seen(), (QList<UpdatesState>{loadingWith(std::nullopt, std::nullopt), loadingWith(kOffer, 0),
                                           loadingWith(kOffer, 35), ready, checkingAgain, nothingNewer}));
}

} // namespace
} // namespace qb
