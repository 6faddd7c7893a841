#pragma once

#include "desktop_kit/kit_form_field.h"
#include "toolkit/text_style.h"

#include <optional>

class QLineEdit;

namespace qb {

class KitIconButton;

// The kit's one-line text field over a frameless QLineEdit, bound to a caller-owned controller.
class KitTextField : public KitFormField {
    Q_OBJECT
public:
    enum class Size { small, medium };
    enum class InputKind { text, email, digits, search };
    // What Enter does besides submitted(): nothing more, or move focus to the next field.
    enum class Action { done, next };

    explicit KitTextField(TextFieldController* controller, Size size = Size::medium, QWidget* parent = nullptr);

    QLineEdit* editor() const;
    KitIconButton* clearButton() const { return _clear; }

    void setHint(const QString& hint);
    // The kit's standard clear button, shown while there is text to clear.
    void setClearable(bool clearable);
    void setObscured(bool obscured);
    // Digits keep only digits; a maximum length of 0 sets none.
    void setInputKind(InputKind kind, int maxLength = 0);
    void setTextAlignment(Qt::Alignment alignment);
    void setReadOnly(bool readOnly);
    // Takes keyboard focus when first shown.
    void setAutoFocus(bool autoFocus) { _autoFocus = autoFocus; }
    void setAction(Action action) { _action = action; }
    // Looks of its own for the typed text and for the hint, in place of the field style's; a hint style
    // also gives the hint its own font.
    void setTextStyles(std::optional<TextStyle> text, std::optional<TextStyle> hint);
    // Width follows the text, between these bounds; unset, the field takes the width it is given.
    void setHugWidth(qreal minimum, qreal maximum);

    QSize sizeHint() const override;

Q_SIGNALS:
    void submitted(const QString& text);

protected:
    std::optional<qreal> boxHeight(const KitTheme& theme) const override;
    TextStyle textStyle(const KitTheme& theme) const override;
    void applyTheme(const KitTheme& theme) override;
    void showEvent(QShowEvent* event) override;

private:
    void refreshClear();
    void submit();

    Size _size;
    KitIconButton* _clear;
    bool _clearable = false;
    bool _autoFocus = false;
    bool _focusedOnce = false;
    Action _action = Action::done;
    std::optional<std::pair<qreal, qreal>> _hug;
    std::optional<TextStyle> _textStyle;
    std::optional<TextStyle> _hintStyle;
};

} // namespace qb
