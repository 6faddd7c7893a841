#pragma once

#include "morph/liquid_field/morph_mass.h"

#include <QList>
#include <QPolygonF>

namespace qb {

// The outline loops of one cluster of masses.
struct ClusterTrace {
    QList<QPolygonF> loops;
    int level = 0;               // extra smoothing passes owed to an enlarged cell
    qint64 samplesEvaluated = 0; // field evaluations × masses, grid and saddle centres together

    // Samples the cluster's field on its grid and stitches the zero contour, unsmoothed. An empty
    // cluster, bounds without area or a grid beyond twice the budget give no loops.
    static ClusterTrace traced(const QList<MorphMass>& masses, double k, double cell, qint64 sampleBudget);
    // `traced`, then every loop smoothed with 2 + level passes.
    static ClusterTrace smoothed(const QList<MorphMass>& masses, double k, double cell, qint64 sampleBudget);
};

} // namespace qb
