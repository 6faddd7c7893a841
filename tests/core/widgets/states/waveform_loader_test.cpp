#include "core/app/theme/theme_scope.h"
#include "core/widgets/states/easing.h"
#include "core/widgets/states/waveform_loader.h"
#include "state_test_support.h"
#include "support/ui/test_host.h"

#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

class WaveformLoaderTest : public ::testing::Test {
protected:
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    WaveformLoader* loader(qreal size = 48, bool animate = true, bool reduceMotion = false)
    {
        auto* made = new WaveformLoader(size);
        made->setAnimate(animate);
        made->setReduceMotion(reduceMotion);
        made->setParent(box);
        made->show();
        return made;
    }
    const ColorScheme& scheme() const { return host.theme().theme()->colorScheme; }

    TestHost host;
    QWidget* box = host.place(new QWidget);
};

TEST(WaveformBars, StillFrameGeometry)
{
    const auto bars = WaveformLoader::bars(48, WaveformLoader::startPhase, 1);
    EXPECT_NEAR(bars[0].width(), 4.026, 1e-3);
    EXPECT_NEAR(bars[1].left() - bars[0].right(), 2.256, 1e-3);
    EXPECT_NEAR(bars[0].width() / 2, 2.013, 1e-3);
    EXPECT_NEAR(bars[7].right(), 48, 1e-9);
    EXPECT_NEAR(bars[0].height(), 14.99, 5e-3);
    EXPECT_NEAR(bars[1].height(), 27.40, 5e-3);
    const double factors[] = {1.0, 0.76, 0.9};
    for (int i = 5; i < 8; ++i)
        EXPECT_NEAR(bars[i].height(), 0.2 * factors[i - 5] * 33.6, 1e-9) << i;
    for (const QRectF& bar : bars)
        EXPECT_NEAR(bar.bottom(), 0.85 * 48, 1e-9);
}

TEST(WaveformBars, KeyframeIsContinuousAndRests)
{
    EXPECT_NEAR(WaveformLoader::_keyframe(0), 0.2, 1e-12);
    EXPECT_NEAR(WaveformLoader::_keyframe(0.21), 0.9, 1e-12);
    EXPECT_NEAR(WaveformLoader::_keyframe(0.42), 0.4, 1e-12);
    EXPECT_NEAR(WaveformLoader::_keyframe(0.95), 0.2, 1e-12);
    for (double p = 0; p < 1; p += 0.001)
        EXPECT_LT(std::abs(WaveformLoader::_keyframe(p + 0.001) - WaveformLoader::_keyframe(p)), 0.01) << p;
}

TEST_F(WaveformLoaderTest, AmplitudeIsClampedWhenPainted)
{
    auto* shown = loader(48, false);
    const QImage full = rendered(shown);
    shown->setAmplitude(1.7);
    EXPECT_EQ(rendered(shown), full);
    shown->setAmplitude(-0.3);
    EXPECT_EQ(countPixels(rendered(shown), [](QColor c) { return c.alpha() > 0; }), 0);
    shown->setAmplitude(0.5);
    EXPECT_GT(countPixels(rendered(shown), [](QColor c) { return c.alpha() > 0; }), 0);
}

TEST_F(WaveformLoaderTest, StillLoaderRunsNoClockAndRepaintsNothing)
{
    auto* still = loader(48, false);
    host.time().advance(50ms);
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    still->installEventFilter(&counter);
    EXPECT_FALSE(still->ticking());
    host.time().advance(1000ms);
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(still->clock(), WaveformLoader::startPhase);
}

TEST_F(WaveformLoaderTest, AnimateOffFreezesAndOnContinuesFromThere)
{
    auto* moving = loader();
    host.time().advance(400ms);
    const double frozen = moving->clock();
    EXPECT_NEAR(frozen, 0.35 + 0.2, 0.01);
    moving->setAnimate(false);
    EXPECT_FALSE(moving->ticking());
    host.time().advance(1000ms);
    EXPECT_EQ(moving->clock(), frozen);
    moving->setAnimate(true);
    host.time().advance(200ms);
    EXPECT_NEAR(moving->clock(), frozen + 0.1, 0.01);
}

// Out of sight a loader stands still, so a hidden one never keeps the window from coming to rest.
TEST_F(WaveformLoaderTest, AHiddenLoaderStandsStillAndGoesOnWhenShownAgain)
{
    auto* moving = loader();
    host.time().advance(400ms);
    const double frozen = moving->clock();
    moving->hide();
    EXPECT_FALSE(moving->ticking());
    host.time().advance(1000ms);
    EXPECT_EQ(moving->clock(), frozen);
    moving->show();
    EXPECT_TRUE(moving->ticking());
    host.time().advance(200ms);
    EXPECT_NEAR(moving->clock(), frozen + 0.1, 0.01);
}

