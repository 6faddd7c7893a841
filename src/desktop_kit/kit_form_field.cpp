#include "desktop_kit/kit_form_field.h"

#include "desktop_kit/kit_text.h"
#include "desktop_kit/text_field_binding.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qb {

// The painted box: the field style's decoration, its border in the error colour while there is an
// error and in the focused colour while the editor has focus; nothing at all when bare.
class KitFormField::Box : public QWidget {
public:
    explicit Box(KitFormField* field) : QWidget(field), _field(field) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const KitTheme* theme = _theme.theme();
        if (!theme || _field->_bare)
            return;
        const KitTextFieldStyle& style = theme->textFieldStyle;
        KitDecoration decoration = style.decoration;
        if (decoration.shape.side) {
            QColor& border = decoration.shape.side->color;
            if (!_field->_error.isEmpty())
                border = style.errorBorder;
            else if (_field->_editor->hasFocus())
                border = style.focusedBorder;
        }
        if (!isEnabled()) {
            decoration.fill = theme->colors.disable(decoration.fill);
            if (decoration.shape.side)
                decoration.shape.side->color = theme->colors.disable(decoration.shape.side->color);
        }
        QPainter painter(this);
        decoration.paint(painter, rect());
    }

private:
    KitFormField* _field;
    KitThemeLink _theme{this};
};

KitFormField::KitFormField(QWidget* editor, QWidget* parent) : QWidget(parent), _editor(editor)
{
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    const auto formText = [this](auto pick) {
        auto* text = new KitText({}, [this, pick](const KitTheme& theme) {
            return pick(theme.style.formFieldStyle, isEnabled(), !_error.isEmpty());
        });
        text->setWrapping(true);
        text->setFadesWhenDisabled(false);
        text->setReadBy(_editor);
        text->hide();
        return text;
    };
    _label = formText([](const KitFormFieldStyle& s, bool enabled, bool error) {
        if (enabled)
            return error ? s.labelError : s.label;
        return error ? s.labelDisabledError : s.labelDisabled;
    });
    _description = formText(
        [](const KitFormFieldStyle& s, bool enabled, bool) { return enabled ? s.description : s.descriptionDisabled; });
    _errorText =
        formText([](const KitFormFieldStyle& s, bool enabled, bool) { return enabled ? s.error : s.errorDisabled; });
    _box = new Box(this);
    _row = new QHBoxLayout(_box);
    _row->setSpacing(6);
    _row->addWidget(editor, 1);
    _column->addWidget(_label);
    _column->addWidget(_box);
    _column->addWidget(_description);
    _column->addWidget(_errorText);
    editor->installEventFilter(this);
    setFocusProxy(editor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QWidget* KitFormField::box() const
{
    return _box;
}

TextFieldController* KitFormField::controller() const
{
    return _binding ? _binding->controller() : nullptr;
}

void KitFormField::setLabel(const QString& label)
{
    _label->setText(label);
    _label->setVisible(!label.isEmpty());
    // The stock editor is what assistive technology reads; it is named by the label.
    _editor->setAccessibleName(label);
}

void KitFormField::setDescription(const QString& description)
{
    _description->setText(description);
    _description->setVisible(!description.isEmpty());
    describeEditor();
}

void KitFormField::setError(const QString& error)
{
    if (error == _error)
        return;
    _error = error;
    _errorText->setText(error);
    _errorText->setVisible(!error.isEmpty());
    refreshTexts();
    describeEditor();
}

void KitFormField::describeEditor()
{
    // The error while it shows, else the description. The change is announced (Qt 6.4 does not), so a
    // screen reader says an error that appears after a press.
    const QString description = _error.isEmpty() ? _description->text() : _error;
    if (description == _editor->accessibleDescription())
        return;
    _editor->setAccessibleDescription(description);
    QAccessibleEvent changed(_editor, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void KitFormField::put(QPointer<QWidget>& slot, QWidget* view, int index)
{
    delete slot.data();
    slot = view;
    if (view)
        _row->insertWidget(index < 0 ? _row->count() : index, view, 0, Qt::AlignVCenter);
}

void KitFormField::setLeading(QWidget* view)
{
    put(_leading, view, 0);
}

void KitFormField::setTrailing(QWidget* view)
{
    put(_trailing, view, -1);
}

void KitFormField::setBare(bool bare)
{
    _bare = bare;
    if (const KitTheme* theme = _theme.theme())
        applyTheme(*theme);
}

void KitFormField::refreshTexts()
{
    _label->update();
    _box->update();
}

void KitFormField::applyTheme(const KitTheme& theme)
{
    const KitTextFieldStyle& style = theme.textFieldStyle;
    const int padding = _bare ? 0 : qRound(style.horizontalPadding);
    _row->setContentsMargins(padding, 0, padding, 0);
    _column->setSpacing(qRound(style.gap));
    if (const auto height = boxHeight(theme))
        _box->setFixedHeight(qRound(_bare ? textStyle(theme).lineMetrics().height : *height));
    // Stock editors draw only text and caret; the box behind them is ours.
    QPalette palette = theme.palette();
    palette.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Disabled, QPalette::Text, theme.colors.disable(*style.text.color));
    _editor->setPalette(palette);
    _editor->setFont(style.text.font());
}

TextStyle KitFormField::textStyle(const KitTheme& theme) const
{
    return theme.textFieldStyle.text;
}

void KitFormField::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        refreshTexts();
    QWidget::changeEvent(event);
}

bool KitFormField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        _box->update();
    return QWidget::eventFilter(watched, event);
}

} // namespace qb
