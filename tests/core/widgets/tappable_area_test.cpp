/*
 * Drives a TappableArea inside a themed 300 by 300 window and checks its tap zone, ink colours,
 * keyboard use, accessibility and layout requests. place() puts an area at (100, 100) at its own
 * size hint, so the literal points in the tests are window coordinates. Mouse events go to the
 * window's QWindow, and Qt finds the widget under the point; enter, leave and key events are sent
 * straight to a widget. Taps are counted in a fixture field that the actions raise, and expected
 * colours are read from the theme in force.
 */
#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/app_ink.h"
#include "core/app/theme/theme_scope.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_text.h"
#include "support/fake_time.h"
#include "support/ui/window_input.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

namespace qb {
namespace {

// Content of a fixed size, like an icon.
class Box : public QWidget {
public:
    explicit Box(QSize size) : _size(size) {}
    QSize sizeHint() const override { return _size; }

private:
    QSize _size;
};

// Counts the layout requests a widget receives.
class LayoutRequests : public QObject {
public:
    // Qt drops the filter when either object is destroyed, so a counter can live on the stack of a
    // test.
    explicit LayoutRequests(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a layout request and 0 for any other event.
        count += event->type() == QEvent::LayoutRequest;
        // Returning false passes the event on, so counting does not change how the widget behaves.
        return false;
    }
};

// A themed window holding one area at its own size (loose) or at a given geometry (tight).
class TappableAreaTest : public ::testing::Test {
protected:
    TappableAreaTest()
    {
        // Theme and density scope both start as comfortable, which gives the 48 px tap zone the
        // tests expect.
        theme = new ThemeScope(&window, AppTheme::of(Brightness::light, visualDensityOf(AppDensity::comfortable)));
        density = new AppDensityScope(&window, AppDensity::comfortable);
        window.resize(300, 300);
    }

    // Adds an area for `child` to the window at (100, 100). A 20 by 20 box gives a 48 by 48 area,
    // covering window points 100 to 147 both ways. Calling it again in one test stacks the new
    // area over the earlier one.
    TappableArea* place(TappableArea::Action onTap, QWidget* child, std::optional<QColor> highlight = {},
                        bool clipped = false, qreal radius = 0)
    {
        auto* area = new TappableArea(std::move(onTap), child, radius, highlight, clipped, &window);
        // Showing the window creates its QWindow; before that windowHandle() is null and mouse()
        // has nothing to send to.
        window.show();
        // A child added to a window that is already visible stays hidden until it is shown itself,
        // which matters from the second call on.
        area->show();
        // Polished first, so that the size hint below is taken with style and font applied.
        area->ensurePolished();
        area->setGeometry(QRect(QPoint(100, 100), area->sizeHint()));
        return area;
    }

