#include "core/utils/process_service.h"
#include "support/fake_time.h"
#include "support/log_capture.h"
#include "support/offline_failure.h"
#include "support/recording_haptics.h"
#include "toolkit/scroll/refresh_control_slot.h"
#include "toolkit/scroll/scroll_input.h"
#include "toolkit/scroll/scroll_physics.h"
#include "toolkit/scroll/scroll_view.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

using namespace std::chrono_literals;
using Mode = RefreshControlSlot::Mode;

class Column : public QWidget {
public:
    QSize sizeHint() const override { return QSize(400, 1000); }
};

// A refresh that runs until the test ends it.
struct PendingRefresh {
    QCoro::Task<> run()
    {
        ++started;
        co_await done->wait();
    }
    int started = 0;
    std::shared_ptr<SharedResult<void>> done = SharedResult<void>::create();
};

// A shown view whose slot runs a pending refresh.
struct SlotStage {
    SlotStage()
    {
        view.resize(400, 300);
        view.setPhysics(std::make_shared<BouncingScrollPhysics>());
        view.setContent(new Column);
        view.setRefreshControl(slot);
        view.show();
    }
    FakeTime time;
    RecordingHaptics haptics;
    ServiceOverride<Haptics> haptic{haptics};
    PendingRefresh refresh;
    ScrollView view;
    RefreshControlSlot* slot = new RefreshControlSlot([this] { return refresh.run(); });
};

TEST(RefreshControlSlot, ArmsAtTheTriggerWhileTheDragGoesOnHoldsItsExtentThenComesToRest)
{
    SlotStage stage;
    FakeTime& time = stage.time;
    const RecordingHaptics& haptics = stage.haptics;
    const PendingRefresh& refresh = stage.refresh;
    ScrollView& view = stage.view;
    RefreshControlSlot* slot = stage.slot;

    testing::TouchDrag finger(&view, {100, 50});
    finger.moveBy(79, 4);
    time.flush();
    EXPECT_EQ(slot->mode(), Mode::drag);
    EXPECT_EQ(slot->pulledExtent(), 79);
    EXPECT_EQ(slot->height(), 79);

    finger.moveBy(1);
    EXPECT_EQ(slot->mode(), Mode::armed);
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::mediumImpact});
    EXPECT_EQ(refresh.started, 0) << "the refresh starts after this frame";
    time.flush();
    EXPECT_EQ(refresh.started, 1);
    // The area opened in front of the content without moving anything on screen.
    EXPECT_EQ(slot->heldExtent(), 56);
    EXPECT_EQ(slot->pulledExtent(), 80);
    EXPECT_EQ(view.pixels(), -24);

    finger.release();
    time.advance(1000ms);
    EXPECT_EQ(view.pixels(), 0);
    EXPECT_EQ(slot->mode(), Mode::refresh);
    EXPECT_EQ(slot->height(), 56);

    refresh.done->resolve();
    time.flush();
    EXPECT_EQ(slot->heldExtent(), 0);
    time.advance(1000ms);
    EXPECT_EQ(slot->mode(), Mode::inactive);
    EXPECT_FALSE(slot->isVisible());
    EXPECT_EQ(view.pixels(), 0);
    EXPECT_EQ(haptics.performed.size(), 1);
}

// Handed on by the slot, a refresh that fails ordinarily has shown it through its own state and is not
// reported again; a fault reaches the crash reporter. Either way the held area is let go.
TEST(RefreshControlSlot, ReportsAFaultOfItsRefreshButNotAnOrdinaryFailure)
{
    const struct {
        std::exception_ptr error;
        QStringList reported;
    } cases[] = {
        {std::make_exception_ptr(OfflineFailure()), {}},
        {std::make_exception_ptr(std::logic_error("broken")), {QStringLiteral("refresh control | broken")}},
    };
    for (const auto& c : cases) {
        SlotStage stage;
        LogCapture log;
        testing::TouchDrag finger(&stage.view, {100, 50});
        finger.moveBy(80, 4);
        stage.time.flush();
        ASSERT_EQ(stage.refresh.started, 1);

        stage.refresh.done->fail(c.error);
        stage.time.flush();
        EXPECT_EQ(stage.slot->heldExtent(), 0);
        EXPECT_EQ(log.lines(LogLevel::error), c.reported);
        finger.release();
        stage.time.advance(1000ms);
    }
}

} // namespace
} // namespace qb
