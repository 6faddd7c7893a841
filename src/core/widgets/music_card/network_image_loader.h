#pragma once

#include "core/widgets/music_card/image_loader.h"

#include <QHash>
#include <memory>

class QNetworkAccessManager;

namespace qb {

// Fetches http(s) images through a plain network client of its own (no middleware, no headers of the
// API) and decodes them off the UI thread; keeps what it decoded by address, side and pixel ratio.
class NetworkImageLoader final : public ImageLoader {
public:
    NetworkImageLoader();
    ~NetworkImageLoader() override;

    std::optional<QImage> cached(const QUrl& url, int side, qreal dpr) const override;
    QCoro::Task<std::optional<QImage>> load(QUrl url, int side, qreal dpr) override;

    // Decodes `bytes` scaled to cover side × side device pixels at `dpr`; none when they do not decode.
    static std::optional<QImage> decode(const QByteArray& bytes, int side, qreal dpr);

private:
    static QString _key(const QUrl& url, int side, qreal dpr);

    std::unique_ptr<QNetworkAccessManager> _manager;
    QHash<QString, QImage> _cache;
};

} // namespace qb
