// Reading the two halves, arrivals, departures and the visit reports.
#include "features/library/state/library_state_controller.h"

#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/visit_surface.h"
#include "core/utils/async/quietly.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"
#include "features/library/state/library_snapshot_merge.h"
#include "json/app_exception.h"

namespace qb {

OpTask<> LibraryStateController::_syncLibrary(bool fresh)
{
    // Without data yet, cached lists are welcome.
    const bool network = fresh && state().hasData();
    // Both halves run at once; a failure is raised once both have ended.
    const auto failure = std::make_shared<std::exception_ptr>();
    OpTask<> live = _syncHalfInto(false, true, network, failure);
    std::optional<OpTask<>> archive;
    if (_archiveLoaded)
        archive.emplace(_syncHalfInto(true, false, network, failure));
    co_await live;
    if (archive)
        co_await *archive;
    if (*failure)
        std::rethrow_exception(*failure);
}

OpTask<> LibraryStateController::_syncHalfInto(bool archived, bool quiet, bool fresh,
                                               std::shared_ptr<std::exception_ptr> firstFailure)
{
    try {
        co_await _syncHalf(archived, quiet, fresh);
    } catch (...) {
        if (!*firstFailure)
            *firstFailure = std::current_exception();
    }
}

OpTask<> LibraryStateController::_syncHalf(bool archived, bool quiet, bool fresh)
{
    QCORO_FOREACH(const QList<LibraryShare>& snapshot, _api->watchLibrary(archived, fresh))
    {
        // Once disposed the controller takes nothing more; leaving the loop ends the watch.
        if (isDisposed())
            co_return;
        _applySnapshot(archived, quiet, snapshot);
    }
}

void LibraryStateController::_applySnapshot(bool archived, bool quiet, const QList<LibraryShare>& snapshot)
{
    LibrarySnapshotMerge merge = LibrarySnapshotMerge::of(state().entries, state().departing, archived, snapshot);
    for (const QString& id : std::as_const(merge.returned))
        _disarmDeparture(id);
    for (const QString& id : std::as_const(merge.vanished))
        _armDeparture(id);
    QSet<QString> arrivals = state().arrivalIds;
    if (!archived) {
        const bool watchingTop =
            quiet && !state().isSearching() && state().filters.sortDirection == LibrarySortDirection::desc;
        arrivals = watchingTop ? _arrivalsAfter(merge.entries) : QSet<QString>();
    }
    setState(state().copyWith({
        .stateType = StateType::success,
        .entries = std::move(merge.entries),
        .arrivalIds = std::move(arrivals),
        .departing = std::move(merge.departing),
        .error = clear,
    }));
}

QSet<QString> LibraryStateController::_arrivalsAfter(const QList<LibraryShare>& list) const
{
    const LibraryState& current = state();
    if (current.entries.isEmpty())
        return {};
    QSet<QString> known;
    known.reserve(current.entries.size());
    for (const LibraryShare& entry : current.entries)
        known.insert(entry.id);
    QSet<QString> arrivals;
    for (const LibraryShare& share : list) {
        if (current.arrivalIds.contains(share.id) || (!known.contains(share.id) && !share.archived))
            arrivals.insert(share.id);
    }
    return arrivals;
}

void LibraryStateController::_ensureArchive()
{
    if (_archiveLoaded)
        return;
    // Set first: every later load, refresh and visit includes the archive half, whatever this one does.
    _archiveLoaded = true;
    // A failed read is dropped: the next load, refresh or visit reads the archive again.
    spawnDetached(quietly(_loadArchive(std::static_pointer_cast<LibraryStateController>(shared_from_this()))),
                  QStringLiteral("LibraryStateController archive"));
}

QCoro::Task<> LibraryStateController::_loadArchive(std::shared_ptr<LibraryStateController> self)
{
    co_await self->_syncHalf(true, false, false);
}

void LibraryStateController::_reportVisit()
{
    spawnDetached(_markVisited(_api), QStringLiteral("LibraryStateController visit"));
}

QCoro::Task<> LibraryStateController::_markVisited(std::shared_ptr<LarkMoorAPI> api)
{
    try {
        co_await api->markVisited(VisitSurface::library);
    } catch (const AppException& error) {
        Log::warning(QStringLiteral("[LibraryStateController] Failed to mark library visited: ") + error.toString());
    }
}

void LibraryStateController::_armDeparture(const QString& id)
{
    _disarmDeparture(id);
    DepartureTimer& timer = _departures[id];
    timer.generation = ++_departureGenerations;
    spawnDetached(_departLater(weak_from_this(), &_sleeper, id, timer.generation, timer.stop.get_token()),
                  QStringLiteral("LibraryStateController departure"));
}

void LibraryStateController::_beginDeparture(const QString& id)
{
    if (state().departing.contains(id))
        return;
    QHash<QString, LibraryDeparture> departing = state().departing;
    departing.insert(id, LibraryDeparture::movedOut);
    setState(state().copyWith({.departing = std::move(departing)}));
    _armDeparture(id);
}

void LibraryStateController::_finishDeparture(const QString& id, quint64 generation)
{
    const auto timer = _departures.constFind(id);
    if (timer == _departures.cend() || timer->generation != generation)
        return;
    _departures.erase(timer);
    const auto departure = state().departing.constFind(id);
    if (departure == state().departing.cend())
        return;
    const bool vanished = *departure == LibraryDeparture::vanished;
    QHash<QString, LibraryDeparture> departing = state().departing;
    departing.remove(id);
    QList<LibraryShare> entries = state().entries;
    if (vanished)
        entries.removeIf([&id](const LibraryShare& share) { return share.id == id; });
    setState(state().copyWith({.entries = std::move(entries), .departing = std::move(departing)}));
}

void LibraryStateController::_disarmDeparture(const QString& id)
{
    // Taken out before it is stopped: the stopped sleep resumes its waiter at once.
    const auto timer = _departures.find(id);
    if (timer == _departures.end())
        return;
    std::stop_source stop = timer->stop;
    _departures.erase(timer);
    stop.request_stop();
}

QCoro::Task<> LibraryStateController::_departLater(std::weak_ptr<ControllerBase> owner, Sleeper* sleeper, QString id,
                                                   quint64 generation, std::stop_token stop)
{
    co_await sleeper->sleep(departureTime, stop);
    if (stop.stop_requested())
        co_return;
    const auto self = std::static_pointer_cast<LibraryStateController>(owner.lock());
    if (!self || self->isDisposed())
        co_return;
    self->_finishDeparture(id, generation);
}

void LibraryStateController::dispose()
{
    const QHash<QString, DepartureTimer> timers = std::exchange(_departures, {});
    for (const DepartureTimer& timer : timers) {
        std::stop_source stop = timer.stop;
        stop.request_stop();
    }
    StateController::dispose();
}

} // namespace qb
