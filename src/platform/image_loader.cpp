#include "platform/image_loader.h"

#include "platform/network_image_loader.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QImageReader>
#include <QPromise>
#include <QThreadPool>
#include <cmath>

namespace qb {

ImageLoader& ImageLoader::fallback()
{
    static NetworkImageLoader loader;
    return loader;
}

QString ImageLoader::_key(const QUrl& url, int side, qreal dpr)
{
    return url.toString(QUrl::FullyEncoded) + QLatin1Char('|') + QString::number(side) + QLatin1Char('|') +
           QString::number(dpr);
}

std::optional<QImage> ImageLoader::cached(const QUrl& url, int side, qreal dpr) const
{
    const auto it = _cache.constFind(_key(url, side, dpr));
    if (it == _cache.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QImage> ImageLoader::decode(const QByteArray& bytes, int side, qreal dpr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize source = reader.size();
    const int pixels = int(std::ceil(side * dpr));
    if (source.isValid() && pixels > 0)
        reader.setScaledSize(source.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    image.setDevicePixelRatio(dpr);
    return image;
}

// The loader is a process service, so `this` outlives every load.
QCoro::Task<std::optional<QImage>> ImageLoader::load(QUrl url, int side, qreal dpr)
{
    if (const auto hit = cached(url, side, dpr))
        co_return hit;
    const std::optional<QByteArray> bytes = co_await fetch(url);
    if (!bytes)
        co_return std::nullopt;

    auto promise = std::make_shared<QPromise<std::optional<QImage>>>();
    QFuture<std::optional<QImage>> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, encoded = *bytes, side, dpr] {
        promise->addResult(decode(encoded, side, dpr));
        promise->finish();
    });
    const std::optional<QImage> image = co_await future;
    if (image)
        _cache.insert(_key(url, side, dpr), *image);
    co_return image;
}

} // namespace qb
