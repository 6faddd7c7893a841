#include "desktop_kit/text_field_binding.h"

#include "desktop_kit/text_area/document_text.h"
#include "desktop_kit/text_area/text_area_editor.h"

#include <QLineEdit>

namespace qb {

TextFieldBinding::TextFieldBinding(TextFieldController* controller, QLineEdit* editor)
    : TextFieldBinding(
          controller, editor,
          [editor] {
              const int caret = editor->cursorPosition();
              int anchor = caret;
              if (editor->hasSelectedText())
                  anchor = caret == editor->selectionStart() ? editor->selectionEnd() : editor->selectionStart();
              return TextFieldValue{editor->text(), anchor, caret};
          },
          [editor](const TextFieldValue& value) {
              if (editor->text() != value.text)
                  editor->setText(value.text);
              editor->setSelection(value.anchor, value.caret - value.anchor);
              if (value.anchor == value.caret)
                  editor->setCursorPosition(value.caret);
          })
{
    connect(editor, &QLineEdit::textChanged, this, &TextFieldBinding::fromEditor);
    connect(editor, &QLineEdit::cursorPositionChanged, this, &TextFieldBinding::fromEditor);
    connect(editor, &QLineEdit::selectionChanged, this, &TextFieldBinding::fromEditor);
}

// The editor's text is followed edit by edit rather than read out whole: the value is read at every
// key and every move of the caret, and a note may be megabytes long.
TextFieldBinding::TextFieldBinding(TextFieldController* controller, TextAreaEditor* editor)
    : TextFieldBinding(
          controller, editor,
          [editor, text = editor->text()] {
              const QTextCursor cursor = editor->textCursor();
              return TextFieldValue{text->text(), cursor.anchor(), cursor.position()};
          },
          [editor, text = editor->text()](const TextFieldValue& value) {
              if (text->text() == value.text) {
                  editor->setTextCursor(text->cursor(value.anchor, value.caret));
                  return;
              }
              // As the stock editor's: a new document, which keeps nothing an input method composed.
              editor->setPlainText(value.text);
              // The document holds a CR LF pair as one line break: places after one move back by one.
              const bool shorter = text->text().size() != value.text.size();
              const auto held = [&](int at) {
                  if (!shorter)
                      return at;
                  int pairs = 0;
                  for (qsizetype i = value.text.indexOf(QLatin1String("\r\n")); i >= 0 && i + 1 < at;
                       i = value.text.indexOf(QLatin1String("\r\n"), i + 2))
                      ++pairs;
                  return at - pairs;
              };
              editor->setTextCursor(text->cursor(held(value.anchor), held(value.caret)));
          })
{
    connect(editor, &TextAreaEditor::textChanged, this, &TextFieldBinding::fromEditor);
    connect(editor, &TextAreaEditor::cursorPositionChanged, this, &TextFieldBinding::fromEditor);
    connect(editor, &TextAreaEditor::selectionChanged, this, &TextFieldBinding::fromEditor);
}

TextFieldBinding::TextFieldBinding(TextFieldController* controller, QWidget* editor,
                                   std::function<TextFieldValue()> read,
                                   std::function<void(const TextFieldValue&)> write)
    : QObject(editor), _controller(controller), _editor(editor), _read(std::move(read)), _write(std::move(write))
{
    connect(controller, &TextFieldController::valueChanged, this, &TextFieldBinding::toEditor);
    connect(controller, &TextFieldController::focusRequested, editor,
            [editor] { editor->setFocus(Qt::OtherFocusReason); });
    connect(controller, &TextFieldController::unfocusRequested, editor, [editor] { editor->clearFocus(); });
    toEditor();
}

void TextFieldBinding::fromEditor()
{
    if (_writing || !_controller)
        return;
    // Inside an edit the caret may already stand in text the follower has not yet taken in; the edit's
    // end reports again, and a value clamped to the old text would be written back mid-edit.
    const TextFieldValue value = _read();
    const int size = int(value.text.size());
    if (value.anchor > size || value.caret > size)
        return;
    _controller->setValue(value);
}

void TextFieldBinding::toEditor()
{
    if (!_controller || _read() == _controller->value())
        return;
    _writing = true;
    _write(_controller->value());
    _writing = false;
    // The editor may have refused part of the value (a validator, a length limit): keep what it holds.
    _controller->setValue(_read());
}

} // namespace qb
