/*
 * Keeps images under string keys, each costing its pixel bytes against the budget.
 */
#include "platform/image_cache.h"

#include <QUrl>

namespace qb {

ImageCache::ImageCache(qsizetype budget) : _images(budget)
{
}

QString ImageCache::key(QStringView kind, const QUrl& url, qreal side, qreal dpr)
{
    // Side 40 at ratios 1 and 2 gives keys ending in |40|1 and |40|2, so each has its own entry.
    return kind.toString() + QLatin1Char('|') + url.toString(QUrl::FullyEncoded) + QLatin1Char('|') +
           QString::number(side) + QLatin1Char('|') + QString::number(dpr);
}

std::optional<QImage> ImageCache::find(const QString& key) const
{
    if (const QImage* image = _images.object(key))
        return *image;
    return std::nullopt;
}

void ImageCache::insert(const QString& key, const QImage& image)
{
    _images.insert(key, new QImage(image), image.sizeInBytes());
}

} // namespace qb
