#pragma once

#include "desktop_kit/focus_hand_over.h"

#include <QWidget>

namespace qb {

// A modal overlay entry whose card sits over a barrier and which animates out before it leaves. A press
// on the barrier, Escape, or its owner going away dismisses it; the overlay's own instant removal on
// Escape never comes into play. From the moment it starts to go out it takes no pointer input. Subclasses
// run the motions and say when the exit has ended. The focus then goes back to the control that opened it
// or, when that is gone, the nearest control of its page.
class KitModalEntry : public QWidget {
    Q_OBJECT
public:
    // Starts the exit; a second call does nothing.
    void dismiss();
    bool isClosing() const { return _closing; }

protected:
    explicit KitModalEntry(QWidget* owner);

    // The card's rect in the entry: a press outside it is on the barrier.
    virtual QRect cardGeometry() const = 0;
    // Called once, by dismiss(): runs the exit motion, at whose end the subclass calls exited().
    virtual void startExit() = 0;
    // Leaves the overlay (or, outside one, goes away).
    void exited();

    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool _closing = false;
    FocusHandOver _opener;
};

} // namespace qb
