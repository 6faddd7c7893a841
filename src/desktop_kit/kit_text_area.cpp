#include "desktop_kit/kit_text_area.h"

#include "desktop_kit/kit_clear_button.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_scroll_bar.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_binding.h"

#include <QHBoxLayout>
#include <QScrollBar>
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
    TextAreaEditor* text = editor();
    text->setFrameShape(QFrame::NoFrame);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBar(new KitScrollBar(Qt::Vertical));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text->viewport()->installEventFilter(this);
    bind(new TextFieldBinding(controller, text));
    // As tall as its lines, whether its text or its width changed them.
    connect(text, &TextAreaEditor::textChanged, this, &KitTextArea::fitLines);
    connect(text, &TextAreaEditor::rewrapped, this, &KitTextArea::fitLines);
    boxRow()->addWidget(_clear, 0, Qt::AlignTop);
    connect(text, &TextAreaEditor::textChanged, this, &KitTextArea::refreshClear);
}

TextAreaEditor* KitTextArea::editor() const
{
    return static_cast<TextAreaEditor*>(editorWidget());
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
    // Lines as wrapped, counted only up to one past the maximum: those the field shows are measured now.
    TextAreaEditor* text = editor();
    _visibleLines = std::clamp(text->linesUpTo(_maxLines + 1), _minLines, _maxLines);
    box()->setFixedHeight(qCeil(_visibleLines * text->lineHeight()) + 2 * kVerticalPadding);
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
