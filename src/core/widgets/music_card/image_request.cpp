#include "core/widgets/music_card/image_request.h"

#include "core/utils/async/spawn_detached.h"
#include "platform/image_loader.h"

#include <QPointer>

namespace qb {

namespace {

QCoro::Task<> loadFor(QPointer<QObject> owner, QUrl url, int side, qreal dpr,
                      std::function<void(const QImage&)> arrived)
{
    const std::optional<QImage> image = co_await ImageLoader::current().load(url, side, dpr);
    if (!owner || !image)
        co_return;
    arrived(*image);
}

} // namespace

bool requestImage(QObject* owner, const QUrl& url, int side, qreal dpr, std::function<void(const QImage&)> arrived)
{
    if (const auto held = ImageLoader::current().cached(url, side, dpr)) {
        arrived(*held);
        return true;
    }
    spawnDetached(loadFor(owner, url, side, dpr, std::move(arrived)), QStringLiteral("load an image"));
    return false;
}

} // namespace qb
