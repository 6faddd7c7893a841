#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace qb {

// Whether a widget holds focus that the keyboard gave it (Tab, Backtab, a shortcut): what the focus
// ring shows. A click that focuses the widget, or any press on it, hides the ring.
class KeyboardFocus : public QObject {
    Q_OBJECT
public:
    KeyboardFocus(QWidget* watched, std::function<void()> changed);

    bool visible() const { return _visible; }
    // Whether the ring shows on `widget` now: the keyboard gave it the focus it holds.
    static bool shownOn(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set(bool visible);

    std::function<void()> _changed;
    bool _visible = false;
};

} // namespace qb
