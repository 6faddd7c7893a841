#pragma once

#include <QGraphicsEffect>
#include <QPointF>

namespace qb {

// Shows a live child widget scaled about a point and faded, without touching its geometry: layout and
// hit testing stay at the unscaled rect while the content is drawn transformed (also beyond the rect,
// within the parent). A widget carries at most this one effect. At scale 1 and opacity 1 the effect is
// disabled, so the widget paints straight through to its window, with no offscreen copy.
class ContentEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit ContentEffect(QObject* parent = nullptr);

    // Scale by (sx, sy) about `origin`, in the widget's own coordinates.
    void setScale(qreal sx, qreal sy, QPointF origin);
    void setOpacity(qreal opacity);

    qreal scaleX() const { return _sx; }
    qreal scaleY() const { return _sy; }
    QPointF origin() const { return _origin; }
    qreal opacity() const { return _opacity; }
    bool isIdentity() const { return _sx == 1 && _sy == 1 && _opacity == 1; }

    // From the widget's coordinates to where its content is drawn.
    QTransform transform() const;

    QRectF boundingRectFor(const QRectF& sourceRect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    // Enabled exactly while the effect changes what is drawn.
    void follow();

    qreal _sx = 1;
    qreal _sy = 1;
    QPointF _origin;
    qreal _opacity = 1;
};

} // namespace qb
