#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_resizable_panes.h"
#include "desktop_kit/resize_controller.h"
#include "desktop_kit/toast_view.h"
#include "desktop_kit/toaster.h"
#include "kit_host.h"
#include "support/ui/window_input.h"
#include "toolkit/scope_error.h"

#include <QAccessible>
#include <QApplication>
#include <gtest/gtest.h>

namespace qb {
namespace {

using namespace std::chrono_literals;

KitToast toast(const QString& title, KitToast::Variant variant = KitToast::Variant::plain)
{
    return KitToast{.variant = variant, .title = title, .description = QStringLiteral("Details")};
}

TEST(Toaster, AStandardToastGoesAfterExactlyFiveSecondsAndAnUnlimitedOneStays)
{
    KitHost host;
    const auto timed = host.toaster().show(toast(QStringLiteral("Saved")));
    KitToast lasting = toast(QStringLiteral("Offline"), KitToast::Variant::primary);
    lasting.duration.reset();
    const auto unlimited = host.toaster().show(lasting);
    int gone = 0;
    QObject::connect(timed.get(), &ToastEntry::gone, [&] { ++gone; });
    host.time().advance(4999ms);
    EXPECT_FALSE(timed->isGone());
    host.time().advance(1ms);
    EXPECT_TRUE(timed->isGone());
    EXPECT_EQ(gone, 1);
    host.time().advance(60s);
    EXPECT_FALSE(unlimited->isGone());

    unlimited->dismiss();
    unlimited->dismiss();
    timed->dismiss();
    EXPECT_TRUE(unlimited->isGone());
    EXPECT_EQ(gone, 1);
    host.time().flush();
    EXPECT_TRUE(host.toaster().views().isEmpty());
}

TEST(Toaster, HoveringHoldsTheTimer)
{
    KitHost host;
    const auto entry = host.toaster().show(toast(QStringLiteral("Copied")));
    host.time().advance(3s);
    KitHost::enter(entry->view());
    host.time().advance(10s);
    EXPECT_FALSE(entry->isGone());
    KitHost::leave(entry->view());
    host.time().advance(1990ms);
    EXPECT_FALSE(entry->isGone());
    host.time().advance(10ms);
    EXPECT_TRUE(entry->isGone());
}

TEST(Toaster, ToastsStackAtTheCornerAsAlerts)
{
    KitHost host(Brightness::light, QSize(800, 600));
    const auto plain = host.toaster().show(toast(QStringLiteral("Plain")));
    const auto primary = host.toaster().show(toast(QStringLiteral("Primary"), KitToast::Variant::primary));
    const auto destructive = host.toaster().show(toast(QStringLiteral("Destructive"), KitToast::Variant::destructive));

    const QList<ToastView*> views = host.toaster().views();
    ASSERT_EQ(views.size(), 3);
    // The newest nearest the corner, each above the one after it.
    const QRect newest = views[2]->geometry();
    EXPECT_EQ(newest.right() + 1, 800 - Toaster::edgeMargin);
    EXPECT_EQ(newest.bottom() + 1, 600 - Toaster::edgeMargin);
    EXPECT_EQ(views[1]->geometry().bottom() + 1 + Toaster::spacing, newest.top());
    EXPECT_LT(views[0]->y(), views[1]->y());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(views[0])->role(), QAccessible::AlertMessage);

