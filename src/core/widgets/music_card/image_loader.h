#pragma once

#include "core/utils/process_service.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QUrl>
#include <optional>

namespace qb {

// Where every network image comes from. Images never go through the API client: they carry no bearer.
// A loaded image is decoded for one side length and device pixel ratio.
class ImageLoader : public ProcessService<ImageLoader> {
public:
    virtual ~ImageLoader() = default;

    // What an earlier load left for this address and size, at once.
    virtual std::optional<QImage> cached(const QUrl& url, int side, qreal dpr) const = 0;
    // The decoded image, or none when the address is refused, the fetch fails or the bytes do not decode.
    virtual QCoro::Task<std::optional<QImage>> load(QUrl url, int side, qreal dpr) = 0;

    static ImageLoader& fallback();
};

} // namespace qb
