#include "toolkit/spring_motion.h"

namespace qb {

SpringDescription SpringMotion::description() const
{
    return SpringDescription::fromDurationAndBounce(duration, bounce);
}

SpringSimulation SpringMotion::simulate(double start, double end, double velocity) const
{
    return SpringSimulation(description(), start, end, velocity, tolerance);
}

} // namespace qb
