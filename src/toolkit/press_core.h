#pragma once

#include <QPointF>
#include <functional>
#include <optional>

class QEvent;
class QWidget;

namespace qb {

// What makes a widget pressable. The widget hands it every event first (from its event()), so event filters
// around the widget still see everything: hover, a press by the primary button that activates on a release inside
// (within the slop when one is given) and is cancelled by a wander past the slop, a hide or the widget being disabled,
// and Enter or Space activating once per key press, never on auto-repeat. The accessible default action
// calls activate(), so it does what a click does.
class PressCore {
public:
    enum class Trigger { pointer, key, accessible };

    struct Options {
        // How far a press may wander from where it went down and still activate on release; none: a release
        // anywhere inside the widget does.
        std::optional<qreal> slop = {};
        // Cells pressed through a selector lying over them take only the keys.
        bool pointer = true;
        // A control that toggles (a switch) answers Space only.
        bool enterActivates = true;
        // Off where the widget gives a double click a meaning of its own: the second press is then not a press.
        bool doubleClickPresses = true;
    };

    using OnActivate = std::function<void(Trigger trigger)>;

    // `onChanged` hears each flip of hovered or pressed.
    PressCore(QWidget* widget, OnActivate onActivate, std::function<void()> onChanged, Options options);

    // Whether the event was the core's; the widget then returns true from event().
    bool handle(QEvent* event);

    // Without an action the widget is pressed by nothing (hover is still followed).
    void setActionable(bool actionable);
    bool isActionable() const;
    bool isHovered() const { return _hovered; }
    bool isPressed() const { return _pressed; }

    // What a click does, from wherever it comes; nothing while the widget cannot act.
    void activate(Trigger trigger);
    // Ends a press without activating.
    void cancel();

private:
    bool mouseEvent(QEvent* event);
    bool keyPressed(QEvent* event);
    void setStates(bool hovered, bool pressed);

    QWidget* _widget;
    OnActivate _onActivate;
    std::function<void()> _onChanged;
    Options _options;
    bool _actionable = true;
    bool _hovered = false;
    bool _pressed = false;
    QPointF _pressAt;
};

} // namespace qb
