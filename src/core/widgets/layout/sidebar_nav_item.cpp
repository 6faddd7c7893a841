/*
 * Builds one sidebar entry from nested widgets: the tap area holds the row, and the row holds the
 * icon, the status dot and the label. Theme and density changes both arrive in applyTheme, which
 * turns the selected and accent flags into colours and a text style for the children. Sizes run
 * inward: the entry places the tap area, and the row places its own children through a callback
 * when it is resized. A change of the selected flag shows only once applyTheme has run, so
 * setSelected ends with it.
 */
#include "core/widgets/layout/sidebar_nav_item.h"

#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_theme_context.h"
#include "core/app/theme/text_theme.h"
#include "core/widgets/layout/status_dot.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/kit_icon.h"
#include "desktop_kit/kit_tooltip.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QtMath>

namespace qb {

namespace {

// The badge sits this far above the icon's top edge and beyond its end edge.
constexpr int kBadgeRise = 2;
constexpr int kBadgeReach = 4;

} // namespace

// The label on one line at its natural width, 4 px after the start and 8 px before the end, clipped to
// its room, whose last 28 px fade to nothing; in 28 px or less it is not drawn at all.
class SidebarNavItem::FadingLabel : public QWidget {
public:
    static constexpr qreal fade = 28;
    static constexpr qreal before = 4;
    static constexpr qreal after = 8;

    FadingLabel(QString text, QWidget* parent) : QWidget(parent), _text(std::move(text))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setStyle(const TextStyle& style)
    {
        _font = style.font();
        _color = style.color.value_or(Qt::black);
        updateGeometry();
        update();
    }

    qreal naturalWidth() const { return before + QFontMetricsF(_font).horizontalAdvance(_text) + after; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Past this point the width is above 28, which also keeps the mask's middle stop above 0
        // and rules out a division by zero.
        if (width() <= fade)
            return;
        const qreal ratio = devicePixelRatioF();
        // The text gets a layer of its own because the mask below would otherwise also erase what
        // lies under the label. The layer is sized in device pixels: at a ratio of 2 a 100 × 40
        // label has 200 × 80 of them, while drawing stays in logical units.
        QImage layer(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        QPainter text(&layer);
        text.setRenderHint(QPainter::TextAntialiasing);
        text.setFont(_font);
        text.setPen(_color);
        const QFontMetricsF metrics(_font);
        const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
        text.drawText(QPointF(before, baseline), _text);
        QLinearGradient mask(0, 0, width(), 0);
        mask.setColorAt(0, Qt::black);
        // At a width of 128 this stop is 100 / 128, so the text is opaque up to x = 100 and fades
        // from there to 128.
        mask.setColorAt((width() - fade) / width(), Qt::black);
        mask.setColorAt(1, Qt::transparent);
        // DestinationIn keeps the text's own colour and scales its alpha by the mask's, so the
        // mask's black never shows.
        text.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        text.fillRect(rect(), mask);
        text.end();
        QPainter(this).drawImage(QPointF(0, 0), layer);
    }

private:
    QString _text;
    QFont _font;
    QColor _color;
};

// The row inside the tap area: the icon box and the label on the entry's fill, a rounded superellipse.
class SidebarNavItem::Row : public QWidget {
public:
    explicit Row(QWidget* parent = nullptr) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    void setFill(QColor fill)
    {
        _fill = fill;
        update();
    }
    QColor fill() const { return _fill; }

