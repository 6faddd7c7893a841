#pragma once

#include "http_middleware/byte_stream.h"
#include "http_middleware/http_headers.h"
#include "http_middleware/http_request.h"

#include <memory>
#include <optional>

namespace qb {

// An answer whose head has arrived and whose body is still to be read. The body is read once:
// copies of the response share it.
struct StreamedResponse {
    int statusCode = 0;
    HttpHeaders headers = {};
    std::optional<QString> reasonPhrase = {};
    std::optional<qint64> contentLength = {};
    bool isRedirect = false;
    bool persistentConnection = true;
    std::optional<HttpRequest> request = {}; // the request it answers
    std::shared_ptr<ByteStream> body = {};
};

} // namespace qb
