#include "features/composer/screens/note_field.h"

#include "desktop_kit/kit_text_area.h"
#include "desktop_kit/text_area/text_area_editor.h"
#include "desktop_kit/text_field_controller.h"

#include "features/composer/composer_texts.h"

#include <QVBoxLayout>

namespace qb {

NoteField::NoteField(QWidget* parent)
    : QWidget(parent), _controller(new TextFieldController({}, this)), _area(new KitTextArea(_controller, 1, 3)),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope& scope) {
                 const QString hint = ComposerTexts::noteHint(scope.localizations().language());
                 _area->setHint(hint);
                 // Without a label, the hint names the field.
                 _area->editor()->setAccessibleName(hint);
             }),
      _composer(this, &ComposerScope::controllerChanged, [this](ComposerScope& scope) { attach(scope); })
{
    _area->setClearable(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_area);
    connect(_controller, &TextFieldController::valueChanged, this, [this] {
        if (ComposerScope* scope = _composer.get(); scope && _started)
            scope->setNote(_controller->text());
    });
}

// The note is read once, when the field is first placed under a composer; later notes are the field's own.
void NoteField::attach(ComposerScope& scope)
{
    if (_started)
        return;
    // A restored note is shown from its start, where it is read from.
    _controller->setValue(TextFieldValue{.text = scope.state().note});
    _started = true;
}

} // namespace qb
