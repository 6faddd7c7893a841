#pragma once

#include "core/utils/async/clock.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/controllers/state_controller.h"
#include "features/library/state/library_state.h"
#include "features/library/state/query/parsed_library_query.h"

#include <QHash>
#include <functional>
#include <memory>
#include <stop_token>

namespace qb {

class LarkMoorAPI;
class LibraryScope;
enum class Reaction;

// The user's library, live from the back end: both halves merged, new arrivals while the user watches
// the top of the live list, 300 ms departures of shares that leave a list, and the receiver's actions,
// shown at once and rolled back (only the touched share) when the back end refuses. The search, the list
// shown and the sort order act at once, outside the queue. Made by makeController.
class LibraryStateController : public StateController<LibraryState> {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds departureTime{300};

    explicit LibraryStateController(std::shared_ptr<LarkMoorAPI> api, Clock& clock = Clock::current(),
                                    Sleeper& sleeper = Sleeper::current());

    // "load library": the first load; cached lists are welcome.
    [[nodiscard]] QCoro::Task<> loadLibrary();
    // "refresh": from the network (the archive half too once it was shown); the caller hears of a failure.
    [[nodiscard]] QCoro::Task<> refresh();
    // "begin visit": reports the visit and reloads from the network; a failed reload changes nothing.
    [[nodiscard]] QCoro::Task<> beginVisit();
    // "end visit": reports the end of the visit.
    [[nodiscard]] QCoro::Task<> endVisit();
    // "mark listened"
    [[nodiscard]] QCoro::Task<> markListened(QString id);
    // "react": without a message the share's current one is sent again.
    [[nodiscard]] QCoro::Task<> react(QString id, Reaction reaction, std::optional<QString> message = std::nullopt);
    // "reset reaction"
    [[nodiscard]] QCoro::Task<> resetReaction(QString id);
    // "toggle archive": the share stays in its old list until its departure ends.
    [[nodiscard]] QCoro::Task<> toggleArchive(QString id);

    void search(const QString& text, const VibeResolver& resolveVibes);
    // Drops every filter and keeps the sort direction; arrivals stay.
    void clearSearch();
    // The first switch to the archive loads the archive half, outside the queue.
    void setView(LibraryView view);
    void toggleSortDirection();

    // Stops every departure timer first.
    void dispose() override;

private:
    friend class LibraryScope;

    struct DepartureTimer {
        quint64 generation = 0;
        std::stop_source stop;
    };
    using EntryChange = std::function<LibraryShare(const LibraryShare&)>;

    OpTask<> _loadLibrary();
    OpTask<> _refresh();
    OpTask<> _beginVisit();
    OpTask<> _endVisit();
    OpTask<> _markListened(QString id);
    OpTask<> _react(QString id, Reaction reaction, std::optional<QString> message);
    OpTask<> _resetReaction(QString id);
    OpTask<> _toggleArchive(QString id);
    // Sends the request of an action shown already, then stores the back end's copy of the share and logs
    // `doneLine`; when refused, puts back `before` (and ends a departure it began) and fails.
    OpTask<> _commit(QString id, std::optional<LibraryShare> before, bool departed, QCoro::Task<LibraryShare> request,
                     QString doneLine);

    OpTask<> _syncLibrary(bool fresh);
    OpTask<> _syncHalf(bool archived, bool quiet, bool fresh);
    OpTask<> _syncHalfInto(bool archived, bool quiet, bool fresh, std::shared_ptr<std::exception_ptr> firstFailure);
    void _applySnapshot(bool archived, bool quiet, const QList<LibraryShare>& snapshot);
    QSet<QString> _arrivalsAfter(const QList<LibraryShare>& list) const;
    void _ensureArchive();
    // Holds the controller while its archive half is read outside the queue.
    static QCoro::Task<> _loadArchive(std::shared_ptr<LibraryStateController> self);
    void _reportVisit();
    static QCoro::Task<> _markVisited(std::shared_ptr<LarkMoorAPI> api);

    // `line` with the counts of entries and arrivals for %1 and %2.
    void _logCounts(const QString& line) const;
    void _foldArrivals();
    void _foldTouched(const QString& id);
    std::optional<LibraryShare> _entry(const QString& id) const;
    QList<LibraryShare> _map(const QString& id, const EntryChange& change) const;
    void _storeEntries(QList<LibraryShare> entries);

    void _armDeparture(const QString& id);
    void _beginDeparture(const QString& id);
    void _finishDeparture(const QString& id, quint64 generation);
    void _disarmDeparture(const QString& id);
    static QCoro::Task<> _departLater(std::weak_ptr<ControllerBase> owner, Sleeper* sleeper, QString id,
                                      quint64 generation, std::stop_token stop);

    std::shared_ptr<LarkMoorAPI> _api;
    Clock& _clock;
    Sleeper& _sleeper;
    bool _archiveLoaded = false;
    QHash<QString, DepartureTimer> _departures;
    quint64 _departureGenerations = 0;
};

} // namespace qb
