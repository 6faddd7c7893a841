/*
 * Lays several differently styled runs out as one paragraph and paints the result. layOut() does
 * the work for a given width and laidAt() keeps the results; the size methods, the line queries
 * and painting all ask laidAt(), so what is measured is what is drawn. Fonts and colours are fixed
 * into a layout when it is made, which is why theme and palette changes throw the kept ones away.
 */
#include "features/mail/conversation/screens/run_text.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace qb {

// The height is the sum of the line heights. The width is that of the widest line's text, which
// may be well below the width asked for.
struct RunText::Laid {
    std::unique_ptr<QTextLayout> layout;
    qreal height = 0;
    qreal width = 0;
};

RunText::RunText(QList<Run> runs, int maxLines, QWidget* parent)
    : QWidget(parent), _runs(std::move(runs)), _maxLines(maxLines),
      _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) {
          forgetLayouts();
          updateGeometry();
          update();
      })
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString RunText::text() const
{
    QString joined;
    for (const Run& run : _runs)
        joined += run.text;
    return joined;
}

RunText::Laid RunText::layOut(qreal width) const
{
    // One character replaces one character, so the offsets counted from the runs below still fit
    // this string.
    QString full = text();
    // A line break inside a run is a forced break of the paragraph.
    full.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QList<QTextLayout::FormatRange> formats;
    QFont base;
    int at = 0;
    for (const Run& run : _runs) {
        // The run's function yields a text theme for this widget, and its member pointer picks one
        // style out of that.
        const TextStyle style = (run.tone(this).*run.slot);
        QTextCharFormat format;
        format.setFont(style.font());
        format.setForeground(style.color.value_or(palette().color(QPalette::WindowText)));
        formats.append({at, int(run.text.size()), format});
        // The offset is still 0 after an empty run, so the base font ends up being that of the
        // first run that has text.
        if (at == 0)
            base = style.font();
        at += int(run.text.size());
    }
    const auto build = [&](const QString& text) {
        Laid laid{std::make_unique<QTextLayout>(text, base)};
        laid.layout->setFormats(formats);
        // Kept for painting: without the cache every paint shapes the text again.
        laid.layout->setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        laid.layout->setTextOption(option);
        laid.layout->beginLayout();
        while (true) {
            QTextLine line = laid.layout->createLine();
            if (!line.isValid())
                break;
            // The width comes first: it decides how much text the line takes, and the height read
            // below depends on that.
            line.setLineWidth(width);
            line.setPosition(QPointF(0, laid.height));
            laid.height += line.height();
            laid.width = std::max(laid.width, line.naturalTextWidth());
        }
        laid.layout->endLayout();
        return laid;
    };
    Laid laid = build(full);
    if (_maxLines <= 0 || laid.layout->lineCount() <= _maxLines)
        return laid;
    // Cut: the last kept line takes the rest of the text, elided in the style it ends in.
    const QTextLine last = laid.layout->lineAt(_maxLines - 1);
    // Forced breaks become spaces, so all the remaining text can stand on the one last line.
    const QString rest = full.mid(last.textStart()).replace(QChar::LineSeparator, QLatin1Char(' '));
    QFont restFont = base;
    // The rest runs to the end of the text, so this settles on the last run that has any. With
    // runs starting at 0, 8 and 11 in a text of 300 characters, it is the third.
    for (const QTextLayout::FormatRange& range : formats) {
        if (range.start <= last.textStart() + rest.size() - 1)
            restFont = range.format.font();
    }
    const QString elided = QFontMetricsF(restFont).elidedText(rest, Qt::ElideRight, width);
    return build(full.left(last.textStart()) + elided);
}

// Defined here, where Laid and QTextLayout are complete types.
RunText::~RunText() = default;

const RunText::Laid& RunText::laidAt(qreal width) const
{
    // Four widths: the natural one and the ones it is placed at.
    return _laid.at(width, [&] { return layOut(width); });
}

void RunText::forgetLayouts()
{
    _laid.forget();
}

QString RunText::shownText() const
{
    return laidAt(width()).layout->text().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

int RunText::lineCount() const
{
    return laidAt(width()).layout->lineCount();
}

QSize RunText::sizeHint() const
{
    // The styles come from the theme, so until one is linked there is nothing to measure.
    if (!_theme.get())
        return QSize(0, 0);
    // So wide that in practice only forced breaks end a line, which makes the width that of the
    // longest unwrapped line.
    const Laid& laid = laidAt(1e6);
    return QSize(qCeil(laid.width), qCeil(laid.height));
}

QSize RunText::minimumSizeHint() const
{
    // A minimum width of 0 lets a row squeeze the text until it wraps, instead of holding the row
    // at the natural width.
    return QSize(0, sizeHint().height());
}

int RunText::heightForWidth(int width) const
{
    if (!_theme.get())
        return 0;
    // Rounded up, so a fractional line height does not cost the last line its lowest pixels.
    return qCeil(laidAt(width).height);
}

void RunText::paintEvent(QPaintEvent*)
{
    if (!_theme.get())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    laidAt(width()).layout->draw(&painter, QPointF(0, 0));
}

void RunText::changeEvent(QEvent* event)
{
    // Runs without a colour of their own take the palette's text colour.
    if (event->type() == QEvent::PaletteChange)
        forgetLayouts();
    QWidget::changeEvent(event);
}

} // namespace qb
