#pragma once

class QWidget;

namespace qb {

// What the person used last in a window: a key, or a pointer (a mouse button, a touch, a pen) and the
// control it worked. Focus handed to a control for them (an opener getting it back when a sheet closes)
// shows the focus ring only when their last input was a key.
class LastInput {
public:
    // Starts following the application's input; later calls do nothing.
    static void watch();
    // Whether the last press in `widget`'s window was a pointer's; not after a key, nor in a window the
    // pointer never pressed.
    static bool byPointer(const QWidget* widget);
    // The control a pointer activated last in `widget`'s window, while that press is the last input there.
    static QWidget* pointerControl(const QWidget* widget);
    // Told by the press core as a pointer activates `control`.
    static void pointerActivated(QWidget* control);
};

} // namespace qb
