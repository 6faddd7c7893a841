#include "desktop_kit/kit_text_field.h"
#include "desktop_kit/lucide_glyphs.h"

#include "desktop_kit/hinted_line_edit.h"
#include "desktop_kit/kit_clear_button.h"
#include "desktop_kit/kit_icon_button.h"
#include "desktop_kit/kit_texts.h"
#include "desktop_kit/text_field_binding.h"
#include "desktop_kit/text_field_controller.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QtMath>

namespace qb {

namespace {

constexpr char32_t kClearGlyph = LucideGlyph::x;

} // namespace

KitIconButton* makeClearButton(TextFieldController* controller)
{
    auto* clear = new KitIconButton(KitButton::Variant::ghost, kClearGlyph, 14, &KitTexts::clear);
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setFixedSize(24, 24);
    clear->hide();
    clear->setOnPressed([controller] { controller->setText({}); });
    return clear;
}

KitTextField::KitTextField(TextFieldController* controller, Size size, QWidget* parent)
    : KitFormField(new HintedLineEdit, parent), _size(size)
{
    QLineEdit* line = editor();
    line->setFrame(false);
    _clear = makeClearButton(controller);
    boxRow()->addWidget(_clear, 0, Qt::AlignVCenter);
    bind(new TextFieldBinding(controller, line));
    connect(line, &QLineEdit::textChanged, this, [this] {
        refreshClear();
        if (_hug)
            updateGeometry();
    });
    connect(line, &QLineEdit::returnPressed, this, &KitTextField::submit);
}

QLineEdit* KitTextField::editor() const
{
    return static_cast<QLineEdit*>(editorWidget());
}

void KitTextField::setHint(const QString& hint)
{
    editor()->setPlaceholderText(hint);
    // A hugging field shown empty is as wide as its hint.
    if (_hug)
        updateGeometry();
}

void KitTextField::setTextStyles(std::optional<TextStyle> text, std::optional<TextStyle> hint)
{
    _textStyle = std::move(text);
    _hintStyle = std::move(hint);
    if (const KitTheme* theme = _theme.theme())
        applyTheme(*theme);
}

void KitTextField::applyTheme(const KitTheme& theme)
{
    KitFormField::applyTheme(theme);
    auto* line = static_cast<HintedLineEdit*>(editor());
    if (_textStyle) {
        line->setFont(_textStyle->font());
        if (_textStyle->color) {
            QPalette palette = line->palette();
            palette.setColor(QPalette::Active, QPalette::Text, *_textStyle->color);
            palette.setColor(QPalette::Inactive, QPalette::Text, *_textStyle->color);
            line->setPalette(palette);
        }
    }
    if (_hintStyle)
        line->setHintLook(std::pair(_hintStyle->font(),
                                    _hintStyle->color.value_or(line->palette().color(QPalette::PlaceholderText))));
    else
        line->setHintLook(std::nullopt);
    if (_hug)
        updateGeometry();
}

void KitTextField::setClearable(bool clearable)
{
    _clearable = clearable;
    refreshClear();
}

void KitTextField::refreshClear()
{
    _clear->setVisible(_clearable && !editor()->text().isEmpty() && !editor()->isReadOnly());
}

void KitTextField::setObscured(bool obscured)
{
    editor()->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
}

void KitTextField::setInputKind(InputKind kind, int maxLength)
{
    QLineEdit* line = editor();
    line->setMaxLength(maxLength > 0 ? maxLength : 32767);
    delete line->validator();
    line->setValidator(nullptr);
    switch (kind) {
    case InputKind::text:
    case InputKind::search:
        line->setInputMethodHints(Qt::ImhNone);
        break;
    case InputKind::email:
        line->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
        break;
    case InputKind::digits:
        line->setInputMethodHints(Qt::ImhDigitsOnly);
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
        break;
    }
}

void KitTextField::setTextAlignment(Qt::Alignment alignment)
{
    editor()->setAlignment(alignment);
}

void KitTextField::setReadOnly(bool readOnly)
{
    editor()->setReadOnly(readOnly);
    refreshClear();
}

void KitTextField::setHugWidth(qreal minimum, qreal maximum)
{
    _hug = std::pair(minimum, maximum);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

QSize KitTextField::sizeHint() const
{
    QSize hint = KitFormField::sizeHint();
    if (!_hug)
        return hint;
    const QLineEdit* line = editor();
    const bool hinted = line->text().isEmpty();
    const QString shown = hinted ? line->placeholderText() : line->displayText();
    const auto& look = static_cast<const HintedLineEdit*>(line)->hintLook();
    const QFont font = hinted && look ? look->first : line->font();
    const int others = hint.width() - line->sizeHint().width();
    // A caret's width beyond the text, so the last glyph is not scrolled away.
    const qreal text = QFontMetricsF(font).horizontalAdvance(shown) + 4;
    hint.setWidth(qCeil(std::clamp(text + others, _hug->first, _hug->second)));
    return hint;
}

std::optional<qreal> KitTextField::boxHeight(const KitTheme& theme) const
{
    return _size == Size::small ? theme.textFieldStyle.smallHeight : theme.textFieldStyle.mediumHeight;
}

TextStyle KitTextField::textStyle(const KitTheme& theme) const
{
    return _textStyle.value_or(KitFormField::textStyle(theme));
}

void KitTextField::showEvent(QShowEvent* event)
{
    KitFormField::showEvent(event);
    if (_autoFocus && !_focusedOnce) {
        _focusedOnce = true;
        editor()->setFocus(Qt::OtherFocusReason);
    }
}

void KitTextField::submit()
{
    Q_EMIT submitted(editor()->text());
    if (_action == Action::next)
        focusNextChild();
}

} // namespace qb
