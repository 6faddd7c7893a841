/*
 * Drives the account link through operations handed to the base controller's runners, each
 * publishing its progress with setState. connect() opens the page and leaves awaiting set; check()
 * then asks the back end whether access was granted, and can be repeated while the answer is
 * pending. cancel() skips the runners and changes the state directly. A failure keeps the last
 * known connection and stores the error beside it.
 */
#include "features/profile/state/lastfm_state_controller.h"

#include "core/data/sources/remote/lark_moor_api.h"
#include "core/utils/errors/api_error.h"
#include "core/utils/logging/log.h"

#include <QCoroAsyncGenerator>

namespace qb {

namespace {

// The Last.fm username, or "none" while no account is linked.
QString linkedName(const std::optional<LastfmConnection>& connection)
{
    if (!connection || !connection->connected)
        return QStringLiteral("none");
    // A linked account without a username gives an empty string, not "none".
    return connection->username.value_or(QString());
}

} // namespace

QString BrowserUnavailableException::toString() const
{
    return QStringLiteral("BrowserUnavailableException");
}

LastfmStateController::LastfmStateController(std::shared_ptr<LarkMoorAPI> api, Opener opener)
    : StateController(LastfmState{}), _api(std::move(api)), _opener(std::move(opener))
{
}

QCoro::Task<> LastfmStateController::load()
{
    return run(
        QStringLiteral("load lastfm connection"), [this] { return _sync(); },
        [this](std::exception_ptr error) {
            // Once a connection has been stored, a failed refresh still ends in success with the
            // error beside it; only a load with nothing to show ends in failure.
            const bool known = state().connection.has_value();
            setState(state().copyWith({.stateType = known ? StateType::success : StateType::failure, .error = error}));
        });
}

QCoro::Task<> LastfmStateController::connect()
{
    // Passing false makes a failed start end an earlier wait too; check and disconnect leave
    // awaiting as it was.
    return rethrowing(
        QStringLiteral("connect lastfm"), [this] { return _connect(); },
        [this](std::exception_ptr error) { _failed(error, false); });
}

QCoro::Task<LastfmCheck> LastfmStateController::check()
{
    const std::optional<LastfmCheck> result = co_await outcome<LastfmCheck>(
        QStringLiteral("complete lastfm"), [this] { return _complete(); },
        [this](std::exception_ptr error) { _failed(error); });
    // An operation that threw has already stored its error through _failed and yields no value
    // here.
    co_return result.value_or(LastfmCheck::failed);
}

void LastfmStateController::cancel()
{
    // The state type is left alone, so an operation under way still shows as loading.
    setState(state().copyWith({.awaiting = false, .expired = false}));
}

QCoro::Task<> LastfmStateController::disconnect()
{
    return rethrowing(
        QStringLiteral("disconnect lastfm"), [this] { return _disconnect(); },
        [this](std::exception_ptr error) { _failed(error); });
}

// The queue runner keeps the controller alive while each body runs.
OpTask<> LastfmStateController::_sync()
{
    setState(state().copyWith({.stateType = StateType::loading}));
    QCORO_FOREACH(const LastfmConnection& connection, _api->watchLastfmConnection())
    {
        // Runs once per connection received. The error needs an explicit clear, because a field
        // left out of the changes keeps its old value.
        setState(state().copyWith({.stateType = StateType::success, .connection = connection, .error = clear}));
    }
    Log::info(QStringLiteral("[LastfmStateController] Connection: ") + linkedName(state().connection));
}

OpTask<> LastfmStateController::_connect()
{
    setState(state().copyWith({.stateType = StateType::loading, .expired = false, .error = clear}));
    const QUrl page = co_await _api->startLastfmAuth();
    const bool opened = co_await _opener(page);
    // Awaiting is set only after the browser took the page; this throw goes through the error
    // handler, which lowers it, and on to the caller.
    if (!opened)
        throw BrowserUnavailableException();
    setState(state().copyWith({.stateType = StateType::success, .awaiting = true}));
    Log::info(QStringLiteral("[LastfmStateController] Awaiting approval on Last.fm"));
}

OpTask<LastfmCheck> LastfmStateController::_complete()
{
    setState(state().copyWith({.stateType = StateType::loading, .error = clear}));
    try {
        const LastfmConnection connection = co_await _api->completeLastfmAuth();
        setState(state().copyWith({.stateType = StateType::success, .connection = connection, .awaiting = false}));
        Log::info(QStringLiteral("[LastfmStateController] Connected as ") + linkedName(connection));
        co_return LastfmCheck::connected;
    } catch (const ApiError& error) {
        if (error.code == ApiErrorCode::lastfmAuthPending) {
            // Pending is an answer, not an error: loading ends and awaiting stays set, so the user
            // can check again.
            setState(state().copyWith({.stateType = StateType::success}));
            co_return LastfmCheck::pending;
        }
        // These two codes fall out of the catch to the expired result below; any other error is
        // rethrown and ends up in _failed.
        if (error.code != ApiErrorCode::lastfmAuthNotStarted && error.code != ApiErrorCode::lastfmAuthExpired)
            throw;
    }
    setState(state().copyWith({.stateType = StateType::success, .awaiting = false, .expired = true}));
    co_return LastfmCheck::expired;
}

OpTask<> LastfmStateController::_disconnect()
{
    setState(state().copyWith({.stateType = StateType::loading, .error = clear}));
    co_await _api->disconnectLastfm();
    // Stores a default connection rather than none, so a later load that fails still counts the
    // link state as known.
    setState(state().copyWith({.stateType = StateType::success, .connection = LastfmConnection{}, .awaiting = false}));
}

void LastfmStateController::_failed(std::exception_ptr error, std::optional<bool> awaiting)
{
    // An empty awaiting keeps the current flag. Success here only ends the loading; the stored
    // error tells what went wrong.
    setState(state().copyWith({.stateType = StateType::success, .awaiting = awaiting, .error = error}));
}

} // namespace qb
