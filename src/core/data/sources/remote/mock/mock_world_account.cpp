/*
 * Applies the writes on library shares, friends, reports and the owner's own account. A write that
 * names a target looks it up first, and an unknown id changes nothing and gives an empty,
 * not-found or false answer. Reactions and archiving by hand share _autoArchiveAt, so a share's
 * deadline always follows the last of them. A custom avatar takes several calls in order: ask for
 * a slot, receive the bytes under its number, ask avatarObjection about the object address, then
 * update the profile, which applies whatever address it is given.
 */
#include "core/data/sources/remote/mock/mock_world.h"

#include "core/data/sources/remote/mock/mock_catalog.h"
#include "core/data/sources/remote/mock/mock_seeds.h"

namespace qb {

namespace {

const QStringList& avatarTypes()
{
    static const QStringList types{QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                   QStringLiteral("image/webp")};
    return types;
}

// The slot is made without checking the type, so an unsupported one such as image/gif also ends up
// with .jpg here.
QString avatarExtension(const QString& contentType)
{
    if (contentType == u"image/png")
        return QStringLiteral(".png");
    if (contentType == u"image/webp")
        return QStringLiteral(".webp");
    return QStringLiteral(".jpg");
}

} // namespace

std::optional<LibraryShare> MockWorld::putReaction(const QString& id, Reaction reaction,
                                                   const std::optional<QString>& message)
{
    const qsizetype index = _libraryIndex(id);
    if (index < 0)
        return std::nullopt;
    // One clock reading serves both as the stored reaction time and as the time handed to
    // _armAutoArchive, so the two cannot differ.
    const Timestamp now = _now();
    _libraryShares[index] = _libraryShares.at(index).copyWith({
        .reactedAt = now,
        .reaction = reaction,
        .reactionMessage = message,
        .reactionMessageRemoved = clear,
    });
    // A deadline already passed (a hold of 0 hours) applies in this very answer.
    _armAutoArchive(id, now);
    _sweepAutoArchive();
    return _libraryShares.at(index);
}

std::optional<LibraryShare> MockWorld::deleteReaction(const QString& id)
{
    const qsizetype index = _libraryIndex(id);
    if (index < 0)
        return std::nullopt;
    // The deadline belongs to the reaction; left in place, it could still archive the share after
    // the reaction is gone. A share that is archived already stays so, because the copy below
    // names only reaction fields.
    _autoArchiveAt.remove(id);
    _libraryShares[index] = _libraryShares.at(index).copyWith({
        .reactedAt = clear,
        .reaction = clear,
        .reactionMessage = clear,
        .reactionMessageRemoved = clear,
    });
    return _libraryShares.at(index);
}

std::optional<LibraryShare> MockWorld::updateShare(const QString& id, std::optional<bool> listened,
                                                   std::optional<bool> archived)
{
    const qsizetype index = _libraryIndex(id);
    if (index < 0)
        return std::nullopt;
    // Archiving by hand, either way, cancels the deadline; only a new reaction arms it again.
    if (archived)
        _autoArchiveAt.remove(id);
    // An absent flag leaves the stored one alone: listened = true without an archived value
    // changes only the listened mark and keeps any deadline.
    _libraryShares[index] = _libraryShares.at(index).copyWith({.archived = archived, .listened = listened});
    return _libraryShares.at(index);
}

std::optional<Correspondent> MockWorld::setPinned(const QString& id, bool pinned)
{
    const MockFriend* entry = _friendEntry(id);
    if (!entry)
        return std::nullopt;
    if (pinned)
        _pinnedIds.insert(id);
    else
        _pinnedIds.remove(id);
    return _buildCorrespondent(*entry);
}

MockWorld::BlockResult MockWorld::block(const QString& userId)
{
    if (!_friendEntry(userId))
        return {.entry = std::nullopt, .conflict = false, .notFound = true};
    if (isBlocked(userId))
        return {.entry = std::nullopt, .conflict = true, .notFound = false};
    // The friendship stays; the person is only hidden.
    _blockedAt[userId] = _now();
    // unblock erases only the block time, so a friend who was pinned before the block comes back
    // unpinned.
    _pinnedIds.remove(userId);
    // Reading the entry back from the list gives the answer the same form as a later blocks()
    // call. The list must contain the id just added, since the search result is dereferenced at
    // once.
    const QList<BlockedUser> entries = blocks();
    const auto entry = std::find_if(entries.cbegin(), entries.cend(),
                                    [&](const BlockedUser& blocked) { return blocked.id == userId; });
    return {.entry = *entry, .conflict = false, .notFound = false};
}

bool MockWorld::unblock(const QString& userId)
{
    return _blockedAt.erase(userId) > 0;
}

std::optional<ModerationReport> MockWorld::report(const QString& targetId, ReportTargetKind kind, ReportReason reason)
{
    // A user target has to be a friend; for other kinds the id may name a library share or a
    // letter in the outbox.
    const bool known = kind == ReportTargetKind::user
                           ? _friendEntry(targetId) != nullptr
                           : _libraryIndex(targetId) >= 0 ||
                                 std::any_of(_outbox.cbegin(), _outbox.cend(),
                                             [&](const MockOutboxLetter& letter) { return letter.id == targetId; });
    if (!known)
        return std::nullopt;
    // Ids come from the list size, so with two reports filed the next is rep-3. They stay unique
    // only while reports are never removed.
    const ModerationReport filed{QStringLiteral("rep-%1").arg(_reports.size() + 1), {kind, targetId}, reason, _now()};
    _reports.append(filed);
    return filed;
}

UserProfile MockWorld::updateProfile(const UpdateProfileRequest& request)
{
    UpdateProfileRequest applied = request;
    // The outer value says that the avatar changes, and an empty inner value says that it is
    // cleared. Clearing is rewritten as the default address before the request is applied.
    if (request.avatarUrl.change && !*request.avatarUrl.change)
        applied.avatarUrl = defaultAvatarUrl();
    _me = applied.applyTo(_me).copyWith({.updatedAt = _now()});
    // Has to follow the assignment to _me, so the new hours are in place when deadlines are armed
    // again. Presence of the field is enough, even if the value is the same.
    if (request.libraryAutoArchiveAfterHours.change)
        _rearmAutoArchive();
    return _me;
}

MockWorld::AvatarSlot MockWorld::avatarUploadSlot(const QString& contentType)
{
    // One number ties a slot together: the first slot, for a PNG, gets an object key ending in
    // /avatars/1.png, an upload address ending in /uploads/avatars/1 and the map key 1, which
    // receiveAvatarUpload looks up. The counter is not reset on account deletion, so numbers are
    // not reused.
    const int number = ++_avatarSlotCounter;
    const QString objectKey =
        QStringLiteral("users/%1/avatars/%2%3").arg(_me.id, QString::number(number), avatarExtension(contentType));
    const AvatarSlot slot{objectKey, mockUrl(QStringLiteral("/files/") + objectKey),
                          mockUrl(QStringLiteral("/uploads/avatars/%1").arg(number))};
    _avatarUploads.insert(QString::number(number), {slot.objectUrl, std::nullopt, 0, {}});
    return slot;
}

bool MockWorld::receiveAvatarUpload(const QString& slotId, const QString& contentType, QByteArray bytes)
{
    const auto upload = _avatarUploads.find(slotId);
    if (upload == _avatarUploads.end())
        return false;
    upload->contentType = contentType;
    // Measured before the bytes are moved away below. An upload of 5242881 bytes keeps its size
    // but no content, while one of exactly 5242880 is kept whole.
    upload->size = bytes.size();
    upload->bytes = upload->size <= kMaxAvatarBytes ? std::move(bytes) : QByteArray();
    return true;
}

std::optional<QByteArray> MockWorld::uploadedObject(const QString& objectUrl) const
{
    for (const AvatarUpload& upload : _avatarUploads) {
        if (upload.objectUrl == objectUrl && upload.contentType && !upload.bytes.isEmpty())
            return upload.bytes;
    }
    return std::nullopt;
}

// The first failing test gives the text. Type and size come last because they are known only once
// bytes have arrived, and the type tested is the one sent with the bytes, not the one the slot was
// asked for.
std::optional<QString> MockWorld::avatarObjection(const QString& url) const
{
    if (url == defaultAvatarUrl())
        return std::nullopt;
    const auto upload = std::find_if(_avatarUploads.cbegin(), _avatarUploads.cend(),
                                     [&](const AvatarUpload& slot) { return slot.objectUrl == url; });
    if (upload == _avatarUploads.cend())
        return QStringLiteral("avatarUrl must point to an avatar uploaded via POST /files/v1/avatars/upload-url");
    if (!upload->contentType)
        return QStringLiteral("Avatar has not been uploaded yet");
    if (!avatarTypes().contains(*upload->contentType)) {
        return QStringLiteral("Avatar must be one of %1, got %2")
            .arg(avatarTypes().join(QStringLiteral(", ")), *upload->contentType);
    }
    if (upload->size > kMaxAvatarBytes)
        return QStringLiteral("Avatar must not exceed %1 bytes").arg(kMaxAvatarBytes);
    return std::nullopt;
}

QString MockWorld::defaultAvatarUrl() const
{
    return mockUrl(QStringLiteral("/files/users/defaults/avatars/%1.png").arg(_me.id));
}

void MockWorld::deleteAccount()
{
    // Friends, invites, blocks, pins, reports, reply links and the shares still to arrive stay.
    _accountDeleted = true;
    _outbox.clear();
    _libraryShares.clear();
    _avatarUploads.clear();
    _fcmTokens.clear();
    _lastfmLink.reset();
}

void MockWorld::registerAgain()
{
    if (!_accountDeleted)
        return;
    _accountDeleted = false;
    // Only the profile is taken from the newcomer seeds, whatever scenario this world runs, so
    // everything the deletion left in place is still there.
    _me = MockSeeds::of(MockScenario::newcomer, _clock).me;
}

} // namespace qb
