#include "platform/image_loader.h"

#include "core/utils/async/in_pool.h"
#include "core/utils/async/sleeper.h"
#include "platform/network_image_loader.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

namespace qb {

namespace {

constexpr QStringView kImageKind = u"image";

bool withinDecodeLimit(qint64 width, qint64 height)
{
    return width * height * 4 <= qint64(ImageLoader::decodeLimitMiB) * 1024 * 1024;
}

// The size that covers `pixels` × `pixels` as Qt's expanding scale computes it, or none when it would
// pass the decode limit: Qt checks only the source, and a sliver scaled to cover a square can be huge.
std::optional<QSize> coverSize(QSize source, int pixels)
{
    const qint64 wide = qint64(pixels) * source.width() / source.height();
    const qint64 width = wide >= pixels ? wide : pixels;
    const qint64 height = wide >= pixels ? pixels : qint64(pixels) * source.height() / source.width();
    if (!withinDecodeLimit(width, height))
        return std::nullopt;
    return QSize(int(width), int(height));
}

} // namespace

ImageLoader::ImageLoader(Limits limits) : _memory(limits.cacheBytes)
{
}

ImageLoader& ImageLoader::fallback()
{
    static NetworkImageLoader loader(Sleeper::fallback());
    return loader;
}

std::optional<QImage> ImageLoader::cached(const QUrl& url, int side, qreal dpr) const
{
    return _memory.find(ImageCache::key(kImageKind, url, side, dpr));
}

std::optional<QImage> ImageLoader::decode(const QByteArray& bytes, int side, qreal dpr)
{
    // Qt keeps one limit for the whole process; only images from outside are read in this app.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(decodeLimitMiB);
        return true;
    }();
    Q_UNUSED(limited);
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize source = reader.size();
    const int pixels = int(std::ceil(side * dpr));
    if (source.isValid() && !source.isEmpty() && pixels > 0) {
        const std::optional<QSize> cover = coverSize(source, pixels);
        if (!cover)
            return std::nullopt;
        reader.setScaledSize(*cover);
    }
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    image.setDevicePixelRatio(dpr);
    return image;
}

QCoro::Task<std::optional<QImage>> ImageLoader::load(QUrl url, int side, qreal dpr, std::stop_token stop)
{
    if (const auto hit = cached(url, side, dpr))
        co_return hit;
    // Arguments as locals: g++ 12 destroys temporaries inside a co_await expression twice.
    const QString key = ImageCache::key(kImageKind, url, side, dpr);
    SharedFlights<QImage>::Run decode = [this, url, side, dpr](std::stop_token abort) {
        return _fetchAndDecode(url, side, dpr, abort);
    };
    co_return co_await _decodes.join(key, stop, std::move(decode));
}

// The loader is a process service, so `this` outlives every load.
QCoro::Task<std::optional<QImage>> ImageLoader::_fetchAndDecode(QUrl url, int side, qreal dpr, std::stop_token stop)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    SharedFlights<QByteArray>::Run fetchBytes = [this, url](std::stop_token abort) { return fetch(url, abort); };
    const std::optional<QByteArray> bytes = co_await _fetches.join(address, stop, std::move(fetchBytes));
    if (!bytes || stop.stop_requested())
        co_return std::nullopt;

    auto decodeBytes = [encoded = *bytes, side, dpr] { return decode(encoded, side, dpr); };
    const std::optional<QImage> image = co_await inPool(std::move(decodeBytes));
    if (image && !stop.stop_requested())
        _memory.insert(ImageCache::key(kImageKind, url, side, dpr), *image);
    co_return image;
}

} // namespace qb
