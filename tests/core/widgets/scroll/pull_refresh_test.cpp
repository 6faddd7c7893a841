/*
 * These tests pull a list down with a simulated finger and follow the refresh from the pull to its
 * outcome, all on fake time. Two widgets are covered: one wraps the list and starts its refresh
 * after release, the other is installed in the list and starts it during the drag. Both report an
 * ordinary failure with a log line and a toast holding a retry notice, whose own retries are
 * tested too. The stages share a refresher whose flags choose how a refresh ends, so a test sets
 * them before it pulls.
 */
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/scroll/refresh_indicator.h"
#include "core/widgets/scroll/retry_notice.h"
#include "core/widgets/scroll/waveform_edge_refresh.h"
#include "core/widgets/scroll/waveform_refresh_control.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/states/waveform_loader.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_theme_scope.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"
#include "support/log_capture.h"
#include "support/offline_failure.h"
#include "support/recording_haptics.h"
#include "support/ui/test_host.h"
#include "toolkit/scroll/scroll_input.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/scroll_view.h"

#include <QAccessible>
#include <QLayout>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

using namespace std::chrono_literals;
using testing::TouchDrag;

// Far taller than the 600 pixel host, so the list has something to scroll.
class Rows : public QWidget {
public:
    QSize sizeHint() const override { return QSize(400, 2000); }
};

// A refresh that takes 100 ms of fake time and fails while `fail` is set (before returning, with `early`),
// or ends with a programming fault while `fault` is set.
struct Refresher {
    explicit Refresher(FakeTime& time) : time(time) {}
    QCoro::Task<> run()
    {
        // Counted before the wait, so calls tells how many refreshes began, not how many finished.
        ++calls;
        co_await time.sleep(100ms);
        // The flags are read after the wait, and fault wins when both are set.
        if (fault)
            throw std::logic_error("broken");
        if (fail)
            throw OfflineFailure(QStringLiteral("offline"));
    }
    RefreshControlSlot::OnRefresh callback()
    {
        // This lambda is no coroutine itself, so the early throw reaches the caller directly
        // instead of being stored in a task. It also happens before run(), so such an attempt is
        // not counted in calls. The lambda keeps a pointer to the refresher, which must outlive
        // the widget's use of it.
        return [this]() -> QCoro::Task<> {
            if (early)
                throw OfflineFailure(QStringLiteral("no network"));
            return run();
        };
    }
    FakeTime& time;
    int calls = 0;
    bool fail = false;
    bool early = false;
    bool fault = false;
};

// The order of the members matters. The refresher takes its clock from the host and the override
// refers to the haptics, so each is declared after what it uses and destroyed before it.
struct Stage {
    QList<ToastView*> toasts() const { return scopeOf<Toaster>(&host).views(); }
    // Looks only in the newest toast, and gives null when there is none.
    RetryNotice* notice() const { return toasts().isEmpty() ? nullptr : toasts().last()->findChild<RetryNotice*>(); }
    TestHost host{QSize(400, 600)};
    Refresher refresher{host.time()};
    RecordingHaptics haptics;
    ServiceOverride<Haptics> haptic{haptics};
};

struct EdgeStage : Stage {
    EdgeStage()
    {
        // Bouncing physics let the list be dragged past its top edge, which is what a pull is.
        list->setPhysics(std::make_shared<BouncingScrollPhysics>());
        list->setContent(new Rows);
        edge = host.place(new WaveformEdgeRefresh(refresher.callback(), list, 24));
        host.time().flush();
    }
    // Pulls down by `pull` with a finger (each step past the touch slop, so all of it counts), optionally back
    // by `back`, and lets go.
    void release(double pull, double back = 0)
    {
        TouchDrag drag(list, QPointF(200, 100));
        drag.moveBy(pull, 4);
        if (back)
            drag.moveBy(-back);
        drag.release();
    }
    void pullAndRelease(double pull, double back = 0)
    {
        release(pull, back);
        // Long enough for the start on the next frame, the 100 ms refresh and the hold of the
        // result mark.
        host.time().advance(1000ms);
    }
    ScrollView* list = new ScrollView;
    WaveformEdgeRefresh* edge;
};

// The distance at release decides, not the farthest one reached: 80 and then back by 10 lets go at
// 70 and starts nothing. Exactly 80 is enough, 79 is not.
TEST(WaveformEdgeRefresh, OnlyAPullHeldAtEightyRefreshes)
{
    const struct {
        double pull;
        double back;
        int calls;
    } cases[] = {{79, 0, 0}, {80, 10, 0}, {80, 0, 1}};
    for (const auto& c : cases) {
        EdgeStage stage;
        stage.pullAndRelease(c.pull, c.back);
        EXPECT_EQ(stage.refresher.calls, c.calls) << c.pull << " back " << c.back;
        EXPECT_EQ(stage.edge->pull(), 0);
    }
}

