#include "bench_application.h"
#include "morph/skin/morph_pane_channel.h"
#include "morph/widgets/morph_pill_host.h"
#include "morph/widgets/tug.h"
#include "toolkit/ticker.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <cmath>

namespace qb {
namespace {

// The ticker's next frame, 16 ms after the last, without waiting for the animation timer.
void nextFrame(Ticker& ticker)
{
    ticker.setCurrentTime(ticker.currentTime() + 16);
}

// One frame of the pill host of a three-slot tab bar while the pointer drags the pill back and forth:
// the five springs, the drag chase and the squash estimate.
void BM_PillHostDragFrame(benchmark::State& state)
{
    ensureBenchApplication();
    const auto centre = [](double x) { return std::clamp(std::floor(x / 100), 0.0, 2.0) * 100 + 50; };
    MorphPillHost host(centre, centre, [](double, bool) {});
    int notified = 0;
    QObject::connect(&host, &MorphPillHost::changed, [&notified] { ++notified; });
    host.jumpTo(50);
    host.down(50);
    host.move(60);
    Ticker& ticker = *host.findChild<Ticker*>();
    int frame = 0;
    for (auto _ : state) {
        host.move(60 + 150 * std::sin(++frame * 0.1));
        nextFrame(ticker);
        benchmark::DoNotOptimize(host.position());
    }
    state.counters["notified"] = double(notified) / double(frame);
}
BENCHMARK(BM_PillHostDragFrame)->Unit(benchmark::kMicrosecond);

// One frame of a tug held on a 56 px piece while its pointer circles: the chase spring's tick, the model and
// the channel's update.
void BM_TugFrame(benchmark::State& state)
{
    ensureBenchApplication();
    QWidget window;
    auto channel = std::make_shared<MorphPieceChannel>();
    auto* tug = new Tug(new QWidget, channel, &window);
    tug->setGeometry(100, 100, 56, 56);
    window.resize(300, 300);
    window.show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(28, 28), QPointF(28, 28), tug->mapToGlobal(QPointF(28, 28)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tug->child(), &press);
    Ticker& ticker = *tug->findChild<Ticker*>(QString(), Qt::FindDirectChildrenOnly);
    int frame = 0;
    for (auto _ : state) {
        const double angle = ++frame * 0.2;
        const QPointF at(28 + 80 * std::cos(angle), 28 + 80 * std::sin(angle));
        QMouseEvent move(QEvent::MouseMove, at, at, tug->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tug->child(), &move);
        nextFrame(ticker);
        benchmark::DoNotOptimize(channel->scaleX());
    }
}
BENCHMARK(BM_TugFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