    // The close button dismisses its toast, and the stack closes up.
    host.click(views[2]->closeButton());
    EXPECT_TRUE(destructive->isGone());
    EXPECT_EQ(host.toaster().views().last()->geometry().bottom() + 1, 600 - Toaster::edgeMargin);
}

TEST(Toaster, ASidewaysDragThrowsAToastAway)
{
    KitHost host(Brightness::light, QSize(800, 600));
    const auto entry = host.toaster().show(toast(QStringLiteral("Swipe me")));
    ToastView* view = entry->view();
    const QPoint start = view->rect().center();
    host.press(view, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(40, 0)),
                     QPointF(view->mapToGlobal(start + QPoint(40, 0))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    EXPECT_EQ(view->dragOffset(), 40);
    host.release(view, start + QPoint(40, 0));
    EXPECT_FALSE(entry->isGone()); // not far enough: it snaps back
    EXPECT_EQ(view->dragOffset(), 0);

    host.press(view, start);
    QMouseEvent far(QEvent::MouseMove, QPointF(start + QPoint(200, 0)),
                    QPointF(view->mapToGlobal(start + QPoint(200, 0))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &far);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(start), QPointF(view->mapToGlobal(start)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &release);
    EXPECT_TRUE(entry->isGone());
}

TEST(Toaster, ALookupWithoutAToasterRaisesTheScopeErrorNamingIt)
{
    QWidget lonely;
    try {
        Toaster::of(&lonely);
        FAIL() << "no scope error";
    } catch (const ScopeError& error) {
        EXPECT_TRUE(error.summary().startsWith(QStringLiteral("No Toaster"))) << error.summary().toStdString();
    }
}

TEST(DragDivider, CascadesPastRegionsAtTheirMinimumAndStopsWhenAllAre)
{
    struct Case {
        const char* what;
        QList<qreal> extents;
        QList<qreal> minimums;
        int divider;
        qreal delta;
        QList<qreal> expected;
    };
    const Case cases[] = {
        {"two regions dragged to 900 stop at 720", {500, 500}, {280, 280}, 0, 400, {720, 280}},
        {"a free move", {300, 300, 400}, {200, 200, 200}, 0, 50, {350, 250, 400}},
        {"cascades past the middle at its minimum", {300, 300, 400}, {200, 200, 200}, 0, 250, {550, 200, 250}},
        {"stops when every region is at its minimum", {300, 300, 400}, {200, 200, 200}, 0, 900, {600, 200, 200}},
        {"leftwards cascades the other way", {300, 300, 400}, {200, 200, 200}, 1, -250, {200, 200, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dragDivider(c.extents, c.minimums, c.divider, c.delta), c.expected);
    }
}

// Two panes filling a 1000 px window, recording what their controller is told.
struct PanesStage {
    explicit PanesStage(qreal firstMinimum, qreal secondMinimum)
    {
        QObject::connect(&controller, &ResizeController::resizeUpdate,
                         [this](const QList<qreal>& e) { updates.append(e); });
        QObject::connect(&controller, &ResizeController::resizeEnd, [this](const QList<qreal>& e) { ends.append(e); });
        panes = host.place(
            new KitResizablePanes({{new QWidget, 500, firstMinimum}, {new QWidget, 500, secondMinimum}}, &controller),
            QPoint(0, 0), QSize(1000, 400));
    }

    KitHost host{Brightness::light, QSize(1000, 400)};
    ResizeController controller;
    QList<QList<qreal>> updates;
    QList<QList<qreal>> ends;
    KitResizablePanes* panes;
};

TEST(KitResizablePanes, ReportsEveryStepAndOneEndPerDrag)
{
    PanesStage stage(280, 280);
    auto& [host, controller, updates, ends, panes] = stage;
    panes->divider(0)->setAccessibleName(QStringLiteral("Resize the list"));
    QWidget* divider = panes->divider(0);
    EXPECT_EQ(divider->cursor().shape(), Qt::SplitHCursor);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(divider)->text(QAccessible::Name),
              QStringLiteral("Resize the list"));

    const QPoint grip = divider->rect().center();
    const QPoint start = divider->mapToGlobal(grip);
    host.press(divider, grip);
    for (int x : {100, 200, 300, 400}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(grip), QPointF(start + QPoint(x, 0)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(divider, &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(grip), QPointF(divider->mapToGlobal(grip)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(divider, &release);
    EXPECT_EQ(panes->extents(), QList<qreal>({720, 280}));
    EXPECT_EQ(updates.size(), 3); // the last move is past the stop
    EXPECT_EQ(ends, QList<QList<qreal>>({{720, 280}}));
}

// Keyboard and assistive technology move the divider as a drag does, and read where it stands in percent
// of the panes' width, within the stops the minimums set.
TEST(KitResizablePanes, AFocusedDividerMovesByArrowKeysAndReadsItsPlace)
{
    PanesStage stage(250, 200);
    auto& [host, controller, updates, ends, panes] = stage;
    QWidget* divider = panes->divider(0);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(divider);
    QAccessibleValueInterface* value = read->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(read->state().focusable);
    EXPECT_EQ(value->currentValue().toDouble(), 50);
    EXPECT_EQ(value->minimumValue().toDouble(), 25);
    EXPECT_EQ(value->maximumValue().toDouble(), 80);
    EXPECT_EQ(value->minimumStepSize().toDouble(), KitResizablePanes::keyStepPercent);

    QApplication::setActiveWindow(&host);
    const QPoint edge(0, divider->height() / 2);
    const QColor unfocused = host.probe(divider, edge);
    focusAfterAKey(divider);
    EXPECT_TRUE(colorsNear(host.probe(divider, edge), host.theme().focusOutlineStyle.color, 8))
        << "no focus ring after Tab";

    KitHost::key(divider, Qt::Key_Right);
    EXPECT_EQ(panes->extents(), QList<qreal>({510, 490}));
    EXPECT_EQ(value->currentValue().toDouble(), 51);
    KitHost::key(divider, Qt::Key_Left);
    KitHost::key(divider, Qt::Key_Left);
    EXPECT_EQ(panes->extents(), QList<qreal>({490, 510}));
    EXPECT_EQ(ends.size(), 3) << "each key press is a whole move";
    EXPECT_EQ(updates, ends);

    value->setCurrentValue(70);
    EXPECT_EQ(panes->extents(), QList<qreal>({700, 300}));
    value->setCurrentValue(95);
    EXPECT_EQ(panes->extents(), QList<qreal>({800, 200})) << "past the detail's minimum";
    EXPECT_EQ(value->currentValue().toDouble(), 80);

    host.click(divider);
    EXPECT_TRUE(colorsNear(host.probe(divider, edge), unfocused)) << "a ring after a click";
}

} // namespace
} // namespace qb
