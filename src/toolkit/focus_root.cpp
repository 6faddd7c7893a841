#include "toolkit/focus_root.h"

#include "toolkit/focus_traversal.h"

#include <QKeyEvent>

namespace qb {

namespace {

FocusRoot::FocusGone focusGone = nullptr;

} // namespace

void FocusRoot::setFocusGone(FocusGone handOver)
{
    focusGone = handOver;
}

FocusRoot::FocusRoot(QWidget* parent) : QWidget(parent)
{
}

bool FocusRoot::event(QEvent* event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::ParentChange) && _window != window()) {
        if (_window)
            _window->removeEventFilter(this);
        _window = window() == this ? nullptr : window();
        if (_window)
            _window->installEventFilter(this);
    }
    return QWidget::event(event);
}

bool FocusRoot::eventFilter(QObject* watched, QEvent* event)
{
    // With nothing focused the window itself hears the key.
    if (watched == _window && event->type() == QEvent::KeyPress && !_window->focusWidget()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool back =
            key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier);
        if ((back || key->key() == Qt::Key_Tab) && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return FocusTraversal::move(this, !back);
    }
    return QWidget::eventFilter(watched, event);
}

bool FocusRoot::focusNextPrevChild(bool next)
{
    // A person's Tab leaves a control that shows and is enabled; Qt's own move on, one that just went.
    QWidget* focus = window()->focusWidget();
    if (focus && focusGone && !(focus->isVisible() && focus->isEnabled()) && focusGone(focus))
        return true;
    return FocusTraversal::move(this, next);
}

} // namespace qb
