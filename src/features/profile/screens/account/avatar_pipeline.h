#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <stdexcept>

namespace qb {

// A photo that could not be decoded, rendered or encoded.
class AvatarImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The steps of a profile photo from the picked file to the uploaded JPEG.
struct AvatarPipeline {
    static constexpr int maxSourceSide = 2048;
    static constexpr int side = 1024;
    static constexpr int quality = 85;
    // What decoding a picked file may allocate.
    static constexpr int decodeLimitMiB = 256;

    // The file's image, upright as its EXIF orientation says, its longest side at most 2048. Throws
    // AvatarImageError when the bytes do not decode or are in a format the photo picker does not offer.
    static QImage decodeSource(const QByteArray& bytes);
    // decodeSource on the worker pool.
    [[nodiscard]] static QCoro::Task<QImage> decode(QByteArray bytes);
    // The size an image of `size` decodes at.
    static QSize _capped(QSize size);
    // The square `rect` of `image` scaled smoothly into an opaque 1024 × 1024 image over white.
    static QImage _raster(const QImage& image, const QRectF& rect);
    // _raster encoded by _encode off the UI thread.
    [[nodiscard]] static QCoro::Task<QByteArray> render(QImage image, QRectF rect);
    // A baseline JPEG of quality 85 of `raster`, encoded on the worker pool. Throws AvatarImageError when
    // the encoder fails.
    [[nodiscard]] static QCoro::Task<QByteArray> _encode(QImage raster);
    // The same on the calling thread; empty when the encoder fails.
    static QByteArray _encodeHere(const QImage& raster);
};

} // namespace qb
