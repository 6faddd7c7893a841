#include "features/profile/screens/layout_relay.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

namespace qb {

LayoutRelay::LayoutRelay(QWidget* inner, QWidget* outer) : QObject(outer), _outer(outer)
{
    inner->installEventFilter(this);
}

bool LayoutRelay::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        _outer->updateGeometry();
        // The inner widget lays its children out again at the size it has.
        if (auto* inner = qobject_cast<QWidget*>(watched)) {
            QResizeEvent resize(inner->size(), inner->size());
            QCoreApplication::sendEvent(inner, &resize);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qb
