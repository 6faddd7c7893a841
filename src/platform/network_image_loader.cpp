#include "platform/network_image_loader.h"

#include "core/utils/async/spawn_detached.h"
#include "core/utils/web_address.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace qb {

namespace {

// On a later pass of the event loop: abort() finishes the reply at once, which would resume the fetch
// inside whoever asked for the abort (a row being destroyed, a progress signal of the reply itself).
void abortSoon(const QPointer<QNetworkReply>& reply)
{
    if (reply)
        QMetaObject::invokeMethod(reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
}

} // namespace

NetworkImageLoader::NetworkImageLoader(Sleeper& sleeper, Limits limits, ImageLoaderLimits memory)
    : ImageLoader(memory), _sleeper(sleeper), _limits(limits), _manager(std::make_unique<QNetworkAccessManager>())
{
}

NetworkImageLoader::~NetworkImageLoader() = default;

QCoro::Task<std::optional<QByteArray>> NetworkImageLoader::fetch(QUrl url, std::stop_token stop)
{
    if (!isWebUrl(url))
        co_return std::nullopt;
    QPointer<QNetworkReply> reply = _manager->get(QNetworkRequest(url));
    const qint64 cap = _limits.bodyBytes;
    // The declared length, or the bytes so far, passing the cap: nothing more is read.
    const auto overCap = [reply, cap] {
        if (reply &&
            (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > cap || reply->bytesAvailable() > cap))
            abortSoon(reply);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, overCap);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, overCap);
    const std::stop_callback nobodyWaits(stop, [reply] { abortSoon(reply); });
    std::stop_source finished;
    spawnDetached(_expire(_sleeper, _limits.transfer, reply, finished.get_token()),
                  QStringLiteral("time out an image transfer"));

    auto awaitable = qCoro(reply.get());
    co_await awaitable.waitForFinished();
    finished.request_stop();
    if (!reply)
        co_return std::nullopt;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || reply->bytesAvailable() > cap)
        co_return std::nullopt;
    co_return reply->readAll();
}

QCoro::Task<> NetworkImageLoader::_expire(Sleeper& sleeper, std::chrono::milliseconds after,
                                          QPointer<QNetworkReply> reply, std::stop_token finished)
{
    co_await sleeper.sleep(after, finished);
    if (!finished.stop_requested())
        abortSoon(reply);
}

} // namespace qb