TEST(WaveformEdgeRefresh, ArmsAtEightyAndStartsOnTheFirstMoveAfterRelease)
{
    EdgeStage stage;
    TouchDrag drag(stage.list, QPointF(200, 100));
    drag.moveBy(20);
    drag.moveBy(60, 2);
    // The finger is still down at 20 + 60 = 80. Time passing arms the edge but must not start the
    // refresh.
    stage.host.time().advance(200ms);
    EXPECT_TRUE(stage.edge->armed());
    EXPECT_EQ(stage.edge->indicator()->opacity(), 1);
    EXPECT_EQ(stage.refresher.calls, 0);
    drag.release();
    stage.host.time().advance(16ms);
    EXPECT_EQ(stage.refresher.calls, 1);
    EXPECT_TRUE(stage.edge->refreshing());
    // Lets the running refresh finish while the stage still exists.
    stage.host.time().advance(1000ms);
}

TEST(WaveformEdgeRefresh, TheIndicatorFadesInWithThePull)
{
    EdgeStage stage;
    TouchDrag drag(stage.list, QPointF(200, 100));
    drag.moveBy(20);
    const struct {
        double pull;
        double opacity;
    } cases[] = {{40, 0.75}, {60, 1.0}};
    for (const auto& c : cases) {
        // Moves only by what is missing to the target, so the second case adds 60 - 40 = 20 to the
        // same drag.
        drag.moveBy(c.pull - stage.edge->pull());
        stage.host.time().advance(200ms);
        EXPECT_NEAR(stage.edge->pull(), c.pull, 0.01);
        EXPECT_NEAR(stage.edge->indicator()->opacity(), c.opacity, 0.01) << c.pull;
        EXPECT_EQ(stage.edge->indicator()->label(), QStringLiteral("Updating"));
    }
}

TEST(WaveformEdgeRefresh, NestedHorizontalListsNeverMoveTheIndicator)
{
    Stage stage;
    auto* outer = new ScrollView;
    outer->setPhysics(std::make_shared<BouncingScrollPhysics>());
    auto* strip = new ScrollView(AxisDirection::right);
    strip->setPhysics(std::make_shared<BouncingScrollPhysics>());
    auto* wide = new Rows;
    wide->setFixedSize(2000, 100);
    strip->setContent(wide);
    strip->setFixedHeight(100);
    outer->setContent(strip);
    auto* edge = stage.host.place(new WaveformEdgeRefresh(stage.refresher.callback(), outer));
    stage.host.time().flush();
    // The strip goes 90 past its own start, more than the 80 that would arm a vertical pull. The
    // edge has to ignore it, since the movement belongs to a nested list on the other axis.
    strip->jumpTo(-90);
    stage.host.time().advance(500ms);
    EXPECT_EQ(edge->pull(), 0);
    EXPECT_EQ(edge->indicator()->opacity(), 0);
}

TEST(WaveformEdgeRefresh, AFailureLeavesTheNoticeUntilTheNextPullStarts)
{
    EdgeStage stage;
    LogCapture log;
    stage.refresher.fail = true;
    stage.pullAndRelease(90);
    EXPECT_EQ(stage.edge->outcome(), std::nullopt) << "the mark goes after the hold";
    EXPECT_TRUE(log.contains(QStringLiteral("[WaveformEdgeRefresh] Refresh failed: offline")));
    ASSERT_EQ(stage.toasts().size(), 1);

    // A throw before the task is returned fails the same way; the new notice replaces the old one.
    stage.refresher.early = true;
    stage.pullAndRelease(90);
    EXPECT_TRUE(log.contains(QStringLiteral("[WaveformEdgeRefresh] Refresh failed: no network")));
    // Still one toast after two failures, so notices do not pile up.
    EXPECT_EQ(stage.toasts().size(), 1);

    stage.refresher.early = false;
    stage.refresher.fail = false;
    stage.release(90);
    // One frame is enough to start the refresh, and the old notice is already gone while it runs.
    // The 100 ms that follow complete it.
    stage.host.time().advance(16ms);
    EXPECT_TRUE(stage.edge->refreshing());
    EXPECT_TRUE(stage.toasts().isEmpty());
    stage.host.time().advance(100ms);
    EXPECT_EQ(stage.edge->outcome(), WaveformOutcome::success);
    EXPECT_EQ(stage.edge->indicator()->label(), QStringLiteral("Up to date"));
    EXPECT_TRUE(stage.toasts().isEmpty());
}

