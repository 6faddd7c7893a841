/*
 * Checks the shell that sets a sidebar beside the content, and the entries such a sidebar holds.
 * ShellStage drives the divider between them by pointer; other tests use the keyboard or the
 * accessibility action. The outcome shows in the mode (text or icon), the remembered text width,
 * the placement on screen, and the area that contentScope() reports to the content. Slides and the
 * delayed write run on the host's clock, so a test has to advance it before it looks at a final
 * width or at the preferences. While a drag is open, an entry on the overlay layer carries its
 * cursor.
 */
#include "core/app/l10n/app_localizations.h"
#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/layout/content_area_scope.h"
#include "core/widgets/layout/resizable_sidebar_shell.h"
#include "core/widgets/layout/sidebar_nav_item.h"
#include "core/widgets/layout/status_dot.h"
#include "core/widgets/tappable_area.h"
#include "layout_test_support.h"
#include "support/signal_counter.h"
#include "support/ui/accessible_nodes.h"
#include "support/ui/test_host.h"
#include "support/ui/window_input.h"
#include "toolkit/overlay_host.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;
using Mode = ResizableSidebarShell::Mode;

// The shell's own constants, so the seeded preferences use the names it reads.
const QString modeKey = QString::fromLatin1(ResizableSidebarShell::modeKey);
const QString widthKey = QString::fromLatin1(ResizableSidebarShell::widthKey);

// A shell with the sidebar shown filling a test host `width` wide, over preferences holding `stored`.
struct ShellStage {
    explicit ShellStage(int width = 1000, QVariantMap stored = {}) : host(QSize(width, 600))
    {
        // Filled before the shell exists, so it loads these values when it is made, and past the
        // counter, so writes() starts at 0.
        services.preferences->values = std::move(stored);
        services.publishOn(&host);
        shell = host.place(new ResizableSidebarShell(true, new QWidget, new QWidget));
        host.time().flush();
    }

    // The width on screen at this moment. It differs from textWidth() in icon mode and while a
    // slide runs.
    qreal current() const { return shell->placement().current; }
    int writes() const { return services.preferences->writes; }

    void mouse(QEvent::Type type, qreal dx = 0) { pointer.send(shell->divider(), type, dx); }
    // Presses and moves but does not release: the drag stays open for the test to continue, finish
    // or cancel.
    void drag(std::initializer_list<qreal> moves)
    {
        mouse(QEvent::MouseButtonPress);
        for (qreal dx : moves)
            mouse(QEvent::MouseMove, dx);
    }
    void doubleClick() { pointer.doubleClick(shell->divider()); }

    LayoutServices services;
    TestHost host;
    ResizableSidebarShell* shell;
    EdgePointer pointer;
};

TEST(ResizableSidebarShellTest, TheStoredModeAndWidthLoadClampedIntoRange)
{
    struct Case {
        QVariantMap stored;
        Mode mode;
        qreal textWidth;
    };
    // The text width lies between 140 and 320 and is 220 when none is stored. The mode has to
    // match exactly: an unknown word or another case gives text.
    const Case cases[] = {
        {{}, Mode::text, 220},
        {{{widthKey, 400.0}}, Mode::text, 320},
        {{{widthKey, 100.0}}, Mode::text, 140},
        {{{modeKey, QStringLiteral("icon")}, {widthKey, 250.0}}, Mode::icon, 250},
        {{{modeKey, QStringLiteral("rail")}}, Mode::text, 220},
        {{{modeKey, QStringLiteral("ICON")}}, Mode::text, 220},
        // A damaged file: no width stored.
        {{{widthKey, QStringLiteral("nan")}}, Mode::text, 220},
        {{{modeKey, QStringLiteral("icon")}, {widthKey, QStringLiteral("-inf")}}, Mode::icon, 220},
    };
    for (const Case& c : cases) {
        ShellStage stage(1000, c.stored);
        EXPECT_EQ(stage.shell->mode(), c.mode) << c.stored.value(modeKey).toString().toStdString();
        EXPECT_EQ(stage.shell->textWidth(), c.textWidth);
        // In icon mode the sidebar is 56 wide whatever text width is remembered; 250 is kept for
        // the way back.
        EXPECT_EQ(stage.current(), c.mode == Mode::icon ? 56 : c.textWidth);
        // Clamping while loading does not write the corrected value back.
        EXPECT_EQ(stage.writes(), 0);
    }
}

