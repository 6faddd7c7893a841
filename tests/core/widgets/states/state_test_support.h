#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

namespace qb {

// What `widget` paints with its children, over transparency.
inline QImage rendered(QWidget* widget)
{
    QImage image(widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Pixels of `image` that pass `test`.
inline int countPixels(const QImage& image, const std::function<bool(QColor)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// Opaque enough to tell its hue, and close to `color`.
inline bool near(QColor pixel, QColor color, int tolerance = 24)
{
    return pixel.alpha() > 200 && std::abs(pixel.red() - color.red()) <= tolerance &&
           std::abs(pixel.green() - color.green()) <= tolerance && std::abs(pixel.blue() - color.blue()) <= tolerance;
}

} // namespace qb
