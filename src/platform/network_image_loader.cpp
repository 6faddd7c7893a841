/*
 * Downloads one web image per fetch() call and gives its whole body, or nothing on a failure. The
 * awaiting coroutine owns the reply, while three things can end it early: the byte cap, the
 * caller's stop token and a detached time-out. These hold it weakly, so none of them keeps it
 * alive after fetch() returns.
 */
#include "platform/network_image_loader.h"

#include "core/utils/async/spawn_detached.h"
#include "core/utils/web_address.h"
#include "platform/held_reply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace qb {

NetworkImageLoader::NetworkImageLoader(Sleeper& sleeper, Limits limits, ImageLoaderLimits memory)
    : ImageLoader(memory), _sleeper(sleeper), _limits(limits), _manager(std::make_unique<QNetworkAccessManager>())
{
}

NetworkImageLoader::~NetworkImageLoader() = default;

QCoro::Task<std::optional<QByteArray>> NetworkImageLoader::fetch(QUrl url, std::stop_token stop)
{
    if (!isWebUrl(url))
        co_return std::nullopt;
    const auto held = std::make_shared<HeldReply>(_manager->get(QNetworkRequest(url)));
    QNetworkReply* reply = held->get();
    const qint64 cap = _limits.bodyBytes;
    const std::weak_ptr<HeldReply> weak = held;
    // The declared length, or the bytes so far, passing the cap: nothing more is read.
    const auto overCap = [weak, reply, cap] {
        // A missing length header converts to 0 and passes, so the count of unread bytes has to
        // catch such a body as it arrives. With the default cap, 8388608 bytes pass and 8388609 do
        // not.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > cap || reply->bytesAvailable() > cap)
            if (const auto alive = weak.lock())
                alive->end();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, overCap);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, overCap);
    const std::stop_callback nobodyWaits(stop, [weak] {
        if (const auto alive = weak.lock())
            alive->end();
    });
    std::stop_source finished;
    spawnDetached(_expire(_sleeper, _limits.transfer, weak, finished.get_token()),
                  QStringLiteral("time out an image transfer"));

    const bool whole = co_await held->finished();
    // Tells the time-out task that the transfer is over, so it leaves the reply alone.
    finished.request_stop();
    if (!whole || reply->error() != QNetworkReply::NoError || reply->bytesAvailable() > cap)
        co_return std::nullopt;
    co_return reply->readAll();
}

QCoro::Task<> NetworkImageLoader::_expire(Sleeper& sleeper, std::chrono::milliseconds after,
                                          std::weak_ptr<HeldReply> reply, std::stop_token finished)
{
    co_await sleeper.sleep(after, finished);
    if (finished.stop_requested())
        co_return;
    if (const auto alive = reply.lock())
        alive->end();
}

} // namespace qb
