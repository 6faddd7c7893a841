#pragma once

#include "http_middleware/http_client.h"
#include "support/http/fake_http_client.h"

#include <QList>
#include <memory>
#include <optional>

namespace qb {

// Answers a test puts in place of the back end's for the requests that match a method and a URL path.
class ScriptedAnswers {
public:
    enum class Times { once, untilRemoved };

    // `status` nullopt fails the send with a TransportError instead of answering.
    void add(QString method, QString path, std::optional<int> status, QByteArray body, Times times);
    void remove(const QString& method, const QString& path);
    // The reply for `request`, taking a once-only entry out; the oldest matching entry answers first.
    std::optional<FakeHttpClient::Reply> take(const HttpRequest& request);

private:
    struct Entry {
        QString method;
        QString path;
        std::optional<int> status;
        QByteArray body;
        Times times;
    };
    QList<Entry> _entries;
};

// Answers from the script where it has an entry, and through `inner` otherwise.
class ScriptedHttpClient final : public HttpClient {
public:
    ScriptedHttpClient(std::shared_ptr<HttpClient> inner, std::shared_ptr<ScriptedAnswers> script)
        : _inner(std::move(inner)), _script(std::move(script))
    {
    }

    [[nodiscard]] QCoro::Task<StreamedResponse> send(HttpRequest request) override;
    void close() override
    {
        _inner->close();
        _scripted.close();
    }

private:
    std::shared_ptr<HttpClient> _inner;
    std::shared_ptr<ScriptedAnswers> _script;
    FakeHttpClient _scripted;
};

} // namespace qb
