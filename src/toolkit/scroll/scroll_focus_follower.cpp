#include "toolkit/scroll/scroll_focus_follower.h"

#include "toolkit/last_input.h"
#include "toolkit/scroll/scroll_cover.h"
#include "toolkit/scroll/scroll_reveal.h"
#include "toolkit/scroll/scroll_view.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <cmath>

namespace qb {

namespace {

// Room left beside a focused widget, so what comes next along the list peeks in.
constexpr double kFocusMargin = 16;

constexpr char kRevealWhole[] = "qb.revealWhole";

// Where `widget` lies in `view`; within a nested view only its shown part counts, as that view brings the
// widget into its own viewport.
QRectF shownIn(const ScrollView& view, const QWidget* widget)
{
    QRectF rect(widget->rect());
    for (; widget != &view; widget = widget->parentWidget()) {
        rect.translate(widget->pos());
        auto* inner = qobject_cast<ScrollView*>(widget->parentWidget());
        if (inner && inner != &view)
            rect = rect.intersected(QRectF(inner->rect()));
    }
    return rect;
}

// Whether `rect` fits, with the margin on both sides, in the part of the viewport nothing covers.
bool fits(const ScrollView& view, const QRectF& rect)
{
    const QMarginsF covered = ScrollCover::insetsOver(view, rect);
    const bool vertical = view.axis() == Qt::Vertical;
    const double room =
        vertical ? view.height() - covered.top() - covered.bottom() : view.width() - covered.left() - covered.right();
    return (vertical ? rect.height() : rect.width()) + 2 * kFocusMargin <= room;
}

} // namespace

void ScrollFocusFollower::revealWhole(QWidget* block)
{
    block->setProperty(kRevealWhole, true);
}

ScrollFocusFollower::ScrollFocusFollower(ScrollView* view) : QObject(view)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    connect(view, &ScrollView::scrollNotification, this, &ScrollFocusFollower::heard);
}

void ScrollFocusFollower::follow(QWidget* focus)
{
    _kept = nullptr;
    // Not a scroll view any more while it is being destroyed, which moves focus too.
    auto* view = qobject_cast<ScrollView*>(parent());
    QWidget* content = view ? view->content() : nullptr;
    if (!focus || !content || !content->isAncestorOf(focus) || !view->isVisible() ||
        QGuiApplication::mouseButtons() != Qt::NoButton || LastInput::byPointer(focus))
        return;
    _kept = focus;
    reveal(*view, focus);
}

void ScrollFocusFollower::heard(const ScrollNotification& notification)
{
    if (notification.depth != 0 || !_kept)
        return;
    // The person scrolls (the wheel, a drag, a key): the focus may go out of sight.
    if (notification.kind == ScrollNotification::Kind::start && !_revealing)
        _kept = nullptr;
    else if (notification.kind == ScrollNotification::Kind::metricsChanged && _kept->hasFocus())
        reveal(*qobject_cast<ScrollView*>(parent()), _kept);
}

void ScrollFocusFollower::reveal(ScrollView& view, QWidget* focus)
{
    QRectF rect = shownIn(view, focus);
    if (rect.isEmpty())
        return;
    for (const QWidget* block = focus->parentWidget(); block != &view; block = block->parentWidget()) {
        if (!block->property(kRevealWhole).toBool())
            continue;
        if (const QRectF whole = shownIn(view, block); fits(view, whole))
            rect = whole;
        break;
    }
    const double target = ScrollReveal::visible(view, rect, kFocusMargin, ScrollCover::insetsOver(view, rect));
    if (std::abs(target - view.pixels()) < 0.5)
        return;
    const QScopedValueRollback revealing(_revealing, true);
    view.animateTo(target, ScrollReveal::duration, ScrollReveal::curve());
}

} // namespace qb
