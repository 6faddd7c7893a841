#pragma once

#include "http_middleware/http_client.h"

#include <QList>
#include <memory>

namespace qb {

// Passes every request on to another client and records it as sent: what a chain really sent, which
// a server's count can overstate (the network stack resends a request transparently when a kept-alive
// connection closes under it).
class RecordingHttpClient final : public HttpClient {
public:
    explicit RecordingHttpClient(std::shared_ptr<HttpClient> inner) : _inner(std::move(inner)) {}

    const QList<HttpRequest>& requests() const { return _requests; }
    bool isClosed() const { return _closed; }

    [[nodiscard]] QCoro::Task<StreamedResponse> send(HttpRequest request) override
    {
        _requests.append(request);
        return _inner->send(std::move(request));
    }
    void close() override
    {
        _closed = true;
        _inner->close();
    }

private:
    std::shared_ptr<HttpClient> _inner;
    QList<HttpRequest> _requests;
    bool _closed = false;
};

} // namespace qb
