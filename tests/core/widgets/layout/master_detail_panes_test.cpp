/*
 * Checks how two panes share a width: where the split falls, whether a divider stands on it, and
 * when the preferences are touched. PanesStage fills a TestHost whose clock moves as a test
 * advances it, so slides and delayed writes can be checked to the millisecond. The preferences are
 * a map in memory with counters. That keeps apart storedWidth(), which changes as soon as a drag
 * ends, and the value that reaches the store later.
 */
#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/app/window/window_zone.h"
#include "core/widgets/layout/master_detail_panes.h"
#include "layout_test_support.h"
#include "support/qt_printers.h"
#include "support/ui/test_host.h"

#include <QAccessible>
#include <gtest/gtest.h>
#include <limits>

namespace qb {
namespace {

using namespace std::chrono_literals;

// The panes are given their key from outside; the stage seeds the store under it and the tests
// read it back.
const QString key = QStringLiteral("mail_master_width_px_v1");

// Panes filling a test host of `size`, with `stored` as the remembered master width.
struct PanesStage {
    explicit PanesStage(QSize size, std::optional<double> stored = std::nullopt,
                        std::optional<ContentAreaScope::Area> area = std::nullopt)
        : host(size)
    {
        // The stored width, the container and the area are all in place before the panes are made,
        // so their first layout already has them. Inserting into the map directly leaves the write
        // counter at 0.
        if (stored)
            services.preferences->values.insert(key, *stored);
        services.publishOn(&host);
        if (area)
            scope = host.install<ContentAreaScope>(*area);
        panes = host.place(new MasterDetailPanes(key, new QWidget, new QWidget));
        host.time().flush();
    }

    int master() const { return panes->masterPane()->width(); }

    void mouse(QEvent::Type type, qreal dx) { pointer.send(panes->resetStrip(), type, dx); }
    void doubleClick() { pointer.doubleClick(panes->resetStrip()); }

