#include "core/data/sources/remote/mock/library_share_writer.h"

#include "features/library/models/library_share.h"
#include "json/json_writer.h"

namespace qb {

namespace {

// The writers below follow the models' `toJson` key for key; the library text tests hold the bytes equal.

template <class E> void writeName(JsonWriter& w, std::string_view key, const std::optional<E>& value)
{
    if (value)
        w.field(key, EnumNames<E>::names[std::size_t(*value)]);
}

// `value` in `width` decimal digits, zero-padded, at `at`.
char* putDigits(char* at, qint64 value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        at[i] = char('0' + value % 10);
    return at + width;
}

// `time.toUtcIso8601()` without the calendar classes, which cost more than the rest of a letter. The civil
// date from the day count is the proleptic Gregorian one those classes use; years outside 1–9999 take the
// model's own path (the classes have no year 0).
void writeTime(JsonWriter& w, std::string_view key, const Timestamp& time)
{
    constexpr qint64 microsPerDay = 86'400'000'000;
    const qint64 days = time.micros / microsPerDay - (time.micros % microsPerDay < 0 ? 1 : 0);
    const qint64 inDay = time.micros - days * microsPerDay;
    const qint64 shifted = days + 719'468; // days since 0000-03-01
    const qint64 era = (shifted >= 0 ? shifted : shifted - 146'096) / 146'097;
    const qint64 dayOfEra = shifted - era * 146'097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 marchMonth = (5 * dayOfYear + 2) / 153;
    const qint64 day = dayOfYear - (153 * marchMonth + 2) / 5 + 1;
    const qint64 month = marchMonth < 10 ? marchMonth + 3 : marchMonth - 9;
    const qint64 year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    if (year < 1 || year > 9999) {
        w.field(key, time.toUtcIso8601());
        return;
    }
    const qint64 seconds = inDay / 1'000'000;
    const qint64 fraction = inDay % 1'000'000;
    char text[32];
    char* at = putDigits(text, year, 4);
    *at++ = '-';
    at = putDigits(at, month, 2);
    *at++ = '-';
    at = putDigits(at, day, 2);
    *at++ = 'T';
    at = putDigits(at, seconds / 3600, 2);
    *at++ = ':';
    at = putDigits(at, seconds / 60 % 60, 2);
    *at++ = ':';
    at = putDigits(at, seconds % 60, 2);
    *at++ = '.';
    at = putDigits(at, fraction / 1000, 3);
    if (fraction % 1000 != 0)
        at = putDigits(at, fraction % 1000, 3);
    *at++ = 'Z';
    w.field(key, std::string_view(text, size_t(at - text)));
}

void writeTime(JsonWriter& w, std::string_view key, const std::optional<Timestamp>& time)
{
    if (time)
        writeTime(w, key, *time);
}

void writeLink(JsonWriter& w, const MediaLink& link)
{
    w.beginObject();
    w.field("platformId", link.platformId);
    w.field("url", link.url);
    w.fieldIfPresent("name", link.name);
    w.fieldIfPresent("artistName", link.artistName);
    w.fieldIfPresent("artworkUrl", link.artworkUrl);
    w.fieldIfPresent("durationSeconds", link.durationSeconds);
    w.endObject();
}

void writeFields(JsonWriter& w, const MediaFields& media)
{
    w.field("id", media.id);
    writeName(w, "status", std::optional(media.status));
    w.fieldIfPresent("name", media.name);
    w.fieldIfPresent("artistName", media.artistName);
    w.fieldIfPresent("artworkUrl", media.artworkUrl);
    w.fieldIfPresent("sourcePlatformId", media.sourcePlatformId);
    if (media.trending)
        w.field("trending", true);
    w.key("links");
    w.beginArray();
    for (const MediaLink& link : media.links)
        writeLink(w, link);
    w.endArray();
}

void writeMedia(JsonWriter& w, const Media& media)
{
    writeName(w, "kind", std::optional(media.kind()));
    w.key(EnumNames<MediaKind>::names[std::size_t(media.kind())]);
    w.beginObject();
    writeFields(w, media.fields());
    if (const Track* track = media.track()) {
        w.fieldIfPresent("durationSeconds", track->durationSeconds);
    } else {
        const Album& album = *media.album();
        w.fieldIfPresent("trackCount", album.trackCount);
        if (album.releaseDate)
            w.field("releaseDate", toDateText(*album.releaseDate));
    }
    w.endObject();
}

void writeFrom(JsonWriter& w, const CorrespondentRef& from)
{
    w.key("from");
    w.beginObject();
    w.field("id", from.id);
    w.fieldIfPresent("name", from.name);
    w.fieldIfPresent("avatarUrl", from.avatarUrl);
    if (from.deleted)
        w.field("deleted", true);
    w.endObject();
}

} // namespace

void writeLibraryShare(JsonWriter& w, const LibraryShare& share)
{
    w.beginObject();
    w.field("id", share.id);
    writeMedia(w, share.media);
    writeFrom(w, share.from);
    writeTime(w, "receivedAt", share.receivedAt);
    w.fieldIfPresent("note", share.note);
    writeName(w, "noteRemoved", share.noteRemoved);
    writeName(w, "vibe", share.vibe);
    writeName(w, "reaction", share.reaction);
    w.fieldIfPresent("reactionMessage", share.reactionMessage);
    writeName(w, "reactionMessageRemoved", share.reactionMessageRemoved);
    writeTime(w, "reactedAt", share.reactedAt);
    if (share.archived)
        w.field("archived", true);
    w.field("listened", share.listened);
    if (share.replyTo) {
        w.key("replyTo");
        w.beginObject();
        w.field("shareId", share.replyTo->shareId);
        w.fieldIfPresent("mediaName", share.replyTo->mediaName);
        w.endObject();
    }
    w.endObject();
}

} // namespace qb
