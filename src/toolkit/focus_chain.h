#pragma once

#include <QList>
#include <QWidget>

namespace qb {

// Puts `widgets` (those that take focus) right after `anchor` in the Tab order, in the given order: views
// made after their neighbours (rows built once their list is placed) are still read where they show.
// QWidget::setTabOrder skips a widget without a focus policy, so the anchor takes one for the moment.
inline void chainFocusAfter(QWidget* anchor, const QList<QWidget*>& widgets)
{
    const Qt::FocusPolicy own = anchor->focusPolicy();
    anchor->setFocusPolicy(Qt::TabFocus);
    QWidget* previous = anchor;
    for (QWidget* widget : widgets) {
        if (widget->focusPolicy() == Qt::NoFocus)
            continue;
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    anchor->setFocusPolicy(own);
}

} // namespace qb