TEST(WaveformEdgeRefresh, PullingDuringTheHoldRemovesTheMarkAtOnce)
{
    EdgeStage stage;
    stage.release(90);
    // 16 ms to start and 100 ms to run, so the result has just arrived.
    stage.host.time().advance(116ms);
    ASSERT_EQ(stage.edge->outcome(), WaveformOutcome::success);
    stage.host.time().advance(300ms);
    TouchDrag again(stage.list, QPointF(200, 100));
    again.moveBy(40, 2);
    // No time passes between the move and this check: the pull itself clears the mark, not a
    // timer.
    EXPECT_EQ(stage.edge->outcome(), std::nullopt);
    EXPECT_GT(stage.edge->pull(), 0);
}

TEST(WaveformEdgeRefresh, ACompletionAfterTheViewWentTouchesNothing)
{
    EdgeStage stage;
    stage.refresher.fail = true;
    stage.release(90);
    stage.host.time().advance(16ms);
    ASSERT_EQ(stage.refresher.calls, 1);
    // The refresh is still waiting in its sleep here. It later wakes and throws, and that failure
    // must not raise a toast for a widget that is gone. The refresher belongs to the stage, so the
    // task can still use it.
    delete stage.edge;
    stage.host.time().advance(1000ms);
    EXPECT_TRUE(stage.toasts().isEmpty());
}

struct ControlStage : Stage {
    ControlStage()
    {
        control = new WaveformRefreshControl(refresher.callback());
        list->setPhysics(std::make_shared<BouncingScrollPhysics>());
        list->setContent(new Rows);
        // Here the control is installed in the list, and the list itself is placed in the host.
        list->setRefreshControl(control);
        host.place(list);
        host.time().flush();
    }
    // A pull far past the trigger, let go, and `settle` of time.
    void pullAndRelease(std::chrono::milliseconds settle)
    {
        TouchDrag drag(list, QPointF(200, 100));
        drag.moveBy(130, 6);
        drag.release();
        host.time().advance(settle);
    }
    ScrollView* list = new ScrollView;
    WaveformRefreshControl* control;
};

TEST(WaveformRefreshControl, StartsWhileTheDragGoesOnAndItsMarkIsGoneBeforeTheNextPull)
{
    ControlStage stage;
    TouchDrag drag(stage.list, QPointF(200, 100));
    drag.moveBy(130, 6);
    // The finger has not let go yet, but the refresh has begun and one haptic impact was given.
    // The edge version would still be waiting for the release.
    stage.host.time().advance(16ms);
    EXPECT_EQ(stage.refresher.calls, 1);
    EXPECT_EQ(stage.haptics.performed, QList<HapticFeedback>{HapticFeedback::mediumImpact});
    EXPECT_EQ(stage.control->indicator()->label(), QStringLiteral("Updating"));
    drag.release();
    stage.host.time().advance(100ms);
    EXPECT_EQ(stage.control->outcome(), WaveformOutcome::success);
    EXPECT_NE(stage.control->mode(), RefreshControlSlot::Mode::inactive) << "held open while the mark plays";
    stage.host.time().advance(2000ms);
    EXPECT_EQ(stage.control->mode(), RefreshControlSlot::Mode::inactive);

    TouchDrag again(stage.list, QPointF(200, 100));
    again.moveBy(40, 2);
    stage.host.time().flush();
    EXPECT_EQ(stage.control->outcome(), std::nullopt);
    // The mark must be gone from both the control and the loader that draws it, or the new pull
    // would open on the old result.
    EXPECT_EQ(stage.control->indicator()->loader()->outcome(), std::nullopt);
    again.release();
}

TEST(WaveformRefreshControl, AFailureLogsAndLeavesTheNotice)
{
    ControlStage stage;
    LogCapture log;
    stage.refresher.fail = true;
    // The refresh has ended by now, but its mark is still held, so the outcome can be read.
    stage.pullAndRelease(200ms);
    EXPECT_EQ(stage.control->outcome(), WaveformOutcome::failure);
    EXPECT_TRUE(log.contains(QStringLiteral("[WaveformRefreshControl] Refresh failed: offline")));
    EXPECT_EQ(stage.toasts().size(), 1);
    // Deleting the list takes its notice along. Time then runs on, so that anything still
    // scheduled would show itself.
    delete stage.list;
    EXPECT_TRUE(stage.toasts().isEmpty());
    stage.host.time().advance(1000ms);
}

