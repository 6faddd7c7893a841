#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/states/state_illustration.h"

#include <QWidget>
#include <functional>

namespace qb {

class EmptyState;

// The detail pane while nothing is open: a quiet empty state under the window's drag strip, relabelled in
// the language in effect.
class DetailPlaceholder : public QWidget {
    Q_OBJECT
public:
    using Text = std::function<QString(Language)>;

    DetailPlaceholder(StateIllustrationKind illustration, Text title, Text message, QWidget* parent = nullptr);

private:
    void applyTexts(Language language);

    Text _title;
    Text _message;
    EmptyState* _state;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
