#pragma once

#include "core/data/models/enum_names.h"
#include "core/data/models/media_link.h"
#include "core/data/models/patch.h"

#include <QDate>
#include <QList>
#include <variant>

namespace qb {

enum class MediaKind { track, album };
template <> struct EnumNames<MediaKind> {
    static constexpr std::array<std::string_view, 2> names{"track", "album"};
};

// Missing or unrecognised on the wire reads as pending.
enum class MediaStatus { ready, pending, failed };
template <> struct EnumNames<MediaStatus> {
    static constexpr std::array<std::string_view, 3> names{"ready", "pending", "failed"};
};

// The fields every media kind shares, in wire order.
struct MediaFields {
    QString id;
    MediaStatus status = MediaStatus::pending;
    std::optional<QString> name;
    std::optional<QString> artistName;
    std::optional<QString> artworkUrl;
    std::optional<QString> sourcePlatformId;
    bool trending = false;
    QList<MediaLink> links;

    bool operator==(const MediaFields&) const = default;
};

struct Track : MediaFields {
    std::optional<qint64> durationSeconds;

    // The bare payload, without the kind tag, as an invite's letter carries it.
    static Track fromJson(const JsonValue& json);
    JsonValue payloadJson() const;

    struct Changes {
        Patch<std::optional<QString>> name = {};
        Patch<std::optional<QString>> artistName = {};
        Patch<std::optional<QString>> artworkUrl = {};
        Patch<std::optional<qint64>> durationSeconds = {};
        Patch<std::optional<QString>> sourcePlatformId = {};
        std::optional<QList<MediaLink>> links = {};
    };
    Track copyWith(const Changes& changes) const;

    bool operator==(const Track&) const = default;
};

struct Album : MediaFields {
    std::optional<qint64> trackCount;
    std::optional<QDate> releaseDate;

    struct Changes {
        Patch<std::optional<QString>> name = {};
        Patch<std::optional<QString>> artistName = {};
        Patch<std::optional<QString>> artworkUrl = {};
        Patch<std::optional<QString>> sourcePlatformId = {};
        std::optional<QList<MediaLink>> links = {};
    };
    Album copyWith(const Changes& changes) const;

    bool operator==(const Album&) const = default;
};

// A track or an album. A track and an album are never equal, whatever their fields.
class Media {
public:
    Media(Track track) : _value(std::move(track)) {}
    Media(Album album) : _value(std::move(album)) {}

    // {"kind": "track"|"album", "<kind>": payload}; models carrying media hand over their whole object.
    static Media fromJson(const JsonValue& json);
    JsonValue toJson() const;
    // Adds "kind" and the payload key to an object that carries this item among its own keys.
    void writeInto(JsonValue& object) const;

    MediaKind kind() const { return _value.index() == 0 ? MediaKind::track : MediaKind::album; }
    const MediaFields& fields() const;
    const QString& id() const { return fields().id; }
    MediaStatus status() const { return fields().status; }
    const std::optional<QString>& name() const { return fields().name; }
    const std::optional<QString>& artistName() const { return fields().artistName; }
    const std::optional<QString>& artworkUrl() const { return fields().artworkUrl; }
    const std::optional<QString>& sourcePlatformId() const { return fields().sourcePlatformId; }
    bool trending() const { return fields().trending; }
    const QList<MediaLink>& links() const { return fields().links; }

    const Track* track() const { return std::get_if<Track>(&_value); }
    const Album* album() const { return std::get_if<Album>(&_value); }

    std::optional<MediaLink> linkOn(QStringView platformId) const;
    std::optional<QString> linkFor(QStringView platformId) const;
    // The item as the platform presents it: names and artwork from its link when that link has a name.
    Media through(const std::optional<QString>& platformId) const;

    bool operator==(const Media&) const = default;

private:
    std::variant<Track, Album> _value;
};

size_t qHash(const Track& track, size_t seed = 0) noexcept;
size_t qHash(const Album& album, size_t seed = 0) noexcept;
size_t qHash(const Media& media, size_t seed = 0) noexcept;

} // namespace qb
