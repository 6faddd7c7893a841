#include "core/app/links/site_links.h"

#include "core/app/config/app_config.h"
#include "core/utils/logging/log.h"
#include "platform/url_opener.h"

#include <utility>

namespace qb {

namespace {

using QueryItems = std::initializer_list<std::pair<QString, QString>>;

// Every value percent-encoded as a query component (a space is "%20"), in the order given.
QUrl siteUrl(const QString& path, QueryItems query = {})
{
    QUrl url = AppConfig::current().webOrigin;
    url.setPath(path);
    QByteArray encoded;
    for (const auto& [name, value] : query) {
        if (!encoded.isEmpty())
            encoded += '&';
        encoded += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    if (!encoded.isEmpty())
        url.setQuery(QString::fromLatin1(encoded), QUrl::StrictMode);
    return url;
}

} // namespace

QUrl SiteLinks::privacyPolicy()
{
    return siteUrl(QStringLiteral("/privacy"));
}

QUrl SiteLinks::termsOfService()
{
    return siteUrl(QStringLiteral("/terms"));
}

QUrl SiteLinks::desktopSignIn(SignInMethod method, BrowserIntent intent, int port, const QString& state)
{
    return siteUrl(QStringLiteral("/auth/desktop"), {{QStringLiteral("provider"), toName(method)},
                                                     {QStringLiteral("intent"), toName(intent)},
                                                     {QStringLiteral("port"), QString::number(port)},
                                                     {QStringLiteral("state"), state}});
}

QUrl SiteLinks::desktopSignInDone(const std::optional<QString>& error)
{
    if (!error)
        return siteUrl(QStringLiteral("/auth/done"));
    return siteUrl(QStringLiteral("/auth/done"), {{QStringLiteral("error"), *error}});
}

SignInPages SiteLinks::signInPages()
{
    return {.signInPage = desktopSignIn,
            .donePage = [](const std::optional<QString>& error) { return desktopSignInDone(error); }};
}

QCoro::Task<bool> SiteLinks::open(QUrl uri)
{
    if (uri.scheme() != QLatin1String("https") && uri.scheme() != QLatin1String("http")) {
        Log::warning(QStringLiteral("[SiteLinks] Not opening a link with the scheme \"%1\" on the host \"%2\"")
                         .arg(uri.scheme(), uri.host()));
        co_return false;
    }
    co_return co_await UrlOpener::current().open(std::move(uri));
}

} // namespace qb
