/*
 * Converts platform links to and from JSON, singly and as whole lists, and hashes them over the
 * same fields that equality compares. The media reader hands its links array to the list
 * functions, which keep the order, so the first entry for a platform stays first. Empty optional
 * fields are left out on writing.
 */
#include "core/data/models/media_link.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"

namespace qb {

MediaLink MediaLink::fromJson(const JsonValue& json)
{
    MediaLink link;
    link.platformId = Json::call<QString>(json, "platformId");
    link.url = Json::call<QString>(json, "url");
    link.name = Json::call<std::optional<QString>>(json, "name");
    link.artistName = Json::call<std::optional<QString>>(json, "artistName");
    link.artworkUrl = Json::call<std::optional<QString>>(json, "artworkUrl");
    link.durationSeconds = Json::call<std::optional<qint64>>(json, "durationSeconds");
    return link;
}

JsonValue MediaLink::toJson() const
{
    JsonValue json = JsonValue::object();
    json["platformId"] = toJsonText(platformId);
    json["url"] = toJsonText(url);
    putIfPresent(json, "name", name);
    putIfPresent(json, "artistName", artistName);
    putIfPresent(json, "artworkUrl", artworkUrl);
    putIfPresent(json, "durationSeconds", durationSeconds);
    return json;
}

size_t qHash(const MediaLink& link, size_t seed) noexcept
{
    return qHashMulti(seed, link.platformId, link.url, optHash(link.name), optHash(link.artistName),
                      optHash(link.artworkUrl), optHash(link.durationSeconds));
}

QList<MediaLink> mediaLinksFromJson(const JsonValue& list)
{
    QList<MediaLink> links;
    links.reserve(qsizetype(list.size()));
    // One bad entry fails the whole list, since an exception from fromJson is not caught here.
    for (const auto& item : list)
        links.append(MediaLink::fromJson(item));
    return links;
}

JsonValue mediaLinksToJson(const QList<MediaLink>& links)
{
    // Made an array up front so that an empty list is still written as an array.
    JsonValue list = JsonValue::array();
    for (const auto& link : links)
        list.push_back(link.toJson());
    return list;
}

} // namespace qb
