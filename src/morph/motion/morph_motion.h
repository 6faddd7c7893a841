#pragma once

#include "toolkit/spring_motion.h"

#include <QString>

namespace qb {

// The pair of springs a flight moves on.
struct MorphMotion {
    QString name;
    SpringMotion openSpring;    // a flight aiming at 1
    SpringMotion closeSpring;   // a flight aiming at 0
    double closeVelocity = 0.0; // progress per second a close from rest starts with

    static const MorphMotion& normal();
    // While the system asks for reduced motion.
    static const MorphMotion& instant();

    // "MorphMotion.normal"
    QString toString() const { return QStringLiteral("MorphMotion.") + name; }

    bool operator==(const MorphMotion&) const = default;
};

size_t qHash(const MorphMotion& motion, size_t seed = 0) noexcept;

} // namespace qb
