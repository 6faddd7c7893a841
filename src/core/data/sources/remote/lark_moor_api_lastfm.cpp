// The Last.fm connection.
#include "core/data/models/lastfm_connection.h"
#include "core/data/models/lastfm_recent_track.h"
#include "core/data/sources/remote/lark_moor_api.h"

#include "core/data/sources/remote/rest_core.h"
#include "core/data/sources/remote/web_url.h"

namespace qb {

namespace {

// Read by the watch and deleted by disconnectLastfm, so both have to name the same resource.
const QString connection = QStringLiteral("/lastfm/v1/connection");

} // namespace

QCoro::AsyncGenerator<LastfmConnection> LarkMoorAPI::watchLastfmConnection() const
{
    return _core->watchObject<LastfmConnection>(connection, LastfmConnection::fromJson);
}

QCoro::AsyncGenerator<QList<LastfmRecentTrack>> LarkMoorAPI::watchLastfmRecentTracks() const
{
    return _core->watchItems<LastfmRecentTrack>(QStringLiteral("/lastfm/v1/recent-tracks"),
                                                LastfmRecentTrack::fromJson);
}

// First half of the sign-in: the caller opens the returned page, and completeLastfmAuth is called
// afterwards. The link is checked inside the parser given to fetch, so no unchecked URL is
// returned.
QCoro::Task<QUrl> LarkMoorAPI::startLastfmAuth() const
{
    // The page is opened in the browser: a link that is not http or https is a malformed answer.
    co_return co_await _core->fetch<QUrl>(
        QStringLiteral("POST"), QStringLiteral("/lastfm/v1/auth/start"),
        [](const JsonValue& json) { return requireWebUrl(Json::call<QString>(json, "authUrl")); });
}

// Sends neither a body nor an argument, so nothing from the browser page passes through this call;
// the answer is read as the connection itself.
QCoro::Task<LastfmConnection> LarkMoorAPI::completeLastfmAuth() const
{
    co_return co_await _core->fetch<LastfmConnection>(
        QStringLiteral("POST"), QStringLiteral("/lastfm/v1/auth/complete"), LastfmConnection::fromJson);
}

QCoro::Task<> LarkMoorAPI::disconnectLastfm() const
{
    // An answer body is not turned into a LastfmConnection, so the caller learns only that the
    // call succeeded.
    co_await _send(QStringLiteral("DELETE"), connection);
    Log::info(QStringLiteral("[LarkMoorAPI] Last.fm disconnected"));
}

} // namespace qb
