#include "desktop_kit/keyboard_focus.h"

#include <QFocusEvent>
#include <QWidget>

namespace qb {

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

void KeyboardFocus::set(bool visible)
{
    if (visible == _visible)
        return;
    _visible = visible;
    _changed();
}

} // namespace qb
