#include "core/widgets/states/error_state.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/widget_texts.h"

#include <QAccessible>

namespace qb {

ErrorState::ErrorState(const QString& title, std::function<void()> onRetry, const QString& retryLabel, QWidget* parent)
    : EmptyState({.icon = alertGlyph,
                  .title = title,
                  .action = new StateAction(retryLabel, std::move(onRetry)),
                  .destructive = true},
                 parent),
      _title(title),
      _localizations(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          setBody(WidgetTexts::errorBody(scope.localizations().language()));
          setAccessibleDescription(bodyLabel()->text());
      })
{
}

void ErrorState::showEvent(QShowEvent* event)
{
    EmptyState::showEvent(event);
    // A live region: the failure is announced when it appears.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace qb
