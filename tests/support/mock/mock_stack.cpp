#include "support/mock/mock_stack.h"

#include "core/utils/async/worker_pool.h"
#include "support/await_task.h"
#include "support/http/settle.h"

#include <QCoreApplication>
#include <QThreadPool>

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
    // Loads the views started may still be posted, or on their way through the store and the chain a hop
    // per round: drain until three rounds in a row send nothing, so none reaches a back end that is gone.
    int quiet = 0;
    for (int round = 0; round < 50 && quiet < 3; ++round) {
        const qsizetype sent = received().size();
        QCoreApplication::processEvents();
        drainStore();
        settle(time);
        quiet = received().size() == sent ? quiet + 1 : 0;
    }
}

bool MockStack::workersBusy() const
{
    return database->busy() || workerPool().activeThreadCount() > 0;
}

void MockStack::drainStore()
{
    for (int round = 0; round < 3; ++round)
        awaitTask(database->drained());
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

void MockStack::expectAnswers(std::initializer_list<RouteCase> cases)
{
    for (const RouteCase& row : cases) {
        SCOPED_TRACE(
            (row.method + QLatin1Char(' ') + row.path + QLatin1Char(' ') + QString::fromUtf8(row.body)).toStdString());
        const MockAnswer answer = raw(request(row.method, row.path, row.body));
        EXPECT_EQ(answer.status, row.status);
        if (row.code.isEmpty())
            continue;
        const JsonValue problem = answer.json();
        EXPECT_EQ(problem.value("code", ""), row.code.toStdString());
        EXPECT_EQ(problem.value("detail", ""), row.detail.toStdString());
    }
}

QList<HttpRequest> MockStack::received() const
{
    QList<HttpRequest> all;
    for (const auto& backend : backends)
        all << backend->requests();
    return all;
}

int MockStack::sentTo(const QString& method, const QString& path) const
{
    const QList<HttpRequest> all = received();
    return int(std::count_if(all.cbegin(), all.cend(), [&](const HttpRequest& sent) {
        return sent.method == method && sent.url.path() == path;
    }));
}

void MockStack::useScenario(MockScenario chosen)
{
    awaitTask(scenario->restart(chosen));
}

void MockStack::script(QString method, QString path, int status, QByteArray body, Times times)
{
    scripted->add(std::move(method), std::move(path), status, std::move(body), times);
}

void MockStack::scriptTransportError(QString method, QString path, Times times)
{
    scripted->add(std::move(method), std::move(path), std::nullopt, {}, times);
}

void MockStack::unscript(const QString& method, const QString& path)
{
    scripted->remove(method, path);
}

QCoro::Task<std::optional<QString>> MockStack::refreshedToken()
{
    co_return QString::fromLatin1(kToken);
}

} // namespace qb
