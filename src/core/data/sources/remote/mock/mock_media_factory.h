#pragma once

#include "core/data/models/media.h"
#include "core/data/sources/remote/mock/mock_catalog_rows.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace qb {

// Turns catalog rows into the media values every mock read hands out, with their generated platform links.
class MockMediaFactory {
public:
    // Lower-cased, each run of characters outside a-z and 0-9 replaced by one "-" (edge hyphens stay).
    static QString slug(QStringView text);
    // The sum of the slug's UTF-16 code units, kept below 997; it decides which platforms carry the item.
    static int conversionSeed(QStringView slug);

    // "trk-<slug>", ready, from SPOTIFY, with a link on every platform its seed selects and YouTube Music.
    static Track track(const MockTrackRow& row, const MockImageTable& artwork, bool trending);
    // "alb-<slug>", ready, from SPOTIFY, with the artwork of its cover track; never on YouTube Music.
    static Album album(const MockAlbumRow& row, const MockImageTable& artwork);

    // The track on one platform, with its texts, artwork and duration; `name` replaces the title.
    static MediaLink trackLink(const Track& track, QStringView platformId, const std::optional<QString>& name = {});
};

} // namespace qb
