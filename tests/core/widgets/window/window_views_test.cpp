/*
 * Checks the window buttons and the drag strip laid over a page: where they sit, what they draw
 * and which commands they send. A test passes a zone to show, which gives it to the host and then
 * to the layer. It then reads geometry, samples pixels of the rendered host, or sends pointer
 * input and compares the method names kept by the host's native window. Those names add up through
 * a test, so later expectations repeat the earlier ones.
 */
#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_palette.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/theme_scope.h"
#include "core/app/window/window_chrome_scope.h"
#include "core/widgets/tappable_area.h"
#include "core/widgets/window/window_button_face.h"
#include "core/widgets/window/window_button_row.h"
#include "core/widgets/window/window_buttons_layer.h"
#include "core/widgets/window/window_caption_button.h"
#include "core/widgets/window/window_drag_region.h"
#include "support/qt_printers.h"
#include "support/ui/test_host.h"
#include "support/ui/window_input.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

namespace qb {
namespace {

const QList<WindowButton> captionOrder{WindowButton::minimize, WindowButton::maximize, WindowButton::close};
// The width of 138 is shared by three buttons of 46. This copies captionOrder, which must
// therefore stay defined above it.
const WindowZone captionZone{.trailing = WindowZoneEdge{.width = 138, .buttons = captionOrder}};
// After the field of 12, 72 pixels remain. Three discs of 14 take 42, leaving 30 for two gaps of
// 15, so the last disc ends exactly at 84.
const WindowZone circleZone{
    .leading = WindowZoneEdge{.width = 84,
                              .field = 12,
                              .buttons = {WindowButton::close, WindowButton::minimize, WindowButton::maximize},
                              .grammar = WindowButtonGrammar::circle,
                              .buttonSize = 14}};

// The caption buttons over a page whose top band is a drag strip, in a frame as the application sets it up.
class WindowViewsTest : public ::testing::Test {
protected:
    // The strip belongs to the page, and the layer takes the page along with the host's chrome.
    // The fixture keeps plain pointers and deletes neither.
    WindowViewsTest()
    {
        auto* page = new QWidget;
        strip = new WindowDragRegion(page);
        layer = host.place(new WindowButtonsLayer(&host.windowChrome(), page));
    }

    // Both calls are needed: the host's makes the chrome present, and the layer's hands over the
    // zone. Applying a zone to the layer alone draws nothing.
    void show(const WindowZone& zone)
    {
        host.showZone(zone);
        layer->apply(zone);
    }

    // value() gives a null pointer for an index outside the list.
    WindowCaptionButton* button(WindowButtonRow* row, int index) const { return row->buttons().value(index); }
    // Renders the whole host again on each call, so the colour reflects the latest show.
    QColor pixel(QPoint at) { return host.grab().toImage().pixelColor(at); }
    const ColorScheme& scheme() const { return host.theme().theme()->colorScheme; }
    QStringList sent() { return host.nativeWindow().methods(); }

