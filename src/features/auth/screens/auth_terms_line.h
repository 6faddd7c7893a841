#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "core/app/theme/theme_scope.h"

#include <QLabel>

namespace qb {

// "By continuing, you agree to our Terms of Service and Privacy Policy": rich text we compose (every
// inserted text escaped), whose two links open the site's pages in the browser and are reachable by
// keyboard. It never opens a link itself.
class AuthTermsLine : public QLabel {
    Q_OBJECT
public:
    static constexpr const char* termsHref = "terms";
    static constexpr const char* privacyHref = "privacy";

    explicit AuthTermsLine(QWidget* parent = nullptr);

private:
    void compose();
    static void openLink(const QString& href);

    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
