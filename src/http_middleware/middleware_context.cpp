#include "http_middleware/middleware_context.h"

#include "http_middleware/url_text.h"

#include <QStringList>

namespace qb {

namespace {

const QString fromCacheKey = QStringLiteral("_isFromCache");
const QString backgroundKey = QStringLiteral("_isBackground");

bool isTrue(const QVariantMap& metadata, const QString& key)
{
    const QVariant value = metadata.value(key);
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

MiddlewareContext::MiddlewareContext(HttpRequest request, QVariantMap metadata)
    : _state(std::make_shared<State>(State{std::move(request), std::move(metadata), nullptr}))
{
}

bool MiddlewareContext::isFromCache() const
{
    return isTrue(metadata(), fromCacheKey);
}

void MiddlewareContext::markAsFromCache()
{
    metadata().insert(fromCacheKey, true);
}

bool MiddlewareContext::isBackground() const
{
    return isTrue(metadata(), backgroundKey);
}

void MiddlewareContext::markAsBackground()
{
    metadata().insert(backgroundKey, true);
}

MiddlewareContext MiddlewareContext::copyWith(HttpRequest request) const
{
    MiddlewareContext copy(std::move(request), metadata());
    copy.setLease(lease());
    return copy;
}

HttpRequest MiddlewareContext::cloneRequest(const HttpRequest& request)
{
    return HttpRequest{.method = request.method,
                       .url = request.url,
                       .headers = request.headers,
                       .body = request.body,
                       .followRedirects = true,
                       .maxRedirects = 5,
                       .persistentConnection = true};
}

MiddlewareContext MiddlewareContext::copyForBackground() const
{
    QVariantMap copied = metadata();
    copied.remove(fromCacheKey);
    MiddlewareContext copy(cloneRequest(request()), std::move(copied));
    copy.setLease(lease());
    return copy;
}

QString MiddlewareContext::toString() const
{
    QStringList entries;
    for (auto it = metadata().cbegin(); it != metadata().cend(); ++it)
        entries << it.key() + QStringLiteral(": ") + it.value().toString();
    return QStringLiteral("MiddlewareContext(request: %1 %2, metadata: {%3})")
        .arg(request().method, urlWithoutCredentials(request().url), entries.join(QStringLiteral(", ")));
}

} // namespace qb
