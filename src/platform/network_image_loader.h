#pragma once

#include "platform/image_loader.h"

#include <memory>

class QNetworkAccessManager;

namespace qb {

// Fetches http(s) images through a plain network client of its own: no middleware and no header of
// the API, so no bearer ever reaches an image host. Any other scheme is refused without a request.
class NetworkImageLoader final : public ImageLoader {
public:
    NetworkImageLoader();
    ~NetworkImageLoader() override;

protected:
    QCoro::Task<std::optional<QByteArray>> fetch(QUrl url) override;

private:
    std::unique_ptr<QNetworkAccessManager> _manager;
};

} // namespace qb
