#pragma once

#include "http_middleware/http_client.h"

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace qb {

// The HTTP client of the platform, over QNetworkAccessManager. Follows redirects only within the
// request's origin (at most the request's limit), so a bearer token or a body never reaches another
// origin; never ignores TLS errors; keeps no cookies. Lives on the UI thread.
class PlatformHttpClient final : public HttpClient {
public:
    PlatformHttpClient();
    ~PlatformHttpClient() override;

    [[nodiscard]] QCoro::Task<StreamedResponse> send(HttpRequest request) override;
    void close() override { _closed = true; }

private:
    QNetworkReply* _dispatch(const HttpRequest& request);

    std::unique_ptr<QNetworkAccessManager> _manager;
    bool _closed = false;
};

} // namespace qb
