#include "core/data/sources/remote/mock/mock_catalog_rows.h"

#include "core/data/sources/remote/mock/mock_media_factory.h"
#include "core/data/sources/remote/mock/mock_origin.h"

namespace qb {

namespace {

QString avatarImage(int number)
{
    return mockUrl(QStringLiteral("/images/avatars/%1.png").arg(number));
}

} // namespace

std::optional<QString> imageFor(const MockImageTable& table, QStringView key)
{
    for (const auto& [entry, url] : table) {
        if (entry == key)
            return url;
    }
    return std::nullopt;
}

const QList<MockTrackRow>& MockCatalogRows::tracks()
{
    static const QList<MockTrackRow> rows{
        {QStringLiteral("Juniper Vale"), 214, QStringLiteral("Paper Lanterns")},
        {QStringLiteral("The Harbour Lights"), 248, QStringLiteral("Slow Tide")},
        {QStringLiteral("Kestrel & Finch"), 197, QStringLiteral("Neon Orchard")},
        {QStringLiteral("Mara Quill"), 231, QStringLiteral("Glasshouse")},
        {QStringLiteral("Olsen Brooks"), 263, QStringLiteral("Winter Postcards")},
        {QStringLiteral("Saltmarsh"), 189, QStringLiteral("Lowland Radio")},
        {QStringLiteral("Ada Lindqvist"), 276, QStringLiteral("Copper Skies")},
        {QStringLiteral("The Driftwood Club"), 305, QStringLiteral("Midnight Ferry")},
        {QStringLiteral("Velvet Arcade"), 222, QStringLiteral("Honey & Static")},
        {QStringLiteral("Pilot Season"), 241, QStringLiteral("Northern Line")},
        {QStringLiteral("Sunny Okafor"), 203, QStringLiteral("Golden Hour Parade")},
        {QStringLiteral("Birch & Bone"), 287, QStringLiteral("Quiet Engines")},
        {QStringLiteral("Luna Marchetti"), 219, QStringLiteral("Satellite Heart")},
        {QStringLiteral("Hollow Pines"), 256, QStringLiteral("Rooftop Weather")},
        {QStringLiteral("Nadia Reyes"), 238, QStringLiteral("Signal Fires")},
        {QStringLiteral("Tomas Eriksen"), 294, QStringLiteral("Lighthouse Keeper")},
        {QStringLiteral("Fernweh"), 182, QStringLiteral("Marigold")},
        {QStringLiteral("Iris Cavendish"), 267, QStringLiteral("Small Hours")},
        {QStringLiteral("The Paper Boats"), 211, QStringLiteral("Runaway Kites")},
        {QStringLiteral("Coastal Drive"), 329, QStringLiteral("Deep Blue Sunday")},
        {QStringLiteral("Pilot Season"), 226, QStringLiteral("Platform Nine")},
        {QStringLiteral("Rosa Delacroix"), 245, QStringLiteral("Velvet Thunder")},
        {QStringLiteral("Mateo Solís"), 198, QStringLiteral("Café Sunrise")},
        {QStringLiteral("June Harper"), 204, QStringLiteral("Don't Wait Up")},
        {QStringLiteral("Skyline Choir"), 429, QStringLiteral("Orbiting")},
        {QStringLiteral("Wren Alder"), 122, QStringLiteral("Hummingbird")},
        {QStringLiteral("The Marlowes"), 273, QStringLiteral("Long Way Home")},
        {QStringLiteral("Echo Park Society"), 258, QStringLiteral("Afterglow, Again!")},
    };
    return rows;
}

const QList<MockAlbumRow>& MockCatalogRows::albums()
{
    static const QList<MockAlbumRow> rows = [] {
        const auto& tracks = MockCatalogRows::tracks();
        const auto row = [&](int coverTrack, const char* name, std::optional<QString> releaseDate, qint64 trackCount) {
            const MockTrackRow& cover = tracks.at(coverTrack - 1);
            return MockAlbumRow{cover.artist, cover.name, QString::fromUtf8(name), std::move(releaseDate), trackCount};
        };
        return QList<MockAlbumRow>{
            row(17, "Marigold Season", QStringLiteral("2019-04-12"), 10),
            row(22, "Thunder in Velvet", QStringLiteral("2021-09-03"), 16),
            row(23, "Mornings in Lisbon", QStringLiteral("2018-06-22"), 16),
            row(11, "Parade", QStringLiteral("2022-02-18"), 14),
            row(8, "Night Crossings", std::nullopt, 9),
        };
    }();
    return rows;
}

const MockImageTable& MockCatalogRows::artwork()
{
    static const MockImageTable table = [] {
        MockImageTable table;
        for (const MockTrackRow& row : tracks())
            table.append({row.name, mockUrl(QStringLiteral("/images/artwork/") + MockMediaFactory::slug(row.name) +
                                            QStringLiteral(".jpg"))});
        return table;
    }();
    return table;
}

const QList<QString>& MockCatalogRows::trendingTitles()
{
    static const QList<QString> titles{tracks().at(10).name, tracks().at(21).name};
    return titles;
}

const QList<QString>& MockCatalogRows::liveVariantTitles()
{
    static const QList<QString> titles{tracks().at(15).name};
    return titles;
}

const MockImageTable& MockCatalogRows::avatars()
{
    static const MockImageTable table = [] {
        // The lived friends in directory order, then the four people who accept invites.
        const char* const people[] = {"user-nora",  "user-theo", "user-iris",  "user-felix", "user-maya",
                                      "user-oscar", "user-lena", "user-jonas", "user-ruby",  "user-kai",
                                      "user-mia",   "user-leo",  "user-ava",   "user-eli"};
        MockImageTable table;
        for (const char* id : people)
            table.append({QString::fromLatin1(id), avatarImage(int(table.size()) + 1)});
        return table;
    }();
    return table;
}

QString MockCatalogRows::spareAvatar()
{
    return avatarImage(int(avatars().size()) + 1);
}

} // namespace qb
