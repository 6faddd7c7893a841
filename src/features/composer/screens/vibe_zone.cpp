/*
 * Connects a vibe picker to the composer in both directions: a choice is written to the scope, and
 * each state change sets the picker's selection.
 */
#include "features/composer/screens/vibe_zone.h"

#include "core/widgets/vibe/vibe_picker.h"

#include <QVBoxLayout>

namespace qb {

VibeZone::VibeZone(QWidget* parent)
    : QWidget(parent), _picker(new VibePicker(std::nullopt,
                                              [this](std::optional<Vibe> vibe) {
                                                  // The link is initialised after the picker, so this
                                                  // may run only once construction is done; without a
                                                  // scope the choice is dropped.
                                                  if (ComposerScope* scope = _composer.get())
                                                      scope->setVibe(vibe);
                                              })),
      _composer(this, &ComposerScope::stateChanged,
                [this](ComposerScope& scope) { _picker->setSelected(scope.state().vibe); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_picker);
}

} // namespace qb
