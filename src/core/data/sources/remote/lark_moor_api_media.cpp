// Media resolution and polling, the catalog search and the platforms.
#include "core/data/models/media.h"
#include "core/data/models/platform.h"
#include "core/data/models/track_search_result.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "features/composer/models/previous_send.h"

#include "core/data/sources/remote/rest_core.h"

namespace qb {

namespace {

const QString media = QStringLiteral("/media/v1");

} // namespace

QCoro::Task<Media> LarkMoorAPI::resolveMediaUrl(QString link) const
{
    co_return co_await _core->fetch<Media>(QStringLiteral("POST"), media + QStringLiteral("/resolve"), Media::fromJson,
                                           jsonMember("url", link.trimmed().toStdString()));
}

QCoro::Task<Media> LarkMoorAPI::getMedia(QString mediaId) const
{
    const QString path = media + idSegment(mediaId);
    co_return co_await _core->fetch<Media>(QStringLiteral("GET"), path, Media::fromJson, std::nullopt, true);
}

QCoro::Task<Media> LarkMoorAPI::awaitMediaReady(Media known, AbandonCheck abandoned) const
{
    if (known.status() != MediaStatus::pending)
        co_return known;
    const QString id = known.id();
    for (const std::chrono::milliseconds wait : mediaPollWaits) {
        co_await _sleeper.sleep(wait);
        if (abandoned()) {
            Log::debug(QStringLiteral("[LarkMoorAPI] Media %1 polling abandoned").arg(id));
            co_return known;
        }
        const Media fetched = co_await getMedia(id);
        if (fetched.status() != MediaStatus::pending)
            co_return fetched;
        known = fetched;
    }
    Log::warning(QStringLiteral("[LarkMoorAPI] Media %1 still pending after polling").arg(id));
    co_return known;
}

QCoro::AsyncGenerator<QList<PreviousSend>> LarkMoorAPI::watchMediaSends(QString mediaId) const
{
    const QString path = media + idSegment(mediaId) + QStringLiteral("/sends");
    auto lists = _core->watchItems<PreviousSend>(path, PreviousSend::fromJson);
    QCORO_FOREACH(QList<PreviousSend> items, lists)
    {
        co_yield items;
    }
}

QCoro::Task<QList<TrackSearchResult>> LarkMoorAPI::searchTracks(QString query) const
{
    const QString path = QStringLiteral("/tracks/v1/search?q=") + queryComponent(query.trimmed());
    const JsonValue firstPage = co_await _core->callForBody(QStringLiteral("GET"), path, std::nullopt, true);
    co_return RestCore::parsePage<TrackSearchResult>(firstPage, path, TrackSearchResult::fromJson).items;
}

QCoro::AsyncGenerator<QList<Platform>> LarkMoorAPI::watchPlatforms() const
{
    return _core->watchItems<Platform>(QStringLiteral("/platforms/v1"), Platform::fromJson);
}

QCoro::Task<QList<Platform>> LarkMoorAPI::getPlatforms() const
{
    auto lists = watchPlatforms();
    auto first = co_await lists.begin();
    // Leaving cancels the watch.
    if (first == lists.end())
        co_return QList<Platform>{};
    co_return *first;
}

} // namespace qb
