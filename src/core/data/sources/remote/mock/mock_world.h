#pragma once

#include "core/data/models/blocked_user.h"
#include "core/data/models/lastfm_connection.h"
#include "core/data/models/lastfm_recent_track.h"
#include "core/data/models/moderation_report.h"
#include "core/data/models/user_profile.h"
#include "core/data/sources/remote/mock/library_query.h"
#include "core/data/sources/remote/mock/mock_friend.h"
#include "core/data/sources/remote/mock/mock_lastfm_completion.h"
#include "core/data/sources/remote/mock/mock_media_states.h"
#include "core/data/sources/remote/mock/mock_outbox_letter.h"
#include "core/data/sources/remote/mock/mock_scenario.h"
#include "core/data/sources/remote/mock/mock_sent_reply_link.h"
#include "core/data/sources/remote/mock/mock_world_hosts.h"
#include "core/utils/async/clock.h"
#include "features/composer/models/composer_submission.h"
#include "features/composer/models/previous_send.h"
#include "features/composer/models/send_result.h"
#include "features/invites/models/pending_invite.h"
#include "features/library/models/library_share.h"
#include "features/mail/models/conversation_item.h"
#include "features/mail/models/correspondents_response.h"
#include "features/profile/models/update_profile_request.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <map>
#include <optional>

namespace qb {

struct MockSeeds;

// The mock back end's in-memory state of one scenario: the owner, friends, letters both ways, invites,
// blocks and the rest, with every read and write its routes call. It has no timers: time is the clock's
// local time at each call, and pending media, simulated events and auto-archiving take effect when a
// later call finds their time passed. Operations never throw; an id that names nothing gives an empty,
// absent or false answer, which the routes turn into their error answers. UI thread only.
class MockWorld {
public:
    // Someone who joins through an invite.
    struct Person {
        QString id;
        QString name;
        QString username;

        bool operator==(const Person&) const = default;
    };

    // The answer to `block`: the new entry, or why there is none.
    struct BlockResult {
        std::optional<BlockedUser> entry;
        bool conflict = false; // blocked already
        bool notFound = false; // no such friend

        bool operator==(const BlockResult&) const = default;
    };

    struct AvatarSlot {
        QString objectKey;
        QString objectUrl; // what a profile update may then name as the avatar
        QString uploadUrl; // where the bytes go; answered inside the process

        bool operator==(const AvatarSlot&) const = default;
    };

    static constexpr qint64 kMaxAvatarBytes = 5242880;

    explicit MockWorld(MockScenario scenario = MockScenario::lived, const Clock& clock = Clock::current(),
                       MockWorldHosts hosts = {});
    // A world of `scenario` that starts from other seeds, such as a larger history made up for measuring.
    MockWorld(MockScenario scenario, const MockSeeds& seeds, const Clock& clock = Clock::current(),
              MockWorldHosts hosts = {});

    MockScenario scenario() const { return _scenario; }
    // The owner's profile, for the introspection route.
    const UserProfile& me() const { return _me; }
    bool accountDeleted() const { return _accountDeleted; }
    const QSet<QString>& fcmTokens() const { return _fcmTokens; }

    // Reads. Library and correspondents first perform the events their surface's last visit armed.
    QList<LibraryShare> library(const LibraryQuery& query = {});
    CorrespondentsResponse correspondents();
    QList<ConversationItem> conversation(const QString& id) const;   // newest first
    QList<BlockedUser> blocks() const;                               // newest block first
    QList<PendingInvite> pendingInvites() const { return _invites; } // oldest first
    QList<PreviousSend> sendHistory(const QString& mediaId) const;
    bool isBlocked(const QString& id) const;
    bool isFriend(const QString& id) const;
    bool isUsernameTaken(const QString& username) const;

    // Media.
    std::optional<Media> mediaById(const QString& id) const;
    // None for a text that is no streaming link, or an album link on YouTube Music.
    std::optional<Media> resolveMediaUrl(const QString& url);

    // Sending and invites; the routes validate first, so these always succeed.
    SendResult sendFromComposer(const ComposerSubmission& submission);
    PendingInvite createInvite(const std::optional<QString>& label, std::optional<qint64> usageLimit,
                               const std::optional<QString>& trackUrl = {},
                               const std::optional<QString>& trackNote = {});
    bool revokeInvite(const QString& id);
    // The owner accepts somebody's invite: the next person of the pool becomes a friend, whatever the token.
    void acceptInvite(const QString& token);

    // Visits arm the one-shot event that the next read of that surface performs. Only "library" and
    // "mail" are surfaces.
    bool markVisited(QStringView surface);
    void markLibraryVisited();
    void markMailVisited();

    // Library shares; each answers the stored share, or none for an unknown id.
    std::optional<LibraryShare> putReaction(const QString& id, Reaction reaction,
                                            const std::optional<QString>& message);
    std::optional<LibraryShare> deleteReaction(const QString& id);
    std::optional<LibraryShare> updateShare(const QString& id, std::optional<bool> listened,
                                            std::optional<bool> archived = {});

