#include "mock_stack.h"

#include "support/await_task.h"
#include "support/http/settle.h"

#include <QCoreApplication>

namespace qb {

namespace {

QCoro::Task<MockAnswer> readAnswer(std::shared_ptr<MiddlewareClient> client, HttpRequest request)
{
    const StreamedResponse response = co_await client->send(std::move(request));
    const CachedResponse whole = co_await CachedResponse::fromStreamedResponse(response);
    co_return MockAnswer{whole.statusCode, whole.body, whole.headers, response.contentLength};
}

} // namespace

void MockStack::TearDown()
{
    delays.endAll();
    settle(time);
}

HttpRequest MockStack::request(QString method, const QString& path, QByteArray body, std::optional<QString> contentType)
{
    HttpRequest built{.method = std::move(method), .url = QUrl(mockOrigin() + path), .body = std::move(body)};
    if (contentType && !built.body.isEmpty())
        built.headers.set(QStringLiteral("Content-Type"), *contentType);
    return built;
}

MockAnswer MockStack::raw(HttpRequest request)
{
    return awaitTask(readAnswer(bare(), std::move(request)));
}

MockAnswer MockStack::call(HttpRequest request)
{
    return awaitTask(readAnswer(larkmoor(), std::move(request)));
}

QList<HttpRequest> MockStack::received() const
{
    QList<HttpRequest> all;
    for (const auto& backend : backends)
        all << backend->requests();
    return all;
}

QCoro::Task<std::optional<QString>> MockStack::refreshedToken()
{
    co_return QString::fromLatin1(kToken);
}

} // namespace qb