    // `button` is the one that changed and `buttons` the ones down after the event. A move
    // therefore passes NoButton with LeftButton held, and a release passes NoButton as the held
    // set.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), QPointF(window.mapToGlobal(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
    void press(QPoint at) { mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void release(QPoint at) { mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    // The pointer entering or leaving, as the window reports it.
    static void enter(QWidget* area)
    {
        // The position is fixed at (1, 1) wherever the area lies; the tests rely on the event's
        // arrival alone.
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(area, &event);
    }
    static void leave(QWidget* area)
    {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(area, &event);
    }
    // Looked up on each call, so it gives the ink of the theme set at that moment.
    const AppInk& ink() const { return theme->theme()->extension<AppInk>(); }

    QWidget window;
    ThemeScope* theme;
    AppDensityScope* density;
    int taps = 0;
};

TEST_F(TappableAreaTest, SmallContentGetsATapZoneWithTheContentCentred)
{
    // The zone is at least 48 px each way, so a 20 px box leaves 48 - 20 = 28 px, 14 on each side.
    TappableArea* area = place([this] { ++taps; }, new Box({20, 20}));
    EXPECT_EQ(area->size(), QSize(48, 48));
    EXPECT_EQ(area->childRect(), QRect(14, 14, 20, 20));

    // 2 pixels inside the zone's corner, far from the content, still taps.
    press({102, 102});
    release({102, 102});
    EXPECT_EQ(taps, 1);
    // Just outside the zone nothing happens.
    press({99, 120});
    release({99, 120});
    EXPECT_EQ(taps, 1);

    // The hint is read straight after the change with no events run in between, so it must already
    // follow the new density.
    density->setDensity(AppDensity::compact);
    EXPECT_EQ(area->sizeHint(), QSize(40, 40));
}

TEST_F(TappableAreaTest, LargeContentKeepsItsSizeAndTightSpaceWins)
{
    // Only the short side grows: the width of 120 exceeds 48 and stays, while the height of 30
    // becomes 48 with (48 - 30) / 2 = 9 px above the content.
    TappableArea* wide = place([] {}, new Box({120, 30}));
    EXPECT_EQ(wide->size(), QSize(120, 48));
    EXPECT_EQ(wide->childRect(), QRect(0, 9, 120, 30));

    TappableArea* tight = place([] {}, new Box({60, 60}));
    // Less room than the 60 by 60 content asks for, so the content shrinks to fill all of it.
    tight->setGeometry(0, 0, 30, 40);
    EXPECT_EQ(tight->childRect(), QRect(0, 0, 30, 40));
    TappableArea* tiny = place([] {}, new Box({10, 10}));
    // Below the 48 px zone but still larger than the content, which keeps its size and is centred:
    // (30 - 10) / 2 = 10.
    tiny->setGeometry(0, 0, 30, 30);
    EXPECT_EQ(tiny->childRect(), QRect(10, 10, 10, 10));

    // A null child is allowed. With nothing to show, even the minimum zone is dropped.
    TappableArea* empty = place([] {}, nullptr);
    EXPECT_EQ(empty->sizeHint(), QSize(0, 0));
    EXPECT_EQ(empty->childRect(), QRect());
}

TEST_F(TappableAreaTest, HoverAndPressLightTheAreaInTheInkColours)
{
    TappableArea* area = place([this] { ++taps; }, new Box({20, 20}));
    EXPECT_EQ(area->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(area->overlay(), std::nullopt);
    enter(area);
    EXPECT_TRUE(area->isHovered());
    EXPECT_EQ(area->overlay(), ink().hover);
    // The content covers 114 to 133 in the window, so this pixel proves that the highlight is
    // painted over the child and not behind it.
    EXPECT_EQ(window.grab().toImage().pixelColor(124, 124), ink().hover); // over the content
    // The pointer is still over the area, so the pressed ink takes precedence over the hover ink.
    press({120, 120});
    EXPECT_EQ(area->overlay(), ink().pressed);
    release({120, 120});
    leave(area);
    EXPECT_FALSE(area->isHovered());
    EXPECT_EQ(area->overlay(), std::nullopt);

    // A highlight of its own replaces both inks: hover and press then look the same.
    area->setHighlight(QColor(Qt::red));
    enter(area);
    EXPECT_EQ(area->overlay(), QColor(Qt::red));
    press({120, 120});
    EXPECT_EQ(area->overlay(), QColor(Qt::red));
}

TEST_F(TappableAreaTest, AWanderingPressIsNoTap)
{
    // This area spans 100 to 219 across, so every point below is inside it. What cancels the press
    // is the distance from where it began: 10 px is tolerated, 25 px is not.
    TappableArea* area = place([this] { ++taps; }, new Box({120, 30}));
    press({105, 120});
    mouse(QEvent::MouseMove, {115, 120}, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(area->isPressed());
    mouse(QEvent::MouseMove, {130, 120}, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(area->isPressed());
    // The release is over the area, yet the cancelled press does not come back to life.
    release({130, 120});
    EXPECT_EQ(taps, 0);
    // A full press and release of another button counts for nothing either.
    mouse(QEvent::MouseButtonPress, {110, 120}, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {110, 120}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(taps, 0);
}

TEST_F(TappableAreaTest, WithoutAnActionItIsInertButKeepsItsZone)
{
    // An empty action leaves the zone in place, so a layout does not shift when an action comes or
    // goes.
    TappableArea* area = place({}, new Box({20, 20}));
    EXPECT_EQ(area->size(), QSize(48, 48));
    EXPECT_EQ(area->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
    enter(area);
    press({120, 120});
    EXPECT_EQ(area->overlay(), std::nullopt);
    // Ends this press before an action is set, so the single tap counted below comes from the next
    // press alone.
    release({120, 120});

    // Cursor and tapping must follow the action at once, on the same widget.
    area->setOnTap([this] { ++taps; });
    EXPECT_EQ(area->cursor().shape(), Qt::PointingHandCursor);
    press({120, 120});
    release({120, 120});
    EXPECT_EQ(taps, 1);
}

TEST_F(TappableAreaTest, EveryAreaWithAnActionIsReachedSeenAndTappedByKeyboard)
{
    // Sends key presses without releases. `autoRepeat` marks the repeats that a held key produces.
    const auto send = [](QWidget* to, int key, bool autoRepeat = false) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(to, &event);
    };
    // Focus starts on another widget, so that each area gains it by a real change of focus.
    auto* before = new QWidget(&window);
    before->setFocusPolicy(Qt::TabFocus);
    // A plain and a clipped area with the same behaviour expected of both; the flag streamed into
    // the messages tells which one failed.
    TappableArea* areas[] = {place([this] { ++taps; }, new QLabel(QStringLiteral("Licences"))),
                             place([this] { ++taps; }, new QLabel(QStringLiteral("Settings")), std::nullopt, true)};
    // A widget has focus only while its window is the active one, so this comes before any focus
    // is set.
    QApplication::setActiveWindow(&window);
    before->setFocus(Qt::TabFocusReason);
    for (TappableArea* area : areas) {
        const bool clipped = area == areas[1];
        EXPECT_EQ(area->focusPolicy(), Qt::TabFocus) << clipped;
        focusAfterAKey(area);
        ASSERT_TRUE(area->hasFocus()) << clipped;
        EXPECT_TRUE(area->showsFocusOutline()) << clipped;
        // Keyboard focus shows as an outline only and does not light the area.
        EXPECT_EQ(area->overlay(), std::nullopt) << clipped;

        // Enter and Space tap once per key press, however long they are held.
        taps = 0;
        // Each key sends one real press and two repeats, 12 events in all. Return, Enter and Space
        // give one tap each, and A gives none, hence 3.
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_A}) {
            for (const bool autoRepeat : {false, true, true})
                send(area, key, autoRepeat);
        }
        EXPECT_EQ(taps, 3) << clipped;

        // A button named by its content, whose press action taps.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(area);
        ASSERT_TRUE(accessible);
        EXPECT_EQ(accessible->role(), QAccessible::Button);
        EXPECT_EQ(accessible->text(QAccessible::Name), clipped ? "Settings" : "Licences");
        taps = 0;
        // The action runs within the call, as the count is checked right after it.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(taps, 1) << clipped;
    }

    // A pointer press hides the outline.
    const QPoint inside = areas[1]->geometry().center();
    // Both areas have the same position, and the one created later is stacked on top, so this
    // press lands on areas[1].
    press(inside);
    release(inside);
    EXPECT_FALSE(areas[1]->showsFocusOutline());
}

// The rows screens build are named by what they show, painted texts included, clipped or not.
TEST_F(TappableAreaTest, IsAnnouncedAsAButtonNamedByTheContentItShows)
{
    // Stacks the parts in a column; the announced name lists their texts in the same order, joined
    // by a comma and a space.
    const auto row = [](std::initializer_list<QWidget*> parts) {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        for (QWidget* part : parts)
            column->addWidget(part);
        return content;
    };
    struct Case {
        const char* name;
        QWidget* content;
        bool clipped;
        QString announced;
    };
    // The plain QWidget in the settings row has no text and must leave no empty entry or stray
    // comma in the name.
    const Case cases[] = {
        {"a label", new QLabel(QStringLiteral("Licences")), false, QStringLiteral("Licences")},
        {"painted title and artist",
         row({new KitText(QStringLiteral("Juniper Vale")), new KitText(QStringLiteral("Maren Holt"))}), false,
         QStringLiteral("Juniper Vale, Maren Holt")},
        {"a clipped settings row", row({new QWidget, new KitText(QStringLiteral("Language"))}), true,
         QStringLiteral("Language")},
    };
    for (const Case& c : cases) {
        TappableArea* area = place([this] { ++taps; }, c.content, std::nullopt, c.clipped);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(area);
        ASSERT_TRUE(accessible) << c.name;
        EXPECT_EQ(accessible->role(), QAccessible::Button) << c.name;
        EXPECT_EQ(accessible->text(QAccessible::Name), c.announced) << c.name;
        EXPECT_TRUE(accessible->state().focusable) << c.name;
        EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << c.name;
        // Removed before the next case is placed at the same spot.
        delete area;
    }
}

TEST_F(TappableAreaTest, TheClippedAreaUsesOneColourForHoverAndPress)
{
    TappableArea* area = place([this] { ++taps; }, new Box({20, 20}), std::nullopt, true);
    // Pressed without an enter event first, so the press alone has to light the area.
    press({120, 120});
    EXPECT_TRUE(area->isPressed());
    EXPECT_EQ(area->overlay(), ink().hover);
    enter(area);
    release({120, 120});
    EXPECT_EQ(taps, 1);
    leave(area);
    EXPECT_EQ(area->overlay(), std::nullopt);

    // A press cancelled by wandering off: lit while the pointer is over the area, dark once it has left.
    enter(area);
    press({120, 120});
    // 20 px away in both directions cancels the press, but (140, 140) is still inside the area,
    // which ends at 147.
    mouse(QEvent::MouseMove, {140, 140}, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(area->isPressed());
    EXPECT_EQ(area->overlay(), ink().hover);
    release({200, 200});
    leave(area);
    EXPECT_EQ(area->overlay(), std::nullopt);
    // Still the one tap from the first half of the test.
    EXPECT_EQ(taps, 1);
}

TEST_F(TappableAreaTest, TheHighlightFollowsTheCornerRadius)
{
    // The radius is far larger than the box, so it has to be limited to what fits and gives fully
    // round ends.
    TappableArea* pill = place([] {}, new Box({40, 20}), QColor(Qt::blue), false, 9999);
    enter(pill);
    const QImage image = window.grab().toImage();
    // childRect() is relative to the area; moved by the area's position it matches the image of
    // the whole window.
    const QRect content = pill->childRect().translated(pill->pos());
    EXPECT_EQ(image.pixelColor(content.center()), QColor(Qt::blue));
    EXPECT_NE(image.pixelColor(content.topLeft()), QColor(Qt::blue)); // the rounded corner is left out
}

TEST_F(TappableAreaTest, OnlyAChangeOfItsTapZoneReachesTheLayout)
{
    using namespace std::chrono_literals;
    FakeTime time;
    TappableArea* area = place([] {}, new Box({20, 20}));
    LayoutRequests requests(&window);
    // Requests left over from placing the area are delivered first and then wiped from the count.
    time.flush();
    requests.count = 0;

    // A new theme repaints on every frame of its transition at the same size.
    theme->setTheme(AppTheme::of(Brightness::dark, visualDensityOf(AppDensity::comfortable)));
    time.advance(250ms);
    EXPECT_EQ(requests.count, 0);
    // The dark hover ink proves that the new theme did reach the area, although no layout was
    // requested.
    enter(area);
    EXPECT_EQ(area->overlay(), QColor::fromRgba(0xFF282828));

    // The zone shrinks from 48 to 40, a real change of size, and asks for layout exactly once.
    density->setDensity(AppDensity::compact);
    time.flush();
    EXPECT_EQ(requests.count, 1);
    EXPECT_EQ(area->sizeHint(), QSize(40, 40));
}

} // namespace
} // namespace qb
