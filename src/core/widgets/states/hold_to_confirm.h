#pragma once

#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_accessible.h"

#include <QWidget>
#include <chrono>
#include <functional>

namespace qb {

class KeyboardFocus;
class Ticker;
class WaveformLoader;

// The button of destructive actions that a single click must not run: pressed and held (any pointer
// button, or Space or Enter while it has focus), a red fill grows from the start edge, with haptic ticks
// on the way, and after three seconds the action is confirmed, once and for good. Let go earlier, the
// fill runs back. While `busy` it shows a loader over a full fill and ignores presses.
class HoldToConfirm : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds forward{3000};
    // A full return; a partial one takes its share.
    static constexpr std::chrono::milliseconds back{200};

    HoldToConfirm(const QString& label, std::function<void()> onConfirmed, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setBusy(bool busy);
    bool busy() const { return _busy; }
    bool confirmed() const { return _fired; }
    // The fill shown now, 0..1, along the stroke curve.
    double progress() const;
    bool ticking() const;
    bool showsFocusOutline() const;

    // Linear hold time (0..1) to fill: two thirds in the first 40 %, then easing out to full.
    static double _Stroke(double t);
    // The fill at progress p: a full-height band from the start edge of `direction`.
    static QRectF fillRect(const QRectF& box, double p, Qt::LayoutDirection direction);

    QSize sizeHint() const override;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override { return _label; }
    void accessibleState(QAccessible::State& state) const override;
    // The long press, for those who cannot hold: confirms at once, unless busy or confirmed already.
    bool accessiblePress() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Run { idle, forward, reverse };

    void _press();
    void _release();
    void run(Run run);
    void _onTick(std::chrono::milliseconds elapsed);
    void confirm();
    void syncCursor();

    QString _label;
    std::function<void()> _onConfirmed;
    bool _busy = false;
    bool _fired = false;
    int _step = 0;
    double _value = 0;
    Run _run = Run::idle;
    Ticker* _ticker;
    std::chrono::milliseconds _lastTick{0};
    WaveformLoader* _loader;
    KeyboardFocus* _focus;
    // The key that holds the button now, if a key does.
    int _heldKey = 0;
    ScopeLink<ThemeScope> _theme;
};

} // namespace qb
