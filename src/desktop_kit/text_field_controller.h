#pragma once

#include <QObject>
#include <QString>

namespace qb {

// The text of a field and where its selection sits (anchor and caret; equal when nothing is selected).
struct TextFieldValue {
    QString text;
    int anchor = 0;
    int caret = 0;

    bool operator==(const TextFieldValue&) const = default;
};

// A caller-owned handle on a kit text field: its text and selection, and its focus. valueChanged fires
// once for every change of the value, whether typed, set by the program or a move of the selection
// alone.
class TextFieldController : public QObject {
    Q_OBJECT
public:
    explicit TextFieldController(QString text = {}, QObject* parent = nullptr);

    const TextFieldValue& value() const { return _value; }
    const QString& text() const { return _value.text; }
    // Replaces the text and puts the caret at its end.
    void setText(const QString& text);
    void setValue(TextFieldValue value);
    void setSelection(int anchor, int caret);

    // Asks the bound field to take keyboard focus, or to give it up.
    void requestFocus() { Q_EMIT focusRequested(); }
    void unfocus() { Q_EMIT unfocusRequested(); }

Q_SIGNALS:
    void valueChanged();
    void focusRequested();
    void unfocusRequested();

private:
    TextFieldValue _value;
};

} // namespace qb
