#include "desktop_kit/text_field_controller.h"

#include <algorithm>

namespace qb {

TextFieldController::TextFieldController(QString text, QObject* parent) : QObject(parent)
{
    const int end = int(text.size());
    _value = {std::move(text), end, end};
}

void TextFieldController::setText(const QString& text)
{
    const int end = int(text.size());
    setValue({text, end, end});
}

void TextFieldController::setValue(TextFieldValue value)
{
    const int size = int(value.text.size());
    value.anchor = std::clamp(value.anchor, 0, size);
    value.caret = std::clamp(value.caret, 0, size);
    if (value == _value)
        return;
    _value = std::move(value);
    Q_EMIT valueChanged();
}

void TextFieldController::setSelection(int anchor, int caret)
{
    setValue({_value.text, anchor, caret});
}

} // namespace qb
