/*
 * These tests drive a region that offers context actions in two ways: a secondary click opens a
 * menu at the pointer, a long press opens a sheet. The fixture places one region on a page, and
 * simulated mouse and key events reach it while fake time moves the hold and the transitions
 * along. What opened is read from the top overlay entry, and counters and a list tell how often
 * the actions were built and which ran. Because the clock is fake, a test must advance it before
 * it looks at a finished transition or a removed entry.
 */
#include "core/app/theme/theme_scope.h"
#include "core/utils/haptics/haptics.h"
#include "core/utils/process_service.h"
#include "core/widgets/context_actions/context_actions_group.h"
#include "core/widgets/context_actions/context_actions_region.h"
#include "core/widgets/context_actions/context_actions_sheet.h"
#include "core/widgets/context_actions/cursor_menu_overlay.h"
#include "core/widgets/context_actions/cursor_menu_surface.h"
#include "core/widgets/layout/hairline.h"
#include "core/widgets/sheets/app_sheet_card.h"
#include "core/widgets/sheets/app_sheet_frame.h"
#include "core/widgets/sheets/sheets_host.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_dialog.h"
#include "desktop_kit/kit_item.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_tile.h"
#include "support/recording_haptics.h"
#include "toolkit/content_effect.h"
#include "toolkit/view_padding_scope.h"

#include <QAccessible>
#include <QApplication>
#include <QEasingCurve>
#include <QLineEdit>
#include <QStyleHints>

namespace qb {
namespace {

using namespace std::chrono_literals;

constexpr char32_t kFlagGlyph = 0xE0D1;
constexpr char32_t kBlockGlyph = 0xE051;

// A region 400 × 100 at (100, 100) of the page around a tappable child that counts its taps; its actions
// count how often they were asked for and record which of them ran.
class ContextActionsTest : public SheetsTest {
protected:
    // The region gets a callback rather than a list, so the actions are built when it asks for
    // them, and the count shows when that happens.
    ContextActionsTest()
    {
        child = new TappableArea([this] { ++childTaps; }, new QWidget);
        region = new ContextActionsRegion(
            child, [this] { return actions(); }, QStringLiteral("Dana"), true, page);
        region->setGeometry(100, 100, 400, 100);
        region->show();
    }

    QList<ContextMenuAction> actions()
    {
        ++built;
        // The first label carries markup so that a test can see it shown literally. The second
        // action is the destructive one, whose row is expected in the error colour.
        return {
            {kFlagGlyph, QStringLiteral("Report <b>Dana</b>"), [this] { run(QStringLiteral("report")); }},
            {kBlockGlyph, QStringLiteral("Block"), [this] { run(QStringLiteral("block")); }, true},
        };
    }

