#include "desktop_kit/kit_text.h"

#include "desktop_kit/kit_foreground.h"
#include "toolkit/laid_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace qb {

KitText::KitText(QString text, StyleOf style, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _style(std::move(style))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void KitText::setText(const QString& text)
{
    if (text == _text)
        return;
    _text = text;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    forgetLayout();
    updateGeometry();
    update();
}

void KitText::setStyle(StyleOf style)
{
    _style = std::move(style);
    updateGeometry();
    update();
}

void KitText::setColor(std::optional<QColor> color)
{
    _color = std::move(color);
    update();
}

void KitText::setWrapping(bool wrap, int maxLines)
{
    _wrap = wrap;
    _maxLines = maxLines;
    forgetLayout();
    // A fixed height would cap wrapped lines at the one-line hint: layouts take a fixed policy's hint as
    // its maximum.
    QSizePolicy policy(QSizePolicy::Preferred, wrap ? QSizePolicy::Minimum : QSizePolicy::Fixed);
    policy.setHeightForWidth(wrap);
    setSizePolicy(policy);
    if (wrap)
        _alignment = Qt::AlignLeft | Qt::AlignTop;
    updateGeometry();
}

void KitText::setAlignment(Qt::Alignment alignment)
{
    _alignment = alignment;
    update();
}

std::optional<TextStyle> KitText::shapeStyle() const
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return std::nullopt;
    return _style ? _style(*theme) : theme->typography.sans.md;
}

std::optional<TextStyle> KitText::resolvedStyle() const
{
    const KitTheme* theme = _theme.theme();
    if (!theme)
        return std::nullopt;
    TextStyle style = *shapeStyle();
    const auto inherited = _color ? std::nullopt : inheritedForeground(this, *theme);
    if (inherited) {
        style.color = *inherited;
    } else {
        const QColor own = _color.value_or(style.color.value_or(theme->colors.foreground));
        style.color = isEnabled() || !_fades ? own : theme->colors.disable(own);
    }
    return style;
}

const KitText::Measure& KitText::measure(const TextStyle& style) const
{
    // The colour plays no part in the measure, and it is what changes on every frame of a transition.
    TextStyle shape = style;
    shape.color.reset();
    if (_measuredStyle != shape) {
        _measuredStyle = shape;
        const QFont font = style.font();
        _measure = {font, style.lineMetrics(), QFontMetricsF(font).ascent()};
        forgetLayout();
    }
    return _measure;
}

void KitText::forgetLayout() const
{
    _heightFor = {-1, 0};
    _hint.reset();
    _laidOut.forget();
}

const QList<KitText::Line>& KitText::laidOut(const TextStyle& style, qreal width) const
{
    measure(style);
    return _laidOut.at(width, [&] { return lines(style, width); });
}

QList<KitText::Line> KitText::lines(const TextStyle& style, qreal width) const
{
    ++_layouts;
    const QFont& font = measure(style).font;
    const QFontMetricsF metrics(font);
    if (!_wrap) {
        const QString shown = metrics.elidedText(_text, Qt::ElideRight, width);
        return {{shown, metrics.horizontalAdvance(shown)}};
    }
    QTextLayout layout(_text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<Line> out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (_maxLines > 0 && out.size() == _maxLines - 1) {
            // The last line allowed takes the rest of the text, elided.
            const QString rest = metrics.elidedText(_text.mid(line.textStart()).simplified(), Qt::ElideRight, width);
            out.append({rest, metrics.horizontalAdvance(rest)});
            break;
        }
        out.append({_text.mid(line.textStart(), line.textLength()).trimmed(), line.naturalTextWidth()});
    }
    layout.endLayout();
    if (out.isEmpty())
        out.append({QString(), 0});
    return out;
}

QSize KitText::sizeHint() const
{
    const auto style = shapeStyle();
    if (!style)
        return QSize(0, 0);
    const Measure& m = measure(*style);
    if (!_hint)
        _hint = QSize(qCeil(QFontMetricsF(m.font).horizontalAdvance(_text)), qCeil(m.line.height));
    return *_hint;
}

TextLineMetrics KitText::lineMetrics() const
{
    const auto style = shapeStyle();
    return style ? measure(*style).line : TextLineMetrics{};
}

int KitText::widestLine() const
{
    const auto style = shapeStyle();
    if (!style)
        return 0;
    const QFontMetricsF metrics(measure(*style).font);
    qreal widest = 0;
    for (const QStringView line : QStringView(_text).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    return qCeil(widest);
}

QSize KitText::minimumSizeHint() const
{
    return QSize(0, sizeHint().height());
}

int KitText::heightForWidth(int width) const
{
    const auto style = shapeStyle();
    if (!style)
        return 0;
    const Measure& m = measure(*style);
    if (_heightFor.first != width)
        _heightFor = {width, qCeil(laidOut(*style, width).size() * m.line.height)};
    return _heightFor.second;
}

void KitText::paintEvent(QPaintEvent*)
{
    const auto style = resolvedStyle();
    if (!style || _text.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(measure(*style).font);
    painter.setPen(*style->color);
    const TextLineMetrics metrics = measure(*style).line;
    const qreal ascent = measure(*style).ascent;
    const QList<Line>& shown = laidOut(*style, width());
    qreal top = 0;
    if (_alignment & Qt::AlignVCenter)
        top = (height() - shown.size() * metrics.height) / 2;
    else if (_alignment & Qt::AlignBottom)
        top = height() - shown.size() * metrics.height;
    for (const Line& line : shown) {
        qreal left = 0;
        if (_alignment & Qt::AlignHCenter)
            left = (width() - line.width) / 2;
        else if (_alignment & Qt::AlignRight)
            left = width() - line.width;
        if (!line.glyphs)
            line.glyphs = laidText(line.text, painter.font());
        painter.drawStaticText(QPointF(left, top + metrics.baseline - ascent), *line.glyphs);
        top += metrics.height;
    }
}

} // namespace qb
