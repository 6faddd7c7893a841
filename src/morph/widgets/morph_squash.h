#pragma once

#include <QPointF>
#include <vector>

namespace qb {

// Squash and stretch from motion: the recent positions of a moving thing give its acceleration, which
// eases into a signed amount (positive while speeding up along x, negative while slowing down).
class MorphSquash {
public:
    struct Tuning {
        double window = 0.3;    // seconds of samples kept
        double gain = 7e-5;     // squash per unit of acceleration
        double limit = 0.3;     // the largest squash either way
        double response = 0.18; // seconds for the value to reach its target
    };

    MorphSquash();
    explicit MorphSquash(Tuning tuning) : _tuning(tuning) {}

    // Adds the sample of `point` at `time` (seconds) and eases the value over `dt`; the value.
    double track(QPointF point, double dt, double time);
    void reset();
    double value() const { return _value; }

private:
    struct Sample {
        QPointF point;
        double time;
    };

    double acceleration() const;

    Tuning _tuning;
    std::vector<Sample> _samples; // oldest first
    double _value = 0;
};

} // namespace qb
