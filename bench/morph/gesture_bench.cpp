#include "morph/skin/morph_pane_channel.h"
#include "morph/skin/morph_skin.h"
#include "morph/widgets/morph_pill_host.h"
#include "morph/widgets/tug.h"
#include "support/bench_application.h"
#include "toolkit/ticker.h"

#include <QCoreApplication>
#include <QImage>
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
    ensureWidgetApplication();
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
    ensureWidgetApplication();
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

// One frame of the round glyph button's skin while a tug pulls it, at a device pixel ratio of 2: the piece of
// a 48 px tap zone (radius 16, cell 3, contour, tinted as when lit) traced again and painted.
void BM_GlyphButtonTuggedFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    QWidget window;
    auto* skin = new MorphSkin(&window);
    skin->setGeometry(0, 0, 48, 48);
    skin->setCell(3);
    skin->setColor(QColor(0xf0, 0xee, 0xf4));
    skin->setStroke({QColor(0x79, 0x74, 0x7e), 1});
    auto channel = std::make_shared<MorphPieceChannel>();
    skin->setPieces({MorphPiece{.id = QStringLiteral("glyph"),
                                .rect = QRectF(0, 0, 48, 48),
                                .radius = 16,
                                .channel = channel,
                                .tint = QColor(0xe6, 0xe0, 0xe9)}});
    QImage image(QSize(48, 48) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    int frame = 0;
    for (auto _ : state) {
        const double pull = std::sin(++frame * 0.2);
        channel->update(1.05 + 0.05 * pull, 1.05 - 0.04 * pull, QPointF(3 * pull, 2 * pull));
        skin->render(&image);
    }
    state.counters["rebuilds"] = double(skin->surface()->pathRebuilds());
}
BENCHMARK(BM_GlyphButtonTuggedFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
