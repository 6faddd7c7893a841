#include "toolkit/spring_description.h"

#include <cmath>
#include <numbers>

namespace qb {

SpringDescription SpringDescription::withDampingRatio(double mass, double stiffness, double ratio)
{
    return {mass, stiffness, ratio * 2.0 * std::sqrt(mass * stiffness)};
}

SpringDescription SpringDescription::fromDurationAndBounce(std::chrono::duration<double> duration, double bounce)
{
    const double d = duration.count();
    const double stiffness = 4.0 * std::numbers::pi * std::numbers::pi / (d * d);
    const double ratio = bounce > 0 ? 1.0 - bounce : 1.0 / (1.0 + bounce);
    return withDampingRatio(1.0, stiffness, ratio);
}

double SpringDescription::dampingRatio() const
{
    return damping / (2.0 * std::sqrt(mass * stiffness));
}

} // namespace qb
