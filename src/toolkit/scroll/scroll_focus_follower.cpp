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

} // namespace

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
    // Within a nested view only its shown part counts: that view brings the widget into its own viewport.
    QRectF rect(focus->rect());
    for (QWidget* widget = focus; widget != &view; widget = widget->parentWidget()) {
        rect.translate(widget->pos());
        auto* inner = qobject_cast<ScrollView*>(widget->parentWidget());
        if (inner && inner != &view)
            rect = rect.intersected(QRectF(inner->rect()));
    }
    if (rect.isEmpty())
        return;
    const double target = ScrollReveal::visible(view, rect, kFocusMargin, ScrollCover::insetsOver(view, rect));
    if (std::abs(target - view.pixels()) < 0.5)
        return;
    const QScopedValueRollback revealing(_revealing, true);
    view.animateTo(target, ScrollReveal::duration, ScrollReveal::curve());
}

} // namespace qb