TEST(ResizableSidebarShellTest, TheRoomLeavesTheContent320AndKeeps280BesideAHinge)
{
    struct Case {
        int width;
        std::optional<QRectF> hinge;
        qreal maxSidebar;
        std::optional<QRectF> contentHinge;
    };
    // 700 - 320 would allow 380, held at the maximum of 320; 600 - 320 = 280; at 300 nothing is
    // left, so the rail's 56 is the floor. With a hinge at 590, 280 stays for the content before
    // it: 590 - 280 = 310. The content sees that hinge in its own coordinates, 590 - 220 = 370.
    const Case cases[] = {
        {700, {}, 320, {}},
        {600, {}, 280, {}},
        {300, {}, 56, {}},
        {1200, QRectF(590, 0, 20, 600), 310, QRectF(370, 0, 20, 600)},
        // A hinge under the sidebar does not cross the content.
        {1200, QRectF(30, 0, 20, 600), 56, {}},
    };
    for (const Case& c : cases) {
        ShellStage stage(c.width);
        // The features arrive after the shell was laid out, so it has to follow a change of the
        // display too.
        if (c.hinge)
            stage.services.display.setFeatures({{*c.hinge, DisplayFeature::Type::hinge}});
        const auto& placement = stage.shell->placement();
        EXPECT_EQ(placement.maxSidebar, c.maxSidebar) << c.width;
        EXPECT_EQ(stage.shell->contentScope().area().hinge, c.contentHinge) << c.width;
        // The content stands at the slot of the moment, rounded to whole pixels, while its scope
        // is told the width left beside the slot at rest.
        EXPECT_EQ(stage.shell->contentArea()->x(), qRound(placement.slot)) << c.width;
        EXPECT_EQ(stage.shell->contentScope().area().width, c.width - placement.restingSlot) << c.width;
    }
}

TEST(ResizableSidebarShellTest, DraggingHoldsAtTheStopsAndSnapsWithHysteresis)
{
    ShellStage stage;
    // 220 - 100 = 120 is below the narrowest text width but not far enough for the rail, so the
    // sidebar holds at 140.
    stage.drag({-100});
    EXPECT_EQ(stage.shell->textWidth(), 140);
    EXPECT_EQ(stage.current(), 140);
    // Asserted, because the next line takes the first entry.
    ASSERT_EQ(stage.host.overlays().entries().size(), 1);
    EXPECT_EQ(stage.host.overlays().entries().first()->cursor().shape(), Qt::SplitHCursor);

    stage.mouse(QEvent::MouseMove, -129);
    EXPECT_EQ(stage.shell->mode(), Mode::text) << "w = 91 still holds";
    // 220 - 130 = 90, the point where the sidebar gives way to the rail.
    stage.mouse(QEvent::MouseMove, -130);
    EXPECT_EQ(stage.shell->mode(), Mode::icon);
    // Without a running snap this would be a width of 100. The move changes nothing now, but its
    // position is where the drag resumes.
    stage.mouse(QEvent::MouseMove, -120);
    EXPECT_EQ(stage.shell->mode(), Mode::icon) << "moves are ignored while the snap runs";
    stage.host.time().advance(208ms);
    EXPECT_EQ(stage.current(), 56);

    // The drag goes on from where the pointer was when the snap completed, at the rail's width.
    stage.mouse(QEvent::MouseMove, -120 + 49);
    // 56 + 49 = 105 is still the rail, although on the way in text held down to 91. The gap
    // between the two limits keeps a pointer resting near one of them from flipping the mode back
    // and forth.
    EXPECT_EQ(stage.shell->mode(), Mode::icon);
    // 56 + 50 = 106 is enough to return to text.
    stage.mouse(QEvent::MouseMove, -120 + 50);
    EXPECT_EQ(stage.shell->mode(), Mode::text);
    stage.host.time().advance(208ms);
    EXPECT_EQ(stage.current(), 140) << "the kept text width";
    stage.mouse(QEvent::MouseButtonRelease, -80);
    // The release takes the cursor's entry off the overlay layer.
    EXPECT_TRUE(stage.host.overlays().entries().isEmpty());
}

TEST(ResizableSidebarShellTest, BeyondTheMaximumItHoldsAndStoresIt)
{
    ShellStage stage;
    // 220 + 50 = 270 is followed; 220 + 200 = 420 is held at 320.
    stage.drag({50, 200});
    EXPECT_EQ(stage.current(), 320);
    stage.mouse(QEvent::MouseButtonRelease, 200);
    // No time has passed since the last move, so the write is due after exactly 300 ms.
    stage.host.time().advance(299ms);
    EXPECT_EQ(stage.writes(), 0);
    stage.host.time().advance(1ms);
    EXPECT_EQ(stage.services.preferences->values.value(widthKey), 320.0);
    // The mode is written along with the width, though the drag did not change it.
    EXPECT_EQ(stage.services.preferences->values.value(modeKey), QStringLiteral("text"));
}

