#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <utility>

namespace qb {

struct MockTrackRow {
    QString artist;
    std::optional<qint64> duration; // seconds
    QString name;
};

struct MockAlbumRow {
    QString artist;  // the artist of the cover track
    QString coverOf; // the title of the track whose artwork the album shows
    QString name;
    std::optional<QString> releaseDate; // "yyyy-MM-dd"
    qint64 trackCount = 0;
};

// Title or person id to an image address on the mock origin, in table order.
using MockImageTable = QList<std::pair<QString, QString>>;

// The table's address for the key; none when the table has no such entry.
std::optional<QString> imageFor(const MockImageTable& table, QStringView key);

// The fixed rows of the mock catalog. Other parts of the mock refer to tracks and albums by position
// (track N is row N, counted from 1), so rows are only ever appended.
namespace MockCatalogRows {
const QList<MockTrackRow>& tracks();
const QList<MockAlbumRow>& albums();
// One artwork per track, in catalog order.
const MockImageTable& artwork();
const QList<QString>& trendingTitles();
// Titles that the track search also answers as a live recording.
const QList<QString>& liveVariantTitles();
// The lived friends, then the people who accept invites; no two share an image.
const MockImageTable& avatars();
// A placeholder avatar that no person of the table uses.
QString spareAvatar();
} // namespace MockCatalogRows

} // namespace qb