TEST_F(WaveformLoaderTest, OutcomeCrossFadesAndClearingBringsFreshBars)
{
    auto* shown = loader();
    host.time().advance(300ms);
    shown->setOutcome(WaveformOutcome::success);
    host.time().advance(80ms);
    EXPECT_EQ(shown->fadingOut(), 1);
    EXPECT_NEAR(shown->shownFade(), 80.0 / 150, 0.02);
    host.time().advance(80ms);
    EXPECT_EQ(shown->fadingOut(), 0);
    EXPECT_EQ(shown->shownFade(), 1);

    shown->setOutcome(std::nullopt);
    EXPECT_EQ(shown->clock(), WaveformLoader::startPhase);
    host.time().advance(1000ms);
    EXPECT_EQ(shown->fadingOut(), 0);
    EXPECT_TRUE(shown->ticking()); // the bars move again
}

TEST_F(WaveformLoaderTest, ReducedMotionStandsStillAndCompletesMarksAtOnce)
{
    // Shown with the flag on: still at the start phase, even though asked to animate.
    auto* flagged = loader(48, true, true);
    host.time().advance(500ms);
    EXPECT_FALSE(flagged->ticking());
    EXPECT_EQ(flagged->clock(), WaveformLoader::startPhase);
    flagged->setOutcome(WaveformOutcome::failure);
    EXPECT_EQ(flagged->fadingOut(), 0);
    EXPECT_EQ(flagged->shownFade(), 1);
    EXPECT_EQ(flagged->clock(), 1);
    EXPECT_FALSE(flagged->ticking());

    // The platform setting turned on later: the bars stop where they are.
    auto* moving = loader();
    host.time().advance(500ms);
    host.motion().setDisableAnimations(true);
    const double stopped = moving->clock();
    EXPECT_NEAR(stopped, 0.6, 0.01);
    host.time().advance(500ms);
    EXPECT_EQ(moving->clock(), stopped);
    EXPECT_FALSE(moving->ticking());
}

// A failure mark's pixels in the error colour.
class WaveformResultTest : public WaveformLoaderTest {
protected:
    int marked(WaveformLoader* shown) const
    {
        const QColor error = scheme().error;
        return countPixels(rendered(shown), [&](QColor c) { return near(c, error); });
    }
};

TEST_F(WaveformResultTest, DrawsAfterADelayAndCompletesInItsDuration)
{
    auto* shown = loader();
    shown->setOutcome(WaveformOutcome::failure);
    host.time().advance(100ms);
    EXPECT_EQ(marked(shown), 0);
    host.time().advance(70ms);
    EXPECT_GT(marked(shown), 0);
    host.time().advance(55ms); // 225 ms: half way through
    EXPECT_NEAR(shown->clock(), 0.5, 0.01);
    EXPECT_NEAR(WaveformResult::progress(0.5), easeOutCubic(0.25), 1e-12);
    host.time().advance(225ms);
    EXPECT_EQ(shown->clock(), 1);
    EXPECT_FALSE(shown->ticking());

    auto* complete = loader(48, true, true);
    complete->setOutcome(WaveformOutcome::failure);
    EXPECT_EQ(rendered(shown), rendered(complete));
}

TEST_F(WaveformResultTest, StrokeScalesWithTheSize)
{
    // Summed coverage across the exclamation bar (grid x 12, row 9.5) is the stroke's width.
    for (const auto& [side, width] : {std::pair{20.0, 1.75}, std::pair{48.0, 4.2}}) {
        QImage image(QSize{int(side), int(side)}, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        WaveformResult::paint(painter, QSizeF(side, side), WaveformOutcome::failure, 1, Qt::black);
        painter.end();
        const int row = int(9.5 * side / 24);
        double coverage = 0;
        for (int x = int(side * 9 / 24); x < int(side * 15 / 24); ++x)
            coverage += image.pixelColor(x, row).alphaF();
        EXPECT_NEAR(coverage, width, 0.1) << side;
    }
}

TEST_F(WaveformResultTest, ReducedMotionMidwayCompletesWithoutRestarting)
{
    auto* shown = loader();
    shown->setOutcome(WaveformOutcome::success);
    host.time().advance(250ms);
    shown->setReduceMotion(true);
    EXPECT_EQ(shown->clock(), 1);
    EXPECT_EQ(shown->fadingOut(), 0);
    shown->setReduceMotion(false);
    host.time().advance(100ms);
    EXPECT_EQ(shown->clock(), 1);
    EXPECT_FALSE(shown->ticking());
}

TEST_F(WaveformResultTest, TheLoadersColourNeverTintsTheMark)
{
    auto* shown = loader(48, true, true);
    shown->setColor(QColor(Qt::green));
    const auto greens = [](QColor c) { return near(c, Qt::green); };
    EXPECT_GT(countPixels(rendered(shown), greens), 0);
    shown->setOutcome(WaveformOutcome::success);
    const QImage mark = rendered(shown);
    EXPECT_EQ(countPixels(mark, greens), 0);
    EXPECT_GT(countPixels(mark, [&](QColor c) { return near(c, scheme().onSurface); }), 0);
    shown->setOutcome(WaveformOutcome::failure);
    EXPECT_GT(marked(shown), 0);
}

} // namespace
} // namespace qb