TEST(ResizableSidebarShellTest, HidingTheSidebarSlidesItOutWhileTheContentIsAlreadyNarrow)
{
    ShellStage stage;
    testing::SignalCounter desktop(&stage.shell->contentScope(), &ContentAreaScope::desktopChanged);
    stage.shell->setShowSidebar(false);
    // The content learns its final width as the slide starts, so it is not laid out anew for every
    // step of it.
    EXPECT_EQ(stage.shell->contentScope().area().width, 1000);
    EXPECT_FALSE(stage.shell->contentScope().area().desktop);
    EXPECT_EQ(desktop.count(), 1);
    stage.host.time().advance(96ms);
    EXPECT_GT(stage.current(), 0);
    // Less than half of 220 is left before half of the time is over.
    EXPECT_LT(stage.current(), 110);
    stage.host.time().advance(112ms);
    EXPECT_EQ(stage.current(), 0);
    EXPECT_EQ(stage.shell->sidebarSlot()->width(), 0);
    EXPECT_FALSE(stage.shell->divider()->isVisible());

    stage.shell->setShowSidebar(true);
    stage.host.time().advance(208ms);
    EXPECT_EQ(stage.current(), 220);
    // 1000 - 220: the text width survived the hiding.
    EXPECT_EQ(stage.shell->contentScope().area().width, 780);
}

TEST(ResizableSidebarShellTest, ADoubleClickResetsToTextAt220AndForgetsBothKeys)
{
    // What a reset leads to, given here as stored values.
    const QVariantMap rest{{modeKey, QStringLiteral("text")}, {widthKey, 220.0}};
    {
        ShellStage atRest(1000, rest);
        atRest.doubleClick();
        atRest.host.time().advance(1s);
        // Already at the target, so the stored keys stay: neither the reset nor the clicks it
        // consists of touch the store.
        EXPECT_EQ(atRest.services.preferences->values, rest);
        EXPECT_EQ(atRest.services.preferences->removals, 0);
        EXPECT_EQ(atRest.writes(), 0);
    }
    ShellStage rail(1000, {{modeKey, QStringLiteral("icon")}, {widthKey, 300.0}});
    rail.doubleClick();
    // Both keys go at once, before the slide has run.
    EXPECT_TRUE(rail.services.preferences->values.isEmpty());
    rail.host.time().advance(208ms);
    EXPECT_EQ(rail.shell->mode(), Mode::text);
    EXPECT_EQ(rail.current(), 220);
    // Long past the write delay: no late write brings the keys back.
    rail.host.time().advance(1s);
    EXPECT_EQ(rail.writes(), 0);
}

TEST(ResizableSidebarShellTest, TheEdgeIsASeparatorNamedAndDescribedInBothLanguages)
{
    ShellStage stage;
    const struct {
        QLocale::Language language;
        QString name;
        QString description;
    } cases[] = {{QLocale::English, "Sidebar edge", "Drag to resize"},
                 {QLocale::Russian, "Край боковой панели", "Потяни, чтобы изменить размер"}};
    // One shell serves both languages, so the second round also shows that the divider follows a
    // change.
    for (const auto& c : cases) {
        stage.host.localizations().setLocalizations(lookupAppLocalizations(QLocale(c.language)));
        const AccessibleNode edge = accessibleNodeOf(&stage.host, stage.shell->divider());
        EXPECT_EQ(edge.role, QAccessible::Separator);
        EXPECT_EQ(edge.name, c.name);
        EXPECT_EQ(edge.description, c.description);
        EXPECT_TRUE(edge.state.focusable);
        EXPECT_TRUE(edge.actions.contains(QAccessibleActionInterface::pressAction()));
        // The value is the sidebar's width. Its range starts at the rail's 56, not at the
        // narrowest text width of 140, since the edge moves through both modes.
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(stage.shell->divider())->valueInterface();
        // The lines below dereference it, so the test has to stop here if it is null.
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->currentValue().toDouble(), 220);
        EXPECT_EQ(value->minimumValue().toDouble(), 56);
        EXPECT_EQ(value->maximumValue().toDouble(), 320);
    }
}

