/*
 * Checks how a MorphScope finds tags by id and how it files, replaces and retires their flights.
 * FlightStage supplies the widgets, a default tag with the id "search" and a clock driven by hand.
 * A test launches a flight, changes or removes its tag, and then asks the scope what it holds
 * under an id. stage.time.advance moves the animation and stage.time.flush ends the turn, so a
 * check placed before the flush sees the state in between.
 */
#include "morph/flight/flight_stage.h"
#include "support/signal_counter.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace qb {
namespace {

using std::chrono::milliseconds;

class MorphScopeTest : public ::testing::Test {
protected:
    FlightStage stage;
};

TEST_F(MorphScopeTest, TagsUnderOneIdStack)
{
    MorphTag* first = stage.addTag("dup", QRectF(0, 0, 40, 40));
    MorphTag* second = stage.addTag("dup", QRectF(50, 0, 40, 40));
    MorphTag* third = stage.addTag("dup", QRectF(100, 0, 40, 40));
    EXPECT_EQ(&stage.scope->tagOf("dup"), third);

    // The middle tag goes first, because removing it must leave the top of the stack alone; only
    // the later removal of the top exposes the first tag again.
    delete second;
    EXPECT_EQ(&stage.scope->tagOf("dup"), third) << "an earlier tag leaving changes nothing";
    delete third;
    EXPECT_EQ(&stage.scope->tagOf("dup"), first) << "the latest falls back to the one before it";
    delete first;
    EXPECT_THROW(stage.scope->tagOf("dup"), std::logic_error);
    EXPECT_THROW(MorphScope::of(&stage.frame).tagOf("nobody"), std::logic_error);
}

TEST_F(MorphScopeTest, LookupOutsideAScope)
{
    QWidget loose;
    EXPECT_EQ(MorphScope::maybeOf(&loose), nullptr);
    EXPECT_THROW(MorphScope::of(&loose), ScopeError);
    EXPECT_EQ(MorphScope::maybeOf(stage.tag), stage.scope);
}

TEST_F(MorphScopeTest, AFlightOfAnInactiveTagIsReplacedByTheNextLaunch)
{
    const auto first = stage.launch();
    stage.time.advance(milliseconds(48));
    QWidget* content = stage.tag->child();
    // Unparenting makes the tag inactive without destroying it, so its flight stays filed under
    // the id but no longer counts as live. With no parent to delete the tag, the test does so at
    // its end.
    stage.tag->setParent(nullptr);
    EXPECT_FALSE(stage.tag->isTreeActive());
    EXPECT_EQ(stage.scope->liveFlightOf("search"), nullptr);
    EXPECT_EQ(stage.scope->flightFiledUnder("search"), first) << "the entry stays";

    MorphTag* replacement = stage.addTag("search", FlightStage::tagRect);
    const auto second = stage.launch();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->tag(), replacement);
    EXPECT_EQ(stage.scope->flightFiledUnder("search"), second);
    EXPECT_NE(content, nullptr);
    delete stage.tag;
}

TEST_F(MorphScopeTest, ATagWhoseIdChangesInFlightKeepsItsFlight)
{
    MorphTag* other = stage.addTag("other", QRectF(300, 500, 40, 40));
    const auto flight = stage.launch();
    const auto otherFlight = stage.launch(QStringLiteral("Other"), QStringLiteral("other"));
    stage.time.advance(milliseconds(48));

    MorphTag::Options options = stage.tag->options();
    options.id = QStringLiteral("renamed");
    stage.tag->setOptions(options);
    // The flight moves from "search" to "renamed" without a new launch, so the old id must come up
    // empty while the new one returns the same flight.
    EXPECT_EQ(stage.scope->liveFlightOf("renamed"), flight);
    EXPECT_EQ(stage.scope->liveFlightOf("search"), nullptr);
    EXPECT_EQ(flight->tagId(), QStringLiteral("renamed"));
    EXPECT_EQ(stage.scope->liveFlightOf("other"), otherFlight) << "another tag's flight stays where it is";
    EXPECT_EQ(&stage.scope->tagOf("renamed"), stage.tag);
    EXPECT_EQ(other->id(), QStringLiteral("other"));
}

TEST_F(MorphScopeTest, RetiredControllersAreDisposedAtTheEndOfTheTurnExceptTheLastLaunched)
{
    stage.addTag("other", QRectF(300, 500, 40, 40));
    const auto first = stage.launch();
    const auto second = stage.launch(QStringLiteral("Other"), QStringLiteral("other"));
    first->abort();
    EXPECT_FALSE(first->controllerDisposed()) << "not before the turn ends";
    stage.time.flush();
    EXPECT_TRUE(first->controllerDisposed());

    second->abort();
    stage.time.flush();
    EXPECT_FALSE(second->controllerDisposed()) << "skins may still read the last launched flight";
    EXPECT_EQ(stage.scope->retired().size(), 1);

    // This launch makes third the last launched flight, so second loses its exemption and is
    // disposed without a flush.
    const auto third = stage.launch();
    EXPECT_TRUE(second->controllerDisposed()) << "the next adoption disposes it";
    EXPECT_TRUE(stage.scope->retired().isEmpty());
    EXPECT_EQ(stage.scope->lastLaunched().value(), third);
}

TEST_F(MorphScopeTest, HidingAHiddenTagWithoutABumpRebuildsNothing)
{
    // The counter runs through the whole test: the two hides add 1 together, the two reveals 1
    // each and the last hide 1, which makes 4.
    testing::SignalCounter rebuilt(stage.tag, &MorphTag::rebuilt);
    stage.tag->hideForFlight();
    stage.tag->hideForFlight();
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_TRUE(stage.tag->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(stage.tag->geometry(), FlightStage::tagRect.toRect()) << "it keeps its place";

    MorphController controller([] {});
    // The axis (0.5, 0.5) is about 0.71 long, so (0, 1) replaces it, whereas (-30, 4) is kept as
    // given and not normalised.
    stage.tag->revealWithBump(&controller, QPointF(0.5, 0.5));
    EXPECT_EQ(stage.tag->impactAxis(), QPointF(0, 1)) << "an axis shorter than 1 px points down";
    stage.tag->revealWithBump(&controller, QPointF(-30, 4));
    EXPECT_EQ(stage.tag->impactAxis(), QPointF(-30, 4));
    stage.tag->hideForFlight();
    EXPECT_EQ(rebuilt.count(), 4) << "hiding drops a bump driver";
}

} // namespace
} // namespace qb