    // Mail book.
    std::optional<Correspondent> setPinned(const QString& id, bool pinned);
    BlockResult block(const QString& userId);
    bool unblock(const QString& userId);
    std::optional<ModerationReport> report(const QString& targetId, ReportTargetKind kind, ReportReason reason);

    // Profile and avatar. A cleared avatar falls back to `defaultAvatarUrl`.
    UserProfile updateProfile(const UpdateProfileRequest& request);
    AvatarSlot avatarUploadSlot(const QString& contentType);
    // Keeps the bytes of an upload within the size limit, so its object can be shown; a larger one is
    // only measured (and then refused as the avatar).
    bool receiveAvatarUpload(const QString& slotId, const QString& contentType, QByteArray bytes);
    // The uploaded bytes behind an object address, or none.
    std::optional<QByteArray> uploadedObject(const QString& objectUrl) const;
    // Why `url` may not become the avatar; none when it may.
    std::optional<QString> avatarObjection(const QString& url) const;
    QString defaultAvatarUrl() const;

    // Account and push tokens. Deleting keeps friends, invites, blocks, pins and reports.
    void deleteAccount();
    void registerAgain();
    void addFcmToken(const QString& token) { _fcmTokens.insert(token); }
    void removeFcmToken(const QString& token) { _fcmTokens.remove(token); }

    // Last.fm: the first completion after a start is pending, the second connects.
    QUrl startLastfmAuth();
    MockLastfmCompletion completeLastfmAuth();
    LastfmConnection lastfmConnection() const;
    void disconnectLastfm();
    std::optional<QList<LastfmRecentTrack>> recentTracks() const;

private:
    struct LastfmLink {
        Timestamp connectedAt;
        QString username;
    };
    struct AvatarUpload {
        QString objectUrl;
        std::optional<QString> contentType; // none until the bytes arrive
        qint64 size = 0;
        QByteArray bytes; // empty above the size limit
    };

    Timestamp _now() const;

    // Reads.
    Correspondent _buildCorrespondent(const MockFriend& entry) const;
    Correspondent _buildSelfCorrespondent() const;
    // `parents` as _replyParents gives them.
    ConversationItem _conversationItemFromSent(const MockOutboxLetter& letter,
                                               const QHash<QString, QString>& parents) const;
    ConversationItem _conversationItemFromLibrary(const LibraryShare& share,
                                                  const QHash<QString, QString>& parents) const;
    // The letter each reply answers, by the reply's id: read once for a whole conversation.
    QHash<QString, QString> _replyParents() const;
    static std::optional<QString> _rootOf(const QString& id, const QHash<QString, QString>& parents);
    const MockFriend* _friendEntry(const QString& id) const;
    qsizetype _libraryIndex(const QString& id) const;

    // Media.
    Media _snapshot(const Media& media) const;
    std::optional<Media> _fullMediaById(const QString& id) const;
    bool _holdsMedia(const QString& id) const;
    Media _resolveSubmissionMedia(const ComposerSubmission& submission);

    // Sending and invites.
    std::optional<QString> _lookupMediaName(const QString& shareId) const;
    PendingInvite _newInvite(const std::optional<QString>& label, std::optional<qint64> usageLimit,
                             const std::optional<InviteLetter>& letter, Timestamp now);
    void _consumePendingInvite(qsizetype index, const Person& person);
    std::optional<Person> _takeNextJoiner();
    void _addFriend(const Person& person);

    // Simulated events and auto-archive.
    void _simulateIncomingLibraryShare();
    void _simulateInviteAccepted();
    void _simulateIncomingMailReaction();
    void _armAutoArchive(const QString& shareId, Timestamp time);
    void _rearmAutoArchive();
    void _sweepAutoArchive();

    const Clock& _clock;
    MockWorldHosts _hosts;
    MockScenario _scenario;
    QList<MockOutboxLetter> _outbox; // newest inserted at the front
    QList<MockFriend> _friendsDirectory;
    UserProfile _me;
    QSet<QString> _fcmTokens;
    std::optional<LastfmLink> _lastfmLink;
    bool _lastfmAuthStarted = false;
    bool _lastfmAuthApproved = false;
    int _lastfmTokenCounter = 0;
    QList<PendingInvite> _invites;      // oldest first
    QList<LibraryShare> _libraryShares; // both halves, newest inserted at the front
    MockMediaStates _media;
    std::map<QString, Timestamp> _blockedAt; // ordered, so equal block times list in a stable order
    QList<ModerationReport> _reports;
    QSet<QString> _pinnedIds;
    QHash<QString, MockSentReplyLink> _sentReplyLinks; // by outbox letter id
    int _inviteCounter = 0;
    int _composedCounter = 0;
    Timestamp _mailLastVisitedAt;
    bool _libraryVisitPending = false;
    qsizetype _simulatedCursor = 0;
    bool _mailReactionPending = false;
    int _reactionScriptIndex = 0;
    bool _inviteAcceptPending = false;
    QList<LibraryShare> _librarySimulatedShares;
    QList<Person> _joinerPool;                // taken from the front
    QHash<QString, Timestamp> _autoArchiveAt; // by share id
    bool _accountDeleted = false;
    QHash<QString, AvatarUpload> _avatarUploads; // by slot number as text
    int _avatarSlotCounter = 0;
};

} // namespace qb
