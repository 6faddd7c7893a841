/*
 * These tests drive a reaction's feedback pulse on fake time and read its intensity, progress and
 * surge between steps. A pulse starts with play() and then runs by itself as the clock advances,
 * until it ends or cancel() drops it. The last test checks the static curve functions on plain
 * numbers, with no clock.
 */
#include "core/widgets/reaction/reaction_feedback.h"
#include "support/fake_time.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

TEST(ReactionFeedbackTest, ARepeatWithinTheWindowPlaysSofter)
{
    // The window closes at exactly 1100 ms: 1099 still plays at 0.65, 1100 is back at 1.0. A
    // different reaction inside the window gets full intensity.
    const struct {
        std::chrono::milliseconds gap;
        Reaction second;
        double intensity;
    } cases[] = {
        {500ms, Reaction::fire, 0.65},
        {1099ms, Reaction::fire, 0.65},
        {1100ms, Reaction::fire, 1.0},
        {500ms, Reaction::good, 1.0},
        // Maybe is skip.
        {500ms, Reaction::maybe, 1.0},
    };
    for (const auto& c : cases) {
        FakeTime time;
        ReactionFeedback feedback;
        feedback.play(Reaction::fire);
        time.advance(c.gap);
        feedback.play(c.second);
        EXPECT_DOUBLE_EQ(feedback.intensity(), c.intensity) << c.gap.count();
    }
}

TEST(ReactionFeedbackTest, OnlyFireSurgesAndOnlyMidPulse)
{
    for (Reaction reaction : {Reaction::skip, Reaction::maybe, Reaction::good, Reaction::fire}) {
        FakeTime time;
        ReactionFeedback feedback;
        feedback.play(reaction);
        EXPECT_EQ(feedback.surge(), 0);
        double peak = 0;
        // 60 frames of 16 ms make 960 ms, longer than the 840 ms pulse of fire, so the pulse has
        // ended before the checks below.
        for (int frame = 0; frame < 60; ++frame) {
            time.advance(16ms);
            peak = std::max(peak, feedback.surge());
        }
        EXPECT_EQ(feedback.progress(), 1);
        EXPECT_EQ(feedback.surge(), 0);
        EXPECT_FALSE(feedback.ticking());
        EXPECT_NEAR(peak, reaction == Reaction::fire ? 1.0 : 0.0, 0.01) << int(reaction);
    }
}

TEST(ReactionFeedbackTest, PulsesLastPerReactionAndTickAsTheyRun)
{
    FakeTime time;
    ReactionFeedback feedback;
    int ticks = 0;
    QObject::connect(&feedback, &ReactionFeedback::changed, [&] { ++ticks; });
    feedback.play(Reaction::maybe);
    EXPECT_EQ(feedback.current(), Reaction::skip);
    time.advance(280ms);
    EXPECT_NEAR(feedback.progress(), 0.5, 0.03);
    EXPECT_GT(ticks, 10);
    feedback.cancel();
    EXPECT_EQ(feedback.current(), std::nullopt);
    EXPECT_FALSE(feedback.ticking());
    EXPECT_EQ(ReactionFeedback::durationOf(Reaction::good), 600ms);
    EXPECT_EQ(ReactionFeedback::durationOf(Reaction::fire), 840ms);
}

TEST(ReactionFeedbackTest, EnvelopeRisesHoldsAndFalls)
{
    EXPECT_EQ(ReactionFeedback::ease(0.2, 0.4, 0.1), 0);
    // 0.3 lies halfway from 0.2 to 0.4, hence 0.5.
    EXPECT_DOUBLE_EQ(ReactionFeedback::ease(0.2, 0.4, 0.3), 0.5);
    EXPECT_EQ(ReactionFeedback::ease(0.2, 0.4, 0.9), 1);
    // 0.45 falls in the hold between 0.38 and 0.52; 0.96 is past the end at 0.95.
    EXPECT_EQ(ReactionFeedback::envelope(0.45, 0.12, 0.38, 0.52, 0.95), 1);
    EXPECT_EQ(ReactionFeedback::envelope(0.96, 0.12, 0.38, 0.52, 0.95), 0);
}

} // namespace
} // namespace qb
