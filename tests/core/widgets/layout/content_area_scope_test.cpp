/*
 * Checks how a widget learns whether it has room for master and detail side by side, and which
 * hinge crosses it. The static queries take the asking widget; a ContentAreaScope on its window
 * answers them, or, without one, the window's width and the display's features do. The last two
 * tests go to the parts beneath: verticalDisplayHinge(), which picks the feature, and the signals
 * that set() emits.
 */
#include "core/widgets/layout/content_area_scope.h"
#include "layout_test_support.h"
#include "support/signal_counter.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qb {
namespace {

using Feature = DisplayFeature;

TEST(ContentAreaScopeTest, WithoutAScopeTheWindowWidthOrAHingeDecides)
{
    LayoutServices services;
    QWidget window;
    auto* view = new QWidget(&window);
    // 599 answers no and 600 yes: the limit itself already counts as wide enough.
    window.resize(599, 400);
    EXPECT_FALSE(ContentAreaScope::masterDetailOf(view));
    EXPECT_FALSE(ContentAreaScope::isDesktopOf(view));
    EXPECT_EQ(ContentAreaScope::hingeOf(view), std::nullopt);
    window.resize(600, 400);
    EXPECT_TRUE(ContentAreaScope::masterDetailOf(view));

    window.resize(500, 400);
    // At 500 the width alone says no, so the yes comes from the hinge between 240 and 260.
    services.display.setFeatures({{QRectF(240, 0, 20, 400), Feature::Type::hinge}});
    EXPECT_TRUE(ContentAreaScope::masterDetailOf(view));
}

TEST(ContentAreaScopeTest, AScopeAnswersFromItsWidthAndHinge)
{
    QWidget window;
    auto* view = new QWidget(&window);
    window.resize(1200, 400);
    auto* scope = new ContentAreaScope(&window, {.width = 400, .desktop = true});
    EXPECT_FALSE(ContentAreaScope::masterDetailOf(view)) << "the scope's width, not the window's";
    EXPECT_TRUE(ContentAreaScope::isDesktopOf(view));

    const QRectF hinge(190, 0, 20, 400);
    // set() takes a whole area, so the width and the desktop flag are repeated beside the new
    // hinge.
    scope->set({.width = 400, .desktop = true, .hinge = hinge});
    EXPECT_TRUE(ContentAreaScope::masterDetailOf(view));
    EXPECT_EQ(ContentAreaScope::hingeOf(view), hinge);
}

TEST(ContentAreaScopeTest, OnlyUprightHingesAndFoldsThatSplitTheDisplayCount)
{
    struct Case {
        const char* name;
        Feature feature;
        bool counts;
    };
    const QRectF upright(500, 0, 20, 800);
    // Without a width it takes no room, so it divides the display just while half opened.
    const QRectF line(500, 0, 0, 800);
    const Case cases[] = {
        {"hinge", {upright, Feature::Type::hinge}, true},
        {"fold", {upright, Feature::Type::fold, Feature::State::postureFlat}, true},
        {"cutout", {upright, Feature::Type::cutout}, false},
        {"fold wider than tall", {QRectF(0, 400, 1000, 20), Feature::Type::fold}, false},
        {"hinge of width 0, flat", {line, Feature::Type::hinge, Feature::State::postureFlat}, false},
        {"hinge of width 0, half opened", {line, Feature::Type::hinge, Feature::State::postureHalfOpened}, true},
    };
    for (const Case& c : cases) {
        FakeDisplayFeatures display;
        ServiceOverride<DisplayFeatures> installed(display);
        // The first feature that qualifies is the one.
        display.setFeatures({{QRectF(10, 10, 30, 5), Feature::Type::cutout}, c.feature});
        EXPECT_EQ(verticalDisplayHinge(), c.counts ? std::optional(c.feature.bounds) : std::nullopt) << c.name;
    }
}

TEST(ContentAreaScopeTest, EachAspectIsToldOnlyOfItsOwnChange)
{
    QWidget host;
    ContentAreaScope scope(&host, {.width = 900, .desktop = true});
    // Connected after the constructor has taken its area, so the counts start with the first
    // set().
    testing::SignalCounter width(&scope, &ContentAreaScope::widthChanged);
    testing::SignalCounter desktop(&scope, &ContentAreaScope::desktopChanged);
    testing::SignalCounter hinge(&scope, &ContentAreaScope::hingeChanged);
    testing::SignalCounter masterDetail(&scope, &ContentAreaScope::masterDetailChanged);

    scope.set({.width = 800, .desktop = true});
    EXPECT_EQ(width.count(), 1);
    EXPECT_EQ(masterDetail.count(), 0) << "800 and 900 give the same answer";
    EXPECT_EQ(desktop.count() + hinge.count(), 0);

    // 500 is under the limit of 600: the answer turns to no.
    scope.set({.width = 500, .desktop = true});
    EXPECT_EQ(masterDetail.count(), 1);
    scope.set({.width = 500, .desktop = true, .hinge = QRectF(240, 0, 20, 400)});
    EXPECT_EQ(hinge.count(), 1);
    // The hinge turns it back to yes at the same width, the second change.
    EXPECT_EQ(masterDetail.count(), 2);
    scope.set({.width = 500, .desktop = false, .hinge = QRectF(240, 0, 20, 400)});
    EXPECT_EQ(desktop.count(), 1);
    // 900 to 800 and 800 to 500; the later calls repeated 500.
    EXPECT_EQ(width.count(), 2);
}

} // namespace
} // namespace qb
