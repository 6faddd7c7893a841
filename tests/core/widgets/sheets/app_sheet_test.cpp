#include "core/widgets/sheets/app_sheet.h"
#include "core/widgets/sheets/app_sheet_body.h"
#include "core/widgets/sheets/app_sheet_card.h"
#include "core/widgets/sheets/app_sheet_curve.h"
#include "desktop_kit/kit_dialog.h"
#include "sheets_host.h"
#include "support/await_task.h"

#include <QApplication>
#include <cmath>
#include <numbers>

namespace qb {
namespace {

using namespace std::chrono_literals;

class AppSheetTest : public SheetsTest {
protected:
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
    AppSheetFrame* topSheet() const { return qobject_cast<AppSheetFrame*>(topEntry()); }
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
        const double t = sheet->progress() == 1 ? 10 : ms / 1000.0;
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
    const QColor dimmed = shot.pixelColor(40, 40);
    EXPECT_NEAR(dimmed.red(), page.red() * 0.8, 2);
    EXPECT_NEAR(dimmed.blue(), page.blue() * 0.8, 2);
    const ColorScheme& scheme = host.theme().theme()->colorScheme;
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
    click(topSheet(), QPoint(5, 5));
    settle();
    EXPECT_EQ(awaitTask(std::move(barrier)), std::nullopt);

    auto escaped = open();
    settle();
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
    ASSERT_TRUE(topSheet());
    EXPECT_EQ(topSheet()->progress(), 1.0);
    mouse(QEvent::MouseButtonPress, card, QPoint(20, 20));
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

    auto top = open();
    settle();
    completeSheetFlow(topSheet()->card()->content());
    settle();
    EXPECT_EQ(awaitTask(std::move(top)), std::nullopt);
    EXPECT_EQ(awaitTask(std::move(lower)), std::nullopt);
    ASSERT_EQ(host.overlays().entries().size(), 1);
    EXPECT_TRUE(dynamic_cast<KitDialogFrame*>(topEntry()));
    static_cast<KitDialogFrame*>(topEntry())->dismiss();
    settle();
    awaitTask(std::move(dialog));
}

TEST_F(AppSheetTest, ABodyFollowsItsContentOnTheSheetCurve)
{
    auto* content = new QWidget;
    content->setFixedHeight(100);
    auto* body = new AppSheetBody({24, 24, 24, 24}, content, page);
    body->resize(400, body->heightForWidth(400));
    body->show();
    EXPECT_EQ(body->heightForWidth(400), 148);
    content->setFixedHeight(200);
    QCoreApplication::sendPostedEvents(body, QEvent::LayoutRequest);
    host.time().advance(100ms);
    EXPECT_NEAR(body->heightForWidth(400), 148 + 71.5, 1);
    host.time().advance(500ms);
    EXPECT_EQ(body->heightForWidth(400), 248);
    // The content sits at the top inside the insets, at its full height while the body still grows.
    EXPECT_EQ(content->geometry(), QRect(24, 24, 352, 200));
}

} // namespace
} // namespace qb