TEST(RetryNotice, RetriesOnceAtATimeAndShowsHowItWent)
{
    EdgeStage stage;
    LogCapture log;
    stage.refresher.fail = true;
    stage.pullAndRelease(90);
    RetryNotice* notice = stage.notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title(), QStringLiteral("Could not update"));
    EXPECT_TRUE(notice->retryButton()->isVisibleTo(notice));

    // Pressed twice quickly: one retry, which fails again.
    notice->retryButton()->activate();
    // The second press arrives while the first retry is running and is dropped. The count of 2
    // below is the first pull plus one retry.
    notice->retry();
    EXPECT_EQ(notice->title(), QStringLiteral("Updating"));
    EXPECT_FALSE(notice->retryButton()->isVisibleTo(notice));
    stage.host.time().advance(100ms);
    EXPECT_EQ(stage.refresher.calls, 2);
    EXPECT_EQ(notice->outcome(), WaveformOutcome::failure);
    EXPECT_EQ(notice->title(), QStringLiteral("Could not update"));
    EXPECT_TRUE(notice->retryButton()->isVisibleTo(notice));
    EXPECT_TRUE(log.contains(QStringLiteral("[RefreshFailure] Retry failed: offline")));

    stage.refresher.fail = false;
    notice->retry();
    stage.host.time().advance(100ms);
    EXPECT_EQ(notice->title(), QStringLiteral("Up to date"));
    // The success stays up for the whole hold: one millisecond before its end the toast is still
    // there. The next millisecond ends the hold, and the further second lets the toast leave.
    stage.host.time().advance(WaveformResult::hold - 1ms);
    EXPECT_EQ(stage.toasts().size(), 1);
    stage.host.time().advance(1ms);
    stage.host.time().advance(1000ms);
    EXPECT_TRUE(stage.toasts().isEmpty());
}

TEST(RetryNotice, TheToastCarriesTheTitleAndRetryTakesItsGapAlong)
{
    const struct {
        QLocale::Language language;
        QString failed;
        QString updating;
    } cases[] = {{QLocale::English, "Could not update", "Updating"},
                 {QLocale::Russian, "Не удалось обновить", "Обновляем"}};
    for (const auto& c : cases) {
        EdgeStage stage;
        // The language is set before the failure, so the notice is made with the right strings.
        stage.host.localizations().setLocalizations(lookupAppLocalizations(QLocale(c.language)));
        stage.refresher.fail = true;
        stage.pullAndRelease(90);
        ASSERT_EQ(stage.toasts().size(), 1);
        ToastView* toast = stage.toasts().last();
        RetryNotice* notice = stage.notice();
        const auto* note = notice->findChild<KitText*>();
        ASSERT_NE(note, nullptr);
        const int w = notice->width();
        const struct {
            // With the button shown, the notice is taller than its note by the button and a gap of
            // 8. While updating, both are gone and only the note is left.
            QString title;
            int below; // what the notice holds under its note
        } phases[] = {{c.failed, 8 + notice->retryButton()->sizeHint().height()}, {c.updating, 0}};
        for (const auto& phase : phases) {
            EXPECT_EQ(toast->title(), phase.title);
            EXPECT_EQ(QAccessible::queryAccessibleInterface(toast)->text(QAccessible::Name), phase.title);
            // The notice starts with the note: no empty title line above it.
            EXPECT_EQ(notice->heightForWidth(w), note->heightForWidth(w) + phase.below) << phase.title.toStdString();
            // On the first pass this starts a retry and so brings about the second phase. On the
            // second pass a retry is already running, so the call does nothing.
            notice->retry();
            // Lays the notice out at once, so the next pass measures it with the button hidden.
            notice->layout()->activate();
        }
        // The last retry ends before the stage goes.
        stage.host.time().advance(200ms);
    }
}

TEST(RetryNotice, ACompletionAfterTheToastWentChangesNothing)
{
    EdgeStage stage;
    stage.refresher.fail = true;
    stage.pullAndRelease(90);
    ASSERT_NE(stage.notice(), nullptr);
    stage.notice()->retry();
    // The retry is still in its 100 ms wait. Removing the edge takes the toast away, and the later
    // failure must not bring one back.
    delete stage.edge;
    stage.host.time().advance(2000ms);
    EXPECT_TRUE(stage.toasts().isEmpty());
    EXPECT_EQ(stage.refresher.calls, 2);
}

// A programming fault is no outcome to show as a failed refresh: it reaches the crash reporter.
TEST(PullRefresh, AFaultInTheRefreshReachesTheCrashReporter)
{
    {
        EdgeStage stage;
        LogCapture log;
        stage.refresher.fault = true;
        stage.pullAndRelease(90);
        EXPECT_EQ(log.lines(LogLevel::error), QStringList{QStringLiteral("edge refresh | broken")});
        // No warning means the fault was not logged as a failed refresh, which would also have
        // left a notice.
        EXPECT_EQ(log.lines(LogLevel::warning), QStringList());
        EXPECT_TRUE(stage.toasts().isEmpty());
    }
    {
        // The same fault through the other widget, which reports it under its own label.
        ControlStage stage;
        LogCapture log;
        stage.refresher.fault = true;
        stage.pullAndRelease(1000ms);
        EXPECT_EQ(log.lines(LogLevel::error), QStringList{QStringLiteral("refresh control | broken")});
        EXPECT_EQ(log.lines(LogLevel::warning), QStringList());
        EXPECT_TRUE(stage.toasts().isEmpty());
    }
}

} // namespace
} // namespace qb
