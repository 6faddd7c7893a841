#pragma once

#include <QCache>
#include <QImage>
#include <QString>
#include <QStringView>
#include <optional>

class QUrl;

namespace qb {

// Images kept in memory by key within a byte budget: once their pixels pass it, the least recently
// used go first. Decoded network images and what is drawn from them (the lights of artwork) share one,
// so together they never hold more than the budget. An image is shared, not copied: a widget that still
// shows an image the cache let go keeps it alive by itself.
class ImageCache {
public:
    explicit ImageCache(qsizetype budget);

    // The key of what `kind` keeps of the image at `url`, for `side` logical pixels at `dpr`.
    static QString key(QStringView kind, const QUrl& url, qreal side, qreal dpr);

    std::optional<QImage> find(const QString& key) const;
    // An image larger than the whole budget is not kept.
    void insert(const QString& key, const QImage& image);

    qsizetype bytes() const { return _images.totalCost(); }
    qsizetype budget() const { return _images.maxCost(); }

private:
    // Finding an image makes it the most recently used.
    mutable QCache<QString, QImage> _images;
};

} // namespace qb
