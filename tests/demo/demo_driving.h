#pragma once

#include "core/utils/async/shared_result.h"
#include "core/utils/async/sleeper.h"
#include "support/wait_guard.h"

#include <QAccessible>
#include <QAnimationDriver>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qb::demo {

// The longest wait for time that a screen makes before it is ready (an answer of the mock back end, a
// toast's countdown); a longer one (the next minute of the views that tell the time) is no such wait.
inline constexpr std::chrono::milliseconds kLongestWait{30000};

// Qt's animations on real time, as its own driver runs them, and whether any runs now: a screen is
// settled once nothing on it moves.
class AnimationWatch final : public QAnimationDriver {
public:
    AnimationWatch();

private:
    QTimer _frames;
};

// The system's sleeps, counted: while one is pending, the application waits for time (an answer of the
// mock back end, a debounce, a toast's countdown). A sleep longer than `kLongestWait` is not counted.
// While held, the sleeps begun meanwhile (those of one length, when given) do not end unless called off: a
// state that lasts as long as a wait (an upload under way, a letter's highlight, a toast) stays until a demo
// has seen it, however slowly the machine lets the demo look. Released, each sleeps its whole time from then.
class SleepWatch final : public Sleeper {
public:
    [[nodiscard]] QCoro::Task<> sleep(std::chrono::milliseconds duration, std::stop_token stop) override;
    int pending() const { return _pending; }
    void hold(std::optional<std::chrono::milliseconds> only = {})
    {
        _holding = true;
        _only = only;
    }
    void release();

private:
    int _pending = 0;
    bool _holding = false;
    std::optional<std::chrono::milliseconds> _only;
    std::vector<std::weak_ptr<SharedResult<void>>> _held;
};

// Runs the event loop until `condition` holds and the loop has nothing left to handle (no posted event,
// nor one they post); false when the guard ran out first (WaitGuard: the process spent `work` of processor
// time on it, or nothing happened for a while).
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds work = WaitGuard::defaultWork);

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
