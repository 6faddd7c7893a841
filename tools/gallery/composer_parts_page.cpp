/*
 * Builds a gallery page with two columns: track shelves in an idle, a found and a missed search
 * state, and media cards in their ready, pending, failed and locked forms. The states come from
 * mock data and are set by hand, so no search has to run for a shelf to show its result. The page
 * is handed over as a builder function, which fills the layout it is given.
 */
#include "composer_parts_page.h"

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/data/sources/remote/mock/mock_world.h"
#include "desktop_kit/kit_text.h"
#include "features/composer/screens/filled_media.h"
#include "features/composer/screens/track_shelf.h"
#include "gallery_stage.h"
#include "parts_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb {

namespace {

constexpr int kShelfWidth = 360;

QHash<QString, QString> platformNames()
{
    return {{QStringLiteral("SPOTIFY"), QStringLiteral("Spotify")},
            {QStringLiteral("APPLE_MUSIC"), QStringLiteral("Apple Music")},
            {QStringLiteral("YANDEX"), QStringLiteral("Yandex Music")},
            {QStringLiteral("DEEZER"), QStringLiteral("Deezer")}};
}

ComposerState idleState()
{
    ComposerState state;
    // The mock call can come back without a value, in which case the shelf gets an empty list of
    // recent plays. The library picks on the next line come from a different scenario, lived
    // instead of quiet.
    state.recentTracks = MockWorld(MockScenario::quiet).recentTracks().value_or(QList<LastfmRecentTrack>{});
    state.libraryPicks = MockSeeds::of(MockScenario::lived).libraryShares;
    state.platformNames = platformNames();
    return state;
}

ComposerState searchState()
{
    // Starting from the idle state keeps the recent plays and library picks, so their rows can
    // appear beside the catalogue results.
    ComposerState state = idleState();
    state.query = QStringLiteral("the");
    state.searchResults = MockCatalog::searchTracks(state.query);
    state.isSearching = false;
    state.searchSettled = true;
    return state;
}

ComposerState missedState()
{
    ComposerState state = idleState();
    state.query = QStringLiteral("zzqx");
    // The results stay empty while the search counts as settled, which is what sets a miss apart
    // from a search that has not answered yet.
    state.searchSettled = true;
    return state;
}

void addShelf(QVBoxLayout* column, const QString& caption, const ComposerState& state)
{
    column->addWidget(GalleryStage::caption(caption));
    auto* shelf = new TrackShelf({});
    shelf->setFixedWidth(kShelfWidth);
    column->addWidget(shelf);
    // The state is applied once the shelf has its fixed width and its place in the column.
    shelf->apply(state);
}

// Carries over only the id and sets the status; the other track fields keep their defaults, so the
// pending and failed cards get no title or artist from the ready track.
Media withStatus(Media media, MediaStatus status)
{
    Track track;
    track.id = media.id();
    track.status = status;
    return track;
}

// The language is ignored, since the captions here are fixed English text.
void buildComposerParts(QVBoxLayout* page, QLocale::Language)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(32);
    auto* shelves = new QVBoxLayout;
    addShelf(shelves, QStringLiteral("Idle shelf: five recent plays (quiet) and the library door"), idleState());
    addShelf(shelves, QStringLiteral("Search: recent, library and catalogue rows"), searchState());
    addShelf(shelves, QStringLiteral("A settled search that missed"), missedState());
    shelves->addStretch();
    row->addLayout(shelves);

    auto* cards = new QVBoxLayout;
    cards->setSpacing(16);
    // Index 10 needs a mock catalogue of at least eleven tracks, because at() does no fallback for
    // an index out of range. The track is copied, so setting its platform leaves the catalogue as
    // it was.
    Track ready = MockCatalog::tracks().at(10);
    ready.sourcePlatformId = QStringLiteral("SPOTIFY");
    const QList<std::tuple<QString, Media, bool>> shown{
        {QStringLiteral("Ready"), ready, false},
        {QStringLiteral("Pending"), withStatus(ready, MediaStatus::pending), false},
        {QStringLiteral("Failed"), withStatus(ready, MediaStatus::failed), false},
        {QStringLiteral("Failed and locked"), withStatus(ready, MediaStatus::failed), true}};
    for (const auto& [caption, media, locked] : shown) {
        cards->addWidget(GalleryStage::caption(caption));
        // The callback does nothing, so the card can be shown without a composer behind it.
        auto* card = new FilledMedia(media, locked, [] {});
        card->setFixedWidth(kShelfWidth);
        cards->addWidget(card);
    }
    cards->addStretch();
    row->addLayout(cards);
    row->addStretch();
    page->addLayout(row);
}

} // namespace

int showComposerParts(QTextStream& out, const QString& screenshot, int okCode)
{
    return showParts(QStringLiteral("Quillbay composer parts"), buildComposerParts, out, screenshot, okCode);
}

} // namespace qb
