#include "desktop_kit/kit_text.h"

#include "desktop_kit/kit_foreground.h"
#include "toolkit/laid_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace qb {

namespace {

// The lines its author wrote: a break is a line feed, a carriage return (alone or before a line feed) or a
// Unicode line or paragraph separator.
QList<QStringView> writtenLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r' && c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
            continue;
        lines.append(text.sliced(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines.append(text.sliced(start));
    return lines;
}

// The last line shown: what is left of its written line, with an ellipsis when lines follow it unseen.
QString lastShown(QStringView rest, bool more)
{
    return more ? rest.toString() + QChar(0x2026) : rest.toString();
}

struct Wrapped {
    qsizetype start;
    qsizetype length;
    qreal width;
};

// Where one written line wraps at `width`: QTextLayout breaks at no line feed, so each is laid out on its
// own. An empty line is one empty line.
QList<Wrapped> wrapped(const QString& line, const QFont& font, qreal width)
{
    QTextLayout layout(line, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<Wrapped> out;
    layout.beginLayout();
    for (QTextLine each = layout.createLine(); each.isValid(); each = layout.createLine()) {
        each.setLineWidth(width);
        out.append({each.textStart(), each.textLength(), each.naturalTextWidth()});
    }
    layout.endLayout();
    if (out.isEmpty())
        out.append({0, 0, 0});
    return out;
}

} // namespace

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
    const auto elided = [&](const QString& text) {
        const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
        return Line{shown, metrics.horizontalAdvance(shown)};
    };
    const QList<QStringView> written = writtenLines(_text);
    if (!_wrap)
        return {elided(lastShown(written.first(), written.size() > 1))};
    QList<Line> out;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const bool more = i + 1 < written.size();
        const QString paragraph = written[i].toString();
        for (const Wrapped& line : wrapped(paragraph, font, width)) {
            if (_maxLines > 0 && out.size() == _maxLines - 1) {
                // The last line allowed takes the rest of its written line, elided.
                out.append(elided(lastShown(paragraph.mid(line.start).simplified(), more)));
                return out;
            }
            out.append({paragraph.mid(line.start, line.length).trimmed(), line.width});
        }
    }
    return out;
}

qreal KitText::naturalWidth(const QFontMetricsF& metrics) const
{
    const QList<QStringView> written = writtenLines(_text);
    if (!_wrap)
        return metrics.horizontalAdvance(lastShown(written.first(), written.size() > 1));
    qreal widest = 0;
    for (const QStringView line : written)
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    return widest;
}

QSize KitText::sizeHint() const
{
    const auto style = shapeStyle();
    if (!style)
        return QSize(0, 0);
    const Measure& m = measure(*style);
    if (!_hint)
        _hint = QSize(qCeil(naturalWidth(QFontMetricsF(m.font))), qCeil(m.line.height));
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
    return style ? qCeil(naturalWidth(QFontMetricsF(measure(*style).font))) : 0;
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
