#pragma once

#include "http_middleware/http_client.h"
#include "http_middleware/http_middleware.h"
#include "http_middleware/watch_event.h"

#include <QCoroAsyncGenerator>
#include <QList>
#include <memory>

namespace qb {

class MiddlewareChain;

// An HTTP client that runs every request through a fixed list of middlewares (the first one
// outermost) before the inner client sends it, and runs background continuations (revalidations)
// after handing the answer over.
//
//   StreamedResponse response = co_await client.send(request);
//   QCORO_FOREACH(const WatchEvent& event, client.watchGet(url)) { … }   // one or two events
class MiddlewareClient final : public HttpClient {
public:
    MiddlewareClient(std::shared_ptr<HttpClient> inner, QList<std::shared_ptr<HttpMiddleware>> middlewares);

    // The answer as soon as the chain has it; a background continuation runs on by itself, and its
    // failure reaches only the middlewares' onBackgroundError.
    [[nodiscard]] QCoro::Task<StreamedResponse> send(HttpRequest request) override;
    // As send, the body read whole, with where the answer came from (the source a watch's first event
    // would carry).
    [[nodiscard]] QCoro::Task<WatchEvent> sendWhole(HttpRequest request);
    // At most two events: the first answer (stored or fresh), then the revalidated answer when its
    // status or bytes differ. Nothing is sent before the stream is read; a reader that stops early
    // does not stop a revalidation. Errors end the stream.
    [[nodiscard]] QCoro::AsyncGenerator<WatchEvent> watch(HttpRequest request);
    [[nodiscard]] QCoro::AsyncGenerator<WatchEvent> watchGet(QUrl url);
    void close() override;
    // Whether close() was called on this client.
    bool isClosed() const { return _closed; }

private:
    std::shared_ptr<const MiddlewareChain> _chain;
    bool _closed = false;
};

} // namespace qb
