#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace qb {

// Input as a person gives it: every event goes to the window, which delivers it where the platform
// would (the widget under the pointer, the one that grabbed it, the focused one). Points are in the
// window's coordinates; a widget stands for a point inside it, its centre unless `at` is given.
class WindowInput {
public:
    // `window` is a shown top-level widget.
    explicit WindowInput(QWidget* window) : _window(window) {}

    QPoint pointOf(const QWidget* target, QPoint at = {}) const;

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    // With the buttons held now.
    void move(QPoint to);
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton);
    void click(const QWidget* target, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton);
    // A click, then the second press the platform delivers as a double click, and its release.
    void doubleClick(QPoint at);
    // Presses at `from`, moves to `to` in `steps` equal steps and releases there.
    void drag(QPoint from, QPoint to, int steps = 4);
    // One wheel notch is 120 in `angleDelta`; positive y scrolls up.
    void wheel(QPoint at, QPoint angleDelta);
    // A press and release of `key` for the focused widget; `text` is what the key types.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
    // Each character as a key of its own.
    void typeText(const QString& text);

private:
    void mouse(int type, QPoint at, Qt::MouseButton button);

    QWidget* _window;
    Qt::MouseButtons _held;
};

// Gives `target` the focus as the keyboard leaves it: the focus, then a key that no control takes through
// its shown window, so that the window's last input is a key and the ring shows (`KeyboardFocus`).
void focusAfterAKey(QWidget* target, Qt::FocusReason reason = Qt::TabFocusReason);

} // namespace qb