    // The probe runs before the name is recorded, so it sees the overlays exactly as the action
    // itself would find them.
    void run(const QString& name)
    {
        if (probe)
            probe();
        ran.append(name);
    }
    // Positions are relative to the region, whose corner is at (100, 100): a click at (50, 40)
    // lands at (150, 140) of the page. The events go through this member, so it must point to a
    // live region.
    void rightClick(QPoint at)
    {
        mouse(QEvent::MouseButtonPress, region, at, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, region, at, Qt::RightButton);
    }
    // Null when nothing is open or the top entry is of another kind. Each call looks afresh, so a
    // test that follows one menu through its closing keeps its own pointer to it.
    CursorMenuOverlay* menu() const { return qobject_cast<CursorMenuOverlay*>(topEntry()); }
    AppSheetFrame* sheet() const { return qobject_cast<AppSheetFrame*>(topEntry()); }
    // Read from the platform's style hints, so the tests wait as long as the running system asks
    // for instead of relying on a fixed number.
    static std::chrono::milliseconds holdTime()
    {
        return std::chrono::milliseconds(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    }
    // Moves the fake clock far enough for opening and closing transitions to end, after which
    // closed entries are gone from the overlay.
    void settle() { host.time().advance(1500ms); }

    RecordingHaptics haptics;
    // Must stay below the recorder it refers to: members are built in this order and destroyed in
    // reverse.
    ServiceOverride<Haptics> installHaptics{haptics};
    TappableArea* child = nullptr;
    ContextActionsRegion* region = nullptr;
    int childTaps = 0;
    int built = 0;
    QStringList ran;
    // Looks at the moment an action runs.
    std::function<void()> probe;
};

TEST_F(ContextActionsTest, ASecondaryClickOpensTheMenuOnReleaseAtThePointer)
{
    mouse(QEvent::MouseButtonPress, region, QPoint(50, 40), Qt::RightButton);
    // Lets work queued by the press run, so that a menu opening too early would show up in the
    // next check.
    host.time().flush();
    EXPECT_EQ(topEntry(), nullptr) << "nothing opens on the press";
    mouse(QEvent::MouseButtonRelease, region, QPoint(50, 40), Qt::RightButton);
    ASSERT_TRUE(menu());
    EXPECT_EQ(menu()->objectName(), "cursor-menu");
    EXPECT_EQ(built, 1);
    EXPECT_EQ(childTaps, 0);
    settle();
    // Release at (150, 140) of the window, with room to the right and below.
    EXPECT_EQ(menu()->surface()->mapTo(menu(), QPoint(0, 0)), QPoint(150, 140));

    // A press outside closes it without running anything; the next menu asks for the actions again.
    click(menu(), QPoint(900, 500));
    settle();
    EXPECT_EQ(topEntry(), nullptr);
    EXPECT_TRUE(ran.isEmpty());
    // No settling is needed here, as the actions are asked for at the moment of the release.
    rightClick(QPoint(10, 10));
    EXPECT_EQ(built, 2);
}

TEST_F(ContextActionsTest, AChildsOwnContextMenuStaysShut)
{
    // A line edit brings a standard context menu of its own, which opens as a popup. No active
    // popup together with an open overlay menu shows that the region's menu replaced it.
    auto* field = new QLineEdit;
    region->deleteLater();
    region = new ContextActionsRegion(
        field, [this] { return actions(); }, std::nullopt, true, page);
    region->setGeometry(100, 100, 400, 40);
    region->show();
    rightClick(QPoint(20, 20));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(menu());
}

TEST_F(ContextActionsTest, TheMenuKeepsToTheAreaInsideTheViewPadding)
{
    // With the region over the whole page, click positions are page positions as well, which makes
    // the numbers below direct.
    region->setGeometry(page->rect());
    rightClick(QPoint(3, 3));
    settle();
    ASSERT_TRUE(menu());
    // The pointer at (3, 3) is nearer to the corner than the 8 px margin, so the menu is moved to
    // (8, 8).
    EXPECT_EQ(menu()->surface()->mapTo(menu(), QPoint(0, 0)), QPoint(8, 8));
    menu()->close();
    settle();
    host.padding().setPadding(QMarginsF(0, 40, 0, 0));
    rightClick(QPoint(3, 3));
    settle();
    // The margin is added to the padding: 40 + 8 = 48 from the top, while the left side stays at
    // 8.
    EXPECT_EQ(menu()->surface()->mapTo(menu(), QPoint(0, 0)), QPoint(8, 48));
    // The size depends on texts and fonts, so it is measured here and the flipped position below
    // is worked out from it.
    const QSize size = menu()->surface()->size();
    menu()->close();
    settle();

    // 100 px from the right edge and near the bottom it opens to the left and upward.
    rightClick(QPoint(900, 590));
    settle();
    ASSERT_TRUE(menu());
    EXPECT_EQ(menu()->surface()->mapTo(menu(), QPoint(0, 0)), QPoint(900 - size.width(), 590 - size.height()));
}

TEST_F(ContextActionsTest, TheSurfaceShowsTheTitleOverAHairlineAndDestructiveRowsInTheErrorColour)
{
    rightClick(QPoint(50, 40));
    settle();
    CursorMenuSurface* surface = menu()->surface();
    ASSERT_EQ(surface->rows().size(), 2);
    ASSERT_TRUE(surface->hairline());
    EXPECT_GE(surface->width(), CursorMenuSurface::minWidth);
    EXPECT_LE(surface->width(), CursorMenuSurface::maxWidth);
    // QRect's bottom is the last row of pixels inside the rectangle, so one more is the first
    // pixel below the hairline.
    EXPECT_EQ(surface->rows()[0]->mapTo(surface, QPoint(0, 0)).y(), surface->hairline()->geometry().bottom() + 1);
    // Maps the lower edge of the last row: 4 px remain between it and the end of the surface.
    EXPECT_EQ(surface->rows()[1]->mapTo(surface, QPoint(0, surface->rows()[1]->height())).y() + 4, surface->height());
    for (TappableArea* row : surface->rows())
        EXPECT_EQ(row->width(), surface->width()) << "rows stretch to the full width";
    const ColorScheme& scheme = host.theme().theme()->colorScheme;
    EXPECT_EQ(surface->iconColor(1), scheme.error);
    EXPECT_EQ(surface->iconColor(0), scheme.onSurfaceVariant.value_or(scheme.onSurface));
    const QList<KitText*> texts = surface->findChildren<KitText*>();
    // The title comes first, then one label for each row, so index 1 is the first action and index
    // 2 the destructive one.
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[1]->text(), "Report <b>Dana</b>") << "labels are plain text";
    EXPECT_EQ(texts[2]->resolvedStyle()->color, scheme.error);
    menu()->close();
    settle();

