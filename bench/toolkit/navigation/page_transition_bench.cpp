#include "support/bench_application.h"
#include "toolkit/navigation/page_transition.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

QPixmap snapshot(QColor ground, QColor ink)
{
    QPixmap pixmap(1280, 800);
    pixmap.fill(ground);
    QPainter painter(&pixmap);
    painter.setPen(ink);
    for (int y = 20; y < 800; y += 24)
        painter.drawText(40, y, QStringLiteral("A page of the navigator, row %1").arg(y));
    return pixmap;
}

// One frame of the desktop zoom halfway between two full-window snapshots, painted where the window
// would get it (goal: 8 ms at device pixel ratio 1).
void BM_ZoomTransitionFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    const QPixmap from = snapshot(Qt::white, Qt::black);
    const QPixmap to = snapshot(QColor(30, 30, 34), Qt::white);
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    const ZoomPageTransition zoom;
    bool forward = true;
    for (auto _ : state) {
        QPainter painter(&frame);
        zoom.paint(painter, from, to, 0.5, forward);
        painter.end();
        forward = !forward;
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ZoomTransitionFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
