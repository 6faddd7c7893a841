#pragma once

#include "core/utils/async/sleeper.h"

#include <QAccessible>
#include <QAnimationDriver>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

namespace qb::demo {

// How long a demo waits for a state before it fails: a guard against a hang, never a pause.
inline constexpr std::chrono::milliseconds kGuard{30000};

// Qt's animations on real time, as its own driver runs them, and whether any runs now: a screen is
// settled once nothing on it moves.
class AnimationWatch final : public QAnimationDriver {
public:
    AnimationWatch();

private:
    QTimer _frames;
};

// The system's sleeps, counted: while one is pending, the application waits for time (an answer of the
// mock back end, a debounce, a toast's countdown). A sleep longer than the guard is not counted: no demo
// could wait it out.
class SleepWatch final : public Sleeper {
public:
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds duration, std::stop_token stop) override;
    int pending() const { return _pending; }

private:
    int _pending = 0;
};

// Runs the event loop until `condition` holds and the loop has nothing left to handle (no posted event,
// nor one they post); false when the guard time passed first.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds guard = kGuard);

// The first widget on screen under `root` that assistive technology knows by this role and name, or none.
QWidget* findControl(const QWidget* root, QAccessible::Role role, const QString& name);
// Whether assistive technology reads `control` as selected.
bool isSelected(const QWidget* control);
// Whether some of `widget` or of what it holds is on screen (not clipped away nor covered). Its own visible
// region leaves out what its opaque children cover, and a page's ground covers the whole shell.
bool onScreen(const QWidget* widget);
// The first widget of type W on screen under `root` (shown, and not clipped away) for which `test` holds,
// or none.
template <class W> W* findShown(const QWidget* root, const std::function<bool(const W&)>& test = {})
{
    for (W* widget : root->findChildren<W*>()) {
        if (widget->isVisible() && onScreen(widget) && (!test || test(*widget)))
            return widget;
    }
    return nullptr;
}

// A left click at the middle of `target`, delivered to its window as the platform delivers one.
void click(const QWidget* target);
// Moves the screen's real pointer onto the middle of `target` and leaves it there: the window hears of it
// from the display server, as it does of a person's mouse.
void rest(const QWidget* target);
// Turns the wheel by `notches` (positive: away from the user, scrolling up) over the middle of `target`,
// delivered to its window as the platform delivers it.
void wheel(const QWidget* target, int notches);
// Types `text` into the widget that has the keyboard, a key press and release for each character.
void typeText(QWidget* target, const QString& text);

} // namespace qb::demo
