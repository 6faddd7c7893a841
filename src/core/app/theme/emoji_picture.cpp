#include "core/app/theme/emoji_picture.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <memory>

namespace qb {

namespace {

// One renderer per picture: each is parsed once however many times it is drawn.
QSvgRenderer* rendererOf(const QString& resource)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    std::shared_ptr<QSvgRenderer>& renderer = renderers[resource];
    if (!renderer)
        renderer = std::make_shared<QSvgRenderer>(resource);
    return renderer->isValid() ? renderer.get() : nullptr;
}

} // namespace

EmojiPicture::EmojiPicture(QString emoji, qreal size, QWidget* parent)
    : QWidget(parent), _resource(resourceOf(emoji)), _size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString EmojiPicture::resourceOf(QStringView emoji)
{
    QStringList points;
    for (const char32_t point : emoji.toUcs4()) {
        // The pictures are named without the presentation selector.
        if (point != 0xFE0F)
            points.append(QString::number(point, 16).toUpper());
    }
    return QStringLiteral(":/assets/emoji/") + points.join(QLatin1Char('-')) + QStringLiteral(".svg");
}

bool EmojiPicture::hasPicture() const
{
    return QFile::exists(_resource);
}

QSize EmojiPicture::sizeHint() const
{
    const int side = int(std::ceil(_size));
    return {side, side};
}

void EmojiPicture::paintEvent(QPaintEvent*)
{
    QSvgRenderer* renderer = rendererOf(_resource);
    if (!renderer)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - _size) / 2, (height() - _size) / 2, _size, _size);
    renderer->render(&painter, box);
}

} // namespace qb