TEST(ResizableSidebarShellTest, TheKeyboardResizesTheEdgeAcrossTheModesAndResetsIt)
{
    // An arrow moves the edge by 10. From 140 one step left goes straight to the rail, and from
    // the rail one step right returns to the text width, here the default 220. At 320 the key
    // changes nothing on screen and still writes. Return resets, which removes keys and writes
    // none.
    const struct {
        const char* name;
        QVariantMap stored;
        int key;
        Mode mode;
        qreal width;
        bool writes;
    } cases[] = {
        {"narrower", {}, Qt::Key_Left, Mode::text, 210, true},
        {"wider", {}, Qt::Key_Right, Mode::text, 230, true},
        {"past the narrowest to the rail", {{widthKey, 140.0}}, Qt::Key_Left, Mode::icon, 56, true},
        {"from the rail to text", {{modeKey, QStringLiteral("icon")}}, Qt::Key_Right, Mode::text, 220, true},
        {"held at the widest", {{widthKey, 320.0}}, Qt::Key_Right, Mode::text, 320, true},
        {"reset", {{modeKey, QStringLiteral("icon")}}, Qt::Key_Return, Mode::text, 220, false},
    };
    for (const auto& c : cases) {
        ShellStage stage(1000, c.stored);
        // The key goes through the window, so the divider needs the focus to receive it.
        stage.shell->divider()->setFocus(Qt::TabFocusReason);
        WindowInput(&stage.host).key(c.key);
        // Covers both the slide, 208 ms, and the wait before the write, 300 ms.
        stage.host.time().advance(300ms);
        EXPECT_EQ(stage.shell->mode(), c.mode) << c.name;
        EXPECT_EQ(stage.current(), c.width) << c.name;
        EXPECT_EQ(stage.writes() > 0, c.writes) << c.name;
    }
    // Assistive technology's press resets it as a double click does.
    ShellStage pressed(1000, {{widthKey, 300.0}});
    QAccessible::queryAccessibleInterface(pressed.shell->divider())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    pressed.host.time().advance(300ms);
    EXPECT_EQ(pressed.current(), 220);
    EXPECT_TRUE(pressed.services.preferences->values.isEmpty());
}

TEST(ResizableSidebarShellTest, TheEdgesLineHasAsMuchRoomOnEitherSide)
{
    ShellStage stage;
    const QImage strip = stage.shell->divider()->grab().toImage();
    const int row = strip.height() / 2;
    // The colour in one column of the middle row; the strip is compared with its own mirror image.
    const auto ink = [&](int x) { return QColor(strip.pixel(x, row)); };
    const int w = ResizableSidebarShell::stripWidth;
    for (int x = 0; x < w / 2; ++x)
        EXPECT_EQ(ink(x), ink(w - 1 - x)) << x;
    // A strip of a single colour would pass the loop above, so the middle has to differ from the
    // edge.
    EXPECT_NE(ink(w / 2), ink(0)) << "the line";
}

TEST(ResizableSidebarShellTest, TheWriteWaitsForTheShellNotForTheLayout)
{
    {
        // Narrowing the window right after a drag still saves it.
        ShellStage narrowed;
        narrowed.drag({40});
        narrowed.mouse(QEvent::MouseButtonRelease, 40);
        // At 500 the sidebar may take 500 - 320 = 180 at most, and then it is hidden altogether.
        // The width written is still the 260 the drag ended with, not one the layout allows.
        narrowed.host.resize(500, 600);
        narrowed.shell->setShowSidebar(false);
        narrowed.host.time().advance(300ms);
        EXPECT_EQ(narrowed.services.preferences->values.value(widthKey), 260.0);
    }
    {
        // Going away right after it saves nothing, and takes the cursor of the next drag with it.
        ShellStage disposed;
        disposed.drag({40});
        disposed.mouse(QEvent::MouseButtonRelease, 40);
        // A second drag is open while the write of the first is still waiting, so deleting the
        // shell meets both at once.
        disposed.drag({-10});
        ASSERT_EQ(disposed.host.overlays().entries().size(), 1);
        delete disposed.shell;
        disposed.host.time().advance(300ms);
        EXPECT_EQ(disposed.writes(), 0);
        EXPECT_TRUE(disposed.host.overlays().entries().isEmpty());
    }
    // A cancelled drag saves nothing and takes its cursor away.
    ShellStage cancelled;
    cancelled.drag({40});
    QEvent deactivate(QEvent::WindowDeactivate);
    // Sent straight to the divider; losing the window's activation ends the drag without a
    // release.
    QCoreApplication::sendEvent(cancelled.shell->divider(), &deactivate);
    EXPECT_FALSE(cancelled.shell->isDragging());
    EXPECT_TRUE(cancelled.host.overlays().entries().isEmpty());
    // This release belongs to no drag any more and must not count as the end of one.
    cancelled.mouse(QEvent::MouseButtonRelease, 40);
    cancelled.host.time().advance(1s);
    EXPECT_EQ(cancelled.writes(), 0);
}

