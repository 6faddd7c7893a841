/*
 * Lays out, measures and paints a subtitle with optional facts as one text whose parts differ only
 * by format runs. Setting content drops the cached layouts; measuring or painting makes them again
 * through laidAt, one per width asked for. When the text needs more than the allowed lines,
 * painting replaces the last line with one from cutLine that ends in an ellipsis. The offsets in
 * runsOf rely on the exact order of parts that text builds, so the two must change together.
 */
#include "core/widgets/music_card/media_facts_line.h"

#include "desktop_kit/kit_icon.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace qb {

namespace {

struct Lines {
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
};

// The style of each run of the text: the subtitle, then the separator, the glyph in the icon font and
// the facts.
QList<QTextLayout::FormatRange> runsOf(const MediaFactsLine::Content& content, const QString& text)
{
    QList<QTextLayout::FormatRange> formats;
    // Positions and lengths count UTF-16 units, as QString and QTextLayout do.
    const auto run = [&](qsizetype start, qsizetype length, const QFont& font, const QColor& color) {
        QTextCharFormat format;
        format.setFont(font);
        format.setForeground(color);
        formats.append({int(start), int(length), format});
    };
    const qsizetype subtitle = content.subtitle.size();
    run(0, subtitle, content.subtitleStyle.font(), content.subtitleStyle.color.value_or(Qt::black));
    if (content.facts) {
        const QColor muted = content.mutedStyle.color.value_or(Qt::gray);
        // The 3 is the length of " · " in text(). With the subtitle "Abba" and the facts "3:05",
        // the separator covers 4 to 6, a one-unit glyph sits at 7, and the last run starts at 8
        // with length 13 - 4 - 3 - 1 = 5: the space and the facts.
        run(subtitle, 3, content.mutedStyle.font(), muted);
        QFont glyphFont(QString::fromLatin1(KitIcon::family));
        glyphFont.setPixelSize(int(MediaFactsLine::glyphSize));
        // A code point above U+FFFF takes two units, so the length is measured instead of taken as
        // one.
        const qsizetype glyphLength = QString::fromUcs4(&content.glyph, 1).size();
        run(subtitle + 3, glyphLength, glyphFont, content.glyphColor);
        run(subtitle + 3 + glyphLength, text.size() - subtitle - 3 - glyphLength, content.mutedStyle.font(), muted);
    }
    return formats;
}

// `text` in `font` as laid out with `formats`, in lines of `width`, at most `maxLines` of them.
Lines layOut(const QString& text, const QFont& font, const QList<QTextLayout::FormatRange>& formats, qreal width,
             int maxLines)
{
    Lines laid{std::make_unique<QTextLayout>(text, font)};
    laid.layout->setFormats(formats);
    // Kept for painting: without the cache every paint shapes the text again.
    laid.layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    laid.layout->setTextOption(option);
    laid.layout->beginLayout();
    // Stops when the text is used up or the line limit is reached. Text past the limit gets no
    // line, which is how cutLine sees that something is left over.
    for (int i = 0; i < maxLines; ++i) {
        QTextLine line = laid.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // The height so far is the top of the new line, so lines stack without gaps.
        line.setPosition(QPointF(0, laid.height));
        laid.height += line.height();
    }
    laid.layout->endLayout();
    return laid;
}

Lines layOut(const MediaFactsLine::Content& content, const QString& text, qreal width, int maxLines)
{
    return layOut(text, content.subtitleStyle.font(), runsOf(content, text), width, maxLines);
}

// The runs of `formats` over [from, from + length), moved to start at 0.
QList<QTextLayout::FormatRange> runsWithin(const QList<QTextLayout::FormatRange>& formats, int from, int length)
{
    QList<QTextLayout::FormatRange> within;
    for (const QTextLayout::FormatRange& range : formats) {
        // Clips the run to the window and drops it if nothing remains. A run over [4, 7) in a
        // window from 5 of length 10 becomes start 0, length 2.
        const int start = std::max(range.start, from);
        const int end = std::min(range.start + range.length, from + length);
        if (end > start)
            within.append({start - from, end - start, range.format});
    }
    return within;
}

} // namespace

