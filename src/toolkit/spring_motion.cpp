#include "toolkit/spring_motion.h"

#include <QHashFunctions>

namespace qb {

SpringDescription SpringMotion::description() const
{
    return SpringDescription::fromDurationAndBounce(duration, bounce);
}

size_t qHash(const SpringMotion& motion, size_t seed)
{
    const SpringDescription spring = motion.description();
    return qHashMulti(seed, spring.mass, spring.stiffness, spring.damping);
}

} // namespace qb
