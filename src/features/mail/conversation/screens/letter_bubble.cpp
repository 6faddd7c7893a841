/*
 * Stacks a letter's parts in a padded column, measures how wide they want to be and paints the
 * rounded fill behind them. setParts swaps the whole column, together with the tap area around it
 * if there is one. setFill starts or redirects a colour animation whose ticks write _fill and ask
 * for a repaint. Once parts are set, either the area or the bare column is the outer child, and
 * replacing, showing and sizing act on that one.
 */
#include "features/mail/conversation/screens/letter_bubble.h"

#include "core/app/theme/app_ink.h"
#include "core/app/theme/app_shapes.h"
#include "core/widgets/moderation/removed_note.h"
#include "core/widgets/music_card/note_quote.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_text.h"
#include "toolkit/paint_clipped.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kBubbleColourMs = 300;

// Measures the text between explicit line breaks, ignoring wrapping: the result is the width at
// which the label needs no further breaks.
int longestLabelLine(const QLabel* label)
{
    int widest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    return widest;
}

} // namespace

void discard(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}

void reveal(QWidget* widget)
{
    // isHidden rather than !isVisible: a child of a parent not yet shown is not visible either,
    // but it is not hidden and will appear with that parent.
    if (widget->isHidden())
        widget->show();
}

int naturalPartWidth(const QWidget* part)
{
    // Wrapping labels report a guessed width; a bubble sizes to what its text would take on one line.
    if (const auto* note = qobject_cast<const NoteQuote*>(part))
        return NoteQuote::rule + NoteQuote::inset + note->text()->widestLine() + 1;
    if (const auto* removed = qobject_cast<const RemovedNote*>(part)) {
        // The support label is optional and counts as 0 wide when absent.
        const int text =
            std::max(longestLabelLine(removed->text()), removed->support() ? longestLabelLine(removed->support()) : 0);
        return removed->contentsMargins().left() + removed->layout()->contentsMargins().left() + text + 1;
    }
    return part->sizeHint().width();
}

LetterBubble::LetterBubble(QWidget* parent)
    : QWidget(parent), _theme(this, &ThemeScope::themeChanged, [this](ThemeScope&) { update(); })
{
    _colour.setDuration(kBubbleColourMs);
    _colour.setEasingCurve(QEasingCurve::OutCubic);
    connect(&_colour, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        _fill = value.value<QColor>();
        update();
    });
}

void LetterBubble::setParts(const QList<QWidget*>& parts, const QList<int>& gapsBefore, std::function<void()> onTap,
                            const QString& name)
{
    // Later, not now: this may run while a scope link is telling the subtree it moved.
    discard(_area ? static_cast<QWidget*>(_area) : _column);
    // Cleared because the new column may take no taps; the painting, sizing and showing code
    // chooses its path by this pointer.
    _area = nullptr;
    _column = new QWidget;
    _column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* stack = new QVBoxLayout(_column);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(0);
    // The column is placed before its parts join it: placing it lays out what it holds.
    if (onTap) {
        // The fill and its ink are the bubble's own, shaped by its clip: the area paints none, and its
        // focus outline takes the bubble's corners.
        _area = new TappableArea(std::move(onTap), _column, radius, QColor(Qt::transparent), true, this);
        _area->setAccessibleName(name);
    } else {
        _column->setParent(this);
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // value(i) gives 0 past the end of the list, so gapsBefore may be shorter than parts: with
        // three parts and gaps {0, 8}, only the second part gets space above it.
        if (gapsBefore.value(i) > 0)
            stack->addSpacing(gapsBefore.value(i));
        stack->addWidget(parts[i]);
    }
    reveal(_area ? static_cast<QWidget*>(_area) : _column);
    // The bubble's own size may not change here, and then Qt sends no resize event, so the new
    // child is given its geometry directly. The handler ignores its argument, which makes null
    // fine.
    resizeEvent(nullptr);
    updateGeometry();
}

void LetterBubble::setFill(const QColor& fill)
{
    // The first colour has nothing to fade from, so it is applied at once.
    if (!_fill.isValid()) {
        _fill = fill;
        update();
        return;
    }
    // Already on the way to this colour: restarting would begin the 300 ms again with each
    // repeated call.
    if (fill == _colour.endValue().value<QColor>() && _colour.state() == QAbstractAnimation::Running)
        return;
    // Matching _fill counts only at rest. During a fade _fill is a passing colour, and the running
    // animation would carry it on to the old target.
    if (fill == _fill && _colour.state() != QAbstractAnimation::Running)
        return;
    _colour.stop();
    // Starts from the colour now on screen, so a change in the middle of a fade does not jump.
    _colour.setStartValue(_fill);
    _colour.setEndValue(fill);
    _colour.start();
}

int LetterBubble::naturalWidth() const
{
    int widest = 0;
    if (_column) {
        // Direct children are the parts themselves; searching deeper would also measure the
        // widgets inside them. A widest part of 100 gives 100 + 2 * 12 = 124.
        for (QWidget* part : _column->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            widest = std::max(widest, naturalPartWidth(part));
    }
    return widest + 2 * padding;
}

int LetterBubble::heightForWidth(int width) const
{
    // The padding is the layout's own margins, so it is already in the layout's height; before
    // setParts has run, the two paddings alone make 24.
    return _column ? _column->layout()->totalHeightForWidth(width) : 2 * padding;
}

QSize LetterBubble::sizeHint() const
{
    const int width = naturalWidth();
    return QSize(width, heightForWidth(width));
}

void LetterBubble::paintEvent(QPaintEvent*)
{
    const ThemeScope* theme = _theme.get();
    if (!theme || !_fill.isValid())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = AppShapes::of(radius).path(rect());
    const bool lit = _area && (_area->isHovered() || _area->isPressed());
    const QColor hover = theme->theme()->extension<AppInk>().hover;
    paintClipped(painter, shape, [&](QPainter& clipped) {
        // The fill goes first, with the hover ink over it, both inside the same clip.
        clipped.fillRect(rect(), _fill);
        if (lit)
            clipped.fillRect(rect(), hover);
    });
}

void LetterBubble::resizeEvent(QResizeEvent*)
{
    if (_area)
        _area->setGeometry(rect());
    else if (_column)
        _column->setGeometry(rect());
}

} // namespace qb
