#include "features/profile/screens/account/avatar_pipeline.h"

#include "core/utils/async/in_pool.h"
#include "platform/photo_picker.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <cmath>

namespace qb {

QImage AvatarPipeline::decodeSource(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const auto undecodable = [](const QString& why) {
        return AvatarImageError("the photo could not be decoded: " + why.toStdString());
    };
    // The reader goes by the content, whatever the file was called: only what the picker offers decodes.
    // Content that no reader knows, or whose size the reader that claims it cannot read, is a damaged
    // file rather than one in another format.
    if (!PhotoPicker::formats().contains(reader.format())) {
        if (reader.format().isEmpty())
            throw undecodable(QStringLiteral("no image reader recognises its content"));
        if (!reader.size().isValid())
            throw undecodable(reader.errorString());
        throw AvatarImageError("the photo is in a format the picker does not offer");
    }
    reader.setAutoTransform(true);
    reader.setAllocationLimit(decodeLimitMiB);
    const QSize stored = reader.size();
    if (!stored.isValid())
        throw undecodable(reader.errorString());
    // The reader scales before it turns the image, so the cap is worked out on the upright size and
    // asked for on the stored one.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? stored.transposed() : stored;
    const QSize capped = _capped(upright);
    if (capped != upright)
        reader.setScaledSize(turned ? capped.transposed() : capped);
    QImage image = reader.read();
    if (image.isNull())
        throw undecodable(reader.errorString());
    return image;
}

QCoro::Task<QImage> AvatarPipeline::decode(QByteArray bytes)
{
    struct Decoded {
        QImage image = {};
        std::string error = {};
    };
    auto work = [bytes = std::move(bytes)]() -> Decoded {
        try {
            return {.image = decodeSource(bytes)};
        } catch (const AvatarImageError& error) {
            return {.error = error.what()};
        }
    };
    // A local: g++ 12 destroys temporaries inside a co_await expression twice.
    auto decoding = inPool(std::move(work));
    Decoded decoded = co_await std::move(decoding);
    if (decoded.image.isNull())
        throw AvatarImageError(decoded.error);
    co_return std::move(decoded.image);
}

QSize AvatarPipeline::_capped(QSize size)
{
    const int longest = std::max(size.width(), size.height());
    if (longest <= maxSourceSide)
        return size;
    const double scale = double(maxSourceSide) / longest;
    return QSize(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale)));
}

QImage AvatarPipeline::_raster(const QImage& image, const QRectF& rect)
{
    QImage raster(side, side, QImage::Format_RGB32);
    raster.fill(Qt::white);
    QPainter painter(&raster);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, side, side), image, rect);
    painter.end();
    return raster;
}

QCoro::Task<QByteArray> AvatarPipeline::render(QImage image, QRectF rect)
{
    QImage raster = _raster(image, rect);
    image = QImage();
    if (raster.isNull())
        throw AvatarImageError("avatar raster is empty");
    // Locals: g++ 12 destroys temporaries inside a co_await expression twice.
    auto encoding = _encode(std::move(raster));
    co_return co_await std::move(encoding);
}

QByteArray AvatarPipeline::_encodeHere(const QImage& raster)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(raster))
        return {};
    return bytes;
}

QCoro::Task<QByteArray> AvatarPipeline::_encode(QImage raster)
{
    auto encode = [raster = std::move(raster)] { return _encodeHere(raster); };
    auto working = inPool(std::move(encode));
    QByteArray bytes = co_await std::move(working);
    if (bytes.isEmpty())
        throw AvatarImageError("the photo does not encode");
    co_return bytes;
}

} // namespace qb
