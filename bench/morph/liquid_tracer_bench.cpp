#include "morph/liquid_field/liquid_tracer.h"

#include <benchmark/benchmark.h>

namespace qb {
namespace {

// The floating tab bar: the capsule (radius 56 on a height of 56) and the compose button 12 to its right.
LiquidField tabBar(double capsuleWidth)
{
    return {{{QRectF(0, 0, capsuleWidth, 56), 56}, {QRectF(352, 0, 56, 56), 28}}, 10};
}

void report(benchmark::State& state, const LiquidTracer& tracer)
{
    state.counters["samples"] = double(tracer.lastTrace().samplesEvaluated);
    state.counters["retraced"] = tracer.lastTrace().clustersRetraced;
    state.counters["reused"] = tracer.lastTrace().clustersReused;
}

// Every iteration misses the cache: a fresh tracer, as on the first paint.
void traceCold(benchmark::State& state, const LiquidField& field, double cell)
{
    for (auto _ : state) {
        LiquidTracer tracer;
        QPainterPath path = tracer.trace(field, cell);
        benchmark::DoNotOptimize(path);
        report(state, tracer);
    }
}

void BM_TabBarAtRest(benchmark::State& state)
{
    traceCold(state, tabBar(340), 6); // gap 12 > k: two clusters
}
BENCHMARK(BM_TabBarAtRest);

void BM_TabBarPulled(benchmark::State& state)
{
    // The capsule stretched towards the compose button within k, so the two trace as one cluster; the
    // stretch changes every frame, so every trace samples the merged cluster again.
    LiquidTracer tracer;
    const LiquidField frames[] = {tabBar(349), tabBar(349.5)};
    int frame = 0;
    for (auto _ : state) {
        QPainterPath path = tracer.trace(frames[frame ^= 1], 6);
        benchmark::DoNotOptimize(path);
    }
    report(state, tracer);
}
BENCHMARK(BM_TabBarPulled);

void BM_GlyphButton(benchmark::State& state)
{
    traceCold(state, {{{QRectF(0, 0, 40, 40), 16}}, 10}, 3);
}
BENCHMARK(BM_GlyphButton);

void BM_BudgetJustOver(benchmark::State& state)
{
    traceCold(state, {{{QRectF(0, 0, 1000, 800), 16}}, 10}, 2); // cell grows by ≈ 1.025
}
BENCHMARK(BM_BudgetJustOver)->Unit(benchmark::kMillisecond);

void BM_BudgetFourfold(benchmark::State& state)
{
    // Three masses touching corner to corner, one cluster whose union is 4000 × 4000: the cell grows ≈ 7.8×.
    traceCold(
        state,
        {{{QRectF(0, 0, 1400, 1400), 16}, {QRectF(1400, 1400, 1300, 1300), 16}, {QRectF(2700, 2700, 1300, 1300), 16}},
         10},
        2);
}
BENCHMARK(BM_BudgetFourfold)->Unit(benchmark::kMillisecond);

void BM_BudgetBeyondGridCap(benchmark::State& state)
{
    traceCold(state, {{{QRectF(0, 0, 2'000'000, 1), 0}}, 0.5}, 2); // dropped before sampling
}
BENCHMARK(BM_BudgetBeyondGridCap);

void BM_CacheHit(benchmark::State& state)
{
    LiquidTracer tracer;
    const LiquidField field = tabBar(349);
    tracer.trace(field, 6);
    for (auto _ : state) {
        QPainterPath path = tracer.trace(field, 6);
        benchmark::DoNotOptimize(path);
    }
    report(state, tracer);
}
BENCHMARK(BM_CacheHit);

} // namespace
} // namespace qb