    // Without a title the first row starts at the top.
    auto* bare = new ContextActionsRegion(
        new QWidget, [this] { return actions(); }, std::nullopt, true, page);
    bare->setGeometry(100, 300, 100, 100);
    bare->show();
    // The position still counts from the fixture's region: (10, 210) is (110, 310) on the page, 10
    // px inside the region just added at (100, 300).
    rightClick(QPoint(10, 210));
    settle();
    ASSERT_TRUE(menu());
    EXPECT_EQ(menu()->surface()->hairline(), nullptr);
    EXPECT_EQ(menu()->surface()->findChildren<Hairline*>().size(), 0);
    EXPECT_EQ(menu()->surface()->rows()[0]->mapTo(menu()->surface(), QPoint(0, 0)).y(), 0);
}

TEST_F(ContextActionsTest, TheMenuFadesAndGrowsInOverItsTransition)
{
    rightClick(QPoint(50, 40));
    CursorMenuOverlay* open = menu();
    auto* effect = qobject_cast<ContentEffect*>(open->surface()->graphicsEffect());
    ASSERT_TRUE(effect);
    // Stops part of the way through the transition. The bounds on the progress are loose, and the
    // exact checks derive from the progress actually reached, so they do not depend on how the
    // clock was divided into frames.
    host.time().advance(80ms);
    const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(open->progress());
    EXPECT_GT(open->progress(), 0.4);
    EXPECT_LT(open->progress(), 0.7);
    EXPECT_DOUBLE_EQ(effect->opacity(), eased);
    // Scale runs from 0.96 to 1 along the eased value. At half progress the curve gives 1 − 0.5³ =
    // 0.875, hence a scale of 0.995.
    EXPECT_DOUBLE_EQ(effect->scaleX(), 0.96 + 0.04 * eased);
    EXPECT_EQ(effect->origin(), QRectF(open->surface()->rect()).center());
    host.time().advance(100ms);
    EXPECT_EQ(open->progress(), 1.0);
    // At the end the effect must change nothing at all, neither opacity nor scale.
    EXPECT_TRUE(effect->isIdentity());
}

TEST_F(ContextActionsTest, ChoosingARowClosesTheMenuBeforeItsActionOpensADialog)
{
    rightClick(QPoint(50, 40));
    settle();
    // A guarded pointer turns null when the menu is destroyed, which lets the test tell "closing"
    // from "gone".
    QPointer<CursorMenuOverlay> open = menu();
    ASSERT_TRUE(open);
    bool closingWhenRun = false;
    // Held outside the probe, because the dialog's task has to live on after the action that
    // started it returns.
    std::optional<QCoro::Task<std::optional<bool>>> dialog;
    // Captures locals by reference, so it may run only while this test body is active.
    probe = [&] {
        closingWhenRun = open && open->isClosing();
        std::function<QWidget*(std::function<void(bool)>)> content = [](std::function<void(bool)>) {
            return new QWidget;
        };
        dialog.emplace(showKitDialog<bool>(page, content));
    };
    click(open->surface()->rows()[1]);
    EXPECT_TRUE(closingWhenRun);
    EXPECT_EQ(ran, QStringList{"block"});
    settle();
    EXPECT_FALSE(open);
    // The dialog was put up while the menu was still fading out. Once both transitions are over
    // just one entry may be left, and it must not have lost the focus to the departing menu.
    ASSERT_EQ(host.overlays().entries().size(), 1);
    EXPECT_EQ(qobject_cast<CursorMenuOverlay*>(topEntry()), nullptr) << "the dialog alone";
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(topEntry()->isAncestorOf(QApplication::focusWidget())) << "the dialog has the keyboard";
    key(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(host.overlays().entries().isEmpty());
}

TEST_F(ContextActionsTest, AMenuClosedWhileItIsPutOnTheOverlayGoesAwayQuietly)
{
    // Whatever the menu's appearance sets off closes it again before it is placed.
    struct CloseOnShow : QObject {
        // Returning false lets the show event continue to the menu, so closing happens in the
        // middle of an otherwise normal opening.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (auto* menu = qobject_cast<CursorMenuOverlay*>(watched); menu && event->type() == QEvent::Show)
                menu->close();
            return false;
        }
    } closer;
    // The menu does not exist yet, so there is no object to watch directly. A filter on the
    // application object sees the events of widgets created later too.
    QCoreApplication::instance()->installEventFilter(&closer);
    rightClick(QPoint(50, 40));
    QCoreApplication::instance()->removeEventFilter(&closer);
    // A closing menu stays the top entry until its transition ends, so it can still be found here.
    ASSERT_TRUE(menu());
    EXPECT_TRUE(menu()->isClosing());
    settle();
    EXPECT_EQ(topEntry(), nullptr);
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(ContextActionsTest, TheKeyboardMovesThroughTheRowsAndEscapeClosesWithoutAnAction)
{
    rightClick(QPoint(50, 40));
    settle();
    CursorMenuSurface* surface = menu()->surface();
    EXPECT_EQ(surface->rowFill(0), std::nullopt) << "a menu opened by the pointer highlights nothing";
    // Down leads to the second row, not the first: the keyboard starts from the first row even
    // though nothing is highlighted yet.
    key(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(surface->rows()[1]->hasFocus());
    EXPECT_TRUE(surface->rowFill(1));
    EXPECT_EQ(surface->rowFill(0), std::nullopt);
    key(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(menu()->surface()->rows()[0]->hasFocus()) << "it wraps";
    key(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(surface->rows()[1]->hasFocus());
    EXPECT_TRUE(surface->rowFill(1)) << "Tab highlights the row it reaches";
    EXPECT_EQ(surface->rowFill(0), std::nullopt);
    // End goes to the last row and Return activates it, which is why "block" is the action that
    // ran.
    key(QApplication::focusWidget(), Qt::Key_End);
    key(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(ran, QStringList{"block"});
    EXPECT_EQ(topEntry(), nullptr);

    rightClick(QPoint(50, 40));
    settle();
    CursorMenuOverlay* escaped = menu();
    key(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(escaped->isClosing()) << "it fades out rather than vanishing";
    settle();
    EXPECT_EQ(topEntry(), nullptr);
    // The list still holds just the entry from the first menu, so Escape added none.
    EXPECT_EQ(ran, QStringList{"block"});
}

TEST_F(ContextActionsTest, TheBarrierAndTheMenuSpeakToAssistiveTechnology)
{
    rightClick(QPoint(50, 40));
    settle();
    QAccessibleInterface* barrier = QAccessible::queryAccessibleInterface(menu()->barrier());
    ASSERT_TRUE(barrier);
    EXPECT_EQ(barrier->role(), QAccessible::Button);
    EXPECT_EQ(barrier->text(QAccessible::Name), "Dismiss");
    // The language changes while the menu is open, and the same interface is asked again: the name
    // has to be looked up on each query, not stored when the barrier was made.
    speak(QLocale::Russian);
    EXPECT_EQ(barrier->text(QAccessible::Name), "Закрыть");
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(menu()->surface());
    EXPECT_EQ(surface->role(), QAccessible::PopupMenu);
    EXPECT_EQ(surface->text(QAccessible::Name), "Dana");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(menu()->surface()->rows()[1])->text(QAccessible::Name), "Block");
    // Pressing the barrier through the accessibility interface dismisses the menu just as a click
    // on it would.
    barrier->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(menu()->isClosing());
}

TEST_F(ContextActionsTest, ALongPressGivesALightHapticAndOpensTheSheetInsteadOfATap)
{
    mouse(QEvent::MouseButtonPress, child, QPoint(30, 30));
    // Stops 20 ms short of the hold time. The 40 ms that follow end 20 ms past it, so the sheet
    // must open between the two checks.
    host.time().advance(holdTime() - 20ms);
    EXPECT_EQ(topEntry(), nullptr);
    host.time().advance(40ms);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(haptics.performed, QList<HapticFeedback>{HapticFeedback::lightImpact});
    EXPECT_EQ(built, 1);
    // The button is still down when the sheet opens. This late release would count as a tap had
    // the long press not taken over the press.
    mouse(QEvent::MouseButtonRelease, child, QPoint(30, 30));
    EXPECT_EQ(childTaps, 0) << "the press became the long press";
    settle();

    auto* body = qobject_cast<ContextActionsSheet*>(sheet()->card()->content());
    ASSERT_TRUE(body);
    ASSERT_TRUE(body->header());
    EXPECT_EQ(body->header()->mapTo(sheet()->card(), QPoint(0, 0)), QPoint(24, 24));
    // The group starts below the 24 px inset, the header's height and the gap under the title.
    EXPECT_EQ(body->group()->mapTo(sheet()->card(), QPoint(0, 0)).y(),
              24 + body->header()->height() + ContextActionsSheet::titleGap);
    ASSERT_EQ(body->group()->tiles().size(), 2);

    // A tile closes the sheet before its action runs.
    QPointer<AppSheetFrame> open = sheet();
    bool closingWhenRun = false;
    // Looks from inside the action: the sheet must already be on its way out by then.
    probe = [&] { closingWhenRun = open && open->isClosing(); };
    click(body->group()->tiles()[1]);
    EXPECT_EQ(ran, QStringList{"block"});
    EXPECT_TRUE(closingWhenRun);
    settle();
    EXPECT_FALSE(open);
}

TEST_F(ContextActionsTest, AfterALongPressAKitControlIsNeitherPressedNorClicked)
{
    auto* item = new KitItem;
    item->setTitle(KitItem::titleText(QStringLiteral("Dana")));
    auto* tile = new KitTile(item);
    int clicks = 0;
    tile->setOnPressed([&] { ++clicks; });
    // The old region goes once deferred deletions are handled. The member is pointed at its
    // replacement straight away.
    region->deleteLater();
    region = new ContextActionsRegion(
        tile, [this] { return actions(); }, std::nullopt, true, page);
    region->setGeometry(100, 100, 400, 100);
    region->show();
    mouse(QEvent::MouseButtonPress, tile, QPoint(30, 30));
    host.time().advance(holdTime() + 20ms);
    ASSERT_TRUE(sheet());
    // The tile tracks a pressed state and a click of its own, so the long press has to end the
    // first at once and keep the later release from causing the second.
    EXPECT_FALSE(tile->isPressed()) << "the press ends when the long press takes it";
    mouse(QEvent::MouseButtonRelease, tile, QPoint(30, 30));
    EXPECT_FALSE(tile->isPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ContextActionsTest, AShortOrMovingPressStaysTheChildsOwn)
{
    click(child, QPoint(30, 30));
    // Waits past the hold time after a complete click: the release must have ended the hold, or a
    // sheet would open now.
    host.time().advance(holdTime() + 100ms);
    EXPECT_EQ(childTaps, 1);
    EXPECT_EQ(topEntry(), nullptr);

    mouse(QEvent::MouseButtonPress, child, QPoint(30, 30));
    // One pixel beyond the platform's drag distance, the smallest move that surely counts as a
    // drag.
    mouse(QEvent::MouseMove, child, QPoint(30 + QGuiApplication::styleHints()->startDragDistance() + 1, 30));
    host.time().advance(holdTime() + 100ms);
    EXPECT_EQ(topEntry(), nullptr);
    EXPECT_TRUE(haptics.performed.isEmpty());
    EXPECT_EQ(host.time().pendingSleepers(), 0) << "the long press gave up its wait";
    mouse(QEvent::MouseButtonRelease, child, QPoint(30, 30));
}

TEST_F(ContextActionsTest, ADisabledRegionReactsToNothingAndTheInnermostRegionAnswers)
{
    region->setActionsEnabled(false);
    rightClick(QPoint(50, 40));
    mouse(QEvent::MouseButtonPress, child, QPoint(30, 30));
    host.time().advance(holdTime() + 100ms);
    mouse(QEvent::MouseButtonRelease, child, QPoint(30, 30));
    EXPECT_EQ(topEntry(), nullptr);
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(haptics.performed.isEmpty());
    EXPECT_EQ(childTaps, 1) << "the child's own tap still works";

    // Regions inside regions: the inner one answers while enabled, the outer one once it is not.
    region->setActionsEnabled(true);
    int innerBuilt = 0;
    // Counts its own requests, so the test can tell which of the two nested regions answered.
    auto* inner = new ContextActionsRegion(new QWidget, [&] {
        ++innerBuilt;
        return QList<ContextMenuAction>{};
    });
    // Puts the inner region inside the outer one's child, over its top left 40 × 40, where the
    // clicks at (10, 10) land.
    inner->setParent(child);
    inner->setGeometry(0, 0, 40, 40);
    inner->show();
    rightClick(QPoint(10, 10));
    EXPECT_EQ(innerBuilt, 1);
    EXPECT_EQ(built, 0);
    // An empty list of actions still opens a menu. It has to be gone before the next click, which
    // is meant for the page and not for the overlay.
    menu()->close();
    settle();
    inner->setActionsEnabled(false);
    rightClick(QPoint(10, 10));
    EXPECT_EQ(built, 1);
}

TEST_F(ContextActionsTest, TheMenuClosesWithItsRegion)
{
    rightClick(QPoint(50, 40));
    QPointer<CursorMenuOverlay> open = menu();
    // Deleted while its menu is still opening. The member dangles until it is assigned again
    // below, so nothing may use it in between.
    delete region;
    settle();
    EXPECT_FALSE(open);

    // A long press under way ends quietly with its region.
    region = new ContextActionsRegion(
        new QWidget, [this] { return actions(); }, std::nullopt, true, page);
    region->setGeometry(100, 100, 400, 100);
    region->show();
    mouse(QEvent::MouseButtonPress, region, QPoint(30, 30));
    delete region;
    // Had the wait outlived the region, it would finish here and give a haptic or open a sheet.
    host.time().advance(holdTime() + 100ms);
    EXPECT_EQ(topEntry(), nullptr);
    EXPECT_TRUE(haptics.performed.isEmpty());
}

} // namespace
} // namespace qb
