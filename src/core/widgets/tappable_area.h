#pragma once

#include "core/app/theme/app_density_scope.h"
#include "core/app/theme/theme_scope.h"
#include "desktop_kit/kit_accessible.h"
#include "toolkit/press_core.h"

#include <QColor>
#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

namespace qb {

// The standard tap target around a child view: a hover and press highlight in the theme's ink colours
// (or the caller's colour) over the child's area, the click cursor while it has an action, and a hit
// zone of at least one tap zone in each direction, with the child centred in it. A press anywhere in
// the zone counts as a press on the child.
//
// The plain variant draws its highlight with the given corner radius and uses the pressed ink while
// pressed. The clipped variant is for content inside a clip of its own: square fill, the same colour for
// hover and press. With an action either takes part in keyboard focus, taps on Enter and Space, shows the
// kit's focus outline while the keyboard focused it and is announced as a button named by its content.
// Without an action the area is disabled: no highlight, basic cursor, taps do nothing.
class KeyboardFocus;

class TappableArea : public QWidget, public KitAccessibleControl {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    // Callers use the radii 0, 4, 8, 12, 16, 20 or 9999 (a full pill).
    TappableArea(Action onTap, QWidget* child, qreal borderRadius = 0, std::optional<QColor> highlight = {},
                 bool clipped = false, QWidget* parent = nullptr);
    ~TappableArea() override;

    void setOnTap(Action onTap);
    void setHighlight(std::optional<QColor> highlight);
    void setBorderRadius(qreal borderRadius);
    // Announced to assistive technology as the selected one of its group; the look is the child's.
    void setSelected(bool selected);
    // Room round the child that the highlight and the focus ring take in (a text button's), so the ring
    // runs clear of its words.
    void setPadding(QMargins padding);
    // The focus ring `inset` into the highlight's box with its own corners, where the highlight's shape would
    // not hold it whole (a square caption button in the window's corner, whose edges are the window's).
    void setRingInset(qreal inset, qreal radius);

    bool isSelected() const { return _selected; }
    bool tapEnabled() const { return bool(_onTap); }
    bool isHovered() const { return _press.isHovered(); }
    bool isPressed() const { return _press.isPressed(); }
    bool showsFocusOutline() const;
    // The colour drawn over the child now, or none.
    std::optional<QColor> overlay() const;
    // Where the child sits, centred in the zone.
    QRect childRect() const;
    // What the highlight covers: the child with its padding.
    QRect faceRect() const;
    // Runs the action, as a tap does.
    void tap();

    // A button named by its content, disabled without an action; its press taps.
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    QString accessibleText() const override;
    void accessibleState(QAccessible::State& state) const override;
    bool accessiblePress() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    qreal tapZone() const;
    void followTapZone();
    void refresh();
    void placeChild();

    Action _onTap;
    QWidget* _child;
    qreal _borderRadius;
    std::optional<QColor> _highlight;
    bool _clipped;
    bool _selected = false;
    QMargins _padding;
    std::optional<std::pair<qreal, qreal>> _ringInset;
    // The tap zone the layout last heard of.
    qreal _tapZone = 0;
    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppDensityScope> _density;
    PressCore _press;
    KeyboardFocus* _focus;
};

} // namespace qb
