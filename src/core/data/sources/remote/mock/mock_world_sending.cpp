/*
 * Creates letters and invites and turns invites into friends. One composer submission resolves to
 * one media item and one time, then fans out to the library for the owner, to the outbox for each
 * friend, and to the outbox with a new invite for somebody not yet known. awaitingInviteId ties a
 * waiting letter to its invite: revoking the invite removes the letter, and the first person to
 * join through it becomes the recipient, which cuts the tie.
 */
#include "core/data/sources/remote/mock/mock_world.h"

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_seeds.h"
#include "core/data/sources/remote/mock/mock_time.h"
#include "core/data/sources/remote/mock/stable_hash.h"
#include "core/utils/logging/log.h"

namespace qb {

namespace {

// The track and vibe an invite's letter gets, chosen by the pasted link.
struct InviteTrack {
    int position; // catalog track
    Vibe vibe;
};
constexpr InviteTrack kInviteTracks[] = {
    {22, Vibe::tenderness},
    {15, Vibe::tension},
    {14, Vibe::peacefulness},
    {23, Vibe::joy},
};

// A letter that waits for its invite, sent when the invite was made; the recipient is the invite until
// somebody joins through it.
MockOutboxLetter waitingLetter(const PendingInvite& invite, Media media, const QString& recipientName,
                               const std::optional<QString>& note, std::optional<Vibe> vibe)
{
    // Built from the invite's id, so invite-1 gives sent-invite-1, which cannot clash with the
    // sent-composed ids.
    return {QStringLiteral("sent-") + invite.id,
            std::move(media),
            {invite.id, recipientName, std::nullopt, false},
            invite.createdAt,
            note,
            std::nullopt,
            vibe,
            std::nullopt,
            std::nullopt,
            invite.id};
}

} // namespace

SendResult MockWorld::sendFromComposer(const ComposerSubmission& submission)
{
    // Resolved once, before any letter is made, because resolving a link can change the pending
    // state in _media.
    const Media media = _resolveSubmissionMedia(submission);
    std::optional<QString> replyMediaName;
    if (submission.replyToShareId)
        replyMediaName = _lookupMediaName(*submission.replyToShareId);
    const Timestamp now = _now();
    SendResult result;

    if (submission.toSelf) {
        // The counter is shared with the letters to friends, so a first submission to the owner
        // and two friends gives lib-composed-1, sent-composed-2 and sent-composed-3.
        const QString id = QStringLiteral("lib-composed-%1").arg(++_composedCounter);
        std::optional<ReplyReference> replyTo;
        // The owner's copy keeps its reply reference even when the media name is absent, unlike
        // the letters to friends below.
        if (submission.replyToShareId)
            replyTo = ReplyReference{*submission.replyToShareId, replyMediaName};
        _libraryShares.prepend({id, media, MockSeeds::owner(), now, submission.note, std::nullopt, submission.vibe,
                                std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, false, replyTo});
        result.shareIds.append(id);
    }

    for (const QString& recipientId : submission.recipientIds) {
        const QString id = QStringLiteral("sent-composed-%1").arg(++_composedCounter);
        const MockFriend* entry = _friendEntry(recipientId);
        // A recipient who is not in the directory still gets a letter, with an empty name.
        const CorrespondentRef sentTo{recipientId, entry ? entry->name : QString(), MockCatalog::avatarFor(recipientId),
                                      false};
        _outbox.prepend({id, media, sentTo, now, submission.note, std::nullopt, submission.vibe, std::nullopt,
                         std::nullopt, std::nullopt});
        // A reply to media that is not ready names nothing, so the friend's letter carries no reply link.
        if (submission.replyToShareId && replyMediaName)
            _sentReplyLinks.insert(id, {*submission.replyToShareId, *replyMediaName});
        result.shareIds.append(id);
    }

    if (submission.toNewPerson) {
        // The limit of 1 makes the invite disappear as soon as one person joins through it.
        const PendingInvite invite = _newInvite(std::nullopt, 1, std::nullopt, now);
        _outbox.prepend(waitingLetter(invite, media, QString(), submission.note, submission.vibe));
        result.shareIds.append(_outbox.constFirst().id);
        result.invite = invite;
    }

    Log::info(QStringLiteral("[MockWorld] Composer sent %1 shares").arg(result.shareIds.size()));
    return result;
}

std::optional<QString> MockWorld::_lookupMediaName(const QString& shareId) const
{
    // The first match ends the search, even if its snapshot has no name to give.
    for (const MockOutboxLetter& letter : _outbox) {
        if (letter.id == shareId)
            return _snapshot(letter.media).name();
    }
    const qsizetype index = _libraryIndex(shareId);
    if (index >= 0)
        return _snapshot(_libraryShares.at(index).media).name();
    return std::nullopt;
}

PendingInvite MockWorld::createInvite(const std::optional<QString>& label, std::optional<qint64> usageLimit,
                                      const std::optional<QString>& trackUrl, const std::optional<QString>& trackNote)
{
    const Timestamp now = _now();
    std::optional<Media> media;
    std::optional<InviteLetter> letter;
    if (trackUrl) {
        const InviteTrack& chosen = kInviteTracks[stableIndex(*trackUrl, std::size(kInviteTracks))];
        media = _media.fromSourceUrl(MockCatalog::trackAt(chosen.position), *trackUrl);
        // The wait must be set before the snapshot is taken, so the invite's track reflects it.
        // The waiting letter further down gets the full item instead, and later reads work out its
        // state themselves.
        _media.holdPending(media->id(), later(now, MockMediaStates::kResolveDelay));
        letter = InviteLetter{*_snapshot(*media).track(), trackNote, chosen.vibe};
    }
    const PendingInvite invite = _newInvite(label, usageLimit, letter, now);
    if (letter)
        _outbox.prepend(waitingLetter(invite, *media, label.value_or(QString()), letter->note, letter->vibe));
    Log::info(QStringLiteral("[MockWorld] Invite created: %1").arg(invite.id));
    return invite;
}

PendingInvite MockWorld::_newInvite(const std::optional<QString>& label, std::optional<qint64> usageLimit,
                                    const std::optional<InviteLetter>& letter, Timestamp now)
{
    const QString id = QStringLiteral("invite-%1").arg(++_inviteCounter);
    const PendingInvite invite{id, _hosts.web + QStringLiteral("/i/mock-") + id, now, label, usageLimit, 0, letter};
    _invites.append(invite);
    return invite;
}

bool MockWorld::revokeInvite(const QString& id)
{
    const auto removed = _invites.removeIf([&](const PendingInvite& invite) { return invite.id == id; });
    if (removed == 0)
        return false;
    // A letter whose recipient has already joined no longer carries the invite's id, so it
    // survives the revocation.
    _outbox.removeIf([&](const MockOutboxLetter& letter) { return letter.awaitingInviteId == id; });
    Log::info(QStringLiteral("[MockWorld] Invite revoked: %1").arg(id));
    return true;
}

void MockWorld::acceptInvite(const QString& token)
{
    // Taken before the invite is looked up, so an empty pool leaves every invite and its uses
    // untouched.
    const std::optional<Person> person = _takeNextJoiner();
    if (!person) {
        Log::warning(QStringLiteral("[MockWorld] Accept invite: joiner pool exhausted"));
        return;
    }
    // The slash makes the token match the whole last segment of the link; without it, invite-1
    // would match a link ending in /mock-invite-1. A token that matches no invite still adds the
    // friend.
    const QString suffix = QLatin1Char('/') + token;
    const auto own = std::find_if(_invites.cbegin(), _invites.cend(),
                                  [&](const PendingInvite& invite) { return invite.link.endsWith(suffix); });
    if (own != _invites.cend())
        _consumePendingInvite(own - _invites.cbegin(), *person);
    else
        _addFriend(*person);
    Log::info(QStringLiteral("[MockWorld] Invite accepted: %1 is now a friend").arg(person->name));
}

void MockWorld::_consumePendingInvite(qsizetype index, const Person& person)
{
    _addFriend(person);
    // A copy, because the entry in the list is replaced or removed below while its id is still
    // needed for the letters.
    const PendingInvite invite = _invites.at(index);
    const qint64 used = invite.used + 1;
    // With a limit of 2, the first joiner leaves the invite at 1 use and the second removes it. An
    // invite without a limit is never used up.
    if (!invite.usageLimit || used < *invite.usageLimit)
        _invites[index] = invite.copyWith({.used = used});
    else
        _invites.removeAt(index);
    const CorrespondentRef joiner = MockCatalog::refFor(person.id, person.name);
    for (MockOutboxLetter& letter : _outbox) {
        // Clearing the id gives the letter to the first joiner for good; later joiners through the
        // same invite find none waiting.
        if (letter.awaitingInviteId == invite.id)
            letter = letter.copyWith({.sentTo = joiner, .awaitingInviteId = clear});
    }
}

std::optional<MockWorld::Person> MockWorld::_takeNextJoiner()
{
    if (_joinerPool.isEmpty())
        return std::nullopt;
    // Removal from the pool is permanent, so one entry joins at most once.
    return _joinerPool.takeFirst();
}

void MockWorld::_addFriend(const Person& person)
{
    _friendsDirectory.append({_now(), person.id, person.name, person.username});
}

} // namespace qb
