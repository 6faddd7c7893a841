#pragma once

#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_accessible.h"
#include "features/shell/screens/shell_labels.h"
#include "toolkit/press_core.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace qb {

class KeyboardFocus;
class KitIcon;
class StatusDot;

// One tab of the floating bar: the 20 px icon, 2 px below it the label on one line, and with a badge the
// notification dot 2 px above the icon and 4 px beyond its end. Active, the icon takes the primary colour;
// otherwise icon and label are muted. A button to the keyboard and to assistive technology, selected when
// active; the arrow keys move between the tabs.
class ShellTabCell : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    static constexpr int iconSize = 20;
    static constexpr int gap = 2;
    static constexpr qreal focusRadius = 24;

    ShellTabCell(ShellLabel label, bool badge, bool active, std::function<void()> press, QWidget* parent = nullptr);

    const QString& label() const { return _label.text; }
    bool isActive() const { return _active; }
    // The pill passing over another tab restyles the cells in place.
    void setActive(bool active);
    bool hasBadge() const { return _badge; }
    // Present with a badge only.
    StatusDot* dot() const { return _dot; }
    void press() const { _press(); }

    // A button named by its label, selected when active; its press does what Enter does.
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override { return label(); }
    void accessibleState(QAccessible::State& state) const override
    {
        state.selectable = true;
        state.selected = isActive();
    }
    bool accessiblePress() override
    {
        _keys.activate(PressCore::Trigger::accessible);
        return true;
    }

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyTheme(const ThemeScope& theme);
    void layOut();

    ShellLabel _label;
    bool _badge;
    bool _active;
    std::function<void()> _press;
    KitIcon* _icon;
    QLabel* _text;
    StatusDot* _dot = nullptr;
    KeyboardFocus* _focus;
    ScopeLink<ThemeScope> _theme;
    // Keys only: the bar's selector over the cells takes the pointer.
    PressCore _keys;
};

} // namespace qb
