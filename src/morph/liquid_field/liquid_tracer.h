#pragma once

#include "morph/liquid_field/liquid_field.h"

#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <vector>

namespace qb {

// Traces the merged outline of a liquid field, one cluster of nearby masses at a time. Each cluster's
// smoothed loops are kept under its signature, so a trace retraces only the clusters that changed.
// One tracer per skin; it runs on the UI thread while painting.
class LiquidTracer {
public:
    struct Limits {
        double minCell = 2;
        qint64 sampleBudget = 200000; // grid points × masses per cluster
    };

    // What the last trace cost; lets callers see the cache at work without timing it.
    struct Counters {
        qint64 samplesEvaluated = 0;
        int clustersRetraced = 0;
        int clustersReused = 0;
    };

    LiquidTracer();
    explicit LiquidTracer(Limits limits);

    // Every smoothed loop of every cluster, in one even-odd path. `cell` is the sampling cell before the
    // minimum applies. Keeps exactly the clusters of this trace in the cache.
    QPainterPath trace(const LiquidField& field, double cell);
    // The same loops, cluster by cluster, each a closed polygon with every corner once.
    QList<QPolygonF> traceLoops(const LiquidField& field, double cell);

    const Counters& lastTrace() const { return _lastTrace; }
    qsizetype cacheEntryCount() const;

private:
    struct CacheEntry {
        std::vector<double> signature;
        QList<QPolygonF> loops;
    };
    using Cache = QHash<size_t, QList<CacheEntry>>;

    std::vector<double> clusterSignature(const QList<MorphMass>& masses, double k, double cell) const;
    static const QList<QPolygonF>* lookup(const Cache& cache, size_t key, const std::vector<double>& signature);

    Limits _limits;
    Cache _cache;
    Counters _lastTrace;
};

} // namespace qb
