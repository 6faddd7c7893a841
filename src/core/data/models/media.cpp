/*
 * Reads, writes, copies and hashes tracks and albums, and the Media variant that holds one of
 * them. Media::fromJson picks the payload reader from the kind tag, and writeInto writes the same
 * tag and payload key back. The payload readers fill the shared fields in two steps with the
 * kind's own fields in between, while the writers put the shared fields first. Copies with changes
 * leave the original as it was.
 */
#include "core/data/models/media.h"

#include "core/data/models/hashing.h"
#include "core/data/models/json_fields.h"
#include "json/format_error.h"

namespace qb {

namespace {

// Split from readTrailingFields so that a kind's own keys are read in between; when several keys
// are bad, this order decides which error is raised first.
void readLeadingFields(MediaFields& media, const JsonValue& json)
{
    media.id = Json::call<QString>(json, "id");
    media.status =
        fromName<MediaStatus>(Json::call<std::optional<QString>>(json, "status")).value_or(MediaStatus::pending);
    media.name = Json::call<std::optional<QString>>(json, "name");
    media.artistName = Json::call<std::optional<QString>>(json, "artistName");
    media.artworkUrl = Json::call<std::optional<QString>>(json, "artworkUrl");
}

void readTrailingFields(MediaFields& media, const JsonValue& json)
{
    media.sourcePlatformId = Json::call<std::optional<QString>>(json, "sourcePlatformId");
    media.trending = Json::call<std::optional<bool>>(json, "trending").value_or(false);
    media.links =
        Json::parseJsonList<QList<MediaLink>>(json, "links", mediaLinksFromJson, [] { return QList<MediaLink>{}; });
}

void writeFields(JsonValue& json, const MediaFields& media)
{
    json["id"] = toJsonText(media.id);
    json["status"] = toJsonText(toName(media.status));
    putIfPresent(json, "name", media.name);
    putIfPresent(json, "artistName", media.artistName);
    putIfPresent(json, "artworkUrl", media.artworkUrl);
    putIfPresent(json, "sourcePlatformId", media.sourcePlatformId);
    putIfTrue(json, "trending", media.trending);
    // Written even when the list is empty, unlike the optional keys above.
    json["links"] = mediaLinksToJson(media.links);
}

// A date, or a date-time whose calendar date (in the zone the text gives) is kept.
std::optional<QDate> readReleaseDate(const JsonValue& json)
{
    const auto text = Json::call<std::optional<QString>>(json, "releaseDate");
    if (!text)
        return std::nullopt;
    // A malformed date leaves the album undated instead of failing the read.
    const auto time = Timestamp::parse(*text);
    if (!time)
        return std::nullopt;
    // No zone conversion comes first, as it could move the day: 23:30 on 1 March at -05:00 is
    // already 2 March in UTC, yet 1 March is kept.
    return time->date();
}

Album albumFromPayload(const JsonValue& json)
{
    Album album;
    readLeadingFields(album, json);
    album.trackCount = Json::call<std::optional<qint64>>(json, "trackCount");
    album.releaseDate = readReleaseDate(json);
    readTrailingFields(album, json);
    return album;
}

JsonValue albumPayload(const Album& album)
{
    JsonValue json = JsonValue::object();
    writeFields(json, album);
    putIfPresent(json, "trackCount", album.trackCount);
    if (album.releaseDate)
        json["releaseDate"] = toJsonText(toDateText(*album.releaseDate));
    return json;
}

// Mixes the shared fields only; the track and album overloads of qHash pass the result on as the
// seed for their own fields.
size_t coreHash(const MediaFields& m, size_t seed)
{
    return qHashMulti(seed, m.id, int(m.status), optHash(m.name), optHash(m.artistName), optHash(m.artworkUrl),
                      optHash(m.sourcePlatformId), m.trending, qHashRange(m.links.begin(), m.links.end()));
}

} // namespace

Track Track::fromJson(const JsonValue& json)
{
    Track track;
    readLeadingFields(track, json);
    track.durationSeconds = Json::call<std::optional<qint64>>(json, "durationSeconds");
    readTrailingFields(track, json);
    return track;
}

JsonValue Track::payloadJson() const
{
    JsonValue json = JsonValue::object();
    writeFields(json, *this);
    putIfPresent(json, "durationSeconds", durationSeconds);
    return json;
}

// Starts from a full copy, so id, status and trending, which Changes cannot name, carry over. For
// a patched field, or_ takes the change when there is one, even an empty one, and the current
// value otherwise.
Track Track::copyWith(const Changes& c) const
{
    Track next = *this;
    next.name = c.name.or_(name);
    next.artistName = c.artistName.or_(artistName);
    next.artworkUrl = c.artworkUrl.or_(artworkUrl);
    next.durationSeconds = c.durationSeconds.or_(durationSeconds);
    next.sourcePlatformId = c.sourcePlatformId.or_(sourcePlatformId);
    next.links = keepOr(c.links, links);
    return next;
}

// Track count and release date also carry over, as Changes has no entry for them.
Album Album::copyWith(const Changes& c) const
{
    Album next = *this;
    next.name = c.name.or_(name);
    next.artistName = c.artistName.or_(artistName);
    next.artworkUrl = c.artworkUrl.or_(artworkUrl);
    next.sourcePlatformId = c.sourcePlatformId.or_(sourcePlatformId);
    next.links = keepOr(c.links, links);
    return next;
}

Media Media::fromJson(const JsonValue& json)
{
    const QString kind = Json::call<QString>(json, "kind");
    if (kind == QLatin1String("track"))
        return Json::parseJson<Track>(json, "track", Track::fromJson);
    if (kind == QLatin1String("album"))
        return Json::parseJson<Album>(json, "album", albumFromPayload);
    throw FormatError(QStringLiteral("Unknown media kind: ") + kind);
}

JsonValue Media::toJson() const
{
    JsonValue json = JsonValue::object();
    writeInto(json);
    return json;
}

void Media::writeInto(JsonValue& object) const
{
    // The names in EnumNames<MediaKind> must match the literals fromJson compares with, or written
    // media could not be read back.
    const QString kindName = toName(kind());
    object["kind"] = toJsonText(kindName);
    object[kindName.toStdString()] = track() ? track()->payloadJson() : albumPayload(*album());
}

const MediaFields& Media::fields() const
{
    // The explicit return type gives both alternatives one common type and avoids a copy; the
    // reference points into this object's variant and must not outlive it.
    return std::visit([](const auto& m) -> const MediaFields& { return m; }, _value);
}

// Returns a copy of the first match, so the earlier entry wins when a platform is listed twice.
std::optional<MediaLink> Media::linkOn(QStringView platformId) const
{
    for (const auto& link : links()) {
        if (link.platformId == platformId)
            return link;
    }
    return std::nullopt;
}

std::optional<QString> Media::linkFor(QStringView platformId) const
{
    const auto link = linkOn(platformId);
    return link ? std::optional<QString>(link->url) : std::nullopt;
}

Media Media::through(const std::optional<QString>& platformId) const
{
    if (!platformId)
        return *this;
    const auto link = linkOn(*platformId);
    if (!link || !link->name)
        return *this;
    // Patch takes each link optional as a present change, even when it is empty: a link with a
    // name but no artwork empties the copy's artwork rather than keeping the item's own. The
    // source platform and the links are not named, so they stay.
    if (const Track* t = track())
        return t->copyWith({.name = link->name,
                            .artistName = link->artistName,
                            .artworkUrl = link->artworkUrl,
                            .durationSeconds = link->durationSeconds});
    return album()->copyWith({.name = link->name, .artistName = link->artistName, .artworkUrl = link->artworkUrl});
}

size_t qHash(const Track& track, size_t seed) noexcept
{
    return qHashMulti(coreHash(track, seed), optHash(track.durationSeconds));
}

size_t qHash(const Album& album, size_t seed) noexcept
{
    return qHashMulti(coreHash(album, seed), optHash(album.trackCount), optHash(album.releaseDate));
}

// The kind itself is not mixed in; if a track and an album collide, equality still tells them
// apart.
size_t qHash(const Media& media, size_t seed) noexcept
{
    if (const Track* t = media.track())
        return qHash(*t, seed);
    return qHash(*media.album(), seed);
}

} // namespace qb
