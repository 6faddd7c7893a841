#pragma once

#include "core/utils/process_service.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QImage>
#include <QUrl>
#include <optional>

namespace qb {

// Where every network image comes from. Images never go through the API client: they carry no bearer.
// A loaded image is decoded off the UI thread for one side length and device pixel ratio, and kept in
// memory by address, side and ratio, so an image seen before is there at once. Implementations only
// say where the bytes come from.
class ImageLoader : public ProcessService<ImageLoader> {
public:
    virtual ~ImageLoader() = default;

    // What an earlier load left for this address and size, at once.
    std::optional<QImage> cached(const QUrl& url, int side, qreal dpr) const;
    // The decoded image, or none when the address is refused, the fetch fails or the bytes do not decode.
    [[nodiscard]] QCoro::Task<std::optional<QImage>> load(QUrl url, int side, qreal dpr);

    // Decodes `bytes` scaled to cover side × side device pixels at `dpr`; none when they do not decode.
    // Qt's default allocation limit is the only cap on what they may decode to.
    static std::optional<QImage> decode(const QByteArray& bytes, int side, qreal dpr);

    static ImageLoader& fallback();

protected:
    // The encoded bytes at `url`, or none.
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> fetch(QUrl url) = 0;

private:
    static QString _key(const QUrl& url, int side, qreal dpr);

    QHash<QString, QImage> _cache;
};

} // namespace qb
