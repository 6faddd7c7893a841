#include "core/widgets/states/error_state.h"

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/states/state_action.h"
#include "core/widgets/widget_texts.h"

#include <QAccessible>
#include <QLabel>

namespace qb {

ErrorState::ErrorState(Text title, std::function<void()> onRetry, Text retryLabel, QWidget* parent)
    : EmptyState({.icon = alertGlyph,
                  .title = title(),
                  .action = new StateAction(retryLabel(), std::move(onRetry)),
                  .destructive = true},
                 parent),
      _titleText(std::move(title)), _retryText(std::move(retryLabel)), _retry(findChild<StateAction*>()),
      _localizations(this, &AppLocalizationsScope::localizationsChanged,
                     [this](AppLocalizationsScope& scope) { relabel(scope.localizations().language()); })
{
}

ErrorState::ErrorState(const QString& title, std::function<void()> onRetry, const QString& retryLabel, QWidget* parent)
    : ErrorState([title] { return title; }, std::move(onRetry), [retryLabel] { return retryLabel; }, parent)
{
}

QString ErrorState::accessibleText() const
{
    return titleLabel()->text();
}

void ErrorState::relabel(Language language)
{
    setTitle(_titleText());
    _retry->setText(_retryText());
    setBody(WidgetTexts::errorBody(language));
    setAccessibleDescription(bodyLabel()->text());
}

void ErrorState::showEvent(QShowEvent* event)
{
    EmptyState::showEvent(event);
    // A live region: the failure is announced when it appears.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace qb
