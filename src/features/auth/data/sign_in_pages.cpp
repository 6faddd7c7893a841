#include "features/auth/data/sign_in_pages.h"

namespace qb {

SignInPages::SignInPages(QString webHost) : _webHost(std::move(webHost))
{
}

QUrl SignInPages::signInPage(SignInMethod method, BrowserIntent intent, quint16 port, const QString& state) const
{
    return _page(QStringLiteral("/auth/desktop"), {{QStringLiteral("provider"), toName(method)},
                                                   {QStringLiteral("intent"), toName(intent)},
                                                   {QStringLiteral("port"), QString::number(port)},
                                                   {QStringLiteral("state"), state}});
}

QUrl SignInPages::donePage(const std::optional<QString>& error) const
{
    if (!error)
        return _page(QStringLiteral("/auth/done"), {});
    return _page(QStringLiteral("/auth/done"), {{QStringLiteral("error"), *error}});
}

QUrl SignInPages::_page(const QString& path, const QList<std::pair<QString, QString>>& query) const
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(_webHost);
    url.setPath(path);
    // Each key and value percent-encoded as a query component; QUrlQuery would leave "+" and "&" ambiguous.
    QByteArray text;
    for (const auto& [key, value] : query) {
        if (!text.isEmpty())
            text += '&';
        text += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    if (!text.isEmpty())
        url.setQuery(QString::fromLatin1(text));
    return url;
}

} // namespace qb
