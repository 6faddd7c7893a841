// What a new profile photo costs: decoding a 4000 × 3000 camera photo capped at 2048, rendering a
// 1536-pixel crop to 1024 × 1024, encoding that on the worker pool and back, one frame of the crop view's
// painter with a 400 px circle over a 2048 × 1536 image, and the darkened copy it is given once per photo.
#include "features/profile/screens/account/avatar_crop_page.h"
#include "features/profile/screens/account/avatar_pipeline.h"
#include "support/bench_application.h"

#include <QBuffer>
#include <QCoroTask>
#include <QEventLoop>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace qb {
namespace {

// A photo-like image: gradients and shapes, so the codec has real work.
QImage photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(240, 180, 90));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 160, 200));
        painter.drawEllipse(QPointF((i * 997) % size.width(), (i * 613) % size.height()), 40 + i * 3, 30 + i * 2);
    }
    painter.end();
    return image;
}

QByteArray jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

template <class T> T awaited(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> value;
    QCoro::connect(std::move(task), &loop, [&](T result) {
        value = std::move(result);
        loop.quit();
    });
    if (!value)
        loop.exec();
    return std::move(*value);
}

void DecodeACameraPhotoCapped(benchmark::State& state)
{
    ensureWidgetApplication();
    const QByteArray bytes = jpeg(photo({4000, 3000}));
    for (auto _ : state)
        benchmark::DoNotOptimize(AvatarPipeline::decodeSource(bytes));
}
BENCHMARK(DecodeACameraPhotoCapped)->Unit(benchmark::kMillisecond);

void RenderTheCropTo1024(benchmark::State& state)
{
    ensureWidgetApplication();
    const QImage image = photo({2048, 1536});
    for (auto _ : state)
        benchmark::DoNotOptimize(AvatarPipeline::_raster(image, QRectF(256, 0, 1536, 1536)));
}
BENCHMARK(RenderTheCropTo1024)->Unit(benchmark::kMillisecond);

void EncodeOnTheWorkerAndBack(benchmark::State& state)
{
    ensureWidgetApplication();
    const QImage raster = AvatarPipeline::_raster(photo({2048, 1536}), QRectF(256, 0, 1536, 1536));
    for (auto _ : state)
        benchmark::DoNotOptimize(awaited(AvatarPipeline::_encode(raster)));
}
BENCHMARK(EncodeOnTheWorkerAndBack)->Unit(benchmark::kMillisecond);

void PaintOneCropFrame(benchmark::State& state)
{
    ensureWidgetApplication();
    const QImage image = photo({2048, 1536});
    QImage frame(QSize(800, 560), QImage::Format_ARGB32_Premultiplied);
    const AvatarCropWindow window = AvatarCropWindow::of(QSizeF(image.size()), QSizeF(frame.size()));
    const AvatarCropPainter painter{.window = window,
                                    .zoom = 1.7,
                                    .offset = QPointF(40, -20),
                                    .scrim = QColor(0, 0, 0, 150),
                                    .outline = Qt::white,
                                    .ground = QColor(0x0a, 0x0a, 0x0a)};
    const AvatarCropPainter::Images images = AvatarCropPainter::images(image, painter.scrim, painter.ground);
    for (auto _ : state) {
        QPainter p(&frame);
        painter.paint(p, images, QRectF(frame.rect()));
        p.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PaintOneCropFrame)->Unit(benchmark::kMillisecond);

// The darkened copy that the crop view draws outside its circle, made once per photo (and theme).
void DarkenTheCropPhoto(benchmark::State& state)
{
    ensureWidgetApplication();
    const QImage image = photo({2048, 1536});
    for (auto _ : state)
        benchmark::DoNotOptimize(AvatarCropPainter::images(image, QColor(0, 0, 0, 150), QColor(0x0a, 0x0a, 0x0a)));
}
BENCHMARK(DarkenTheCropPhoto)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qb
