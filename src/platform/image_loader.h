#pragma once

#include "core/utils/process_service.h"
#include "platform/image_cache.h"
#include "platform/shared_flights.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QUrl>
#include <optional>
#include <stop_token>

namespace qb {

struct ImageLoaderLimits {
    // Decoded images and what their users keep of them (the lights of artwork), together.
    qsizetype cacheBytes = 64 * 1024 * 1024;
};

// Where every network image comes from. Images never go through the API client: they carry no bearer.
// A loaded image is decoded off the UI thread for one side length and device pixel ratio and kept in a
// cache with a byte budget, so an image seen lately is there at once. Loads of one address share one
// fetch, and loads of one size one decode. Implementations only say where the bytes come from.
class ImageLoader : public ProcessService<ImageLoader> {
public:
    using Limits = ImageLoaderLimits;
    // What a decode may allocate, for the source and for the scaled result alike.
    static constexpr int decodeLimitMiB = 64;

    explicit ImageLoader(Limits limits = {});
    virtual ~ImageLoader() = default;

    // What an earlier load left for this address and size, at once.
    std::optional<QImage> cached(const QUrl& url, int side, qreal dpr) const;
    // The decoded image, or none when the address is refused, the fetch fails, the bytes do not decode
    // within the limit, or `stop` was requested. A fetch or decode nobody waits for any more is stopped.
    [[nodiscard]] QCoro::Task<std::optional<QImage>> load(QUrl url, int side, qreal dpr, std::stop_token stop = {});

    // Decodes `bytes` scaled to cover side × side device pixels at `dpr`; none when they do not decode or
    // when the source or the scaled result would take more than the decode limit.
    static std::optional<QImage> decode(const QByteArray& bytes, int side, qreal dpr);

    // The one cache of the loaded images, which their users share for what they draw from them.
    ImageCache& memory() { return _memory; }

    static ImageLoader& fallback();

protected:
    // The encoded bytes at `url`, or none. A transfer still running when `stop` is requested is aborted.
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> fetch(QUrl url, std::stop_token stop) = 0;

private:
    [[nodiscard]] QCoro::Task<std::optional<QImage>> _fetchAndDecode(QUrl url, int side, qreal dpr,
                                                                     std::stop_token stop);

    ImageCache _memory;
    SharedFlights<QByteArray> _fetches;
    SharedFlights<QImage> _decodes;
};

} // namespace qb
