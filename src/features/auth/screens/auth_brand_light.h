#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <optional>

class QPainter;
class QVariantAnimation;
class QWidget;

namespace qb {

class OverflowLayer;

// The glow under a sign-in button: the button's box in its colours (one fill, or a sweep through several
// that turns once every 4 s while the light is active), blurred like an artwork's light and laid under
// the button 8 px right and down. It burns fully while `active`, at 0.35 while the enabled button is
// hovered or pressed, and is dark otherwise, changing over 300 ms. A press that slides more than 18 px
// lets go of the light although the pointer stays down.
class AuthBrandLight : public QObject {
    Q_OBJECT
public:
    static constexpr int sweepMs = 4000;
    static constexpr int strengthMs = 300;
    static constexpr double slide = 18;
    static constexpr double hoverStrength = 0.35;

    // Lays the light under `child`, which owns it from then on.
    AuthBrandLight(QWidget* child, QList<QColor> colors);

    void setActive(bool active);
    void setEnabled(bool enabled);
    void setColors(QList<QColor> colors);
    // The door's own fade, which the light shares with its button.
    void setFade(double fade);

    bool isActive() const { return _active; }
    bool isHovered() const { return _hovered; }
    bool isPressed() const { return _pressed; }
    // What the light is heading for, and the opacity it shows now.
    double strength() const;
    double opacity() const { return _opacity; }
    double sweep() const { return _sweepValue; }
    bool sweeping() const;
    OverflowLayer* layer() const { return _layer; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncStrength();
    void syncSweep();
    void paint(QPainter& painter) const;
    const QImage& mask(QSize size) const;

    QPointer<QWidget> _child;
    OverflowLayer* _layer;
    QList<QColor> _colors;
    bool _active = false;
    bool _enabled = true;
    bool _hovered = false;
    bool _pressed = false;
    std::optional<int> _pointer;
    QPointF _downAt;
    double _fade = 1;
    double _opacity = 0;
    double _sweepValue = 0;
    QVariantAnimation* _strength;
    QVariantAnimation* _sweep = nullptr;
    mutable QImage _mask;
};

} // namespace qb
