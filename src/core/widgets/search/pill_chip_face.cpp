/*
 * Draws a pill-shaped chip from one Content value and eases its width when that value changes.
 * setContent() swaps the content at once and starts the animation; each step stores the shown
 * width, which sizeHint() hands to the surrounding layout. targetWidth() and paintEvent() add up
 * the same paddings, glyphs and gaps, so a change to one needs the same change in the other.
 */
#include "core/widgets/search/pill_chip_face.h"

#include "core/app/theme/app_shapes.h"
#include "core/app/theme/app_text_emphasis.h"
#include "core/app/theme/app_text_tones.h"
#include "core/app/theme/app_theme.h"
#include "core/app/theme/app_theme_context.h"
#include "desktop_kit/focus_outline.h"
#include "desktop_kit/kit_icon.h"

#include <QEasingCurve>
#include <QPainter>
#include <cmath>

namespace qb {

namespace {

constexpr int kGlyph = 16;
constexpr int kArrowGap = 4;

// The result refers to scratch, which the caller must keep alive while it uses the style. Under a
// theme, measuring and painting both come through here, so that they use one font.
const TextStyle& labelStyle(const QWidget* from, bool selected, TextStyle& scratch)
{
    scratch = selected ? AppTextEmphasis::emphasized(AppThemeContext::textTheme(from).bodySmall)
                       : AppThemeContext::textMuted(from).bodySmall;
    return scratch;
}

} // namespace

PillChipFace::PillChipFace(Content content, QWidget* parent)
    : QWidget(parent), _content(std::move(content)), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) {
          // A width easing towards a label measured in another font (or none, before the chip sat under a
          // theme) eases to this one's instead.
          if (_resize.state() == QAbstractAnimation::Running)
              _resize.setEndValue(targetWidth());
          updateGeometry();
          update();
      })
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    _resize.setDuration(200);
    _resize.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_resize, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _shownWidth = value.toDouble();
        updateGeometry();
        update();
    });
    // At rest the hint is the target again, which the last step may not have reached.
    connect(&_resize, &QAbstractAnimation::finished, this, &QWidget::updateGeometry);
}

void PillChipFace::setContent(Content content)
{
    // Measured before the content is replaced, since targetWidth() reads _content. The first
    // change has no shown width yet (-1) and starts from the old content's width; one that
    // interrupts an easing starts from the width on screen, without a jump.
    const qreal from = _shownWidth < 0 ? targetWidth() : _shownWidth;
    _content = std::move(content);
    _resize.stop();
    _resize.setStartValue(from);
    _resize.setEndValue(targetWidth());
    _shownWidth = from;
    _resize.start();
    update();
}

QFont PillChipFace::labelFont() const
{
    if (!_theme.get())
        return font();
    TextStyle scratch;
    return labelStyle(this, _content.selected, scratch).font();
}

qreal PillChipFace::targetWidth() const
{
    // With the default paddings a 50 px label gives 12 + 16 + 6 + 50 + 12 = 96, and an arrow adds
    // 4 + 16 for 116.
    qreal width = _content.padStart + kGlyph + _content.glyphGap +
                  QFontMetricsF(labelFont()).horizontalAdvance(_content.label) + _content.padEnd;
    if (_content.arrow)
        width += kArrowGap + kGlyph;
    return width;
}

QSize PillChipFace::sizeHint() const
{
    const qreal width = _resize.state() == QAbstractAnimation::Running ? _shownWidth : targetWidth();
    // Rounded up, so that a width of 96.3 gets 97 px and its last fraction is not cut off.
    return {int(std::ceil(width)), height};
}

void PillChipFace::paintEvent(QPaintEvent*)
{
    const ColorScheme& scheme = ThemeScope::of(this).colorScheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool selected = _content.selected;
    const QColor fill = selected ? scheme.secondaryContainer.value_or(scheme.surfaceContainerHighest) : Qt::transparent;
    const QColor border = selected ? scheme.onSurface : scheme.outlineVariant;
    AppShapes::of(radius, BorderSide{border}).paint(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), fill);

    const QColor glyphColor = selected ? scheme.onSurface : scheme.onSurfaceVariant.value_or(scheme.onSurface);
    const qreal mid = height / 2.0;
    // Positions follow the content, not the shown width: while the chip grows, its end is cut off
    // by the widget's edge until the width catches up.
    qreal x = _content.padStart;
    KitIcon::paint(painter, {x + kGlyph / 2.0, mid}, _content.glyph, kGlyph, glyphColor);
    x += kGlyph + _content.glyphGap;
    TextStyle scratch;
    const TextStyle& style = labelStyle(this, selected, scratch);
    painter.setFont(style.font());
    painter.setPen(style.color.value_or(scheme.onSurface));
    const qreal labelWidth = QFontMetricsF(painter.font()).horizontalAdvance(_content.label);
    painter.drawText(QRectF(x, 0, labelWidth + 1, height), Qt::AlignVCenter | Qt::AlignLeft, _content.label);
    x += labelWidth + kArrowGap;
    if (_content.arrow)
        KitIcon::paint(painter, {x + kGlyph / 2.0, mid}, _content.arrow, kGlyph, glyphColor);
    // Over the fill, which would hide the tap area's ring.
    FocusOutline::paintOverFill(painter, *this, AppShapes::of(radius - ringInset), ringInset);
}

} // namespace qb