    // Declared before the host and so destroyed after it: the preferences and the display override
    // outlast the widgets that use them.
    LayoutServices services;
    TestHost host;
    // Stays null unless the stage was given an area, so a test has to pass one before it calls
    // set() here.
    ContentAreaScope* scope = nullptr;
    MasterDetailPanes* panes;
    EdgePointer pointer;
};

TEST(MasterDetailPanesTest, TheMasterWidthIsTheStoredOneClampedIntoRange)
{
    struct Case {
        int width;
        std::optional<double> stored;
        int master;
        bool divider;
    };
    // With nothing stored the master gets half. At 1000 a stored 900 becomes 720, which leaves the
    // detail 280, and 200 is raised to 280. At 500 there is no divider and the bounds are looser:
    // 450 becomes 400, and 50 becomes 100.
    const Case cases[] = {
        {1000, std::nullopt, 500, true}, {1000, 900, 720, true}, {1000, 200, 280, true},
        {500, std::nullopt, 250, false}, {500, 450, 400, false}, {500, 50, 100, false},
    };
    for (const Case& c : cases) {
        PanesStage stage(QSize(c.width, 600), c.stored);
        const std::string name = std::to_string(c.width) + " stored " + std::to_string(c.stored.value_or(-1));
        EXPECT_EQ(stage.master(), c.master) << name;
        // The detail starts exactly where the master ends: the divider lies over the seam and
        // takes no width from either pane.
        EXPECT_EQ(stage.panes->detailPane()->geometry(), QRect(c.master, 0, c.width - c.master, 600)) << name;
        EXPECT_EQ(stage.panes->divider() != nullptr, c.divider) << name;
        // Clamped for the layout, never rewritten.
        EXPECT_EQ(stage.panes->storedWidth(), c.stored) << name;
        EXPECT_EQ(stage.services.preferences->writes, 0) << name;
    }
}

TEST(MasterDetailPanesTest, AStoredWidthThatIsNotFiniteIsNoStoredWidth)
{
    // A clamp would not do here: NaN compares false with both bounds, and infinity would end at
    // 720 instead of at the half, 500.
    for (double stored : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        PanesStage stage(QSize(1000, 600), stored);
        EXPECT_EQ(stage.master(), 500) << stored;
        EXPECT_EQ(stage.panes->storedWidth(), std::nullopt) << stored;
    }
}

TEST(MasterDetailPanesTest, AWindowResizeKeepsTheStoredWidthAndPlacesTheDividerAgain)
{
    PanesStage stage(QSize(1000, 600), 900);
    stage.host.resize(1400, 600);
    // 900 was held at 720 in the window of 1000; at 1400 it fits and applies in full.
    EXPECT_EQ(stage.master(), 900);
    // The strip is 12 wide and centred on the seam: 900 - 6 = 894.
    EXPECT_EQ(stage.panes->resetStrip()->geometry(), QRect(894, 0, 12, 600));
    stage.host.resize(500, 600);
    EXPECT_EQ(stage.master(), 400);
    EXPECT_EQ(stage.panes->divider(), nullptr);
    // The narrow window clamps what is shown and leaves the remembered width alone, so a wider
    // window can return to it.
    EXPECT_EQ(stage.panes->storedWidth(), 900);
}

TEST(MasterDetailPanesTest, AHingeSplitsThePanesAroundItWithoutADivider)
{
    PanesStage stage(QSize(1200, 600), 300, ContentAreaScope::Area{.width = 1200, .desktop = true});
    // Without a hinge the same area has a divider, so its absence further down is the hinge's
    // doing.
    EXPECT_NE(stage.panes->divider(), nullptr);
    // The panes follow the hinge as soon as it is there.
    stage.scope->set({.width = 1200, .desktop = true, .hinge = QRectF(590, 0, 20, 600)});
    // The hinge runs from 590 to 610 and belongs to neither pane. The stored 300 is passed over
    // while it is there, but kept.
    EXPECT_EQ(stage.panes->masterPane()->geometry(), QRect(0, 0, 590, 600));
    EXPECT_EQ(stage.panes->detailPane()->geometry(), QRect(610, 0, 590, 600));
    EXPECT_EQ(stage.panes->divider(), nullptr);
    EXPECT_EQ(stage.panes->storedWidth(), 300);
}

TEST(MasterDetailPanesTest, EachPaneSeesTheCaptionButtonsOnlyWhereTheyOverlapIt)
{
    PanesStage stage(QSize(1000, 600));
    // The zone covers the last 138 of 1000 px, from 862 on. The master ends at 500, so it sees
    // none of it.
    stage.host.showZone({.trailing = WindowZoneEdge{.width = 138, .buttons = {WindowButton::close}}});
    EXPECT_EQ(WindowChromeScope::of(stage.panes->masterPane()).trailing, 0);
    EXPECT_EQ(WindowChromeScope::of(stage.panes->masterPane()).width, 500);
    EXPECT_EQ(WindowChromeScope::of(stage.panes->detailPane()).trailing, 138);
}

TEST(MasterDetailPanesTest, ADragOfTwoSecondsWritesOnce300MsAfterTheLastMove)
{
    PanesStage stage(QSize(1000, 600));
    stage.mouse(QEvent::MouseButtonPress, 0);
    // 125 moves 16 ms apart make two seconds. Each move comes well within 300 ms of the one
    // before, so no write falls due during the drag.
    for (int step = 1; step <= 125; ++step) {
        stage.mouse(QEvent::MouseMove, step);
        stage.host.time().advance(16ms);
    }
    stage.mouse(QEvent::MouseButtonRelease, 125);
    EXPECT_EQ(stage.master(), 625);
    // The release updates the remembered width at once; the store still has to wait.
    EXPECT_EQ(stage.panes->storedWidth(), 625);
    EXPECT_EQ(stage.services.preferences->writes, 0);
    // The loop already let 16 ms pass after the last move, and 16 + 283 = 299. The release does
    // not start the wait again, or the write would come 16 ms later.
    stage.host.time().advance(283ms);
    EXPECT_EQ(stage.services.preferences->writes, 0) << "299 ms after the last move";
    stage.host.time().advance(1ms);
    EXPECT_EQ(stage.services.preferences->writes, 1);
    EXPECT_EQ(stage.services.preferences->values.value(key), 625.0);
    // One drag, one write: no second one is pending.
    stage.host.time().advance(1s);
    EXPECT_EQ(stage.services.preferences->writes, 1);
}

TEST(MasterDetailPanesTest, TheEndOfAResizeStoresTheWidthAlsoAfterAClickThatMovedNothing)
{
    PanesStage stage(QSize(1000, 600));
    stage.mouse(QEvent::MouseButtonPress, 0);
    stage.mouse(QEvent::MouseButtonRelease, 0);
    // Nothing was stored before, so 500 was just the half of 1000. After the click it is a
    // remembered width like any other.
    EXPECT_EQ(stage.panes->storedWidth(), 500);
    stage.host.time().advance(300ms);
    EXPECT_EQ(stage.services.preferences->writes, 1);
    EXPECT_EQ(stage.services.preferences->values.value(key), 500.0);
}

TEST(MasterDetailPanesTest, ADoubleClickSlidesToTheMiddleAndForgetsTheWidthUnlessItIsThere)
{
    {
        // 500 is the middle of 1000, so there is nowhere to slide and the stored value is not
        // removed.
        PanesStage middle(QSize(1000, 600), 500);
        middle.doubleClick();
        middle.host.time().advance(1s);
        EXPECT_EQ(middle.services.preferences->values.value(key), 500.0);
        EXPECT_EQ(middle.services.preferences->removals, 0);
        EXPECT_EQ(middle.panes->storedWidth(), 500);
    }

    PanesStage moved(QSize(1000, 600), 700);
    moved.doubleClick();
    // The way is 200 px, from 700 to 500, so half of it would be 600.
    moved.host.time().advance(96ms);
    EXPECT_GT(moved.master(), 500);
    EXPECT_LT(moved.master(), 600) << "past half way at half time: the curve eases out";
    // The key goes when the slide has arrived, not when it starts.
    EXPECT_TRUE(moved.services.preferences->values.contains(key));
    // 96 + 112 = 208 ms, enough for the slide to finish.
    moved.host.time().advance(112ms);
    EXPECT_EQ(moved.master(), 500);
    EXPECT_EQ(moved.panes->storedWidth(), std::nullopt);
    EXPECT_FALSE(moved.services.preferences->values.contains(key));
    // The split follows the middle from then on.
    moved.host.resize(1200, 600);
    EXPECT_EQ(moved.master(), 600);
}

TEST(MasterDetailPanesTest, TheDividerIsNamedWithTheMastersShareInBothLanguages)
{
    PanesStage stage(QSize(1000, 600), 333);
    // 333 of 1000 is 33.3 percent, spoken as a whole number.
    EXPECT_EQ(stage.panes->divider()->accessibleName(), QStringLiteral("Pane divider, left pane 33 percent"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(stage.panes->divider())->text(QAccessible::Description),
              QStringLiteral("Drag to resize"));
    stage.doubleClick();
    stage.host.time().advance(208ms);
    EXPECT_EQ(stage.panes->divider()->accessibleName(), QStringLiteral("Pane divider, left pane 50 percent"));
    // The language changes under a living divider, which has to renew both its name and its
    // description.
    stage.host.localizations().setLocalizations(lookupAppLocalizations(QLocale(QLocale::Russian)));
    EXPECT_EQ(stage.panes->divider()->accessibleName(),
              QStringLiteral("Разделитель панелей, левая панель 50 процентов"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(stage.panes->divider())->text(QAccessible::Description),
              QStringLiteral("Потяни, чтобы изменить размер"));
    // The double click left no stored width, so the master grows to 700 of 1400 and the share
    // stays at 50.
    stage.host.resize(1400, 600);
    EXPECT_EQ(stage.panes->divider()->accessibleName(),
              QStringLiteral("Разделитель панелей, левая панель 50 процентов"));
}

} // namespace
} // namespace qb
