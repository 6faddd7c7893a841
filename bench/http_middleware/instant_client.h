#pragma once

#include "http_middleware/http_client.h"
#include "http_middleware/memory_byte_stream.h"

namespace qb {

// An inner client that answers every request at once with the same 200 answer.
class InstantClient final : public HttpClient {
public:
    explicit InstantClient(QByteArray body) : _body(std::move(body)) {}

    QCoro::Task<StreamedResponse> send(HttpRequest request) override
    {
        StreamedResponse response;
        response.statusCode = 200;
        response.headers = _headers;
        response.contentLength = _body.size();
        response.request = std::move(request);
        response.body = std::make_shared<MemoryByteStream>(_body);
        co_return response;
    }
    void close() override {}

private:
    HttpHeaders _headers{{"Content-Type", "application/json"}};
    QByteArray _body;
};

} // namespace qb
