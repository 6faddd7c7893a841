#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace qb {

// The frame as the window paints it on screen: its repaint manager paints what changed into the backing
// store. Rendering the window into an image besides would paint the frame twice.
inline void paintWindowFrame(QWidget& window)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

} // namespace qb
