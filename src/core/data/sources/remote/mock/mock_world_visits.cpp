/*
 * Plays the other people's side of the mock: shares arriving in the library, an invite being
 * accepted, friends reacting to letters. Marking a surface visited raises pending flags; the
 * matching simulate step later lowers its flag before doing anything else, so several visits
 * before that step count as one. Separately, the auto-archive methods keep a deadline per share
 * id, and the sweep archives the shares whose deadline has come.
 */
#include "core/data/sources/remote/mock/mock_world.h"

#include "core/data/sources/remote/mock/mock_time.h"

namespace qb {

namespace {

// Each library visit delivers at most this many of the shares still to arrive.
constexpr int kArrivalsPerVisit = 2;

// The friends' reactions to the owner's oldest unanswered letter, one per mail visit, cycling.
struct ScriptedReaction {
    Reaction type;
    const char* message;
};
constexpr ScriptedReaction kReactionScript[] = {
    {Reaction::good, "Finally listened - great pick!"},
    {Reaction::fire, nullptr},
    {Reaction::skip, "Need a second pass on this one"},
};

} // namespace

bool MockWorld::markVisited(QStringView surface)
{
    if (surface == u"library") {
        markLibraryVisited();
        return true;
    }
    if (surface == u"mail") {
        markMailVisited();
        return true;
    }
    return false;
}

void MockWorld::markLibraryVisited()
{
    _libraryVisitPending = true;
}

void MockWorld::markMailVisited()
{
    _mailLastVisitedAt = _now();
    _mailReactionPending = true;
    _inviteAcceptPending = true;
}

void MockWorld::_simulateIncomingLibraryShare()
{
    if (!_libraryVisitPending)
        return;
    _libraryVisitPending = false;
    for (int delivered = 0; delivered < kArrivalsPerVisit && _simulatedCursor < _librarySimulatedShares.size();
         ++delivered) {
        // The cursor keeps its place between visits: five scripted shares arrive as 2, 2 and 1,
        // then none. Each is prepended, so the last one delivered ends up first.
        const LibraryShare& arriving = _librarySimulatedShares.at(_simulatedCursor++);
        _libraryShares.prepend(arriving.copyWith({.receivedAt = _now()}));
    }
}

void MockWorld::_simulateInviteAccepted()
{
    if (!_inviteAcceptPending)
        return;
    // The visit is spent even when no invite or joiner is found, so an invite made later needs
    // another mail visit.
    _inviteAcceptPending = false;
    if (_invites.isEmpty())
        return;
    if (const std::optional<Person> person = _takeNextJoiner())
        _consumePendingInvite(0, *person);
}

void MockWorld::_simulateIncomingMailReaction()
{
    if (!_mailReactionPending)
        return;
    _mailReactionPending = false;
    auto oldest = _outbox.end();
    for (auto letter = _outbox.begin(); letter != _outbox.end(); ++letter) {
        if (letter->friendReaction || letter->awaitingInviteId)
            continue;
        // `end()` means no candidate yet. The comparison is strict, so of two letters sent at the
        // same time the one earlier in the outbox wins.
        if (oldest == _outbox.end() || letter->sentAt.isBefore(oldest->sentAt))
            oldest = letter;
    }
    if (oldest == _outbox.end())
        return;
    // The script advances only once a letter is found; with three steps, index 3 gives 3 % 3 = 0,
    // the first again.
    const ScriptedReaction& step = kReactionScript[_reactionScriptIndex++ % std::size(kReactionScript)];
    const std::optional<QString> message = step.message ? std::optional(QString::fromUtf8(step.message)) : std::nullopt;
    *oldest = oldest->copyWith({.friendReaction = MockOutboxReaction{step.type, message, _now()}, .archivedAt = clear});
}

void MockWorld::_armAutoArchive(const QString& shareId, Timestamp time)
{
    const std::optional<qint64> hold = _me.libraryAutoArchiveAfterHours;
    if (!hold)
        _autoArchiveAt.remove(shareId);
    else
        _autoArchiveAt.insert(shareId, later(time, std::chrono::hours(*hold)));
}

void MockWorld::_rearmAutoArchive()
{
    // Deadlines are rebuilt from the reaction times, so the current hold also applies to shares
    // reacted to earlier.
    _autoArchiveAt.clear();
    for (const LibraryShare& share : std::as_const(_libraryShares)) {
        if (!share.archived && share.reactedAt)
            _armAutoArchive(share.id, *share.reactedAt);
    }
}

void MockWorld::_sweepAutoArchive()
{
    if (_autoArchiveAt.isEmpty())
        return;
    const Timestamp now = _now();
    for (LibraryShare& share : _libraryShares) {
        const auto deadline = _autoArchiveAt.constFind(share.id);
        // A deadline equal to now is already due.
        if (deadline == _autoArchiveAt.cend() || deadline->isAfter(now))
            continue;
        _autoArchiveAt.erase(deadline);
        share = share.copyWith({.archived = true});
    }
}

} // namespace qb
