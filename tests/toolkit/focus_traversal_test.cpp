// The window's one Tab order, worked out from what it shows when the key is pressed.
#include "support/qt_printers.h"
#include "toolkit/content_effect.h"
#include "toolkit/focus_root.h"
#include "toolkit/focus_traversal.h"
#include "toolkit/overlay_host.h"
#include "toolkit/scroll/scroll_view.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <functional>
#include <gtest/gtest.h>

namespace qb {
namespace {

// What a scroll view holds: a column of a fixed height.
class TallContent : public QWidget {
public:
    explicit TallContent(int height) : _height(height) {}
    QSize sizeHint() const override { return {300, _height}; }

private:
    int _height;
};

// A window of widgets placed by hand, in the order the test makes them.
struct Window {
    Window() { root.resize(600, 400); }

    QWidget* stop(const char* name, QRect geometry, QWidget* parent = nullptr)
    {
        auto* widget = box(name, geometry, parent);
        widget->setFocusPolicy(Qt::StrongFocus);
        return widget;
    }
    QWidget* box(const char* name, QRect geometry, QWidget* parent = nullptr)
    {
        auto* widget = new QWidget(parent ? parent : &root);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(geometry);
        return widget;
    }
    // A scroll view over a column 200 high whose first row is a stop.
    ScrollView* list(QRect geometry, const char* row)
    {
        auto* view = new ScrollView(AxisDirection::down, &root);
        view->setGeometry(geometry);
        auto* rows = new TallContent(200);
        stop(row, {0, 0, geometry.width(), 40}, rows);
        view->setContent(rows);
        return view;
    }
    void press(bool forward)
    {
        QKeyEvent event(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget* focus = root.focusWidget();
        QApplication::sendEvent(focus ? focus : &root, &event);
    }
    // The names Tab (or Shift+Tab) reaches from the focus now, `count` presses.
    QStringList walk(int count, bool forward = true)
    {
        if (!root.isVisible()) {
            root.show();
            QApplication::setActiveWindow(&root);
            // Activated, the window focuses its stock chain's first widget: the walk starts from nothing.
            if (QWidget* focus = root.focusWidget())
                focus->clearFocus();
        }
        QStringList names;
        for (int i = 0; i < count; ++i) {
            press(forward);
            names.append(root.focusWidget() ? root.focusWidget()->objectName() : QStringLiteral("nothing"));
        }
        return names;
    }

    FocusRoot root;
};

TEST(FocusTraversal, ReadsLinesFromTheTopThenFromTheStartWhateverTheOrderWidgetsWereMadeIn)
{
    const struct {
        const char* what;
        std::function<void(Window&)> place;
        QStringList read;
    } cases[] = {
        {"a line of controls of several heights, then one below",
         [](Window& w) {
             w.stop("below", {0, 100, 100, 30});
             w.stop("right", {220, 10, 100, 24});
             w.stop("left", {0, 0, 100, 44});
             w.stop("middle", {110, 6, 100, 32});
         },
         {"left", "middle", "right", "below", "left"}},
        {"a column beside a tall control reads after it",
         [](Window& w) {
             w.stop("second", {120, 40, 100, 30});
             w.stop("first", {120, 0, 100, 30});
             w.stop("tall", {0, 0, 100, 300});
         },
         {"tall", "first", "second", "tall"}},
        {"a block reads whole where it stands",
         [](Window& w) {
             QWidget* card = w.box("card", {0, 100, 300, 100});
             w.stop("inner second", {0, 50, 100, 30}, card);
             w.stop("inner first", {0, 0, 100, 30}, card);
             w.stop("above", {0, 0, 100, 30});
             w.stop("after", {0, 300, 100, 30});
         },
         {"above", "inner first", "inner second", "after", "above"}},
        {"right to left, a line reads from its right",
         [](Window& w) {
             w.root.setLayoutDirection(Qt::RightToLeft);
             w.stop("left", {0, 0, 100, 30});
             w.stop("right", {200, 0, 100, 30});
         },
         {"right", "left", "right"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Window w;
        c.place(w);
        EXPECT_EQ(w.walk(int(c.read.size())), c.read);
    }
}

// The navigation first and the caption buttons last, wherever they stand; a part floating over another reads
// before it over its upper half (a pinned header) and after it over its lower half (a bar).
TEST(FocusTraversal, ReadsThePanesInTheirOrderAndWhatFloatsOverAPartBeforeOrAfterIt)
{
    Window w;
    QWidget* page = w.box("page", {120, 0, 480, 400});
    auto* view = new ScrollView(AxisDirection::down, page);
    view->setGeometry(0, 0, 480, 400);
    auto* content = new TallContent(1000);
    for (int i = 0; i < 3; ++i)
        w.stop(qPrintable(QStringLiteral("row %1").arg(i)), {0, 100 + i * 300, 480, 60}, content);
    view->setContent(content);
    w.stop("header", {0, 0, 480, 80}, page);
    w.stop("bar", {100, 340, 280, 48}, page);
    QWidget* caption = w.box("caption", {500, 0, 100, 40});
    w.stop("close", {50, 0, 50, 40}, caption);
    w.stop("minimise", {0, 0, 50, 40}, caption);
    FocusTraversal::setPane(caption, FocusPane::caption);
    QWidget* bar = w.box("tab bar", {0, 300, 120, 100});
    w.stop("tab", {0, 0, 120, 50}, bar);
    FocusTraversal::setPane(bar, FocusPane::navigation);
    const QStringList round{"tab", "header", "row 0", "row 1", "row 2", "bar", "minimise", "close", "tab"};
    EXPECT_EQ(w.walk(int(round.size())), round);
    QStringList back = round;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(w.walk(int(round.size()) - 1, false), back.mid(1));
}

// A scroll view is a stop only while it holds none; a part cut off whole by what holds it (a sidebar slid
// shut) or hidden holds none; the focus on a widget that hides goes on from where it stood.
TEST(FocusTraversal, StopsAreWhatShowsAndAHidingStopHandsOnInReadingOrder)
{
    Window w;
    w.stop("first", {0, 0, 100, 30});
    w.list({0, 40, 300, 100}, "row");
    auto* text = new ScrollView(AxisDirection::down, &w.root);
    text->setObjectName(QStringLiteral("text"));
    text->setGeometry(0, 150, 300, 100);
    auto* words = new TallContent(400);
    text->setContent(words);
    QWidget* slot = w.box("slot", {400, 0, 0, 300});
    w.stop("shut away", {0, 0, 100, 30}, slot);
    w.stop("hidden", {0, 260, 100, 30})->hide();
    QWidget* hiding = w.stop("hiding", {0, 300, 100, 30});
    w.stop("last", {0, 350, 100, 30});
    EXPECT_EQ(w.walk(6), (QStringList{"first", "row", "text", "hiding", "last", "first"}));

    hiding->setFocus(Qt::TabFocusReason);
    hiding->hide();
    EXPECT_EQ(w.root.focusWidget()->objectName(), "last");
}

// What a person cannot see at the press is no stop: a control covered whole by a widget stacked above it that
// paints every pixel of its rect, faded out, or under a surface of the overlays (an open bar, which holds the
// stops of its own). Half covered, drawn faintly, under a tooltip that takes no pointer, or in a scroll view
// under its pinned header, it still is; the control with the focus steps on from its place.
TEST(FocusTraversal, WhatIsCoveredWholeFadedOutOrUnderAnOpenBarIsNoStop)
{
    Window w;
    w.stop("first", {0, 0, 100, 30});
    w.stop("under a lid", {0, 40, 100, 30});
    w.box("lid", {0, 35, 150, 40})->setAttribute(Qt::WA_OpaquePaintEvent);
    w.stop("half under", {0, 90, 100, 30});
    w.box("half lid", {50, 85, 150, 40})->setAttribute(Qt::WA_OpaquePaintEvent);
    w.stop("under a filled box", {200, 90, 100, 30});
    QWidget* filled = w.box("filled", {190, 85, 150, 40});
    filled->setAutoFillBackground(true);
    QWidget* faded = w.box("faded", {0, 140, 100, 30});
    w.stop("faded out", {0, 0, 100, 30}, faded);
    auto* gone = new QGraphicsOpacityEffect(faded);
    gone->setOpacity(0);
    faded->setGraphicsEffect(gone);
    QWidget* dim = w.stop("dim", {0, 180, 100, 30});
    auto* faint = new ContentEffect(dim);
    faint->setOpacity(0.5);
    dim->setGraphicsEffect(faint);
    w.stop("under the bar", {0, 220, 100, 30});
    w.stop("under a tooltip", {0, 270, 100, 30});
    w.list({0, 310, 300, 90}, "row");
    w.box("pinned header", {0, 310, 300, 45})->setAttribute(Qt::WA_OpaquePaintEvent);

    auto* overlays = new OverlayHost(&w.root);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("bar"));
    bar->setFocusPolicy(Qt::StrongFocus);
    w.stop("field", {10, 10, 100, 30}, bar);
    overlays->insert(bar, OverlayHost::Fit::free);
    bar->setGeometry(0, 210, 300, 50);
    auto* tooltip = new QWidget;
    tooltip->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlays->insert(tooltip, OverlayHost::Fit::free);
    tooltip->setGeometry(0, 265, 200, 40);

    const QStringList round{"first", "half under", "dim", "field", "under a tooltip", "row", "first"};
    EXPECT_EQ(w.walk(int(round.size())), round);
    QStringList back = round;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(w.walk(int(round.size()) - 1, false), back.mid(1));

    w.root.findChild<QWidget*>(QStringLiteral("under a lid"))->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.walk(1), QStringList{"half under"});
    w.root.findChild<QWidget*>(QStringLiteral("under the bar"))->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(w.walk(1), QStringList{"field"});
}

// A modal entry holds the order to itself, its caption buttons last (a page pushed over everything with its
// own), and its first stop takes the focus as it opens.
TEST(FocusTraversal, AModalEntryCyclesWithinItselfWithItsCaptionLast)
{
    Window w;
    w.stop("page", {0, 0, 100, 30});
    auto* overlays = new OverlayHost(&w.root);
    w.root.show();
    auto* entry = new QWidget;
    entry->setObjectName(QStringLiteral("entry"));
    entry->setFocusPolicy(Qt::StrongFocus);
    QWidget* caption = w.box("caption", {500, 0, 100, 40}, entry);
    w.stop("close", {0, 0, 100, 40}, caption);
    FocusTraversal::setPane(caption, FocusPane::caption);
    w.stop("done", {250, 340, 100, 40}, entry);
    w.stop("circle", {100, 50, 400, 280}, entry);
    overlays->insert(entry, OverlayHost::Fit::cover, OverlayHost::Modality::modal);
    EXPECT_EQ(w.root.focusWidget()->objectName(), "circle");
    EXPECT_EQ(w.walk(3), (QStringList{"done", "close", "circle"}));
}

} // namespace
} // namespace qb
