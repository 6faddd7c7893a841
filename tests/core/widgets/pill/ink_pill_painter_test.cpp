/*
 * Checks where an ink pill is drawn, how far it grows and what colour it takes. The first tests
 * need no widget: a stage ties a painter to its own pill host, a fake clock moves the lift or a
 * reaction's surge forward, and the result is read as a rectangle or as pixels counted in a
 * transparent image. A recording track then shows who draws the pill once a track is set. The last
 * tests use the selector fixture, where the lift mode, a changing wash and the channel come into
 * play.
 */
#include "core/app/config/pill_lift_controller.h"
#include "core/app/theme/app_palette.h"
#include "core/widgets/pill/ink_pill_track.h"
#include "core/widgets/reaction/reaction_feedback.h"
#include "morph/skin/morph_pane_channel.h"
#include "morph/widgets/morph_pill_host.h"
#include "pill_test_support.h"
#include "support/await_task.h"
#include "toolkit/color_math.h"

#include <QImage>
#include <QPainter>

namespace qb {
namespace {

using namespace std::chrono_literals;

const QColor kPillInk(40, 90, 200);
const QColor kWash(250, 10, 10);

// A painter over a host that rests (or is held) at the centre of the first of 100 px slots.
struct PainterStage {
    explicit PainterStage(InkPillLift lift, double slot = 100)
    {
        host.jumpTo(slot / 2);
        // The painter is given the address of this stage's own host, so the stage has to stay
        // where it was built.
        painter = InkPillPainter{
            .feedback = nullptr,
            .wash = kWash,
            .host = &host,
            .ink = [](double) { return kPillInk; },
            .lift = lift,
            .visible = true,
            .restWidthAt = [slot](double) { return slot; },
        };
    }
    // Held down where it rests until the lift has fully grown.
    void lift(FakeTime& time)
    {
        // Pressing at the current position leaves the centre alone, so a change in the rectangle
        // afterwards comes from the lift.
        host.down(host.position());
        time.advance(2s);
    }

