/*
 * Defines the two stock motions, each built once on first use, and the hash of a motion.
 */
#include "morph/motion/morph_motion.h"

#include <QHashFunctions>

namespace qb {

using namespace std::chrono_literals;

const MorphMotion& MorphMotion::normal()
{
    // A close aims at 0, so its negative starting velocity already heads there.
    static const MorphMotion motion{QStringLiteral("normal"), SpringMotion{400ms, 0.0}, SpringMotion{550ms, 0.27},
                                    -2.5};
    return motion;
}

const MorphMotion& MorphMotion::instant()
{
    static const MorphMotion motion{QStringLiteral("instant"), SpringMotion{281ms, 0.0}, SpringMotion{281ms, 0.0}, 0.0};
    return motion;
}

size_t qHash(const MorphMotion& motion, size_t seed) noexcept
{
    // Covers the same fields as the defaulted ==, so equal motions hash alike.
    return qHashMulti(seed, motion.name, motion.openSpring, motion.closeSpring, motion.closeVelocity);
}

} // namespace qb
