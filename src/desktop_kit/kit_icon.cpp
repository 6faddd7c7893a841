#include "desktop_kit/kit_icon.h"

#include "desktop_kit/kit_foreground.h"
#include "toolkit/laid_text.h"
#include "toolkit/text_style.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QtMath>

namespace qb {

KitIcon::KitIcon(char32_t glyph, qreal size, std::optional<QColor> color, QWidget* parent)
    : QWidget(parent), _glyph(glyph), _size(size), _color(std::move(color))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KitIcon::setGlyph(char32_t glyph)
{
    if (glyph == _glyph)
        return;
    _glyph = glyph;
    update();
}

void KitIcon::setColor(std::optional<QColor> color)
{
    if (color == _color)
        return;
    _color = std::move(color);
    update();
}

QSize KitIcon::sizeHint() const
{
    const int side = qCeil(_size);
    return QSize(side, side);
}

namespace {

TextStyle glyphStyle(qreal size)
{
    TextStyle style;
    style.fontFamily = QString::fromLatin1(KitIcon::family);
    style.fontSize = size;
    style.height = 1.0;
    return style;
}

// A glyph laid out once per glyph and size, and where it sits in its em square: a list repaints its icons
// on every frame, and shaping the glyph again cost more than drawing it.
struct LaidGlyph {
    QFont font;
    QStaticText text;
    qreal advance = 0;
    // From the em square's top to the laid-out text's top.
    qreal top = 0;
};

const LaidGlyph& laidGlyph(char32_t glyph, qreal size)
{
    // Painted on the UI thread only; a handful of glyphs at a handful of sizes, laid out again when fonts
    // are added.
    static QHash<std::pair<char32_t, qreal>, LaidGlyph> laid;
    static const QMetaObject::Connection fontsChange =
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [] { laid.clear(); });
    Q_UNUSED(fontsChange);
    const auto key = std::pair(glyph, size);
    if (const auto found = laid.constFind(key); found != laid.cend())
        return *found;
    const QFont font = glyphStyle(size).font();
    const QFontMetricsF metrics(font);
    LaidGlyph made{font, laidText(QString::fromUcs4(&glyph, 1), font), 0, 0};
    made.advance = metrics.horizontalAdvance(made.text.text());
    made.top = glyphStyle(size).lineMetrics().baseline - metrics.ascent();
    return *laid.insert(key, std::move(made));
}

} // namespace

void KitIcon::paint(QPainter& painter, QPointF centre, char32_t glyph, qreal size, const QColor& color)
{
    const LaidGlyph& laid = laidGlyph(glyph, size);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(laid.font);
    painter.setPen(color);
    painter.drawStaticText(QPointF(centre.x() - laid.advance / 2, centre.y() - size / 2 + laid.top), laid.text);
    painter.restore();
}

void KitIcon::setOpacity(qreal opacity)
{
    if (opacity == _opacity)
        return;
    _opacity = opacity;
    update();
}

void KitIcon::paintEvent(QPaintEvent*)
{
    // A colour of its own needs no theme.
    const KitTheme* theme = _theme.theme();
    if (!_glyph || (!_color && !theme) || _opacity <= 0)
        return;
    QPainter painter(this);
    QColor color = _color.value_or(QColor());
    if (theme) {
        const std::optional<QColor> inherited = inheritedForeground(this, *theme);
        color = _color.value_or(inherited.value_or(theme->colors.foreground));
        // An enclosing control's foreground is already in its disabled form; any other colour fades here,
        // as a kit text's does, so a disabled tile's icons read as disabled with its texts.
        if (!isEnabled() && (_color || !inherited))
            color = theme->colors.disable(color);
    }
    // The fade rides in the pen's colour, the same pixels: under a painter opacity below 1 the raster
    // engine splits a glyph across Qt's thread pool and waits for it, at fifty times the cost.
    color.setAlphaF(color.alphaF() * _opacity);
    paint(painter, QRectF(rect()).center(), _glyph, _size, color);
}

} // namespace qb
