/*
 * Defines one spring, used both as a description and as a curve whose simulation is built once, on
 * first use.
 */
#include "core/widgets/sheets/app_sheet_curve.h"

#include "toolkit/spring_simulation.h"

#include <chrono>

namespace qb {

SpringDescription appSheetSpring()
{
    return SpringDescription::fromDurationAndBounce(std::chrono::milliseconds(500), 0);
}

double appSheetCurve(double t)
{
    static const SpringSimulation curve(appSheetSpring(), 0, 1, 0);
    return curve.isDone(t) ? 1.0 : curve.x(t);
}

} // namespace qb