    TestHost host;
    WindowInput input{&host};
    WindowDragRegion* strip;
    WindowButtonsLayer* layer;
};

TEST_F(WindowViewsTest, ACaptionEdgeDrawsTilesAsTallAsTheBandAtTheTopRight)
{
    show(captionZone);
    WindowButtonRow* row = layer->trailingRow();
    EXPECT_FALSE(layer->leadingRow()->isVisible());
    ASSERT_TRUE(row->isVisible());
    // The host starts 1000 wide, and 1000 − 138 = 862. After widening to 1200 the same sum gives
    // 1062. The height of 56 is that of the band.
    EXPECT_EQ(row->geometry(), QRect(862, 0, 138, 56));
    ASSERT_EQ(row->buttons().size(), 3);
    const char32_t glyphs[] = {0xE11C, 0xE167, 0xE1B2};
    const QStringList labels{"Minimize", "Maximize", "Close"};
    for (int i = 0; i < 3; ++i) {
        WindowCaptionButton* view = button(row, i);
        EXPECT_EQ(view->button(), captionOrder[i]);
        EXPECT_EQ(view->geometry(), QRect(46 * i, 0, 46, 56));
        EXPECT_EQ(view->tappable()->geometry(), QRect(0, 0, 46, 56));
        EXPECT_EQ(view->face()->glyph(), glyphs[i]);
        EXPECT_EQ(view->label(), labels[i]);
    }
    // The tiles touch, so the row takes the pointer over its whole area, unlike the circle row,
    // whose mask has gaps.
    EXPECT_EQ(row->mask(), QRegion(0, 0, 138, 56));

    // Keeps to the top-right corner as the window widens.
    host.resize(1200, 600);
    EXPECT_EQ(row->geometry(), QRect(1062, 0, 138, 56));
}

TEST_F(WindowViewsTest, ACircleEdgeDrawsDiscsOnTheTitleLineAfterItsField)
{
    show(circleZone);
    WindowButtonRow* row = layer->leadingRow();
    ASSERT_TRUE(row->isVisible());
    EXPECT_EQ(row->geometry(), QRect(0, 0, 84, 56));
    const int lefts[] = {12, 41, 70}; // the 12-pixel field, then discs of 14 at gaps of 15
    QRegion input;
    for (int i = 0; i < 3; ++i) {
        WindowCaptionButton* view = button(row, i);
        EXPECT_EQ(view->geometry(), QRect(lefts[i], 0, 14, 56));
        // A tap zone tall, 8 below the line's top, as wide as the button allows.
        EXPECT_EQ(view->tappable()->geometry(), QRect(0, 8, 14, 48));
        // Centred in the tap zone, as (48 − 14) / 2 = 17.
        EXPECT_EQ(view->face()->geometry(), QRect(0, 17, 14, 14));
        EXPECT_EQ(view->face()->disc(), *scheme().surfaceContainerHigh);
        input += QRect(lefts[i], 8, 14, 48);
    }
    EXPECT_EQ(row->mask(), input);
    // The field and the space above the discs let the pointer through to the strip.
    EXPECT_EQ(host.childAt(5, 20), strip);
    // This point is in the first disc's column, 12 to 26, but above its tap zone, which starts at
    // y = 8. The next point, at y = 24, is inside the zone and must not reach the strip.
    EXPECT_EQ(host.childAt(19, 4), strip);
    EXPECT_NE(host.childAt(19, 24), strip);

    // Circle order puts close first, so minimize is button 1 here. Close, at 0, must keep its
    // resting colour.
    show(WindowZone{.leading = circleZone.leading, .hovered = WindowButton::minimize});
    EXPECT_EQ(button(row, 1)->face()->disc(), AppThemeContext::ink(&host).hover);
    EXPECT_EQ(button(row, 0)->face()->disc(), *scheme().surfaceContainerHigh);
}

// Hover comes from the zone, not from pointer movement. The tiles cover x = 862 to 908, 908 to 954
// and 954 to 1000, so 990 samples close, and 910 and 940 sample maximize.
TEST_F(WindowViewsTest, HoveredButtonsTakeTheHoverColourAndCloseTakesTheErrorWash)
{
    show(captionZone);
    const QColor wash = AppPalette::wash(scheme().error, scheme().surface);
    // Taken before any hover, to show that the wash is not there from the start.
    EXPECT_NE(pixel({990, 5}).rgb(), wash.rgb());
    show(WindowZone{.trailing = captionZone.trailing, .hovered = WindowButton::close});
    EXPECT_TRUE(button(layer->trailingRow(), 2)->isHovered());
    EXPECT_FALSE(button(layer->trailingRow(), 1)->isHovered());
    EXPECT_EQ(pixel({990, 5}).rgb(), wash.rgb());
    EXPECT_NE(pixel({940, 5}).rgb(), wash.rgb());
    show(WindowZone{.trailing = captionZone.trailing, .hovered = WindowButton::maximize});
    EXPECT_EQ(pixel({910, 5}).rgb(), AppThemeContext::ink(&host).hover.rgb());
    EXPECT_NE(pixel({990, 5}).rgb(), wash.rgb());
}

TEST_F(WindowViewsTest, MaximisedTheMiddleButtonRestoresAndStillSendsMaximize)
{
    show(WindowZone{.trailing = captionZone.trailing, .maximized = true});
    WindowCaptionButton* middle = button(layer->trailingRow(), 1);
    EXPECT_EQ(middle->face()->glyph(), char32_t(57502));
    EXPECT_EQ(middle->label(), QStringLiteral("Restore"));
    // x = 910 is just inside the middle tile. The command stays "maximize" even though the button
    // now reads Restore.
    input.click(QPoint{910, 30});
    EXPECT_EQ(sent(), QStringList{"maximize"});

    // Existing buttons are relabelled at once, with no new zone applied.
    layer->setLanguage(Language::ru);
    EXPECT_EQ(middle->label(), QStringLiteral("Вернуть размер"));
    EXPECT_EQ(button(layer->trailingRow(), 0)->label(), QStringLiteral("Свернуть"));
    EXPECT_EQ(button(layer->trailingRow(), 2)->label(), QStringLiteral("Закрыть"));
    // The pointer taken earlier is used again below, so applying a zone with the same buttons must
    // update the existing views and not replace them.
    show(captionZone);
    EXPECT_EQ(middle->label(), QStringLiteral("Развернуть"));
    EXPECT_EQ(middle->face()->glyph(), char32_t(0xE167));
}

TEST_F(WindowViewsTest, ButtonsPressThroughTheController)
{
    show(captionZone);
    input.click(QPoint{880, 30});
    // Close to the bottom-right corner, which proves that the close button takes clicks over the
    // full height of the band.
    input.click(QPoint{995, 50});
    EXPECT_EQ(sent(), (QStringList{"minimize", "close"}));
}

TEST_F(WindowViewsTest, WithoutAPresentChromeNothingIsDrawnAndNothingDrags)
{
    layer->apply(captionZone); // a zone, but the scope's chrome is absent
    EXPECT_FALSE(layer->trailingRow()->isVisible());
    EXPECT_FALSE(strip->isActive());
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 0, 0));
    // The opposite case: the chrome is present, but the zone has no edges.
    show(WindowZone{});
    EXPECT_FALSE(layer->trailingRow()->isVisible());
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 0, 0));
}

