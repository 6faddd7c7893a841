#include "morph/widgets/morph_squash.h"

#include <algorithm>

namespace qb {

MorphSquash::MorphSquash() : MorphSquash(Tuning{})
{
}

double MorphSquash::track(QPointF point, double dt, double time)
{
    _samples.push_back({point, time});
    const double oldest = time - _tuning.window;
    std::erase_if(_samples, [oldest](const Sample& sample) { return sample.time < oldest; });
    const double target = std::clamp(acceleration() * _tuning.gain, -_tuning.limit, _tuning.limit);
    _value += (target - _value) * std::clamp(dt / _tuning.response, 0.0, 1.0);
    return _value;
}

void MorphSquash::reset()
{
    _samples.clear();
    _value = 0;
}

double MorphSquash::acceleration() const
{
    if (_samples.size() < 3)
        return 0;
    // Each velocity sits at the mean time of its two samples; accelerations come from neighbouring ones.
    struct Velocity {
        QPointF v;
        double time;
    };
    std::vector<Velocity> velocities;
    velocities.reserve(_samples.size());
    for (size_t i = 1; i < _samples.size(); ++i) {
        const double span = _samples[i].time - _samples[i - 1].time;
        if (span > 0)
            velocities.push_back(
                {(_samples[i].point - _samples[i - 1].point) / span, (_samples[i].time + _samples[i - 1].time) / 2});
    }
    QPointF sum;
    int pairs = 0;
    for (size_t i = 1; i < velocities.size(); ++i) {
        const double span = velocities[i].time - velocities[i - 1].time;
        if (span > 0) {
            sum += (velocities[i].v - velocities[i - 1].v) / span;
            ++pairs;
        }
    }
    return pairs == 0 ? 0 : (sum.x() - sum.y()) / pairs;
}

} // namespace qb
