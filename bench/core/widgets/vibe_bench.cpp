#include "core/widgets/vibe/suminagashi.h"
#include "core/widgets/vibe/vibe_body.h"
#include "core/widgets/vibe/vibe_track.h"
#include "support/bench_application.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <cmath>

namespace qb {
namespace {

// Marbling held down and dragged back and forth over a 480 px scale, so no frame finds it at rest.
struct Stirred {
    Stirred()
    {
        inks.place(pill, 480);
        inks.setHeld(true);
        inks.stir();
    }
    void frame()
    {
        t += 1 / 60.0;
        pill.moveLeft(196 + 150 * std::sin(3 * t));
        inks.place(pill, 480);
        inks.carried(pill.center().x(), t);
        inks.tick(1 / 60.0);
    }

    Suminagashi inks;
    QRectF pill{196, 4, 88, 40};
    double t = 0;
};

// One 60 Hz frame of the simulation: two sub-steps.
void BM_SuminagashiTick(benchmark::State& state)
{
    Stirred stirred;
    for (auto _ : state)
        stirred.frame();
}
BENCHMARK(BM_SuminagashiTick)->Unit(benchmark::kMicrosecond);

// The mesh of one stirred frame.
void BM_SuminagashiMesh(benchmark::State& state)
{
    Stirred stirred;
    for (int i = 0; i < 30; ++i)
        stirred.frame();
    for (auto _ : state)
        benchmark::DoNotOptimize(stirred.inks.mesh(480, 24, 48).vertices.data());
}
BENCHMARK(BM_SuminagashiMesh)->Unit(benchmark::kMicrosecond);

// One frame of the scale at 480 × 48 with a vibe shown and the inks marbling, at the device pixel ratio
// given: the clip to the outline, the six inks, the mesh and the outline.
void BM_VibeTrackPaint(benchmark::State& state)
{
    ensureWidgetApplication();
    const int ratio = int(state.range(0));
    VibeBody body(true);
    VibeTrack track(&body, 48, QColor(0xC4C7C5));
    const QRectF pill(164, 0, 72, 48);
    QImage image(QSize(480, 48) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    Suminagashi& inks = body.simulation();
    inks.place(pill, 480);
    inks.setHeld(true);
    inks.stir();
    for (int i = 0; i < 10; ++i) {
        inks.carried(200 + 5 * i, i / 60.0);
        inks.tick(1 / 60.0);
    }
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        track.paint(painter, QSizeF(480, 48), pill);
    }
}
BENCHMARK(BM_VibeTrackPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
