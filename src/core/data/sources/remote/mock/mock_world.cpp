#include "core/data/sources/remote/mock/mock_world.h"

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/data/sources/remote/mock/mock_time.h"

namespace qb {

namespace {

using std::chrono::days;

// A reply chain longer than this is a cycle in the data; the walk to its root stops there.
constexpr int kMaxRootSteps = 32;

// The latest of the offered events; on equal times the one offered first stays.
class LatestEvent {
public:
    void offer(CorrespondentEvent event)
    {
        if (!_event || event.timestamp.isAfter(_event->timestamp))
            _event = std::move(event);
    }
    const std::optional<CorrespondentEvent>& event() const { return _event; }

private:
    std::optional<CorrespondentEvent> _event;
};

CorrespondentEvent mediaEvent(CorrespondentEventKind kind, const Media& shown, Timestamp at,
                              std::optional<Reaction> reaction = {})
{
    return {kind, shown.name(), shown.kind(), reaction, at};
}

// Equal times keep their order.
template <class T, class Time> void sortNewestFirst(QList<T>& items, Time timeOf)
{
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return timeOf(a).isAfter(timeOf(b)); });
}

template <class T, class Time> void sortOldestFirst(QList<T>& items, Time timeOf)
{
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return timeOf(a).isBefore(timeOf(b)); });
}

} // namespace

MockWorld::MockWorld(MockScenario scenario, const Clock& clock, MockWorldHosts hosts)
    : MockWorld(scenario, MockSeeds::of(scenario, clock), clock, std::move(hosts))
{
}

MockWorld::MockWorld(MockScenario scenario, const MockSeeds& seeds, const Clock& clock, MockWorldHosts hosts)
    : _clock(clock), _hosts(std::move(hosts)), _scenario(scenario),
      _joinerPool({{QStringLiteral("user-mia"), QStringLiteral("Mia"), QStringLiteral("mia.melody")},
                   {QStringLiteral("user-leo"), QStringLiteral("Leo"), QStringLiteral("leo.loops")},
                   {QStringLiteral("user-ava"), QStringLiteral("Ava"), QStringLiteral("ava.air")},
                   {QStringLiteral("user-eli"), QStringLiteral("Eli"), QStringLiteral("eli.echo")}})
{
    const Timestamp now = _now();
    _me = seeds.me;
    _friendsDirectory = seeds.friendsDirectory;
    _outbox = seeds.outbox;
    _sentReplyLinks = seeds.sentReplyLinks;
    _libraryShares = seeds.libraryShares;
    _librarySimulatedShares = seeds.librarySimulatedShares;
    _mailLastVisitedAt = seeds.mailLastVisitedAt;
    for (const QString& id : seeds.blockedIds)
        _blockedAt[id] = ago(now, days(5));
    for (const QString& id : seeds.neverReadyIds)
        _media.holdPending(id, MockSeeds::never());
    for (const QString& id : seeds.failedMediaIds)
        _media.markFailed(id);
    if (seeds.lastfmUsername)
        _lastfmLink = LastfmLink{ago(now, days(40)), *seeds.lastfmUsername};
    _rearmAutoArchive();
}

Timestamp MockWorld::_now() const
{
    return _clock.now().toLocal();
}

QList<LibraryShare> MockWorld::library(const LibraryQuery& query)
{
    _simulateIncomingLibraryShare();
    _sweepAutoArchive();
    // Sorted as pointers: moving thousands of whole shares through the sort's buffer costs more than the rest.
    QList<const LibraryShare*> matching;
    for (const LibraryShare& share : std::as_const(_libraryShares)) {
        if (!isBlocked(share.from.id) && query.matches(share))
            matching.append(&share);
    }
    // Equal times keep the list's order, newest inserted first, in both directions.
    const auto receivedAt = [](const LibraryShare* share) { return share->receivedAt; };
    if (query.descending)
        sortNewestFirst(matching, receivedAt);
    else
        sortOldestFirst(matching, receivedAt);
    QList<LibraryShare> shares;
    shares.reserve(matching.size());
    for (const LibraryShare* share : std::as_const(matching))
        shares.append(share->copyWith({.media = _snapshot(share->media)}));
    return shares;
}

