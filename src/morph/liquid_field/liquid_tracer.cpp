/*
 * Traces a liquid field into outline loops, one cluster at a time, reusing the loops of clusters
 * unchanged since the previous call. A signature of the cluster's inputs identifies it: its hash
 * picks a cache bucket and its values confirm the match. Clusters without a match are traced and
 * smoothed afresh. Each call collects its clusters in a new cache that replaces the old one at the
 * end, so an entry survives only by being used again.
 */
#include "morph/liquid_field/liquid_tracer.h"

#include "morph/liquid_field/cluster_trace.h"
#include "morph/liquid_field/liquid_connectivity.h"

#include <bit>
#include <cmath>

namespace qb {

namespace {

// Masses keep their relative order within a cluster, because the smooth union is evaluated in that
// order. An empty list comes back as one empty cluster, which traces to no loops.
QList<QList<MorphMass>> clusterShapes(const QList<MorphMass>& masses, double k)
{
    if (masses.size() <= 1)
        return {masses};
    QList<QRectF> bounds;
    bounds.reserve(masses.size());
    for (const MorphMass& mass : masses)
        bounds.append(mass.bounds());
    const QList<int> labels = liquidConnectivityLabels(bounds, k);
    // Labels run from 0 without gaps, so the highest plus one is the number of clusters.
    const int clusters = *std::max_element(labels.cbegin(), labels.cend()) + 1;
    if (clusters == 1)
        return {masses};
    QList<QList<MorphMass>> result(clusters);
    for (qsizetype i = 0; i < masses.size(); ++i)
        result[labels[i]].append(masses[i]);
    return result;
}

size_t signatureHash(const std::vector<double>& signature)
{
    // FNV-1a over the values' bits; -0 and 0 compare equal, so they must hash alike.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const double value : signature) {
        hash ^= std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
        hash *= 0x100000001b3ULL;
        // Multiplication carries changes only towards higher bits; this shift feeds them back into
        // the lower ones.
        hash ^= hash >> 29;
    }
    return size_t(hash);
}

bool signaturesEqual(const std::vector<double>& a, const std::vector<double>& b)
{
    // Element-wise ==, so a NaN on either side makes them differ.
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin());
}

} // namespace

// Defined here: a nested aggregate's defaults cannot serve as a default argument inside its class.
LiquidTracer::LiquidTracer() : LiquidTracer(Limits{})
{
}

LiquidTracer::LiquidTracer(Limits limits) : _limits(limits)
{
}

qsizetype LiquidTracer::cacheEntryCount() const
{
    qsizetype count = 0;
    for (const QList<CacheEntry>& entries : _cache)
        count += entries.size();
    return count;
}

// Holds k, the cell and both limits in the first four slots, followed by a block of
// liquidMassSignatureSize values per mass. An input that affects the loops must be part of it, or
// stale loops would be reused.
std::vector<double> LiquidTracer::clusterSignature(const QList<MorphMass>& masses, double k, double cell) const
{
    std::vector<double> signature(size_t(4 + liquidMassSignatureSize * masses.size()));
    signature[0] = k;
    signature[1] = cell;
    signature[2] = _limits.minCell;
    signature[3] = double(_limits.sampleBudget);
    qsizetype index = 4;
    for (const MorphMass& mass : masses)
        index = liquidMassSignature(mass, signature, index);
    return signature;
}

const QList<QPolygonF>* LiquidTracer::lookup(const Cache& cache, size_t key, const std::vector<double>& signature)
{
    const auto found = cache.constFind(key);
    if (found == cache.cend())
        return nullptr;
    // Different signatures can share a hash, so the whole bucket is compared value by value. The
    // returned pointer leads into the cache and is good only while that cache stays unchanged.
    for (const CacheEntry& entry : *found) {
        if (signaturesEqual(entry.signature, signature))
            return &entry.loops;
    }
    return nullptr;
}

QPainterPath LiquidTracer::trace(const LiquidField& field, double cell)
{
    QPainterPath path;
    // With odd-even filling, a loop nested inside another becomes a hole whichever way the two
    // wind.
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& loop : traceLoops(field, cell)) {
        path.addPolygon(loop);
        path.closeSubpath();
    }
    return path;
}

QList<QPolygonF> LiquidTracer::traceLoops(const LiquidField& field, double cell)
{
    // The limit is a floor: a requested cell of 1 with minCell 2 is traced at 2.
    const double tracingCell = std::max(_limits.minCell, cell);
    QList<QPolygonF> all;
    Cache next;
    // Reset here so that the counters describe this call alone.
    _lastTrace = {};
    for (const QList<MorphMass>& cluster : clusterShapes(field.masses, field.k)) {
        std::vector<double> signature = clusterSignature(cluster, field.k, cell);
        const size_t key = signatureHash(signature);
        QList<QPolygonF> loops;
        if (const QList<QPolygonF>* cached = lookup(_cache, key, signature)) {
            // Copied, not moved, because the old cache has to stay intact while later clusters are
            // looked up in it.
            loops = *cached;
            ++_lastTrace.clustersReused;
        } else {
            ClusterTrace traced = ClusterTrace::smoothed(cluster, field.k, tracingCell, _limits.sampleBudget);
            loops = std::move(traced.loops);
            _lastTrace.samplesEvaluated += traced.samplesEvaluated;
            ++_lastTrace.clustersRetraced;
        }
        // Has to come before the next line, which moves the loops into the cache entry.
        all.append(loops);
        next[key].append(CacheEntry{std::move(signature), std::move(loops)});
    }
    // Drops the entries of clusters that did not occur in this call, which keeps the cache from
    // growing over a long animation.
    _cache = std::move(next);
    return all;
}

} // namespace qb
