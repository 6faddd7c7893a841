#pragma once

#include "desktop_kit/text_field_controller.h"

#include <QPointer>
#include <functional>

class QLineEdit;
class QWidget;

namespace qb {

class TextAreaEditor;

// Keeps an editor and a TextFieldController in step both ways: what the editor does becomes the
// controller's value (one change per edit, since the editor's several signals read the same value), and
// a value the program sets is written into the editor. Focus requests go to the editor.
class TextFieldBinding : public QObject {
    Q_OBJECT
public:
    TextFieldBinding(TextFieldController* controller, QLineEdit* editor);
    TextFieldBinding(TextFieldController* controller, TextAreaEditor* editor);

    TextFieldController* controller() const { return _controller; }

private:
    TextFieldBinding(TextFieldController* controller, QWidget* editor, std::function<TextFieldValue()> read,
                     std::function<void(const TextFieldValue&)> write);
    void fromEditor();
    void toEditor();

    QPointer<TextFieldController> _controller;
    QWidget* _editor;
    std::function<TextFieldValue()> _read;
    std::function<void(const TextFieldValue&)> _write;
    bool _writing = false;
};

} // namespace qb