CorrespondentsResponse MockWorld::correspondents()
{
    _simulateInviteAccepted();
    _simulateIncomingMailReaction();
    QList<Correspondent> friends;
    for (const MockFriend& entry : std::as_const(_friendsDirectory)) {
        if (!isBlocked(entry.id))
            friends.append(_buildCorrespondent(entry));
    }
    sortNewestFirst(friends,
                    [](const Correspondent& c) { return c.lastEvent ? c.lastEvent->timestamp : c.becameFriendsAt; });
    return {_buildSelfCorrespondent(), friends};
}

Correspondent MockWorld::_buildCorrespondent(const MockFriend& entry) const
{
    CorrespondentStats stats;
    qint64 waitingCount = 0;
    LatestEvent latest;
    for (const MockOutboxLetter& letter : _outbox) {
        if (letter.sentTo.id != entry.id)
            continue;
        ++stats.sentCount;
        if (!letter.friendReaction) {
            if (!letter.awaitingInviteId)
                ++waitingCount;
            continue;
        }
        ++stats.reactionsCount;
        latest.offer(mediaEvent(CorrespondentEventKind::reacted, _snapshot(letter.media),
                                letter.friendReaction->reactedAt, letter.friendReaction->type));
    }
    for (const LibraryShare& share : _libraryShares) {
        if (share.from.id != entry.id || share.from.id == u"me")
            continue;
        ++stats.receivedCount;
        const auto kind =
            share.replyTo ? CorrespondentEventKind::repliedWithTrack : CorrespondentEventKind::sentYouTrack;
        latest.offer(mediaEvent(kind, _snapshot(share.media), share.receivedAt));
    }
    latest.offer({CorrespondentEventKind::joined, {}, {}, {}, entry.becameFriendsAt});
    const Timestamp newest = latest.event() ? latest.event()->timestamp : entry.becameFriendsAt;
    return {entry.id,
            entry.username,
            entry.name,
            MockCatalog::avatarFor(entry.id),
            false,
            entry.becameFriendsAt,
            latest.event(),
            waitingCount,
            newest.isAfter(_mailLastVisitedAt),
            _pinnedIds.contains(entry.id),
            stats};
}

Correspondent MockWorld::_buildSelfCorrespondent() const
{
    CorrespondentStats stats;
    LatestEvent latest;
    for (const LibraryShare& share : _libraryShares) {
        if (share.from.id != u"me")
            continue;
        ++stats.sentCount;
        latest.offer(mediaEvent(CorrespondentEventKind::sentYouTrack, _snapshot(share.media), share.receivedAt));
    }
    const bool isNew = latest.event() && latest.event()->timestamp.isAfter(_mailLastVisitedAt);
    return {QStringLiteral("me"),
            QStringLiteral("you"),
            QStringLiteral("You"),
            std::nullopt,
            true,
            Timestamp::fromMicros(0, false),
            latest.event(),
            0,
            isNew,
            false,
            stats};
}

QList<ConversationItem> MockWorld::conversation(const QString& id) const
{
    if (isBlocked(id))
        return {};
    const QHash<QString, QString> parents = _replyParents();
    QList<ConversationItem> items;
    if (id != u"me") {
        for (const MockOutboxLetter& letter : _outbox) {
            if (letter.sentTo.id == id)
                items.append(_conversationItemFromSent(letter, parents));
        }
    }
    for (const LibraryShare& share : _libraryShares) {
        if (share.from.id != id)
            continue;
        ConversationItem item = _conversationItemFromLibrary(share, parents);
        if (id == u"me")
            item.direction = ConversationDirection::sent;
        items.append(item);
    }
    sortNewestFirst(items, [](const ConversationItem& item) { return item.timestamp; });
    return items;
}

ConversationItem MockWorld::_conversationItemFromSent(const MockOutboxLetter& letter,
                                                      const QHash<QString, QString>& parents) const
{
    std::optional<ReplyReference> replyTo;
    if (const auto link = _sentReplyLinks.constFind(letter.id); link != _sentReplyLinks.cend())
        replyTo = ReplyReference{link->replyToId, link->replyToMediaName};
    const auto& reaction = letter.friendReaction;
    return {letter.id,
            ConversationDirection::sent,
            _snapshot(letter.media),
            letter.vibe,
            letter.note,
            letter.noteRemoved,
            letter.sentAt,
            reaction ? std::optional(reaction->type) : std::nullopt,
            reaction ? reaction->message : std::nullopt,
            std::nullopt,
            replyTo,
            _rootOf(letter.id, parents)};
}

