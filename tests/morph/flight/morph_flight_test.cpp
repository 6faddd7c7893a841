/*
 * Takes whole flights through the stage's window: launch hides the tag and puts an entry in the
 * overlay, a close hands back to the tag and then lets the spring settle, and an abort or the loss
 * of the scope ends everything at once. The tests stop the clock at chosen points on that path and
 * check that tag, overlay entry, history entry and controller agree. Settling after a close
 * matters where a tag is used again, since a launch during the landing returns the old flight.
 */
#include "core/utils/async/spawn_detached.h"
#include "morph/flight/flight_stage.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using std::chrono::milliseconds;

class MorphFlightTest : public ::testing::Test {
protected:
    FlightStage stage;
};

TEST_F(MorphFlightTest, ACloseBeforeTheFirstFrameLandsInsideTheCall)
{
    // No frame has run, so the spring is still at 0, where a close wants it. There is nothing to
    // animate, and the landing and the finish both happen inside `close`.
    const auto flight = stage.launch();
    ASSERT_TRUE(stage.tag->isHidden());
    ASSERT_NE(flight->entry(), nullptr);

    flight->close();
    EXPECT_TRUE(flight->finished());
    EXPECT_TRUE(flight->controller().handedOff());
    EXPECT_FALSE(stage.tag->isHidden());
    EXPECT_EQ(stage.tag->bumpController(), nullptr) << "finalizing clears the bump";
    EXPECT_EQ(flight->entry(), nullptr);
    EXPECT_TRUE(flight->isDone());
    EXPECT_FALSE(flight->hasHistoryEntry());
}

struct CloseCase {
    double distance;
    double velocity;
};

TEST_F(MorphFlightTest, ACloseAtRestStartsFasterTheFartherTheCentresLie)
{
    const QPointF tagCentre = FlightStage::tagRect.center();
    for (const CloseCase each : {CloseCase{640, -4.75}, CloseCase{100, -1.875}, CloseCase{320, -2.5}}) {
        stage.targetRect = QRectF(0, 0, 300, 48);
        // Shifted along x only, so the distance between the centres is exactly the case's. The
        // tag's centre is (120, 520), and 640 puts the target's at (760, 520).
        stage.targetRect.moveCenter(tagCentre + QPointF(each.distance, 0));
        const auto flight = stage.launch();
        stage.settle(*flight);
        ASSERT_EQ(flight->controller().value(), 1);

        flight->close();
        EXPECT_NEAR(flight->controller().velocity(), each.velocity, 1e-9) << each.distance;
        // Two frames let the velocity drift from its starting value; a second close that started
        // the spring anew would show as a jump.
        stage.time.advance(milliseconds(32));
        const double velocity = flight->controller().velocity();
        flight->close();
        EXPECT_EQ(flight->controller().velocity(), velocity) << "a second close changes nothing";
        stage.settle(*flight);
        // The next round launches from the same tag and needs a new flight, so this one must have
        // ended.
        EXPECT_TRUE(flight->finished());
    }
}

TEST_F(MorphFlightTest, LandingHandsOffToTheTagAndOpeningAgainTakesItBack)
{
    const auto flight = stage.launch(QStringLiteral("Search"));
    stage.settle(*flight);
    flight->close();
    // Landing lasts from the hand-off until the spring rests. `settle` would run past it, so the
    // frames are stepped here.
    while (!flight->isLanding())
        stage.time.advance(milliseconds(16));
    EXPECT_FALSE(stage.tag->isHidden());
    EXPECT_EQ(stage.tag->bumpController(), &flight->controller());
    EXPECT_EQ(flight->entry(), nullptr);
    EXPECT_TRUE(flight->controller().isAnimating()) << "the bump rides the settling spring";

    // The same tag launched while landing opens the very flight again, under the new label.
    const auto again = stage.launch(QStringLiteral("Find"));
    // The same object, not an equal one: holders of the first pointer follow the flight as it
    // opens again.
    EXPECT_EQ(again, flight);
    EXPECT_EQ(flight->label(), QStringLiteral("Find"));
    EXPECT_TRUE(flight->isAirborne());
    EXPECT_TRUE(stage.tag->isHidden());
    ASSERT_NE(flight->entry(), nullptr);
    EXPECT_EQ(flight->entry()->accessibleName(), QStringLiteral("Find"));
    stage.settle(*flight);
    // Landing alone does not complete a flight; opened again, it still owes its one completion.
    EXPECT_FALSE(flight->isDone());
    EXPECT_FALSE(flight->finished());
}

