/*
 * Opens app sheets over a page and checks their motion, the ways they close, how they stack with
 * other overlay entries, and their body and header. A sheet is opened as a task; the test then
 * moves the host's clock, sends mouse or key events, and awaits the task once the sheet has had
 * time to leave. The task yields a value when the content calls its close function and nullopt for
 * the other ways out tried here. The overlay host's list of entries is the state the tests share
 * with the widgets, and its top entry decides which sheet they act on.
 */
#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/app_sheet_body.h"
#include "core/widgets/sheets/app_sheet_card.h"
#include "core/widgets/sheets/app_sheet_curve.h"
#include "core/widgets/sheets/sheet_card_header.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_dialog.h"
#include "desktop_kit/kit_popover.h"
#include "desktop_kit/kit_popover_controller.h"
#include "desktop_kit/kit_text.h"
#include "desktop_kit/kit_toast.h"
#include "desktop_kit/kit_tooltip.h"
#include "desktop_kit/toaster.h"
#include "sheets_host.h"
#include "support/await_task.h"
#include "toolkit/scroll/scroll_view.h"

#include <QApplication>
#include <QPushButton>
#include <cmath>
#include <numbers>

namespace qb {
namespace {

using namespace std::chrono_literals;

// Adds to the sheets fixture two ways to open a sheet that answers an int, and helpers to find,
// drag and settle it.
class AppSheetTest : public SheetsTest {
protected:
    // The sheet's builder fills `close`, so the pointer must stay valid until the content is
    // built. Without it the answer function is dropped and the sheet can only end with nullopt.
    // The content's fixed 200 px is what the expected card positions and drag distances are based
    // on.
    QCoro::Task<std::optional<int>> open(std::function<void(int)>* close = nullptr)
    {
        std::function<QWidget*(std::function<void(int)>)> build = [close](std::function<void(int)> answer) {
            if (close)
                *close = std::move(answer);
            auto* content = new QWidget;
            content->setFixedHeight(200);
            return content;
        };
        return showAppSheet<int>(page, std::move(build));
    }
    // The answer function is not passed on, so a sheet opened this way can't answer a value.
    QCoro::Task<std::optional<int>> openWith(std::function<QWidget*()> content)
    {
        std::function<QWidget*(std::function<void(int)>)> build = [content](std::function<void(int)>) {
            return content();
        };
        return showAppSheet<int>(page, std::move(build));
    }
    // Null when the top entry is something other than a sheet, such as a popover floating above
    // it.
    AppSheetFrame* topSheet() const { return qobject_cast<AppSheetFrame*>(topEntry()); }
    // Presses at `from` on the card's content, moves `down` and lets go; the sheet's progress while held.
    double dragContent(QWidget* on, int down)
    {
        const QPoint from(40, 40);
        mouse(QEvent::MouseButtonPress, on, from);
        mouse(QEvent::MouseMove, on, from + QPoint(0, down));
        // Read before the release, because letting go sends the sheet back open or away.
        const double held = topSheet()->progress();
        mouse(QEvent::MouseButtonRelease, on, from + QPoint(0, down));
        return held;
    }
    // Longer than any sheet motion tested here: the opening, the slowest of them, is at rest
    // within 1200 ms.
    void settle() { host.time().advance(1500ms); }
};

TEST_F(AppSheetTest, TheCardRisesOnTheCriticallyDampedSpringAndSnapsOpen)
{
    auto task = open();
    AppSheetFrame* sheet = topSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->objectName(), "app-sheet");
    // A 1000 × 600 window: the card rests 12 px above the bottom, 200 px tall.
    const double restTop = 600 - 12 - 200;
    const double omega = 4 * std::numbers::pi;
    double maxError = 0;
    for (int ms = 16; ms <= 1200; ms += 16) {
        host.time().advance(16ms);
        // Once progress has snapped to 1, a time of 10 s makes the exponential vanish, so the card
        // is expected exactly at rest.
        const double t = sheet->progress() == 1 ? 10 : ms / 1000.0;
        // The last factor is the 212 px of travel. At t = 0 the card's top would be at 388 + 212 =
        // 600, just below the window, and the spring shrinks that distance to nothing.
        const double expected = restTop + (1 + omega * t) * std::exp(-omega * t) * (600 - restTop);
        maxError = std::max(maxError, std::abs(sheet->card()->y() - expected));
    }
    EXPECT_LE(maxError, 0.5); // the card sits on the nearest whole pixel
    EXPECT_EQ(sheet->progress(), 1.0);
    EXPECT_EQ(sheet->card()->geometry(), QRect(220, 388, 560, 200));
    // Painted once at rest: the page dimmed by the barrier's 20 % black, the card in its surface colour.
    host.setUpdatesEnabled(true);
    const QImage shot = host.grab().toImage();
    host.setUpdatesEnabled(false);
    const QColor page = host.palette().color(QPalette::Window);
    // This point lies outside the card, whose centre is the (500, 488) read below. A 20 % black
    // barrier leaves 0.8 of each channel of the page's colour.
    const QColor dimmed = shot.pixelColor(40, 40);
    EXPECT_NEAR(dimmed.red(), page.red() * 0.8, 2);
    EXPECT_NEAR(dimmed.blue(), page.blue() * 0.8, 2);
    const ColorScheme& scheme = host.theme().theme()->colorScheme;
    // A scheme may leave surfaceContainer unset, in which case the plain surface colour is
    // expected.
    const QColor surface = scheme.surfaceContainer.value_or(scheme.surface);
    EXPECT_NEAR(shot.pixelColor(500, 488).red(), surface.red(), 1);
    EXPECT_NEAR(shot.pixelColor(500, 488).blue(), surface.blue(), 1);
    sheet->dismiss();
    settle();
    EXPECT_EQ(awaitTask(std::move(task)), std::nullopt);
}

TEST_F(AppSheetTest, OnlyTheContentsCloseAnswersAValue)
{
    std::function<void(int)> close;
    auto closed = open(&close);
    settle();
    close(7);
    settle();
    EXPECT_EQ(awaitTask(std::move(closed)), std::optional(7));
    EXPECT_TRUE(host.overlays().entries().isEmpty());

    auto barrier = open();
    settle();
    // The corner of the frame is well clear of the card, so the click lands on the barrier.
    click(topSheet(), QPoint(5, 5));
    settle();
    EXPECT_EQ(awaitTask(std::move(barrier)), std::nullopt);

    auto escaped = open();
    settle();
    // Sent to whatever holds the focus, so this also relies on the open sheet having taken it.
    key(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(awaitTask(std::move(escaped)), std::nullopt);

    auto dragged = open();
    settle();
    AppSheetCard* card = topSheet()->card();
    // A short drag springs back open; a long one dismisses.
    mouse(QEvent::MouseButtonPress, card, QPoint(20, 20));
    mouse(QEvent::MouseMove, card, QPoint(20, 40));
    mouse(QEvent::MouseButtonRelease, card, QPoint(20, 40));
    settle();
    // Must stop the test on failure, as the lines below use the sheet and a second drag on its
    // card.
    ASSERT_TRUE(topSheet());
    EXPECT_EQ(topSheet()->progress(), 1.0);
    mouse(QEvent::MouseButtonPress, card, QPoint(20, 20));
    // 100 px is half the card's height of 200; the drag that sprang back covered only 20 px.
    mouse(QEvent::MouseMove, card, QPoint(20, 120));
    mouse(QEvent::MouseButtonRelease, card, QPoint(20, 120));
    settle();
    EXPECT_EQ(awaitTask(std::move(dragged)), std::nullopt);
    EXPECT_TRUE(host.overlays().entries().isEmpty());
}

TEST_F(AppSheetTest, EscapeClosesOnlyTheTopSheetAndTheFlowStopsAtOtherEntries)
{
    std::function<QWidget*(std::function<void(bool)>)> dialogContent = [](std::function<void(bool)>) {
        return new QWidget;
    };
    // The dialog goes in first, below both sheets, as the entry the flow has to stop at.
    auto dialog = showKitDialog<bool>(page, dialogContent);
    settle();
    auto lower = open();
    settle();
    auto upper = open();
    settle();
    ASSERT_EQ(host.overlays().entries().size(), 3);
    key(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(host.overlays().entries().size(), 2);
    EXPECT_EQ(awaitTask(std::move(upper)), std::nullopt);

    // Opened above the lower sheet again, so that completing the flow has two sheets to close and
    // not just one.
    auto top = open();
    settle();
    completeSheetFlow(topSheet()->card()->content());
    settle();
    EXPECT_EQ(awaitTask(std::move(top)), std::nullopt);
    EXPECT_EQ(awaitTask(std::move(lower)), std::nullopt);
    ASSERT_EQ(host.overlays().entries().size(), 1);
    EXPECT_TRUE(dynamic_cast<KitDialogFrame*>(topEntry()));
    // The flow left the dialog open, so it is dismissed here to let its task finish.
    static_cast<KitDialogFrame*>(topEntry())->dismiss();
    settle();
    awaitTask(std::move(dialog));
}

// While a sheet or a dialog goes out, the page below already takes the pointer.
TEST_F(AppSheetTest, APressGoesToThePageAsSoonAsAnEntryStartsToLeave)
{
    auto* button = new QPushButton(QStringLiteral("Profile"), page);
    button->setGeometry(10, 10, 120, 40);
    // A child added to a parent that is already visible stays hidden until shown.
    button->show();
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    std::function<QWidget*(std::function<void(int)>)> content = [](std::function<void(int)>) { return new QWidget; };
    for (const bool sheet : {true, false}) {
        SCOPED_TRACE(sheet);
        auto shown = sheet ? open() : showKitDialog<int>(page, content);
        settle();
        click(button);
        // A count of 0 also shows that click() respects what covers the button; otherwise the
        // later 1 would prove nothing.
        EXPECT_EQ(pressed, 0) << "the barrier takes it while open";
        key(QApplication::focusWidget(), Qt::Key_Escape);
        // Long enough for the exit to begin but not to end, which the entry count confirms.
        host.time().advance(64ms);
        ASSERT_EQ(host.overlays().entries().size(), 1) << "still on its way out";
        click(button);
        EXPECT_EQ(pressed, 1);
        settle();
        awaitTask(std::move(shown));
        // The next round starts from 0 again with the other kind of entry.
        pressed = 0;
    }
}

TEST_F(AppSheetTest, TheFlowPassesOverWhatFloatsAboveTheSheets)
{
    const struct {
        const char* name;
        std::function<void(QWidget* inSheet)> raise;
    } cases[] = {
        {"tooltip", [](QWidget* inSheet) { (new KitTooltip(inSheet, QStringLiteral("Tip")))->show(); }},
        {"popover",
         [](QWidget* inSheet) {
             auto* controller = new KitPopoverController(inSheet);
             new KitPopover(inSheet, controller, [] { return new QWidget; });
             controller->show();
         }},
        {"toast",
         [](QWidget* inSheet) {
             KitToast toast;
             toast.title = QStringLiteral("Saved");
             Toaster::of(inSheet).show(std::move(toast));
         }},
    };
    for (const auto& c : cases) {
        auto lower = open();
        settle();
        auto upper = open();
        settle();
        // Taken before anything is raised: afterwards the top entry is no longer a sheet and
        // topSheet() is null.
        QWidget* inSheet = topSheet()->card()->content();
        c.raise(inSheet);
        // Two sheets and the raised entry.
        ASSERT_EQ(host.overlays().entries().size(), 3) << c.name;
        ASSERT_FALSE(topSheet()) << c.name << " floats above the sheets";
        completeSheetFlow(inSheet);
        settle();
        EXPECT_EQ(awaitTask(std::move(upper)), std::nullopt) << c.name;
        EXPECT_EQ(awaitTask(std::move(lower)), std::nullopt) << c.name;
        // Only the sheets have to be gone; the floating entry may or may not have left with them.
        for (QWidget* entry : host.overlays().entries())
            EXPECT_FALSE(qobject_cast<AppSheetFrame*>(entry)) << c.name;
        for (QWidget* entry : host.overlays().entries())
            host.overlays().remove(entry, OverlayHost::Refocus::none);
        settle();
    }
}

TEST_F(AppSheetTest, ABodyFollowsItsContentOnTheSheetCurve)
{
    auto* content = new QWidget;
    content->setFixedHeight(100);
    auto* body = new AppSheetBody(false, {24, 24, 24, 24}, content, page);
    // The insets add 24 px above and below the 100 px content, giving 148.
    body->resize(400, body->heightForWidth(400));
    body->show();
    EXPECT_EQ(body->heightForWidth(400), 148);
    content->setFixedHeight(200);
    // Delivers the layout request now, so the growth starts before the clock moves.
    QCoreApplication::sendPostedEvents(body, QEvent::LayoutRequest);
    host.time().advance(100ms);
    // The height grows by 100 px, from 148 to 248. The sheet curve reaches 0.715 at a fifth of its
    // run, so 71.5 px after 100 ms means a run of 500 ms.
    EXPECT_NEAR(body->heightForWidth(400), 148 + 71.5, 1);
    host.time().advance(500ms);
    EXPECT_EQ(body->heightForWidth(400), 248);
    // The content sits at the top inside the insets, at its full height while the body still grows.
    EXPECT_EQ(content->geometry(), QRect(24, 24, 352, 200));
}

TEST_F(AppSheetTest, ScrollableContentKeepsTheDragOnlyWhenItCanScroll)
{
    const auto scrollable = [](int height) {
        // Captures the height by value, because the outer call has returned by the time the sheet
        // builds its content.
        return [height]() -> QWidget* {
            auto* content = new QWidget;
            content->setFixedHeight(height);
            return new AppSheetBody(true, {24, 24, 24, 24}, content);
        };
    };
    // Shorter than the window: nothing to scroll, so the content's drag moves the sheet.
    auto shorter = openWith(scrollable(200));
    settle();
    auto* body = static_cast<AppSheetBody*>(topSheet()->card()->content());
    EXPECT_EQ(topSheet()->card()->height(), 248);
    // Progress below 1 means the sheet moved with the drag; at 40 px it still springs back after
    // the release.
    EXPECT_LT(dragContent(body->scrollView()->content(), 40), 1.0);
    settle();
    EXPECT_EQ(topSheet()->progress(), 1.0);
    topSheet()->dismiss();
    settle();
    awaitTask(std::move(shorter));

    // Taller than the window: the card stops at the window's top and the content, scrolled, keeps the drag.
    auto taller = openWith(scrollable(2000));
    settle();
    body = static_cast<AppSheetBody*>(topSheet()->card()->content());
    // The bottom margin of 12 px remains, so the card gets 600 - 12 = 588 px of the window's
    // height.
    EXPECT_EQ(topSheet()->card()->geometry(), QRect(220, 0, 560, 588));
    // Scrolled off its top so that a downward drag has something to scroll back. The drag of 200
    // px goes well past those 40 px, and the sheet still must not move.
    body->scrollView()->jumpTo(40);
    EXPECT_EQ(dragContent(body->scrollView()->content(), 200), 1.0);
    topSheet()->dismiss();
    settle();
    awaitTask(std::move(taller));
}

TEST_F(AppSheetTest, AQuickFlickDownDismissesEvenWhenShort)
{
    auto task = open();
    settle();
    AppSheetCard* card = topSheet()->card();
    mouse(QEvent::MouseButtonPress, card, QPoint(20, 20));
    // The clock has to move between the events, or the drag would have no measurable speed.
    host.time().advance(16ms);
    mouse(QEvent::MouseMove, card, QPoint(20, 30));
    host.time().advance(16ms);
    // 20 px in 16 ms: 1250 px a second, 30 px in all, well short of the distance that dismisses.
    mouse(QEvent::MouseMove, card, QPoint(20, 50));
    mouse(QEvent::MouseButtonRelease, card, QPoint(20, 50));
    settle();
    EXPECT_EQ(awaitTask(std::move(task)), std::nullopt);
}

TEST_F(AppSheetTest, TheHeadersBackControlLeavesItsSheet)
{
    SheetCardHeader* header = nullptr;
    // The builder stores the header through this reference; the pointer is good only while the
    // sheet is alive.
    auto task = openWith([&header] {
        header = new SheetCardHeader(QStringLiteral("A title far too long to fit on the one line this header gives it"),
                                     QStringLiteral("Subtitle"), true);
        return new AppSheetBody(false, {24, 24, 24, 24}, header);
    });
    settle();
    ASSERT_TRUE(header->back());
    // The glyph with its 8 px all round sits centred in the back control, which is centred on the texts.
    EXPECT_EQ(header->back()->childRect().size(), QSize(36, 36));
    EXPECT_EQ(header->back()->childRect().center(), header->back()->rect().center());
    EXPECT_NEAR(header->back()->geometry().center().y(),
                (header->title()->geometry().top() + header->subtitle()->geometry().bottom()) / 2.0, 1);
    EXPECT_EQ(header->back()->accessibleName(), "Back");
    // The title keeps to one line; the subtitle sits 4 px below it, both after the back control.
    EXPECT_FALSE(header->title()->hasHeightForWidth());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the true edge
    // before the 4 px gap. The same holds for right() below.
    EXPECT_EQ(header->subtitle()->y(), header->title()->geometry().bottom() + 1 + 4);
    EXPECT_GE(header->title()->x(), header->back()->geometry().right() + 1 + 8);
    header->back()->tap();
    settle();
    EXPECT_EQ(awaitTask(std::move(task)), std::nullopt);
    EXPECT_TRUE(host.overlays().entries().isEmpty());

    // Set before the header is built, so this covers the label at construction and not a later
    // change.
    speak(QLocale::Russian);
    // Lives on the stack although it has a parent: it is destroyed when the test body ends and
    // removes itself from the page, so the page won't delete it again.
    SheetCardHeader russian(QStringLiteral("Заголовок"), std::nullopt, true, page);
    russian.show();
    EXPECT_EQ(russian.back()->accessibleName(), "Назад");
    EXPECT_FALSE(russian.subtitle());
}

} // namespace
} // namespace qb
