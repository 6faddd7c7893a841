#include "toolkit/next_frame_watch.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace qb {

NextFrameWatch::NextFrameWatch(QObject* owner, std::function<void()> then) : QObject(owner), _then(std::move(then))
{
}

void NextFrameWatch::watch(QWidget* window)
{
    if (window == _window)
        return;
    stop();
    _window = window;
    if (!window)
        return;
    window->installEventFilter(this);
    watchHandle();
}

// The native window is made as the widget first shows.
void NextFrameWatch::watchHandle()
{
    QWindow* handle = _window->windowHandle();
    if (!handle || handle == _handle)
        return;
    if (_handle)
        _handle->removeEventFilter(this);
    _handle = handle;
    handle->installEventFilter(this);
}

void NextFrameWatch::stop()
{
    if (_window)
        _window->removeEventFilter(this);
    if (_handle)
        _handle->removeEventFilter(this);
    _window = nullptr;
    _handle = nullptr;
}

bool NextFrameWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _window && event->type() == QEvent::Show)
        watchHandle();
    const bool frame = (watched == _window && event->type() == QEvent::UpdateRequest) ||
                       (watched == _handle && event->type() == QEvent::Expose && _handle->isExposed());
    if (frame) {
        // The frame is painted while the event is handled: the work follows it.
        stop();
        QMetaObject::invokeMethod(this, _then, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qb
