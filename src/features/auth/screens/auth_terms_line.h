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

    // The two links, in reading order: assistive technology reads them as links of their own.
    static constexpr int linkCount = 2;
    QString linkText(int index) const;
    // The link the keyboard is on, or -1.
    int focusedLink() const;
    void activateLink(int index);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void compose();
    static void openLink(const QString& href);

    ScopeLink<ThemeScope> _theme;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