TEST(ResizableSidebarShellTest, MasterDetailReadersHearNothingOfADragThatKeepsTheirAnswer)
{
    ShellStage stage(1280);
    testing::SignalCounter width(&stage.shell->contentScope(), &ContentAreaScope::widthChanged);
    testing::SignalCounter masterDetail(&stage.shell->contentScope(), &ContentAreaScope::masterDetailChanged);
    stage.drag({10, 30, 60, 80});
    stage.mouse(QEvent::MouseButtonRelease, 80);
    // 220 + 80 = 300 for the sidebar. The content goes from 1060 to 980, both far above the 600
    // where the answer would change.
    EXPECT_EQ(stage.shell->contentScope().area().width, 1280 - 300);
    // One for each move, to 230, 250, 280 and 300; the release adds none.
    EXPECT_EQ(width.count(), 4);
    EXPECT_EQ(masterDetail.count(), 0);
}

// One entry in a sidebar column, `width` wide.
struct EntryStage {
    EntryStage(bool selected, bool accent, bool badge, int width = 156)
    {
        auto* column = host.place(new QWidget);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        item = new SidebarNavItem(
            0xE100, QStringLiteral("Library of received letters"), selected, [] {}, accent, badge);
        layout->addWidget(item);
        // Takes the spare height, so the entry keeps its own instead of being stretched to the
        // column's 300.
        layout->addStretch();
        host.resize(width, 300);
        host.time().flush();
    }

    TestHost host;
    SidebarNavItem* item;
};

TEST(SidebarNavItemTest, FillsSelectedAndAccentEntriesAndRingsTheBadge)
{
    struct Case {
        bool selected;
        bool accent;
        // Points to the colour of the scheme expected as the fill; null expects a transparent
        // entry.
        QColor ColorScheme::*fill;
    };
    const Case cases[] = {
        {false, false, nullptr}, {true, false, &ColorScheme::secondary}, {false, true, &ColorScheme::primary}};
    for (const Case& c : cases) {
        EntryStage stage(c.selected, c.accent, true);
        const ColorScheme& scheme = stage.host.theme().theme()->colorScheme;
        EXPECT_EQ(stage.item->fill(), c.fill ? scheme.*c.fill : QColor(Qt::transparent));
        // 2 px of space above and below the 48 px that can be tapped.
        EXPECT_EQ(stage.item->height(), 48 + 4);
        // 8 px stay free on each side: 156 - 16 = 140.
        EXPECT_EQ(stage.item->tapArea()->geometry(), QRect(8, 2, 140, 48));
        // 2 px above the icon (at 14) and 4 px beyond its end (at 30).
        EXPECT_EQ(stage.item->badgeDot()->geometry(), QRect(27, 12, 7, 7));
        EXPECT_TRUE(stage.item->badgeDot()->isVisible());
        stage.item->setBadge(false);
        EXPECT_FALSE(stage.item->badgeDot()->isVisible());
    }
}

TEST(SidebarNavItemTest, TheLabelIsOpaqueUpTo28PxBeforeTheEndOfItsSlotThenFades)
{
    EntryStage stage(true, false, false, 156);
    QWidget* label = stage.item->labelView();
    // The column ranges below are counted in this width: the fade starts at 100 - 28 = 72.
    ASSERT_EQ(label->width(), 100);
    // Rendered on a transparent image without the widget's background, so the alpha found there is
    // the text's own.
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The highest alpha in the columns from `from` up to but not including `to`. A maximum is used
    // because most pixels between the letters are empty.
    const auto strongest = [&](int from, int to) {
        int alpha = 0;
        for (int x = from; x < to; ++x) {
            for (int y = 0; y < image.height(); ++y)
                alpha = std::max(alpha, image.pixelColor(x, y).alpha());
        }
        return alpha;
    };
    EXPECT_EQ(strongest(4, 40), 255);
    EXPECT_EQ(strongest(40, 72), 255);
    EXPECT_LT(strongest(72, 86), 255);
    // With an even fade, 10 of 28 px are left at column 90, which gives about 91 of 255.
    EXPECT_LT(strongest(90, 100), 100);

    // In 28 px or less nothing shows.
    stage.host.resize(84, 300);
    stage.host.time().flush();
    image = QImage(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(strongest(0, label->width()), 0);
}

} // namespace
} // namespace qb
