#pragma once

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <chrono>

namespace qb {

class OverflowLayer;
class Ticker;

// Cross-fades between contents keyed by a value. The current child fills the box and takes the pointer;
// outgoing ones fade as snapshots pinned to the top, stretched across, under it. A taller outgoing
// snapshot overflows below the box through an overflow layer. Under reduced motion contents swap at once.
class StateCrossfade : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds duration{200};

    explicit StateCrossfade(QWidget* parent = nullptr);

    // Shows `child` (which the cross-fade takes) for `state`: a state unequal to the shown one fades
    // over to it; an equal one replaces the child in place.
    void setContent(const QVariant& state, QWidget* child);

    QWidget* child() const { return _child; }
    const QVariant& state() const { return _state; }
    // Snapshots still fading out, oldest first, with the rect each is drawn at.
    QList<QRectF> outgoing() const;
    OverflowLayer* overflow() const { return _overflow; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Leaving {
        QPixmap snapshot;
        double fade;
    };

    void paintOutgoing(QPainter& painter) const;
    void onTick(std::chrono::milliseconds elapsed);
    void setIncomingOpacity(double opacity);
    void syncOverflow();

    QVariant _state;
    QPointer<QWidget> _child;
    double _fade = 1;
    QList<Leaving> _leaving;
    Ticker* _ticker;
    std::chrono::milliseconds _lastTick{0};
    OverflowLayer* _overflow;
};

} // namespace qb
