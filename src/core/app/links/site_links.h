#pragma once

#include "features/auth/models/browser_intent.h"
#include "features/auth/models/sign_in_method.h"
#include "features/auth/models/sign_in_pages.h"

#include <QCoroTask>
#include <QUrl>
#include <optional>

namespace qb {

// The product web site's addresses, on the configured web origin (AppConfig), and the one way of
// opening a web address in the user's browser.
class SiteLinks {
public:
    SiteLinks() = delete;

    static QUrl privacyPolicy();  // "/privacy"
    static QUrl termsOfService(); // "/terms"
    // "/auth/desktop?provider=…&intent=…&port=…&state=…", in that order.
    static QUrl desktopSignIn(SignInMethod method, BrowserIntent intent, int port, const QString& state);
    // "/auth/done", with "?error=…" only when there is an error text.
    static QUrl desktopSignInDone(const std::optional<QString>& error = std::nullopt);
    // The two pages above, as the browser sign-in takes them.
    static SignInPages signInPages();

    // Only https and http addresses go to the browser; anything else (the back end hands some out)
    // answers false without reaching the system and is logged with its scheme and host only.
    [[nodiscard]] static QCoro::Task<bool> open(QUrl uri);
};

} // namespace qb
