#pragma once

#include "http_middleware/http_client.h"
#include "http_middleware/queued_byte_stream.h"

#include <QList>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

namespace qb {

// An inner client that answers from a script, for tests of chain logic. It records every request
// as sent and honours abort triggers while an answer is delayed.
class FakeHttpClient final : public HttpClient {
public:
    struct Reply {
        int status = 200;
        QByteArray body = {};
        HttpHeaders headers = {};
        std::exception_ptr error = {};                 // fail the send with this instead of answering
        std::chrono::milliseconds delay{0};            // before the head, through Sleeper::current()
        std::shared_ptr<QueuedByteStream> stream = {}; // a body the test feeds, in place of `body`
    };

    // Answers in the order queued; once the queue is empty, with `otherwise`.
    void enqueue(Reply reply) { _queue.append(std::move(reply)); }
    Reply otherwise;
    // When set, answers every request in place of the queue and `otherwise`.
    std::function<Reply(const HttpRequest&)> answer;

    const QList<HttpRequest>& requests() const { return _requests; }
    // Sends given up through their abort trigger while still waiting for their answer.
    int aborted() const { return *_aborted; }
    bool isClosed() const { return _closed; }

    [[nodiscard]] QCoro::Task<StreamedResponse> send(HttpRequest request) override;
    void close() override { _closed = true; }

private:
    QList<Reply> _queue;
    QList<HttpRequest> _requests;
    std::shared_ptr<int> _aborted = std::make_shared<int>(0);
    bool _closed = false;
};

} // namespace qb