TEST_F(WindowViewsTest, TheStripCoversTheBandUnlessTheHostKeepsALiveTitleBar)
{
    show(captionZone);
    EXPECT_TRUE(strip->isActive());
    // The strip spans the whole window, the width under the buttons included.
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 1000, 56));
    host.resize(1100, 600);
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 1100, 56));

    show(WindowZone{.trailing = captionZone.trailing, .liveTitlebar = true});
    EXPECT_FALSE(strip->isActive());
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 0, 0));
    EXPECT_TRUE(layer->trailingRow()->isVisible()); // the buttons stay

    show(captionZone);
    // The chrome value is kept and only the second argument becomes null, which is enough to
    // switch the strip off.
    host.chrome().set(host.chrome().chrome(), nullptr);
    EXPECT_FALSE(strip->isActive());
}

TEST_F(WindowViewsTest, TheStripDragsMaximisesOnDoubleClickAndOpensTheSystemMenu)
{
    show(captionZone);
    input.press({300, 20});
    // A move of one pixel each way is still a click, so nothing is sent. By 306 the pointer is six
    // pixels from the press and the drag starts. The move to 340 must not send it a second time.
    input.move({301, 21});
    EXPECT_TRUE(sent().isEmpty());
    input.move({306, 21});
    input.move({340, 30});
    input.release({340, 30});
    EXPECT_EQ(sent(), QStringList{"startDrag"});

    // What the strip sees of a double click: the window keeps the second press to itself.
    for (const auto& [type, buttons] :
         {std::pair{QEvent::MouseButtonPress, Qt::LeftButton}, std::pair{QEvent::MouseButtonRelease, Qt::NoButton},
          std::pair{QEvent::MouseButtonDblClick, Qt::LeftButton},
          std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
        // Qt delivers the second press of a double click as MouseButtonDblClick, so the sequence
        // is press, release, double click, release. It goes straight to the strip and must add a
        // single "maximize".
        QMouseEvent event(type, QPointF(400, 20), QPointF(host.mapToGlobal(QPoint(400, 20))), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(strip, &event);
    }
    EXPECT_EQ(sent(), (QStringList{"startDrag", "maximize"}));

    input.click(QPoint{500, 40}, Qt::RightButton);
    EXPECT_EQ(sent(), (QStringList{"startDrag", "maximize", "systemMenu"}));

    // Below the band the page has the pointer.
    input.click(QPoint{500, 80}, Qt::RightButton);
    // y = 80 is below the 56-pixel band, so the count stays at three.
    EXPECT_EQ(sent().size(), 3);
}

} // namespace
} // namespace qb
