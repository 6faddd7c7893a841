#include "core/data/sources/remote/mock/images/mock_pictures.h"

#include "core/data/sources/remote/mock/stable_hash.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace qb {

namespace {

constexpr int kArtworkSide = 240;
constexpr int kAvatarSide = 160;

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QColor hueColor(quint32 bits, int saturation, int value)
{
    return QColor::fromHsv(int(bits % 360), saturation, value);
}

// Head and shoulders, centred on a square of `side`.
void paintPerson(QPainter& painter, int side, const QColor& color)
{
    const qreal s = side;
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(s / 2, s * 0.4), s * 0.18, s * 0.18);
    QPainterPath shoulders;
    shoulders.addEllipse(QPointF(s / 2, s * 0.98), s * 0.34, s * 0.3);
    painter.drawPath(shoulders);
}

} // namespace

QByteArray MockPictures::artwork(QStringView slug)
{
    const quint32 bits = fnv1a32(slug);
    QImage image(kArtworkSide, kArtworkSide, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, kArtworkSide, kArtworkSide);
    ground.setColorAt(0, hueColor(bits, 170, 230));
    ground.setColorAt(1, hueColor(bits >> 9, 200, 110));
    painter.fillRect(image.rect(), ground);
    // A few soft discs placed by the key's bits: enough to tell covers apart at a glance.
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        const quint32 part = fnv1a32(slug.toString() + QString::number(i));
        QColor disc = hueColor(part, 120, 250);
        disc.setAlpha(90 + int(part % 90));
        painter.setBrush(disc);
        const qreal radius = 24 + (part >> 8) % 70;
        painter.drawEllipse(QPointF((part >> 4) % kArtworkSide, (part >> 14) % kArtworkSide), radius, radius);
    }
    painter.end();
    return png(image);
}

QByteArray MockPictures::avatar(QStringView key)
{
    const quint32 bits = fnv1a32(key);
    QImage image(kAvatarSide, kAvatarSide, QImage::Format_RGB32);
    image.fill(hueColor(bits, 110, 200));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPerson(painter, kAvatarSide, hueColor(bits, 60, 250));
    painter.end();
    return png(image);
}

QByteArray MockPictures::defaultAvatar()
{
    QImage image(kAvatarSide, kAvatarSide, QImage::Format_RGB32);
    image.fill(QColor(0x9e, 0xa3, 0xab));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPerson(painter, kAvatarSide, QColor(0xe4, 0xe6, 0xea));
    painter.end();
    return png(image);
}

std::optional<QByteArray> MockPictures::logo(QStringView name)
{
    QFile file(QStringLiteral(":/mock/logos/") + name.toString() + QStringLiteral(".svg"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace qb
