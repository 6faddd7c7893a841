#pragma once

#include "morph/widgets/chase_spring.h"
#include "toolkit/drag_recogniser.h"

#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <chrono>
#include <memory>

class QMouseEvent;

namespace qb {

class MorphPieceChannel;
class SpringAnimation;
class Ticker;

// Gives the content of one skin piece a rubber-band pull: while the primary button is held on it, the
// piece leans after the pointer, stretches along the pull and swells a little, and on release it springs
// back. The tug never moves or resizes its child; it writes scales and an offset into the piece's channel,
// and the skin draws the piece accordingly. It watches the pointer through an event filter on the child and
// its descendants, so they still receive every event.
class Tug : public QWidget {
    Q_OBJECT
public:
    // Every tug in the application uses these values.
    struct Tuning {
        double offsetLimit = 1;        // the offset's bound, in shortest sides
        double translationGain = 0.05; // offset per pixel of pull, at first
        double stretchPerPixel = 0.08;
        double areaGain = 0.5;          // growth of the area per relative stretch
        double stretchPerSpeed = 0.003; // per pixel per second of pull speed
        double pressGrowth = 4;         // pixels wider and taller when fully pressed
        double fullPress = 1;
        double chaseStiffness = 900;
    };

    // What the tug shows now: the offset before scaling, the stretch vector, and the scales.
    struct Pull {
        QPointF offset;
        QPointF stretch;
        double scaleX = 1;
        double scaleY = 1;
    };

    // The springs and the chase ticker are children: they stop with the tug.
    Tug(QWidget* child, std::shared_ptr<MorphPieceChannel> channel, QWidget* parent = nullptr);
    Tug(QWidget* child, std::shared_ptr<MorphPieceChannel> channel, Tuning tuning, QWidget* parent = nullptr);

    QWidget* child() const { return _child; }
    // The model behind what the channel shows.
    Pull pull() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void watch(QObject* object);
    void _grab(const QMouseEvent& event);
    void _pull(const QMouseEvent& event);
    void _drop();
    void _chaseTick(std::chrono::milliseconds elapsed);
    void setPullValue(QPointF value);
    QPointF pullValue() const;
    QPointF pullVelocity() const;
    void _report();

    QWidget* _child;
    std::shared_ptr<MorphPieceChannel> _channel;
    Tuning _tuning;
    // The pull offset, one spring per axis; moved together, reported once.
    SpringAnimation* _x;
    SpringAnimation* _y;
    SpringAnimation* _press;
    Ticker* _chase;
    ChaseSpring _spring;
    qint64 _previousMs = 0;
    QPointF _origin;
    QSizeF _size;
    // The active pointer; the pull follows it from its first move, in any direction.
    DragRecogniser _drag;
    bool _jumping = false;
};

} // namespace qb
