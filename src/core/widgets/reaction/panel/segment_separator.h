#pragma once

#include "toolkit/timed_animation.h"
#include <QWidget>
#include <chrono>

namespace qb {

class ContentEffect;

// The short vertical hairline between two reaction segments, faded out next to the segment under the
// pill.
class SegmentSeparator : public QWidget {
    Q_OBJECT
public:
    static constexpr int length = 20;
    static constexpr std::chrono::milliseconds fade{150};

    explicit SegmentSeparator(QWidget* parent = nullptr);

    // Fades to `visible` over the fade time, or jumps there when `animate` is false.
    void setVisibleLine(bool visible, bool animate);
    double opacity() const { return _opacity; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setLineOpacity(double opacity);

    QWidget* _line;
    ContentEffect* _effect;
    TimedAnimation _animation;
    double _opacity = 1;
    bool _visible = true;
};

} // namespace qb
