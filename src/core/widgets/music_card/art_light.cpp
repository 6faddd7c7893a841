#include "core/widgets/music_card/art_light.h"

#include "core/utils/async/in_pool.h"
#include "core/utils/async/spawn_detached.h"
#include "core/widgets/music_card/image_request.h"
#include "platform/image_loader.h"
#include "platform/shared_flights.h"
#include "toolkit/overflow_layer.h"
#include "toolkit/paint_clipped.h"
#include "toolkit/recently_made.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace qb {

namespace {

// The widths of three box blurs whose sum approximates a Gaussian of `sigma`.
std::array<int, 3> boxWidths(double sigma)
{
    constexpr int n = 3;
    const double ideal = std::sqrt(12 * sigma * sigma / n + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double split = (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4 * lower - 4);
    const int m = int(std::lround(split));
    return {0 < m ? lower : upper, 1 < m ? lower : upper, 2 < m ? lower : upper};
}

// A pixel's four 8-bit channels spread over four 16-bit lanes, so one addition sums all four: a box of up to
// 257 pixels cannot overflow a lane, and a window's sum never goes below zero because each pass adds the
// pixel entering before it takes away the one leaving.
quint64 lanes(quint32 pixel)
{
    const quint64 p = pixel;
    return (p & 0xff) | (p & 0xff00) << 8 | (p & 0xff0000) << 16 | (p & 0xff000000) << 24;
}

// The mean of each lane's sum over a box of `width`, packed back into a pixel. The division is a multiply
// and a shift: exact for every sum a box of 8-bit values can reach, and much cheaper than four divisions.
class BoxMean {
public:
    explicit BoxMean(int width) : _factor((quint64(1) << 32) / quint64(width) + 1), _half(quint64(width / 2)) {}
    quint32 operator()(quint64 sums) const
    {
        return lane(sums) | lane(sums >> 16) << 8 | lane(sums >> 32) << 16 | lane(sums >> 48) << 24;
    }

private:
    quint32 lane(quint64 sums) const { return quint32((((sums & 0xffff) + _half) * _factor) >> 32); }

    quint64 _factor;
    quint64 _half;
};

// One box-blur pass along a row of `count` pixels; outside the row is transparent.
void blurRow(const quint32* in, quint32* out, int count, int radius)
{
    const BoxMean mean(2 * radius + 1);
    quint64 sums = 0;
    for (int i = 0; i < radius && i < count; ++i)
        sums += lanes(in[i]);
    for (int i = 0; i < count; ++i) {
        if (i + radius < count)
            sums += lanes(in[i + radius]);
        if (i - radius - 1 >= 0)
            sums -= lanes(in[i - radius - 1]);
        out[i] = mean(sums);
    }
}

// The same pass down every column of a `count` × `count` image at once, row by row: walking one column at
// a time would touch a new cache line at every pixel.
void blurColumns(const quint32* in, quint32* out, int count, int stride, int radius)
{
    const BoxMean mean(2 * radius + 1);
    std::vector<quint64> sums(std::size_t(count), 0);
    for (int y = 0; y < radius && y < count; ++y) {
        const quint32* row = in + y * stride;
        for (int x = 0; x < count; ++x)
            sums[x] += lanes(row[x]);
    }
    for (int y = 0; y < count; ++y) {
        if (y + radius < count) {
            const quint32* entering = in + (y + radius) * stride;
            for (int x = 0; x < count; ++x)
                sums[x] += lanes(entering[x]);
        }
        if (y - radius - 1 >= 0) {
            const quint32* leaving = in + (y - radius - 1) * stride;
            for (int x = 0; x < count; ++x)
                sums[x] -= lanes(leaving[x]);
        }
        quint32* line = out + y * stride;
        for (int x = 0; x < count; ++x)
            line[x] = mean(sums[x]);
    }
}

// The widest margin of wholly transparent pixels that `image` has on all four sides at once: cut evenly, the
// image keeps its centre.
QMargins transparentMargins(const QImage& image)
{
    const auto clearRow = [&](int y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        return std::all_of(line, line + image.width(), [](quint32 pixel) { return pixel == 0; });
    };
    const auto clearColumn = [&](int x) {
        for (int y = 0; y < image.height(); ++y) {
            if (reinterpret_cast<const quint32*>(image.constScanLine(y))[x] != 0)
                return false;
        }
        return true;
    };
    int margin = 0;
    const int most = (std::min(image.width(), image.height()) - 1) / 2;
    while (margin < most && clearRow(margin) && clearRow(image.height() - 1 - margin) && clearColumn(margin) &&
           clearColumn(image.width() - 1 - margin))
        ++margin;
    return QMargins(margin, margin, margin, margin);
}

constexpr QStringView kLightKind = u"light";

} // namespace

ArtLight::ArtLight(QUrl url, QImage source) : _url(std::move(url)), _source(std::move(source))
{
}

ArtLight* ArtLight::art(const QString& url)
{
    return new ArtLight(QUrl(url));
}

ArtLight* ArtLight::of(QImage image)
{
    return new ArtLight(QUrl(), std::move(image));
}

QWidget* ArtLight::under(QWidget* child, ArtLight* light)
{
    if (light)
        light->attach(child);
    return child;
}

int ArtLight::spread()
{
    return int(std::ceil(3 * sigma));
}

void ArtLight::setOpacity(qreal opacity)
{
    if (opacity == _opacity)
        return;
    _opacity = opacity;
    Q_EMIT changed();
}

void ArtLight::keepInside(QWidget* card, std::function<QPainterPath(const QRectF& card)> shape)
{
    _card = card;
    _cardShape = std::move(shape);
    OverflowLayer::markClipBoundary(card);
}

void ArtLight::attach(QWidget* child)
{
    // The light belongs to the layer, which dies with the child.
    auto* layer = new OverflowLayer(
        child,
        [this, child](QPainter& painter) {
            const QRectF box(QPointF(0, 0), child->size());
            if (!_card)
                return paint(painter, box);
            const QRectF card(QPointF(child->mapFrom(_card, QPoint(0, 0))), QSizeF(_card->size()));
            paintClipped(painter, _cardShape(card), [&](QPainter& clipped) { paint(clipped, box); });
        },
        OverflowLayer::Stacking::below);
    const int reach = spread() + int(offset);
    layer->setMargins(QMargins(reach, reach, reach, reach));
    setParent(layer);
    _layer = layer;
    _child = child;
    connect(this, &ArtLight::changed, layer, qOverload<>(&QWidget::update));
    load();
}

void ArtLight::setUrl(const QString& url)
{
    if (QUrl(url) == _url)
        return;
    _url = QUrl(url);
    _blurred = QImage();
    load();
    Q_EMIT changed();
}

void ArtLight::load()
{
    if (!_child)
        return;
    const qreal side = _child->width();
    const qreal dpr = _child->devicePixelRatioF();
    if (!_source.isNull()) {
        // One photo, one light: nothing to share or keep.
        spawnDetached(_lightOf(this, _source, side, dpr), QStringLiteral("light a photo"));
        return;
    }
    const QString key = ImageCache::key(kLightKind, _url, side, dpr);
    if (const auto held = ImageLoader::current().memory().find(key)) {
        // The blur asked for the address before must not follow.
        _request.end();
        _blurred = *held;
        return;
    }
    // The light's work stops with the light or its next address: a row the list dropped or showed again for
    // another item leaves it, and it ends once nobody waits.
    QObject* request = _request.renew();
    spawnDetached(_light(this, request, key, _url, side, dpr, stopsWith(request)), QStringLiteral("light an artwork"));
}

QCoro::Task<> ArtLight::_light(QPointer<ArtLight> self, QPointer<QObject> request, QString key, QUrl url, qreal side,
                               qreal dpr, std::stop_token gone)
{
    // Every light of one address, side and ratio waits for one blur.
    static SharedFlights<QImage> blurs;
    SharedFlights<QImage>::Run run = [key, url, side, dpr](std::stop_token abort) {
        return _blurOf(key, url, side, dpr, abort);
    };
    const std::optional<QImage> blurred = co_await blurs.join(key, gone, std::move(run));
    if (!self || !request || !blurred)
        co_return;
    self->lit(*blurred);
}

QCoro::Task<> ArtLight::_lightOf(QPointer<ArtLight> self, QImage source, qreal side, qreal dpr)
{
    QImage blurred = co_await _blurInPool(std::move(source), side, dpr);
    if (!self)
        co_return;
    self->lit(blurred);
}

void ArtLight::lit(const QImage& blurred)
{
    _blurred = blurred;
    Q_EMIT changed();
}

QCoro::Task<QImage> ArtLight::_blurInPool(QImage image, qreal side, qreal dpr)
{
    // Off the UI thread: a blur this wide costs more than a frame.
    auto blurImage = [image = std::move(image), side, dpr] { return asPainted(blur(image, side, dpr), dpr); };
    co_return co_await inPool(std::move(blurImage));
}

QCoro::Task<std::optional<QImage>> ArtLight::_blurOf(QString key, QUrl url, qreal side, qreal dpr,
                                                     std::stop_token abort)
{
    const std::optional<QImage> image = co_await ImageLoader::current().load(url, int(std::ceil(side)), dpr, abort);
    if (!image || abort.stop_requested())
        co_return std::nullopt;
    QImage blurred = co_await _blurInPool(*image, side, dpr);
    ImageLoader::current().memory().insert(key, blurred);
    co_return blurred;
}

QImage ArtLight::blur(const QImage& image, qreal side, qreal dpr)
{
    // A blur this wide has no detail finer than a logical pixel, so it is computed at one device pixel
    // per logical pixel at most and scaled up once for denser screens: a quarter of the work at ratio 2.
    const qreal ratio = std::min<qreal>(dpr, 1);
    const int box = int(std::ceil(side * ratio));
    const int pad = int(std::ceil(spread() * ratio));
    const int full = box + 2 * pad;
    QImage padded(full, full, QImage::Format_ARGB32_Premultiplied);
    padded.fill(Qt::transparent);
    {
        QPainter painter(&padded);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF drawn = QSizeF(image.size()).scaled(QSizeF(box, box), Qt::KeepAspectRatioByExpanding);
        painter.setClipRect(QRect(pad, pad, box, box));
        painter.drawImage(QRectF(QPointF(pad + (box - drawn.width()) / 2, pad + (box - drawn.height()) / 2), drawn),
                          image);
    }
    // Rows outside [lit, dark) are still transparent: their row passes would only write zeros, which the
    // scratch rows there already hold, since the band only grows.
    QImage scratch(full, full, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    auto* a = reinterpret_cast<quint32*>(padded.bits());
    auto* b = reinterpret_cast<quint32*>(scratch.bits());
    const int stride = int(padded.bytesPerLine() / 4);
    int lit = pad;
    int dark = pad + box;
    for (const int width : boxWidths(sigma * ratio)) {
        const int radius = (width - 1) / 2;
        for (int y = lit; y < dark; ++y)
            blurRow(a + y * stride, b + y * stride, full, radius);
        blurColumns(b, a, full, stride, radius);
        lit = std::max(0, lit - radius);
        dark = std::min(full, dark + radius);
    }
    padded.setDevicePixelRatio(ratio);
    return padded;
}

QImage ArtLight::asPainted(const QImage& blurred, qreal dpr)
{
    // The blur's reach is padded for its widest kernel; its outer rows round to nothing, and drawing them on
    // every frame would only blend transparent pixels.
    const QImage light = blurred.copy(blurred.rect().marginsRemoved(transparentMargins(blurred)));
    if (light.devicePixelRatio() == dpr)
        return light;
    // Scaled once here as the light's layer would scale it (no smoothing: nothing in a blur this wide
    // needs it), so every frame after draws it pixel for pixel.
    const QSizeF logical = light.deviceIndependentSize();
    QImage scaled((logical * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    scaled.setDevicePixelRatio(dpr);
    QPainter painter(&scaled);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QRectF(QPointF(0, 0), logical), light);
    painter.end();
    return scaled;
}

QImage ArtLight::dithered(const QImage& image, qreal opacity)
{
    // A 4 × 4 Bayer matrix: thresholds spread evenly over each 4 × 4 block, so no pattern shows.
    static constexpr std::array<int, 16> kBayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
    faded.setDevicePixelRatio(image.devicePixelRatio());
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int scale = int(std::lround(std::clamp<qreal>(opacity, 0, 1) * 65536));
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(y));
        auto* out = reinterpret_cast<quint32*>(faded.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // The threshold in 16.16 fixed point; a channel never exceeds alpha, before or after.
            const int threshold = (kBayer[(y & 3) * 4 + (x & 3)] * 2 + 1) << 11;
            quint32 pixel = 0;
            for (int shift = 0; shift < 32; shift += 8)
                pixel |= quint32((int((in[x] >> shift) & 0xff) * scale + threshold) >> 16) << shift;
            out[x] = pixel;
        }
    }
    return faded;
}

const QImage& ArtLight::faded(const QImage& blurred, qreal opacity)
{
    static RecentlyMade<std::pair<qint64, int>, QImage, 24> kept;
    const int step = qRound(std::clamp<qreal>(opacity, 0, 1) * 255 / fadeStep);
    return kept.at({blurred.cacheKey(), step}, [&] { return dithered(blurred, step * fadeStep / 255.0); });
}

void ArtLight::paint(QPainter& painter, const QRectF& box) const
{
    const qreal opacity = painter.opacity() * _opacity;
    if (_blurred.isNull() || opacity <= 0)
        return;
    const qreal reach = _blurred.deviceIndependentSize().width() - box.width();
    const QRectF target(box.topLeft() + QPointF(offset, offset) - QPointF(reach / 2, reach / 2),
                        _blurred.deviceIndependentSize());
    if (opacity >= 1) {
        painter.drawImage(target, _blurred);
        return;
    }
    painter.save();
    painter.setOpacity(1);
    painter.drawImage(target, faded(_blurred, opacity));
    painter.restore();
}

} // namespace qb
