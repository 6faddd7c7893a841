#include "morph/skin/morph_skin_surface.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// The floating tab bar's skin as it paints: the capsule and the compose button, a tinted piece for the
// clipped tint, the outline colour's contour at width 1, at a device pixel ratio of 2 unless told.
class TabBarSkin {
public:
    explicit TabBarSkin(int devicePixelRatio = 2)
        : _image(QSize(430, 76) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied)
    {
        _capsule.tint = QColor(0x60, 0x40, 0xc0, 0x40);
        _image.setDevicePixelRatio(devicePixelRatio);
    }

    void paint(benchmark::State& state)
    {
        const QList<ResolvedPiece> pieces = {{&_capsule, _capsule.effectiveRect(), true},
                                             {&_compose, _compose.effectiveRect(), true}};
        QPainter painter(&_image);
        _surface.paint(painter, _settings, pieces, {});
        state.counters["samples"] = double(_surface.tracer().lastTrace().samplesEvaluated);
        state.counters["rebuilds"] = double(_surface.pathRebuilds());
    }

    MorphPiece _capsule{.id = "shell-capsule", .rect = QRectF(10, 10, 340, 56), .radius = 56};

private:
    MorphPiece _compose{.id = "shell-compose", .rect = QRectF(362, 10, 56, 56), .radius = 28};
    MorphSkinSurface _surface{LiquidTracer::Limits{}};
    const MorphSkinSurface::Settings _settings{10, 6, QColor(0xf0, 0xee, 0xf4), {QColor(0x79, 0x74, 0x7e), 1}};
    QImage _image;
};

// At rest every paint finds the signature unchanged: no trace, only fill, tint and contour.
void BM_SkinPaintAtRest(benchmark::State& state)
{
    TabBarSkin skin;
    skin.paint(state);
    for (auto _ : state)
        skin.paint(state);
}
BENCHMARK(BM_SkinPaintAtRest)->Unit(benchmark::kMicrosecond);

// A tug stretches the capsule towards the compose button every frame: the merged cluster is traced again
// and painted anew. The argument is the device pixel ratio.
void BM_SkinPaintPulled(benchmark::State& state)
{
    TabBarSkin skin(int(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        skin._capsule.channel->update((frame ^= 1) ? 1.05 : 1.051, 1);
        skin.paint(state);
    }
}
BENCHMARK(BM_SkinPaintPulled)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qb
