#include "desktop_kit/keyboard_focus.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace qb {

namespace {

// One widget holds the focus at a time, so one ring shows at a time.
QPointer<QObject> ringHolder;

} // namespace

KeyboardFocus::KeyboardFocus(QWidget* watched, std::function<void()> changed)
    : QObject(watched), _changed(std::move(changed))
{
    watched->installEventFilter(this);
}

bool KeyboardFocus::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        set(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason);
        break;
    }
    // A control that walks its own parts by Tab (the links of a line) keeps the focus: the key shows the ring.
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && static_cast<QWidget*>(parent())->hasFocus())
            set(true);
        break;
    }
    case QEvent::FocusOut:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        set(false);
        break;
    default:
        break;
    }
    return false;
}

bool KeyboardFocus::shownOn(const QWidget* widget)
{
    return widget && ringHolder == widget;
}

void KeyboardFocus::set(bool visible)
{
    if (visible == _visible)
        return;
    _visible = visible;
    if (visible)
        ringHolder = parent();
    else if (ringHolder == parent())
        ringHolder = nullptr;
    _changed();
}

} // namespace qb
