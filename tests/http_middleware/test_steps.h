#pragma once

#include "http_middleware/cached_response.h"
#include "http_middleware/http_middleware.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace qb {

inline HttpRequest getRequest(const QString& url = QStringLiteral("https://api.test/items"))
{
    return HttpRequest{.method = QStringLiteral("GET"), .url = QUrl(url)};
}

inline CachedResponse cachedAnswer(int status, QByteArray body)
{
    CachedResponse response;
    response.statusCode = status;
    response.body = std::move(body);
    return response;
}

// Writes "<name>>" to the log on the way in and "<<name>" on the way out, and keeps every context it saw.
class RecordingStep final : public HttpMiddleware {
public:
    RecordingStep(QString name, QStringList* log) : _name(std::move(name)), _log(log) {}

    QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override
    {
        _log->append(_name + QLatin1Char('>'));
        seen.append(context);
        MiddlewareResponse result = co_await next(context);
        _log->append(QLatin1Char('<') + _name);
        co_return result;
    }

    void onBackgroundError(const MiddlewareContext& context) override
    {
        _log->append(QStringLiteral("hook ") + _name);
        failedInBackground.append(context);
        if (throwFromHook)
            throwFromHook();
    }

    QList<MiddlewareContext> seen;
    QList<MiddlewareContext> failedInBackground;
    std::function<void()> throwFromHook;

private:
    QString _name;
    QStringList* _log;
};

// Calls the rest of the chain twice, as a retry does, and returns the second answer.
class TwiceStep final : public HttpMiddleware {
public:
    QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override
    {
        MiddlewareResponse first = co_await next(context);
        co_await ByteStream::drain(first.response.body);
        const MiddlewareContext again = context.copyWith(MiddlewareContext::cloneRequest(context.request()));
        co_return co_await next(again);
    }
};

// Stands in for the response store: answers from `stored` and hands back a revalidation, which it
// runs through the rest of the chain and keeps in `stored`.
class StoreStep final : public HttpMiddleware {
public:
    explicit StoreStep(std::optional<CachedResponse> answer) : stored(std::move(answer)) {}

    QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override
    {
        if (context.isBackground()) {
            MiddlewareResponse result = co_await next(context);
            CachedResponse fresh = co_await CachedResponse::fromStreamedResponse(result.response);
            stored = fresh;
            ++revalidations;
            co_return MiddlewareResponse{fresh.toStreamedResponse(context.request()), std::nullopt};
        }
        if (!stored)
            co_return co_await next(context);
        context.markAsFromCache();
        std::optional<MiddlewareContext> continuation;
        if (revalidate)
            continuation = context.copyForBackground();
        co_return MiddlewareResponse{stored->toStreamedResponse(context.request()), continuation};
    }

    std::optional<CachedResponse> stored;
    bool revalidate = true;
    int revalidations = 0;
};

} // namespace qb
