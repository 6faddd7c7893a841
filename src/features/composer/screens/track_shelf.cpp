/*
 * Shows the tracks that fit the composer's state as one column of rows, followed by a loader, a
 * notice and the library door. apply() stores the state, and rebuild() derives everything from it,
 * also when the language or the clock changes. Each rebuild matches rows to the previous ones by a
 * key of what they show, reuses those that match, drops the rest and lays the column out again in
 * order. Taps go out through the callbacks.
 */
#include "features/composer/screens/track_shelf.h"

#include "core/app/theme/app_theme_context.h"
#include "core/widgets/music_card/track_row.h"
#include "core/widgets/states/waveform_loader.h"
#include "core/widgets/tappable_area.h"
#include "desktop_kit/kit_text.h"
#include "features/composer/composer_texts.h"
#include "features/composer/screens/library_door.h"
#include "features/composer/screens/shelf_rows.h"
#include "toolkit/wall_clock_follower.h"

#include <QVBoxLayout>

namespace qb {

namespace {

constexpr qreal kLoaderSize = 24;
constexpr int kNoticePadding = 16;

// What a row shows, as far as it tells rows apart: a row showing the same keeps its widget. The subtitle,
// which holds an age that changes with the clock, changes in place.
QString keyOf(QChar kind, const QString& id, const TrackRow::Content& content)
{
    // The kind keeps a recent play and a library item with equal ids apart, and absent values
    // become empty strings. The separator keeps neighbouring fields distinct: "ab", "c" and "a",
    // "bc" give different keys.
    return QStringList{
        kind,
        id,
        content.title,
        content.artworkUrl.value_or(QString()),
        content.busy ? QStringLiteral("busy") : QString(),
        content.titleStyle ? content.titleStyle->color.value_or(QColor()).name(QColor::HexArgb) : QString(),
        content.subtitleStyle ? content.subtitleStyle->color.value_or(QColor()).name(QColor::HexArgb) : QString()}
        .join(QChar(0x1F));
}

} // namespace

TrackShelf::TrackShelf(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), _callbacks(std::move(callbacks)), _column(new QVBoxLayout(this)),
      _loader(new WaveformLoader(kLoaderSize)),
      _nothingFound(new KitText({}, [this](const KitTheme&) { return AppThemeContext::textMuted(this).bodyMedium; })),
      _door(new LibraryDoor([this] {
          // Callbacks are optional; an unset one makes the tap do nothing.
          if (_callbacks.openLibrary)
              _callbacks.openLibrary();
      })),
      _texts(this, &AppLocalizationsScope::localizationsChanged, [this](AppLocalizationsScope& scope) {
          _nothingFound->setText(ComposerTexts::nothingFound(scope.localizations().language()));
          // Subtitles hold translated words, so the rows have to be made again from the stored
          // state.
          rebuild();
      })
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _nothingFound->setAlignment(Qt::AlignHCenter);
    _nothingFound->setContentsMargins(0, kNoticePadding, 0, kNoticePadding);
    _column->addWidget(_loader, 0, Qt::AlignHCenter);
    _column->addWidget(_nothingFound);
    _column->addWidget(_door);
    _loader->hide();
    _loader->setAnimate(false);
    _nothingFound->hide();
    _door->hide();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // Ages in the subtitles grow stale without any state change, so the clock asks for a rebuild
    // as well.
    new WallClockFollower(this, [this] { rebuild(); });
}

void TrackShelf::apply(const ComposerState& state)
{
    // Kept as a copy because language and clock changes rebuild without bringing a state along.
    _state = state;
    rebuild();
}

void TrackShelf::rebuild()
{
    // Rows need the localisations and the lens above the shelf.
    if (!_texts.get())
        return;
    const AppLocalizations& texts = _texts.get()->localizations();
    // With the limit of 2, a query of "a" still counts as idle: at most five recent matches, no
    // catalogue hits, and the door may show. "ab" lifts the cap and lets the catalogue in.
    const bool searching = _state.query.size() >= searchFrom;
    QList<LastfmRecentTrack> recent = _state.recentMatches();
    if (!searching)
        recent = recent.mid(0, idleRecent);
    const QList<LibraryShare> library = _state.libraryMatches();
    const QList<TrackSearchResult> catalog = searching ? _state.catalogMatches() : QList<TrackSearchResult>{};

    QHash<QString, TrackRow*> kept;
    QList<TrackRow*> shown;
    const auto place = [&](const QString& key, TrackRow::Content content, std::function<void()> tap) {
        // Taking the row out of the old map means that whatever is left there after the three
        // loops is no longer shown.
        TrackRow* row = _rows.take(key);
        // A reused row gets only the new subtitle and keeps the tap it was made with, so anything
        // else that sets rows apart belongs in keyOf().
        if (row)
            row->setSubtitle(content.subtitle);
        else
            row = new TrackRow(std::move(content), std::move(tap), this);
        kept.insert(key, row);
        shown.append(row);
    };
    // The order of these three loops is the order on screen: recent plays, library items, then
    // catalogue hits.
    for (const LastfmRecentTrack& track : recent) {
        const TrackRow::Content content = ShelfRows::recent(track, _state.busyRecentUrl == track.url, texts);
        place(keyOf(u'r', track.url, content), content, [this, track] {
            if (_callbacks.pickRecent)
                _callbacks.pickRecent(track);
        });
    }
    for (const LibraryShare& share : library) {
        const TrackRow::Content content = ShelfRows::library(share, this);
        place(keyOf(u'l', share.id, content), content, [this, share] {
            if (_callbacks.pickLibrary)
                _callbacks.pickLibrary(share);
        });
    }
    for (const TrackSearchResult& hit : catalog) {
        const TrackRow::Content content = ShelfRows::catalog(hit, _state.platformNames);
        // Catalogue hits are identified by a match key made from name and artist.
        place(keyOf(u'c', TrackSearchResult::matchKeyOf(hit.name, hit.artistName), content), content, [this, hit] {
            if (_callbacks.pickCatalog)
                _callbacks.pickCatalog(hit);
        });
    }
    // A row may be going because of its own tap: it leaves once that is over.
    for (TrackRow* gone : std::as_const(_rows)) {
        _column->removeWidget(gone);
        // Deletion waits for the event loop, so the row is hidden now to vanish at once.
        gone->hide();
        gone->deleteLater();
    }
    _rows = std::move(kept);
    // Every earlier row leaves the layout before the new order goes in. Inserting from index 0
    // then keeps the rows above the loader, the notice and the door, which never leave the column.
    for (TrackRow* row : std::as_const(_shown))
        _column->removeWidget(row);
    for (int i = 0; i < shown.size(); ++i)
        _column->insertWidget(i, shown[i]);
    _shown = std::move(shown);

    // Catalogue matches count here too, so one row of any kind is enough to keep the loader away
    // during a search.
    const bool nothingLocal = recent.isEmpty() && library.isEmpty() && catalog.isEmpty();
    const bool loading = searching && nothingLocal && _state.isSearching;
    _loader->setVisible(loading);
    // A hidden loader keeps no clock running.
    _loader->setAnimate(loading);
    _nothingFound->setVisible(_state.searchMissed());
    // Looks at the library picks and not at the matches above, so the door can show even when no
    // library row does.
    _door->setVisible(!searching && !_state.libraryPicks.isEmpty());
}

} // namespace qb
