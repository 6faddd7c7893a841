/*
 * Serves scripted picks from the front of `answers`, and encodes plain one-colour images to JPEG
 * bytes in memory.
 */
#include "support/platform/fixture_photo_picker.h"

#include <QBuffer>
#include <QImage>

namespace qb {

QCoro::Task<std::optional<QByteArray>> FixturePhotoPicker::pick(QWidget*)
{
    // Counted before the queue is looked at, so a pick that finds it empty counts too.
    ++_picks;
    if (answers.isEmpty())
        co_return std::nullopt;
    co_return answers.takeFirst();
}

QByteArray jpegOf(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

} // namespace qb
