/*
 * Shows an empty state whose title and message are functions of the language, asked again whenever
 * the localizations change.
 */
#include "features/shell/screens/detail_placeholder.h"

#include "core/widgets/states/empty_state.h"
#include "core/widgets/window/window_drag_region.h"

#include <QVBoxLayout>

namespace qb {

// The empty state is made before the scope link, because the link's callback writes the texts into
// it.
DetailPlaceholder::DetailPlaceholder(StateIllustrationKind illustration, Text title, Text message, QWidget* parent)
    : QWidget(parent), _title(std::move(title)), _message(std::move(message)),
      _state(new EmptyState({.illustration = illustration})),
      _texts(this, &AppLocalizationsScope::localizationsChanged,
             [this](AppLocalizationsScope& scope) { applyTexts(scope.localizations().language()); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_state);
    // Made last so it stays above the state.
    new WindowDragRegion(this);
    // Sets the first texts from the language found at construction; later changes come through the
    // link.
    applyTexts(AppLocalizationsScope::languageAt(this));
}

void DetailPlaceholder::applyTexts(Language language)
{
    _state->setTitle(_title(language));
    _state->setBody(_message(language));
}

} // namespace qb
