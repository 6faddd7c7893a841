#include "toolkit/spring_description.h"

#include "json/argument_error.h"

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
    // Written so that NaN fails too: either would divide by zero or give a spring that never settles.
    if (!(d > 0))
        throw ArgumentError(QStringLiteral("duration"), QStringLiteral("Must be greater than zero"));
    if (!(bounce > -1))
        throw ArgumentError(QStringLiteral("bounce"), QStringLiteral("Must be greater than -1"));
    const double stiffness = 4.0 * std::numbers::pi * std::numbers::pi / (d * d);
    const double ratio = bounce > 0 ? 1.0 - bounce : 1.0 / (1.0 + bounce);
    return withDampingRatio(1.0, stiffness, ratio);
}

double SpringDescription::dampingRatio() const
{
    return damping / (2.0 * std::sqrt(mass * stiffness));
}

} // namespace qb
