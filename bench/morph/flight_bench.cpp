#include "morph/controller/morph_controller.h"
#include "morph/flight/morph_flight.h"
#include "morph/flight/morph_shuttle.h"
#include "morph/scope/morph_scope.h"
#include "morph/scope/morph_tag.h"
#include "morph/shared/morph_shared_element.h"
#include "morph/skin/morph_skin_surface.h"
#include "support/bench_application.h"
#include "toolkit/overlay_host.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>

namespace qb {
namespace {

QWidget* withGlyph(QRect at)
{
    auto* content = new QWidget;
    auto* glyph = new QWidget;
    glyph->setAutoFillBackground(true);
    (new MorphSharedElement(QStringLiteral("glyph"), MorphSharedFade::none, glyph, content))->setGeometry(at);
    return content;
}

// A 1280 × 800 frame whose 40 × 40 tag flies into a wide field, both holding a shared glyph, held about
// half way through the opening spring.
class FlightFrame {
public:
    FlightFrame()
    {
        frame.resize(1280, 800);
        new MorphScope(&frame);
        auto* tag = new MorphTag({.id = QStringLiteral("search"),
                                  .shape = {RoundedBorder::Kind::roundedRectangle, 16, std::nullopt},
                                  .color = Qt::white},
                                 withGlyph(QRect(11, 11, 18, 18)), &frame);
        tag->setGeometry(40, 720, 40, 40);
        overlay = new OverlayHost(&frame);
        frame.show();
        flight = MorphFlight::launch(
            &frame,
            {.builder = [](MorphFlight&) { return withGlyph(QRect(14, 13, 18, 18)); },
             .tagId = QStringLiteral("search"),
             .overlay = overlay,
             .target = {.rectBuilder = [](QSizeF size, QMarginsF) { return QRectF(16, 16, size.width() - 32, 44); },
                        .shape = {RoundedBorder::Kind::roundedSuperellipse, 22, BorderSide{Qt::gray, 1}},
                        .color = Qt::lightGray}});
        // Real frames until the spring is half way; it stays there while nothing runs the event loop.
        while (flight->controller().value() < 0.5)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    ~FlightFrame() { flight->abort(); }

    QWidget frame;
    OverlayHost* overlay;
    std::shared_ptr<MorphFlight> flight;
};

// One frame of a flight: the shuttle measures both ends, places the surface and the travelling copy, and
// paints with the ghost and shared layers at a device pixel ratio of 2.
void BM_FlightFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    FlightFrame stage;
    MorphShuttle* shuttle = stage.flight->entry();
    QImage image(QSize(1280, 800) * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        shuttle->buildFrame();
        image.fill(Qt::transparent);
        shuttle->render(&image, shuttle->pos());
    }
    state.counters["layers"] = double(shuttle->sharedLayers().size());
}
BENCHMARK(BM_FlightFrame)->Unit(benchmark::kMillisecond);

// The mail panel's pieces with the search piece in the air: its blob moves every frame, so the joined
// cluster is traced again each time.
void BM_SkinPathWithBlob(benchmark::State& state)
{
    MorphPiece search{.id = "search", .rect = QRectF(0, 0, 40, 40), .radius = 16};
    MorphPiece invite{.id = "invite", .rect = QRectF(48, 0, 40, 40), .radius = 16};
    const QList<ResolvedPiece> pieces = {{&search, search.rect, false}, {&invite, invite.rect, true}};
    MorphSkinSurface surface{LiquidTracer::Limits{}};
    const MorphSkinSurface::Settings settings{10, 3, Qt::white, {Qt::gray, 1}};
    int frame = 0;
    for (auto _ : state) {
        // A place not seen before, so the tracer's cluster cache cannot answer it.
        const double lift = std::fmod(++frame * 0.377, 6.0);
        benchmark::DoNotOptimize(surface.path(settings, pieces, {}, {MorphMass{QRectF(0, -lift, 40, 40), 16}}));
    }
    state.counters["rebuilds"] = double(surface.pathRebuilds());
    state.counters["retraced"] = double(surface.tracer().lastTrace().clustersRetraced);
}
BENCHMARK(BM_SkinPathWithBlob)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
