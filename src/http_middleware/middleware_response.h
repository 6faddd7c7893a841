#pragma once

#include "http_middleware/middleware_context.h"
#include "http_middleware/streamed_response.h"

#include <optional>

namespace qb {

// What every step of the chain returns: the answer, and possibly a context that the client must run
// through the whole chain once more in the background after handing the answer over.
struct MiddlewareResponse {
    StreamedResponse response;
    std::optional<MiddlewareContext> backgroundContinuation;

    // "MiddlewareResponse(status: <status>, hasBackgroundContinuation: <true|false>)"
    QString toString() const;
};

} // namespace qb
