// The operations: loads, visits, the receiver's actions and the search.
#include "features/library/state/library_state_controller.h"

#include "core/data/models/reaction.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/utils/logging/log.h"
#include "features/library/state/query/library_search_query_parser.h"
#include "json/app_exception.h"

namespace qb {

namespace {

const QString kTag = QStringLiteral("[LibraryStateController] ");

} // namespace

LibraryStateController::LibraryStateController(std::shared_ptr<LarkMoorAPI> api, Clock& clock, Sleeper& sleeper)
    : StateController(LibraryState{}), _api(std::move(api)), _clock(clock), _sleeper(sleeper)
{
}

QCoro::Task<> LibraryStateController::loadLibrary()
{
    return run(
        QStringLiteral("load library"), [this] { return _loadLibrary(); },
        [this](std::exception_ptr error) {
            const StateType type = state().hasData() ? StateType::success : StateType::failure;
            setState(state().copyWith({.stateType = type, .error = error}));
        });
}

QCoro::Task<> LibraryStateController::refresh()
{
    return rethrowing(
        QStringLiteral("refresh"), [this] { return _refresh(); },
        [this](std::exception_ptr error) { setState(state().copyWith({.error = error})); });
}

QCoro::Task<> LibraryStateController::beginVisit()
{
    return run(QStringLiteral("begin visit"), [this] { return _beginVisit(); });
}

QCoro::Task<> LibraryStateController::endVisit()
{
    return run(QStringLiteral("end visit"), [this] { return _endVisit(); });
}

QCoro::Task<> LibraryStateController::markListened(QString id)
{
    return run(QStringLiteral("mark listened"), [this, id] { return _markListened(id); });
}

QCoro::Task<> LibraryStateController::react(QString id, Reaction reaction, std::optional<QString> message)
{
    return run(QStringLiteral("react"), [this, id, reaction, message] { return _react(id, reaction, message); });
}

QCoro::Task<> LibraryStateController::resetReaction(QString id)
{
    return run(QStringLiteral("reset reaction"), [this, id] { return _resetReaction(id); });
}

QCoro::Task<> LibraryStateController::toggleArchive(QString id)
{
    return run(QStringLiteral("toggle archive"), [this, id] { return _toggleArchive(id); });
}

OpTask<> LibraryStateController::_loadLibrary()
{
    setState(state().copyWith({.stateType = StateType::loading}));
    co_await _syncLibrary(false);
    _logCounts(QStringLiteral("Loaded %1 entries (%2 arrived)"));
}

OpTask<> LibraryStateController::_refresh()
{
    co_await _syncLibrary(true);
    _logCounts(QStringLiteral("Refreshed %1 entries (%2 arrived)"));
}

OpTask<> LibraryStateController::_beginVisit()
{
    _reportVisit();
    co_await _syncLibrary(true);
    _logCounts(QStringLiteral("Visit began: %1 entries (%2 arrived)"));
}

OpTask<> LibraryStateController::_endVisit()
{
    _reportVisit();
    co_return;
}

OpTask<> LibraryStateController::_markListened(QString id)
{
    _foldTouched(id);
    std::optional<LibraryShare> before = _entry(id);
    _storeEntries(_map(id, [](const LibraryShare& share) { return share.copyWith({.listened = true}); }));
    co_await _commit(id, std::move(before), false, _api->updateShare(id, std::nullopt, true), {});
}

OpTask<> LibraryStateController::_react(QString id, Reaction reaction, std::optional<QString> message)
{
    // A sync or a departure may have taken the share since the press.
    const std::optional<LibraryShare> before = _entry(id);
    if (!before)
        co_return;
    _foldTouched(id);
    const std::optional<QString> sent = message ? message : before->reactionMessage;
    const Timestamp now = _clock.now().toLocal();
    _storeEntries(_map(id, [&](const LibraryShare& share) {
        return share.copyWith({.reactedAt = now, .reaction = reaction, .reactionMessage = sent});
    }));
    const QString done = kTag + QStringLiteral("Reacted Reaction.%1 on %2").arg(toName(reaction), id);
    co_await _commit(id, before, false, _api->reactToShare(id, reaction, sent), done);
}

OpTask<> LibraryStateController::_resetReaction(QString id)
{
    _foldTouched(id);
    std::optional<LibraryShare> before = _entry(id);
    _storeEntries(_map(id, [](const LibraryShare& share) {
        return share.copyWith({.reactedAt = clear, .reaction = clear, .reactionMessage = clear});
    }));
    const QString done = kTag + QStringLiteral("Reaction reset on ") + id;
    co_await _commit(id, std::move(before), false, _api->resetShareReaction(id), done);
}

OpTask<> LibraryStateController::_toggleArchive(QString id)
{
    const std::optional<LibraryShare> before = _entry(id);
    if (!before)
        co_return;
    const bool target = !before->archived;
    _storeEntries(_map(id, [target](const LibraryShare& share) { return share.copyWith({.archived = target}); }));
    _beginDeparture(id);
    const QString done = kTag + QStringLiteral("Toggled archive on %1 -> %2")
                                    .arg(id, target ? QStringLiteral("true") : QStringLiteral("false"));
    co_await _commit(id, before, true, _api->updateShare(id, target), done);
}

OpTask<> LibraryStateController::_commit(QString id, std::optional<LibraryShare> before, bool departed,
                                         QCoro::Task<LibraryShare> request, QString doneLine)
{
    std::exception_ptr refused;
    try {
        const LibraryShare answer = co_await std::move(request);
        _storeEntries(_map(id, [&answer](const LibraryShare&) { return answer; }));
        if (!doneLine.isEmpty())
            Log::info(doneLine);
        co_return;
    } catch (const AppException&) {
        refused = std::current_exception();
    }
    // Only the touched share goes back: what other work changed meanwhile stays.
    QHash<QString, LibraryDeparture> departing = state().departing;
    if (departed) {
        _disarmDeparture(id);
        departing.remove(id);
    }
    QList<LibraryShare> entries =
        before ? _map(id, [&before](const LibraryShare&) { return *before; }) : state().entries;
    setState(state().copyWith({.entries = std::move(entries), .departing = std::move(departing), .error = refused}));
    std::rethrow_exception(refused);
}

void LibraryStateController::search(const QString& text, const VibeResolver& resolveVibes)
{
    const ParsedLibraryQuery query = LibrarySearchQueryParser::parse(text);
    _foldArrivals();
    setState(state().copyWith({.filters = query.applyTo(state().filters, resolveVibes)}));
}

void LibraryStateController::clearSearch()
{
    if (!state().isSearching())
        return;
    const VibeResolver none = [](const QString&) { return QList<Vibe>(); };
    setState(state().copyWith({.filters = ParsedLibraryQuery{}.applyTo(state().filters, none)}));
}

void LibraryStateController::setView(LibraryView view)
{
    if (view == state().view)
        return;
    _foldArrivals();
    setState(state().copyWith({.view = view}));
    if (view == LibraryView::archive)
        _ensureArchive();
}

void LibraryStateController::toggleSortDirection()
{
    const LibrarySortDirection next = state().filters.sortDirection == LibrarySortDirection::desc
                                          ? LibrarySortDirection::asc
                                          : LibrarySortDirection::desc;
    _foldArrivals();
    setState(state().copyWith({.filters = state().filters.copyWith({.sortDirection = next})}));
}

void LibraryStateController::_logCounts(const QString& line) const
{
    // A load that ran on after disposal took nothing in: there is nothing to tell.
    if (!isDisposed())
        Log::info(kTag + line.arg(QString::number(state().entries.size()), QString::number(state().arrivalIds.size())));
}

void LibraryStateController::_foldArrivals()
{
    if (!state().arrivalIds.isEmpty())
        setState(state().copyWith({.arrivalIds = QSet<QString>()}));
}

void LibraryStateController::_foldTouched(const QString& id)
{
    if (state().arrivalIds.contains(id))
        _foldArrivals();
}

std::optional<LibraryShare> LibraryStateController::_entry(const QString& id) const
{
    const QList<LibraryShare>& entries = state().entries;
    const auto found =
        std::find_if(entries.cbegin(), entries.cend(), [&id](const LibraryShare& share) { return share.id == id; });
    return found == entries.cend() ? std::nullopt : std::optional(*found);
}

QList<LibraryShare> LibraryStateController::_map(const QString& id, const EntryChange& change) const
{
    QList<LibraryShare> entries = state().entries;
    // Found first, so a share that is not there copies nothing.
    const auto first =
        std::find_if(entries.cbegin(), entries.cend(), [&id](const LibraryShare& share) { return share.id == id; });
    for (qsizetype i = first - entries.cbegin(); i < entries.size(); ++i) {
        if (entries.at(i).id == id)
            entries[i] = change(entries.at(i));
    }
    return entries;
}

void LibraryStateController::_storeEntries(QList<LibraryShare> entries)
{
    setState(state().copyWith({.entries = std::move(entries)}));
}

} // namespace qb
