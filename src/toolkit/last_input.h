#pragma once

#include <functional>

class QObject;
class QWidget;

namespace qb {

// What the person used last in each window: a key, or a pointer (a mouse button, a touch, a pen) and the
// control it worked; nothing before their first input there. The focus ring shows only while it was a key.
class LastInput {
public:
    // Starts following the application's input; later calls do nothing.
    static void watch();
    // Whether the last input in `widget`'s window was a key (a modifier alone is none).
    static bool byKey(const QWidget* widget);
    // Whether the last input in `widget`'s window was a pointer's press.
    static bool byPointer(const QWidget* widget);
    // The control a pointer activated last in `widget`'s window, while that press is the last input there.
    static QWidget* pointerControl(const QWidget* widget);
    // Told by the press core as a pointer activates `control`.
    static void pointerActivated(QWidget* control);
    // Runs `turned` with the window each time a window's last input turns from one kind to another (a key
    // after a click, a click after a key), before the input reaches any widget; for as long as `context` lives.
    static void onTurn(QObject* context, std::function<void(QWidget* window)> turned);
};

} // namespace qb
