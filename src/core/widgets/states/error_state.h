#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/states/empty_state.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/lucide_glyphs.h"

#include <functional>

namespace qb {

class StateAction;

// What a screen shows when its first load failed: the alert icon in the error colour, the caller's
// title, a fixed body in the user's language and a retry action. Assistive technology hears it as an
// alert (a live region) when it appears. Its texts are read again on every language change.
class ErrorState : public EmptyState, public KitAccessibleControl {
    Q_OBJECT
public:
    static constexpr char32_t alertGlyph = LucideGlyph::circleAlert;

    using Text = std::function<QString()>;

    ErrorState(Text title, std::function<void()> onRetry, Text retryLabel, QWidget* parent = nullptr);
    // Texts that a screen builds anew in another language.
    ErrorState(const QString& title, std::function<void()> onRetry, const QString& retryLabel,
               QWidget* parent = nullptr);

    StateAction* retryAction() const { return _retry; }

    QAccessible::Role accessibleRole() const override { return QAccessible::AlertMessage; }
    QString accessibleText() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void relabel(Language language);

    Text _titleText;
    Text _retryText;
    StateAction* _retry;
    ScopeLink<AppLocalizationsScope> _localizations;
};

} // namespace qb
