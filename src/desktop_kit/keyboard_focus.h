#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace qb {

// The one answer to whether a control shows the kit's focus ring: while it holds the focus and its window's
// last input was a key (`LastInput`). How the focus came does not count: a click, or Qt moving the focus on
// after a click hid the control that had it, shows none; a key pressed while a control holds the focus shows
// it there. Every painted control asks `shownOn`, and a watcher tells its control when the answer changes.
class KeyboardFocus : public QObject {
    Q_OBJECT
public:
    KeyboardFocus(QWidget* watched, std::function<void()> changed);
    ~KeyboardFocus() override;

    // Whether the ring shows on the watched control now.
    bool visible() const { return _visible; }
    // Whether the ring shows on `widget` now.
    static bool shownOn(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    std::function<void()> _changed;
    bool _visible = false;
};

} // namespace qb
