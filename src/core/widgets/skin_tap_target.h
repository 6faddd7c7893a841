#pragma once

#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_accessible.h"
#include "toolkit/press_core.h"

#include <QWidget>
#include <functional>

namespace qb {

// The tap target inside a skin piece: focusable, tapped by a click or by Enter and Space, announced as a
// button named by its label. Hover and press make one "lit" state (only while it has a tap action; focus
// never lights it), which it paints as the ink's hover fill in its corner radius when `showLit`, and
// reports through `onLitChanged` exactly when it flips, so that an owner can tint its piece instead.
// Without a tap action it is disabled: no cursor of its own, no focus, taps do nothing.
class KeyboardFocus;

class SkinTapTarget : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    using OnLitChanged = std::function<void(bool lit)>;

    SkinTapTarget(QString semanticLabel, Action onTap, QWidget* child, qreal borderRadius, bool showLit = false,
                  OnLitChanged onLitChanged = {}, QWidget* parent = nullptr);

    // Giving or removing the action reports the lit value once, after the current frame.
    void setOnTap(Action onTap);
    void setSemanticLabel(const QString& semanticLabel);
    void setOnLitChanged(OnLitChanged onLitChanged) { _onLitChanged = std::move(onLitChanged); }

    const QString& semanticLabel() const { return _semanticLabel; }
    bool tapEnabled() const { return bool(_onTap); }
    bool isLit() const { return _lit(); }
    // Keyboard focus shows the focus outline; a click never does.
    bool showsFocusOutline() const;
    QWidget* child() const { return _child; }
    // Runs the action, as a tap does.
    void tap();

    // A button named by the label, disabled without an action; its press taps.
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override { return _semanticLabel; }
    void accessibleState(QAccessible::State& state) const override;
    bool accessiblePress() override;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool _lit() const { return tapEnabled() && _pointerLit; }
    // Every change of hover and press passes here, so that `onLitChanged` hears of every flip and no other.
    void _mutate();
    void followTapAction();

    QString _semanticLabel;
    Action _onTap;
    QWidget* _child;
    qreal _borderRadius;
    bool _showLit;
    OnLitChanged _onLitChanged;
    // Hovered or pressed, as last heard from the press core.
    bool _pointerLit = false;
    PressCore _press;
    ScopeLink<ThemeScope> _theme;
    KeyboardFocus* _focus;
};

} // namespace qb