ConversationItem MockWorld::_conversationItemFromLibrary(const LibraryShare& share,
                                                         const QHash<QString, QString>& parents) const
{
    return {share.id,
            ConversationDirection::received,
            _snapshot(share.media),
            share.vibe,
            share.note,
            share.noteRemoved,
            share.receivedAt,
            share.reaction,
            share.reactionMessage,
            share.reactionMessageRemoved,
            share.replyTo,
            _rootOf(share.id, parents)};
}

QHash<QString, QString> MockWorld::_replyParents() const
{
    QHash<QString, QString> parents;
    for (auto link = _sentReplyLinks.cbegin(); link != _sentReplyLinks.cend(); ++link)
        parents.insert(link.key(), link->replyToId);
    // A share's own reply comes before a sent letter's link, the first share of an id before later ones.
    for (auto share = _libraryShares.crbegin(); share != _libraryShares.crend(); ++share) {
        if (share->replyTo)
            parents.insert(share->id, share->replyTo->shareId);
    }
    return parents;
}

std::optional<QString> MockWorld::_rootOf(const QString& id, const QHash<QString, QString>& parents)
{
    auto found = parents.constFind(id);
    if (found == parents.cend())
        return std::nullopt;
    QString root = *found;
    for (int step = 0; step < kMaxRootSteps; ++step) {
        found = parents.constFind(root);
        if (found == parents.cend())
            break;
        root = *found;
    }
    return root;
}

QList<BlockedUser> MockWorld::blocks() const
{
    QList<BlockedUser> entries;
    for (const auto& [id, blockedAt] : _blockedAt) {
        if (const MockFriend* entry = _friendEntry(id))
            entries.append({entry->id, entry->username, entry->name, MockCatalog::avatarFor(entry->id), blockedAt});
    }
    sortNewestFirst(entries, [](const BlockedUser& entry) { return entry.blockedAt; });
    return entries;
}

QList<PreviousSend> MockWorld::sendHistory(const QString& mediaId) const
{
    QList<PreviousSend> sends; // one per recipient, in the order first met
    for (const MockOutboxLetter& letter : _outbox) {
        if (letter.media.id() != mediaId || letter.awaitingInviteId)
            continue;
        const auto known = std::find_if(sends.begin(), sends.end(), [&](const PreviousSend& send) {
            return send.recipient.id == letter.sentTo.id;
        });
        if (known == sends.end())
            sends.append({letter.sentTo, letter.sentAt});
        else if (letter.sentAt.isAfter(known->sentAt))
            *known = {letter.sentTo, letter.sentAt};
    }
    return sends;
}

bool MockWorld::isBlocked(const QString& id) const
{
    return _blockedAt.contains(id);
}

bool MockWorld::isFriend(const QString& id) const
{
    return !isBlocked(id) && _friendEntry(id);
}

bool MockWorld::isUsernameTaken(const QString& username) const
{
    const QString wanted = username.toLower();
    if (wanted == _me.username.toLower())
        return false;
    return std::any_of(_friendsDirectory.cbegin(), _friendsDirectory.cend(),
                       [&](const MockFriend& entry) { return entry.username.toLower() == wanted; });
}

const MockFriend* MockWorld::_friendEntry(const QString& id) const
{
    const auto found = std::find_if(_friendsDirectory.cbegin(), _friendsDirectory.cend(),
                                    [&](const MockFriend& entry) { return entry.id == id; });
    return found == _friendsDirectory.cend() ? nullptr : &*found;
}

qsizetype MockWorld::_libraryIndex(const QString& id) const
{
    const auto found = std::find_if(_libraryShares.cbegin(), _libraryShares.cend(),
                                    [&](const LibraryShare& share) { return share.id == id; });
    return found == _libraryShares.cend() ? -1 : found - _libraryShares.cbegin();
}

} // namespace qb
