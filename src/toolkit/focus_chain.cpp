/*
 * Reorders Qt's own focus chain rather than keeping an order beside it, and leaves the focus where
 * it is. Both functions that change the chain do it through one helper that puts a single widget
 * right after another. The Tab test only reads widget state.
 */
#include "toolkit/focus_chain.h"

#include <QApplication>
#include <QWidget>

namespace qb {

namespace {

// QWidget::setTabOrder skips a widget without a focus policy, so the anchor takes one for the moment.
void placeAfter(QWidget* anchor, QWidget* widget)
{
    const Qt::FocusPolicy own = anchor->focusPolicy();
    anchor->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(anchor, widget);
    anchor->setFocusPolicy(own);
}

} // namespace

bool takesTab(const QWidget* widget)
{
    // Visibility is asked relative to the window, so the answer holds before the window itself is
    // shown.
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() && !widget->focusProxy() &&
           widget->isVisibleTo(widget->window());
}

void chainFocusAfter(QWidget* anchor, const QList<QWidget*>& widgets)
{
    QWidget* previous = anchor;
    for (QWidget* widget : widgets) {
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        placeAfter(previous, widget);
        // A skipped widget never becomes the anchor: after A, the list B, C (no focus), D chains
        // as A, B, D.
        previous = widget;
    }
}

void focusToEdgeOf(QWidget* part, bool next)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !part->isAncestorOf(focused))
        return;
    const auto holds = [](const QWidget* outer, const QWidget* widget) {
        return widget == outer || outer->isAncestorOf(widget);
    };
    QWidget* root = part->window();
    QWidget* first = nullptr;
    QWidget* last = nullptr;
    for (QWidget* widget = root->nextInFocusChain(); widget != root; widget = widget->nextInFocusChain()) {
        // What the focused widget holds is left out, as is the widget itself; `part` counts as one
        // of its own.
        if (holds(part, widget) && !holds(focused, widget)) {
            if (!first)
                first = widget;
            last = widget;
        }
    }
    // With the chain x, part, a, focused, b, y, going on gives x, part, a, b, focused, y; going
    // back, x, focused, part, a, b, y.
    if (QWidget* anchor = next ? last : first ? first->previousInFocusChain() : nullptr)
        placeAfter(anchor, focused);
}

} // namespace qb
