#include "desktop_kit/kit_text_area.h"

#include "desktop_kit/document_text.h"
#include "desktop_kit/kit_clear_button.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/text_field_binding.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <QtMath>

namespace qb {

namespace {

constexpr int kVerticalPadding = 6;

// Pastes and drops take the plain text only, typed in where the caret is. The stock editor first builds
// a document of what it takes (and reads rich text where the clipboard leads with Markdown), which for a
// text of megabytes costs more than the insertion itself. What is copied, cut or dragged is the text
// itself, without the soft breaks that cut its long lines in the document.
class PlainEditor : public QPlainTextEdit {
protected:
    void insertFromMimeData(const QMimeData* source) override
    {
        if (isReadOnly() || !source || !source->hasText())
            return;
        QTextCursor cursor = textCursor();
        DocumentText::of(document())->insert(cursor, source->text());
        setTextCursor(cursor);
    }

    QMimeData* createMimeDataFromSelection() const override
    {
        const QTextCursor cursor = textCursor();
        auto* out = new QMimeData;
        out->setText(DocumentText::of(document())->text(cursor.selectionStart(), cursor.selectionEnd()));
        return out;
    }

    // A soft break is no character of the text: Backspace and Delete step over it and take the character
    // beyond, or they would seem to do nothing.
    void keyPressEvent(QKeyEvent* event) override
    {
        QTextCursor cursor = textCursor();
        const DocumentText* text = DocumentText::of(document());
        if (!isReadOnly() && !cursor.hasSelection()) {
            int at = cursor.position();
            if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
                while (text->isSoftBreak(at - 1))
                    --at;
            } else if (event == QKeySequence::Delete) {
                while (text->isSoftBreak(at))
                    ++at;
            }
            if (at != cursor.position()) {
                cursor.setPosition(at);
                setTextCursor(cursor);
            }
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

} // namespace

KitTextArea::KitTextArea(TextFieldController* controller, int minLines, int maxLines, QWidget* parent)
    : KitFormField(new PlainEditor, parent), _clear(makeClearButton(controller)), _minLines(minLines),
      _maxLines(maxLines), _visibleLines(minLines)
{
    QPlainTextEdit* text = editor();
    text->setFrameShape(QFrame::NoFrame);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text->setTabChangesFocus(true);
    text->document()->setDocumentMargin(0);
    text->viewport()->installEventFilter(this);
    bind(new TextFieldBinding(controller, text));
    connect(text->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &KitTextArea::fitLines);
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
    // only up to one past the maximum: paragraphs further on are laid out only when they come into view.
    const QTextDocument* document = editor()->document();
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid() && lines <= _maxLines; block = block.next())
        lines += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
    const QTextBlock first = document->begin();
    const int firstLines = first.layout() ? first.layout()->lineCount() : 0;
    const qreal line = firstLines > 0 ? document->documentLayout()->blockBoundingRect(first).height() / firstLines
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
