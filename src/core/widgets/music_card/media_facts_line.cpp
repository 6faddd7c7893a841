#include "core/widgets/music_card/media_facts_line.h"

#include "desktop_kit/kit_icon.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace qb {

namespace {

struct Laid {
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
};

// Lays the text out at `width`, at most `maxLines` lines; the last shown line ends in an ellipsis when
// text is left over.
Laid layOut(const MediaFactsLine::Content& content, const QString& text, qreal width, int maxLines)
{
    Laid laid{std::make_unique<QTextLayout>(text, content.subtitleStyle.font())};
    QList<QTextLayout::FormatRange> formats;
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
        run(subtitle, 3, content.mutedStyle.font(), muted);
        QFont glyphFont(QString::fromLatin1(KitIcon::family));
        glyphFont.setPixelSize(int(MediaFactsLine::glyphSize));
        const qsizetype glyphLength = QString::fromUcs4(&content.glyph, 1).size();
        run(subtitle + 3, glyphLength, glyphFont, content.glyphColor);
        run(subtitle + 3 + glyphLength, text.size() - subtitle - 3 - glyphLength, content.mutedStyle.font(), muted);
    }
    laid.layout->setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    laid.layout->setTextOption(option);
    laid.layout->beginLayout();
    for (int i = 0; i < maxLines; ++i) {
        QTextLine line = laid.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, laid.height));
        laid.height += line.height();
    }
    laid.layout->endLayout();
    return laid;
}

} // namespace

MediaFactsLine::MediaFactsLine(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void MediaFactsLine::setContent(Content content)
{
    _content = std::move(content);
    updateGeometry();
    update();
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
    return qCeil(layOut(_content, text(), width, maxLines).height);
}

QSize MediaFactsLine::sizeHint() const
{
    const Laid laid = layOut(_content, text(), 1e6, 1);
    return QSize(qCeil(laid.layout->lineAt(0).naturalTextWidth()), qCeil(laid.height));
}

void MediaFactsLine::paintEvent(QPaintEvent*)
{
    const QString full = text();
    Laid laid = layOut(_content, full, width(), maxLines);
    QPainter painter(this);
    const int lines = laid.layout->lineCount();
    const QTextLine last = laid.layout->lineAt(lines - 1);
    const bool cut = last.isValid() && last.textStart() + last.textLength() < full.size();
    if (!cut) {
        laid.layout->draw(&painter, QPointF(0, 0));
        return;
    }
    // Draw every line but the last, then the last one cut short with an ellipsis in its own style.
    for (int i = 0; i + 1 < lines; ++i)
        laid.layout->lineAt(i).draw(&painter, QPointF(0, 0));
    const QFont font = _content.mutedStyle.font();
    const QFontMetricsF metrics(font);
    const QString rest = full.mid(last.textStart());
    painter.setFont(font);
    painter.setPen(_content.mutedStyle.color.value_or(Qt::gray));
    painter.drawText(QPointF(0, last.y() + last.ascent()), metrics.elidedText(rest, Qt::ElideRight, width()));
}

} // namespace qb
