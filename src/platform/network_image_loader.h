#pragma once

#include "core/utils/async/sleeper.h"
#include "platform/image_loader.h"

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace qb {

class HeldReply;

struct NetworkImageLimits {
    qint64 bodyBytes = 8 * 1024 * 1024;
    std::chrono::milliseconds transfer = std::chrono::seconds(30); // from the request to the body's end
};

// Fetches http(s) images through a plain network client of its own: no middleware and no header of
// the API, so no bearer ever reaches an image host. Any other scheme is refused without a request. A
// body over the byte cap, or a transfer that has not ended within the time-out, is a failed load.
class NetworkImageLoader final : public ImageLoader {
public:
    using Limits = NetworkImageLimits;

    explicit NetworkImageLoader(Sleeper& sleeper = Sleeper::current(), Limits limits = {},
                                ImageLoaderLimits memory = {});
    ~NetworkImageLoader() override;

protected:
    QCoro::Task<std::optional<QByteArray>> fetch(QUrl url, std::stop_token stop) override;

private:
    static QCoro::Task<> _expire(Sleeper& sleeper, std::chrono::milliseconds after, std::weak_ptr<HeldReply> reply,
                                 std::stop_token finished);

    Sleeper& _sleeper;
    Limits _limits;
    std::unique_ptr<QNetworkAccessManager> _manager;
};

} // namespace qb
