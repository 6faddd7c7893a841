#include "morph/motion/morph_motion.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(MorphMotion, NormalAndInstantCarryTheirSprings)
{
    const MorphMotion& normal = MorphMotion::normal();
    const MorphMotion& instant = MorphMotion::instant();
    struct Expected {
        SpringMotion spring;
        double stiffness, damping;
    };
    for (const Expected& e :
         {Expected{normal.openSpring, 246.7401, 31.4159}, Expected{normal.closeSpring, 130.5072, 16.6790},
          Expected{instant.openSpring, 499.9736, 44.7202}, Expected{instant.closeSpring, 499.9736, 44.7202}}) {
        EXPECT_NEAR(e.spring.description().stiffness, e.stiffness, 5e-5);
        EXPECT_NEAR(e.spring.description().damping, e.damping, 5e-5);
        EXPECT_EQ(e.spring.tolerance, (Tolerance{0.001, 0.001, 0.001}));
        EXPECT_FALSE(e.spring.snapToEnd);
    }
    EXPECT_EQ(normal.closeVelocity, -2.5);
    EXPECT_EQ(instant.closeVelocity, 0.0);
    EXPECT_NE(normal, instant);
    EXPECT_EQ(normal, MorphMotion::normal());
    EXPECT_EQ(qHash(normal), qHash(MorphMotion(normal)));
    EXPECT_EQ(normal.toString(), QStringLiteral("MorphMotion.normal"));
    EXPECT_EQ(instant.toString(), QStringLiteral("MorphMotion.instant"));
}

} // namespace
} // namespace qb