TEST_F(MorphFlightTest, AbortInTheAirShowsTheTagAtOnceAndCompletesDoneOnce)
{
    const auto flight = stage.launch();
    stage.time.advance(milliseconds(64));
    int completions = 0;
    // The lambda is a temporary, gone after this statement, so the coroutine gets all it needs as
    // parameters, which live in its frame. It is waiting on `done` before the abort comes.
    spawnDetached(
        [](std::shared_ptr<MorphFlight> f, int* count) -> QCoro::Task<> {
            co_await f->done();
            ++*count;
        }(flight, &completions),
        QStringLiteral("test"));

    flight->abort();
    EXPECT_FALSE(stage.tag->isHidden());
    EXPECT_EQ(stage.tag->bumpController(), nullptr);
    EXPECT_EQ(flight->entry(), nullptr);
    EXPECT_FALSE(flight->controller().isAnimating());
    // Completed within `abort`, with no frame in between.
    EXPECT_EQ(completions, 1);
    // Noted after the first abort, so that a second one adding the flight to the retired list
    // again would show.
    const auto retired = stage.scope->retired().size();
    flight->abort();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stage.scope->retired().size(), retired) << "a second abort does nothing";
}

TEST_F(MorphFlightTest, ReducedMotionSwitchesTheFlyingSurfaceToInstant)
{
    const auto flight = stage.launch();
    stage.time.advance(milliseconds(48));
    stage.motion.setDisableAnimations(true);
    // The spring changes as soon as the setting does, without waiting for a frame or the next
    // open.
    EXPECT_EQ(flight->controller().spring(), MorphMotion::instant().openSpring.description());
    stage.settle(*flight);
    flight->close();
    // Under normal motion a close at rest starts with a push towards the tag; instant motion
    // leaves it out.
    EXPECT_EQ(flight->controller().velocity(), 0);
}

TEST_F(MorphFlightTest, BackClosesTheOpenFlightAndThePageStays)
{
    const auto pages = stage.navigator->navigator().pages();
    const auto flight = stage.launch();
    stage.settle(*flight);
    ASSERT_TRUE(flight->hasHistoryEntry());

    // The flight's history entry takes the request, so the navigator has no page to pop.
    EXPECT_TRUE(stage.navigator->requestBack());
    EXPECT_EQ(flight->controller().target(), 0);
    EXPECT_FALSE(flight->hasHistoryEntry());
    EXPECT_EQ(stage.navigator->navigator().pages(), pages);
    EXPECT_FALSE(stage.page->interceptBack()) << "the entry went with the back request";

    // Opening again puts the entry back; the caller's own close takes it off without a second close.
    flight->open();
    EXPECT_TRUE(flight->hasHistoryEntry());
    stage.settle(*flight);
    // Here the close comes first and removes the entry, the reverse of a back request, where the
    // entry's removal brings the close.
    flight->close();
    EXPECT_FALSE(flight->hasHistoryEntry());
    EXPECT_FALSE(stage.page->interceptBack());
}

TEST_F(MorphFlightTest, ClosingThePageWhileItsFlightIsOpen)
{
    const auto flight = stage.launch();
    stage.settle(*flight);
    stage.navigator->navigator().change([](Pages) {
        return Pages{std::make_shared<AdaptivePage>(AdaptivePage::Options{.name = QStringLiteral("other")})};
    });
    // The stage holds a reference of its own; without dropping it the page would outlive its
    // removal from the navigator.
    stage.page.reset();
    stage.time.advance(milliseconds(1000));
    // Widgets deleted later go only when these events are sent. The tag is a child of the page's
    // widget and goes with it, leaving the flight without one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(flight->tag(), nullptr);
    // With no tag to hand back to, the close must still run to its end.
    flight->close();
    stage.settle(*flight);
    EXPECT_TRUE(flight->finished());
}

TEST_F(MorphFlightTest, DisposingTheScopeAbortsAFlightInTheAir)
{
    const auto flight = stage.launch();
    stage.time.advance(milliseconds(64));
    // Leaves the stage's guarded pointer null, so its destructor does not delete the scope again.
    delete stage.scope.data();
    EXPECT_TRUE(flight->finished());
    EXPECT_TRUE(flight->isDone());
    EXPECT_TRUE(flight->controllerDisposed());
    EXPECT_FALSE(stage.tag->isHidden());
    // Time runs on after the controller is disposed: a frame callback left behind would run here.
    stage.time.advance(milliseconds(100));
}

} // namespace
} // namespace qb
