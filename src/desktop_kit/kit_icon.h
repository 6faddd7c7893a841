#pragma once

#include "desktop_kit/kit_theme_link.h"

#include <QWidget>
#include <optional>

namespace qb {

// A glyph of the kit's line-icon font, by code point, in a square of its size. Without a colour of its
// own it takes the enclosing control's foreground, else the theme's.
class KitIcon : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* family = "lucide";

    KitIcon(char32_t glyph, qreal size, std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

    char32_t glyph() const { return _glyph; }
    qreal glyphSize() const { return _size; }
    void setGlyph(char32_t glyph);
    void setColor(std::optional<QColor> color);
    const std::optional<QColor>& color() const { return _color; }
    // Fades the glyph without an offscreen copy of it, for an icon that fades on every frame of a list.
    void setOpacity(qreal opacity);
    qreal opacity() const { return _opacity; }

    QSize sizeHint() const override;

    // The glyph's em square centred on `centre`, as an icon of that size is laid out; for painted
    // controls that draw a glyph themselves.
    static void paint(QPainter& painter, QPointF centre, char32_t glyph, qreal size, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    char32_t _glyph;
    qreal _size;
    std::optional<QColor> _color;
    qreal _opacity = 1;
    KitThemeLink _theme{this};
};

} // namespace qb
