#pragma once

#include "http_middleware/http_middleware.h"

#include <functional>

namespace qb {

// Puts default headers on each request; a header the request already has (in any letter case) is
// never replaced.
class HeadersMiddleware final : public HttpMiddleware {
public:
    using Provider = std::function<HttpHeaders(const HttpRequest&)>;
    using AsyncProvider = std::function<QCoro::Task<HttpHeaders>(HttpRequest)>;

    explicit HeadersMiddleware(HttpHeaders headers);
    explicit HeadersMiddleware(Provider provider);
    explicit HeadersMiddleware(AsyncProvider provider);

    [[nodiscard]] QCoro::Task<MiddlewareResponse> process(MiddlewareContext context, Next next) override;

private:
    static void _addMissing(HttpRequest& request, const HttpHeaders& headers);

    Provider _provider;
    AsyncProvider _asyncProvider;
};

} // namespace qb
