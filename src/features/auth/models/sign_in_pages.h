#pragma once

#include "features/auth/models/browser_intent.h"
#include "features/auth/models/sign_in_method.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace qb {

// The product web site's pages of a browser sign-in, as the application's site links build them.
struct SignInPages {
    // "/auth/desktop" with provider, intent, port and state, in that order.
    std::function<QUrl(SignInMethod method, BrowserIntent intent, quint16 port, const QString& state)> signInPage;
    // "/auth/done", with the one parameter `error` when one is given.
    std::function<QUrl(const std::optional<QString>& error)> donePage;
};

} // namespace qb
