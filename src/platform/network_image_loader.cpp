#include "platform/network_image_loader.h"

#include "core/utils/web_address.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace qb {

NetworkImageLoader::NetworkImageLoader() : _manager(std::make_unique<QNetworkAccessManager>())
{
}

NetworkImageLoader::~NetworkImageLoader() = default;

QCoro::Task<std::optional<QByteArray>> NetworkImageLoader::fetch(QUrl url)
{
    if (!isWebUrl(url))
        co_return std::nullopt;
    QPointer<QNetworkReply> reply = _manager->get(QNetworkRequest(url));
    auto awaitable = qCoro(reply.get());
    co_await awaitable.waitForFinished();
    if (!reply)
        co_return std::nullopt;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    co_return reply->readAll();
}

} // namespace qb