    // Set in the entry's constructor. resizeEvent calls it unchecked, and an empty std::function
    // would throw, so it must be in place before the first resize.
    std::function<void()> placeChildren;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (_fill.alpha() != 0)
            AppShapes::of(radius).paint(painter, rect(), _fill);
        // Painted last so that the fill cannot cover it, and also when the row has no fill.
        FocusOutline::paintOverFill(painter, *this, AppShapes::of(radius));
    }
    void resizeEvent(QResizeEvent*) override { placeChildren(); }

private:
    QColor _fill = Qt::transparent;
};

// The members are initialised in the header's order, and that order matters: _label is filled
// before the label and the tooltip read it, _row exists before its children, and the two scope
// links come last because applyTheme uses the widgets made before them.
SidebarNavItem::SidebarNavItem(char32_t icon, QString label, bool selected, std::function<void()> onTap, bool accent,
                               bool badge, QWidget* parent)
    : QWidget(parent), _label(std::move(label)), _selected(selected), _accent(accent), _badge(badge), _row(new Row),
      _icon(new KitIcon(icon, iconSize, std::nullopt, _row)),
      _dot(new StatusDot(Qt::transparent, Qt::transparent, _row)), _text(new FadingLabel(_label, _row)),
      _tap(new TappableArea(std::move(onTap), _row, radius, std::nullopt, false, this)),
      _tooltip(new KitTooltip(_tap, _label, 4, KitTooltipSide::beside)),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { applyTheme(); }),
      _density(this, &AppDensityScope::densityChanged, [this](AppDensityScope&) { applyTheme(); })
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _tap->setAccessibleName(_label);
    _tap->setSelected(_selected);
    _dot->setVisible(_badge);
    _row->placeChildren = [this] {
        const int h = _row->height();
        const int iconTop = (h - iconSize) / 2;
        const int iconLeft = (iconBox - iconSize) / 2;
        _icon->setGeometry(iconLeft, iconTop, iconSize, iconSize);
        // With the 20 px icon at x = 10 the dot starts at 10 + 20 + 4 - 7 = 27 and ends at 34, 4
        // px past the icon.
        _dot->move(iconLeft + iconSize + kBadgeReach - StatusDot::diameter, iconTop - kBadgeRise);
        // A row narrower than the icon box gives the label a width of 0 instead of a negative one.
        _text->setGeometry(iconBox, 0, std::max(0, _row->width() - iconBox), h);
    };
}

SidebarNavItem::~SidebarNavItem() = default;

QWidget* SidebarNavItem::labelView() const
{
    return _text;
}

QColor SidebarNavItem::fill() const
{
    return _row->fill();
}

void SidebarNavItem::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    _tap->setSelected(selected);
    applyTheme();
}

void SidebarNavItem::setBadge(bool badge)
{
    _badge = badge;
    _dot->setVisible(badge);
}

qreal SidebarNavItem::tapZone() const
{
    // Without a theme scope the comfortable density stands in, so sizeHint has an answer before
    // the entry is placed. The qb:: is needed because this method hides the free function of the
    // same name.
    return _theme.get() ? AppThemeContext::tapZone(this) : qb::tapZone(AppDensity::comfortable);
}

// The accent is tested before the selection throughout, so an accent entry looks the same whether
// it is selected or not. Without a theme, colours and placing stay as they are.
void SidebarNavItem::applyTheme()
{
    const ThemeScope* theme = _theme.get();
    if (!theme)
        return;
    const ColorScheme& scheme = theme->theme()->colorScheme;
    _icon->setColor(_accent     ? scheme.onPrimary
                    : _selected ? scheme.onSurface
                                : scheme.onSurfaceVariant.value_or(scheme.onSurface));
    TextStyle label = _selected || _accent ? AppThemeContext::textTheme(this).labelLarge
                                           : AppThemeContext::textMuted(this).labelLarge;
    if (_accent)
        label.color = scheme.onPrimary;
    _text->setStyle(label);
    _row->setFill(_accent ? scheme.primary : _selected ? scheme.secondary : QColor(Qt::transparent));
    _dot->setColors(scheme.error, scheme.surfaceContainerLowest.value_or(scheme.surface));
    updateGeometry();
    // A new density can change the tap zone while the entry keeps its size, and then Qt sends no
    // resize event. The handler ignores its argument, so null will do.
    resizeEvent(nullptr);
}

QSize SidebarNavItem::sizeHint() const
{
    // For a text 60 px wide the label wants 4 + 60 + 8 = 72, and the entry 16 + 40 + 72 = 128.
    // Rounding up keeps a fraction of a pixel from being cut off.
    return QSize(qCeil(2 * insetX + iconBox + _text->naturalWidth()), qCeil(tapZone()) + 2 * insetY);
}

void SidebarNavItem::resizeEvent(QResizeEvent*)
{
    // The height comes from the tap zone, not from the entry's own height, so a layout that
    // stretches the entry does not stretch the row.
    _tap->setGeometry(insetX, insetY, std::max(0, width() - 2 * insetX), qCeil(tapZone()));
}

} // namespace qb