MediaFactsLine::MediaFactsLine(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void MediaFactsLine::setContent(Content content)
{
    // Equal content keeps the cached layouts and asks for no new layout pass or paint.
    if (content == _content)
        return;
    _content = std::move(content);
    // Both caches derive from the content and must go before updateGeometry, or the parent layout
    // could be given the old size.
    _laid.forget();
    _hint.reset();
    updateGeometry();
    update();
}

MediaFactsLine::Laid& MediaFactsLine::laidAt(int width) const
{
    // The cut starts as nullopt, meaning not worked out yet; a null pointer inside it later means
    // that the whole text fits.
    return _laid.at(width, [&] {
        Lines lines = layOut(_content, text(), width, maxLines);
        return Laid{std::move(lines.layout), lines.height, std::nullopt};
    });
}

QString MediaFactsLine::readableText() const
{
    // A comma stands where the separator and the glyph are drawn, so a screen reader pauses
    // instead of meeting an icon font character.
    return _content.facts ? _content.subtitle + QStringLiteral(", ") + *_content.facts : _content.subtitle;
}

QString MediaFactsLine::text() const
{
    if (!_content.facts)
        return _content.subtitle;
    return _content.subtitle + QStringLiteral(" · ") + QString::fromUcs4(&_content.glyph, 1) + QLatin1Char(' ') +
           *_content.facts;
}

int MediaFactsLine::heightForWidth(int width) const
{
    // Rounded up, so a fractional height does not clip the last line.
    return qCeil(laidAt(width).height);
}

QSize MediaFactsLine::sizeHint() const
{
    if (!_hint) {
        // The width of 1e6 is in effect unlimited, so the hint is the natural width of the whole
        // text on one line.
        const Lines laid = layOut(_content, text(), 1e6, 1);
        _hint = QSize(qCeil(laid.layout->lineAt(0).naturalTextWidth()), qCeil(laid.height));
    }
    return *_hint;
}

std::unique_ptr<QTextLayout> MediaFactsLine::cutLine(int width) const
{
    const QString full = text();
    const Lines laid = layOut(_content, full, width, maxLines);
    const QTextLine last = laid.layout->lineAt(laid.layout->lineCount() - 1);
    // The last line reaches the end of the text, so there is nothing to cut.
    if (!last.isValid() || last.textStart() + last.textLength() >= full.size())
        return nullptr;
    const int start = last.textStart();
    const QList<QTextLayout::FormatRange> runs = runsOf(_content, full);
    const QString ellipsis(QChar(0x2026));
    QTextCharFormat muted;
    muted.setFont(_content.mutedStyle.font());
    muted.setForeground(_content.mutedStyle.color.value_or(Qt::gray));
    // The longest head of the rest that fits with the ellipsis, which takes the style of the text before
    // it (muted after the glyph).
    const auto cut = [&](int kept) {
        // The runs are relative to the full text, while the cut line starts at 0, so they are
        // clipped and shifted to the kept part.
        QList<QTextLayout::FormatRange> formats = runsWithin(runs, start, kept);
        const bool afterText =
            !formats.isEmpty() && formats.last().format.font().family() != QLatin1String(KitIcon::family);
        // The ellipsis starts right after the kept text. It falls back to the muted style when
        // nothing is kept or when the glyph comes last, since the icon font is not meant for text.
        formats.append({kept, int(ellipsis.size()), afterText ? formats.last().format : muted});
        return layOut(full.mid(start, kept) + ellipsis, _content.subtitleStyle.font(), formats, 1e6, 1);
    };
    int low = 0;
    int high = int(full.size()) - start;
    // Binary search for the largest count that fits. Rounding mid up guarantees progress: with low
    // 3 and high 4, mid is 4, so either low becomes 4 or high becomes 3. Rounded down, mid would
    // stay 3 and a fit would loop forever. A count of 0, the ellipsis alone, is accepted without
    // measuring.
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (cut(mid).layout->lineAt(0).naturalTextWidth() <= width)
            low = mid;
        else
            high = mid - 1;
    }
    // Never half a surrogate pair.
    if (low > 0 && full.at(start + low - 1).isHighSurrogate())
        --low;
    // Laid out once more, because the last length tried need not be the one found.
    std::unique_ptr<QTextLayout> line = std::move(cut(low).layout);
    // Takes the height of the line it replaces, so both layouts can be drawn from the same origin.
    line->lineAt(0).setPosition(QPointF(0, last.y()));
    return line;
}

void MediaFactsLine::paintEvent(QPaintEvent*)
{
    Laid& laid = laidAt(width());
    // Worked out on the first paint and not while measuring, since the search lays the text out
    // many times and the height does not depend on it.
    if (!laid.cut)
        laid.cut = std::shared_ptr<QTextLayout>(cutLine(width()));
    QPainter painter(this);
    if (!*laid.cut) {
        laid.layout->draw(&painter, QPointF(0, 0));
        return;
    }
    // Every line but the last, then the last one cut short.
    for (int i = 0; i + 1 < laid.layout->lineCount(); ++i)
        laid.layout->lineAt(i).draw(&painter, QPointF(0, 0));
    (*laid.cut)->draw(&painter, QPointF(0, 0));
}

} // namespace qb
