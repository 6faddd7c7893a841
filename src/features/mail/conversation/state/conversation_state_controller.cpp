/*
 * Runs the operations on one conversation and publishes each step through setState. The public
 * methods wrap private coroutines in run or rethrowing, which receive the operation's name and,
 * for loading and refreshing, a failure handler. Loading and refreshing share _syncConversation,
 * which stores each list the API yields. Reacting and resetting change the letter first, then
 * await the API, and go through _restore if it throws an AppException. Every change after an await
 * starts from the current state(), so lists stored in the meantime are kept.
 */
#include "features/mail/conversation/state/conversation_state_controller.h"

#include "core/data/sources/remote/lark_moor_api.h"
#include "core/utils/logging/log.h"
#include "features/library/models/library_share.h"
#include "features/mail/state/failed_load.h"
#include "features/mail/state/items_by_id.h"
#include "json/app_exception.h"

namespace qb {

namespace {

// itemsLine("Loaded", 12) gives "[ConversationStateController] Loaded 12 items".
QString itemsLine(const char* what, qsizetype count)
{
    return QStringLiteral("[ConversationStateController] ") + QLatin1String(what) + QLatin1Char(' ') +
           QString::number(count) + QStringLiteral(" items");
}

} // namespace

ConversationStateController::ConversationStateController(std::shared_ptr<LarkMoorAPI> api, QString correspondentId)
    : StateController(ConversationState{}), _api(std::move(api)), _correspondentId(std::move(correspondentId))
{
}

QString ConversationStateController::displayName() const
{
    return QStringLiteral("ConversationStateController(") + _correspondentId + QLatin1Char(')');
}

QCoro::Task<> ConversationStateController::loadConversation()
{
    return run(
        QStringLiteral("load conversation"), [this] { return _loadConversation(); },
        [this](std::exception_ptr error) { setState(afterFailedLoad(state(), std::move(error))); });
}

// Unlike a load, this does not switch to loading first, and its failure handler sets only the
// error, so the items and stateType stay as they were.
QCoro::Task<> ConversationStateController::refresh()
{
    return rethrowing(
        QStringLiteral("refresh"), [this] { return _refresh(); },
        [this](std::exception_ptr error) { setState(state().copyWith({.error = error})); });
}

// The id, reaction and message are passed on by value, because the coroutine still needs them
// after it suspends, when the caller's arguments may be gone.
QCoro::Task<> ConversationStateController::react(QString id, Reaction reaction, std::optional<QString> message)
{
    return run(QStringLiteral("react"), [this, id, reaction, message] { return _react(id, reaction, message); });
}

QCoro::Task<> ConversationStateController::resetReaction(QString id)
{
    return run(QStringLiteral("reset reaction"), [this, id] { return _resetReaction(id); });
}

OpTask<> ConversationStateController::_loadConversation()
{
    // Only stateType changes here, so items already held stay in the state while loading.
    setState(state().copyWith({.stateType = StateType::loading}));
    co_await _syncConversation();
    Log::info(itemsLine("Loaded", state().items.size()));
}

OpTask<> ConversationStateController::_refresh()
{
    co_await _syncConversation(true);
    Log::info(itemsLine("Refreshed", state().items.size()));
}

OpTask<> ConversationStateController::_react(QString id, Reaction reaction, std::optional<QString> message)
{
    // A letter a sync took since the press fails the operation before anything changes or is sent.
    const ConversationItem before = itemWithId(state().items, id);
    // Settled once so the local change and the request carry the same text: a letter with the
    // message "nice", reacted to without a new one, sends "nice" again.
    const std::optional<QString> sent = message ? message : before.reactionMessage;
    setState(state().copyWith({.items = _map(id, [reaction, &sent](const ConversationItem& letter) {
                                   return letter.copyWith({.reaction = reaction, .reactionMessage = sent});
                               })}));
    try {
        const LibraryShare answer = co_await _api->reactToShare(id, reaction, sent);
        // The answer replaces the assumed values, so the state ends with the reaction and message
        // the back end returned.
        setState(state().copyWith({.items = _map(id, [&answer](const ConversationItem& letter) {
                                       return letter.copyWith(
                                           {.reaction = answer.reaction, .reactionMessage = answer.reactionMessage});
                                   })}));
    } catch (const AppException&) {
        // The rollback comes before the rethrow, so the state is already restored when the wrapper
        // sees the failure. The rethrow also skips the success log below.
        _restore(before, std::current_exception());
        throw;
    }
    Log::info(QStringLiteral("[ConversationStateController] Reacted Reaction.") + toName(reaction) +
              QStringLiteral(" on ") + id);
}

OpTask<> ConversationStateController::_resetReaction(QString id)
{
    // This is a copy, so it still holds the old reaction and message after the list is changed
    // below.
    const ConversationItem before = itemWithId(state().items, id);
    // clear empties a field, whereas a field left out of the braces keeps its value.
    setState(state().copyWith({.items = _map(id, [](const ConversationItem& letter) {
                                   return letter.copyWith({.reaction = clear, .reactionMessage = clear});
                               })}));
    try {
        co_await _api->resetShareReaction(id);
    } catch (const AppException&) {
        _restore(before, std::current_exception());
        throw;
    }
    Log::info(QStringLiteral("[ConversationStateController] Reaction reset on ") + id);
}

OpTask<> ConversationStateController::_syncConversation(bool fresh)
{
    // Without items even a fresh sync takes the cached answer.
    auto lists = _api->watchConversation(_correspondentId, fresh && state().hasData());
    // The stream can yield more than one list. Each replaces the items whole, and the caller's log
    // line waits for the stream to end, so it counts the last list.
    QCORO_FOREACH(const QList<ConversationItem>& items, lists)
    {
        setState(state().copyWith({.stateType = StateType::success, .items = items, .error = clear}));
    }
}

QList<ConversationItem> ConversationStateController::_map(const QString& id, const Change& change) const
{
    return replacedWithId(state().items, id, change);
}

// Items and error go into one setState, so no state is published with the reaction undone but the
// error missing. stateType is left alone.
void ConversationStateController::_restore(const ConversationItem& before, std::exception_ptr error)
{
    // Only the letter's reaction goes back: what a sync changed meanwhile stays.
    setState(state().copyWith({.items = _map(before.id,
                                             [&before](const ConversationItem& letter) {
                                                 return letter.copyWith({.reaction = before.reaction,
                                                                         .reactionMessage = before.reactionMessage});
                                             }),
                               .error = std::move(error)}));
}

} // namespace qb
