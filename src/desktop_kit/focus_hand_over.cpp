#include "desktop_kit/focus_hand_over.h"

#include "desktop_kit/kit_modal_entry.h"
#include "toolkit/focus_traversal.h"
#include "toolkit/last_input.h"
#include "toolkit/navigation/app_navigator_widget.h"
#include "toolkit/scroll/keyed_rows_base.h"

#include <limits>
#include <utility>

namespace qb {

namespace {

double distanceToBox(const QRectF& box, QPointF point)
{
    const double dx = std::max({box.left() - point.x(), 0.0, point.x() - box.right()});
    const double dy = std::max({box.top() - point.y(), 0.0, point.y() - box.bottom()});
    return dx * dx + dy * dy;
}

// Shown, or about to be: a widget just added to a shown layout appears one turn later unless hidden on
// purpose, and a control made anew in place of the focused one is such a widget.
bool shownOrAppearing(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->isHidden() && (widget->testAttribute(Qt::WA_WState_ExplicitShowHide) || widget->isWindow()))
            return false;
        if (widget->isWindow())
            break;
    }
    return true;
}

// A row that leaves a keyed list holding the focus hands it on as every other control does.
[[maybe_unused]] const bool keyedRowsHandOver = [] {
    KeyedRowsBase::setFocusNoting([](QWidget* page) -> KeyedRowsBase::FocusHandOff {
        return [noted = FocusHandOver::ofFocusIn(page)](QWidget* to) { noted.to(to); };
    });
    return true;
}();

} // namespace

FocusHandOver::FocusHandOver(QWidget* control, QWidget* page) : _control(control), _page(page)
{
    if (control && page && (control == page || page->isAncestorOf(control)))
        _at = QRectF(control->mapTo(page, QPoint(0, 0)), control->size()).center();
}

FocusHandOver FocusHandOver::ofFocusIn(QWidget* page)
{
    QWidget* focus = page ? page->window()->focusWidget() : nullptr;
    if (!focus || !(focus == page || page->isAncestorOf(focus)))
        return {};
    return FocusHandOver(focus, page);
}

FocusHandOver FocusHandOver::ofOpenerIn(QWidget* page)
{
    QWidget* pressed = page ? LastInput::pointerControl(page) : nullptr;
    if (pressed && page->isAncestorOf(pressed))
        return FocusHandOver(pressed, page);
    return ofFocusIn(page);
}

QWidget* FocusHandOver::pageOf(QWidget* widget)
{
    for (QWidget* each = widget; each; each = each->parentWidget()) {
        if (auto* entry = qobject_cast<KitModalEntry*>(each))
            return entry;
    }
    return AppNavigatorWidget::maybeOf(widget);
}

bool FocusHandOver::canTake(const QWidget* widget)
{
    return widget && widget->focusPolicy() != Qt::NoFocus && widget->isEnabled() && shownOrAppearing(widget);
}

void FocusHandOver::to(QWidget* wanted) const
{
    if (isEmpty())
        return;
    // The control wanted may take no focus of its own for the moment (a photo while busy, an empty state's
    // text): it is still where the person was.
    const bool wantedShown = wanted && wanted->isEnabled() && shownOrAppearing(wanted);
    QWidget* target = wantedShown ? wanted : canTake(_control) ? _control.data() : nearest();
    if (!target)
        return;
    // One appearing shows now: Qt keeps the focus for a hidden widget only until the focus moves elsewhere
    // (a rebuilt neighbour taking it back), which would leave this hand-over undone.
    if (target->isHidden())
        target->show();
    // Whether the ring shows is the last input's to say, not the reason (KeyboardFocus).
    target->setFocus(Qt::OtherFocusReason);
}

bool FocusHandOver::isStop(const QWidget* part, const QWidget* widget)
{
    return part->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && canTake(widget);
}

QWidget* FocusHandOver::firstStopIn(QWidget* part)
{
    if (!part)
        return nullptr;
    for (QWidget* widget : FocusTraversal::stopsOf(part)) {
        if (isStop(part, widget))
            return widget;
    }
    return nullptr;
}

QWidget* FocusHandOver::nearest() const
{
    QWidget* best = nullptr;
    std::pair<double, double> bestDistance{std::numeric_limits<double>::max(), 0};
    // In the Tab order, so that of two at the same distance the one read first wins. Of two that hold the
    // point (a control and a scrolling body around it), the one whose centre is nearer.
    for (QWidget* widget : FocusTraversal::stopsOf(_page)) {
        if (!isStop(_page, widget))
            continue;
        const QRectF box(widget->mapTo(_page, QPoint(0, 0)), widget->size());
        const QPointF off = box.center() - _at;
        const std::pair away{distanceToBox(box, _at), off.x() * off.x() + off.y() * off.y()};
        if (away < bestDistance) {
            best = widget;
            bestDistance = away;
        }
    }
    return best;
}

void handFocusTo(QWidget* wanted, QWidget* page)
{
    FocusHandOver(wanted, page).to(wanted);
}

} // namespace qb