    MorphPillHost host{[](double x) { return x; }, [](double x) { return x; }, [](double, bool) {}};
    InkPillPainter painter;
};

QImage paintPill(const InkPillPainter& painter, QSizeF size)
{
    // Higher than the 36 px box the tests pass, so a pill that grows past the box's lower edge is
    // still counted.
    QImage image(QSize(300, 80), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(p, size);
    return image;
}

// The painted extent along row y or column x.
int paintedRun(const QImage& image, bool row, int at)
{
    // Alpha above 127 means about half covered, so a soft edge pixel counts whole or not at all.
    // This is a sum over the line: gaps in the pill would not show.
    int run = 0;
    const int length = row ? image.width() : image.height();
    for (int i = 0; i < length; ++i)
        run += qAlpha(row ? image.pixel(i, at) : image.pixel(at, i)) > 127;
    return run;
}

TEST(InkPillPainterTest, RectFollowsTheLiftAndItsMargins)
{
    FakeTime time;
    // At rest a 100 px slot in a 36 px box leaves 4 px on each side: 92 by 28. Lifted, free adds
    // 20 to width and height, detached adds 12 to the height alone, contained adds 4 to both. A
    // contained pill 96 px wide and centred on 50 would start at 2, hence the centre at 52.
    const struct {
        InkPillLift lift;
        QSizeF rest;
        QSizeF lifted;
        double liftedCentre;
    } cases[] = {
        {InkPillLift::free, {92, 28}, {112, 48}, 50},
        {InkPillLift::detached, {92, 28}, {92, 40}, 50},
        // Pushed right so its left edge stays 4 px inside the box.
        {InkPillLift::contained, {92, 28}, {96, 32}, 52},
    };
    for (const auto& c : cases) {
        PainterStage stage(c.lift);
        const QRectF rest = stage.painter.rectIn({300, 36});
        EXPECT_EQ(rest.size(), c.rest) << int(c.lift);
        EXPECT_EQ(rest.center(), QPointF(50, 18)) << int(c.lift);
        stage.lift(time);
        const QRectF lifted = stage.painter.rectIn({300, 36});
        EXPECT_NEAR(lifted.width(), c.lifted.width(), 0.05) << int(c.lift);
        EXPECT_NEAR(lifted.height(), c.lifted.height(), 0.05) << int(c.lift);
        EXPECT_NEAR(lifted.center().x(), c.liftedCentre, 0.05) << int(c.lift);
    }
}

TEST(InkPillPainterTest, ContainedPillsWiderThanTheBoxAreCentred)
{
    FakeTime time;
    PainterStage stage(InkPillLift::contained, 100);
    stage.lift(time);
    // The lifted pill is 96 px wide and the box 90, so it cannot fit. It takes the middle, 90 / 2
    // = 45, and not the host's 50.
    EXPECT_NEAR(stage.painter.rectIn({90, 36}).center().x(), 45, 0.01);
}

TEST(InkPillPainterTest, SurgeSwellsAndTintsThePill)
{
    FakeTime time;
    PainterStage stage(InkPillLift::free);
    const QImage rest = paintPill(stage.painter, {300, 36});
    EXPECT_EQ(paintedRun(rest, true, 18), 92);
    EXPECT_EQ(paintedRun(rest, false, 50), 28);

    ReactionFeedback feedback;
    stage.painter.feedback = &feedback;
    feedback.play(Reaction::fire);
    time.advance(380ms);
    // The figures below hold for a full surge, so the test stops here if 380 ms does not reach it.
    ASSERT_NEAR(feedback.surge(), 1, 1e-6);
    const QImage surged = paintPill(stage.painter, {300, 36});
    // 92 * 1.04 is 95.68 and 28 * 1.14 is 31.92; the tolerance covers the rounding to whole
    // pixels.
    EXPECT_NEAR(paintedRun(surged, true, 18), 92 * 1.04, 1);
    EXPECT_NEAR(paintedRun(surged, false, 50), 28 * 1.14, 1);
    EXPECT_EQ(surged.pixelColor(50, 18), lerpColor(kPillInk, kWash, 0.1));
}

TEST(InkPillPainterTest, ATinySelectorStillPaintsAPixel)
{
    FakeTime time;
    PainterStage stage(InkPillLift::free, 8);
    // Margins of 4 px on both sides use up the whole 8 px slot, and the width stops at 1 instead
    // of 0.
    EXPECT_EQ(stage.painter.rectIn({8, 36}).width(), 1);
    EXPECT_GT(paintedRun(paintPill(stage.painter, {8, 36}), false, 4), 0);
    // The slot is still 8 px wide here; it is the empty box that keeps the pill from being
    // painted.
    EXPECT_EQ(paintedRun(paintPill(stage.painter, {0, 36}), false, 4), 0);
}

// Compares the three colour channels and leaves alpha out.
void expectNear(const QColor& actual, const QColor& expected, int tolerance)
{
    EXPECT_NEAR(actual.red(), expected.red(), tolerance)
        << colorText(actual).toStdString() << " vs " << colorText(expected).toStdString();
    EXPECT_NEAR(actual.green(), expected.green(), tolerance)
        << colorText(actual).toStdString() << " vs " << colorText(expected).toStdString();
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance)
        << colorText(actual).toStdString() << " vs " << colorText(expected).toStdString();
}

// Notes what it is asked to do and draws nothing, so the image stays empty if the pill is left to
// the track.
class RecordingTrack : public InkPillTrack {
public:
    void paint(QPainter&, QSizeF, QRectF pill) const override { painted.append(pill); }
    bool shouldRepaint(const InkPillTrack&) const override { return true; }
    bool moving() const override { return false; }
    void didMovePill(bool pressed, double x) override { moves.append({pressed, x}); }
    // The 3 px shift tells a placed pill from one left where the painter had it.
    QRectF placePill(QRectF pill, QSizeF) const override { return pill.translated(0, 3); }

