/*
 * Checks the sheet's arithmetic without any widget: where the card lands in a window, and how the
 * opening curve matches its spring.
 */
#include "core/widgets/sheets/app_sheet_curve.h"
#include "core/widgets/sheets/app_sheet_surface_geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace qb {
namespace {

TEST(AppSheetSurface, PlacesTheCardBesideHingesAndAboveTheTabBar)
{
    struct Case {
        const char* what;
        QSizeF window;
        QMarginsF padding;
        std::optional<QRectF> hinge;
        QRectF card; // 100 px tall
    };
    // Wide window: (1000 - 560) / 2 = 220 and 700 - 12 - 100 = 588. A hinge ending at 600 leaves
    // 400 px, less 8 px each side: 384 wide from 608. A bottom inset of 20 keeps the 12 px gap,
    // while 40 raises it to 28.
    const Case cases[] = {
        {"wide window", {1000, 700}, {}, {}, {220, 588, 560, 100}},
        {"narrow window", {500, 700}, {}, {}, {8, 588, 484, 100}},
        {"hinge ending at 600", {1000, 700}, {}, QRectF(580, 0, 20, 700), {608, 588, 384, 100}},
        {"hinge ending at 800: ignored", {1000, 700}, {}, QRectF(780, 0, 20, 700), {220, 588, 560, 100}},
        {"bottom inset 40", {1000, 700}, {0, 0, 0, 40}, {}, {220, 572, 560, 100}},
        {"bottom inset 20", {1000, 700}, {0, 0, 0, 20}, {}, {220, 588, 560, 100}},
        {"side insets wider than the margins", {500, 700}, {30, 0, 20, 0}, {}, {38, 588, 442, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(appSheetCardRect(c.window, c.padding, c.hinge, 100), c.card);
    }
}

TEST(AppSheetCurve, FollowsTheCriticallyDampedSpringAndEndsAtExactlyOne)
{
    const double omega = 4 * std::numbers::pi;
    double previous = appSheetCurve(0);
    EXPECT_EQ(previous, 0);
    for (int i = 1; i <= 1000; ++i) {
        const double t = i / 1000.0;
        const double value = appSheetCurve(t);
        if (value < 1) {
            // The curve snaps to exactly 1, but the formula is still about 5e-5 short at t = 1, so
            // they are compared only below 1.
            EXPECT_NEAR(value, 1 - (1 + omega * t) * std::exp(-omega * t), 1e-9) << "at " << t;
        }
        EXPECT_GE(value, previous) << "at " << t;
        previous = value;
    }
    EXPECT_EQ(appSheetCurve(1), 1.0);
    EXPECT_NEAR(appSheetCurve(0.2), 0.715, 5e-4);
    // Stiffness is omega squared and damping twice omega, which is critical damping for a mass of
    // 1.
    EXPECT_NEAR(appSheetSpring().stiffness, 157.91, 0.01);
    EXPECT_NEAR(appSheetSpring().damping, 25.13, 0.01);
}

} // namespace
} // namespace qb
