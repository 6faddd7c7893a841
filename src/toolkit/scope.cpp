#include "toolkit/scope.h"

#include <QEvent>

namespace qb {

Scope::Scope(QWidget* host, const char* scopeName) : QObject(host), _name(scopeName)
{
}

QWidget* Scope::host() const
{
    return static_cast<QWidget*>(parent());
}

ScopeLinkWatcher::ScopeLinkWatcher(QWidget* owner, std::function<void()> onMoved) : _onMoved(std::move(onMoved))
{
    owner->installEventFilter(this);
}

bool ScopeLinkWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish || event->type() == QEvent::ParentChange)
        _onMoved();
    return QObject::eventFilter(watched, event);
}

} // namespace qb