    mutable QList<QRectF> painted;
    QList<std::pair<bool, double>> moves;
};

TEST(InkPillPainterTest, ATrackDrawsThePillInItsPlace)
{
    FakeTime time;
    PainterStage stage(InkPillLift::free);
    RecordingTrack track;
    stage.painter.track = &track;
    QImage image(QSize(300, 80), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    stage.painter.paint(painter, {300, 36});
    InkPillTrackPainter{&track, stage.painter}.paint(painter, {300, 36});
    painter.end();
    EXPECT_EQ(paintedRun(image, true, 18), 0);
    ASSERT_EQ(track.painted.size(), 1);
    // The resting pill is centred on (50, 18) and so starts at (4, 4); the track's placement
    // brings it down to y = 7.
    EXPECT_EQ(track.painted[0], QRectF(4, 4, 92, 28).translated(0, 3));
    // Hidden only while nothing is selected, pressed, lifted or moved by the track.
    stage.painter.visible = false;
    EXPECT_FALSE(stage.painter.shown());
}

TEST_F(PillSelectorTest, LiftFollowsTheDebugModeUnlessDetached)
{
    PillLiftController& controller = host.pillLift();
    awaitTask(controller.set(PillLiftMode::contained));
    make(config(0));
    EXPECT_EQ(selector->effectiveLift(), InkPillLift::contained);
    auto c = config(0);
    c.lift = InkPillLift::detached;
    selector->setConfig(c);
    EXPECT_EQ(selector->effectiveLift(), InkPillLift::detached);
    awaitTask(controller.set(PillLiftMode::free));
    EXPECT_EQ(selector->effectiveLift(), InkPillLift::detached);

    // This configuration names no lift, so the controller's mode, free by now, counts again.
    selector->setConfig(config(0));
    EXPECT_EQ(selector->pillPainter().lift, InkPillLift::free);
    awaitTask(controller.set(PillLiftMode::contained));
    EXPECT_EQ(selector->pillPainter().lift, InkPillLift::contained);
    awaitTask(controller.set(PillLiftMode::byPlace));
    EXPECT_EQ(selector->pillPainter().lift, InkPillLift::free);
}

TEST_F(PillSelectorTest, ANewWashBlendsInOverItsDuration)
{
    auto c = config(1);
    make(c);
    const QColor before = AppPalette::wash(QColor(200, 0, 0), Qt::white);
    const QColor after = AppPalette::wash(QColor(0, 0, 200), Qt::white);
    // Slot 1 begins at x = 100 and its resting pill at (104, 4), so (112, 12) lies inside the pill
    // and away from the centred label.
    expectNear(selector->grab().toImage().pixelColor(112, 12), before, 1);
    c.wash = QColor(0, 0, 200);
    selector->setConfig(c);
    host.time().advance(100ms);
    // Halfway through 200 ms an ease-out cubic has covered 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way.
    expectNear(selector->grab().toImage().pixelColor(112, 12), lerpColor(before, after, 0.875), 2);
    host.time().advance(100ms);
    expectNear(selector->grab().toImage().pixelColor(112, 12), after, 1);
}

TEST_F(PillSelectorTest, TheFrameSwellsAndShiftsTheChannel)
{
    RecordingTrack track;
    MorphPieceChannel channel;
    auto c = config(0);
    c.track = &track;
    c.channel = &channel;
    make(c);
    press(250);
    host.time().advance(200ms);
    EXPECT_GT(channel.scaleX(), 1);
    // The frame gains at most 16 px on its 300 px width, a factor of about 1.053, and its height
    // scales by the same factor.
    EXPECT_LE(channel.scaleX(), 1 + 16.0 / 300);
    EXPECT_EQ(channel.scaleX(), channel.scaleY());
    ASSERT_FALSE(track.moves.isEmpty());
    EXPECT_TRUE(track.moves.last().first);
    EXPECT_EQ(track.moves.last().second, selector->host().position());
    // With a track the pill is not faded.
    EXPECT_EQ(selector->pillOpacity(), 1);
}

} // namespace
} // namespace qb
