#include "core/data/models/track_search_result.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"
#include "core/data/models/no_link_error.h"

namespace qb {

TrackSearchResult TrackSearchResult::fromJson(const JsonValue& json)
{
    TrackSearchResult result;
    result.name = Json::call<QString>(json, "name");
    result.artistName = Json::call<QString>(json, "artistName");
    result.artworkUrl = Json::call<std::optional<QString>>(json, "artworkUrl");
    result.durationSeconds = Json::call<std::optional<qint64>>(json, "durationSeconds");
    result.isrc = Json::call<std::optional<QString>>(json, "isrc");
    result.links = Json::parseJsonList<QList<MediaLink>>(json, "links", mediaLinksFromJson);
    return result;
}

JsonValue TrackSearchResult::toJson() const
{
    JsonValue json = JsonValue::object();
    json["name"] = toJsonText(name);
    json["artistName"] = toJsonText(artistName);
    putIfPresent(json, "artworkUrl", artworkUrl);
    putIfPresent(json, "durationSeconds", durationSeconds);
    putIfPresent(json, "isrc", isrc);
    json["links"] = mediaLinksToJson(links);
    return json;
}

QString TrackSearchResult::resolveUrl() const
{
    if (links.isEmpty())
        throw NoLinkError();
    return links.first().url;
}

QString TrackSearchResult::matchKeyOf(const QString& name, const QString& artistName)
{
    return name.trimmed().toLower() + QLatin1Char('|') + artistName.trimmed().toLower();
}

size_t qHash(const TrackSearchResult& r, size_t seed) noexcept
{
    return qHashMulti(seed, r.name, r.artistName, optHash(r.artworkUrl), optHash(r.durationSeconds), optHash(r.isrc),
                      qHashRange(r.links.begin(), r.links.end()));
}

} // namespace qb
