#pragma once

#include "features/auth/models/browser_intent.h"
#include "features/auth/models/sign_in_method.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace qb {

// The product web site's pages of a browser sign-in, as https addresses on its host.
class SignInPages {
public:
    explicit SignInPages(QString webHost);

    // "/auth/desktop" with provider, intent, port and state, in that order.
    QUrl signInPage(SignInMethod method, BrowserIntent intent, quint16 port, const QString& state) const;
    // "/auth/done", with the one parameter `error` when one is given.
    QUrl donePage(const std::optional<QString>& error = std::nullopt) const;

private:
    QUrl _page(const QString& path, const QList<std::pair<QString, QString>>& query) const;

    QString _webHost;
};

} // namespace qb
