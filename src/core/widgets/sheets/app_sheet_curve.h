#pragma once

#include "toolkit/spring_description.h"

namespace qb {

// The sheet's critically damped 500 ms spring: mass 1, stiffness 4π² ÷ 0.5², damping 2√stiffness.
SpringDescription appSheetSpring();

// That spring as an easing curve: t in [0, 1] taken as seconds, 1 − (1 + ωt)·e^(−ωt) with ω = 4π; exactly
// 1 once it is within 0.001 of 1 and slower than 0.001 per second.
double appSheetCurve(double t);

} // namespace qb
