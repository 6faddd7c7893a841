/*
 * Keeps the mail book's state: it loads and syncs the book, sends pins, blocks and visits to the
 * API, and holds the search query. Most public coroutines hand a private one to the base class's
 * runners, with a name and sometimes an error handler. Loading, refreshing and beginning a visit
 * share _syncMail, which collects fresh ids and then reports the visit. A block has two stages:
 * the row is marked as departing once the request has succeeded, and a timed coroutine removes it
 * afterwards.
 */
#include "features/mail/state/mail_state_controller.h"

#include "core/data/models/blocked_user.h"
#include "core/data/sources/remote/lark_moor_api.h"
#include "core/data/sources/remote/visit_surface.h"
#include "core/utils/async/sleeper.h"
#include "core/utils/async/spawn_detached.h"
#include "core/utils/logging/log.h"
#include "features/mail/models/correspondents_response.h"
#include "features/mail/state/failed_load.h"
#include "features/mail/state/items_by_id.h"
#include "json/app_exception.h"

#include <utility>

namespace qb {

namespace {

using namespace std::chrono_literals;

// As long as the row's collapse in the list.
constexpr auto kDeparture = 300ms;

QString correspondentsLine(const char* what, qsizetype count)
{
    return QStringLiteral("[MailStateController] ") + QLatin1String(what) + QLatin1Char(' ') + QString::number(count) +
           QStringLiteral(" correspondents");
}

// `friends` with every row of the id pinned or not.
QList<Correspondent> pinnedAs(const QList<Correspondent>& friends, const QString& id, bool pinned)
{
    return replacedWithId(friends, id,
                          [pinned](const Correspondent& row) { return row.copyWith({.isPinned = pinned}); });
}

} // namespace

MailStateController::MailStateController(std::shared_ptr<LarkMoorAPI> api)
    : StateController(MailState{}), _api(std::move(api))
{
}

// _loadMail puts the state into loading, and on an error the handler takes it out again: to
// success if a book is still held, to failure if not.
QCoro::Task<> MailStateController::loadMail()
{
    return run(
        QStringLiteral("load mail"), [this] { return _loadMail(); },
        [this](std::exception_ptr error) { setState(afterFailedLoad(state(), std::move(error))); });
}

// A refresh does not pass through loading, so a failure records its error and leaves the phase
// alone.
QCoro::Task<> MailStateController::refresh()
{
    return rethrowing(
        QStringLiteral("refresh"), [this] { return _refresh(); },
        [this](std::exception_ptr error) { _keepError(error); });
}

QCoro::Task<> MailStateController::beginVisit()
{
    return run(QStringLiteral("begin visit"), [this] { return _beginVisit(); });
}

QCoro::Task<> MailStateController::endVisit()
{
    return run(QStringLiteral("end visit"), [this] { return _endVisit(); });
}

QCoro::Task<> MailStateController::togglePin(QString id)
{
    return run(QStringLiteral("toggle pin"), [this, id] { return _togglePin(id); });
}

// The static coroutine gets a strong pointer, so the controller lives through the request even if
// its other owners let go. The controller must be owned by a shared_ptr, or shared_from_this
// throws.
QCoro::Task<bool> MailStateController::blockCorrespondent(QString id)
{
    return _blockThenDepart(std::static_pointer_cast<MailStateController>(shared_from_this()), std::move(id));
}

void MailStateController::markConversationSeen(const QString& id)
{
    if (!state().freshIds.contains(id))
        return;
    QSet<QString> fresh = state().freshIds;
    fresh.remove(id);
    setState(state().copyWith({.freshIds = fresh}));
}

void MailStateController::search(const QString& query)
{
    setState(state().copyWith({.query = query}));
}

void MailStateController::clearSearch()
{
    // Blanks count as a query.
    if (state().query.isEmpty())
        return;
    setState(state().copyWith({.query = QString()}));
}

void MailStateController::dispose()
{
    // A stopped sleep resumes its departure inside request_stop, so the map is emptied first.
    QHash<QString, Departure> departures = std::exchange(_departures, {});
    ControllerBase::dispose();
    for (Departure& departure : departures)
        departure.stop.request_stop();
}

OpTask<> MailStateController::_loadMail()
{
    // The book already held stays in the state, which is what a failed load falls back on.
    setState(state().copyWith({.stateType = StateType::loading}));
    co_await _syncMail();
    Log::info(correspondentsLine("Loaded", state().friends.size()));
}

OpTask<> MailStateController::_refresh()
{
    co_await _syncMail(true);
    Log::info(correspondentsLine("Refreshed", state().friends.size()));
}

OpTask<> MailStateController::_beginVisit()
{
    co_await _syncMail(true);
    Log::info(correspondentsLine("Visit began:", state().friends.size()));
}

OpTask<> MailStateController::_endVisit()
{
    if (state().freshIds.isEmpty())
        co_return;
    setState(state().copyWith({.freshIds = QSet<QString>()}));
    Log::info(QStringLiteral("[MailStateController] Visit ended, fresh section folded"));
}

OpTask<> MailStateController::_togglePin(QString id)
{
    // A sync or a departure may have taken the row since the press.
    const Correspondent* row = firstWithId(state().friends, id);
    if (!row)
        co_return;
    // Worked out before setState, because `row` points into the list which that call replaces.
    const bool pinned = !row->isPinned;
    // The pin shows before the server has answered. For an unpinned row this writes true, and a
    // failed request writes false back.
    setState(state().copyWith({.friends = pinnedAs(state().friends, id, pinned)}));
    try {
        co_await _api->setCorrespondentPinned(id, pinned);
    } catch (const AppException&) {
        // Only the pin goes back: what other work changed meanwhile (a departure, a sync) stays.
        setState(
            state().copyWith({.friends = pinnedAs(state().friends, id, !pinned), .error = std::current_exception()}));
        // Rethrown, so the runner still sees a failed operation and the log line below is skipped.
        throw;
    }
    Log::info(QStringLiteral("[MailStateController] Pin toggled on %1 -> %2")
                  .arg(id, pinned ? QStringLiteral("true") : QStringLiteral("false")));
}

OpTask<bool> MailStateController::_block(QString id)
{
    co_await _api->blockUser(id);
    Log::info(QStringLiteral("[MailStateController] Blocked ") + id);
    co_return true;
}

void MailStateController::_keepError(std::exception_ptr error)
{
    setState(state().copyWith({.error = std::move(error)}));
}

OpTask<> MailStateController::_syncMail(bool fresh)
{
    // An empty book takes the cached answer even on a fresh sync.
    auto books = _api->watchCorrespondents(fresh && state().hasData());
    // Each book replaces the friends and the own row whole, while fresh ids add up and an old
    // error is cleared. The query and the departing ids are not named, so a sync leaves a search
    // and a running collapse as they are.
    QCORO_FOREACH(const CorrespondentsResponse& book, books)
    {
        setState(state().copyWith({.stateType = StateType::success,
                                   .self = book.self,
                                   .friends = book.friends,
                                   .freshIds = _absorbFresh(book),
                                   .error = clear}));
    }
    // A book nobody reads any more was not visited.
    if (isDisposed())
        co_return;
    // Not awaited: the sync is over whatever the report does.
    spawnDetached(_markVisited(_api), QStringLiteral("MailStateController visit"));
}

// The union of the ids already fresh and those new in `book`: with a held and b new, the result is
// a and b, even if the book no longer marks a as new.
QSet<QString> MailStateController::_absorbFresh(const CorrespondentsResponse& book) const
{
    // Ids only leave through markConversationSeen, endVisit and a departure.
    QSet<QString> fresh = state().freshIds;
    if (book.self.isNew)
        fresh.insert(book.self.id);
    for (const Correspondent& row : book.friends) {
        if (row.isNew)
            fresh.insert(row.id);
    }
    return fresh;
}

// Takes the API and not the controller, so the report can finish after the controller has gone. An
// AppException ends in the log and does not reach the state.
QCoro::Task<> MailStateController::_markVisited(std::shared_ptr<LarkMoorAPI> api)
{
    try {
        co_await api->markVisited(VisitSurface::mail);
    } catch (const AppException& error) {
        Log::warning(QStringLiteral("[MailStateController] Failed to mark mail visited: ") + error.toString());
    }
}

// `self` sits in the coroutine's frame and keeps the controller alive across the await, so the
// lambdas can hold a plain pointer.
QCoro::Task<bool> MailStateController::_blockThenDepart(std::shared_ptr<MailStateController> self, QString id)
{
    MailStateController* controller = self.get();
    // Built outside the co_await: g++ 12 destroys a capture copied inside it twice.
    std::function<OpTask<bool>()> block = [controller, id] { return controller->_block(id); };
    const std::optional<bool> blocked =
        co_await controller->outcome<bool>(QStringLiteral("block correspondent"), std::move(block),
                                           [controller](std::exception_ptr error) { controller->_keepError(error); });
    // Asks whether there is an outcome at all, not whether its value is true; _block has no other
    // value to return.
    if (!blocked)
        co_return false;
    self->_beginDeparture(id);
    co_return true;
}

void MailStateController::_beginDeparture(const QString& id)
{
    // The controller may have been disposed while the request ran. An id already departing keeps
    // its first timer.
    if (isDisposed() || state().departingIds.contains(id))
        return;
    QSet<QString> departing = state().departingIds;
    departing.insert(id);
    setState(state().copyWith({.departingIds = departing}));
    Departure& departure = _departures[id];
    // An earlier sleep for the id is stopped before its entry is overwritten, since its stop
    // source would be lost with it.
    departure.stop.request_stop();
    // The number grows with each departure, so a coroutine can tell its own entry from a
    // successor's: number 1 gives up when it finds number 2.
    departure = {++_departureGeneration, std::stop_source()};
    // Passed on as a weak pointer, so a waiting departure does not keep the controller alive.
    spawnDetached(_depart(std::static_pointer_cast<MailStateController>(shared_from_this()), id, departure.generation,
                          departure.stop.get_token()),
                  QStringLiteral("MailStateController departure"));
}

QCoro::Task<> MailStateController::_depart(std::weak_ptr<MailStateController> weak, QString id, quint64 generation,
                                           std::stop_token stop)
{
    co_await Sleeper::current().sleep(kDeparture, stop);
    const auto self = weak.lock();
    // Stopped (by dispose or a later departure of the id, resuming here inside their request_stop), or
    // replaced.
    if (stop.stop_requested() || !self || self->isDisposed() || self->_departures.value(id).generation != generation)
        co_return;
    self->_departures.remove(id);
    // Read after the sleep, so pins and syncs made during the collapse are kept.
    const MailState& now = self->state();
    QSet<QString> departing = now.departingIds;
    departing.remove(id);
    QSet<QString> fresh = now.freshIds;
    fresh.remove(id);
    QList<Correspondent> friends = now.friends;
    friends.removeIf([&id](const Correspondent& row) { return row.id == id; });
    // One setState for all three: if the departing mark went before the row did, the row could
    // show again in between.
    self->setState(now.copyWith({.friends = friends, .freshIds = fresh, .departingIds = departing}));
}

} // namespace qb
