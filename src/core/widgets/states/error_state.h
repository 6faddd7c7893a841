#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/widgets/states/empty_state.h"
#include "desktop_kit/kit_accessible.h"
#include "desktop_kit/lucide_glyphs.h"

#include <functional>

namespace qb {

// What a screen shows when its first load failed: the alert icon in the error colour, the caller's
// title, a fixed body in the user's language and a retry action. Assistive technology hears it as an
// alert (a live region) when it appears.
class ErrorState : public EmptyState, public KitAccessibleControl {
    Q_OBJECT
public:
    static constexpr char32_t alertGlyph = LucideGlyph::circleAlert;

    ErrorState(const QString& title, std::function<void()> onRetry, const QString& retryLabel,
               QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::AlertMessage; }
    QString accessibleText() const override { return _title; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString _title;
    ScopeLink<AppLocalizationsScope> _localizations;
};

} // namespace qb
