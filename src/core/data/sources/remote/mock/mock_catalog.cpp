#include "core/data/sources/remote/mock/mock_catalog.h"

#include "core/data/sources/remote/mock/mock_catalog_rows.h"
#include "core/data/sources/remote/mock/mock_links.h"
#include "core/data/sources/remote/mock/mock_media_factory.h"
#include "json/argument_error.h"

#include <QRegularExpression>

namespace qb {

namespace {

template <class Item> const Item& byName(const QList<Item>& items, QStringView name, const char* what)
{
    for (const Item& item : items) {
        if (item.name == name)
            return item;
    }
    throw ArgumentError(QString::fromLatin1(what), QStringLiteral("Not in the mock catalog: %1").arg(name));
}

TrackSearchResult searchResult(const Track& track, const QString& name, QList<MediaLink> links)
{
    return {name,
            track.artistName.value_or(QString()),
            track.artworkUrl,
            track.durationSeconds,
            std::nullopt,
            std::move(links)};
}

} // namespace

const QList<Track>& MockCatalog::tracks()
{
    static const QList<Track> tracks = [] {
        QList<Track> tracks;
        for (const MockTrackRow& row : MockCatalogRows::tracks()) {
            const bool trending = MockCatalogRows::trendingTitles().contains(row.name);
            tracks.append(MockMediaFactory::track(row, MockCatalogRows::artwork(), trending));
        }
        return tracks;
    }();
    return tracks;
}

const QList<Album>& MockCatalog::albums()
{
    static const QList<Album> albums = [] {
        QList<Album> albums;
        for (const MockAlbumRow& row : MockCatalogRows::albums())
            albums.append(MockMediaFactory::album(row, MockCatalogRows::artwork()));
        return albums;
    }();
    return albums;
}

const Track& MockCatalog::trackAt(int position)
{
    return tracks().at(position - 1);
}

const Album& MockCatalog::albumAt(int position)
{
    return albums().at(position - 1);
}

const Track& MockCatalog::track(QStringView title)
{
    return byName(tracks(), title, "title");
}

const Album& MockCatalog::album(QStringView name)
{
    return byName(albums(), name, "name");
}

std::optional<QString> MockCatalog::artworkFor(QStringView title)
{
    return imageFor(MockCatalogRows::artwork(), title);
}

std::optional<Media> MockCatalog::mediaById(QStringView id)
{
    for (const Track& track : tracks()) {
        if (track.id == id)
            return track;
    }
    for (const Album& album : albums()) {
        if (album.id == id)
            return album;
    }
    return std::nullopt;
}

std::optional<Media> MockCatalog::mediaByOwnUrl(QStringView url)
{
    static const QRegularExpression ownUrlId(QStringLiteral("mock-((?:trk|alb)-[a-z0-9-]+)"));
    const QRegularExpressionMatch match = ownUrlId.match(url);
    if (!match.hasMatch())
        return std::nullopt;
    return mediaById(match.capturedView(1));
}

bool MockCatalog::isAlbumUrl(QStringView url)
{
    return url.contains(u"/album/") || url.contains(u"/albums/");
}

std::optional<QString> MockCatalog::detectPlatformFromUrl(QStringView url)
{
    return MockLinks::detectPlatform(url);
}

QList<TrackSearchResult> MockCatalog::searchTracks(QStringView query)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = query.toString().toLower().split(whiteSpace, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const auto found = std::find_if(tracks().cbegin(), tracks().cend(), [&](const Track& track) {
        const QString text = (*track.name + QLatin1Char(' ') + *track.artistName).toLower();
        return std::all_of(words.cbegin(), words.cend(), [&](const QString& word) { return text.contains(word); });
    });
    if (found == tracks().cend())
        return {};
    const Track& track = *found;
    const QString& title = *track.name;
    if (!MockCatalogRows::liveVariantTitles().contains(title)) {
        return {searchResult(
            track, title,
            {MockMediaFactory::trackLink(track, u"DEEZER"), MockMediaFactory::trackLink(track, u"YANDEX")})};
    }
    const QString live = title + QStringLiteral(" (Live)");
    return {searchResult(track, title, {MockMediaFactory::trackLink(track, u"DEEZER")}),
            searchResult(track, live, {MockMediaFactory::trackLink(track, u"YANDEX", live)})};
}

std::optional<QString> MockCatalog::avatarFor(QStringView id)
{
    return imageFor(MockCatalogRows::avatars(), id);
}

CorrespondentRef MockCatalog::refFor(const QString& id, const QString& name)
{
    return {id, name, avatarFor(id), false};
}

} // namespace qb
