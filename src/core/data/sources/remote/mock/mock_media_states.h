#pragma once

#include "core/data/models/media.h"
#include "core/data/models/timestamp.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <chrono>

namespace qb {

// How the mock world imitates resolution in the background without timers: an item stays pending until
// its ready time passes, a "broken" link fails once, and every read shows an item through `snapshot`.
class MockMediaStates {
public:
    // How long a freshly resolved item stays pending.
    static constexpr std::chrono::seconds kResolveDelay{4};

    // The item as a read shows it at `now`: bare and failed, bare and pending until its ready time, or whole.
    Media snapshot(const Media& media, Timestamp now) const;

    // Only id, status and the source platform's links (reduced to platform and URL).
    static Media bare(const Media& media, MediaStatus status);
    // The item as seen from `link`'s platform; the link goes first unless the item has one there already.
    static Media withSourceLink(const Media& media, const MediaLink& link);

    // Attaches the platform of the pasted `url` as the item's source and remembers it for later reads.
    Media fromSourceUrl(const Media& media, QStringView url);
    // The item with the source it was last resolved from, when there was one.
    Media withRecordedSource(const Media& media) const;

    // Pending until `until`, unless the item already has a ready time.
    void holdPending(const QString& id, Timestamp until);
    void markFailed(const QString& id) { _failedMedia.insert(id); }
    // The first resolution of a trimmed "broken" link fails the item; true when it did.
    bool failOnce(const QString& url, const QString& id);
    // A repeated resolution is a retry.
    void retry(const QString& id) { _failedMedia.remove(id); }

private:
    QHash<QString, MediaLink> _sourceLinks; // by media id
    QHash<QString, Timestamp> _readyAt;     // by media id: pending until then
    QSet<QString> _brokenUrls;              // "broken" links that have failed once
    QSet<QString> _failedMedia;
};

} // namespace qb
