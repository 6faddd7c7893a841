/*
 * Loads remote images for the cards. load() answers from the cache when it can; otherwise it
 * fetches the bytes, has a pool thread decode them and stores the result. A failure gives none and
 * is not stored, so a later call tries again. The pool task works on its own copy of the arguments
 * and leaves the cache to the coroutine.
 */
#include "core/widgets/music_card/network_image_loader.h"

#include "core/data/sources/remote/web_url.h"

#include <QBuffer>
#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <cmath>

namespace qb {

ImageLoader& ImageLoader::fallback()
{
    // Made at the first call and shared by all callers, along with its cache.
    static NetworkImageLoader loader;
    return loader;
}

NetworkImageLoader::NetworkImageLoader() : _manager(std::make_unique<QNetworkAccessManager>())
{
}

NetworkImageLoader::~NetworkImageLoader() = default;

QString NetworkImageLoader::_key(const QUrl& url, int side, qreal dpr)
{
    // Side and pixel ratio are part of the key because the stored image is already scaled: side 56
    // at 1.5 ends in "|56|1.5".
    return url.toString(QUrl::FullyEncoded) + QLatin1Char('|') + QString::number(side) + QLatin1Char('|') +
           QString::number(dpr);
}

std::optional<QImage> NetworkImageLoader::cached(const QUrl& url, int side, qreal dpr) const
{
    const auto it = _cache.constFind(_key(url, side, dpr));
    if (it == _cache.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QImage> NetworkImageLoader::decode(const QByteArray& bytes, int side, qreal dpr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Qt's default allocation limit stays the only cap on what a reply may decode to.
    const QSize source = reader.size();
    const int pixels = int(std::ceil(side * dpr));
    // The size is set before reading, so the reader delivers the scaled image. Side 80 at 1.25
    // needs 100 pixels, and a 400 × 200 source becomes 200 × 100, covering the square. If the
    // format does not tell its size, the image is read unscaled.
    if (source.isValid() && pixels > 0)
        reader.setScaledSize(source.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    image.setDevicePixelRatio(dpr);
    return image;
}

QCoro::Task<std::optional<QImage>> NetworkImageLoader::load(QUrl url, int side, qreal dpr)
{
    if (const auto hit = cached(url, side, dpr))
        co_return hit;
    if (!isWebUrl(url))
        co_return std::nullopt;
    // A bare request: no Authorization, no headers of the API, whatever the address.
    QPointer<QNetworkReply> reply = _manager->get(QNetworkRequest(url));
    auto awaitable = qCoro(reply.get());
    co_await awaitable.waitForFinished();
    // The reply may have been deleted during the wait; the QPointer is null then.
    if (!reply)
        co_return std::nullopt;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    const QByteArray bytes = reply->readAll();

    // QPromise cannot be copied, so a shared pointer carries it into the task and keeps it alive
    // until finish().
    auto promise = std::make_shared<QPromise<std::optional<QImage>>>();
    QFuture<std::optional<QImage>> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, bytes, side, dpr] {
        promise->addResult(decode(bytes, side, dpr));
        promise->finish();
    });
    const std::optional<QImage> image = co_await future;
    if (image)
        _cache.insert(_key(url, side, dpr), *image);
    co_return image;
}

} // namespace qb
