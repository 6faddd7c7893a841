#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace qb {

// One frame as the running app makes it: the work the turn has queued, then the window's repaint, which
// paints what changed into its backing store. Rendering the window into an image as well would paint the
// frame twice.
inline void paintWindowFrame(QWidget& window)
{
    QCoreApplication::sendPostedEvents();
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

} // namespace qb
