/*
 * Answers an image request from the loader's cache before returning, or through a detached
 * coroutine tied to an owner object. ImageRequestOwner destroys the previous owner on each
 * renewal, which requests a stop and drops any late answer.
 */
#include "core/widgets/music_card/image_request.h"

#include "core/utils/async/spawn_detached.h"
#include "platform/image_loader.h"

#include <QPointer>

namespace qb {

namespace {

QCoro::Task<> loadFor(QPointer<QObject> owner, QUrl url, int side, qreal dpr, std::stop_token ownerGone,
                      std::function<void(const QImage&)> arrived)
{
    const std::optional<QImage> image = co_await ImageLoader::current().load(url, side, dpr, ownerGone);
    // The owner can be destroyed while the load is awaited, so it is checked again before the
    // callback runs.
    if (!owner || !image)
        co_return;
    arrived(*image);
}

} // namespace

QObject* ImageRequestOwner::renew()
{
    end();
    // Parented to the view, so destroying the view also ends the request.
    _current = new QObject(_view);
    return _current;
}

void ImageRequestOwner::end()
{
    delete _current;
}

std::stop_token stopsWith(QObject* owner)
{
    std::stop_source gone;
    QObject::connect(owner, &QObject::destroyed, [gone]() mutable { gone.request_stop(); });
    return gone.get_token();
}

bool requestImage(QObject* owner, const QUrl& url, int side, qreal dpr, std::function<void(const QImage&)> arrived)
{
    if (const auto held = ImageLoader::current().cached(url, side, dpr)) {
        arrived(*held);
        return true;
    }
    // The load stops with its owner: a row the list dropped leaves the fetch, which ends once nobody waits.
    spawnDetached(loadFor(owner, url, side, dpr, stopsWith(owner), std::move(arrived)),
                  QStringLiteral("load an image"));
    return false;
}

} // namespace qb
