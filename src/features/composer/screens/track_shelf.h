#pragma once

#include "core/app/l10n/app_localizations_scope.h"
#include "features/composer/state/composer_state.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace qb {

class KitText;
class LibraryDoor;
class TrackRow;
class WaveformLoader;

// The candidates under the composer's input: recent plays, library items and catalogue hits that fit
// the query, the loader while a search runs with nothing local to show, "Nothing found" once it missed,
// and the door into the library while nothing is searched. Rows keep their widgets while they show the
// same thing.
class TrackShelf : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(const LastfmRecentTrack&)> pickRecent;
        std::function<void(const LibraryShare&)> pickLibrary;
        std::function<void(const TrackSearchResult&)> pickCatalog;
        std::function<void()> openLibrary;
    };

    static constexpr int searchFrom = 2; // characters of the query
    static constexpr int idleRecent = 5;

    explicit TrackShelf(Callbacks callbacks, QWidget* parent = nullptr);

    void apply(const ComposerState& state);

    // In the order shown.
    const QList<TrackRow*>& rows() const { return _shown; }
    WaveformLoader* loader() const { return _loader; }
    KitText* nothingFound() const { return _nothingFound; }
    LibraryDoor* door() const { return _door; }

private:
    void rebuild();

    Callbacks _callbacks;
    ComposerState _state;
    QVBoxLayout* _column;
    QHash<QString, TrackRow*> _rows; // by what they show
    QList<TrackRow*> _shown;
    WaveformLoader* _loader;
    KitText* _nothingFound;
    LibraryDoor* _door;
    ScopeLink<AppLocalizationsScope> _texts;
};

} // namespace qb
