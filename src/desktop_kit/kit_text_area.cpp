#include "desktop_kit/kit_text_area.h"

#include "desktop_kit/kit_clear_button.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_scroll_bar.h"
#include "desktop_kit/text_area_editor.h"
#include "desktop_kit/text_field_binding.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <QtMath>

namespace qb {

namespace {

constexpr int kVerticalPadding = 6;

} // namespace

KitTextArea::KitTextArea(TextFieldController* controller, int minLines, int maxLines, QWidget* parent)
    : KitFormField(new TextAreaEditor, parent), _clear(makeClearButton(controller)), _minLines(minLines),
      _maxLines(maxLines), _visibleLines(minLines)
{
    QPlainTextEdit* text = editor();
    text->setFrameShape(QFrame::NoFrame);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBar(new KitScrollBar(Qt::Vertical));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lines wrap at the width shown, inside a word too long for a line, so the text never scrolls sideways:
    // the stock editor still offers the few pixels a caret at a line's end needs, which would cut each
    // line's first letter.
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QScrollBar* sideways = text->horizontalScrollBar();
    connect(sideways, &QScrollBar::rangeChanged, sideways, [sideways] {
        if (sideways->maximum() != 0)
            sideways->setRange(0, 0);
    });
    text->setTabChangesFocus(true);
    text->document()->setDocumentMargin(0);
    text->viewport()->installEventFilter(this);
    bind(new TextFieldBinding(controller, text));
    // A new width lays the paragraphs out again without a new document size, only a repaint.
    connect(text->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &KitTextArea::fitLines);
    connect(text->document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, &KitTextArea::fitLines);
    boxRow()->addWidget(_clear, 0, Qt::AlignTop);
    connect(text, &QPlainTextEdit::textChanged, this, &KitTextArea::refreshClear);
}

QPlainTextEdit* KitTextArea::editor() const
{
    return static_cast<QPlainTextEdit*>(editorWidget());
}

void KitTextArea::setHint(const QString& hint)
{
    editor()->setPlaceholderText(hint);
}

void KitTextArea::setReadOnly(bool readOnly)
{
    editor()->setReadOnly(readOnly);
    refreshClear();
}

void KitTextArea::setClearable(bool clearable)
{
    _clearable = clearable;
    refreshClear();
}

void KitTextArea::refreshClear()
{
    _clear->setVisible(_clearable && !editor()->document()->isEmpty() && !editor()->isReadOnly());
}

void KitTextArea::setLines(int minLines, int maxLines)
{
    _minLines = minLines;
    _maxLines = maxLines;
    fitLines();
}

std::optional<qreal> KitTextArea::boxHeight(const KitTheme&) const
{
    return std::nullopt;
}

void KitTextArea::applyTheme(const KitTheme& theme)
{
    KitFormField::applyTheme(theme);
    // The box is as tall as the lines plus this padding: the editor keeps out of the padding, or it would
    // show part of a line more than it counts.
    const QMargins margins = boxRow()->contentsMargins();
    boxRow()->setContentsMargins(margins.left(), kVerticalPadding, margins.right(), kVerticalPadding);
    fitLines();
}

void KitTextArea::fitLines()
{
    // Lines as laid out (wrapped ones included), at the height the document gives the first block's. Counted
    // only up to one past the maximum: paragraphs further on are laid out only when they come into view, and
    // those counted, which the field shows, are laid out now if they are not yet.
    const QTextDocument* document = editor()->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid() && lines <= _maxLines; block = block.next()) {
        layout->blockBoundingRect(block);
        lines += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
    }
    const QTextBlock first = document->begin();
    const int firstLines = first.layout() ? first.layout()->lineCount() : 0;
    const qreal line = firstLines > 0 ? layout->blockBoundingRect(first).height() / firstLines
                                      : QFontMetricsF(editor()->font()).lineSpacing();
    _visibleLines = std::clamp(lines, _minLines, _maxLines);
    // The editor takes its last line as shown only where the viewport is a pixel taller than the lines, and
    // would otherwise offer to scroll a text that fits.
    box()->setFixedHeight(qCeil(_visibleLines * line) + 1 + 2 * kVerticalPadding);
}

void KitTextArea::resizeEvent(QResizeEvent* event)
{
    KitFormField::resizeEvent(event);
    fitLines();
}

bool KitTextArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor()->viewport() && event->type() == QEvent::Wheel) {
        // The text scrolls only while it can move that way; the rest of the turn is the ancestors'.
        const QScrollBar* bar = editor()->verticalScrollBar();
        const int dy = static_cast<QWheelEvent*>(event)->angleDelta().y();
        const bool atEnd = dy < 0 ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum();
        if (dy != 0 && atEnd) {
            event->ignore();
            return true;
        }
    }
    return KitFormField::eventFilter(watched, event);
}

} // namespace qb
